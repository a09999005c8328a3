/*
 * Checks the expense worksheet's conversions and its table editing. StoredAmount and ShownAmount
 * turn a typed amount into the stored "$1,234.50" form and back. RowFromEntry and EntryFromRow
 * carry a WorksheetEntry to the five string cells of a row and back. SortRows orders rows by one
 * column, and WorksheetRows keeps rows with a selection that its commands move. The Worksheet
 * fixture pins today's date and the Windows platform before each test and restores both
 * afterwards. Its CollectingSink gathers the messages the code reports, and the tests check them
 * by code and caller text.
 */
#include "core/answers/WorksheetRows.h"
#include "core/messages/CollectingSink.h"
#include "core/misc/Misc.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kelvox;

namespace {

using Row = WSchedList::Row;

// Builds a row with cells in the order name and address, category, date, amount, then the
// actual-cost mark, which is left empty.
Row MakeRow(const std::string &name, const std::string &date = {}, const std::string &amount = "$0.00",
            const std::string &category = {})
{
    return Row{name, category, date, amount, ""};
}

// The cells of one column in row order, so a whole column can be compared at once.
std::vector<std::string> Column(const std::vector<Row> &rows, int column)
{
    std::vector<std::string> out;
    for (const Row &row : rows)
        out.push_back(row[static_cast<size_t>(column)]);
    return out;
}

class Worksheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pins today, so a date that cannot be read sorts at a known place.
        SetTodayForTests(EncodeDate(2026, 12, 11));
        SetPlatform(WindowsPlatform());
    }
    void TearDown() override
    {
        // Zero removes the pin, and the platform goes back to the one running the tests, so
        // neither setting carries over to other tests.
        SetTodayForTests(0);
        SetPlatform(ThisPlatform());
    }
    CollectingSink sink;
};

// One amount: as typed, as stored, and as ShownAmount shows the stored form again for editing.
struct AmountCase {
    const char *name;
    const char *typed;
    const char *stored;
    const char *shownAgain;
};

class StoredAmounts : public Worksheet, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(StoredAmounts, FormatsAndShowsAgainWithoutMessages)
{
    const AmountCase &c = GetParam();
    const std::string stored = StoredAmount(c.typed);
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(ShownAmount(stored), c.shownAgain);
    // Storing reports no message, whether or not the amount reads as a number.
    EXPECT_TRUE(sink.Messages().empty());
}

