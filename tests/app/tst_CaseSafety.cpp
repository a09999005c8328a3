/*
 * Tests how the program guards case files: read-only files, links, files changed on disk, two
 * programs on one case, the test hook's own behavior, lock files and leftover cleanup at start.
 * In-process tests pair MainFixture with a TestPrompter. Multi-process tests start kelvox_hooked
 * through HookedProgram and drive it over stdin.
 */
#include "HookedProgram.h"
#include "MainFixture.h"
#include "TestPrompter.h"
#include "app/case/OpenCase.h"
#include "app/platform/KelvoxApplication.h"
#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/files/CaseLock.h"
#include "core/files/ClientFile.h"
#include "core/files/Leftovers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

void Run(TfrmMain &, QAction *action)
{
    // guarded catches whatever the action throws and sends it to the general error report, so a
    // failed save arrives at the prompter as a question.
    KelvoxApplication::guarded([&] { action->trigger(); });
}

// Unlike the WriteCase in CaseFiles.cpp, this adds no row and saves with HardLinks::Split.
void WriteCase(const QString &path, const std::string &county)
{
    kelvox::TAnswer store;
    kelvox::WSchedList rows;
    store.Set(0, 0, 0, county);
    kelvox::SaveFile(path.toStdString(), store, rows, kelvox::HardLinks::Split);
}

std::string ReadCounty(const QString &path)
{
    kelvox::TAnswer store;
    kelvox::WSchedList rows;
    // A throw from OpenFile also reads as "<unreadable>", so a broken file fails a comparison
    // instead of aborting the test.
    try {
        if (!kelvox::OpenFile(path.toStdString(), store, rows))
            return "<unreadable>";
    } catch (const std::exception &) {
        return "<unreadable>";
    }
    return store.Get(0, 0, 0);
}

// Opens path in the window and types county over the county field.
void OpenAndEdit(MainFixture &fixture, TestPrompter &prompter, const QString &path, const QString &county)
{
    // The name is queued before Open triggers, so the Open chooser takes it.
    prompter.fileNames.push_back(path);
    Run(fixture.window(), fixture.window().actions().Open);
    QCOMPARE(fixture.window().openCase().fileName(), path);
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), county);
}

} // namespace

class tst_CaseSafety final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readOnlyCaseIsReportedAndStays();
    void symbolicLinkIsSavedAtItsTarget();
    void saveAsksBeforeReplacing_data();
    void saveAsksBeforeReplacing();
    void twoProgramsOnOneCase();
    void theTestHookAnswersAfterAFailedCommand();
    void theShippedProgramTakesNoCommands();
    void aLockThatCannotBeCreatedSaysAutosaveIsOff();
    void leftoversAreRemovedAtStart();
};

void tst_CaseSafety::readOnlyCaseIsReportedAndStays()
{
    TestPrompter prompter;
    MainFixture fixture;
    fixture.show();
    const QString path = fixture.home() + QStringLiteral("/smith.kvx");
    WriteCase(path, "Adams");
    OpenAndEdit(fixture, prompter, path, QStringLiteral("Summit"));
    // The file is made read-only only after opening, so the open succeeds and only the save meets
    // the permission error.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Ok answers the error report.
    prompter.answers.push_back(QMessageBox::Ok);

    Run(fixture.window(), fixture.window().actions().Save);

    QCOMPARE(prompter.questions.size(), 1);
    QCOMPARE(prompter.questions.front().icon, QMessageBox::Critical);
    QVERIFY2(prompter.questions.front().text.contains(QLatin1String("no permission")),
             qPrintable(prompter.questions.front().text));
    // The failed save leaves the case marked changed and the file with its old county.
    QVERIFY(fixture.window().openCase().changed());
    QCOMPARE(ReadCounty(path), std::string("Adams"));
    QVERIFY(!(QFileInfo(path).permissions() & QFileDevice::WriteOwner));
    QCOMPARE(prompter.unexpected, 0);
}

