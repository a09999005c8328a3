#include "calc/CalcRules.h"
#include "calc/CalcUnits.h"
#include "calc/Petitioners.h"

namespace kelvox {

namespace {
// As wide as the signature cell (3.2 inches at 10 points) leaves room for.
const std::string kSignatureLine(38, '_');

std::string SignedBy(const std::string &name)
{
    return name.empty() ? "Petitioner" : name + ", Petitioner";
}
} // namespace

// Form 18.9 page 2: the petitioners apart, and the attorney block.
void Calc13(TAnswer &answers)
{
    const calc::Source g = calc::General(answers);
    calc::Target t(answers, 13);
    t.Set(0, g(4));
    t.SetGuarded(3, g(28));
    t.SetGuarded(4, g(29));
    t.SetGuarded(5, calc::CityStateZip(g(30), g(31), g(32)));
    t.SetGuarded(6, g(33));
    // Older cases have the number typed here only: an empty G34 keeps it.
    if (!g(34).empty())
        t.SetGuarded(7, g(34));
    t.Set(9, g(5));
    t.Set(10, g(7));

    // The statement and the signature lines for the petitioners the case has.
    const calc::PetitionerWords words = calc::Petitioners(answers);
    t.Set(42, kSignatureLine);
    t.Set(43, SignedBy(g(5)));
    t.Set(44, words.Two ? kSignatureLine : std::string());
    t.Set(45, words.Two ? SignedBy(g(7)) : std::string());
    t.Set(46, words.Noun);
    t.Set(47, words.Has);
    t.Set(48, words.Understands);
}

} // namespace kelvox
