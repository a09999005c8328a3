#include "core/calc/Calculate.h"

#include "core/answers/Answers.h"
#include "core/calc/AccountListing.h"
#include "core/calc/CalcUnits.h"
#include "core/calc/PrintWords.h"
#include "core/case/Case.h"

#include <algorithm>

namespace kelvox {

namespace {
// A counter read from a damaged file must not send the pass beyond the store.
int CopiesToCalculate(int counter)
{
    return std::clamp(counter, 0, kCopies);
}
} // namespace

// The fixed order of the pass: later steps read what earlier ones derive
// (Form 18.0 page 2 and Form 18.1 before the notices, the listing counts
// before the listing pages).
void Calculate(TAnswer &answers, const WSchedList &worksheet, const TextMeasurer &measurer)
{
    AccountListing listing(answers, worksheet, measurer);
    listing.CalcTtls();

    // Dates and amounts that do not read are shown where they are typed and
    // listed by the case check; the pass counts such an amount as 0.
    Calc1(answers);
    Calc2(answers);
    Calc23(answers);
    Calc3(answers);

    for (int c = 0, n = CopiesToCalculate(answers.NoOf18_2); c < n; ++c) {
        Calc4(answers, c);
        Calc5(answers, c);
    }
    for (int c = 0, n = CopiesToCalculate(answers.NoOf18_3); c < n; ++c)
        Calc6(answers, c);
    for (int c = 0, n = CopiesToCalculate(answers.NoOf18_4); c < n; ++c)
        Calc7(answers, c);

    Calc8(answers);
    Calc9(answers);
    Calc10(answers);
    Calc11(answers);

    for (int p = 0, n = answers.NoOf18_9; p < n; ++p)
        listing.Calc12(p);

    Calc13(answers);

    Calc15(answers);
    Calc16(answers);
    Calc17(answers);

    Calc25(answers);
    Calc26(answers);
    Calc27(answers);
    Calc28(answers);

    Calc20(answers);
    Calc21(answers);
    Calc22(answers);

    for (int p = 0, n = answers.NoOfWorksheet; p < n; ++p)
        listing.Calc24(p);

    CalcPrintWords(answers);
}

void Calculate(Case &theCase, const TextMeasurer &measurer)
{
    Calculate(theCase.Answers(), theCase.Worksheet(), measurer);
}

} // namespace kelvox
