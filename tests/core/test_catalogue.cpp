#include "core/answers/Answers.h"
#include "core/case/MultiCopy.h"
#include "core/case/Navigation.h"
#include "core/check/CasePlaces.h"
#include "core/files/PageZoom.h"
#include "core/forms/FormCatalogue.h"
#include "core/output/PrtSend.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kelvox;

namespace {

// --- page types ----------------------------------------------------------------

struct PageCase {
    const char *name;
    int type;
    int fields;
    int screen;      // copy 0
    int laterScreen; // copies 1 on
    bool listing;
    CopyCounter counter;
    int zoom;
};

class PageRows : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageRows, SayWhatTheProgramKnowsOfThePage)
{
    const PageCase &c = GetParam();
    EXPECT_EQ(FieldsPerPage(c.type), c.fields);
    EXPECT_EQ(ScreenNumber(c.type, 0), c.screen);
    EXPECT_EQ(ScreenNumber(c.type, 3), c.laterScreen);
    EXPECT_EQ(TemplateNumber(c.type, 0), c.screen);
    EXPECT_EQ(TemplateNumber(c.type, 24), c.laterScreen);
    EXPECT_EQ(IsListingPage(c.type), c.listing);
    EXPECT_EQ(PageOf(c.type).Counter, c.counter);
    EXPECT_EQ(ZoomPageHeight(c.type), c.zoom);
}

using C = CopyCounter;
INSTANTIATE_TEST_SUITE_P(Catalogue, PageRows,
                         ::testing::Values(PageCase{"general", 0, 100, 0, 0, false, C::None, 2350},
                                           PageCase{"petition_1", 1, 100, 1, 1, false, C::None, 1650},
                                           PageCase{"notice_1", 4, 100, 4, 4, false, C::NoOf18_2, 2350},
                                           PageCase{"notice_2", 5, 100, 5, 5, false, C::NoOf18_2, 1200},
                                           PageCase{"consent", 6, 100, 6, 6, false, C::NoOf18_3, 3200},
                                           PageCase{"entry_18_4", 7, 100, 7, 7, false, C::NoOf18_4, 3200},
                                           PageCase{"listing", 12, 200, 12, 14, true, C::NoOf18_9, 1650},
                                           PageCase{"account_2", 13, 100, 13, 13, false, C::None, 3200},
                                           PageCase{"listing_later", 14, 200, 14, 14, false, C::None, 3200},
                                           PageCase{"hea_2757", 22, 100, 22, 22, false, C::None, 2500},
                                           PageCase{"worksheet", 24, 300, 24, 24, true, C::NoOfWorksheet, 2500},
                                           PageCase{"birth_record_2", 28, 100, 28, 28, false, C::None, 2500},
                                           PageCase{"unused", 33, 100, 33, 33, false, C::None, 850}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Catalogue, EveryPageTypeHasItsRowAndNoOther)
{
    const auto &table = PageTable();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kPageTypes));
    for (int t = 0; t < kPageTypes; ++t) {
        EXPECT_EQ(table[static_cast<std::size_t>(t)].Type, t);
        // Copies of one answer list hold fields + 1 answers: 101, 201 or 301.
        EXPECT_TRUE(FieldsPerPage(t) == 100 || FieldsPerPage(t) == 200 || FieldsPerPage(t) == 300) << t;
    }
    EXPECT_THROW(PageOf(-1), std::out_of_range);
    EXPECT_THROW(PageOf(kPageTypes), std::out_of_range);
    EXPECT_THROW(FieldsPerPage(35), std::out_of_range);
    // The zoom's table names numbers past the page types, and nothing past it.
    EXPECT_EQ(ZoomPageHeight(-1), 2500);
    EXPECT_EQ(ZoomPageHeight(54), 8450);
    EXPECT_EQ(ZoomPageHeight(99), 2500);
}

TEST(Catalogue, PlacesNameTheFormThePageAndTheCopy)
{
    EXPECT_EQ(PagePlace(4, 1), "18.2 Notice of Hearing, notice 2, page 1");
    EXPECT_EQ(PagePlace(12, 2), "18.9 Petitioner's Account, listing page 3");
    EXPECT_EQ(PagePlace(13, 0), "18.9 Petitioner's Account, page 2");
    EXPECT_EQ(PagePlace(0, 0), "General Information");
    EXPECT_EQ(PagePlace(18, 0), "Page type 18");
    EXPECT_EQ(PagePlace(40, 2), "Page type 40, copy 3");
}

