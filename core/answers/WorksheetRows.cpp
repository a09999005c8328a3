#include "core/answers/WorksheetRows.h"

#include "core/misc/Misc.h"

#include <utility>

namespace kelvox {

namespace {

const char *const kCategoryTexts[kExpenseCategoryCount] = {
    "Agency Fees",
    "Agency's Costs",
    "Attorney Fees",
    "Attorney's Costs",
    "Court Costs",
    "Foster Care",
    "Guardian Ad Litem",
    "Hospital/Medical Facility",
    "Maintenance/RC 5103.15",
    "Other Disbursements",
    "Physician",
};

// A cell is one line of the client file: a line break that reaches it through
// a paste becomes the replacement.
std::string OneLine(const std::string &text, const std::string &replacement)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += replacement;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

int CategoryNumber(const std::string &cell)
{
    for (int i = 0; i < kExpenseCategoryCount; ++i) {
        if (cell == kCategoryTexts[i])
            return i + 1;
    }
    return 0;
}

std::string CategoryText(int number)
{
    if (number < 1 || number > kExpenseCategoryCount)
        return {};
    return kCategoryTexts[number - 1];
}

std::string StoredAmount(const std::string &typed)
{
    const std::string trimmed = TrimLeading(TrimStr(typed));
    double value = 0;
    if (!TryStrToFloat(trimmed, value) && !TryReadNumber(trimmed, value))
        return trimmed;
    return "$" + Float2Dollar(value);
}

std::string ShownAmount(const std::string &cell)
{
    double value = 0;
    const bool stored = !cell.empty() && (cell[0] == '$' || TryReadNumber(cell, value));
    return stored ? RemoveCommasAndSigns(cell) : cell;
}

const char *WorksheetHeader(int column)
{
    static const char *const headers[WSchedList::kColumns] = {"Name and Address", "Expense Category", "Date",
                                                              "Amount Due", "Actual Cost"};
    return column >= 0 && column < WSchedList::kColumns ? headers[column] : "";
}

std::string WorksheetRowPlace(int row)
{
    return "Expense Worksheet, row " + std::to_string(row + 1);
}

std::string WorksheetCellPlace(int row, int column)
{
    return WorksheetRowPlace(row) + ", " + WorksheetHeader(column);
}

WorksheetEntry EntryFromRow(const WSchedList::Row &row)
{
    WorksheetEntry entry;
    entry.NameAndAddress = DecodeLineBreaks(row[WSchedList::NameAndAddress]);
    entry.Category = CategoryNumber(row[WSchedList::ExpenseDescription]);
    entry.Date = row[WSchedList::Date];
    entry.Amount = ShownAmount(row[WSchedList::AmountDue]);
    entry.ActualCost = row[WSchedList::ActualCost] == "X";
    return entry;
}

WSchedList::Row RowFromEntry(const WorksheetEntry &entry)
{
    WSchedList::Row row;
    row[WSchedList::NameAndAddress] = OneLine(EncodeLineBreaks(entry.NameAndAddress), " | ");
    row[WSchedList::ExpenseDescription] = CategoryText(entry.Category);
    row[WSchedList::Date] = OneLine(entry.Date, " ");
    row[WSchedList::AmountDue] = StoredAmount(OneLine(entry.Amount, " "));
    row[WSchedList::ActualCost] = entry.ActualCost ? "X" : "";
    return row;
}

void SortRows(std::vector<WSchedList::Row> &rows, int column)
{
    if (column < 0 || column >= WSchedList::kColumns)
        return;
    const size_t c = static_cast<size_t>(column);
    const bool byValue = column == WSchedList::Date || column == WSchedList::AmountDue;
    std::vector<double> values;
    if (byValue) {
        values.reserve(rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::string &cell = rows[r][c];
            const std::string place = WorksheetCellPlace(static_cast<int>(r), column);
            if (column == WSchedList::Date)
                values.push_back(cell.empty() ? 0 : Str2Date(cell, place));
            else
                values.push_back(Str2Float_2(cell, place));
        }
    }
    const auto outOfOrder = [&](size_t r) {
        const std::string &a = rows[r][c];
        const std::string &b = rows[r + 1][c];
        if (!byValue || (column == WSchedList::Date && (a.empty() || b.empty())))
            return a > b;
        return values[r] > values[r + 1];
    };
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t r = 0; r + 1 < rows.size(); ++r) {
            if (outOfOrder(r)) {
                std::swap(rows[r], rows[r + 1]);
                if (byValue)
                    std::swap(values[r], values[r + 1]);
                swapped = true;
            }
        }
    }
}

WorksheetRows::WorksheetRows(std::vector<WSchedList::Row> rows)
    : m_rows(std::move(rows)), m_selected(m_rows.empty() ? -1 : 0)
{
}

bool WorksheetRows::Select(int row)
{
    if (row < 0 || row >= RowCount())
        return false;
    m_selected = row;
    return true;
}

bool WorksheetRows::Store(const WorksheetEntry &entry)
{
    if (!HasSelection())
        return false;
    m_rows[static_cast<size_t>(m_selected)] = RowFromEntry(entry);
    return true;
}

bool WorksheetRows::Add()
{
    if (RowCount() >= WSchedList::kMostRows)
        return false;
    m_rows.emplace_back();
    m_selected = RowCount() - 1;
    return true;
}

bool WorksheetRows::Insert()
{
    if (RowCount() >= WSchedList::kMostRows)
        return false;
    const int at = HasSelection() ? m_selected : 0;
    m_rows.insert(m_rows.begin() + at, WSchedList::Row{});
    m_selected = at;
    return true;
}

bool WorksheetRows::Remove()
{
    if (!HasSelection())
        return false;
    m_rows.erase(m_rows.begin() + m_selected);
    if (m_selected >= RowCount())
        m_selected = RowCount() - 1;
    return true;
}

void WorksheetRows::Clear()
{
    m_rows.assign(1, WSchedList::Row{});
    m_selected = 0;
}

void WorksheetRows::Sort(int column)
{
    SortRows(m_rows, column);
    m_selected = RowCount() > 1 ? 1 : RowCount() - 1;
}

} // namespace kelvox
