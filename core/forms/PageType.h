#pragma once

namespace kelvox {

// A page type: one page of one form, or a generated listing. The store, the
// screens and the templates are numbered by it; page type × 100 + copy is a
// page tag.
enum class PageType : int {
    GeneralInformation = 0,
    Petition18_0Page1 = 1,
    Petition18_0Page2 = 2,
    JudgmentEntry18_1 = 3,
    Notice18_2Page1 = 4,
    Notice18_2Page2 = 5,
    Consent18_3 = 6,
    JudgmentEntry18_4 = 7,
    InterlocutoryOrder18_5 = 8,
    FinalDecree18_6 = 9,
    FinalDecree18_7 = 10,
    Certificate18_8 = 11,
    AccountListing18_9 = 12,
    Account18_9Page2 = 13,
    AccountListingContinued = 14, // names the screen and template of listing pages after the first
    Petition19_0 = 15,
    JudgmentEntry19_01 = 16,
    FinalOrder19_1 = 17,
    ConsentToChangeName = 20,
    AffidavitOfAdoptedPerson = 21,
    Hea2757 = 22,
    Petition18_0Page3 = 23,
    WorksheetPrint = 24,
    ForeignAdoption19_2Page1 = 25,
    ForeignAdoption19_2Page2 = 26,
    BirthRecord19_3Page1 = 27,
    BirthRecord19_3Page2 = 28,
};

constexpr int Number(PageType type)
{
    return static_cast<int>(type);
}

constexpr int PageTag(PageType type, int copy)
{
    return Number(type) * 100 + copy;
}

} // namespace kelvox
