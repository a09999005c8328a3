#include "core/calc/CalcRules.h"
#include "core/calc/CalcUnits.h"

namespace kelvox {

namespace {

std::string TypedOr(const calc::Target &t, int typed, const std::string &otherwise)
{
    return t(typed).empty() ? otherwise : t(typed);
}

} // namespace

// Form 19.3 Order for Ohio Birth Record, page 2. Its answers are typed; what
// the page prints where one is left empty comes from the general information
// (answers 80 to 84, printed only): the case number, the adoptive parents,
// their residence and the judge; "None" for the second parent of one petitioner.
void Calc28(TAnswer &answers)
{
    const calc::Source g = calc::General(answers);
    calc::Target t(answers, 28);
    t.Set(80, TypedOr(t, 0, g(4)));
    t.Set(81, TypedOr(t, 1, g(5)));
    t.Set(82, TypedOr(t, 4, g(7).empty() ? std::string("None") : g(7)));
    t.Set(83, TypedOr(t, 7, g(9).empty() ? g(9) : g(9) + ", " + calc::CityStateZip(g(10), g(12), g(13))));
    t.Set(84, TypedOr(t, 9, g(2)));
}

} // namespace kelvox