// --- printed forms -----------------------------------------------------------------

std::vector<std::string> Pages(const char *form, const TAnswer &store)
{
    std::vector<std::string> pages;
    for (const PageCopy &p : FormPages(FindForm(form), store))
        pages.push_back(std::to_string(p.PageType) + "/" + std::to_string(p.Copy));
    return pages;
}

TEST(Catalogue, FormsPutTheirPagesPerCopyInOrder)
{
    TAnswer store;
    store.NoOf18_2 = 2;
    store.NoOf18_9 = 2;
    store.NoOfWorksheet = 1;
    using V = std::vector<std::string>;
    EXPECT_EQ(Pages("18.0", store), (V{"1/0", "2/0", "23/0"}));
    EXPECT_EQ(Pages("18.2", store), (V{"4/0", "5/0", "4/1", "5/1"}));
    EXPECT_EQ(Pages("18.3", store), V{});
    EXPECT_EQ(Pages("18.9", store), (V{"12/0", "12/1", "13/0"}));
    EXPECT_EQ(Pages("19.3", store), (V{"27/0", "28/0"}));
    EXPECT_EQ(Pages("cbxExpenseWorksheet", store), V{"24/0"});
    // A count read from a damaged file never sends a form beyond the store.
    store.NoOf18_4 = 40;
    EXPECT_EQ(Pages("18.4", store).size(), static_cast<std::size_t>(kCopies));
    EXPECT_EQ(FindForm("hea2757"), 18);
    EXPECT_EQ(FindForm("18.10"), -1);
}

TEST(Catalogue, EveryPageOfAFormIsPrintedByOne)
{
    std::set<int> printed;
    TAnswer store;
    store.NoOf18_2 = store.NoOf18_3 = store.NoOf18_4 = store.NoOf18_9 = store.NoOfWorksheet = 1;
    for (int form = 0; form < kFormCount; ++form)
        for (const PageCopy &p : FormPages(form, store))
            printed.insert(p.PageType);
    for (int t = 0; t < kPageTypes; ++t)
        EXPECT_EQ(printed.count(t) == 1, *PageOf(t).Form != '\0' && t != 14) << t;
}

// --- the Display menu and the tree ----------------------------------------------------

TEST(Catalogue, DisplayReachesEveryScreenOnce)
{
    std::multiset<int> menu;
    std::multiset<int> tree;
    const auto entries = DisplayTable();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const DisplayEntry &e = entries[static_cast<std::size_t>(i)];
        const int parent = DisplayParent(i);
        ASSERT_GE(parent, -1) << e.Name;
        if (parent >= 0)
            EXPECT_EQ(entries[static_cast<std::size_t>(parent)].Kind, DisplayKind::Group) << e.Name;
        int shown = -1;
        if (e.Kind == DisplayKind::Page)
            shown = TagPageType(e.Tag);
        else if (e.Kind != DisplayKind::Group)
            shown = CopyFormOf(static_cast<CopyTag>(e.Tag)).Shown;
        if (shown < 0)
            continue;
        if (e.In != DisplayIn::Tree)
            menu.insert(shown);
        if (e.In != DisplayIn::Menu)
            tree.insert(shown);
    }
    // General Information and the worksheet are the window's own items.
    const std::multiset<int> forms = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                      13, 15, 16, 17, 20, 21, 22, 23, 25, 26, 27, 28};
    EXPECT_EQ(menu, forms);
    std::multiset<int> treeForms = forms;
    treeForms.erase(28); // the tree shows Form 19.3 as one item
    EXPECT_EQ(tree, treeForms);
}

TEST(Catalogue, TheTreeMarksThePageOnTheScreen)
{
    const auto name = [](int pageType) {
        const int entry = TreeEntryOfPage(pageType);
        return entry < 0 ? std::string() : std::string(DisplayTable()[static_cast<std::size_t>(entry)].Name);
    };
    EXPECT_EQ(name(1), "Form18_0_1");
    EXPECT_EQ(name(4), "Form18_2_1"); // the group of its commands
    EXPECT_EQ(name(5), "Form18_2_2");
    EXPECT_EQ(name(6), "Form18_3");
    EXPECT_EQ(name(12), "Form18_9_1");
    EXPECT_EQ(name(27), "Form19_3");
    EXPECT_EQ(name(28), "");
    EXPECT_EQ(name(14), "");
}

