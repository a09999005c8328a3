/*
 * Carries out the file menu on the open case. Commands that replace the case commit the field, ask
 * to save, pick a path and take its lock. They then read the file into a store of their own, and
 * only when that read succeeds emit recoveryObsolete and install it. Save checks the template and
 * the target, writes through the case core, records the file's stamp and clears the changed flag.
 * SaveAs picks a name, takes its lock and hands over to Save. Three members are shared across
 * commands: m_lock is the open case's file lock, m_stamp the file as last read or written, and
 * m_templateAsked passes one answer from SaveAs to Save.
 */
#include "app/case/FileCommands.h"

#include "app/case/MainState.h"
#include "app/case/OpenCase.h"
#include "app/platform/LocalTime.h"
#include "app/platform/Prompter.h"
#include "app/platform/WaitCursor.h"
#include "app/screens/PageAccess.h"
#include "core/files/ClientFile.h"
#include "core/files/FileError.h"
#include "core/files/RecentFiles.h"
#include "core/files/Recovery.h"
#include "core/messages/Messages.h"
#include "core/misc/Misc.h"

#include <QFileInfo>
#include <QWidget>

#include <new>
#include <utility>

namespace {

std::string ToStd(const QString &text)
{
    return text.toStdString();
}
QString ToQ(const std::string &text)
{
    return QString::fromStdString(text);
}

// Adds a path separator to the folder, so a file name can be appended directly.
QString WithSeparator(const QString &folder)
{
    return ToQ(kelvox::AddPathSeparator(ToStd(folder)));
}

// The file filter used by the Open and Save As dialogs.
const QString kFilter = QStringLiteral("Kelvox Files (*.kvx)");

std::vector<std::string> ToStd(const QStringList &list)
{
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(list.size()));
    for (const QString &entry : list)
        out.push_back(ToStd(entry));
    return out;
}

QStringList ToQ(const std::vector<std::string> &list)
{
    QStringList out;
    for (const std::string &entry : list)
        out.append(ToQ(entry));
    return out;
}

} // namespace

FileCommands::FileCommands(OpenCase &theCase, MainState &state, PageAccess &page, QWidget *parent)
    : QObject(parent), m_case(theCase), m_state(state), m_page(page), m_parent(parent)
{
}

FileCommands::~FileCommands() = default;

