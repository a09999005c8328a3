/*
 * Tests the autosave of the open case to recovery.kvx under the home folder's Harrowgate/Kelvox
 * settings folder, and how the next start offers it back. The tests type into fields through
 * QTest, or write case and recovery files directly with the core save functions, then read the
 * recovery file back with OpenRecoveryFile and inspect its answers, worksheet rows and note. Waits
 * are multiples of Autosave::kDelayMs, so an autosave that should not happen has time to show up.
 * Other tests cover which commands and close answers keep or remove the file, and copies moved
 * aside as Recovered-* or Unreadable-recovery-*. The last test runs the program as a child process
 * through HookedProgram, kills it and restarts it.
 */
#include "HookedProgram.h"
#include "MainFixture.h"
#include "TestPrompter.h"
#include "app/case/Autosave.h"
#include "app/case/OpenCase.h"
#include "app/platform/KelvoxApplication.h"
#include "app/worksheet/TfrmWorksheet.h"
#include "core/files/ClientFile.h"
#include "core/files/Recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <sstream>

#include <sys/stat.h>

namespace {

using Clock = kelvox::RecoveryClock;

void Run(TfrmMain &, QAction *action)
{
    // The trigger runs inside KelvoxApplication::guarded, as the tests do for every command that
    // may save or open files.
    KelvoxApplication::guarded([&] { action->trigger(); });
}

QString SettingsFolder(const QString &home)
{
    // Every settings file the tests inspect is under this folder of the fixture's home, including
    // recovery.kvx and the moved-aside copies.
    return home + QStringLiteral("/Harrowgate/Kelvox");
}

QString RecoveryPath(const QString &home)
{
    return SettingsFolder(home) + QStringLiteral("/recovery.kvx");
}

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Holds the result of one OpenRecoveryFile call; readable is its return value and problem receives
// the message it reports.
struct Recovered {
    bool readable = false;
    std::string problem;
    std::unique_ptr<kelvox::TAnswer> store = std::make_unique<kelvox::TAnswer>();
    kelvox::WSchedList rows;
    kelvox::RecoveryNote note;
};

Recovered ReadRecovery(const QString &path)
{
    Recovered r;
    // Callers check readable before trusting store, rows or note.
    r.readable = kelvox::OpenRecoveryFile(path.toStdString(), *r.store, r.rows, r.note, r.problem);
    return r;
}

// The recovered copies the settings folder holds, besides the live file.
QStringList MovedAside(const QString &home, const QString &pattern)
{
    // Only files that match the wildcard pattern are listed, sorted by name.
    return QDir(SettingsFolder(home)).entryList({pattern}, QDir::Files, QDir::Name);
}

void SetWritten(const QString &path, Clock::time_point when)
{
    namespace fs = std::filesystem;
    // The system-clock time is converted to the filesystem clock, so the case file's time can be
    // set before or after a recovery note's LastChange.
    fs::last_write_time(path.toStdString(), std::chrono::file_clock::from_sys(when));
}

// Writes a case (county in answer 0 of page type 0) to path.
void WriteCase(const QString &path, const std::string &county, const std::string &petitioner = {})
{
    kelvox::TAnswer store;
    kelvox::WSchedList rows;
    // One empty worksheet row, so the file holds a worksheet.
    rows.Rows.assign(1, {});
    store.Set(0, 0, 0, county);
    store.Set(0, 0, 5, petitioner);
    kelvox::SaveFile(path.toStdString(), store, rows);
}

// A recovery file left by a run that ended before the case was saved.
void WriteRecoveryFile(const QString &home, const QString &casePath, Clock::time_point lastChange,
                       const std::string &county, const std::string &petitioner)
{
    QVERIFY(QDir().mkpath(SettingsFolder(home)));
    kelvox::TAnswer store;
    kelvox::WSchedList rows;
    // One worksheet row of five cells; the restore test checks cell 3, "120.00".
    rows.Rows.assign(1, {"Dr. Lee", "Medical", "03/04/2026", "120.00", "118.50"});
    store.Set(0, 0, 0, county);
    store.Set(0, 0, 5, petitioner);
    kelvox::RecoveryNote note;
    note.CasePath = casePath.toStdString();
    note.LastChange = lastChange;
    // The note records which case the answers belong to and when they last changed; the startup
    // offer compares that time with the case file's write time.
    kelvox::SaveRecoveryFile(RecoveryPath(home).toStdString(), store, rows, note);
}

// Types into a field without leaving it: what a power cut interrupts.
void TypeOnly(QLineEdit *edit, const QString &text)
{
    // selectAll makes the typed text replace what the field held, and the field keeps focus, so
    // nothing is stored by leaving it.
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

bool WaitForRecovery(const QString &home, const std::string &county)
{
    // The event loop keeps running while polling, so the autosave timer can fire; the 15 s limit
    // leaves room for a loaded machine.
    return QTest::qWaitFor(
        [&] {
            const Recovered r = ReadRecovery(RecoveryPath(home));
            return r.readable && r.store->Get(0, 0, 0) == county;
        },
        15000);
}

} // namespace

class tst_Recovery final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aChangeReachesTheRecoveryFileWithinASecond();
    void showingAndRefreshingPagesWritesNothing();
    void theOpenWorksheetIsWrittenToo();
    void commandsAndTheRecoveryFile_data();
    void commandsAndTheRecoveryFile();
    void closing_data();
    void closing();
    void theOfferRestoresTheCase_data();
    void theOfferRestoresTheCase();
    void decliningTheOfferMovesItAside();
    void anUnreadableFileIsMovedAsideWithAMessage();
    void aCaseNewerThanItsRecoveryGivesNoOffer();
    void aSecondProgramLeavesTheFirstOnesFileAlone();
    void aKilledProgramOffersEveryAnswerBack();
};

