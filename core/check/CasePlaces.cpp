#include "core/check/CasePlaces.h"

#include "core/check/ScreenFields.h"
#include "core/forms/FormCatalogue.h"

namespace kelvox {

std::string PagePlace(int pageType, int copy)
{
    const PageInfo *page = pageType >= 0 && pageType < kPageTypes ? &PageOf(pageType) : nullptr;
    if (!page || *page->Form == '\0')
        return "Page type " + std::to_string(pageType) + (copy > 0 ? ", copy " + std::to_string(copy + 1) : "");
    std::string place = page->Form;
    if (*page->CopyNoun != '\0')
        place += ", " + std::string(page->CopyNoun) + " " + std::to_string(copy + 1);
    if (*page->Page != '\0')
        place += ", " + std::string(page->Page);
    return place;
}

std::string FieldPlace(int pageType, int copy, int index)
{
    const ScreenField *field = FindScreenOfCopy(pageType, copy, index);
    const std::string words = field ? FieldWords(*field) : "answer " + std::to_string(index);
    return PagePlace(pageType, copy) + ", " + words;
}

} // namespace kelvox
