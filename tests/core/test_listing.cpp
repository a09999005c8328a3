/*
 * Tests AccountListing, which lays worksheet rows out as account pages (page type 12) and
 * worksheet pages (page type 24) in the answer store, and tests the templates that print them. The
 * Listing fixture owns the answers, worksheet, a DeterministicMeasurer and a CollectingSink. Its
 * Pass runs CalcTtls, which sets NoOf18_9 and NoOfWorksheet, and then Calc12 and Calc24 for each
 * page. Account and Worksheet read one slot back, and ExpectSoundPages checks the page-break rules
 * on rows made by AddLines. Later tests compare every answer with literal::Listing, a plain walk,
 * over random rows and across repeated passes whose measurer keeps its wraps.
 */
#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/calc/AccountListing.h"
#include "core/calc/Calculate.h"
#include "core/messages/CollectingSink.h"
#include "core/output/DeterministicMeasurer.h"
#include "literal/LiteralListing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

using namespace kelvox;

namespace {

// Account headings in listing order; index i belongs to kCategories[i].
const std::vector<std::string> kHeadings = {"PHYSICIAN(S) *****",
                                            "HOSPITAL/MEDICAL FACILITY *****",
                                            "ATTORNEY FEES *****",
                                            "ACTUAL COSTS TO ATTORNEY *****",
                                            "AGENCY *****",
                                            "ACTUAL COSTS TO AGENCY *****",
                                            "MAINTENANCE/5103.15 MED CARE*",
                                            "FOSTER CARE *****",
                                            "GUARDIAN AD LITEM *****",
                                            "COURT COSTS *****",
                                            "ALL OTHER DISBURSEMENTS *****"};
// Worksheet category names; the cases below choose a category by its index here, which also picks
// its heading in kHeadings.
const std::vector<std::string> kCategories = {
    "Physician",          "Hospital/Medical Facility", "Attorney Fees", "Attorney's Costs",  "Agency Fees",
    "Agency's Costs",     "Maintenance/RC 5103.15",    "Foster Care",   "Guardian Ad Litem", "Court Costs",
    "Other Disbursements"};

// The text on slot 0 of a page that goes on with the given category's expenses.
std::string Continued(int category)
{
    return kHeadings[static_cast<std::size_t>(category)] + " (continued)";
}

// A name and address of n short lines, as the worksheet stores it.
std::string Lines(int n, const std::string &name = "line")
{
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += (i > 1 ? " | " : "") + name + " " + std::to_string(i);
    return text;
}

// One printed account line: the four answers that start at AccountSlot, in that order.
struct Slot {
    std::string date, text, amount, actual;
    bool operator==(const Slot &) const = default;
};

// Lets gtest print a Slot in failure messages.
std::ostream &operator<<(std::ostream &out, const Slot &s)
{
    return out << "{" << s.date << "|" << s.text << "|" << s.amount << "|" << s.actual << "}";
}

constexpr int kFirst = AccountListing::kFirstPageSlots;
constexpr int kLater = AccountListing::kLaterPageSlots;

// Every character is 6 px wide at 10 points: a line of the account holds 56
// characters of a payee and 20 of a date, a line of the worksheet 62 of a
// name, 21 of a date and 29 of a category.
class Listing : public ::testing::Test {
protected:
    // Each test starts from no rows, so the names AddLines gives begin at "row 0".
    void SetUp() override { worksheet.Rows.clear(); }

    void Add(std::string name, std::string category, std::string date = "", std::string amount = "",
             std::string actual = "")
    {
        worksheet.Rows.push_back(
            {std::move(name), std::move(category), std::move(date), std::move(amount), std::move(actual)});
    }
    // Rows named "row R" (R the row's number), each of `linesEach` lines.
    void AddLines(int rows, int linesEach, const std::string &category = "Court Costs")
    {
        // Names come from RowCount before each push, so numbering runs on across calls:
        // AddLines(33, 1) then AddLines(1, 3) names the last row "row 33".
        for (int i = 0; i < rows; ++i)
            Add(Lines(linesEach, "row " + std::to_string(worksheet.RowCount())), category, "1/2/2026", "$1.00");
    }

    // CalcTtls must come first: it counts the lines and sets the page counts that the two loops
    // read. Each count is read once, before its loop starts.
    void Pass()
    {
        AccountListing listing(answers, worksheet, measurer);
        listing.CalcTtls();
        accountLines = listing.AccountLineCount();
        worksheetLines = listing.WorksheetLineCount();
        for (int p = 0, n = answers.NoOf18_9; p < n; ++p)
            listing.Calc12(p);
        for (int p = 0, n = answers.NoOfWorksheet; p < n; ++p)
            listing.Calc24(p);
    }

    Slot Account(int page, int s) const
    {
        // AccountSlot gives the first of four consecutive answers on page type 12.
        const int a = AccountListing::AccountSlot(page, s);
        return {answers.Get(12, page, a), answers.Get(12, page, a + 1), answers.Get(12, page, a + 2),
                answers.Get(12, page, a + 3)};
    }
    // The texts of a page's slots, up to its last filled one.
    std::vector<std::string> AccountTexts(int page) const
    {
        std::vector<std::string> texts;
        // The first page has kFirst slots and every later page kLater.
        for (int s = 0; s < (page == 0 ? kFirst : kLater); ++s)
            texts.push_back(Account(page, s).text);
        // Trailing empty slots are dropped, so a page's texts end at its last filled line.
        while (!texts.empty() && texts.back().empty())
            texts.pop_back();
        return texts;
    }
    // date, text, category, amount
    std::array<std::string, 4> Worksheet(int page, int s) const
    {
        // Each worksheet slot uses four answers from 4 × s. With 60 slots these are answers 0 to
        // 239, and 240 and 241 hold the page number and the page count.
        return {answers.Get(24, page, 4 * s), answers.Get(24, page, 4 * s + 1), answers.Get(24, page, 4 * s + 2),
                answers.Get(24, page, 4 * s + 3)};
    }
    bool Shows(const std::string &text) const
    {
        for (int p = 0; p < answers.NoOf18_9; ++p)
            for (int s = 0; s < (p == 0 ? kFirst : kLater); ++s)
                if (Account(p, s).text.find(text) != std::string::npos)
                    return true;
        return false;
    }