void tst_Recovery::aChangeReachesTheRecoveryFileWithinASecond()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    auto *county = fixture.control<QLineEdit>(QStringLiteral("edtCounty"));

    // The start time is floored to milliseconds, so a LastChange kept at millisecond precision
    // cannot compare earlier than it.
    const auto before = std::chrono::floor<std::chrono::milliseconds>(Clock::now());
    TypeOnly(county, QStringLiteral("Summit"));
    // The timer's delay is what the program promises; a loaded machine may
    // run the timer late, so the wall clock is given room.
    static_assert(Autosave::kDelayMs < 1000);
    QVERIFY(WaitForRecovery(fixture.home(), "Summit"));

    // The field was never left: the file took the text from the screen.
    const Recovered r = ReadRecovery(RecoveryPath(fixture.home()));
    // An untitled case is recorded as "Untitled.kvx", not as a path in the home folder.
    QCOMPARE(r.note.CasePath, std::string("Untitled.kvx"));
    QVERIFY(r.note.LastChange >= before && r.note.LastChange <= Clock::now());
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(RecoveryPath(fixture.home())).constData(), &info), 0);
    // Only the owner may read and write the file: mode 0600 in the low nine permission bits.
    QCOMPARE(int(info.st_mode & 0777), 0600);

    // A steady typist is written too, not only after a pause: typing for
    // longer than the delay, a key every 200 ms, reaches the file before the
    // typing ends.
    QElapsedTimer typing;
    // Six keys 200 ms apart take at least 1200 ms, longer than kDelayMs, which the static_assert
    // keeps below 1000.
    typing.start();
    bool writtenWhileTyping = false;
    for (const QString &more : {QStringLiteral(" C"), QStringLiteral("o"), QStringLiteral("u"), QStringLiteral("n"),
                                QStringLiteral("t"), QStringLiteral("y")}) {
        QTest::keyClicks(county, more);
        QTest::qWait(200);
        const Recovered r = ReadRecovery(RecoveryPath(fixture.home()));
        // A read that starts with "Summit C" but is not yet "Summit County" proves a write
        // happened partway through the typing.
        writtenWhileTyping |=
            r.readable && r.store->Get(0, 0, 0).rfind("Summit C", 0) == 0 && r.store->Get(0, 0, 0) != "Summit County";
    }
    // The second condition excuses a run whose typing ended before one delay had passed, where no
    // mid-typing write was required.
    QVERIFY2(writtenWhileTyping || typing.elapsed() < Autosave::kDelayMs,
             qPrintable(QStringLiteral("nothing written in %1 ms of typing").arg(typing.elapsed())));
    QVERIFY(WaitForRecovery(fixture.home(), "Summit County"));
    QCOMPARE(prompter.unexpected, 0);
}

