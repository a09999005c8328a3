#include "app/case/FileCommands.h"

#include "app/case/Autosave.h"
#include "app/platform/Prompter.h"
#include "app/screens/PageScreen.h"
#include "app/shell/KelvoxApplication.h"
#include "app/shell/MainState.h"
#include "app/shell/TfrmMain.h"
#include "core/files/ClientFile.h"
#include "core/files/RecentFiles.h"
#include "core/files/Recovery.h"
#include "core/messages/Messages.h"
#include "core/misc/Misc.h"

#include <QAction>
#include <QApplication>

#include <new>

namespace {

std::string ToStd(const QString &text)
{
    return text.toStdString();
}
QString ToQ(const std::string &text)
{
    return QString::fromStdString(text);
}

QString WithSeparator(const QString &folder)
{
    return ToQ(kelvox::AddPathSeparator(ToStd(folder)));
}

const QString kFilter = QStringLiteral("Kelvox Files (*.kvx)");

class BusyCursor final {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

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

FileCommands::FileCommands(TfrmMain &window) : m_window(window), m_state(window.state()) {}

FileCommands::~FileCommands() = default;

bool FileCommands::askToSave(bool commitPage)
{
    if (!m_state.CaseChanged)
        return true;
    const QMessageBox::StandardButton answer = Prompter::instance().ask(
        &m_window, QMessageBox::Warning, QStringLiteral("Kelvox"), QStringLiteral("Do You Want To Save Your Changes"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer != QMessageBox::Yes)
        return true;
    if (commitPage && m_state.CurrentPageType != -1)
        m_window.page().Components2Answers(m_window.pagePanel());
    // A Yes whose save dialog was cancelled must not drop the changes.
    return Save();
}

QString FileCommands::defaultCasePath() const
{
    return WithSeparator(m_state.ClientFileFolder) + QStringLiteral("default.kvx");
}

bool FileCommands::lockFor(const QString &path, Hold &hold, LockUse use)
{
    hold = Hold();
    if (kelvox::IsUntitled(ToStd(path)))
        return true;
    if (m_lock && m_lock->Path() == kelvox::CaseLockPath(ToStd(path))) {
        hold.Current = true;
        return true;
    }
    kelvox::LockHolder holder;
    std::string problem;
    switch (kelvox::CaseLock::Take(ToStd(path), hold.Lock, holder, problem)) {
    case kelvox::CaseLock::Outcome::Taken: return true;
    case kelvox::CaseLock::Outcome::NotPossible:
        // A folder that takes no lock file (read-only media, say): nobody
        // can save there either, and the save says so.
        return true;
    case kelvox::CaseLock::Outcome::HeldByOther: break;
    }
    kelvox::RecoveryClock::time_point since;
    const QString when = kelvox::ParseUtcTime(holder.Since, since) ? WhenText(since) : QString();
    const QString who = ToQ(kelvox::Printable(kelvox::CaseLock::HolderText(holder, ToStd(when))));
    const QString name = ToQ(kelvox::Printable(kelvox::FileNamePart(ToStd(path))));
    if (use == LockUse::Save) {
        Prompter::instance().ask(&m_window, QMessageBox::Warning, QStringLiteral("Kelvox"),
                                 QStringLiteral("%1 is open in Kelvox by %2, and is not saved over while it is.\n\n"
                                                "Choose another name.")
                                     .arg(name, who),
                                 QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    const QMessageBox::StandardButton answer = Prompter::instance().ask(
        &m_window, QMessageBox::Warning, QStringLiteral("Kelvox"),
        QStringLiteral("%1 is in use by %2.\n\nDo You Want To Open It Read-Only? You can read and print it; "
                       "Save asks for a new name.")
            .arg(name, who),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    hold.ReadOnly = true;
    return true;
}

std::optional<kelvox::ReadCase> FileCommands::readCase(const QString &path, Seed seed, bool &seedFailed)
{
    const std::string seedPath = seed == Seed::DefaultCase ? ToStd(defaultCasePath()) : std::string();
    return kelvox::ReadWholeCase(ToStd(path), seedPath, seedFailed);
}

void FileCommands::install(kelvox::ReadCase read, const QString &name, Hold hold, const kelvox::FileStamp &stamp)
{
    // The page on the screen shows the previous case; it must never be
    // written into the new store.
    dropStalePage();
    m_state.Answers = std::move(read.Store);
    m_state.WSchedList = std::move(read.Worksheet);
    if (!hold.Current) {
        m_lock = std::move(hold.Lock);
        m_state.ReadOnly = hold.ReadOnly;
    }
    m_stamp = stamp;
    setFileName(name);
    m_state.CaseChanged = false;
}

void FileCommands::New()
{
    m_window.deliverTab();
    if (!askToSave(true))
        return;
    kelvox::ReadCase read;
    if (!kelvox::OpenFile(ToStd(defaultCasePath()), *read.Store, read.Worksheet)) {
        kelvox::ErrorMessage(11340);
        return;
    }
    m_window.autosave().Discard();
    install(std::move(read), QLatin1String(kelvox::kUntitledFileName), Hold(), kelvox::FileStamp());
    m_window.page().RecalcAndRefresh(false);
    showFirstPage();
}

void FileCommands::Open()
{
    m_window.deliverTab();
    if (!askToSave(true))
        return;
    const QString chosen = Prompter::instance().openFileName(&m_window, QStringLiteral("Open File Dialog"),
                                                             WithSeparator(m_state.ClientFileFolder), kFilter);
    if (chosen.isEmpty())
        return;
    Hold hold;
    if (!lockFor(chosen, hold, LockUse::Open))
        return;
    // Taken before reading: a write in between shows as a change at the next save.
    const kelvox::FileStamp stamp = kelvox::StampOf(ToStd(chosen));
    bool seedFailed = false;
    std::optional<kelvox::ReadCase> read = readCase(chosen, Seed::DefaultCase, seedFailed);
    if (!read) {
        if (seedFailed)
            kelvox::ErrorMessage(11340);
        return;
    }
    m_window.autosave().Discard();
    install(std::move(*read), chosen, std::move(hold), stamp);
    insertRecentFile(chosen, false);
    RefreshRecentMenu();
    showFirstPage();
    m_window.page().RecalcAndRefresh(false);
}

bool FileCommands::mayReplace(const QString &path, kelvox::HardLinks &links)
{
    const kelvox::SaveTarget target = kelvox::InspectSaveTarget(ToStd(path));
    if (!target.Exists)
        return true;
    const QString name = ToQ(kelvox::Printable(kelvox::FileNamePart(ToStd(path))));
    if (m_stamp.Exists && kelvox::StampOf(ToStd(path)) != m_stamp) {
        const QMessageBox::StandardButton answer = Prompter::instance().ask(
            &m_window, QMessageBox::Warning, QStringLiteral("Kelvox"),
            QStringLiteral("%1 was changed on disk after this window read or saved it: another program or "
                           "another person wrote it.\n\nDo You Want To Save Your Changes Over It? If you choose "
                           "No, nothing is saved; Save As keeps both.")
                .arg(name),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    if (target.Links > 1 && !target.ReadOnly) {
        const QMessageBox::StandardButton answer = Prompter::instance().ask(
            &m_window, QMessageBox::Warning, QStringLiteral("Kelvox"),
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
    m_window.deliverTab();
    if (m_state.CurrentPageType != -1)
        m_window.page().Components2Answers(m_window.pagePanel());
    if (kelvox::IsUntitled(ToStd(m_state.CurrentFileName)) || m_state.ReadOnly)
        return SaveAs();
    kelvox::HardLinks links = kelvox::HardLinks::Refuse;
    if (!mayReplace(m_state.CurrentFileName, links))
        return false;
    {
        const BusyCursor busy;
        m_window.CopyOpenWorksheet();
        kelvox::SaveFile(ToStd(m_state.CurrentFileName), *m_state.Answers, m_state.WSchedList, links);
    }
    m_stamp = kelvox::StampOf(ToStd(m_state.CurrentFileName));
    m_state.CaseChanged = false;
    m_window.autosave().Discard();
    m_window.UpdateMenuItems();
    return true;
}

bool FileCommands::SaveAs()
{
    m_window.deliverTab();
    QString suggestion = m_state.CurrentFileName;
    if (kelvox::IsUntitled(ToStd(suggestion))) {
        const std::string caseName = m_state.Answers->Get(1, 0, 11);
        suggestion = WithSeparator(m_state.ClientFileFolder) + ToQ(kelvox::SuggestedClientFileName(caseName));
    }
    const QString chosen =
        Prompter::instance().saveFileName(&m_window, QStringLiteral("File|Save As Dialog"), suggestion, kFilter);
    bool saved = false;
    if (!chosen.isEmpty()) {
        bool repaired = false;
        const QString name = ToQ(kelvox::RepairClientFileExtension(ToStd(chosen), repaired));
        if (repaired)
            kelvox::ErrorMessage(11010);
        Hold hold;
        if (!lockFor(name, hold, LockUse::Save)) {
            m_window.UpdateMenuItems();
            return false;
        }
        insertRecentFile(name, true);
        if (!hold.Current) {
            m_lock = std::move(hold.Lock);
            m_state.ReadOnly = false;
        }
        // The dialog asked before replacing a file of that name.
        m_stamp = kelvox::FileStamp();
        setFileName(name);
        saved = Save();
    }
    // A cancelled dialog leaves the case changed, so its edits are not lost
    // without a question.
    m_window.UpdateMenuItems();
    return saved;
}

void FileCommands::Reopen(int tag)
{
    if (tag < 0 || tag >= m_state.RecentFiles.size())
        return;
    if (!askToSave(true))
        return;
    const QString path = m_state.RecentFiles.at(tag);
    const BusyCursor busy;
    Hold hold;
    if (!lockFor(path, hold, LockUse::Open))
        return;
    const kelvox::FileStamp stamp = kelvox::StampOf(ToStd(path));
    std::optional<kelvox::ReadCase> read;
    try {
        bool seedFailed = false;
        read = readCase(path, Seed::Nothing, seedFailed);
    } catch (const std::bad_alloc &) {
        kelvox::ErrorMessage(11533);
        return;
    }
    if (!read) {
        kelvox::ErrorMessage(1154);
        return;
    }
    m_window.autosave().Discard();
    install(std::move(*read), path, std::move(hold), stamp);
    showFirstPage();
}

void FileCommands::Restore(std::unique_ptr<kelvox::TAnswer> store, kelvox::WSchedList rows, const QString &casePath)
{
    Hold hold;
    if (!kelvox::IsUntitled(ToStd(casePath))) {
        kelvox::LockHolder holder;
        std::string problem;
        // Someone else has the case open now: the changes come back, but a
        // save asks for a name of their own.
        hold.ReadOnly = kelvox::CaseLock::Take(ToStd(casePath), hold.Lock, holder, problem) ==
                        kelvox::CaseLock::Outcome::HeldByOther;
    }
    kelvox::ReadCase read;
    read.Store = std::move(store);
    read.Worksheet = std::move(rows);
    install(std::move(read), casePath, std::move(hold), kelvox::StampOf(ToStd(casePath)));
    m_state.CaseChanged.restore(true);
    showFirstPage();
    m_window.page().RecalcAndRefresh(false);
}

void FileCommands::Close()
{
    m_lock.reset();
}

void FileCommands::ChooseDefaultLocation(int tag)
{
    QString &folder = tag == 0 ? m_state.ClientFileFolder : m_state.RtfWorkFolder;
    const QString title = tag == 0 ? QStringLiteral("Select client file folder (kvx)")
                                   : QStringLiteral("Select temporary send to word processor folder (RTF)");
    const QString chosen = Prompter::instance().existingFolder(&m_window, title, folder);
    if (!chosen.isEmpty())
        folder = chosen;
}

void FileCommands::RefreshRecentMenu()
{
    std::vector<std::string> recent = ToStd(m_state.RecentFiles);
    const std::vector<std::string> captions = kelvox::RefreshRecentFiles(recent);
    m_state.RecentFiles = ToQ(recent);
    m_window.action(QStringLiteral("HX_Line"))->setVisible(!captions.empty());
    m_window.action(QStringLiteral("mnuExitLine"))->setVisible(true);
    for (int i = 0; i < static_cast<int>(kelvox::kRecentFilesShown); ++i) {
        QAction *item = m_window.action(QStringLiteral("HX%1").arg(i));
        const bool shown = i < static_cast<int>(captions.size());
        if (shown)
            item->setText(ToQ(captions[static_cast<std::size_t>(i)]));
        item->setVisible(shown);
        m_window.action(QStringLiteral("mnuOpenRecent%1").arg(i))->setVisible(false);
    }
}

void FileCommands::showFirstPage()
{
    m_state.CurrentPageType = -1;
    m_state.CurrentCopy = -1;
    m_window.RequestPage(0);
}

void FileCommands::dropStalePage()
{
    m_window.page().ClearPage();
    m_state.CurrentPageType = -1;
    m_state.CurrentCopy = -1;
    m_window.UpdateMenuItems();
}

void FileCommands::setFileName(const QString &path)
{
    m_state.CurrentFileName = path;
    m_window.UpdateCaption();
}

void FileCommands::insertRecentFile(const QString &path, bool refresh)
{
    std::vector<std::string> recent = ToStd(m_state.RecentFiles);
    if (!kelvox::InsertRecentFile(recent, ToStd(path)))
        return;
    m_state.RecentFiles = ToQ(recent);
    if (refresh)
        RefreshRecentMenu();
}