void tst_CaseSafety::symbolicLinkIsSavedAtItsTarget()
{
    TestPrompter prompter;
    MainFixture fixture;
    fixture.show();
    QVERIFY(QDir(fixture.home()).mkpath(QStringLiteral("shared")));
    const QString target = fixture.home() + QStringLiteral("/shared/smith.kvx");
    const QString link = fixture.home() + QStringLiteral("/smith.kvx");
    WriteCase(target, "Adams");
    QVERIFY(QFile::link(target, link));
    OpenAndEdit(fixture, prompter, link, QStringLiteral("Summit"));

    Run(fixture.window(), fixture.window().actions().Save);

    // The link must still be a link to the same target, and the edit must be in the target.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(ReadCounty(target), std::string("Summit"));
    QVERIFY(!fixture.window().openCase().changed());
    QCOMPARE(prompter.unexpected, 0);
}

void tst_CaseSafety::saveAsksBeforeReplacing_data()
{
    QTest::addColumn<bool>("hardLink");
    QTest::addColumn<QString>("question");
    QTest::newRow("a file with another name") << true << "smith.kvx is also filed under 1 other name(s) (hard links)";
    QTest::newRow("a file changed on disk") << false << "smith.kvx was changed on disk";
}

// No leaves the file as it is and the case changed; Yes saves.
void tst_CaseSafety::saveAsksBeforeReplacing()
{
    QFETCH(bool, hardLink);
    QFETCH(QString, question);
    TestPrompter prompter;
    MainFixture fixture;
    fixture.show();
    const QString path = fixture.home() + QStringLiteral("/smith.kvx");
    const QString other = fixture.home() + QStringLiteral("/smith-2026.kvx");
    WriteCase(path, "Adams");
    // The second name shares the file's contents, so saving in place would change it too.
    if (hardLink)
        fs::create_hard_link(path.toStdString(), other.toStdString());
    OpenAndEdit(fixture, prompter, path, QStringLiteral("Summit"));
    // With a hard link, the disk still holds what was opened. Without one, the file is rewritten
    // after it was opened.
    const std::string onDisk = hardLink ? "Adams" : "Written Elsewhere";
    if (!hardLink)
        WriteCase(path, onDisk); // another program saves the case meanwhile

    // No must leave the disk as it was and the case still marked changed.
    prompter.answers.push_back(QMessageBox::No);
    Run(fixture.window(), fixture.window().actions().Save);
    QCOMPARE(prompter.questions.size(), 1);
    QVERIFY2(prompter.questions.front().text.contains(question), qPrintable(prompter.questions.front().text));
    QCOMPARE(ReadCounty(path), onDisk);
    QVERIFY(fixture.window().openCase().changed());

    prompter.answers.push_back(QMessageBox::Yes);
    Run(fixture.window(), fixture.window().actions().Save);
    QCOMPARE(ReadCounty(path), std::string("Summit"));
    // After Yes, the other name keeps the old county, so path now has a file of its own.
    if (hardLink)
        QCOMPARE(ReadCounty(other), std::string("Adams"));
    QVERIFY(!fixture.window().openCase().changed());

    // Its own save is no change on disk, and the file has one name now.
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Stark"));
    Run(fixture.window(), fixture.window().actions().Save);
    // The count is still 2, which shows the third save asked nothing.
    QCOMPARE(prompter.questions.size(), 2);
    QCOMPARE(ReadCounty(path), std::string("Stark"));
    QCOMPARE(prompter.unexpected, 0);
}