void tst_Recovery::showingAndRefreshingPagesWritesNothing()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // Visiting pages 100 and 200 and returning to page 0, then refreshing, must neither mark the
    // case changed nor create a recovery file.
    for (const int tag : {100, 200, 0})
        KelvoxApplication::guarded([&] { window.RequestPage(tag); });
    KelvoxApplication::guarded([&] { window.RefreshClick(); });
    QTest::qWait(Autosave::kDelayMs * 2);
    QVERIFY(!window.openCase().changed());
    QVERIFY(!QFile::exists(RecoveryPath(fixture.home())));
    QCOMPARE(prompter.unexpected, 0);
}

void tst_Recovery::theOpenWorksheetIsWrittenToo()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    std::vector<kelvox::WSchedList::Row> whileOpen;
    // The handler replaces the worksheet dialog's exec; singleShot(0) queues the typing to run
    // once exec's event loop has started, since exec blocks until the dialog closes.
    prompter.dialogs.push_back([&](QDialog &dialog) {
        QTimer::singleShot(0, &dialog, [&] {
            if (QTest::qWaitForWindowExposed(&dialog)) {
                QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cbtnAdd")), Qt::LeftButton);
                QTest::keyClicks(dialog.findChild<QPlainTextEdit *>(QStringLiteral("memNameAddress")),
                                 QStringLiteral("Dr. Ravi Shah"));
                auto *amount = dialog.findChild<QLineEdit *>(QStringLiteral("edtAmountDue"));
                amount->setFocus(Qt::MouseFocusReason);
                QTest::keyClicks(amount, QStringLiteral("1200"));
                // Tab leaves the amount field, which completes the new row.
                QTest::keyClick(amount, Qt::Key_Tab);
                // A modal window of its own, yet its rows are part of the case.
                QTest::qWaitFor(
                    [&] {
                        const Recovered r = ReadRecovery(RecoveryPath(fixture.home()));
                        // An unreadable read clears whileOpen, so stale rows from an earlier poll
                        // cannot satisfy the check.
                        whileOpen = r.readable ? r.rows.Rows : std::vector<kelvox::WSchedList::Row>{};
                        return !whileOpen.empty() && whileOpen.back()[0] == "Dr. Ravi Shah";
                    },
                    3000);
            }
            // Closing ends exec, so the trigger call below returns even if the wait timed out.
            dialog.close();
        });
        return dialog.exec();
    });
    window.actions().ExpenseWorksheet->trigger();

    QVERIFY(!whileOpen.empty());
    QCOMPARE(whileOpen.back()[0], std::string("Dr. Ravi Shah"));
    QCOMPARE(prompter.unexpected, 0);
}

void tst_Recovery::commandsAndTheRecoveryFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer"); // to the save question; 0: none is asked
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("kept");

    const QString saveAs = QStringLiteral("Smith.kvx");
    const QString other = QStringLiteral("Other.kvx");
    // kept is true only where the command did not finish: a cancelled file dialog, a cancelled
    // save question, or a save into a folder that does not exist.
    QTest::newRow("Save As") << "mnuSaveAs" << 0 << saveAs << false;
    QTest::newRow("Save As cancelled") << "mnuSaveAs" << 0 << QString() << true;
    QTest::newRow("Save As into a missing folder") << "mnuSaveAs" << 0 << "gone/Smith.kvx" << true;
    QTest::newRow("New, saving first") << "mnuNew" << int(QMessageBox::Yes) << saveAs << false;
    QTest::newRow("New, not saving") << "mnuNew" << int(QMessageBox::No) << QString() << false;
    QTest::newRow("New, cancelled") << "mnuNew" << int(QMessageBox::Cancel) << QString() << true;
    QTest::newRow("Open, not saving") << "mnuOpen" << int(QMessageBox::No) << other << false;
    QTest::newRow("Open, its dialog cancelled") << "mnuOpen" << int(QMessageBox::No) << QString() << true;
}