    // What a clerk reads from every listing of rows named by AddLines: each
    // expense whole on one page unless it alone is longer than a page; a page
    // that goes on with a category opens with its heading and "(continued)";
    // no page opens with an empty line; date and amount on an expense's first
    // line only.
    void ExpectSoundPages() const
    {
        // Collects where each row's lines landed, in page and slot order, for the checks below.
        std::map<std::string, std::vector<std::pair<int, int>>> where; // row name -> (page, slot) of its lines
        for (int p = 0; p < answers.NoOf18_9; ++p) {
            const std::vector<std::string> texts = AccountTexts(p);
            ASSERT_FALSE(texts.empty()) << "page " << p << " is empty";
            EXPECT_FALSE(texts.front().empty()) << "page " << p << " opens with an empty line";
            if (p + 1 < answers.NoOf18_9) {
                // A heading on the last line whose next page opens with the same heading
                // "(continued)" would be a heading left alone at a page's foot.
                EXPECT_NE(Account(p + 1, 0).text, texts.back() + " (continued)")
                    << "page " << p << " ends with a heading that goes on";
            }
            for (int s = 0; s < static_cast<int>(texts.size()); ++s) {
                const Slot slot = Account(p, s);
                // Only lines made by AddLines, "row R k", are checked; headings and empty lines
                // are skipped.
                if (slot.text.rfind("row ", 0) != 0)
                    continue;
                // Before the last blank is the row name "row R"; after it is the line number k,
                // and k of 1 marks the expense's first line.
                const std::string row = slot.text.substr(0, slot.text.rfind(' '));
                const bool first = slot.text.substr(slot.text.rfind(' ') + 1) == "1";
                EXPECT_EQ(!slot.date.empty(), first) << slot;
                EXPECT_EQ(!slot.amount.empty() || !slot.actual.empty(), first) << slot;
                where[row].emplace_back(p, s);
            }
        }
        for (const auto &[row, lines] : where) {
            const int n = static_cast<int>(lines.size());
            for (int j = 1; j < n; ++j) {
                const auto [page, slot] = lines[static_cast<std::size_t>(j)];
                // Lines on the same page must sit in adjacent slots.
                if (page == lines[static_cast<std::size_t>(j - 1)].first) {
                    EXPECT_EQ(slot, lines[static_cast<std::size_t>(j - 1)].second + 1) << row;
                    continue;
                }
                // A move to another page in the middle of an expense is allowed only for a row of
                // at least kLater lines, one too many for the kLater − 1 slots after a later
                // page's heading; there it must go on at slot 1 under a "(continued)" heading.
                EXPECT_GT(n, kLater - 1) << row << " is cut although a page holds it";
                EXPECT_EQ(slot, 1) << row;
                EXPECT_NE(Account(page, 0).text.find(" (continued)"), std::string::npos) << row;
            }
            // An expense moved to a later page goes on with its category's heading.
            const auto [page, slot] = lines.front();
            // An expense whose first line opens a later page at slot 1 needs a heading on slot 0.
            if (page > 0 && slot == 1 && Account(page, 0).text.find("*****") == std::string::npos)
                ADD_FAILURE() << row << " opens page " << page << " without its heading";
        }
    }

