#include "core/forms/EditKinds.h"

#include "core/forms/FormCatalogue.h"
#include "core/misc/Misc.h"

#include <cmath>
#include <cstdio>

namespace kelvox::EditKinds {

namespace {

std::string Formatted(double value, int width, int decimals, bool thousands)
{
    return TrimLeading(FormatFixed(value, width, decimals, thousands));
}

std::string WithoutTrailingPercent(std::string text)
{
    if (!text.empty() && text.back() == '%')
        text.pop_back();
    return text;
}

} // namespace

int KindOf(int tag)
{
    return tag / 1000;
}
int AnswerIndexOf(int tag)
{
    return tag % 1000;
}

bool AnswerToText(int kind, int pageType, const std::string &answer, std::string &text)
{
    double value = 0;
    switch (kind) {
    case Text:
    case Count: text = answer; return true;
    case WholeAmount:
    case Percentage:
    case Amount:
        if (!TryReadNumber(answer, value)) {
            text = answer;
            return true;
        }
        if (IsListingPage(pageType) && Str2Float_2(answer) == 0) {
            text.clear();
            return true;
        }
        if (kind == Percentage)
            text = Formatted(Str2Float_P(answer) * 100, 5, 2, false) + "%";
        else
            text = Formatted(Str2Float_2(answer), 12, 2, true);
        return true;
    default: return false;
    }
}

bool ReformatOnExit(int kind, const std::string &typed, std::string &reformatted)
{
    const std::string text = TrimLeading(TrimStr(typed));
    double value = 0;
    if (kind < WholeAmount || kind > Count || !TryReadNumber(text, value))
        return false;
    switch (kind) {
    case WholeAmount: reformatted = Formatted(Str2Float_0(text), 12, 0, true); break;
    case Percentage: reformatted = Formatted(Str2Float_P(text), 5, 2, false) + "%"; break;
    case Amount: reformatted = Formatted(Str2Float_2(text), 12, 2, true); break;
    default: reformatted = Formatted(Str2Float_0(text), 4, 0, true); break;
    }
    return true;
}

bool ReformatDate(const std::string &text, std::string &reformatted)
{
    double day = 0;
    if (!TryReadDate(text, day))
        return false;
    reformatted = DateFieldText(day);
    return true;
}

bool TextToAnswer(int kind, const std::string &text, std::string &answer)
{
    double value = 0;
    switch (kind) {
    case Text:
    case WholeAmount:
    case Amount:
    case Count: answer = text; return true;
    case Percentage:
        if (!TryReadNumber(WithoutTrailingPercent(text), value))
            answer = text;
        else
            answer = ShortestDecimal(Str2Float_P(WithoutTrailingPercent(text)) / 100);
        return true;
    default: return false;
    }
}

FieldKind CheckedKind(int kind, bool date)
{
    switch (kind) {
    case WholeAmount: return FieldKind::WholeAmount;
    case Percentage: return FieldKind::Percentage;
    case Amount: return FieldKind::Amount;
    case Count: return FieldKind::Count;
    case Text: return date ? FieldKind::Date : FieldKind::Text;
    default: return FieldKind::Text;
    }
}

std::string ShortestDecimal(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    if (text.find_first_of("eE") == std::string::npos)
        return text;
    // An exponent would read back wrongly: its "-" counts as a negative sign.
    std::snprintf(buffer, sizeof buffer, "%.20f", value);
    text = buffer;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace kelvox::EditKinds