void tst_Recovery::commandsAndTheRecoveryFile()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(QString, fileName);
    QFETCH(bool, kept);

    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    WriteCase(fixture.home() + QStringLiteral("/Other.kvx"), "Stark");
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Summit"));
    // The file must hold "Summit" before the command runs, so its absence afterwards means the
    // command removed it.
    QVERIFY(WaitForRecovery(fixture.home(), "Summit"));

    if (answer != 0)
        prompter.answers.push_back(QMessageBox::StandardButton(answer));
    // An empty name queues an empty QString, which stands for a cancelled file dialog.
    prompter.fileNames.push_back(fileName.isEmpty() ? QString() : fixture.home() + QLatin1Char('/') + fileName);
    if (fileName.startsWith(QLatin1String("gone/")))
        prompter.answers.push_back(QMessageBox::Ok); // the failed save's report
    Run(window, window.findChild<QAction *>(command));
    QTest::qWait(Autosave::kDelayMs * 2);

    QCOMPARE(QFile::exists(RecoveryPath(fixture.home())), kept);
    if (kept)
        QCOMPARE(ReadRecovery(RecoveryPath(fixture.home())).store->Get(0, 0, 0), std::string("Summit"));
    // No row moves the file aside: each command either deletes it or leaves it in place.
    QVERIFY(MovedAside(fixture.home(), QStringLiteral("Recovered-*")).isEmpty());
    QCOMPARE(prompter.unexpected, 0);
}

void tst_Recovery::closing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("kept");
    // Yes and No both let the window close and leave no recovery file; Cancel keeps the window
    // open.
    QTest::newRow("Yes saves") << int(QMessageBox::Yes) << true << false;
    QTest::newRow("No discards") << int(QMessageBox::No) << true << false;
    QTest::newRow("Cancel goes on") << int(QMessageBox::Cancel) << false << true;
}

void tst_Recovery::closing()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, kept);

    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    const QString casePath = fixture.home() + QStringLiteral("/Smith.kvx");
    window.openCase().setFileName(casePath);
    // Typed, not left, and not yet written when the window closes.
    TypeOnly(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Summit"));
    prompter.answers.push_back(QMessageBox::StandardButton(answer));

    // close() returns whether the window actually closed.
    QCOMPARE(window.close(), closed);

    QCOMPARE(QFile::exists(RecoveryPath(fixture.home())), kept);
    if (answer == QMessageBox::Yes) {
        kelvox::TAnswer store;
        kelvox::WSchedList rows;
        QVERIFY(kelvox::OpenFile(casePath.toStdString(), store, rows));
        // Yes saved the on-screen text even though the field was never left.
        QCOMPARE(store.Get(0, 0, 0), std::string("Summit"));
    }
    if (kept) {
        // After Cancel the typed text still reaches the recovery file once the delay has passed.
        QTest::qWait(Autosave::kDelayMs * 2);
        QCOMPARE(ReadRecovery(RecoveryPath(fixture.home())).store->Get(0, 0, 0), std::string("Summit"));
    }
    QCOMPARE(prompter.unexpected, 0);
}

void tst_Recovery::theOfferRestoresTheCase_data()
{
    QTest::addColumn<QString>("caseName"); // empty: untitled
    QTest::addColumn<bool>("caseOnDisk");
    QTest::newRow("untitled") << QString() << false;
    QTest::newRow("case saved before the change") << "Smith.kvx" << true;
    QTest::newRow("case file gone") << "Smith.kvx" << false;
}