    CollectingSink sink;
    TAnswer answers;
    WSchedList worksheet;
    DeterministicMeasurer measurer;
    // Line counts from CalcTtls, kept by Pass for the tests that check them.
    int accountLines = 0;
    int worksheetLines = 0;
};

// Eleven headings with one empty line between each: 21 lines, the account of a case with no
// expenses.
std::vector<std::string> AllHeadings()
{
    std::vector<std::string> texts;
    for (int c = 0; c < 11; ++c) {
        if (c > 0)
            texts.push_back("");
        texts.push_back(kHeadings[static_cast<std::size_t>(c)]);
    }
    return texts;
}

TEST_F(Listing, NoExpenseGivesEveryHeadingOnOnePageAndOneEmptyWorksheetPage)
{
    // Three ways of having no expense: no rows, one empty row, or one row whose only content is an
    // amount of $0.00.
    const std::vector<std::pair<const char *, std::vector<WSchedList::Row>>> cases = {
        {"no row", {}},
        {"the worksheet's empty row", {WSchedList::Row{}}},
        {"a deleted only row", {WSchedList::Row{"", "", "", "$0.00", ""}}},
    };
    for (const auto &[what, rows] : cases) {
        SCOPED_TRACE(what);
        worksheet.Rows = rows;
        // Stale answers on both page types must be cleared by the pass.
        answers.Set(12, 0, 50, "stale");
        answers.Set(24, 0, 5, "stale");
        Pass();

        // 11 headings plus the 10 empty lines between them.
        EXPECT_EQ(accountLines, 21);
        EXPECT_EQ(answers.NoOf18_9, 1);
        EXPECT_EQ(answers.NoOfWorksheet, 1);
        EXPECT_EQ(AccountTexts(0), AllHeadings());
        for (int s = 0; s < kFirst; ++s)
            EXPECT_EQ(Account(0, s).date + Account(0, s).amount + Account(0, s).actual, "") << s;
        // Answers 4 and 5 are page 1 of 1; 82 and 83 are the two totals, both 0.00.
        EXPECT_EQ(answers.Get(12, 0, 4), "1");
        EXPECT_EQ(answers.Get(12, 0, 5), "1");
        EXPECT_EQ(answers.Get(12, 0, 82), "0.00");
        EXPECT_EQ(answers.Get(12, 0, 83), "0.00");
        // Every worksheet slot is empty, and its page still reads 1 of 1.
        for (int i = 0; i <= 239; ++i)
            EXPECT_EQ(answers.Get(24, 0, i), "") << i;
        EXPECT_EQ(answers.Get(24, 0, 240), "1");
        EXPECT_EQ(answers.Get(24, 0, 241), "1");
        EXPECT_TRUE(sink.Messages().empty());
    }
}

TEST_F(Listing, CaptionAndPageNumberOnEveryPage)
{
    answers.Set(0, 0, 0, "franklin");
    answers.Set(0, 0, 1, "baby doe");
    answers.Set(0, 0, 2, "judge");
    answers.Set(0, 0, 3, "Jane Émile Roe");
    answers.Set(0, 0, 4, "2026 ad 17");
    AddLines(100, 1);
    Pass();
    ASSERT_EQ(answers.NoOf18_9, 3);
    for (int p = 0; p < 3; ++p) {
        // The caption is copied to every page in capitals, É included.
        EXPECT_EQ(answers.Get(12, p, 0), "FRANKLIN");
        EXPECT_EQ(answers.Get(12, p, 1), "BABY DOE");
        EXPECT_EQ(answers.Get(12, p, 2), "JANE ÉMILE ROE");
        EXPECT_EQ(answers.Get(12, p, 3), "2026 AD 17");
        // Answer 4 is the page's own number from 1, and 5 the page count.
        EXPECT_EQ(answers.Get(12, p, 4), std::to_string(p + 1));
        EXPECT_EQ(answers.Get(12, p, 5), "3");
    }
}

TEST_F(Listing, TheAccountSpeaksOfOnePetitionerOrTwo)
{
    // A second petitioner made only of blanks counts as none.
    for (const auto &[second, words] : std::vector<std::pair<std::string, std::string>>{
             {"", "petitioner"}, {"  ", "petitioner"}, {"Dale Carter", "petitioners"}}) {
        answers.Set(0, 0, 5, "Ann Carter");
        answers.Set(0, 0, 7, second);
        Pass();
        EXPECT_EQ(answers.Get(12, 0, 200), words) << "second petitioner '" << second << "'";
    }
}

TEST_F(Listing, UnmatchedCategoryCountsButIsNotListed)
{
    // Category matching is exact: "physician" and "Other" match no category, so these rows are
    // counted but not listed.
    Add("Nobody Listed", "physician", "1/1/2026", "$10.00");
    Add("Also Hidden", "Other", "1/1/2026", "$5.00", "X");
    AddLines(27, 1, "no such category");
    Pass();
    EXPECT_EQ(answers.NoOf18_9, 1);
    EXPECT_FALSE(Shows("Nobody"));
    EXPECT_FALSE(Shows("Hidden"));
    EXPECT_FALSE(Shows("row "));
    // 10.00 + 27 × 1.00 = 37.00 charged; the marked 5.00 goes to the second total.
    EXPECT_EQ(answers.Get(12, 0, 82), "37.00");
    EXPECT_EQ(answers.Get(12, 0, 83), "5.00");
    // The worksheet lists every row.
    EXPECT_EQ(Worksheet(0, 0), (std::array<std::string, 4>{"January 1, 2026", "Nobody Listed", "physician", "$10.00"}));
}

TEST_F(Listing, BothMaintenanceSpellingsListUnderItsHeading)
{
    Add("Worksheet Spelling", "Maintenance/RC 5103.15", "3/1/2026", "$20.00");
    Add("Form Spelling", "Maintenance/R.C. 5103.15", "3/2/2026", "$30.00");
    Pass();
    // Six headings with their empty lines come first: the heading is line 12.
    EXPECT_EQ(Account(0, 12).text, "MAINTENANCE/5103.15 MED CARE*");
    // Both spellings land under the one heading, in worksheet order.
    EXPECT_EQ(Account(0, 13), (Slot{"March 1, 2026", "Worksheet Spelling", "$20.00", ""}));
    EXPECT_EQ(Account(0, 14), (Slot{"March 2, 2026", "Form Spelling", "$30.00", ""}));
    EXPECT_EQ(Account(0, 15).text, "");
    EXPECT_EQ(Account(0, 16).text, "FOSTER CARE *****");
}

TEST_F(Listing, MarkedAmountsAreActualCostsAndUnreadableOnesCountZero)
{
    // The stored breaks split the name over three slots, and only the first line carries the date
    // and amount.
    Add("Dr. Actual | 1 Main St | Columbus, OH 43215", "Physician", "2/3/2026", "$1,200.50", "X");
    Add("Dr. Charged", "Physician", "2/4/2026", "$99.50", "");
    // Only a capital X marks an actual cost; a lowercase x leaves the amount in the charged
    // column.
    Add("Dr. Lowercase x", "Physician", "2/5/2026", "$0.25", "x");
    // An unreadable amount still prints as written in the actual column but adds nothing to the
    // total.
    Add("Dr. Garbled", "Physician", "2/6/2026", "twelve", "X");
    Pass();
    EXPECT_EQ(Account(0, 0).text, "PHYSICIAN(S) *****");
    EXPECT_EQ(Account(0, 1), (Slot{"February 3, 2026", "Dr. Actual", "", "$1,200.50"}));
    EXPECT_EQ(Account(0, 2), (Slot{"", "1 Main St", "", ""}));
    EXPECT_EQ(Account(0, 3), (Slot{"", "Columbus, OH 43215", "", ""}));
    EXPECT_EQ(Account(0, 4), (Slot{"February 4, 2026", "Dr. Charged", "$99.50", ""}));
    EXPECT_EQ(Account(0, 5), (Slot{"February 5, 2026", "Dr. Lowercase x", "$0.25", ""}));
    EXPECT_EQ(Account(0, 6), (Slot{"February 6, 2026", "Dr. Garbled", "", "twelve"}));
    EXPECT_EQ(Account(0, 7).text, "");
    // 99.50 + 0.25 = 99.75 charged; 1,200.50 + 0 for "twelve" = 1,200.50 actual.
    EXPECT_EQ(answers.Get(12, 0, 82), "99.75");
    EXPECT_EQ(answers.Get(12, 0, 83), "1,200.50");
    EXPECT_TRUE(sink.Codes().empty());
}

// The columns wrap at the width they print in: 56 characters of a payee, 20
// of a date; an expense takes as many lines as its longer column.
struct WrapCase {
    const char *name;
    std::string payee, date;
    // The expected slots of the expense, from slot 1, just below its heading.
    std::vector<Slot> slots;
};

// Combines the Listing fixture with a WrapCase parameter.
class ColumnWrap : public Listing, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(ColumnWrap, EachSlotIsOnePrintedLine)
{
    const WrapCase &c = GetParam();
    Add(c.payee, "Physician", c.date, "$5.00");
    Pass();
    for (std::size_t s = 0; s < c.slots.size(); ++s)
        EXPECT_EQ(Account(0, static_cast<int>(s) + 1), c.slots[s]) << "line " << s;
    // After the expense: one empty line, then the next heading.
    EXPECT_EQ(Account(0, static_cast<int>(c.slots.size()) + 1).text, "");
    EXPECT_EQ(Account(0, static_cast<int>(c.slots.size()) + 2).text, kHeadings[1]);
}

// 27 + 1 + 28 = 56 characters, exactly one payee line.
const std::string k56 = std::string(27, 'a') + " " + std::string(28, 'b');

const WrapCase kWraps[] = {
    {"FullLine", k56, "1/2/2026", {{"January 2, 2026", k56, "$5.00", ""}}},
    {"OneMoreBreaksAtTheBlank",
     k56 + "c",
     "1/2/2026",
     {{"January 2, 2026", std::string(27, 'a') + " ", "$5.00", ""}, {"", std::string(28, 'b') + "c", "", ""}}},
    {"AWordWiderThanTheColumnIsCut",
     std::string(60, 'w'),
     "1/2/2026",
     {{"January 2, 2026", std::string(57, 'w'), "$5.00", ""}, {"", "www", "", ""}}},
    {"StoredLineBreaks",
     "Dr. Jane Roe | 1 Main St |  | Columbus",
     "1/2/2026",
     {{"January 2, 2026", "Dr. Jane Roe", "$5.00", ""},
      {"", "1 Main St", "", ""},
      {"", "", "", ""},
      {"", "Columbus", "", ""}}},
    {"ALongDateWrapsInItsColumn",
     "Dr. Jane Roe",
     "paid in three parts over 2026",
     {{"paid in three parts ", "Dr. Jane Roe", "$5.00", ""}, {"over 2026", "", "", ""}}},
    {"NoNameStillPrintsDateAndAmount", "", "12/31/2025", {{"December 31, 2025", "", "$5.00", ""}}},
};

// Names the case in gtest's output instead of dumping its fields.
void PrintTo(const WrapCase &c, std::ostream *os)
{
    *os << c.name;
}

// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(Listing, ColumnWrap, ::testing::ValuesIn(kWraps),
                         [](const auto &info) { return std::string(info.param.name); });

