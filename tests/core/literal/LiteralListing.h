#pragma once

// The account listing and worksheet print-out laid out the plain way: every
// count and every page wraps every expense text again, and every page walks
// the listing from its first line, writing only the lines that land on it.
// Kept to check the program's own listing against, not for use.
//
// The layout: each column is wrapped to the width it prints in; an expense's
// lines stay on one page unless they alone are more than a page holds; a
// category heading stays with its first expense; an account page that goes on
// with a category opens with its heading and "(continued)"; no page opens
// with an empty line. The first account page holds 36 lines (answers 6 to 81,
// then 86 on), later ones 48, worksheet pages 60. Beyond 24 pages it keeps
// the program's limit.

#include "LiteralFit.h"
#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/messages/Messages.h"
#include "core/misc/Misc.h"

#include <cmath>
#include <functional>

namespace kelvox::literal {

class Listing final {
public:
    Listing(TAnswer &answers, const WSchedList &rows, const TextMeasurer &measurer)
        : Answ(answers), Rows(rows), Measurer(measurer)
    {
    }

    void CalcTtls()
    {
        D = 0;
        A = 0;
        for (const auto &row : Rows.Rows) {
            const double v = Str2Float_2(row[3]);
            if (row[4] == "X")
                A += v;
            else
                D += v;
        }
        int N = 1;
        L = 0;
        WalkAccount([&](int page, int, const std::string &, const std::string &, int) {
            N = std::max(N, page + 1);
            ++L;
        });
        if (N >= 25) {
            ErrorMessage(12100);
            N = 24;
        }
        Grow(12, N);
        Answ.NoOf18_9 = N;

        int M = 1;
        W = 0;
        WalkWorksheet([&](int page, int, const std::string &, const std::string &, const std::string &, int) {
            M = std::max(M, page + 1);
            ++W;
        });
        if (M >= 25) {
            ErrorMessage(12110);
            M = 24;
        }
        Grow(24, M);
        Answ.NoOfWorksheet = M;
    }

    void Calc12(int p)
    {
        if (p > 24) {
            ErrorMessage(29120);
            return;
        }
        auto T = [&](int n, const std::string &v) { Answ.Set(12, p, n, v); };
        T(0, UpperCaseLatin(Answ.Get(0, 0, 0)));
        T(1, UpperCaseLatin(Answ.Get(0, 0, 1)));
        T(2, UpperCaseLatin(Answ.Get(0, 0, 3)));
        T(3, UpperCaseLatin(Answ.Get(0, 0, 4)));
        T(4, std::to_string(p + 1));
        T(5, std::to_string(Answ.NoOf18_9));
        const int slots = p == 0 ? 36 : 48;
        for (int s = 0; s < slots; ++s)
            for (int k = 0; k < 4; ++k)
                T(Slot(p, s) + k, "");
        WalkAccount([&](int page, int s, const std::string &date, const std::string &text, int row) {
            if (page != p)
                return;
            T(Slot(p, s), date);
            T(Slot(p, s) + 1, text);
            if (row >= 0) {
                const auto &r = Rows.Rows[static_cast<std::size_t>(row)];
                T(Slot(p, s) + (r[4] == "X" ? 3 : 2), r[3]);
            }
        });
        if (p == 0) {
            T(82, Float2Dollar(D));
            T(83, Float2Dollar(A));
            const std::string &second = Answ.Get(0, 0, 7);
            T(200, second.find_first_not_of(' ') == std::string::npos ? "petitioner" : "petitioners");
        }
    }

    void Calc24(int p)
    {
        for (int i = 0; i <= 239; ++i)
            Answ.Set(24, p, i, "");
        Answ.Set(24, p, 240, std::to_string(p + 1));
        Answ.Set(24, p, 241, std::to_string(Answ.NoOfWorksheet));
        WalkWorksheet([&](int page, int s, const std::string &date, const std::string &name,
                          const std::string &category, int row) {
            if (page != p)
                return;
            Answ.Set(24, p, 4 * s, date);
            Answ.Set(24, p, 4 * s + 1, name);
            Answ.Set(24, p, 4 * s + 2, category);
            if (row >= 0)
                Answ.Set(24, p, 4 * s + 3, Rows.Rows[static_cast<std::size_t>(row)][3]);
        });
    }

    void Pass()
    {
        CalcTtls();
        for (int p = 0, n = Answ.NoOf18_9; p < n; ++p)
            Calc12(p);
        for (int p = 0, n = Answ.NoOfWorksheet; p < n; ++p)
            Calc24(p);
    }