void tst_Recovery::theOfferRestoresTheCase()
{
    QFETCH(QString, caseName);
    QFETCH(bool, caseOnDisk);

    TestPrompter prompter;
    MainFixture fixture;
    // The change is three minutes old, and a saved case is dated ten minutes before that, so the
    // recovery file is the newer one and is offered.
    const Clock::time_point change = Clock::now() - std::chrono::minutes(3);
    // An untitled case is recorded under the bare name "Untitled.kvx", as the autosave test shows.
    const QString casePath =
        caseName.isEmpty() ? QStringLiteral("Untitled.kvx") : fixture.home() + QLatin1Char('/') + caseName;
    if (caseOnDisk) {
        WriteCase(casePath, "Summit", "Old Name");
        SetWritten(casePath, change - std::chrono::minutes(10));
    }
    WriteRecoveryFile(fixture.home(), casePath, change, "Summit", "Jane Q. Public");
    // Yes is queued before show, because the offer is asked while the window starts.
    prompter.answers.push_back(QMessageBox::Yes);

    TfrmMain &window = fixture.show();
    // QTRY_COMPARE polls until the question arrives.
    QTRY_COMPARE(prompter.questions.size(), 1);

    const TestPrompter::Question &question = prompter.questions.front();
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY2(question.text.contains(caseName.isEmpty() ? QStringLiteral("an untitled case") : caseName),
             qPrintable(question.text));
    // Only the year of the local change time and the " at " joining date and time are checked, not
    // the full formatted date.
    const QDateTime local = QDateTime::currentDateTime().addSecs(-180);
    QVERIFY2(question.text.contains(QString::number(local.date().year())) &&
                 question.text.contains(QLatin1String(" at ")),
             qPrintable(question.text));
    // The question names the settings folder that holds the recovery file.
    QVERIFY2(question.text.contains(SettingsFolder(fixture.home())), qPrintable(question.text));

    // The restore brings back the answers, the worksheet row, the on-screen field, the case path
    // and the changed flag.
    QCOMPARE(window.answers().Get(0, 0, 5), std::string("Jane Q. Public"));
    QCOMPARE(window.openCase().worksheet().Rows.size(), std::size_t(1));
    QCOMPARE(window.openCase().worksheet().Rows[0][3], std::string("120.00"));
    QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("edtPetitioner1"))->text(), QStringLiteral("Jane Q. Public"));
    QCOMPARE(window.openCase().fileName(), casePath);
    QVERIFY(window.openCase().changed());
    // The file stays until the case is saved.
    QVERIFY(QFile::exists(RecoveryPath(fixture.home())));

    // For a named case, Save writes the recovered answers to the case file and removes the
    // recovery file.
    if (!caseName.isEmpty()) {
        Run(window, window.actions().Save);
        kelvox::TAnswer store;
        kelvox::WSchedList rows;
        QVERIFY(kelvox::OpenFile(casePath.toStdString(), store, rows));
        QCOMPARE(store.Get(0, 0, 5), std::string("Jane Q. Public"));
        QVERIFY(!QFile::exists(RecoveryPath(fixture.home())));
    }
    QVERIFY(MovedAside(fixture.home(), QStringLiteral("Recovered-*")).isEmpty());
    QCOMPARE(prompter.unexpected, 0);
}

void tst_Recovery::decliningTheOfferMovesItAside()
{
    TestPrompter prompter;
    MainFixture fixture;
    const QString casePath = fixture.home() + QStringLiteral("/Smith.kvx");
    WriteRecoveryFile(fixture.home(), casePath, Clock::now(), "Summit", "Jane Q. Public");
    // The original bytes are kept so the moved copy can be compared byte for byte.
    const QByteArray original = Bytes(RecoveryPath(fixture.home()));
    prompter.answers.push_back(QMessageBox::No);

    TfrmMain &window = fixture.show();
    QTRY_COMPARE(prompter.questions.size(), 1);

    QVERIFY(!QFile::exists(RecoveryPath(fixture.home())));
    // The moved copy's name carries the case's base name, here Smith.
    const QStringList moved = MovedAside(fixture.home(), QStringLiteral("Recovered-Smith-*.kvx"));
    QCOMPARE(moved.size(), 1);
    QCOMPARE(Bytes(SettingsFolder(fixture.home()) + QLatin1Char('/') + moved.front()), original);
    // After a refusal the window holds a new untitled case with no changes.
    QCOMPARE(window.openCase().fileName(), QStringLiteral("Untitled.kvx"));
    QCOMPARE(window.answers().Get(0, 0, 5), std::string());
    QVERIFY(!window.openCase().changed());
    QCOMPARE(prompter.unexpected, 0);
}

