#include "core/calc/AccountListing.h"

#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/calc/CalcRules.h"
#include "core/calc/PrintWords.h"
#include "core/messages/Messages.h"
#include "core/misc/Misc.h"
#include "core/output/TextMeasurer.h"

#include <algorithm>

namespace kelvox {

namespace {
struct Category {
    std::string heading;
    std::string text;
    std::string otherText;
    std::string continued;
};

Category MakeCategory(const std::string &heading, const std::string &text, const std::string &otherText = "")
{
    return {heading, text, otherText, heading + " (continued)"};
}

// Form 18.9's categories in listing order; the worksheet offers the first
// spelling of the maintenance category.
const Category kCategories[] = {
    MakeCategory("PHYSICIAN(S) *****", "Physician"),
    MakeCategory("HOSPITAL/MEDICAL FACILITY *****", "Hospital/Medical Facility"),
    MakeCategory("ATTORNEY FEES *****", "Attorney Fees"),
    MakeCategory("ACTUAL COSTS TO ATTORNEY *****", "Attorney's Costs"),
    MakeCategory("AGENCY *****", "Agency Fees"),
    MakeCategory("ACTUAL COSTS TO AGENCY *****", "Agency's Costs"),
    MakeCategory("MAINTENANCE/5103.15 MED CARE*", "Maintenance/RC 5103.15", "Maintenance/R.C. 5103.15"),
    MakeCategory("FOSTER CARE *****", "Foster Care"),
    MakeCategory("GUARDIAN AD LITEM *****", "Guardian Ad Litem"),
    MakeCategory("COURT COSTS *****", "Court Costs"),
    MakeCategory("ALL OTHER DISBURSEMENTS *****", "Other Disbursements"),
};
constexpr int kCategoryCount = static_cast<int>(std::size(kCategories));

// A column as the templates print it: Arial at the body size, in a table cell
// whose text runs the given inches (the cell less its inner margins). The text
// is wrapped a little short of that, so that no line wraps again in print.
struct Column {
    const char *family;
    double pointSize;
    double inches;
};
constexpr double kCellMargin = 58 / 1440.0; // each side, as the templates set their cells
constexpr double kPrintMargin = 0.965;
constexpr Column Printed(double pointSize, double cellInches)
{
    return {"Arial", pointSize, (cellInches - 2 * kCellMargin) * kPrintMargin};
}
constexpr Column kAccountDate = Printed(9, 1.3);
constexpr Column kAccountText = Printed(9, 3.4);
constexpr Column kWorksheetDate = Printed(8, 1.2);
constexpr Column kWorksheetName = Printed(8, 3.3);
constexpr Column kWorksheetCategory = Printed(8, 1.6);

constexpr int kAccountPageType = 12;
constexpr int kWorksheetPageType = 24;
// Where the second run of slots of the first page starts, after the totals
// (82, 83) and the preliminary and final account boxes (84, 85).
constexpr int kFirstPageRun = 19;
constexpr int kSecondRunAnswer = 86;
constexpr int kWorksheetPageNumber = 240;
constexpr int kWording = 200;
// Three columns of a few thousand rows, with room for the texts being edited.
constexpr std::size_t kMostLastingWraps = 30000;
// The store holds 25 copies; the listings keep within 24 pages.
constexpr int kMostPages = 24;
// Lines past these never print: rows beyond them are not wrapped.
constexpr int kMostAccountLines = AccountListing::kFirstPageSlots + (kMostPages - 1) * AccountListing::kLaterPageSlots;

const std::string kEmpty;

bool Belongs(const Category &category, const std::string &description)
{
    return description == category.text || (!category.otherText.empty() && description == category.otherText);
}

const std::string &Cell(const WSchedList &worksheet, int row, int column)
{
    return worksheet.Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

bool Marked(const WSchedList &worksheet, int row)
{
    return Cell(worksheet, row, WSchedList::ActualCost) == "X";
}

const std::string &Text(const std::string *text)
{
    return text ? *text : kEmpty;
}
} // namespace

int AccountListing::AccountSlot(int page, int slot)
{
    if (page == 0 && slot >= kFirstPageRun)
        return kSecondRunAnswer + 4 * (slot - kFirstPageRun);
    return 6 + 4 * slot;
}

AccountListing::AccountListing(TAnswer &answers, const WSchedList &worksheet, const TextMeasurer &measurer)
    : m_answers(answers), m_worksheet(worksheet), m_ownWraps(measurer),
      m_wraps(measurer.LastingWraps() ? *measurer.LastingWraps() : m_ownWraps)
{
    // Only between passes: the lines of a pass point into its wraps.
    if (&m_wraps != &m_ownWraps && m_wraps.Size() > kMostLastingWraps)
        m_wraps.Clear();
    if (&m_wraps != &m_ownWraps)
        m_memo = &m_answers.ListingMemory();
}

void AccountListing::CalcTtls()
{
    if (m_memo && m_memo->Wraps == m_wraps.Id() && m_memo->Rows == m_worksheet.Rows) {
        ListingMemo &memo = *m_memo;
        m_accountLineCount = memo.AccountLines;
        m_worksheetLineCount = memo.WorksheetLines;
        m_notMarked = memo.NotMarked;
        m_marked = memo.Marked;
        if (memo.AccountCapped)
            ErrorMessage(12100);
        KeepCopies(kAccountPageType, memo.AccountPages);
        m_answers.NoOf18_9 = memo.AccountPages;
        if (memo.WorksheetCapped)
            ErrorMessage(12110);
        KeepCopies(kWorksheetPageType, memo.WorksheetPages);
        m_answers.NoOfWorksheet = memo.WorksheetPages;
        return;
    }
    if (m_memo)
        *m_memo = ListingMemo();
    m_answers.NoOf18_9 = CountAccountPages();
    m_answers.NoOfWorksheet = CountWorksheetPages();
    if (m_memo) {
        ListingMemo &memo = *m_memo;
        memo.Rows = m_worksheet.Rows;
        memo.AccountLines = m_accountLineCount;
        memo.WorksheetLines = m_worksheetLineCount;
        memo.NotMarked = m_notMarked;
        memo.Marked = m_marked;
        memo.AccountPages = m_answers.NoOf18_9;
        memo.WorksheetPages = m_answers.NoOfWorksheet;
        memo.Wraps = m_wraps.Id();
    }
}

// A page copy the last pass wrote, unchanged since, with the same inputs.
bool AccountListing::Remembered(int pageType, int page) const
{
    if (!m_memo || m_memo->Wraps != m_wraps.Id())
        return false;
    const auto &written = pageType == kAccountPageType ? m_memo->AccountWritten : m_memo->WorksheetWritten;
    return written[static_cast<std::size_t>(page)] == m_answers.Page(pageType, page).TextStamp();
}

void AccountListing::Remember(int pageType, int page)
{
    if (!m_memo || m_memo->Wraps != m_wraps.Id())
        return;
    auto &written = pageType == kAccountPageType ? m_memo->AccountWritten : m_memo->WorksheetWritten;
    written[static_cast<std::size_t>(page)] = m_answers.Page(pageType, page).TextStamp();
}

int AccountListing::CountAccountPages()
{
    m_notMarked = 0;
    m_marked = 0;
    for (int row = 0; row < m_worksheet.RowCount(); ++row) {
        const double amount = AmountOrZero(Cell(m_worksheet, row, WSchedList::AmountDue));
        (Marked(m_worksheet, row) ? m_marked : m_notMarked) += amount;
    }
    LayOutAccount();
    int pages = static_cast<int>(m_accountPages.size());
    if (pages > kMostPages) {
        ErrorMessage(12100);
        pages = kMostPages;
        if (m_memo)
            m_memo->AccountCapped = true;
    }
    KeepCopies(kAccountPageType, pages);
    return pages;
}

int AccountListing::CountWorksheetPages()
{
    LayOutWorksheet();
    int pages = static_cast<int>(m_worksheetPages.size());
    if (pages > kMostPages) {
        ErrorMessage(12110);
        pages = kMostPages;
        if (m_memo)
            m_memo->WorksheetCapped = true;
    }
    KeepCopies(kWorksheetPageType, pages);
    return pages;
}

// Copies beyond any the listing used before start fresh; copies in use stay,
// and the mark never goes down.
void AccountListing::KeepCopies(int pageType, int pages)
{
    int &used = m_answers.PgCt()[static_cast<std::size_t>(pageType)];
    if (used >= pages - 1)
        return;
    for (int copy = used + 1; copy <= pages - 1; ++copy)
        m_answers.CreateAPage(pageType, copy);
    used = pages - 1;
}

std::vector<AccountListing::Line> AccountListing::Entry(int row, const int *columns, int count, bool worksheet)
{
    static constexpr Column kAccount[] = {kAccountDate, kAccountText};
    static constexpr Column kSheet[] = {kWorksheetDate, kWorksheetName, kWorksheetCategory};
    if (m_dates.empty())
        for (int r = 0; r < m_worksheet.RowCount(); ++r)
            m_dates.push_back(LongDateText(Cell(m_worksheet, r, WSchedList::Date)));
    std::vector<Line> lines;
    for (int k = 0; k < count; ++k) {
        const Column &column = worksheet ? kSheet[k] : kAccount[k];
        const std::string &text = columns[k] == WSchedList::Date ? m_dates[static_cast<std::size_t>(row)]
                                                                 : Cell(m_worksheet, row, columns[k]);
        const TStringArray &wrapped =
            m_wraps.WrapInBox(text, column.family, column.pointSize, PrintedBoxWidth(column.inches));
        if (lines.size() < wrapped.size())
            lines.resize(wrapped.size(), Line{{}, row, false});
        for (std::size_t j = 0; j < wrapped.size(); ++j)
            lines[j].cells[static_cast<std::size_t>(k)] = &wrapped[j];
    }
    // An expense with an amount prints it, even without a name or date; the
    // worksheet's empty row prints nothing.
    const std::string &amount = Cell(m_worksheet, row, WSchedList::AmountDue);
    if (lines.empty() && !amount.empty() && amount != "$0.00")
        lines.push_back(Line{{}, row, false});
    if (!lines.empty())
        lines.front().first = true;
    return lines;
}

namespace {
// Fills pages of fixed slot counts. An entry goes whole onto a page; one
// longer than a page runs on from page to page.
template <typename Line> class Pager final {
public:
    Pager(std::vector<std::vector<Line>> &pages, int firstSlots, int laterSlots)
        : m_pages(pages), m_first(firstSlots), m_later(laterSlots)
    {
        m_pages.assign(1, {});
    }

    int Room() const { return (m_pages.size() == 1 ? m_first : m_later) - static_cast<int>(m_pages.back().size()); }
    bool AtTop() const { return m_pages.back().empty(); }
    int Later() const { return m_later; }
    void Break() { m_pages.emplace_back(); }
    void Put(const Line &line) { m_pages.back().push_back(line); }

    // Lines of one entry; `resume` starts every page it runs on to (and a page
    // it is moved to) with a line of its own, if any.
    template <typename Resume> void PutEntry(const std::vector<Line> &entry, Resume resume)
    {
        const int n = static_cast<int>(entry.size());
        const int resumed = resume(false) ? 1 : 0;
        if (n > Room() && (n <= m_later - resumed || Room() == 0)) {
            Break();
            resume(true);
        }
        for (const Line &line : entry) {
            if (Room() == 0) {
                Break();
                resume(true);
            }
            Put(line);
        }
    }

private:
    std::vector<std::vector<Line>> &m_pages;
    int m_first, m_later;
};
} // namespace

void AccountListing::LayOutAccount()
{
    static constexpr int kColumns[] = {WSchedList::Date, WSchedList::NameAndAddress};

    Pager<Line> pager(m_accountPages, kFirstPageSlots, kLaterPageSlots);
    int laidOut = 0; // lines of expenses so far: past a full listing, rows are not wrapped
    const auto text = [](const std::string &t) { return Line{{nullptr, &t}}; };
    for (int c = 0; c < kCategoryCount; ++c) {
        const Category &category = kCategories[c];
        std::vector<std::vector<Line>> entries;
        for (int row = 0; row < m_worksheet.RowCount() && laidOut <= kMostAccountLines; ++row)
            if (Belongs(category, Cell(m_worksheet, row, WSchedList::ExpenseDescription)))
                if (std::vector<Line> entry = Entry(row, kColumns, 2, false); !entry.empty()) {
                    laidOut += static_cast<int>(entry.size());
                    entries.push_back(std::move(entry));
                }

        // The heading stays with its first expense, or that expense's first
        // line when the expense is longer than a page.
        int needed = (c > 0 ? 1 : 0) + 1;
        if (!entries.empty()) {
            const int n = static_cast<int>(entries.front().size());
            needed += n <= pager.Later() - 1 ? n : 1;
        }
        if (!pager.AtTop() && needed > pager.Room())
            pager.Break();
        if (c > 0 && !pager.AtTop())
            pager.Put(text(kEmpty));
        pager.Put(text(category.heading));
        for (const std::vector<Line> &entry : entries)
            pager.PutEntry(entry, [&](bool put) {
                if (put)
                    pager.Put(text(category.continued));
                return true;
            });
    }
    m_accountLineCount = 0;
    for (const Page &page : m_accountPages)
        m_accountLineCount += static_cast<int>(page.size());
    m_accountLaidOut = true;
}

void AccountListing::LayOutWorksheet()
{
    static constexpr int kColumns[] = {WSchedList::Date, WSchedList::NameAndAddress, WSchedList::ExpenseDescription};

    Pager<Line> pager(m_worksheetPages, kWorksheetPageSlots, kWorksheetPageSlots);
    for (int row = 0; row < m_worksheet.RowCount() && static_cast<int>(m_worksheetPages.size()) <= kMostPages; ++row)
        pager.PutEntry(Entry(row, kColumns, 3, true), [](bool) { return false; });
    m_worksheetLineCount = 0;
    for (const Page &page : m_worksheetPages)
        m_worksheetLineCount += static_cast<int>(page.size());
    m_worksheetLaidOut = true;
}

void AccountListing::Calc12(int page)
{
    if (page < 0 || page >= kCopies) {
        ErrorMessage(29120);
        return;
    }
    const AnswerList &g = m_answers.Page(0, 0);
    if (m_memo) {
        ListingMemo &memo = *m_memo;
        const std::array<std::string, 5> names = {g.Text(0), g.Text(1), g.Text(3), g.Text(4), g.Text(7)};
        if (memo.NamesPages != m_answers.NoOf18_9 || memo.Names != names) {
            memo.Names = names;
            memo.NamesPages = m_answers.NoOf18_9;
            memo.AccountWritten.fill(AnswerList::Stamp());
        }
        if (Remembered(kAccountPageType, page))
            return;
    }
    AnswerList &t = m_answers.Page(kAccountPageType, page);
    if (!m_captionMade) {
        m_caption[0] = UpperCaseLatin(g.Text(0));
        m_caption[1] = UpperCaseLatin(g.Text(1));
        m_caption[2] = UpperCaseLatin(g.Text(3));
        m_caption[3] = UpperCaseLatin(g.Text(4));
        m_captionMade = true;
    }
    for (int i = 0; i < 4; ++i)
        t.SetText(i, m_caption[i]);
    t.SetText(4, std::to_string(page + 1));
    t.SetText(5, std::to_string(m_answers.NoOf18_9));

    const int slots = page == 0 ? kFirstPageSlots : kLaterPageSlots;
    for (int s = 0; s < slots; ++s)
        for (int k = 0; k < 4; ++k)
            t.SetText(AccountSlot(page, s) + k, std::string());

    if (!m_accountLaidOut)
        LayOutAccount();
    if (page < static_cast<int>(m_accountPages.size())) {
        const Page &lines = m_accountPages[static_cast<std::size_t>(page)];
        for (int s = 0; s < static_cast<int>(lines.size()); ++s) {
            const Line &l = lines[static_cast<std::size_t>(s)];
            const int a = AccountSlot(page, s);
            t.SetText(a, Text(l.cells[0]));
            t.SetText(a + 1, Text(l.cells[1]));
            if (l.first)
                t.SetText(Marked(m_worksheet, l.row) ? a + 3 : a + 2, Cell(m_worksheet, l.row, WSchedList::AmountDue));
        }
    }

    if (page == 0) {
        t.SetText(82, Float2Dollar(m_notMarked));
        t.SetText(83, Float2Dollar(m_marked));
        t.SetText(kWording, calc::TwoPetitioners(calc::General(m_answers)) ? "petitioners" : "petitioner");
    }
    Remember(kAccountPageType, page);
}

void AccountListing::Calc24(int page)
{
    if (page >= 0 && page < kCopies && Remembered(kWorksheetPageType, page))
        return;
    AnswerList &t = m_answers.Page(kWorksheetPageType, page);
    for (int i = 0; i < 4 * kWorksheetPageSlots; ++i)
        t.SetText(i, std::string());
    t.SetText(kWorksheetPageNumber, std::to_string(page + 1));
    t.SetText(kWorksheetPageNumber + 1, std::to_string(m_answers.NoOfWorksheet));

    if (!m_worksheetLaidOut)
        LayOutWorksheet();
    if (page < static_cast<int>(m_worksheetPages.size())) {
        const Page &lines = m_worksheetPages[static_cast<std::size_t>(page)];
        for (int s = 0; s < static_cast<int>(lines.size()); ++s) {
            const Line &l = lines[static_cast<std::size_t>(s)];
            t.SetText(4 * s, Text(l.cells[0]));
            t.SetText(4 * s + 1, Text(l.cells[1]));
            t.SetText(4 * s + 2, Text(l.cells[2]));
            if (l.first)
                t.SetText(4 * s + 3, Cell(m_worksheet, l.row, WSchedList::AmountDue));
        }
    }
    Remember(kWorksheetPageType, page);
}

} // namespace kelvox
