#include "core/forms/FormCatalogue.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

namespace kelvox {

namespace {

constexpr Step kNone{};
constexpr Step ToPage(int type)
{
    return {StepKind::Page, type, 0};
}
constexpr Step Same(int type)
{
    return {StepKind::SameCopy, type, 0};
}
constexpr Step NextOf(int type)
{
    return {StepKind::NextCopy, type, 0};
}
constexpr Step PriorOf(int type)
{
    return {StepKind::PriorCopy, type, 0};
}

constexpr const char *k18_0 = "18.0 Petition for Adoption of Minor";
constexpr const char *k18_2 = "18.2 Notice of Hearing";
constexpr const char *k18_9 = "18.9 Petitioner's Account";
constexpr const char *k19_2 = "19.2 Petition to Recognize Foreign Adoption";
constexpr const char *k19_3 = "19.3 Order for Ohio Birth Record for Foreign Born Child";

using C = CopyCounter;

// clang-format off
constexpr std::array<PageInfo, kPageTypes> kPages{{
    // type, form, page, copy noun, fields, screen, later screen, listing, zoom, check box font, counter, next, prior
    {0, "General Information", "", "", 100, 0, 0, false, 2350, 0, C::None, kNone, kNone},
    {1, k18_0, "page 1", "", 100, 1, 1, false, 1650, 0, C::None, ToPage(2), kNone},
    {2, k18_0, "page 2", "", 100, 2, 2, false, 2200, 0, C::None, ToPage(23), ToPage(1)},
    {3, "18.1 Judgment Entry Setting Hearing", "", "", 100, 3, 3, false, 2200, 0, C::None, kNone, kNone},
    {4, k18_2, "page 1", "notice", 100, 4, 4, false, 2350, 0, C::NoOf18_2, Same(5), PriorOf(5)},
    {5, k18_2, "page 2", "notice", 100, 5, 5, false, 1200, 0, C::NoOf18_2, NextOf(4), Same(4)},
    {6, "18.3 Consent to Adoption", "", "consent", 100, 6, 6, false, 3200, 0, C::NoOf18_3, NextOf(6), PriorOf(6)},
    {7, "18.4 Judgment Entry Finding Consent Not Required", "", "entry", 100, 7, 7, false, 3200, 0, C::NoOf18_4,
     NextOf(7), PriorOf(7)},
    {8, "18.5 Interlocutory Order", "", "", 100, 8, 8, false, 1300, 0, C::None, kNone, kNone},
    {9, "18.6 Final Decree (after interlocutory)", "", "", 100, 9, 9, false, 1900, 0, C::None, kNone, kNone},
    {10, "18.7 Final Decree (no interlocutory)", "", "", 100, 10, 10, false, kZoomHeightOfMostPages, 0, C::None, kNone, kNone},
    {11, "18.8 Adoption Certificate for Parents", "", "", 100, 11, 11, false, 2400, 0, C::None, kNone, kNone},
    {12, k18_9, "", "listing page", 200, 12, 14, true, 1650, 0, C::NoOf18_9, {StepKind::NextCopyOr, 12, 13},
     PriorOf(12)},
    {13, k18_9, "page 2", "", 100, 13, 13, false, 3200, 0, C::None, kNone, {StepKind::LastCopy, 12, 0}},
    {14, k18_9, "", "listing page", 200, 14, 14, false, 3200, 0, C::None, kNone, kNone},
    {15, "19.0 Petition for Adult Adoption", "", "", 100, 15, 15, false, 2100, 4, C::None, kNone, kNone},
    {16, "19.01 Judgment Entry Setting Hearing", "", "", 100, 16, 16, false, 2100, 4, C::None, kNone, kNone},
    {17, "19.1 Final Order", "", "", 100, 17, 17, false, kZoomHeightOfMostPages, 0, C::None, kNone, kNone},
    {18, "", "", "", 100, 18, 18, false, kZoomHeightOfMostPages, 0, C::None, kNone, kNone},
    {19, "", "", "", 100, 19, 19, false, kZoomHeightOfMostPages, 0, C::None, kNone, kNone},
    {20, "Consent to Change Name", "", "", 100, 20, 20, false, kZoomHeightOfMostPages, 0, C::None, kNone, kNone},
    {21, "Affidavit of Adopted Person", "", "", 100, 21, 21, false, kZoomHeightOfMostPages, 0, C::None, kNone, kNone},
    {22, "HEA 2757 Certificate of Adoption", "", "", 100, 22, 22, false, kZoomHeightOfMostPages, 0, C::None, kNone, kNone},
    {23, k18_0, "page 3", "", 100, 23, 23, false, kZoomHeightOfMostPages, 0, C::None, kNone, ToPage(2)},
    {24, "Expense Worksheet (printed)", "", "page", 300, 24, 24, true, kZoomHeightOfMostPages, 0, C::NoOfWorksheet, kNone, kNone},
    {25, k19_2, "page 1", "", 100, 25, 25, false, kZoomHeightOfMostPages, 0, C::None, ToPage(26), kNone},
    {26, k19_2, "page 2", "", 100, 26, 26, false, kZoomHeightOfMostPages, 0, C::None, kNone, ToPage(25)},
    {27, k19_3, "page 1", "", 100, 27, 27, false, kZoomHeightOfMostPages, 0, C::None, kNone, kNone},
    {28, k19_3, "page 2", "", 100, 28, 28, false, kZoomHeightOfMostPages, 0, C::None, kNone, kNone},
    {29, "", "", "", 100, 29, 29, false, kZoomHeightOfMostPages, 0, C::None, kNone, kNone},
    {30, "", "", "", 100, 30, 30, false, 1800, 0, C::None, kNone, kNone},
    {31, "", "", "", 100, 31, 31, false, 1200, 0, C::None, kNone, kNone},
    {32, "", "", "", 100, 32, 32, false, 1200, 0, C::None, kNone, kNone},
    {33, "", "", "", 100, 33, 33, false, 850, 0, C::None, kNone, kNone},
    {34, "", "", "", 100, 34, 34, false, 1800, 0, C::None, kNone, kNone},
}};

// clang-format off
constexpr std::array<const char *, kPageTypes> kHelpTopics{{
    "forms.htm#geninfo",                                               // 0
    "forms.htm#f18_0", "forms.htm#f18_0", "forms.htm#f18_1",           // 1-3
    "forms.htm#f18_2", "forms.htm#f18_2", "forms.htm#f18_3",           // 4-6
    "forms.htm#f18_4", "forms.htm#f18_5", "forms.htm#f18_6",           // 7-9
    "forms.htm#f18_7", "forms.htm#f18_8", "forms.htm#f18_9",           // 10-12
    "forms.htm#f18_9", "forms.htm#f18_9", "forms.htm#f19_0",           // 13-15
    "forms.htm#f19_01", "forms.htm#f19_1", "default.htm",              // 16-18
    "default.htm", "forms.htm#namechange", "forms.htm#affidavit",      // 19-21
    "forms.htm#hea2757", "forms.htm#f18_0", "default.htm#worksheet",   // 22-24
    "forms.htm#f19_2", "forms.htm#f19_2", "forms.htm#f19_3",           // 25-27
    "forms.htm#f19_3", "default.htm", "default.htm",                   // 28-30
    "default.htm", "default.htm", "default.htm", "default.htm",        // 31-34
}};
// clang-format on

// Numbers past the page types that the zoom's table names.
constexpr std::pair<int, int> kZoomHeightsBeyond[] = {{36, 1000}, {37, 1500}, {39, 1100}, {40, 2000},
                                                      {41, 1500}, {54, 8450}, {55, 9600}};

constexpr std::array<FormEntry, kFormCount> kForms{{
    {"cbxGenInfo", "General Information Worksheet", "GenInfo", FormTab::Miscellaneous, C::None, {0}, 1, -1},
    {"cbx18_0", "18.0 Petition for Adoption of Minor", "18.0", FormTab::Minors, C::None, {1, 2, 23}, 3, -1},
    {"cbx18_1", "18.1 Judgment Entry Setting Hearing ...", "18.1", FormTab::Minors, C::None, {3}, 1, -1},
    {"cbx18_2", "18.2 Notice of Hearing", "18.2", FormTab::Minors, C::NoOf18_2, {4, 5}, 2, -1},
    {"cbx18_3", "18.3 Consent to Adoption", "18.3", FormTab::Minors, C::NoOf18_3, {6}, 1, -1},
    {"cbx18_4", "18.4 Judgment Entry Finding Consent Not ...", "18.4", FormTab::Minors, C::NoOf18_4, {7}, 1, -1},
    {"cbx18_5", "18.5 Interlocutory Order", "18.5", FormTab::Minors, C::None, {8}, 1, -1},
    {"cbx18_6", "18.6 Final Decree (after Interlocutory)", "18.6", FormTab::Minors, C::None, {9}, 1, -1},
    {"cbx18_7", "18.7 Final Decree (without Interlocutory)", "18.7", FormTab::Minors, C::None, {10}, 1, -1},
    {"cbx18_8", "18.8 Adoption Certificate for Parents", "18.8", FormTab::Minors, C::None, {11}, 1, -1},
    {"cbx18_9", "18.9 Petitioner's Account", "18.9", FormTab::Minors, C::NoOf18_9, {12}, 1, 13},
    {"cbx19_0", "19.0 Petition for Adoption of Adult", "19.0", FormTab::Adults, C::None, {15}, 1, -1},
    {"cbx19_01", "19.01 Judgment Entry Setting Hearing", "19.01", FormTab::Adults, C::None, {16}, 1, -1},
    {"cbx19_1", "19.1 Final Order of Adoption", "19.1", FormTab::Adults, C::None, {17}, 1, -1},
    {"cbx19_2", "19.2 Petition to Recognize Foreign Adoption", "19.2", FormTab::Adults, C::None, {25, 26}, 2, -1},
    {"cbx19_3",
     "19.3 Order for Ohio Birth Record for Foreign Born Child",
     "19.3",
     FormTab::Adults,
     C::None,
     {27, 28},
     2,
     -1},
    {"cbxConsentToChangeName",
     "Consent to Change Name",
     "ConsentToChangeName",
     FormTab::Miscellaneous,
     C::None,
     {20},
     1,
     -1},
    {"cbxAffidavitOfAdoptedPerson",
     "Affidavit of Adopted Person",
     "AffidavitOfAdoptedPerson",
     FormTab::Miscellaneous,
     C::None,
     {21},
     1,
     -1},
    {"cbxHEA2757", "HEA 2757 Certificate of Adoption", "HEA2757", FormTab::Miscellaneous, C::None, {22}, 1, -1},
    {"cbxExpenseWorksheet",
     "Expense Worksheet",
     "ExpenseWorksheet",
     FormTab::Miscellaneous,
     C::NoOfWorksheet,
     {24},
     1,
     -1},
}};

constexpr std::array<CopyForm, 5> kCopyForms{{
    {CopyTag::Notice18_2, C::NoOf18_2, "Form 18.2", "18_2", 4, true, {4, 5}, 2},
    {CopyTag::Notice18_2Page2, C::NoOf18_2, "Form 18.2", "", 5, false, {}, 0},
    {CopyTag::Consent18_3, C::NoOf18_3, "Form 18.3", "18_3", 6, true, {6}, 1},
    {CopyTag::JudgmentEntry18_4, C::NoOf18_4, "Form 18.4", "18_4", 7, true, {7}, 1},
    {CopyTag::Listing18_9, C::NoOf18_9, "Form 18.9", "", 12, false, {}, 0},
}};

using K = DisplayKind;
using In = DisplayIn;

constexpr DisplayEntry kDisplay[] = {
    {"", K::Group, In::Both, "Forms 18.X", "Forms18", -12},
    {"Forms18", K::Group, In::Both, k18_0, "Form18_0", -1},
    {"Form18_0", K::Page, In::Both, "Page 1", "Form18_0_1", 100},
    {"Form18_0", K::Page, In::Both, "Page 2", "Form18_0_2", 200},
    {"Form18_0", K::Page, In::Both, "Page 3", "Form18_0_3", 2300},
    {"Forms18", K::Page, In::Both, "18.1 Judgment Entry", "Form18_1", 300},
    {"Forms18", K::Group, In::Both, k18_2, "Form18_2", -2},
    {"Form18_2", K::Group, In::Both, "Page 1", "Form18_2_1", 0},
    {"Form18_2_1", K::CopyCommands, In::Both, "", "Form18_2", 4},
    {"Form18_2", K::ViewCopies, In::Both, "Page 2", "Form18_2_2", 5},
    {"Forms18", K::Group, In::Both, "18.3 Consent to Adoption", "Form18_3", -3},
    {"Form18_3", K::CopyCommands, In::Both, "", "Form18_3", 6},
    {"Forms18", K::Group, In::Both, "18.4 Judgment Entry", "Form18_4", -4},
    {"Form18_4", K::CopyCommands, In::Both, "", "Form18_4", 7},
    {"Forms18", K::Page, In::Both, "18.5 Interlocutory Order", "Form18_5", 800},
    {"Forms18", K::Page, In::Both, "18.6 Final Decree (after interlocutory)", "Form18_6", 900},
    {"Forms18", K::Page, In::Both, "18.7 Final Decree (no interlocutory)", "Form18_7", 1000},
    {"Forms18", K::Page, In::Both, "18.8 Adoption Certificate for Parents", "Form18_8", 1100},
    {"Forms18", K::Group, In::Both, k18_9, "Form18_9", -5},
    {"Form18_9", K::ViewCopies, In::Both, "Page 1", "Form18_9_1", 12},
    {"Form18_9", K::Page, In::Both, "Page 2", "Form18_9_2", 1300},
    {"", K::Group, In::Both, "Forms 19.X", "Forms19", -6},
    {"Forms19", K::Page, In::Both, "19.0 Petition for Adult Adoption", "Form19_0", 1500},
    {"Forms19", K::Page, In::Both, "19.01 Judgment Entry Setting Hearing", "Form19_01", 1600},
    {"Forms19", K::Page, In::Both, "19.1 Final Order", "Form19_1", 1700},
    {"Forms19", K::Group, In::Both, "19.2 Petition for Foreign Adoption", "Form19_2", -7},
    {"Form19_2", K::Page, In::Both, "Page 1", "Form19_2_1", 2500},
    {"Form19_2", K::Page, In::Both, "Page 2", "Form19_2_2", 2600},
    // The tree shows Form 19.3 as one item.
    {"Forms19", K::Group, In::Menu, "19.3 Order for Ohio Birth Record ...", "Form19_3", -8},
    {"Form19_3", K::Page, In::Menu, "Page 1", "Form19_3_1", 2700},
    {"Form19_3", K::Page, In::Menu, "Page 2", "Form19_3_2", 2800},
    {"Forms19", K::Page, In::Tree, "19.3 Order for Ohio Birth Record ...", "Form19_3", 2700},
    {"", K::Group, In::Both, "Miscellaneous", "Miscellaneous", -9},
    {"Miscellaneous", K::Page, In::Both, "Consent to Change Name", "ConsentToChangeName", 2000},
    {"Miscellaneous", K::Page, In::Both, "Affidavit of Adopted Person", "AffidavitOfAdoptedPerson", 2100},
    {"Miscellaneous", K::Page, In::Both, "HEA 2757 Certificate of Adoption", "HEA2757", 2200},
};
// clang-format on

constexpr bool Same(const char *a, const char *b)
{
    for (; *a != '\0' && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

// The group an entry lies in: the last group of that name before it, shown
// where the entry is. -1 at the top, -2 when there is none.
constexpr int ParentIndex(int entry)
{
    const DisplayEntry &e = kDisplay[entry];
    if (*e.Parent == '\0')
        return -1;
    for (int i = entry - 1; i >= 0; --i) {
        const DisplayEntry &g = kDisplay[i];
        if (g.Kind == DisplayKind::Group && Same(g.Name, e.Parent) && (g.In == DisplayIn::Both || g.In == e.In))
            return i;
    }
    return -2;
}

constexpr bool ParentsFound()
{
    for (int i = 0; i < static_cast<int>(std::size(kDisplay)); ++i)
        if (ParentIndex(i) == -2)
            return false;
    return true;
}
static_assert(ParentsFound(), "a display entry names a parent that is no group before it");

constexpr bool RowsInOrder()
{
    for (int i = 0; i < kPageTypes; ++i)
        if (kPages[static_cast<std::size_t>(i)].Type != i)
            return false;
    return true;
}
static_assert(RowsInOrder(), "the page rows are not in the order of their page types");

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

const std::array<PageInfo, kPageTypes> &PageTable()
{
    return kPages;
}

const PageInfo &PageOf(int pageType)
{
    if (pageType < 0 || pageType >= kPageTypes)
        throw std::out_of_range("page type " + std::to_string(pageType) + " does not exist");
    return kPages[static_cast<std::size_t>(pageType)];
}

int FieldsPerPage(int pageType)
{
    return PageOf(pageType).FieldsPerPage;
}

int ScreenNumber(int pageType, int copy)
{
    const PageInfo &page = PageOf(pageType);
    return copy >= 1 ? page.LaterScreen : page.Screen;
}

int TemplateNumber(int pageType, int copy)
{
    return ScreenNumber(pageType, copy);
}

bool IsListingPage(int pageType)
{
    return pageType >= 0 && pageType < kPageTypes && kPages[static_cast<std::size_t>(pageType)].Listing;
}

int ZoomHeightOf(int pageType)
{
    if (pageType >= 0 && pageType < kPageTypes)
        return kPages[static_cast<std::size_t>(pageType)].ZoomHeight;
    for (const auto &[type, height] : kZoomHeightsBeyond)
        if (type == pageType)
            return height;
    return kZoomHeightOfMostPages;
}

const std::array<FormEntry, kFormCount> &FormTable()
{
    return kForms;
}

const char *HelpTopic(int pageType)
{
    if (pageType < 0 || pageType >= kPageTypes)
        return "default.htm";
    return kHelpTopics[static_cast<size_t>(pageType)];
}

int FindForm(const std::string &name)
{
    const std::string wanted = Lower(name);
    for (int i = 0; i < kFormCount; ++i)
        if (Lower(kForms[static_cast<size_t>(i)].Key) == wanted ||
            Lower(kForms[static_cast<size_t>(i)].BoxName) == wanted)
            return i;
    return -1;
}

const std::array<CopyForm, 5> &CopyFormTable()
{
    return kCopyForms;
}

const CopyForm *FindCopyForm(int tag)
{
    for (const CopyForm &form : kCopyForms)
        if (static_cast<int>(form.Tag) == tag)
            return &form;
    return nullptr;
}

const CopyForm &CopyFormOf(CopyTag tag)
{
    const CopyForm *form = FindCopyForm(static_cast<int>(tag));
    if (!form)
        throw std::out_of_range("no multi-copy form has the tag " + std::to_string(static_cast<int>(tag)));
    return *form;
}

const CopyForm *FindCopyFormByKey(const std::string &key)
{
    for (const CopyForm &form : kCopyForms)
        if (*form.Key != '\0' && key == form.Key)
            return &form;
    return nullptr;
}

std::span<const DisplayEntry> DisplayTable()
{
    return kDisplay;
}

int DisplayParent(int entry)
{
    return ParentIndex(entry);
}

std::optional<FormStart> FormGroupStart(int group)
{
    const auto entries = DisplayTable();
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
        const DisplayEntry &entry = entries[static_cast<std::size_t>(i)];
        if (entry.Kind != DisplayKind::Group || entry.Tag != group || group >= 0)
            continue;
        // A form lies in a group of forms, which lies at the top.
        const int parent = DisplayParent(i);
        if (parent < 0 || DisplayParent(parent) >= 0)
            return std::nullopt;
        // Its first page: the first page or copy command below it.
        for (int j = i + 1; j < count; ++j) {
            int above = DisplayParent(j);
            while (above > i)
                above = DisplayParent(above);
            if (above != i)
                break;
            const DisplayEntry &below = entries[static_cast<std::size_t>(j)];
            switch (below.Kind) {
            case DisplayKind::Page: return FormStart{below.Tag, 0};
            case DisplayKind::CopyCommands:
            case DisplayKind::ViewCopies:
                return FormStart{CopyFormOf(static_cast<CopyTag>(below.Tag)).Shown * 100, below.Tag};
            case DisplayKind::Group: break;
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

int TreeEntryOfPage(int pageType)
{
    const auto entries = DisplayTable();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const DisplayEntry &entry = entries[i];
        if (entry.In == DisplayIn::Menu)
            continue;
        switch (entry.Kind) {
        case DisplayKind::Page:
            if (entry.Tag / 100 == pageType)
                return static_cast<int>(i);
            break;
        case DisplayKind::ViewCopies:
            if (CopyFormOf(static_cast<CopyTag>(entry.Tag)).Shown == pageType)
                return static_cast<int>(i);
            break;
        case DisplayKind::CopyCommands:
            if (CopyFormOf(static_cast<CopyTag>(entry.Tag)).Shown == pageType)
                return DisplayParent(static_cast<int>(i));
            break;
        case DisplayKind::Group: break;
        }
    }
    return -1;
}

} // namespace kelvox