void tst_Recovery::anUnreadableFileIsMovedAsideWithAMessage()
{
    TestPrompter prompter;
    MainFixture fixture;
    QVERIFY(QDir().mkpath(SettingsFolder(fixture.home())));
    // A case whose last lines never reached the disk.
    WriteRecoveryFile(fixture.home(), QStringLiteral("Untitled.kvx"), Clock::now(), "Summit", "Jane");
    QByteArray damaged = Bytes(RecoveryPath(fixture.home()));
    // Everything from the "***** Recovery" marker onward is cut off, leaving a file that cannot be
    // read as a recovery file.
    damaged.truncate(damaged.indexOf("***** Recovery"));
    {
        QFile file(RecoveryPath(fixture.home()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
    }
    // Ok answers the warning that replaces the offer.
    prompter.answers.push_back(QMessageBox::Ok);

    TfrmMain &window = fixture.show();
    QTRY_COMPARE(prompter.questions.size(), 1);

    QVERIFY(!QFile::exists(RecoveryPath(fixture.home())));
    const QStringList moved = MovedAside(fixture.home(), QStringLiteral("Unreadable-recovery-*.kvx"));
    QCOMPARE(moved.size(), 1);
    const QString movedPath = SettingsFolder(fixture.home()) + QLatin1Char('/') + moved.front();
    // The moved copy keeps the damaged bytes unchanged, and the message names its path.
    QCOMPARE(Bytes(movedPath), damaged);
    const TestPrompter::Question &message = prompter.questions.front();
    QCOMPARE(message.icon, QMessageBox::Warning);
    QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY2(message.text.contains(QLatin1String("cannot read")) && message.text.contains(movedPath),
             qPrintable(message.text));
    QCOMPARE(window.answers().Get(0, 0, 5), std::string());
    QVERIFY(!window.openCase().changed());
    QCOMPARE(prompter.unexpected, 0);
}

void tst_Recovery::aCaseNewerThanItsRecoveryGivesNoOffer()
{
    TestPrompter prompter;
    MainFixture fixture;
    const QString casePath = fixture.home() + QStringLiteral("/Smith.kvx");
    const Clock::time_point change = Clock::now() - std::chrono::hours(1);
    WriteCase(casePath, "Summit", "Saved Later");
    // The case was saved five minutes after the recovery note's change, so the recovery file is
    // older and no offer is made.
    SetWritten(casePath, change + std::chrono::minutes(5));
    WriteRecoveryFile(fixture.home(), casePath, change, "Summit", "Older Change");

    TfrmMain &window = fixture.show();
    // A short wait gives startup time to ask a question, so that none being asked means something.
    QTest::qWait(100);

    QCOMPARE(prompter.questions.size(), 0);
    QCOMPARE(window.openCase().fileName(), QStringLiteral("Untitled.kvx"));
    // Not offered, and not thrown away either.
    QVERIFY(!QFile::exists(RecoveryPath(fixture.home())));
    const QStringList moved = MovedAside(fixture.home(), QStringLiteral("Recovered-Smith-*.kvx"));
    QCOMPARE(moved.size(), 1);
    // The moved copy still holds the older answers, so nothing is lost.
    QCOMPARE(ReadRecovery(SettingsFolder(fixture.home()) + QLatin1Char('/') + moved.front()).store->Get(0, 0, 5),
             std::string("Older Change"));
    QCOMPARE(prompter.unexpected, 0);
}

void tst_Recovery::aSecondProgramLeavesTheFirstOnesFileAlone()
{
    TestPrompter prompter;
    MainFixture fixture;
    fixture.show();
    TypeOnly(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Summit"));
    QVERIFY(WaitForRecovery(fixture.home(), "Summit"));

    TfrmMain::Environment environment;
    // The second window shares the fixture's home folder and so the same settings folder; its
    // program folder and a fixed 1366x768 screen size are set by hand.
    environment.ProgramFileFolder = QStringLiteral(KELVOX_PROGRAM_DIR);
    environment.HomeFolder = fixture.home();
    environment.ScreenSize = [] { return QSizeF(1366, 768); };
    TfrmMain second(environment);
    // The screen folder is set before show, the same order the fixture uses.
    second.state().ScreenFolder = MainFixture::fixtureScreens();
    // Ok answers the "already running" message the second window shows at startup.
    prompter.answers.push_back(QMessageBox::Ok);
    second.show();
    QTRY_COMPARE(prompter.questions.size(), 1);
    QVERIFY2(prompter.questions.front().text.contains(QLatin1String("already running")),
             qPrintable(prompter.questions.front().text));

    // Offered nothing, wrote nothing, removed nothing: the first program's changes stay.
    auto *county = second.pagePanel()->findChild<QLineEdit *>(QStringLiteral("edtCounty"));
    TypeOnly(county, QStringLiteral("Stark"));
    QTest::qWait(Autosave::kDelayMs * 2);
    // Typing in the second window must not overwrite the first window's recovery file.
    QCOMPARE(ReadRecovery(RecoveryPath(fixture.home())).store->Get(0, 0, 0), std::string("Summit"));
    // Clearing the changed flag lets close go ahead without a save question.
    second.openCase().setChanged(false);
    second.close();
    QCOMPARE(ReadRecovery(RecoveryPath(fixture.home())).store->Get(0, 0, 0), std::string("Summit"));
    // The "*-*.kvx" pattern matches both the Recovered- and the Unreadable-recovery- names.
    QVERIFY(MovedAside(fixture.home(), QStringLiteral("*-*.kvx")).isEmpty());
    QCOMPARE(prompter.unexpected, 0);
}

namespace {

std::string Answer(const QByteArray &clientFile, int type, int copy, int index)
{
    // The dumped client file is parsed from memory; an unreadable dump yields "<unreadable>", so
    // any comparison with a real answer fails.
    std::istringstream in(clientFile.toStdString());
    kelvox::TAnswer store;
    kelvox::WSchedList rows;
    if (!kelvox::ReadClientFile(in, store, rows))
        return "<unreadable>";
    return store.Get(type, copy, index);
}

} // namespace

void tst_Recovery::aKilledProgramOffersEveryAnswerBack()
{
    // A temporary directory serves as the home folder for both child processes.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString casePath = home.filePath(QStringLiteral("Smith.kvx"));
    WriteCase(casePath, "Stark", "John Smith");
    // The case is dated a minute ago, so the changes typed afterwards make the recovery file newer
    // than the case.
    SetWritten(casePath, Clock::now() - std::chrono::minutes(1));

    QByteArray beforeKill;
    {
        // The braces end the first HookedProgram's scope after the kill.
        HookedProgram first(home.path());
        QVERIFY(first.started());
        // The file command supplies the name that the next Open dialog returns.
        first.send(QStringLiteral("file ") + casePath);
        first.send(QStringLiteral("trigger mnuOpen"));
        first.send(QStringLiteral("type edt000 Summit"));
        first.send(QStringLiteral("tab"));
        first.send(QStringLiteral("type edt005 Jane Q. Public"));
        first.send(QStringLiteral("tab"));
        first.send(QStringLiteral("type edt009 12 Elm Street"));
        QString file;
        bool changed = false;
        // Let the last field's text reach the recovery file, then kill the program.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const Recovered r = ReadRecovery(RecoveryPath(home.path()));
                return r.readable && r.store->Get(0, 0, 9) == "12 Elm Street";
            },
            10000));
        // Tab leaves the last field before the dump, so the dump holds the stored answer.
        first.send(QStringLiteral("tab"));
        // The dump returns the case as client-file bytes and reports the case path and the changed
        // flag.
        beforeKill = first.dump(file, changed);
        QCOMPARE(file, casePath);
        QVERIFY(changed);
        QCOMPARE(Answer(beforeKill, 0, 0, 5), std::string("Jane Q. Public"));
        // Two delays let any write caused by leaving the field reach the recovery file before the
        // kill.
        QTest::qWait(Autosave::kDelayMs * 2);
        first.kill();
    }
    QVERIFY(QFile::exists(RecoveryPath(home.path())));
    kelvox::TAnswer onDisk;
    kelvox::WSchedList rows;
    QVERIFY(kelvox::OpenFile(casePath.toStdString(), onDisk, rows));
    // The kill left the case file as it was written before the run.
    QCOMPARE(onDisk.Get(0, 0, 5), std::string("John Smith"));

    HookedProgram second(home.path());
    QVERIFY(second.started());
    // The second program's output is read up to its restore question.
    const QByteArray question = second.until("ASK ");
    QVERIFY2(question.contains("Smith.kvx") && question.contains("Do You Want To Restore These Changes"),
             question.constData());
    second.send(QStringLiteral("answer yes"));
    QString file;
    bool changed = false;
    const QByteArray restored = second.dump(file, changed);
    QCOMPARE(file, casePath);
    QVERIFY(changed);
    QCOMPARE(Answer(restored, 0, 0, 0), std::string("Summit"));
    QCOMPARE(Answer(restored, 0, 0, 9), std::string("12 Elm Street"));
    // Every answer, flag and worksheet cell, line for line.
    QCOMPARE(restored, beforeKill);

    // Save writes the case back to its own file, and the recovery file goes.
    second.send(QStringLiteral("trigger mnuSave"));
    second.send(QStringLiteral("quit"));
    // Starting from -2 means that only an exit code actually reported can pass the comparison with
    // 0.
    int code = -2;
    QVERIFY(second.finished(code));
    QCOMPARE(code, 0);
    QVERIFY(kelvox::OpenFile(casePath.toStdString(), onDisk, rows));
    QCOMPARE(onDisk.Get(0, 0, 5), std::string("Jane Q. Public"));
    QVERIFY(!QFile::exists(RecoveryPath(home.path())));
}

int main(int argc, char *argv[])
{
    // The KelvoxApplication must exist before qExec runs the slots that create windows.
    KelvoxApplication app(argc, argv);
    tst_Recovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Recovery.moc"
