#pragma once

#include "core/answers/Answers.h"
#include "core/answers/ListingMemo.h"
#include "core/answers/WSchedList.h"
#include "core/output/FitText.h"

#include <array>
#include <string>
#include <vector>

namespace kelvox {

class TextMeasurer;

// Steps 1, 8 and 13 of the pass: the account listing of Form 18.9 and the
// worksheet print-out, laid out into pages and written into their page copies.
// Lives for one pass; CalcTtls leaves the layout and totals that the page
// steps read.
//
// Each column of a listing is wrapped to the width it prints in, so that every
// slot is one printed line. An expense stays whole on one page unless it alone
// is longer than a page; an account page that goes on with a category repeats
// its heading with "(continued)".
class AccountListing final {
public:
    // The slots of each page, as many as the templates print: Form 18.9's first
    // page (answers 6 to 81, then from 86 on, around the totals and the two
    // account boxes), its later pages (answers 6 on), the worksheet print-out
    // (answers 0 on).
    static constexpr int kFirstPageSlots = 36;
    static constexpr int kLaterPageSlots = 48;
    static constexpr int kWorksheetPageSlots = 60;
    // The first of the four answers of slot s on an account page.
    static int AccountSlot(int page, int slot);

    AccountListing(TAnswer &answers, const WSchedList &worksheet, const TextMeasurer &measurer);

    void CalcTtls();
    void Calc12(int page);
    void Calc24(int page);

    // The printed lines of every page.
    int AccountLineCount() const { return m_accountLineCount; }
    int WorksheetLineCount() const { return m_worksheetLineCount; }

private:
    // One printed line: one wrapped line of each column it fills. An account
    // line holds the date and the text (a heading, an empty line or a line of
    // the payee); a worksheet line the date, the name and the category.
    struct Line {
        std::array<const std::string *, 3> cells{};
        int row = -1; // -1: a heading or an empty line
        bool first = false;
    };
    using Page = std::vector<Line>;

    bool Remembered(int pageType, int page) const;
    void Remember(int pageType, int page);
    int CountAccountPages();
    int CountWorksheetPages();
    void KeepCopies(int pageType, int pages);
    void LayOutAccount();
    void LayOutWorksheet();
    // The lines of one expense, its columns wrapped side by side.
    std::vector<Line> Entry(int row, const int *columns, int count, bool worksheet);

    TAnswer &m_answers;
    const WSchedList &m_worksheet;
    ListingMemo *m_memo = nullptr; // with lasting wraps only
    WrapCache m_ownWraps;
    WrapCache &m_wraps; // the measurer's lasting wraps, or m_ownWraps

    int m_accountLineCount = 0;
    int m_worksheetLineCount = 0;
    double m_notMarked = 0;
    double m_marked = 0;
    std::vector<std::string> m_dates; // each row's date written out
    std::vector<Page> m_accountPages;
    std::vector<Page> m_worksheetPages;
    bool m_accountLaidOut = false;
    bool m_worksheetLaidOut = false;
    std::string m_caption[4]; // the general page's names in capitals, for every listing page
    bool m_captionMade = false;
};

} // namespace kelvox