// --- Prior and Next ------------------------------------------------------------------------

struct StepCase {
    const char *name;
    int type;
    int copy;
    int notices;  // NoOf18_2
    int listings; // NoOf18_9
    std::optional<int> next;
    bool nextShown;
    std::optional<int> prior;
    bool priorShown;
};

class Steps : public ::testing::TestWithParam<StepCase> {};

TEST_P(Steps, LeadWhereTheFormGoesOn)
{
    const StepCase &c = GetParam();
    TAnswer store;
    store.NoOf18_2 = c.notices;
    store.NoOf18_3 = 3;
    store.NoOf18_9 = c.listings;
    EXPECT_EQ(Navigation::NextPage(c.type, c.copy, store), c.next);
    EXPECT_EQ(Navigation::NextShown(c.type, c.copy, store), c.nextShown);
    EXPECT_EQ(Navigation::PriorPage(c.type, c.copy, store), c.prior);
    EXPECT_EQ(Navigation::PriorShown(c.type, c.copy, store), c.priorShown);
}

constexpr std::nullopt_t none = std::nullopt;
INSTANTIATE_TEST_SUITE_P(Navigation, Steps,
                         ::testing::Values(StepCase{"petition_1", 1, 0, 0, 2, 200, true, none, false},
                                           StepCase{"petition_2", 2, 0, 0, 2, 2300, true, 100, true},
                                           StepCase{"petition_3", 23, 0, 0, 2, none, false, 200, true},
                                           StepCase{"notice_1_first", 4, 0, 2, 2, 500, true, none, false},
                                           StepCase{"notice_1_second", 4, 1, 2, 2, 501, true, 500, true},
                                           StepCase{"notice_2_first", 5, 0, 2, 2, 401, true, 400, true},
                                           StepCase{"notice_2_last", 5, 1, 2, 2, 402, false, 401, true},
                                           StepCase{"consent_middle", 6, 1, 0, 2, 602, true, 600, true},
                                           StepCase{"consent_last", 6, 2, 0, 2, 603, false, 601, true},
                                           StepCase{"listing_first", 12, 0, 0, 3, 1201, true, none, false},
                                           StepCase{"listing_last", 12, 2, 0, 3, 1300, true, 1201, true},
                                           StepCase{"account_2", 13, 0, 0, 3, none, false, 1202, true},
                                           StepCase{"foreign_1", 25, 0, 0, 2, 2600, true, none, false},
                                           StepCase{"foreign_2", 26, 0, 0, 2, none, false, 2500, true},
                                           StepCase{"judgment_18_1", 3, 0, 0, 2, none, false, none, false},
                                           StepCase{"no_page", -1, -1, 0, 2, none, false, none, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// --- multi-copy forms ------------------------------------------------------------------------

struct CopyCase {
    const char *name;
    int tag;
    int counterAfter;      // the counter once set to 3: 0 where the user adds no copies
    std::vector<int> pgCt; // the page types whose page-copy counts follow
    const char *formName;
};

class CopyForms : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyForms, CountersFollowAsAddingCopiesDoes)
{
    const CopyCase &c = GetParam();
    TAnswer store;
    MultiCopy::SetCounter(store, c.tag, 3);
    EXPECT_EQ(MultiCopy::Counter(store, c.tag), c.counterAfter);
    for (int t = 0; t < kPageTypes; ++t) {
        const bool follows = std::find(c.pgCt.begin(), c.pgCt.end(), t) != c.pgCt.end();
        EXPECT_EQ(store.PgCt()[static_cast<std::size_t>(t)], follows ? 3 : 0) << t;
    }
    EXPECT_EQ(MultiCopy::PageTypes(c.tag), c.pgCt);
    EXPECT_EQ(MultiCopy::FormName(c.tag), c.formName);
}

INSTANTIATE_TEST_SUITE_P(
    MultiCopy, CopyForms,
    ::testing::Values(CopyCase{"notice", 4, 3, {4, 5}, "Form 18.2"}, CopyCase{"notice_page_2", 5, 0, {}, "Form 18.2"},
                      CopyCase{"consent", 6, 3, {6}, "Form 18.3"}, CopyCase{"entry", 7, 3, {7}, "Form 18.4"},
                      CopyCase{"listing", 12, 0, {}, "Form 18.9"}, CopyCase{"no_form", 3, 0, {}, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MultiCopy, DeletingACopyMovesTheLaterOnesWithTheirFlags)
{
    TAnswer store;
    MultiCopy::SetCounter(store, 4, 3);
    for (int copy = 0; copy < 3; ++copy) {
        store.Set(4, copy, 4, "Person " + std::to_string(copy));
        store.Set(5, copy, 17, std::to_string(10 * copy));
    }
    store.SetOvRide(5, 2, 17, true);
    MultiCopy::RemoveCopy(store, 4, 1, 3);
    MultiCopy::SetCounter(store, 4, 2);
    EXPECT_EQ(store.Get(4, 0, 4), "Person 0");
    EXPECT_EQ(store.Get(4, 1, 4), "Person 2");
    EXPECT_EQ(store.Get(5, 1, 17), "20");
    EXPECT_TRUE(store.OvRide(5, 1, 17));
    // The freed last copy is empty, flags cleared.
    EXPECT_EQ(store.Get(4, 2, 4), "");
    EXPECT_EQ(store.Get(5, 2, 17), "");
    EXPECT_FALSE(store.OvRide(5, 2, 17));
    EXPECT_EQ(store.NoOf18_2, 2);
    EXPECT_EQ(store.PgCt()[4], 2);
    EXPECT_EQ(store.PgCt()[5], 2);
}

TEST(MultiCopy, TheChooserNamesEachCopy)
{
    TAnswer store;
    store.NoOf18_2 = 3;
    store.Set(4, 1, 4, "Jane Roe");
    // A notice names the person concerned that the pass fills in when its
    // answer 4 is empty, as it is on every screen.
    store.Set(4, 2, 18, "John Doe");
    store.NoOf18_9 = 2;
    using V = std::vector<std::string>;
    EXPECT_EQ(MultiCopy::ChooserItems(store, 4), (V{"Copy 1 (no name yet)", "Jane Roe", "John Doe"}));
    // Page 2 of Form 18.2 names its copies by page 1's person.
    EXPECT_EQ(MultiCopy::ChooserItems(store, 5), (V{"Copy 1 (no name yet)", "Jane Roe", "John Doe"}));
    EXPECT_EQ(MultiCopy::ChooserItems(store, 12), (V{"Page 1", "Page 2"}));
    EXPECT_EQ(MultiCopy::ChooserItems(store, 6), V{});
    // Only a consent's own answer 4 names it.
    store.NoOf18_3 = 1;
    store.Set(6, 0, 18, "Not a name");
    EXPECT_EQ(MultiCopy::ChooserItems(store, 6), V{"Copy 1 (no name yet)"});
    EXPECT_EQ(MultiCopy::Question(5),
              "There is more than one page of Form 18.2. Please make your selection in the drop-down box below");
    EXPECT_EQ(MultiCopy::Question(12),
              "There is more than one page of Form 18.9. Please make your selection in the drop-down box below");
    ASSERT_NE(FindCopyFormByKey("18_3"), nullptr);
    EXPECT_EQ(FindCopyFormByKey("18_3")->Tag, CopyTag::Consent18_3);
    EXPECT_EQ(FindCopyFormByKey("18_9"), nullptr);
}

TEST(MultiCopy, ThePageHeaderSaysWhichCopyOfHowMany)
{
    TAnswer store;
    struct Case {
        int type, copy, copies;
        std::string expected;
    };
    store.Set(4, 1, 18, "Mary O'Neil & Sons");
    store.Set(6, 1, 4, "Jane Roe");
    for (const Case &c :
         {Case{1, 0, 0, "18.0 Petition for Adoption of Minor, page 1"}, Case{6, 0, 1, "18.3 Consent to Adoption"},
          Case{6, 1, 3, "18.3 Consent to Adoption, copy 2 of 3: Jane Roe"},
          Case{6, 2, 3, "18.3 Consent to Adoption, copy 3 of 3"},
          Case{5, 1, 2, "18.2 Notice of Hearing, page 2, copy 2 of 2: Mary O'Neil & Sons"},
          Case{12, 1, 2, "18.9 Petitioner's Account, copy 2 of 2"}}) {
        store.NoOf18_3 = c.type == 6 ? c.copies : 0;
        store.NoOf18_2 = c.type == 5 ? c.copies : 0;
        store.NoOf18_9 = c.type == 12 ? c.copies : 0;
        EXPECT_EQ(MultiCopy::PageHeading(store, c.type, c.copy), c.expected) << c.type << " " << c.copy;
    }
}

} // namespace
