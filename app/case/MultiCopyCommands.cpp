/*
 * Adds, picks and deletes numbered copies of multi-copy forms in the open case's store. A counter
 * per form tag holds the number of copies, and each copy is shown through PageTag(tag, copy). When
 * a form has two or more copies, PresentContinuationDlg lets the user choose one, reading the
 * choice back from MainState::ChosenCopy. Every command recalculates the page and emits
 * pageStateChanged after it changes the store.
 */
#include "app/case/MultiCopyCommands.h"

#include "app/case/MainState.h"
#include "app/case/OpenCase.h"
#include "app/case/TfrmMultiple.h"
#include "app/platform/Prompter.h"
#include "app/screens/PageScreen.h"
#include "core/case/MultiCopy.h"
#include "core/messages/Messages.h"

#include <QWidget>

#include <algorithm>

using namespace kelvox;

MultiCopyCommands::MultiCopyCommands(OpenCase &theCase, MainState &state, PageScreen &page, QWidget *parent)
    : QObject(parent), m_case(theCase), m_state(state), m_page(page), m_parent(parent)
{
}

bool MultiCopyCommands::PresentContinuationDlg(int tag, int &copy, TfrmMultiple::Purpose purpose)
{
    try {
        TfrmMultiple dialog(m_state, m_case.answers(), tag, purpose, m_parent);
        const int result = Prompter::instance().execDialog(dialog);
        // The dialog's pick is read back even when it was cancelled; only the return value says
        // whether to use it.
        copy = m_state.ChosenCopy;
        return result == QDialog::Accepted;
    } catch (const std::exception &) {
        ErrorMessage(11453);
        return false;
    }
}

void MultiCopyCommands::NewForm(int tag)
{
    try {
        const int n = MultiCopy::Counter(m_case.answers(), tag);
        // Copies are numbered from 0, so with n copies the new one is copy n. Example: n of 2 sets
        // the counter to 3 and shows copy 2.
        if (n >= kMaxCopies) {
            ErrorMessage(11860);
            return;
        }
        MultiCopy::SetCounter(m_case.answers(), tag, n + 1);
        m_page.Calculate();
        m_page.ShowPage(PageTag(tag, n));
        Q_EMIT pageStateChanged();
    } catch (const std::exception &) {
        ErrorMessage(11070, MultiCopy::FormName(tag));
    }
}

void MultiCopyCommands::ContinuationDlg(int tag)
{
    try {
        const int n = MultiCopy::Counter(m_case.answers(), tag);
        int copy = 0;
        // With fewer than two copies there is nothing to choose, and copy 0 is shown.
        if (n >= 2 && !PresentContinuationDlg(tag, copy))
            return;
        m_page.Calculate();
        m_page.ShowPage(PageTag(tag, copy));
        Q_EMIT pageStateChanged();
    } catch (const std::exception &) {
        ErrorMessage(11063);
    }
}

void MultiCopyCommands::DeleteForm(int tag)
{
    const std::string name = MultiCopy::FormName(tag);
    try {
        TAnswer &store = m_case.answers();
        const int n = MultiCopy::Counter(store, tag);
        int removed = 0;
        // With fewer than two copies, copy 0 is the one removed, and only the confirmation is
        // asked.
        if (n >= 2 && !PresentContinuationDlg(tag, removed, TfrmMultiple::Purpose::Delete))
            return;
        const auto answer = Prompter::instance().ask(
            m_parent, QMessageBox::Warning, QStringLiteral("Kelvox"),
            QStringLiteral("Are You Sure You Want To Delete a %1 Page?").arg(QString::fromStdString(name)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;

        // The page on the screen may show a copy that is about to move: its
        // values go to the store first, and the page is shown again after.
        const std::vector<int> types = MultiCopy::PageTypes(tag);
        const bool showsForm = std::find(types.begin(), types.end(), m_state.CurrentPageType) != types.end();
        if (showsForm)
            m_page.Components2Answers(m_page.panel());

        MultiCopy::RemoveCopy(store, tag, removed, n);
        if (n > 0)
            MultiCopy::SetCounter(store, tag, n - 1);
        m_page.Calculate();
        Q_EMIT pageStateChanged();

        if (showsForm) {
            const int left = n - 1;
            // The same page is shown on a copy that still exists. Example: n of 3 with copy 2 on
            // screen leaves 2 copies and shows copy 1; with none left, page 0 is shown.
            m_page.ShowPage(left > 0 ? PageTag(m_state.CurrentPageType, std::min(m_state.CurrentCopy, left - 1)) : 0);
            Q_EMIT pageStateChanged();
        }
    } catch (const std::exception &) {
        ErrorMessage(11260, name);
    }
}