// Page breaks: rows named "row R" of the given lines in the given categories,
// and how each page opens.
struct BreakCase {
    const char *name;
    // Each tuple asks AddLines for that many rows of that many lines in kCategories[category].
    std::vector<std::tuple<int, int, int>> rows; // how many, lines each, category
    int pages;
    // Only these leading texts are compared; later pages are left to the page count and
    // ExpectSoundPages.
    std::vector<std::vector<std::string>> openings; // first texts of the first pages
};

// Combines the Listing fixture with a BreakCase parameter.
class PageBreaks : public Listing, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(PageBreaks, ExpensesStayWholeAndPagesGoOnWithTheirHeading)
{
    const BreakCase &c = GetParam();
    // For EveryCategoryGoesOn, page 2 holds "(continued)" and rows 35 to 39 in slots 1–5, then an
    // empty line, heading 1, an empty line, and heading 2 in slot 9. Rows 40 to 77 fill slots
    // 10–47, so page 3 opens with row 78.
    for (const auto &[rows, lines, category] : c.rows)
        AddLines(rows, lines, kCategories[static_cast<std::size_t>(category)]);
    Pass();
    ASSERT_EQ(answers.NoOf18_9, c.pages);
    for (int p = 0; p < c.pages; ++p) {
        EXPECT_EQ(answers.Get(12, p, 4), std::to_string(p + 1));
        EXPECT_EQ(answers.Get(12, p, 5), std::to_string(c.pages));
        if (p >= static_cast<int>(c.openings.size()))
            continue;
        const std::vector<std::string> texts = AccountTexts(p);
        const auto &want = c.openings[static_cast<std::size_t>(p)];
        ASSERT_GE(texts.size(), want.size()) << "page " << p;
        EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + static_cast<long>(want.size())), want)
            << "page " << p;
    }
    ExpectSoundPages();
    EXPECT_TRUE(sink.Messages().empty());
}

const BreakCase kBreaks[] = {
    {"EverythingOnTheFirstPage", {{10, 1, 0}, {2, 2, 9}}, 1, {{kHeadings[0], "row 0 1", "row 1 1"}}},
    // 33 lines after the heading leave two slots: a three-line expense moves on.
    {"AnExpenseThatDoesNotFitMovesWhole",
     {{33, 1, 0}, {1, 3, 0}},
     2,
     {{kHeadings[0], "row 0 1"}, {Continued(0), "row 33 1", "row 33 2", "row 33 3", "", kHeadings[1]}}},
    // Three slots left: the next heading with its empty line and its first
    // two-line expense need four.
    {"AHeadingStaysWithItsFirstExpense",
     {{32, 1, 0}, {1, 2, 1}},
     2,
     {{kHeadings[0], "row 0 1"}, {kHeadings[1], "row 32 1", "row 32 2", "", kHeadings[2]}}},
    {"HeadingsWithoutExpensesFillTheLastSlots",
     {{32, 1, 0}},
     2,
     {{kHeadings[0], "row 0 1"}, {kHeadings[2], "", kHeadings[3]}}},
    {"AFullFirstPage", {{35, 1, 0}}, 2, {{kHeadings[0], "row 0 1"}, {kHeadings[1], "", kHeadings[2]}}},
    // A page holds 47 lines after the "(continued)" heading.
    {"ThePageLongestExpenseMovesWhole",
     {{20, 1, 0}, {1, kLater - 1, 0}},
     3,
     {{kHeadings[0], "row 0 1"}, {Continued(0), "row 20 1", "row 20 2"}, {kHeadings[1], "", kHeadings[2]}}},
    {"AnExpenseLongerThanAPageRunsOn",
     {{20, 1, 0}, {1, kLater, 0}},
     3,
     {{kHeadings[0], "row 0 1"}, {Continued(0), "row 20 16", "row 20 17"}, {kHeadings[8], "", kHeadings[9]}}},
    {"ALongExpenseStartsAfterItsHeading",
     {{1, 100, 4}},
     3,
     {{kHeadings[0], "", kHeadings[1]}, {Continued(4), "row 0 28"}, {Continued(4), "row 0 75"}}},
    {"EveryCategoryGoesOn",
     {{40, 1, 0}, {50, 1, 2}},
     3,
     {{kHeadings[0], "row 0 1"}, {Continued(0), "row 35 1"}, {Continued(2), "row 78 1"}}},
};

// Names the case in gtest's output instead of dumping its fields.
void PrintTo(const BreakCase &c, std::ostream *os)
{
    *os << c.name;
}

// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(Listing, PageBreaks, ::testing::ValuesIn(kBreaks),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Listing, WorksheetPagesKeepAnExpenseWholeAndNumberThemselves)
{
    AddLines(58, 1);
    // 70 characters of one word: cut where the name column overflows.
    Add(std::string(70, 'w'), "Agency Fees", "5/5/2026", "$2.00");
    Add("Crossing | second | third", "Hospital/Medical Facility", "6/6/2026", "$3.00");
    AddLines(1, 61);
    Pass();
    // The 70-character word takes two lines, 63 + 7, because the 62-character name column is cut
    // after the overflowing character; 58 + 2 + 3 + 61 = 124 lines.
    EXPECT_EQ(worksheetLines, 58 + 2 + 3 + 61);
    ASSERT_EQ(answers.NoOfWorksheet, 3);
    using W = std::array<std::string, 4>;
    EXPECT_EQ(Worksheet(0, 0), (W{"January 2, 2026", "row 0 1", "Court Costs", "$1.00"}));
    EXPECT_EQ(Worksheet(0, 58), (W{"May 5, 2026", std::string(63, 'w'), "Agency Fees", "$2.00"}));
    EXPECT_EQ(Worksheet(0, 59), (W{"", std::string(7, 'w'), "", ""}));
    // Three lines do not fit the last slot of page 1.
    EXPECT_EQ(Worksheet(1, 0), (W{"June 6, 2026", "Crossing", "Hospital/Medical Facility", "$3.00"}));
    EXPECT_EQ(Worksheet(1, 2), (W{"", "third", "", ""}));
    // Longer than a page: it starts where there is room and runs on.
    EXPECT_EQ(Worksheet(1, 3), (W{"January 2, 2026", "row 60 1", "Court Costs", "$1.00"}));
    EXPECT_EQ(Worksheet(1, 59), (W{"", "row 60 57", "", ""}));
    EXPECT_EQ(Worksheet(2, 0), (W{"", "row 60 58", "", ""}));
    EXPECT_EQ(Worksheet(2, 3), (W{"", "row 60 61", "", ""}));
    EXPECT_EQ(Worksheet(2, 4), (W{"", "", "", ""}));
    for (int p = 0; p < 3; ++p) {
        // Each worksheet copy numbers itself in answers 240 and 241.
        EXPECT_EQ(answers.Get(24, p, 240), std::to_string(p + 1));
        EXPECT_EQ(answers.Get(24, p, 241), "3");
    }
}

TEST_F(Listing, GrowingGivesFreshCopiesAndShrinkingKeepsThem)
{
    // Enough one-line rows for two account pages.
    AddLines(kFirst + 20, 1);
    // An overridden answer left on copy 2 from an earlier case.
    answers.Set(12, 2, 199, "left from an old case");
    answers.SetOvRide(12, 2, 199, true);
    Pass();
    ASSERT_EQ(answers.NoOf18_9, 2);
    // Two pages give PgCt 1 and three give 2: PgCt counts the copies in use less one.
    EXPECT_EQ(answers.PgCt()[12], 1);
    answers.Set(12, 1, 199, "typed on page 2");

    AddLines(kLater, 1);
    Pass();
    ASSERT_EQ(answers.NoOf18_9, 3);
    EXPECT_EQ(answers.PgCt()[12], 2);
    EXPECT_EQ(answers.Get(12, 1, 199), "typed on page 2");
    // When the listing grows, copy 2 is made afresh, so the stale text and its override are gone.
    EXPECT_EQ(answers.Get(12, 2, 199), "");
    EXPECT_FALSE(answers.OvRide(12, 2, 199));
    // Court Costs is category 9, and page 3 goes on with it.
    EXPECT_EQ(answers.Get(12, 2, 7), Continued(9));
    EXPECT_EQ(answers.Get(12, 2, 4), "3");

    answers.Set(12, 2, 199, "typed on page 3");
    // Back to two pages: PgCt keeps 2 and copy 2 keeps what was typed, while page 2 now reads 2 of
    // 2.
    worksheet.Rows.resize(kFirst + 20);
    Pass();
    EXPECT_EQ(answers.NoOf18_9, 2);
    EXPECT_EQ(answers.PgCt()[12], 2);
    EXPECT_EQ(answers.Get(12, 2, 199), "typed on page 3");
    EXPECT_EQ(answers.Get(12, 1, 199), "typed on page 2");
    EXPECT_EQ(answers.Get(12, 1, 5), "2");
}

TEST_F(Listing, TwentyFivePagesNeededKeepsToTwentyFour)
{
    // 1441 one-line rows: 25 worksheet pages, and 31 account pages.
    AddLines(1441, 1, "Physician");
    Pass();
    // Two messages, in this order.
    EXPECT_EQ(sink.Codes(), (std::vector<std::uint16_t>{12100, 12110}));
    EXPECT_EQ(answers.NoOf18_9, 24);
    EXPECT_EQ(answers.NoOfWorksheet, 24);
    EXPECT_EQ(answers.PgCt()[12], 23);
    EXPECT_EQ(answers.PgCt()[24], 23);
    // Page 1 holds rows 0 to 34, every later one 47 rows after its heading.
    EXPECT_EQ(Account(23, 0).text, Continued(0));
    // Page 24 holds the 47 rows after 35 + 22 × 47 = 1069, the last of them row 1115.
    EXPECT_EQ(Account(23, 1).text, "row " + std::to_string(35 + 22 * 47) + " 1");
    EXPECT_EQ(Account(23, 47).text, "row " + std::to_string(35 + 23 * 47 - 1) + " 1");
    EXPECT_EQ(answers.Get(12, 23, 5), "24");
    // 24 × 60 − 1 = 1439, the last row the worksheet pages show.
    EXPECT_EQ(Worksheet(23, 59)[1], "row 1439 1");
    // Copy 24 is not written.
    EXPECT_EQ(answers.Get(12, 24, 7), "");

    AccountListing listing(answers, worksheet, measurer);
    sink.Clear();
    answers.Set(12, 24, 0, "untouched");
    // Calc12 for pages past the last gives one message in all, and copy 24's answer 0 ends empty.
    listing.Calc12(25);
    listing.Calc12(24);
    EXPECT_EQ(sink.Codes(), (std::vector<std::uint16_t>{29120}));
    EXPECT_EQ(answers.Get(12, 24, 0), "");
}

