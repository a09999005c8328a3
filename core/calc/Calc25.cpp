#include "core/calc/CalcRules.h"
#include "core/calc/CalcUnits.h"

namespace kelvox {

namespace {
std::string WithOptional(const std::string &text, const std::string &more)
{
    return more.empty() ? text : text + "; " + more;
}

std::string Residence(const calc::Source &g)
{
    const std::string county = g(11).empty() ? std::string() : g(11) + " County";
    std::string text = g(10);
    for (const std::string *part : {&county, &g(12)})
        if (!part->empty())
            text += (text.empty() ? "" : ", ") + *part;
    if (!g(13).empty())
        text += (text.empty() ? "" : "  ") + g(13);
    return text;
}
} // namespace

// Form 19.2 Petition for Foreign Adoption, page 1. Its caption keeps the
// letters as typed. Answers 80 to 84 are printed only: the dates apart from
// the places, so that a date prints written out, and the city of residence
// from the general information unless one is typed on the page.
void Calc25(TAnswer &answers)
{
    const calc::Source g = calc::General(answers);
    calc::Target t(answers, 25);
    t.PlainCaption(g);
    t.Set(4, g(5));
    t.Set(5, g(7));
    t.Set(6, g(9));
    t.Set(8, g(15));
    t.Set(9, WithOptional(g(16), g(17)));
    t.Set(10, g(18));
    t.Set(11, g(19));
    t.Set(12, WithOptional(g(26), g(27)));

    t.Set(80, g(16));
    t.Set(81, g(17));
    t.Set(82, g(26));
    t.Set(83, g(27));
    t.Set(84, t(7).empty() ? Residence(g) : t(7));
}

} // namespace kelvox
