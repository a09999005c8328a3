/*
 * Runs kelvox::CheckCase over the open case's answers and worksheet for a set of forms, with text
 * fitting measured by the given measurer. Before each check, the storeAndCalculate hook puts the
 * page on the screen into the store. Run checks every form and always shows the list.
 * BeforeConfirm shows the list only when the ticked forms have problems, and turns the dialog's
 * result into the print dialog's verdict. A field picked there is kept in m_chosen until
 * GoToChosen visits it.
 */
#include "app/output/CaseCheckCommand.h"

#include "app/case/MainState.h"
#include "app/case/OpenCase.h"
#include "app/output/TfrmCaseCheck.h"
#include "app/platform/Prompter.h"
#include "app/platform/WaitCursor.h"

#include <algorithm>

namespace {

// Preview and ExportPdf have purposes of their own; every other action falls to BeforePrint.
TfrmCaseCheck::Purpose PurposeOf(TfrmSelectedForms::Action action)
{
    switch (action) {
    case TfrmSelectedForms::Action::Preview: return TfrmCaseCheck::Purpose::BeforePreview;
    case TfrmSelectedForms::Action::ExportPdf: return TfrmCaseCheck::Purpose::BeforeExport;
    default: return TfrmCaseCheck::Purpose::BeforePrint;
    }
}

} // namespace

CaseCheckCommand::CaseCheckCommand(MainState &state, OpenCase &theCase, const kelvox::TextMeasurer &measurer,
                                   Hooks hooks)
    : m_state(state), m_case(theCase), m_measurer(measurer), m_hooks(std::move(hooks))
{
}

std::vector<kelvox::CaseProblem> CaseCheckCommand::check(const kelvox::FormSelection &forms)
{
    if (m_hooks.storeAndCalculate)
        m_hooks.storeAndCalculate();
    // Taken after the hook, so the busy cursor covers the check itself.
    WaitCursor busy;
    const kelvox::FitCheck fit{m_measurer, m_state.TemplateFolder.toStdString(), m_state.DataFolder.toStdString()};
    return kelvox::CheckCase(m_case.answers(), m_case.worksheet(), forms, &fit);
}

void CaseCheckCommand::Run(QWidget *parent)
{
    kelvox::FormSelection every{};
    every.fill(true);
    TfrmCaseCheck list(check(every), TfrmCaseCheck::Purpose::Show, parent);
    if (Prompter::instance().execDialog(list) == TfrmCaseCheck::GoToField && list.chosen() && m_hooks.goTo)
        m_hooks.goTo(*list.chosen());
}

TfrmSelectedForms::Verdict CaseCheckCommand::BeforeConfirm(QWidget *over, TfrmSelectedForms::Action action,
                                                           const kelvox::FormSelection &forms)
{
    using Verdict = TfrmSelectedForms::Verdict;
    // Cleared first, so that a Proceed or a Stay never leaves an earlier choice for GoToChosen.
    m_chosen.reset();
    if (std::none_of(forms.begin(), forms.end(), [](bool ticked) { return ticked; }))
        return Verdict::Proceed; // nothing is printed
    std::vector<kelvox::CaseProblem> problems = check(forms);
    if (problems.empty())
        return Verdict::Proceed;
    TfrmCaseCheck list(std::move(problems), PurposeOf(action), over);
    switch (Prompter::instance().execDialog(list)) {
    case QDialog::Accepted: return Verdict::Proceed;
    case TfrmCaseCheck::GoToField: m_chosen = list.chosen(); return Verdict::Leave;
    default: return Verdict::Stay;
    }
}

void CaseCheckCommand::GoToChosen()
{
    if (!m_chosen)
        return;
    // Copied and cleared before goTo runs, so that one choice is visited only once.
    const kelvox::CaseProblem chosen = *m_chosen;
    m_chosen.reset();
    if (m_hooks.goTo)
        m_hooks.goTo(chosen);
}