TEST_F(Listing, ThePassBuildsThePagesAndASecondPassChangesNothing)
{
    answers.Set(0, 0, 4, "2026 ad 17");
    AddLines(30, 3, "Physician");
    // The whole pass through Calculate, not the fixture's Pass.
    kelvox::Calculate(answers, worksheet, measurer);
    // 11 expenses on the first page, 15 on the second, 4 on the third.
    ASSERT_EQ(answers.NoOf18_9, 3);
    EXPECT_EQ(answers.NoOfWorksheet, 2);
    EXPECT_EQ(Account(0, 1), (Slot{"January 2, 2026", "row 0 1", "$1.00", ""}));
    EXPECT_EQ(Account(1, 1), (Slot{"January 2, 2026", "row 11 1", "$1.00", ""}));
    EXPECT_EQ(Account(2, 1), (Slot{"January 2, 2026", "row 26 1", "$1.00", ""}));
    EXPECT_EQ(answers.Get(12, 2, 3), "2026 AD 17");
    EXPECT_EQ(answers.Get(12, 0, 82), "30.00");
    // Every answer of every copy, up to and including FieldsPerPage(type), before and after a
    // second pass.
    std::vector<std::string> once;
    for (int type : {12, 24})
        for (int copy = 0; copy < kCopies; ++copy)
            for (int i = 0; i <= FieldsPerPage(type); ++i)
                once.push_back(answers.Get(type, copy, i));
    kelvox::Calculate(answers, worksheet, measurer);
    std::vector<std::string> twice;
    for (int type : {12, 24})
        for (int copy = 0; copy < kCopies; ++copy)
            for (int i = 0; i <= FieldsPerPage(type); ++i)
                twice.push_back(answers.Get(type, copy, i));
    EXPECT_EQ(once, twice);
}

