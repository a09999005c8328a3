#pragma once

#include "core/answers/WSchedList.h"

#include <string>
#include <vector>

namespace kelvox {

// The expense categories are numbered 1 to 11 in the order of the worksheet's
// radio buttons; 0 means none. Their stored texts are what the account listing
// looks for.
constexpr int kExpenseCategoryCount = 11;
// The number whose stored text equals the cell exactly (with case), else 0.
int CategoryNumber(const std::string &cell);
// Empty for 0 and for numbers outside the table.
std::string CategoryText(int number);

// The amount cell for a typed amount: "$" and the number with two decimals and
// thousands separators ("2,000", "$2,000.00" and "2000" all store "$2,000.00";
// empty text stores "$0.00"). Text that is not a number is kept as typed, to
// be mended; it counts as 0.
std::string StoredAmount(const std::string &typed);
// The amount cell as the entry panel shows it: "$1,234.50" shows as 1234.50;
// text that is not a number shows as it is.
std::string ShownAmount(const std::string &cell);

// The words of the window for a column ("Amount Due") and for a row
// ("Expense Worksheet, row 3", rows counted from 0); a cell is both joined by ", ".
const char *WorksheetHeader(int column);
std::string WorksheetRowPlace(int row);
std::string WorksheetCellPlace(int row, int column);

// What the entry panel holds; the row clipboard keeps the same.
struct WorksheetEntry final {
    std::string NameAndAddress; // with real line breaks
    int Category = 0;
    std::string Date;
    std::string Amount; // as typed
    bool ActualCost = false;

    bool operator==(const WorksheetEntry &) const = default;
};

WorksheetEntry EntryFromRow(const WSchedList::Row &row);
WSchedList::Row RowFromEntry(const WorksheetEntry &entry);

// Passes of adjacent swaps until one makes none, so equal rows keep their order.
// Dates and amounts are read once per cell with Str2Date and Str2Float_2: a
// cell that does not read is reported once, by its place, and sorts as today
// or as 0. Rows with an empty date sort by text before the others.
void SortRows(std::vector<WSchedList::Row> &rows, int column);

// The worksheet window's working copy of the rows and its selected row. No
// command reads or writes outside the table: the selection is -1 exactly when
// the table is empty, and a command that needs a row does nothing without one.
class WorksheetRows final {
public:
    explicit WorksheetRows(std::vector<WSchedList::Row> rows = {});

    const std::vector<WSchedList::Row> &Rows() const { return m_rows; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    int Selected() const { return m_selected; }
    bool HasSelection() const { return m_selected >= 0; }

    // False, with the selection unchanged, when row lies outside the table.
    bool Select(int row);
    // Writes the entry into the selected row; false when there is none.
    bool Store(const WorksheetEntry &entry);

    // Both do nothing and return false when the table holds WSchedList::kMostRows.
    bool Add();    // an empty last row, selected
    bool Insert(); // an empty row at the selection (row 0 of an empty table), selected
    // Drops the selected row; the row that moved into its place, or the new
    // last row, is selected.
    bool Remove();
    void Clear(); // one empty row, selected
    // Sorts, then selects the second row (the first when there is only one).
    void Sort(int column);

private:
    std::vector<WSchedList::Row> m_rows;
    int m_selected;
};

} // namespace kelvox
