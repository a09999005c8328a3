#include "Command.h"
#include "Support.h"

#include "core/calc/Calculate.h"

#include "core/check/CaseCheck.h"
#include "core/misc/Misc.h"

#include <iostream>

namespace kelvoxctl {

// Lists what is missing or wrong in the forms named (every form without
// --forms), after the pass, as the print dialog lists it: one problem a line.
int RunCheck(Arguments &args)
{
    const auto forms = args.TakeOption("--forms");
    const auto positional = args.Positional();
    if (positional.size() != 1)
        throw UsageError("check takes one client file");
    kelvox::FormSelection ticked{};
    ticked.fill(true);
    if (forms)
        ticked = ParseForms(*forms);

    const auto c = LoadCase(positional[0]);
    kelvox::Calculate(*c, Measurer());
    const std::string program = kelvox::AddPathSeparator(ProgramFolder());
    const kelvox::FitCheck fit{Measurer(), program + "RTF", program + "DAT"};
    const auto problems = kelvox::CheckCase(c->Answers(), c->Worksheet(), ticked, &fit);
    for (const kelvox::CaseProblem &problem : problems)
        std::cout << problem.Line() << '\n';
    return problems.empty() ? ExitOk : ExitProblems;
}

} // namespace kelvoxctl
