#include "core/check/CasePlaces.h"

#include "core/check/ScreenFields.h"

namespace kelvox {

namespace {

struct PageWords final {
    int PageType;
    const char *Form;
    const char *Page;     // the page within its form; empty for a one-page form
    const char *CopyNoun; // what one copy of a multi-copy form is; empty for none
};

constexpr PageWords kPages[] = {
    {0, "General Information", "", ""},
    {1, "18.0 Petition for Adoption of Minor", "page 1", ""},
    {2, "18.0 Petition for Adoption of Minor", "page 2", ""},
    {23, "18.0 Petition for Adoption of Minor", "page 3", ""},
    {3, "18.1 Judgment Entry Setting Hearing", "", ""},
    {4, "18.2 Notice of Hearing", "page 1", "notice"},
    {5, "18.2 Notice of Hearing", "page 2", "notice"},
    {6, "18.3 Consent to Adoption", "", "consent"},
    {7, "18.4 Judgment Entry Finding Consent Not Required", "", "entry"},
    {8, "18.5 Interlocutory Order", "", ""},
    {9, "18.6 Final Decree (after interlocutory)", "", ""},
    {10, "18.7 Final Decree (no interlocutory)", "", ""},
    {11, "18.8 Adoption Certificate for Parents", "", ""},
    {12, "18.9 Petitioner's Account", "page 1", "listing page"},
    {14, "18.9 Petitioner's Account", "page 1", "listing page"},
    {13, "18.9 Petitioner's Account", "page 2", ""},
    {15, "19.0 Petition for Adult Adoption", "", ""},
    {16, "19.01 Judgment Entry Setting Hearing", "", ""},
    {17, "19.1 Final Order", "", ""},
    {25, "19.2 Petition to Recognize Foreign Adoption", "page 1", ""},
    {26, "19.2 Petition to Recognize Foreign Adoption", "page 2", ""},
    {27, "19.3 Order for Ohio Birth Record for Foreign Born Child", "page 1", ""},
    {28, "19.3 Order for Ohio Birth Record for Foreign Born Child", "page 2", ""},
    {20, "Consent to Change Name", "", ""},
    {21, "Affidavit of Adopted Person", "", ""},
    {22, "HEA 2757 Certificate of Adoption", "", ""},
    {24, "Expense Worksheet (printed)", "", "page"},
};

const PageWords *WordsOf(int pageType)
{
    for (const PageWords &page : kPages)
        if (page.PageType == pageType)
            return &page;
    return nullptr;
}

} // namespace

std::string PagePlace(int pageType, int copy)
{
    const PageWords *page = WordsOf(pageType);
    if (!page)
        return "Page type " + std::to_string(pageType) + (copy > 0 ? ", copy " + std::to_string(copy + 1) : "");
    std::string place = page->Form;
    if (*page->CopyNoun != '\0')
        place += ", " + std::string(page->CopyNoun) + " " + std::to_string(copy + 1);
    if (*page->Page != '\0' && pageType != 12 && pageType != 14)
        place += ", " + std::string(page->Page);
    return place;
}

std::string FieldPlace(int pageType, int copy, int index)
{
    const ScreenField *field = FindScreenField(pageType, index);
    // The listing pages after the first have a screen of their own.
    if (!field && pageType == 12 && copy > 0)
        field = FindScreenField(14, index);
    const std::string words = field ? FieldWords(*field) : "answer " + std::to_string(index);
    return PagePlace(pageType, copy) + ", " + words;
}

} // namespace kelvox
