#include "core/calc/CalcRules.h"
#include "core/calc/CalcUnits.h"

namespace kelvox {

// Form 18.1 Judgment Entry.
void Calc3(TAnswer &answers)
{
    const calc::Source g = calc::General(answers);
    calc::Target t(answers, 3);
    t.Caption(g);
    // Filed by both petitioners whenever there are two, as every other form
    // names them, whether or not a date of marriage is typed: the entry's
    // wording follows the number of petitioners, and so must the names.
    t.SetGuarded(7, calc::JoinedNames(g));
    t.Set(8, g(18));
    t.Set(9, g(19));
    t.SetGuarded(14, g(2));
}

} // namespace kelvox
