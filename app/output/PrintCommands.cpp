/*
 * Runs the print dialog and the case check for the open case. Print starts the dialog with the
 * forms last ticked, uses the case check as its before-confirm step, and afterwards stores
 * whatever was ticked, even after a cancel. CheckCase runs the check alone. Both refresh the menu
 * items afterwards.
 */
#include "app/output/PrintCommands.h"

#include "app/case/MainState.h"
#include "app/case/OpenCase.h"
#include "app/output/PdfExport.h"
#include "app/output/PrintChoices.h"
#include "app/output/SendToWordProcessor.h"

#include <QApplication>

// m_check is built from m_hooks because hooks has already been moved from; this relies on m_hooks
// being declared before m_check.
PrintCommands::PrintCommands(MainState &state, OpenCase &theCase, const kelvox::TextMeasurer &measurer, QWidget *parent,
                             Hooks hooks)
    : m_state(state), m_case(theCase), m_measurer(measurer), m_parent(parent), m_hooks(std::move(hooks)),
      m_check(state, theCase, measurer, CaseCheckCommand::Hooks{m_hooks.recalcAndRefresh, m_hooks.goTo})
{
}

void PrintCommands::Print(TfrmSelectedForms::Action start)
{
    const QString pdf = PdfSuggestion(m_case.fileName(), m_state.ClientFileFolder, m_case.answers().Get(1, 0, 11));
    const QString caseFile = m_case.fileName();
    kelvox::FormSelection ticked = m_choices.of(m_state.SettingsFolder, caseFile);
    SendToWordProcessor(
        m_parent, m_case.answers(), m_measurer,
        {m_state.TemplateFolder, m_state.DataFolder, m_state.SettingsFolder, pdf, m_hooks.pdfWritten},
        m_state.WordFound, m_state.ForceWord, m_hooks.recalcAndRefresh, start,
        [this](TfrmSelectedForms::Action action, const kelvox::FormSelection &forms) {
            // The check opens over the modal window active at the time, the print dialog, not over
            // m_parent.
            return m_check.BeforeConfirm(QApplication::activeModalWidget(), action, forms);
        },
        &ticked);
    m_choices.remember(m_state.SettingsFolder, caseFile, ticked);
    m_hooks.updateMenuItems();
    // A problem chosen in the check is acted on only here, after the print dialog has closed.
    m_check.GoToChosen();
}

void PrintCommands::CheckCase()
{
    m_check.Run(m_parent);
    m_hooks.updateMenuItems();
}
