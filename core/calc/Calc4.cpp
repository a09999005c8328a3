#include "core/calc/CalcRules.h"
#include "core/calc/CalcUnits.h"
#include "core/calc/PrintWords.h"

namespace kelvox {

using calc::kBlockA;
using calc::kBlockB;

namespace {

// Whom copy c of the notice is addressed to: copy 0 person A, copy 1 person B,
// a later copy the addressee typed on its page 2 (or the person concerned
// typed on its page 1).
std::string Addressee(const TAnswer &answers, const calc::Source &g, const calc::Target &t, int c)
{
    if (c == 0)
        return calc::FilledCommaList({g(kBlockA.Name()), calc::BlockAddressCommas(g, kBlockA)});
    if (c == 1)
        return calc::FilledCommaList({g(kBlockB.Name()), calc::BlockAddressCommas(g, kBlockB)});
    const calc::Source second(answers, 5, c);
    if (second(2).empty())
        return t(18);
    return second(3).empty() ? second(2) : second(2) + ", " + second(3);
}

} // namespace

// Form 18.2 Notice of Hearing, page 1, copy c: one notice per person. Copy 0
// notifies person A, copy 1 person B; later copies take the person typed on
// them (the addressee typed on its page 2 is the person concerned). Every
// copy states the placement whole. Answer 28 marks the notice to
// a parent whose consent is said not to be required, and only that notice
// prints the words of R.C. 3107.11(B) (answer 29, printed only).
void Calc4(TAnswer &answers, int c)
{
    const calc::Source g = calc::General(answers);
    const calc::Source petition(answers, 2);
    const calc::Source entry(answers, 3);
    calc::Target t(answers, 4, c);

    t.Caption(g);

    t.Set(7, entry(4));
    t.Set(8, entry(5));
    t.Set(26, entry(6));
    t.Set(9, entry(7));
    t.Set(10, entry(8));
    t.Set(11, g(26));
    t.Set(12, entry(9));

    if (c > 0 && t(13).empty()) {
        const calc::Source first(answers, 4, 0);
        if (!first(13).empty())
            t.Set(13, first(13));
    }

    t.Set(14, entry(10));
    t.Set(15, entry(11));
    t.Set(27, entry(15));
    t.Set(16, entry(12));
    t.Set(17, entry(13));

    if (c == 0) {
        t.SetGuarded(18, g(kBlockA.Name()));
        t.SetGuarded(19, petition(35));
        t.SetGuarded(20, petition(37));
        t.SetGuarded(21, petition(39));
        t.SetGuarded(28, g(kBlockA.ConsentNotRequired()));
    } else if (c == 1) {
        t.SetGuarded(18, g(kBlockB.Name()));
        t.SetGuarded(19, petition(36));
        t.SetGuarded(20, petition(38));
        t.SetGuarded(21, petition(40));
        t.SetGuarded(28, g(kBlockB.ConsentNotRequired()));
    } else if (const calc::Source second(answers, 5, c); !second(2).empty()) {
        t.SetGuarded(18, second(2));
    }
    t.SetGuarded(22, petition(41));
    t.SetGuarded(23, petition(42));

    t.SetGuarded(5, Addressee(answers, g, t, c));
    t.SetGuarded(6, std::string());

    t.SetGuarded(25, g(2));

    t.Set(29, t.Marked(28) ? calc::ContestNotice() : std::string());
}

} // namespace kelvox
