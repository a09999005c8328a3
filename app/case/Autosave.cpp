/*
 * Keeps a recovery copy of the open case on disk between saves. Changed marks a change pending and
 * starts a single-shot timer; the timer, Flush, a failed application command and the destructor
 * all go through write. write commits the page and worksheet into the store and saves it with the
 * case path and last-change time. Nothing is written or removed unless this instance holds the
 * recovery lock, which OfferRecovery takes at start-up before it reads any file left behind. That
 * file is then either handed to the Restore callback or moved aside. m_pending links the calls:
 * Changed sets it, while writes, Discard and a restore clear it.
 */
#include "app/case/Autosave.h"

#include "app/case/MainState.h"
#include "app/case/OpenCase.h"
#include "app/platform/KelvoxApplication.h"
#include "app/platform/LocalTime.h"
#include "app/platform/Prompter.h"
#include "app/screens/PageAccess.h"
#include "core/answers/Answers.h"
#include "core/files/FileError.h"
#include "core/messages/Messages.h"
#include "core/misc/Misc.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <memory>

namespace {

// Qt's fromStdString reads the bytes as UTF-8.
QString ToQ(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

// The timer is single-shot, so each start gives at most one timerFired, kDelayMs after the start.
Autosave::Autosave(OpenCase &theCase, MainState &state, PageAccess &page, QWidget *parent, Restore restore)
    : QObject(parent), m_case(theCase), m_state(state), m_page(page), m_parent(parent), m_restore(std::move(restore))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &Autosave::timerFired);
    // The cast is null when the running application is another QApplication, and then no failure
    // hook is connected; after a failed command the store is written as it stands, without reading
    // the page's controls.
    if (auto *app = qobject_cast<KelvoxApplication *>(QCoreApplication::instance()))
        connect(app, &KelvoxApplication::commandFailed, this, [this] { write(PageRead::StoreOnly); });
}

// Runs write with report left false, so no dialog is raised; any exception is swallowed because it
// must not leave a destructor.
Autosave::~Autosave()
{
    // A window that goes without closing (the program quits) keeps its last change.
    try {
        write(PageRead::StoreOnly);
    } catch (...) {
    }
}

// Derived from the settings folder on every call, so a changed SettingsFolder moves the file.
QString Autosave::path() const
{
    return ToQ(kelvox::RecoveryFilePath(m_state.SettingsFolder.toStdString()));
}

void Autosave::Changed()
{
    m_pending = true;
    // This time goes into the file's note, where start-up compares it with the case file.
    m_lastChange = kelvox::RecoveryClock::now();
    // Not restarted by later changes, so a steady typist is written too.
    if (!m_timer.isActive())
        m_timer.start();
}

void Autosave::Flush()
{
    // Stopped first so the change written here is not written again when the timer would have
    // fired.
    m_timer.stop();
    write(PageRead::StoreOnly);
}

void Autosave::timerFired()
{
    // While another modal dialog is up the write is put off by a further kDelayMs; with only the
    // worksheet window modal, the store is written without reading the page's controls.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != m_page.worksheetWindow()) {
        // A command is waiting for an answer; its case may be half replaced.
        m_timer.start();
        return;
    }
    // A file error clears m_pending, so it is not retried until the next change; a false return
    // that leaves the change pending, for instance with no page shown, tries again after kDelayMs.
    if (!write(modal ? PageRead::StoreOnly : PageRead::FromControls, true) && m_pending)
        m_timer.start();
}

// Writes only with a change pending, the recovery lock held, answers present and a page on screen.
// The page's controls are not committed during a field-exit pass, so that pass is not re-entered.
// Only FileError is caught here; other exceptions reach the caller.
bool Autosave::write(PageRead read, bool report)
{
    // Without a page on the screen the store may be on its way out or half read.
    if (!m_pending || !m_lock || !m_case.hasAnswers() || m_state.CurrentPageType == -1)
        return false;
    if (read == PageRead::FromControls && !m_state.InCalcOnExit)
        m_page.commitPage();
    m_page.commitWorksheet();
    kelvox::RecoveryNote note;
    note.CasePath = m_case.fileName().toStdString();
    note.LastChange = m_lastChange;
    try {
        kelvox::SaveRecoveryFile(path().toStdString(), m_case.answers(), m_case.worksheet(), note);
    } catch (const kelvox::FileError &e) {
        // Cleared on failure too, so one failing change is not written every kDelayMs.
        m_pending = false;
        if (report)
            reportFailure(ToQ(e.what()));
        return false;
    }
    m_pending = false;
    // Success re-arms the warning, so a later failure is shown again.
    m_failureShown = false;
    return true;
}

