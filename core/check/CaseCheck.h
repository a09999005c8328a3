#pragma once

#include "core/output/PrtSend.h"

#include <string>
#include <vector>

namespace kelvox {

class TAnswer;
class TextMeasurer;
class WSchedList;

// One thing missing or wrong in a case, at the field where it is mended.
struct CaseProblem final {
    enum class Kind { Missing, NotADate, NotANumber, TooLong, BothTicked };
    // A worksheet cell stands at this page type, its row as the copy and its
    // column as the index.
    static constexpr int kWorksheet = -1;

    Kind What = Kind::Missing;
    int PageType = 0;
    int Copy = 0;
    int Index = 0;
    std::string Place;   // the form and page: "18.2 Notice of Hearing, notice 1, page 2"
    std::string Message; // the field and what is wrong: "Costs: Publication: 12,34.5x is not an amount"

    // Place and message, as one line: what kelvoxctl prints.
    std::string Line() const { return Place + ", " + Message; }
};

// What the check needs to find the answers too long for their line: the
// program's templates and page data, measured as the merge measures them.
struct FitCheck final {
    const TextMeasurer &Measurer;
    std::string TemplateFolder;
    std::string DataFolder;
};

// Lists, for the forms ticked, the facts they need that are empty, the dates
// that are not dates, the amounts that are not amounts, the marks of an
// either-or group ticked together, and (given `fit`) the answers that print as
// "REDUCE TEXT". The general information is always looked at. Run it after the
// calculation pass, as printing does. Nothing is reported through the message
// catalogue; a template that cannot be read throws, as printing would.
std::vector<CaseProblem> CheckCase(const TAnswer &answers, const WSchedList &worksheet, const FormSelection &forms,
                                   const FitCheck *fit = nullptr);

} // namespace kelvox
