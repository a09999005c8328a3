#include "core/check/ScreenFields.h"

#include "core/forms/FormCatalogue.h"
#include "core/misc/Misc.h"

#include <algorithm>

namespace kelvox {

const ScreenField *FindScreenField(int pageType, int index)
{
    const auto fields = ScreenFields();
    const auto at = std::lower_bound(fields.begin(), fields.end(), std::pair{pageType, index},
                                     [](const ScreenField &f, const std::pair<int, int> &key) {
                                         return std::pair{f.PageType, f.Index} < key;
                                     });
    if (at == fields.end() || at->PageType != pageType || at->Index != index)
        return nullptr;
    return &*at;
}

const ScreenField *FindScreenOfCopy(int pageType, int copy, int index)
{
    const ScreenField *field = FindScreenField(pageType, index);
    if (field || pageType < 0 || pageType >= kPageTypes)
        return field;
    const int screen = ScreenNumber(pageType, copy);
    return screen != pageType ? FindScreenField(screen, index) : nullptr;
}

std::string FieldWords(const ScreenField &field)
{
    const std::string label = field.Label;
    if (*field.Group == '\0' || label == field.Group)
        return label;
    return std::string(field.Group) + ": " + label;
}

std::string FieldTextProblem(FieldKind kind, const std::string &text)
{
    if (text.find_first_not_of(' ') == std::string::npos)
        return {};
    double value = 0;
    switch (kind) {
    case FieldKind::Date: return TryReadDate(text, value) ? std::string() : "is not a date (month/day/year)";
    case FieldKind::WholeAmount:
    case FieldKind::Amount: return TryReadNumber(text, value) ? std::string() : "is not an amount";
    case FieldKind::Percentage: return TryReadNumber(text, value) ? std::string() : "is not a percentage";
    case FieldKind::Count: return TryReadNumber(text, value) ? std::string() : "is not a number";
    default: return {};
    }
}

} // namespace kelvox