void Autosave::reportFailure(const QString &text)
{
    // At most one warning until a write succeeds.
    if (m_failureShown)
        return;
    m_failureShown = true;
    Prompter::instance().ask(m_parent, QMessageBox::Warning, QStringLiteral("Kelvox"),
                             QStringLiteral("Kelvox cannot keep a copy of your unsaved changes: %1\n\n"
                                            "Save the case often until this is put right.")
                                 .arg(text),
                             QMessageBox::Ok, QMessageBox::Ok);
}

void Autosave::remove()
{
    // Without the lock the file may belong to another running program, so it is left alone.
    if (m_lock)
        QFile::remove(path());
}

// Stops the timer and drops the pending change before removing, so no write re-creates the file
// afterwards.
void Autosave::Discard()
{
    m_timer.stop();
    m_pending = false;
    remove();
}

Autosave::Lock Autosave::takeLock()
{
    // One lock file per settings folder, shared by every program that uses that folder.
    auto lock = std::make_unique<QLockFile>(m_state.SettingsFolder + QStringLiteral("/recovery.lock"));
    // A lock left by a program that was killed names a process that is gone.
    lock->setStaleLockTime(0);
    // tryLock(0) tries once without waiting. LockFailedError means another process holds the lock;
    // any other error means the lock file cannot be made.
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError ? Lock::HeldByOther : Lock::NotPossible;
    // Kept for the life of this object; write and remove test it.
    m_lock = std::move(lock);
    return Lock::Taken;
}

void Autosave::OfferRecovery()
{
    // Every path that does not take the lock returns with m_lock null, so this window never writes
    // or removes the recovery file.
    switch (takeLock()) {
    case Lock::Taken: break;
    case Lock::HeldByOther:
        Prompter::instance().ask(m_parent, QMessageBox::Warning, QStringLiteral("Kelvox"),
                                 QStringLiteral("Kelvox is already running in another window, which keeps the "
                                                "copy of its unsaved changes.\n\nChanges made in this window are "
                                                "kept only when you save them."),
                                 QMessageBox::Ok, QMessageBox::Ok);
        return;
    case Lock::NotPossible:
        Prompter::instance().ask(m_parent, QMessageBox::Warning, QStringLiteral("Kelvox"),
                                 QStringLiteral("Kelvox cannot create its lock file in %1 (the folder is read-only, "
                                                "full or missing), so autosave is off: no copy of your unsaved "
                                                "changes is kept.\n\nChanges are kept only when you save them.")
                                     .arg(ToQ(kelvox::Printable(m_state.SettingsFolder.toStdString()))),
                                 QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    const QString file = path();
    // No leftover file means the last run ended cleanly or saved; there is nothing to offer.
    if (!QFileInfo(file).isFile())
        return;
    auto store = std::make_unique<kelvox::TAnswer>();
    kelvox::WSchedList rows;
    kelvox::RecoveryNote note;
    std::string problem;
    if (!kelvox::OpenRecoveryFile(file.toStdString(), *store, rows, note, problem)) {
        const std::string moved =
            kelvox::MoveAside(file.toStdString(), kelvox::kUnreadableRecoveryPrefix, kelvox::RecoveryClock::now());
        Prompter::instance().ask(m_parent, QMessageBox::Warning, QStringLiteral("Kelvox"),
                                 ToQ(kelvox::UnreadableRecoveryText(problem, moved)), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    const std::string prefix = kelvox::RecoveredPrefix(note.CasePath);
    // A file that is not newer than its case is moved aside without a question, as is one whose
    // offer is declined.
    if (!kelvox::RecoveryIsNewer(note)) {
        kelvox::MoveAside(file.toStdString(), prefix, note.LastChange);
        return;
    }
    const QString question = ToQ(kelvox::RecoveryQuestion(note.CasePath, WhenText(note.LastChange).toStdString(),
                                                          m_state.SettingsFolder.toStdString()));
    const QMessageBox::StandardButton answer =
        Prompter::instance().ask(m_parent, QMessageBox::Warning, QStringLiteral("Kelvox"), question,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) {
        kelvox::MoveAside(file.toStdString(), prefix, note.LastChange);
        return;
    }
    kelvox::ReadCase read;
    read.Store = std::move(store);
    read.Worksheet = std::move(rows);
    // The store and rows move into the callback; store and rows are empty after this line.
    m_restore(std::move(read), ToQ(note.CasePath));
    // The file already holds this case; it stays until the case is saved.
    m_timer.stop();
    m_pending = false;
    // Keeps the recovered change time as the last one known.
    m_lastChange = note.LastChange;
}