// Stored amounts carry "$", thousands separators and two decimals; a minus sign follows the "$",
// and parentheses mean negative. Shown again, the "$" and separators are gone. 0.005 rounds up to
// 0.01.
const AmountCase kAmounts[] = {
    {"thousands", "1234.5", "$1,234.50", "1234.50"},
    {"millions", "1234567.891", "$1,234,567.89", "1234567.89"},
    {"negative", "-5", "$-5.00", "-5.00"},
    {"blanks_around", "  12  ", "$12.00", "12.00"},
    {"half_cent_rounds_up", "0.005", "$0.01", "0.01"},
    {"empty", "", "$0.00", "0.00"},
    {"thousands_separator_typed", "2,000", "$2,000.00", "2000.00"},
    {"dollar_and_separator_typed", "$2,000.00", "$2,000.00", "2000.00"},
    {"plain_thousands", "2000", "$2,000.00", "2000.00"},
    {"dollar_typed", "$5", "$5.00", "5.00"},
    {"parentheses", "(5)", "$-5.00", "-5.00"},
    // What is not a number is kept, to be mended, rather than lost as $0.00.
    {"letters", "abc", "abc", "abc"},
    {"misplaced_separators_and_a_letter", "12,34.5x", "12,34.5x", "12,34.5x"},
    {"two_points", "1.2.3", "1.2.3", "1.2.3"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StoredAmounts, ::testing::ValuesIn(kAmounts),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Worksheet, DecimalCommaRecordReadsAndWritesItsOwnSeparators)
{
    RegionalSettings european;
    european.DecimalSeparator = ',';
    european.ThousandSeparator = '.';
    // With decimal-comma settings, "1234,5" is stored with the regional separators, while "1234.5"
    // does not read as a number and is kept as typed. The default settings are put back before the
    // checks.
    SetRegional(european);
    const std::string comma = StoredAmount("1234,5");
    const std::string point = StoredAmount("1234.5");
    SetRegional(RegionalSettings{});
    EXPECT_EQ(comma, "$1.234,50");
    EXPECT_EQ(point, "1234.5");
}

TEST_F(Worksheet, RowAndEntryCarryEveryField)
{
    WorksheetEntry entry;
    entry.NameAndAddress = "Dr. Ann Lee\r\n12 Elm St.\r\nColumbus, OH";
    entry.Category = CategoryNumber("Hospital/Medical Facility");
    entry.Date = "03/04/26";
    entry.Amount = "1500";
    entry.ActualCost = true;

    const Row row = RowFromEntry(entry);
    // Breaks in the name become " | ", the category number becomes its text, the amount takes its
    // stored form, and a true ActualCost becomes "X".
    EXPECT_EQ(row, (Row{"Dr. Ann Lee | 12 Elm St. | Columbus, OH", "Hospital/Medical Facility", "03/04/26", "$1,500.00",
                        "X"}));

    WorksheetEntry again = EntryFromRow(row);
    // Read back, the amount is in its shown form rather than as typed, so the typed value is
    // copied over before the whole entry is compared.
    EXPECT_EQ(again.Amount, "1500.00");
    again.Amount = entry.Amount;
    EXPECT_EQ(again, entry);
}

TEST_F(Worksheet, PastedLineBreaksNeverReachACell)
{
    // Windows platform: "\r\n" is the stored break; a lone "\n" or "\r" came from a paste.
    WorksheetEntry entry;
    entry.NameAndAddress = "Ann\r\nLee\nCourt\rSt.";
    entry.Date = "1/2\r\n/26";
    entry.Amount = "5\n";
    const Row row = RowFromEntry(entry);
    // All three kinds of break in the name become " | ".
    EXPECT_EQ(row[WSchedList::NameAndAddress], "Ann | Lee | Court | St.");
    // In the date, the break becomes a plain space, and the amount's trailing break does not stop
    // it reading as 5.
    EXPECT_EQ(row[WSchedList::Date], "1/2 /26");
    EXPECT_EQ(row[WSchedList::AmountDue], "$5.00");
}

TEST_F(Worksheet, CellsThatMatchNoCategoryOrMarkShowNone)
{
    // A category must match exactly, so "agency fees" finds none; only "X" marks an actual cost.
    const WorksheetEntry entry = EntryFromRow(Row{"x", "agency fees", "", "", "x"});
    EXPECT_EQ(entry.Category, 0);
    EXPECT_FALSE(entry.ActualCost);
    EXPECT_EQ(RowFromEntry(entry)[WSchedList::ExpenseDescription], "");
    EXPECT_EQ(CategoryText(0), "");
    EXPECT_EQ(CategoryText(12), "");
    // Each category number from 1 to kExpenseCategoryCount goes to text and back to the same
    // number.
    for (int n = 1; n <= kExpenseCategoryCount; ++n)
        EXPECT_EQ(CategoryNumber(CategoryText(n)), n);
    EXPECT_EQ(CategoryText(9), "Maintenance/RC 5103.15");
}

TEST_F(Worksheet, SortByAmountIsNumeric)
{
    // Compared as strings, "$10.00" would come before "$2.00"; read as numbers, -1,000 comes
    // first.
    std::vector<Row> rows = {MakeRow("a", "", "$100.00"), MakeRow("b", "", "$2.00"), MakeRow("c", "", "$10.00"),
                             MakeRow("d", "", "$-1,000.00")};
    SortRows(rows, WSchedList::AmountDue);
    EXPECT_EQ(Column(rows, WSchedList::AmountDue),
              (std::vector<std::string>{"$-1,000.00", "$2.00", "$10.00", "$100.00"}));
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(Worksheet, SortByNameUsesCharacterCodes)
{
    std::vector<Row> rows = {MakeRow("bob"), MakeRow("Alice"), MakeRow("alice"), MakeRow("Zed"), MakeRow("")};
    SortRows(rows, WSchedList::NameAndAddress);
    // Comparing by character code puts the empty name first and every capital letter before every
    // lowercase one.
    EXPECT_EQ(Column(rows, WSchedList::NameAndAddress), (std::vector<std::string>{"", "Alice", "Zed", "alice", "bob"}));
}

TEST_F(Worksheet, SortByDatePutsEmptyDatesFirstThenDateOrder)
{
    // "2/3/25", with no leading zeros and a two-digit year, reads as February 3, 2025, between
    // January and December 2025. The empty dates come first and keep their order.
    std::vector<Row> rows = {MakeRow("dec", "12/01/2025"),   MakeRow("blank1"),
                             MakeRow("jan", "01/15/2025"),   MakeRow("blank2"),
                             MakeRow("mar24", "03/02/2024"), MakeRow("feb", "2/3/25")};
    SortRows(rows, WSchedList::Date);
    EXPECT_EQ(Column(rows, WSchedList::NameAndAddress),
              (std::vector<std::string>{"blank1", "blank2", "mar24", "jan", "feb", "dec"}));
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(Worksheet, UnreadableDateSortsAsTodayAndIsReportedOnceByItsCell)
{
    // Today is pinned to 12/11/2026; three passes compare the unreadable date five times.
    std::vector<Row> rows = {MakeRow("late", "12/31/2026"), MakeRow("soon", "5 January 2026"),
                             MakeRow("early", "01/01/2026")};
    SortRows(rows, WSchedList::Date);
    // "5 January 2026" does not read, so it sorts as 12/11/2026, between the two readable dates.
    EXPECT_EQ(Column(rows, WSchedList::NameAndAddress), (std::vector<std::string>{"early", "soon", "late"}));
    // Only one message, however often the cell is compared. It names the row by its position
    // before the sort.
    ASSERT_EQ(sink.Codes(), std::vector<std::uint16_t>{21340});
    EXPECT_EQ(sink.Messages()[0].CallerText, "Expense Worksheet, row 2, Date: 5 January 2026");
}

TEST_F(Worksheet, UnreadableAmountSortsAsZeroAndIsReportedOnceByItsCell)
{
    std::vector<Row> rows = {MakeRow("five", "", "$5.00"), MakeRow("junk", "", "abc"), MakeRow("one", "", "$1.00")};
    SortRows(rows, WSchedList::AmountDue);
    // "abc" sorts as zero, ahead of $1.00.
    EXPECT_EQ(Column(rows, WSchedList::NameAndAddress), (std::vector<std::string>{"junk", "one", "five"}));
    ASSERT_EQ(sink.Codes(), std::vector<std::uint16_t>{21202});
    EXPECT_EQ(sink.Messages()[0].CallerText, "Expense Worksheet, row 2, Amount Due: abc");
}

TEST_F(Worksheet, SortKeepsTheOrderOfEqualRows)
{
    std::vector<Row> rows = {MakeRow("first", "", "$5.00", "Court Costs"), MakeRow("second", "", "$5.00"),
                             MakeRow("cheap", "", "$1.00", "Court Costs"), MakeRow("third", "", "$5.00")};
    std::vector<Row> byAmount = rows;
    // The sort is stable: rows with equal keys keep their original order.
    SortRows(byAmount, WSchedList::AmountDue);
    EXPECT_EQ(Column(byAmount, WSchedList::NameAndAddress),
              (std::vector<std::string>{"cheap", "first", "second", "third"}));

    std::vector<Row> byCategory = rows;
    SortRows(byCategory, WSchedList::ExpenseDescription);
    // The empty category sorts before "Court Costs", and within each group the original order
    // holds.
    EXPECT_EQ(Column(byCategory, WSchedList::NameAndAddress),
              (std::vector<std::string>{"second", "third", "first", "cheap"}));
}

std::vector<Row> Abc()
{
    return {MakeRow("A"), MakeRow("B"), MakeRow("C")};
}

TEST_F(Worksheet, RemoveSelectsTheRowThatTakesItsPlace)
{
    struct Case {
        int selected;
        std::vector<std::string> left;
        int selectedAfter;
    };
    // The selection stays at the removed index, unless that was the last row; then it moves to the
    // new last row.
    for (const Case &c : {Case{0, {"B", "C"}, 0}, Case{1, {"A", "C"}, 1}, Case{2, {"A", "B"}, 1}}) {
        WorksheetRows table(Abc());
        ASSERT_TRUE(table.Select(c.selected));
        EXPECT_TRUE(table.Remove());
        EXPECT_EQ(Column(table.Rows(), 0), c.left) << "removing row " << c.selected;
        EXPECT_EQ(table.Selected(), c.selectedAfter) << "removing row " << c.selected;
    }
}

TEST_F(Worksheet, RemovingTheOnlyRowLeavesAnEmptyTableWhereRowCommandsDoNothing)
{
    WorksheetRows table({MakeRow("only")});
    EXPECT_TRUE(table.Remove());
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.Selected(), -1);

    // With no rows, Remove, Select and Store return false and Sort changes nothing. Insert still
    // works and selects row 0.
    EXPECT_FALSE(table.Remove());
    EXPECT_FALSE(table.Select(0));
    EXPECT_FALSE(table.Store(WorksheetEntry{"x", 1, "", "1", true}));
    table.Sort(WSchedList::NameAndAddress);
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.Selected(), -1);

    table.Insert();
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Selected(), 0);
}