std::string Template(int number)
{
    // KELVOX_PROGRAM_DIR is defined by the build and points at the folder that holds the RTF
    // templates.
    std::ifstream in(std::string(KELVOX_PROGRAM_DIR) + "/RTF/PAGE" + std::to_string(number) + ".RTF", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Line breaks are removed so that a marker split across the RTF's lines still matches.
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
}

// The templates print every slot the listing fills, and no more, with its
// page number; text as laid out, amounts as amounts.
TEST(ListingTemplates, PrintEverySlotTheListingFills)
{
    // True when the template holds the marker "/", the kind character, the answer number and "/".
    const auto prints = [](const std::string &rtf, char marker, int answer) {
        return rtf.find("/" + std::string(1, marker) + std::to_string(answer) + "/") != std::string::npos;
    };
    // Template 12 is the first page (copy 0, kFirst slots) and template 14 a later page (copy 1,
    // kLater slots).
    for (const auto &[number, page, slots] : {std::tuple{12, 0, kFirst}, std::tuple{14, 1, kLater}}) {
        SCOPED_TRACE(number);
        const std::string rtf = Template(number);
        ASSERT_FALSE(rtf.empty());
        for (int s = 0; s < slots; ++s) {
            const int a = AccountListing::AccountSlot(page, s);
            EXPECT_TRUE(prints(rtf, '#', a) && prints(rtf, '#', a + 1) && prints(rtf, '$', a + 2) &&
                        prints(rtf, '$', a + 3))
                << "slot " << s;
        }
        // The slot just past the last must not be printed.
        EXPECT_FALSE(prints(rtf, '#', AccountListing::AccountSlot(page, slots) + 1))
            << "a slot the listing leaves empty";
        EXPECT_TRUE(prints(rtf, '+', 4) && prints(rtf, '+', 5)) << "Page N of M";
    }
    // The petitioner wording and the two totals are looked for on template 12 only.
    EXPECT_TRUE(prints(Template(12), '+', 200));
    EXPECT_TRUE(prints(Template(12), '$', 82) && prints(Template(12), '$', 83));
    const std::string sheet = Template(24);
    // Each worksheet slot prints three text answers and an amount, and 240 and 241 give "Page N of
    // M".
    for (int s = 0; s < AccountListing::kWorksheetPageSlots; ++s)
        EXPECT_TRUE(prints(sheet, '#', 4 * s) && prints(sheet, '#', 4 * s + 1) && prints(sheet, '#', 4 * s + 2) &&
                    prints(sheet, '$', 4 * s + 3))
            << "worksheet slot " << s;
    EXPECT_TRUE(prints(sheet, '+', 240) && prints(sheet, '+', 241));
}

// The listing lays each page out from one wrapping of each text; the plain
// walk wraps again for every count and page. Both must agree to the letter.
TEST(ListingWalk, SameAnswersAsThePlainWalk)
{
    // Exact names, the second Maintenance spelling, a lowercase name and an empty one.
    const char *categories[] = {"Physician",
                                "Hospital/Medical Facility",
                                "Attorney Fees",
                                "Attorney's Costs",
                                "Agency Fees",
                                "Agency's Costs",
                                "Maintenance/RC 5103.15",
                                "Maintenance/R.C. 5103.15",
                                "Foster Care",
                                "Guardian Ad Litem",
                                "Court Costs",
                                "Other Disbursements",
                                "court costs",
                                ""};
    const char *words[] = {"Dr.",  "Jane",     "Q.",     "Public,",   "M.D.", "|",     "1234",
                           "Long", "Street",   "Avenue", "Columbus,", "OH",   "43215", "Wilhelmina-Montgomery",
                           "St.",  "Suite 100"};
    // Empty, valid, free-text and impossible dates.
    const char *dates[] = {"", "1/2/2026", "12/31/2025", "sometime in the spring of 2026", "2/30/2026"};
    DeterministicMeasurer measurer;
    // Unequal widths, so wrapping depends on the letters themselves.
    measurer.SetUnits(U' ', 2.5);
    measurer.SetUnits(U'i', 2.25);
    measurer.SetUnits(U'M', 9.5);
    std::mt19937 random(4242);
    for (int round = 0; round < 33; ++round) {
        SCOPED_TRACE(round);
        WSchedList worksheet;
        worksheet.Rows.clear();
        // The last three rounds allow up to 399 rows, enough for many pages.
        const int rows = static_cast<int>(random() % (round < 30 ? 90 : 400));
        for (int r = 0; r < rows; ++r) {
            std::string name;
            // now and then an expense longer than a page
            const int n = static_cast<int>(random() % (random() % 25 ? 14 : 400));
            for (int w = 0; w < n; ++w)
                name += (w ? " " : "") + std::string(words[random() % std::size(words)]);
            // An amount is blank one time in seven, and a row is marked X one time in three.
            worksheet.Rows.push_back(
                {name, categories[random() % std::size(categories)], dates[random() % std::size(dates)],
                 random() % 7 ? "$" + std::to_string(random() % 5000) + ".25" : "", random() % 3 ? "" : "X"});
        }
        CollectingSink sink;
        TAnswer mine, described;
        for (TAnswer *a : {&mine, &described})
            a->PgCt()[12] = static_cast<int>(random() % 3);
        described.PgCt()[12] = mine.PgCt()[12];
        // Two passes each, so the second pass starts from pages the first one wrote.
        for (int pass = 0; pass < 2; ++pass) {
            AccountListing listing(mine, worksheet, measurer);
            listing.CalcTtls();
            for (int p = 0, n = mine.NoOf18_9; p < n; ++p)
                listing.Calc12(p);
            for (int p = 0, n = mine.NoOfWorksheet; p < n; ++p)
                listing.Calc24(p);
            literal::Listing(described, worksheet, measurer).Pass();
        }
        ASSERT_EQ(mine.NoOf18_9, described.NoOf18_9);
        ASSERT_EQ(mine.NoOfWorksheet, described.NoOfWorksheet);
        ASSERT_EQ(mine.PgCt(), described.PgCt());
        for (int type : {12, 24})
            for (int copy = 0; copy < kCopies; ++copy)
                for (int i = 0; i <= FieldsPerPage(type); ++i)
                    ASSERT_EQ(mine.Get(type, copy, i), described.Get(type, copy, i))
                        << "page type " << type << " copy " << copy << " answer " << i;
    }
}

// A measurer that keeps its wraps from pass to pass, as the app's does.
class LastingMeasurer final : public TextMeasurer {
public:
    // Widths come from inner, and LastingWraps hands out one WrapCache that outlives each listing.
    double TextWidth(const std::string &utf8, const std::string &family, double pointSize) const override
    {
        return inner.TextWidth(utf8, family, pointSize);
    }
    std::unique_ptr<Run> BeginRun(const std::string &family, double pointSize) const override
    {
        return inner.BeginRun(family, pointSize);
    }
    WrapCache *LastingWraps() const override { return &wraps; }

    DeterministicMeasurer inner;
    // The cache measures through this object, so its work shows in inner's count; it is mutable
    // because LastingWraps is const.
    mutable WrapCache wraps{*this};
};

// The same order as the fixture's Pass: CalcTtls, then each account page, then each worksheet
// page.
void ListingPass(TAnswer &answers, const WSchedList &worksheet, const TextMeasurer &measurer)
{
    AccountListing listing(answers, worksheet, measurer);
    listing.CalcTtls();
    for (int p = 0, n = answers.NoOf18_9; p < n; ++p)
        listing.Calc12(p);
    for (int p = 0, n = answers.NoOfWorksheet; p < n; ++p)
        listing.Calc24(p);
}

// Wraps kept from earlier passes must never show a text that has changed
// since: every pass still gives the plain walk's answers, and a pass over
// unchanged rows measures nothing.
TEST(LastingWraps, LaterPassesMatchThePlainWalkAndMeasureOnlyNewTexts)
{
    LastingMeasurer measurer;
    WSchedList worksheet;
    worksheet.Rows.clear();
    for (int r = 0; r < 40; ++r)
        worksheet.Rows.push_back({Lines(1 + r % 4, "payee " + std::to_string(r)) + " with a longer street name",
                                  r % 2 ? "Court Costs" : "Physician", "1/2/2026", "$5.00", ""});
    CollectingSink sink;
    TAnswer mine;
    // Step 0 changes nothing; the others lengthen, shorten and re-date a row, add one, remove the
    // first and cut to two.
    const std::vector<std::function<void()>> edits = {
        [] {},
        [&] { worksheet.Rows[3][0] = Lines(9, "now much longer"); },
        [&] { worksheet.Rows[7][0] = "short"; },
        [&] { worksheet.Rows[8][2] = "3/9/2026"; },
        [&] {
            worksheet.Rows.push_back({Lines(6, "added"), "Foster Care", "3/3/2026", "$9.00", "X"});
        },
        [&] { worksheet.Rows.erase(worksheet.Rows.begin()); },
        [&] { worksheet.Rows.resize(2); },
    };
    for (std::size_t step = 0; step < edits.size(); ++step) {
        SCOPED_TRACE(step);
        edits[step]();
        ListingPass(mine, worksheet, measurer);
        TAnswer described;
        // The plain walk starts from mine's page counts, since those decide which copies are made
        // afresh.
        described.PgCt() = mine.PgCt();
        // A fresh measurer with no lasting wraps gives the answers to match.
        literal::Listing(described, worksheet, DeterministicMeasurer()).Pass();
        ASSERT_EQ(mine.NoOf18_9, described.NoOf18_9);
        ASSERT_EQ(mine.NoOfWorksheet, described.NoOfWorksheet);
        for (int type : {12, 24})
            // the copies this pass wrote; shrinking keeps the others as they were
            for (int copy = 0; copy < (type == 12 ? described.NoOf18_9 : described.NoOfWorksheet); ++copy)
                for (int i = 0; i <= FieldsPerPage(type); ++i)
                    ASSERT_EQ(mine.Get(type, copy, i), described.Get(type, copy, i))
                        << "page type " << type << " copy " << copy << " answer " << i;
        // A repeat pass over unchanged rows must measure no characters.
        const auto measured = measurer.inner.CharactersMeasured();
        ListingPass(mine, worksheet, measurer);
        EXPECT_EQ(measurer.inner.CharactersMeasured(), measured) << "an unchanged pass wrapped again";
    }
    EXPECT_TRUE(sink.Codes().empty());
}

// A listing page the last pass wrote is skipped only while nothing it shows
// has changed: each edit below, made to both stores, still ends with the
// plain walk's answers, and an unchanged pass writes no page.
TEST(LastingWraps, RememberedListingPagesFollowEveryChange)
{
    LastingMeasurer measurer;
    WSchedList worksheet;
    worksheet.Rows.clear();
    for (int r = 0; r < 60; ++r)
        worksheet.Rows.push_back({Lines(1 + r % 3, "payee " + std::to_string(r)), r % 3 ? "Court Costs" : "Physician",
                                  "1/2/2026", "$5.00", r % 5 ? "" : "X"});
    CollectingSink sink;
    TAnswer mine, reference;
    // Makes the same edit in both stores, so any difference afterwards comes from the listing.
    const auto both = [&](const std::function<void(TAnswer &)> &edit) {
        edit(mine);
        edit(reference);
    };
    // Each edit touches something a listing page shows or holds: typed answers, overrides, caption
    // answers, row fields, copies made afresh or swapped, and more rows.
    const std::vector<std::pair<const char *, std::function<void()>>> edits = {
        {"nothing", [] {}},
        {"a listing answer typed over", [&] { both([](TAnswer &a) { a.Set(12, 1, 7, "typed"); }); }},
        {"a listing answer overridden",
         [&] {
             both([](TAnswer &a) {
                 a.SetOvRide(12, 0, 11, true);
                 a.Set(12, 0, 11, "kept?");
             });
         }},
        {"a worksheet answer set to what it held",
         [&] { both([](TAnswer &a) { a.Set(24, 0, 1, std::string(a.Get(24, 0, 1))); }); }},
        {"the minor's name", [&] { both([](TAnswer &a) { a.Set(0, 0, 0, "Jane Q. Doe"); }); }},
        {"the county", [&] { both([](TAnswer &a) { a.Set(0, 0, 4, "Franklin"); }); }},
        {"a second petitioner", [&] { both([](TAnswer &a) { a.Set(0, 0, 7, "Dale Carter"); }); }},
        {"an amount, same lines", [&] { worksheet.Rows[4][3] = "$7.25"; }},
        {"a row marked", [&] { worksheet.Rows[6][4] = "X"; }},
        {"a date", [&] { worksheet.Rows[9][2] = "11/12/2025"; }},
        {"a description moved to another category", [&] { worksheet.Rows[1][1] = "Foster Care"; }},
        {"a listing copy made afresh", [&] { both([](TAnswer &a) { a.CreateAPage(12, 1); }); }},
        {"a worksheet copy made afresh", [&] { both([](TAnswer &a) { a.CreateAPage(24, 0); }); }},
        {"two listing copies swapped",
         [&] { both([](TAnswer &a) { std::swap(a.Record().Page[12][0], a.Record().Page[12][1]); }); }},
        {"rows added",
         [&] {
             for (int r = 0; r < 30; ++r)
                 worksheet.Rows.push_back({Lines(8, "added"), "Agency Fees", "3/3/2026", "$9.00", ""});
         }},
    };
    for (const auto &[what, edit] : edits) {
        SCOPED_TRACE(what);
        edit();
        ListingPass(mine, worksheet, measurer);
        // The reference store is passed through the plain walk after every edit, so both stores
        // carry the same history.
        literal::Listing(reference, worksheet, DeterministicMeasurer()).Pass();
        ASSERT_EQ(mine.NoOf18_9, reference.NoOf18_9);
        ASSERT_EQ(mine.NoOfWorksheet, reference.NoOfWorksheet);
        ASSERT_EQ(mine.PgCt(), reference.PgCt());
        for (int type : {12, 24})
            for (int copy = 0; copy < kCopies; ++copy)
                for (int i = 0; i <= FieldsPerPage(type); ++i) {
                    ASSERT_EQ(mine.Get(type, copy, i), reference.Get(type, copy, i))
                        << "page type " << type << " copy " << copy << " answer " << i;
                    // Override flags must match as well as texts.
                    ASSERT_EQ(mine.OvRide(type, copy, i), reference.OvRide(type, copy, i));
                }
        // An unchanged TextStamp after the repeat pass means that pass wrote nothing to copy 0 of
        // either page type.
        const auto account = mine.Page(12, 0).TextStamp();
        const auto sheet = mine.Page(24, 0).TextStamp();
        ListingPass(mine, worksheet, measurer);
        EXPECT_EQ(mine.Page(12, 0).TextStamp(), account) << "an unchanged pass wrote the listing again";
        EXPECT_EQ(mine.Page(24, 0).TextStamp(), sheet) << "an unchanged pass wrote the worksheet again";
    }
    EXPECT_TRUE(sink.Codes().empty());
}

// A measurer without lasting wraps may change its widths between passes.
TEST(LastingWraps, WithoutThemEveryPassWrapsWithTheCurrentWidths)
{
    DeterministicMeasurer measurer;
    WSchedList worksheet;
    worksheet.Rows = {{std::string(50, 'w'), "Physician", "1/2/2026", "$1.00", ""}};
    TAnswer answers;
    // A listing built and discarded; the later ones use the same measurer.
    AccountListing(answers, worksheet, measurer).CalcTtls();
    AccountListing first(answers, worksheet, measurer);
    first.CalcTtls();
    // 'w' becomes wider, so the same 50 characters need more lines; the second listing must see
    // the new width.
    measurer.SetUnits(U'w', 12.0);
    AccountListing second(answers, worksheet, measurer);
    second.CalcTtls();
    EXPECT_GT(second.AccountLineCount(), first.AccountLineCount());
}

// The same text in one font at two widths is two wraps.
TEST(LastingWraps, OneWrapPerFontAndWidth)
{
    DeterministicMeasurer measurer;
    WrapCache wraps(measurer);
    const std::string text = "alpha beta gamma delta epsilon zeta eta theta";
    // The same text and font wrapped narrow and wide.
    const std::size_t narrow = wraps.Wrap(text, "Segoe UI", 10, 1.0).size();
    const std::size_t wide = wraps.Wrap(text, "Segoe UI", 10, 4.0).size();
    EXPECT_GT(narrow, wide);
    EXPECT_EQ(wraps.Wrap(text, "Segoe UI", 8, 1.0), WrapTextToWidth(text, "Segoe UI", 8, 1.0, measurer));
    EXPECT_EQ(wraps.Wrap(text, "Segoe UI", 10, 1.0).size(), narrow);
    // Three entries: 10 points at 1.0 and 4.0 inches, and 8 points at 1.0; the repeat adds none.
    EXPECT_EQ(wraps.Size(), 3u);
    // WrapInBox with the box width of 1.0 inches reuses the 10-point, 1.0-inch entry, so the cache
    // size stays 3.
    EXPECT_EQ(wraps.WrapInBox(text, "Segoe UI", 10, WrapBoxWidth(1.0)).size(), narrow);
    EXPECT_EQ(wraps.Size(), 3u);
    wraps.Clear();
    EXPECT_EQ(wraps.Size(), 0u);
}

} // namespace
