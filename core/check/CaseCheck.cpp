#include "core/check/CaseCheck.h"

#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/answers/WorksheetRows.h"
#include "core/check/CasePlaces.h"
#include "core/check/RequiredFacts.h"
#include "core/check/ScreenFields.h"
#include "core/messages/CollectingSink.h"
#include "core/output/RtfMerge.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace kelvox {

namespace {

// The words of the screen for an answer, and the label it falls back on.
std::string WordsFor(int pageType, int copy, int index, const char *fallback)
{
    const ScreenField *field = FindScreenOfCopy(pageType, copy, index);
    if (field)
        return FieldWords(*field);
    return fallback ? fallback : "answer " + std::to_string(index);
}

// How a form is named in a line: its number, or its name where it has none.
std::string FormName(int form)
{
    const FormEntry &entry = FormTable()[static_cast<size_t>(form)];
    const std::string key = entry.Key;
    return !key.empty() && key[0] >= '0' && key[0] <= '9' ? key : entry.Caption;
}

std::string NeededBy(std::uint32_t forms)
{
    std::vector<std::string> names;
    for (int form = 0; form < kFormCount; ++form)
        if (forms & FormBit(form))
            names.push_back(FormName(form));
    if (names.size() > 4)
        return "needed by " + std::to_string(names.size()) + " of the forms checked";
    std::string text = "needed by " + names.front();
    for (size_t k = 1; k < names.size(); ++k)
        text += (k + 1 == names.size() ? " and " : ", ") + names[k];
    return text;
}

bool Blank(const std::string &text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

class Findings final {
public:
    // Problems are listed page by page in the order of the document, the
    // general information first and the worksheet last; by answer within a page.
    void Add(CaseProblem problem)
    {
        const int rank = problem.PageType == CaseProblem::kWorksheet ? kWorksheetRank : Rank(problem);
        m_found.push_back({rank, problem.Index, std::move(problem)});
    }

    void Visit(int pageType, int copy) { Rank(pageType, copy); }

    std::vector<CaseProblem> Sorted()
    {
        std::stable_sort(m_found.begin(), m_found.end(), [](const Found &a, const Found &b) {
            return std::tie(a.Rank, a.Index) < std::tie(b.Rank, b.Index);
        });
        std::vector<CaseProblem> problems;
        for (Found &found : m_found)
            problems.push_back(std::move(found.Problem));
        return problems;
    }

private:
    struct Found {
        int Rank;
        int Index;
        CaseProblem Problem;
    };
    static constexpr int kWorksheetRank = 1 << 20;

    int Rank(const CaseProblem &p) { return Rank(p.PageType, p.Copy); }
    int Rank(int pageType, int copy)
    {
        const PageCopy page{pageType, copy};
        const auto at = std::find(m_pages.begin(), m_pages.end(), page);
        if (at != m_pages.end())
            return static_cast<int>(at - m_pages.begin());
        m_pages.push_back(page);
        return static_cast<int>(m_pages.size()) - 1;
    }

    std::vector<PageCopy> m_pages;
    std::vector<Found> m_found;
};

CaseProblem Problem(CaseProblem::Kind what, int pageType, int copy, int index, std::string message)
{
    return {what, pageType, copy, index, PagePlace(pageType, copy), std::move(message)};
}

void CheckRequiredFacts(const TAnswer &answers, std::uint32_t printed, const std::vector<PageCopy> &pages,
                        Findings &found)
{
    for (const RequiredFact &fact : RequiredFacts()) {
        const std::uint32_t needing = fact.Forms & printed;
        if (needing == 0)
            continue;
        const auto check = [&](int copy) {
            if (Blank(answers.Get(fact.PageType, copy, fact.Index)))
                found.Add(
                    Problem(CaseProblem::Kind::Missing, fact.PageType, copy, fact.Index,
                            WordsFor(fact.PageType, copy, fact.Index, fact.Label) + " is empty; " + NeededBy(needing)));
        };
        if (!fact.PerCopy) {
            check(0);
            continue;
        }
        for (const PageCopy &page : pages)
            if (page.PageType == fact.PageType)
                check(page.Copy);
    }
}

// The dates, amounts and either-or marks of one page copy.
void CheckFields(const TAnswer &answers, const PageCopy &page, Findings &found)
{
    const auto fields = ScreenFields();
    auto field = std::lower_bound(fields.begin(), fields.end(), page.PageType,
                                  [](const ScreenField &f, int type) { return f.PageType < type; });
    std::vector<const ScreenField *> ticked;
    for (; field != fields.end() && field->PageType == page.PageType; ++field) {
        const std::string &text = answers.Get(page.PageType, page.Copy, field->Index);
        if (*field->Either != '\0' && text == "X")
            ticked.push_back(&*field);
        const bool typed = field->Mode == FieldMode::Typed || (field->Mode == FieldMode::Overrideable &&
                                                               answers.OvRide(page.PageType, page.Copy, field->Index));
        if (!typed)
            continue;
        const std::string problem = FieldTextProblem(field->Kind, text);
        if (problem.empty())
            continue;
        const auto what = field->Kind == FieldKind::Date ? CaseProblem::Kind::NotADate : CaseProblem::Kind::NotANumber;
        found.Add(
            Problem(what, page.PageType, page.Copy, field->Index, FieldWords(*field) + ": " + text + " " + problem));
    }
    std::set<std::string> groups;
    for (const ScreenField *mark : ticked) {
        if (!groups.insert(mark->Either).second)
            continue;
        std::vector<const ScreenField *> together;
        for (const ScreenField *other : ticked)
            if (std::string(other->Either) == mark->Either)
                together.push_back(other);
        if (together.size() < 2)
            continue;
        std::string labels = std::string("\"") + together.front()->Label + "\"";
        for (size_t k = 1; k < together.size(); ++k)
            labels += (k + 1 == together.size() ? " and \"" : ", \"") + std::string(together[k]->Label) + "\"";
        const std::string group = *mark->Group != '\0' ? std::string(mark->Group) + ": " : std::string();
        found.Add(Problem(CaseProblem::Kind::BothTicked, page.PageType, page.Copy, mark->Index,
                          group + labels + " are ticked together; they exclude each other"));
    }
}

void CheckWorksheet(const WSchedList &worksheet, Findings &found)
{
    for (int row = 0; row < worksheet.RowCount(); ++row) {
        const WSchedList::Row &cells = worksheet.Rows[static_cast<size_t>(row)];
        for (const auto &[column, kind] : {std::pair{int(WSchedList::Date), FieldKind::Date},
                                           std::pair{int(WSchedList::AmountDue), FieldKind::Amount}}) {
            const std::string &text = cells[static_cast<size_t>(column)];
            const std::string problem = FieldTextProblem(kind, text);
            if (problem.empty())
                continue;
            found.Add({kind == FieldKind::Date ? CaseProblem::Kind::NotADate : CaseProblem::Kind::NotANumber,
                       CaseProblem::kWorksheet, row, column, WorksheetRowPlace(row),
                       std::string(WorksheetHeader(column)) + ": " + text + " " + problem});
        }
    }
}

void CheckFit(const TAnswer &answers, const FormSelection &forms, const FitCheck &fit, Findings &found)
{
    // The merge's own messages come again when the forms are printed.
    const CollectingSink quiet;
    RtfMerge merge(answers, fit.Measurer, fit.DataFolder);
    std::set<std::tuple<int, int, int>> seen;
    merge.OnUnfitted = [&](int pageType, int copy, int index) {
        if (!seen.insert({pageType, copy, index}).second)
            return;
        found.Add(Problem(CaseProblem::Kind::TooLong, pageType, copy, index,
                          WordsFor(pageType, copy, index, nullptr) +
                              " is too long for its line on the printed form, which prints REDUCE TEXT there"));
    };
    AssembleDocument(merge, forms, answers, fit.TemplateFolder);
}

} // namespace

std::vector<CaseProblem> CheckCase(const TAnswer &answers, const WSchedList &worksheet, const FormSelection &forms,
                                   const FitCheck *fit)
{
    Findings found;
    const std::vector<PageCopy> pages = SelectedPages(forms, answers);
    std::uint32_t printed = 0;
    for (int form = 0; form < kFormCount; ++form)
        if (forms[static_cast<size_t>(form)] && !FormPages(form, answers).empty())
            printed |= FormBit(form);

    found.Visit(0, 0);
    for (const PageCopy &page : pages)
        found.Visit(page.PageType, page.Copy);

    CheckRequiredFacts(answers, printed, pages, found);
    std::set<std::pair<int, int>> looked;
    looked.insert({0, 0});
    CheckFields(answers, {0, 0}, found);
    for (const PageCopy &page : pages)
        if (looked.insert({page.PageType, page.Copy}).second)
            CheckFields(answers, page, found);
    if (printed & (FormBit(FindForm("18.9")) | FormBit(FindForm("ExpenseWorksheet"))))
        CheckWorksheet(worksheet, found);
    if (fit && printed != 0)
        CheckFit(answers, forms, *fit, found);
    return found.Sorted();
}

} // namespace kelvox