// The third finding: two programs on one case each saved over the
// other's edits. The second is told who has the case and opens it read-only.
void tst_CaseSafety::twoProgramsOnOneCase()
{
    // Separate homes keep the two programs' settings apart, while the case sits in one shared
    // folder.
    QTemporaryDir shared;
    QTemporaryDir homeA;
    QTemporaryDir homeB;
    const QString path = shared.filePath(QStringLiteral("Smith.kvx"));
    const QString copy = shared.filePath(QStringLiteral("Smith-B.kvx"));
    WriteCase(path, "Adams");

    HookedProgram a(homeA.path());
    HookedProgram b(homeB.path());
    QVERIFY(a.started() && b.started());
    // The reply is sent ahead, and the hook holds it until the Open chooser asks.
    a.send(QStringLiteral("file ") + path);
    a.send(QStringLiteral("trigger mnuOpen"));
    // Commands run in order, so waiting for the title also waits for the open to finish.
    QCOMPARE(a.title(), QStringLiteral("Smith.kvx[*] \u2014 Kelvox"));
    QVERIFY(QFile::exists(QString::fromStdString(kelvox::CaseLockPath(path.toStdString()))));

    b.send(QStringLiteral("file ") + path);
    b.send(QStringLiteral("trigger mnuOpen"));
    // B's open meets A's lock, and the question must name A's process id and offer Read-Only.
    const QByteArray told = b.until("ASK ");
    QVERIFY2(told.contains("Smith.kvx is in use by") && told.contains("process " + QByteArray::number(a.processId())) &&
                 told.contains("Read-Only"),
             told.constData());
    // Yes takes the read-only offer, which the title then shows.
    b.send(QStringLiteral("answer yes"));
    QCOMPARE(b.title(), QStringLiteral("Smith.kvx (read-only)[*] \u2014 Kelvox"));

    // Both edit; B's Save asks for a name of its own, A's lands in the case.
    b.send(QStringLiteral("type edt000 Stark"));
    b.send(QStringLiteral("tab"));
    b.send(QStringLiteral("trigger mnuSave"));
    // On a read-only case, Save goes to the Save As chooser, and the path sent next answers it.
    QVERIFY(!b.until("CHOOSE File|Save As Dialog").isEmpty());
    b.send(QStringLiteral("file ") + copy);
    QCOMPARE(b.title(), QStringLiteral("Smith-B.kvx[*] \u2014 Kelvox"));
    a.send(QStringLiteral("type edt000 Summit"));
    a.send(QStringLiteral("tab"));
    a.send(QStringLiteral("trigger mnuSave"));
    // quit runs after the save, so A saves before it closes, and an exit code of 0 shows a normal
    // exit.
    a.send(QStringLiteral("quit"));
    int code = -1;
    QVERIFY(a.finished(code));
    QCOMPARE(code, 0);
    // Each program's edit is in its own file, so neither saved over the other.
    QCOMPARE(ReadCounty(path), std::string("Summit"));
    QCOMPARE(ReadCounty(copy), std::string("Stark"));
    // A closed: its lock went, B's on its own file stays until B closes.
    QVERIFY(!QFile::exists(QString::fromStdString(kelvox::CaseLockPath(path.toStdString()))));
    QVERIFY(QFile::exists(QString::fromStdString(kelvox::CaseLockPath(copy.toStdString()))));
    b.send(QStringLiteral("quit"));
    QVERIFY(b.finished(code));
    QVERIFY(!QFile::exists(QString::fromStdString(kelvox::CaseLockPath(copy.toStdString()))));
}

void tst_CaseSafety::theTestHookAnswersAfterAFailedCommand()
{
    QTemporaryDir home;
    HookedProgram program(home.path());
    QVERIFY(program.started());
    // The folder does not exist, so Save As fails to write.
    program.send(QStringLiteral("file ") + home.filePath(QStringLiteral("no-such-folder/case.kvx")));
    program.send(QStringLiteral("trigger mnuSaveAs"));
    const QByteArray report = program.until("ASK ");
    QVERIFY2(report.contains("Cannot write") && report.contains("no-such-folder"), report.constData());
    // Ok closes the error report, and the ping after it must still be answered.
    program.send(QStringLiteral("answer ok"));
    program.send(QStringLiteral("ping"));
    QVERIFY(!program.until("PONG").isEmpty());
    program.send(QStringLiteral("quit"));
    // This answer is queued for any question the close asks.
    program.send(QStringLiteral("answer no"));
    int code = -1;
    QVERIFY(program.finished(code));
    QCOMPARE(code, 0);
}