TEST_F(Worksheet, InsertAndAddOpenAnEmptyRowAndSelectIt)
{
    WorksheetRows table(Abc());
    table.Select(1);
    // Insert puts an empty row at the selected index, pushing the rest down, and selects it. Add
    // appends an empty row and selects that.
    table.Insert();
    EXPECT_EQ(Column(table.Rows(), 0), (std::vector<std::string>{"A", "", "B", "C"}));
    EXPECT_EQ(table.Selected(), 1);
    EXPECT_EQ(table.Rows()[1], Row{});

    table.Add();
    EXPECT_EQ(table.RowCount(), 5);
    EXPECT_EQ(table.Selected(), 4);
    EXPECT_EQ(table.Rows()[4], Row{});
}

TEST_F(Worksheet, SelectionStaysInsideTheTable)
{
    WorksheetRows table(Abc());
    table.Select(2);
    // A selection outside the table returns false and leaves the current selection as it was.
    EXPECT_FALSE(table.Select(3));
    EXPECT_FALSE(table.Select(-1));
    EXPECT_EQ(table.Selected(), 2);
}

TEST_F(Worksheet, StoreWritesOnlyTheSelectedRow)
{
    WorksheetRows table(Abc());
    table.Select(2);
    // Store converts the entry as RowFromEntry does; category 5 becomes "Court Costs".
    EXPECT_TRUE(table.Store(WorksheetEntry{"Court\r\nClerk", 5, "1/2/26", "75", false}));
    EXPECT_EQ(table.Rows()[2], (Row{"Court | Clerk", "Court Costs", "1/2/26", "$75.00", ""}));
    EXPECT_EQ(table.Rows()[0], MakeRow("A"));
    EXPECT_EQ(table.Rows()[1], MakeRow("B"));
}

TEST_F(Worksheet, SortSelectsTheSecondRowAndClearLeavesOneEmptyRow)
{
    WorksheetRows table({MakeRow("c"), MakeRow("a"), MakeRow("b")});
    table.Sort(WSchedList::NameAndAddress);
    EXPECT_EQ(Column(table.Rows(), 0), (std::vector<std::string>{"a", "b", "c"}));
    // After a sort, the second row is selected when there are two or more rows; with a single row
    // the selection is 0.
    EXPECT_EQ(table.Selected(), 1);

    WorksheetRows single({MakeRow("only")});
    single.Sort(WSchedList::NameAndAddress);
    EXPECT_EQ(single.Selected(), 0);

    table.Clear();
    // Clear leaves exactly one empty row, and it is selected.
    EXPECT_EQ(table.Rows(), std::vector<Row>(1));
    EXPECT_EQ(table.Selected(), 0);
}

} // namespace