    int L = 0, W = 0;
    double D = 0, A = 0;

private:
    static constexpr const char *kHeadings[11] = {"PHYSICIAN(S) *****",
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
    static constexpr const char *kTexts[11] = {
        "Physician",          "Hospital/Medical Facility", "Attorney Fees", "Attorney's Costs",  "Agency Fees",
        "Agency's Costs",     "Maintenance/RC 5103.15",    "Foster Care",   "Guardian Ad Litem", "Court Costs",
        "Other Disbursements"};

    // A template cell `cell` inches wide prints its text in the cell less
    // 58 twips each side; the texts are wrapped to 96.5 % of that.
    static int Box(double cell) { return static_cast<int>(std::floor((cell - 116.0 / 1440) * 0.965 * 96)) + 2; }

    static int Slot(int p, int s) { return p == 0 && s >= 19 ? 86 + 4 * (s - 19) : 6 + 4 * s; }

    // One expense's printed lines: each column wrapped, side by side. No
    // line at all when it has nothing to print.
    std::vector<std::vector<std::string>> Expense(const WSchedList::Row &row, const std::vector<int> &columns,
                                                  const std::vector<double> &cells, double size) const
    {
        std::vector<TStringArray> wrapped;
        std::size_t n = 0;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const std::string text = columns[k] == 2 ? LongDateText(row[2]) : row[static_cast<std::size_t>(columns[k])];
            wrapped.push_back(literal::WrapTextInBox(text, "Arial", size, Box(cells[k]), Measurer));
            n = std::max(n, wrapped.back().size());
        }
        if (n == 0 && !row[3].empty() && row[3] != "$0.00")
            n = 1;
        std::vector<std::vector<std::string>> lines(n, std::vector<std::string>(columns.size()));
        for (std::size_t k = 0; k < columns.size(); ++k)
            for (std::size_t j = 0; j < wrapped[k].size(); ++j)
                lines[j][k] = wrapped[k][j];
        return lines;
    }

    // Every account line in order, with the page and slot it lands on; `row`
    // is the expense's row on its first line, -1 on every other line.
    void WalkAccount(const std::function<void(int, int, const std::string &, const std::string &, int)> &put) const
    {
        int page = 0, used = 0;
        const auto capacity = [&] { return page == 0 ? 36 : 48; };
        const auto emit = [&](const std::string &date, const std::string &text, int row) {
            put(page, used, date, text, row);
            ++used;
        };
        const auto newPage = [&] {
            ++page;
            used = 0;
        };
        for (int c = 0; c < 11; ++c) {
            std::vector<std::pair<int, std::vector<std::vector<std::string>>>> expenses;
            for (int r = 0; r < Rows.RowCount(); ++r) {
                const auto &row = Rows.Rows[static_cast<std::size_t>(r)];
                if (row[1] == kTexts[c] || (c == 6 && row[1] == "Maintenance/R.C. 5103.15")) {
                    auto lines = Expense(row, {2, 0}, {1.3, 3.4}, 9);
                    if (!lines.empty())
                        expenses.emplace_back(r, std::move(lines));
                }
            }
            int need = (c > 0 ? 1 : 0) + 1;
            if (!expenses.empty()) {
                const int n = static_cast<int>(expenses.front().second.size());
                need += n <= 47 ? n : 1;
            }
            if (used > 0 && need > capacity() - used)
                newPage();
            if (c > 0 && used > 0)
                emit("", "", -1);
            emit("", kHeadings[c], -1);
            const std::string continued = std::string(kHeadings[c]) + " (continued)";
            for (const auto &[r, lines] : expenses) {
                const int n = static_cast<int>(lines.size());
                const int room = capacity() - used;
                if (n > room && (n <= 47 || room == 0)) {
                    newPage();
                    emit("", continued, -1);
                }
                for (int j = 0; j < n; ++j) {
                    if (used == capacity()) {
                        newPage();
                        emit("", continued, -1);
                    }
                    emit(lines[static_cast<std::size_t>(j)][0], lines[static_cast<std::size_t>(j)][1], j == 0 ? r : -1);
                }
            }
        }
    }

    void WalkWorksheet(const std::function<void(int, int, const std::string &, const std::string &, const std::string &,
                                                int)> &put) const
    {
        int page = 0, used = 0;
        for (int r = 0; r < Rows.RowCount(); ++r) {
            const auto lines = Expense(Rows.Rows[static_cast<std::size_t>(r)], {2, 0, 1}, {1.2, 3.3, 1.6}, 8);
            const int n = static_cast<int>(lines.size());
            if (n > 60 - used && (n <= 60 || used == 60)) {
                ++page;
                used = 0;
            }
            for (int j = 0; j < n; ++j) {
                if (used == 60) {
                    ++page;
                    used = 0;
                }
                const auto &l = lines[static_cast<std::size_t>(j)];
                put(page, used, l[0], l[1], l[2], j == 0 ? r : -1);
                ++used;
            }
        }
    }

    void Grow(int type, int pages)
    {
        int &pgCt = Answ.PgCt()[static_cast<std::size_t>(type)];
        if (pgCt < pages - 1) {
            for (int copy = pgCt + 1; copy <= pages - 1; ++copy)
                Answ.CreateAPage(type, copy);
            pgCt = pages - 1;
        }
    }

    TAnswer &Answ;
    const WSchedList &Rows;
    const TextMeasurer &Measurer;
};

} // namespace kelvox::literal