void tst_CaseSafety::theShippedProgramTakesNoCommands()
{
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    // The shipped program, even with --test-hook, must ignore stdin. After ping and exit it is
    // still running and has printed no PONG.
    program.start(QStringLiteral(KELVOX_PROGRAM_DIR "/kelvox"), {QStringLiteral("--test-hook")});
    QVERIFY(program.waitForStarted(10000));
    program.write("ping\ntrigger mnuExit\n");
    // Long enough for the hooked program to answer, and for its window to be up.
    QTest::qWait(3000);
    QCOMPARE(program.state(), QProcess::Running);
    QVERIFY(!program.readAllStandardOutput().contains("PONG"));
    program.kill();
    program.waitForFinished(5000);
}

void tst_CaseSafety::aLockThatCannotBeCreatedSaysAutosaveIsOff()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.create();
    const QString gone = fixture.home() + QStringLiteral("/not-there");
    // The settings folder is set to one that does not exist before show, so the lock file cannot
    // be created there.
    window.state().SettingsFolder = gone;
    prompter.answers.push_back(QMessageBox::Ok);
    fixture.show();
    // QTRY polls, since the report may come after show returns.
    QTRY_COMPARE(prompter.questions.size(), 1);
    const QString said = prompter.questions.front().text;
    QVERIFY2(said.contains(QLatin1String("cannot create its lock file in ") + gone) &&
                 said.contains(QLatin1String("autosave is off")) && !said.contains(QLatin1String("already running")),
             qPrintable(said));
    QCOMPARE(prompter.unexpected, 0);
}

void tst_CaseSafety::leftoversAreRemovedAtStart()
{
    TestPrompter prompter;
    QTemporaryDir cases;
    MainFixture fixture;
    const QString files = fixture.home() + QStringLiteral("/Harrowgate/Kelvox/Files");
    QVERIFY(QDir().mkpath(files));
    // Each leftover is back-dated two hours, so none of them is fresh.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    const auto leave = [&](const QString &path) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a whole case, half saved");
        file.close();
        fs::last_write_time(path.toStdString(), old);
    };
    // Names starting with .~kvx, in the Files folder and beside a case, must be removed. notes.txt
    // must stay.
    const QString inFiles = files + QStringLiteral("/.~kvxA1b2C3");
    const QString beside = cases.filePath(QStringLiteral(".~kvxD4e5F6"));
    const QString notOurs = cases.filePath(QStringLiteral("notes.txt"));
    leave(inFiles);
    leave(beside);
    leave(notOurs);
    // A folder in the temp folder named with kPdfFolderPrefix, back-dated and holding a file, must
    // be removed as a whole.
    QTemporaryDir conversion(QDir::tempPath() + QStringLiteral("/") + QLatin1String(kelvox::kPdfFolderPrefix) +
                             QStringLiteral("XXXXXX"));
    QVERIFY(conversion.isValid());
    leave(conversion.filePath(QStringLiteral("case.pdf")));
    fs::last_write_time(conversion.path().toStdString(), old);
    {
        QFile ini(fixture.home() + QStringLiteral("/Harrowgate/Kelvox/kelvox.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The settings file lists smith.kvx in the cases folder, which is how the start learns of
        // the folder beside it.
        ini.write(
            ("\r\n\r\n\r\n\r\nWINWORD.EXE\r\n1\r\n" + cases.filePath(QStringLiteral("smith.kvx")) + "\r\n").toUtf8());
    }

    // Cleanup happens during show, so the checks follow at once.
    fixture.show();

    QVERIFY(!QFile::exists(inFiles));
    QVERIFY(!QFile::exists(beside));
    QVERIFY(QFile::exists(notOurs));
    QVERIFY(!QFileInfo::exists(conversion.path()));
    QCOMPARE(prompter.unexpected, 0);
}

int main(int argc, char *argv[])
{
    // The application object must exist before the test object and qExec.
    KelvoxApplication app(argc, argv);
    tst_CaseSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_CaseSafety.moc"