bool FileCommands::askToSave(bool commitPage)
{
    // An unchanged case lets the command go on without a question.
    if (!m_case.changed())
        return true;
    const QMessageBox::StandardButton answer = Prompter::instance().ask(
        m_parent, QMessageBox::Warning, QStringLiteral("Kelvox"), QStringLiteral("Do You Want To Save Your Changes"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel)
        return false;
    // No goes on, and the caller then replaces the case, dropping its changes.
    if (answer != QMessageBox::Yes)
        return true;
    if (commitPage)
        m_page.commitPage();
    // A Yes whose save dialog was cancelled must not drop the changes.
    return Save();
}

QString FileCommands::defaultCasePath() const
{
    return WithSeparator(m_state.ClientFileFolder) + QStringLiteral("default.kvx");
}

bool FileCommands::lockFor(const QString &path, Hold &hold, LockUse use)
{
    // Reset first, so a caller never sees a lock or flags from an earlier call.
    hold = Hold();
    // An untitled case has no file to lock.
    if (kelvox::IsUntitled(ToStd(path)))
        return true;
    // Reopening or saving over the open case's own file reuses the held lock; install then leaves
    // m_lock and the read-only state alone.
    if (m_lock && m_lock->Path() == kelvox::CaseLockPath(ToStd(path))) {
        hold.Current = true;
        return true;
    }
    kelvox::LockHolder holder;
    std::string problem;
    switch (kelvox::CaseLock::Take(ToStd(path), hold.Lock, holder, problem)) {
    case kelvox::CaseLock::Outcome::Taken: return true;
    // NotPossible lets Open go on unlocked.
    case kelvox::CaseLock::Outcome::NotPossible:
        // A folder that takes no lock file (read-only media, say): nobody
        // can save there either, and the save says so.
        return true;
    case kelvox::CaseLock::Outcome::HeldByOther: break;
    }
    kelvox::RecoveryClock::time_point since;
    // When holder.Since does not parse, the time is left empty for HolderText.
    const QString when = kelvox::ParseUtcTime(holder.Since, since) ? WhenText(since) : QString();
    const QString who = ToQ(kelvox::Printable(kelvox::CaseLock::HolderText(holder, ToStd(when))));
    const QString name = ToQ(kelvox::Printable(kelvox::FileNamePart(ToStd(path))));
    // A save is refused outright; an open offers read-only instead, with No as the default button.
    if (use == LockUse::Save) {
        Prompter::instance().ask(m_parent, QMessageBox::Warning, QStringLiteral("Kelvox"),
                                 QStringLiteral("%1 is open in Kelvox by %2, and is not saved over while it is.\n\n"
                                                "Choose another name.")
                                     .arg(name, who),
                                 QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    const QMessageBox::StandardButton answer = Prompter::instance().ask(
        m_parent, QMessageBox::Warning, QStringLiteral("Kelvox"),
        QStringLiteral("%1 is in use by %2.\n\nDo You Want To Open It Read-Only? You can read and print it; "
                       "Save asks for a new name.")
            .arg(name, who),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    hold.ReadOnly = true;
    return true;
}

kelvox::CaseRead FileCommands::readCase(const QString &path, Seed seed)
{
    // DefaultCase passes default.kvx's path to Case::Read as the seed, and Nothing passes an empty
    // string.
    const std::string seedPath = seed == Seed::DefaultCase ? ToStd(defaultCasePath()) : std::string();
    return kelvox::Case::Read(ToStd(path), seedPath);
}

void FileCommands::install(kelvox::ReadCase read, const QString &name, Hold hold, const kelvox::FileStamp &stamp)
{
    // The page on the screen shows the previous case; it must never be
    // written into the new store.
    m_page.dropPage();
    m_case.replace(std::move(read));
    // With hold.Current false, the previous lock object is destroyed when m_lock is replaced. An
    // empty Hold therefore releases the old case's lock and leaves none.
    if (!hold.Current) {
        m_lock = std::move(hold.Lock);
        m_case.setReadOnly(hold.ReadOnly);
    }
    m_stamp = stamp;
    m_case.setFileName(name);
    // Done last, so the freshly installed case starts unchanged whatever the steps above touched.
    m_case.setChanged(false);
}

void FileCommands::New()
{
    m_page.commitField();
    if (!askToSave(true))
        return;
    // New reads default.kvx with no seed; if the read fails, the open case stays as it was.
    kelvox::CaseRead read = kelvox::Case::Read(ToStd(defaultCasePath()), std::string());
    if (read.Outcome != kelvox::CaseRead::Status::Read) {
        kelvox::ErrorMessage(11340);
        return;
    }
    Q_EMIT recoveryObsolete();
    // The empty Hold drops the previous case's file lock, and the empty stamp means no
    // on-disk-change check until the first save.
    install(std::move(*read.Whole), QLatin1String(kelvox::kUntitledFileName), Hold(), kelvox::FileStamp());
    m_page.refill();
    m_page.showFirstPage();
}

void FileCommands::Open()
{
    m_page.commitField();
    if (!askToSave(true))
        return;
    const QString chosen = Prompter::instance().openFileName(m_parent, QStringLiteral("Open File Dialog"),
                                                             WithSeparator(m_state.ClientFileFolder), kFilter);
    // An empty name means the dialog was cancelled; the open case stays.
    if (chosen.isEmpty())
        return;
    Hold hold;
    // The lock is taken before the read, so a file refused here is never read.
    if (!lockFor(chosen, hold, LockUse::Open))
        return;
    // Taken before reading: a write in between shows as a change at the next save.
    const kelvox::FileStamp stamp = kelvox::StampOf(ToStd(chosen));
    kelvox::CaseRead read = readCase(chosen, Seed::DefaultCase);
    if (read.Outcome != kelvox::CaseRead::Status::Read) {
        // Only a refused seed shows a message here; other outcomes end the command silently.
        if (read.Outcome == kelvox::CaseRead::Status::SeedRefused)
            kelvox::ErrorMessage(11340);
        return;
    }
    Q_EMIT recoveryObsolete();
    install(std::move(*read.Whole), chosen, std::move(hold), stamp);
    // refresh is false because Open emits recentFilesChanged itself on the next line.
    insertRecentFile(chosen, false);
    Q_EMIT recentFilesChanged();
    m_page.showFirstPage();
    m_page.refill();
}

bool FileCommands::isDefaultCase(const QString &path) const
{
    const QFileInfo target(path);
    const QFileInfo template_(defaultCasePath());
    // canonicalFilePath resolves links and dot segments but is empty for a missing file. When
    // either file is missing, the comparison falls back to absolute paths.
    if (target.exists() && template_.exists())
        return target.canonicalFilePath() == template_.canonicalFilePath();
    return target.absoluteFilePath() == template_.absoluteFilePath();
}

bool FileCommands::mayReplaceDefaultCase(const QString &path)
{
    // Asks only when the target is the template and already exists; a new default.kvx is written
    // without a question.
    if (!isDefaultCase(path) || !QFileInfo::exists(path))
        return true;
    return Prompter::instance().ask(
               m_parent, QMessageBox::Warning, QStringLiteral("Kelvox"),
               QStringLiteral("This is the template every new case starts from (default.kvx). Saving over it makes "
                              "every new case start with this case's names, addresses and answers.\n\nTo keep this "
                              "case, choose No and save it under a name of its own. To change the template on "
                              "purpose, use File \u203A Save as Default Case\u2026\n\nDo You Want To Replace The "
                              "Template?"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool FileCommands::mayReplace(const QString &path, kelvox::HardLinks &links)
{
    const kelvox::SaveTarget target = kelvox::InspectSaveTarget(ToStd(path));
    // A file that does not exist yet has nothing to lose, so it passes both checks.
    if (!target.Exists)
        return true;
    const QString name = ToQ(kelvox::Printable(kelvox::FileNamePart(ToStd(path))));
    // Skipped when m_stamp is empty, as after New or Save As; otherwise any difference from the
    // stamp counts as an outside write.
    if (m_stamp.Exists && kelvox::StampOf(ToStd(path)) != m_stamp) {
        const QMessageBox::StandardButton answer = Prompter::instance().ask(
            m_parent, QMessageBox::Warning, QStringLiteral("Kelvox"),
            QStringLiteral("%1 was changed on disk after this window read or saved it: another program or "
                           "another person wrote it.\n\nDo You Want To Save Your Changes Over It? If you choose "
                           "No, nothing is saved; Save As keeps both.")
                .arg(name),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    // Example: Links of 3 asks about 2 other names; a Yes switches links to Split, else the
    // caller's value, Refuse in Save, stays.
    if (target.Links > 1 && !target.ReadOnly) {
        const QMessageBox::StandardButton answer = Prompter::instance().ask(
            m_parent, QMessageBox::Warning, QStringLiteral("Kelvox"),
            QStringLiteral("%1 is also filed under %2 other name(s) (hard links). Saving makes this name a file of "
                           "its own, and the other names keep the case as it was.\n\nDo You Want To Save It?")
                .arg(name)
                .arg(target.Links - 1),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
        links = kelvox::HardLinks::Split;
    }
    return true;
}

bool FileCommands::Save()
{
    m_page.commitField();
    m_page.commitPage();
    // A case without a name, or one opened read-only, must be given a name of its own first.
    if (m_case.isUntitled() || m_case.readOnly())
        return SaveAs();
    const QString path = m_case.fileName();
    // std::exchange reads and clears the flag in one step, so the skipped question covers exactly
    // one save.
    const bool templateAsked = std::exchange(m_templateAsked, false);
    if (!templateAsked && !mayReplaceDefaultCase(path))
        return false;
    kelvox::HardLinks links = kelvox::HardLinks::Refuse;
    if (!mayReplace(path, links))
        return false;
    {
        // The wait cursor lasts only for the commit and the write; it is gone before the stamp and
        // the signals.
        const WaitCursor busy;
        m_page.commitWorksheet();
        const kelvox::CaseSave saved = m_case.core().SaveTo(ToStd(path), links);
        // A failed save ends the command in the general error report.
        if (!saved.Saved)
            throw kelvox::FileError(ToStd(path), saved.Problem);
    }
    // The new stamp is what the next save compares against to spot a write by someone else.
    m_stamp = kelvox::StampOf(ToStd(path));
    m_case.setChanged(false);
    Q_EMIT recoveryObsolete();
    Q_EMIT saved(path);
    Q_EMIT pageStateChanged();
    return true;
}

bool FileCommands::SaveAs()
{
    m_page.commitField();
    QString suggestion = m_case.fileName();
    if (m_case.isUntitled()) {
        // For an untitled case the suggested name is built from a stored answer rather than the
        // current file name.
        const std::string caseName = m_case.answers().Get(1, 0, 11);
        suggestion = WithSeparator(m_state.ClientFileFolder) + ToQ(kelvox::SuggestedClientFileName(caseName));
    }
    const QString chosen =
        Prompter::instance().saveFileName(m_parent, QStringLiteral("File|Save As Dialog"), suggestion, kFilter);
    bool saved = false;
    if (!chosen.isEmpty()) {
        bool repaired = false;
        const QString name = ToQ(kelvox::RepairClientFileExtension(ToStd(chosen), repaired));
        // The chosen name's extension was corrected; the user is told, and the corrected name is
        // used from here on.
        if (repaired)
            kelvox::ErrorMessage(11010);
        if (!mayReplaceDefaultCase(name)) {
            Q_EMIT pageStateChanged();
            return false;
        }
        Hold hold;
        if (!lockFor(name, hold, LockUse::Save)) {
            Q_EMIT pageStateChanged();
            return false;
        }
        // The name joins the recent files before the write happens.
        insertRecentFile(name, true);
        if (!hold.Current) {
            m_lock = std::move(hold.Lock);
            // A lock of its own was just taken, so the case is no longer read-only.
            m_case.setReadOnly(false);
        }
        // The dialog asked before replacing a file of that name.
        m_stamp = kelvox::FileStamp();
        m_case.setFileName(name);
        // The template question was just answered above, so Save skips it.
        m_templateAsked = true;
        saved = Save();
    }
    // A cancelled dialog leaves the case changed, so its edits are not lost
    // without a question.
    Q_EMIT pageStateChanged();
    return saved;
}

bool FileCommands::SaveAsDefault()
{
    m_page.commitField();
    m_page.commitPage();
    const QString path = defaultCasePath();
    const QMessageBox::StandardButton answer = Prompter::instance().ask(
        m_parent, QMessageBox::Question, QStringLiteral("Save as Default Case"),
        QStringLiteral("Every new case will start from this case's answers: its names, addresses, court and "
                       "attorney. The open case keeps its own file.\n\nSave this case as the default case (%1)?")
            .arg(path),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    // The write below always splits hard links and leaves the open case's name, stamp and changed
    // flag as they were.
    const WaitCursor busy;
    m_page.commitWorksheet();
    const kelvox::CaseSave saved = m_case.core().SaveTo(ToStd(path), kelvox::HardLinks::Split);
    if (!saved.Saved)
        throw kelvox::FileError(ToStd(path), saved.Problem);
    return true;
}

void FileCommands::Reopen(int tag)
{
    // A tag outside the recent-file list does nothing.
    if (tag < 0 || tag >= m_state.RecentFiles.size())
        return;
    if (!askToSave(true))
        return;
    const QString path = m_state.RecentFiles.at(tag);
    const WaitCursor busy;
    Hold hold;
    if (!lockFor(path, hold, LockUse::Open))
        return;
    const kelvox::FileStamp stamp = kelvox::StampOf(ToStd(path));
    kelvox::CaseRead read;
    try {
        // Read with no seed, unlike Open; running out of memory while reading shows its own
        // message.
        read = readCase(path, Seed::Nothing);
    } catch (const std::bad_alloc &) {
        kelvox::ErrorMessage(11533);
        return;
    }
    if (read.Outcome != kelvox::CaseRead::Status::Read) {
        kelvox::ErrorMessage(1154);
        return;
    }
    Q_EMIT recoveryObsolete();
    install(std::move(*read.Whole), path, std::move(hold), stamp);
    m_page.showFirstPage();
}

void FileCommands::Restore(kelvox::ReadCase read, const QString &casePath)
{
    Hold hold;
    // An untitled case has no file to lock; otherwise Taken and NotPossible both leave the case
    // writable.
    if (!kelvox::IsUntitled(ToStd(casePath))) {
        kelvox::LockHolder holder;
        std::string problem;
        // Someone else has the case open now: the changes come back, but a
        // save asks for a name of their own.
        hold.ReadOnly = kelvox::CaseLock::Take(ToStd(casePath), hold.Lock, holder, problem) ==
                        kelvox::CaseLock::Outcome::HeldByOther;
    }
    install(std::move(read), casePath, std::move(hold), kelvox::StampOf(ToStd(casePath)));
    // install cleared the flag. It is set again so the recovered changes are treated as unsaved,
    // and askToSave asks before they are replaced.
    m_case.restoreChanged(true);
    m_page.showFirstPage();
    m_page.refill();
}

bool FileCommands::ReadDefaultCase()
{
    const QString path = defaultCasePath();
    // No template file is not an error; the case keeps what it has.
    if (!QFileInfo(path).isFile())
        return true;
    bool read = false;
    try {
        // Reads straight into the open case's store, unlike readCase; any std::exception counts as
        // a failed read.
        read = kelvox::OpenFile(ToStd(path), m_case.answers(), m_case.worksheet());
    } catch (const std::exception &) {
        read = false;
    }
    if (!read)
        kelvox::ErrorMessage(11340);
    return read;
}

void FileCommands::Close()
{
    m_lock.reset();
}

void FileCommands::ChooseDefaultLocation(int tag)
{
    // Tag 0 picks the client-file folder; any other tag picks the RTF work folder.
    QString &folder = tag == 0 ? m_state.ClientFileFolder : m_state.RtfWorkFolder;
    const QString title = tag == 0 ? QStringLiteral("Select client file folder (kvx)")
                                   : QStringLiteral("Select temporary send to word processor folder (RTF)");
    const QString chosen = Prompter::instance().existingFolder(m_parent, title, folder);
    // A cancelled chooser returns empty and leaves the folder as it was.
    if (!chosen.isEmpty())
        folder = chosen;
}

void FileCommands::insertRecentFile(const QString &path, bool refresh)
{
    std::vector<std::string> recent = ToStd(m_state.RecentFiles);
    // When InsertRecentFile reports no change, the list and its signal are both left alone.
    if (!kelvox::InsertRecentFile(recent, ToStd(path)))
        return;
    m_state.RecentFiles = ToQ(recent);
    if (refresh)
        Q_EMIT recentFilesChanged();
}
