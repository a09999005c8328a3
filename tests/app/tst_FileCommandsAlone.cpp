/*
 * Runs the file commands New, Save As, Open and Save against a bare case object, with no main
 * window and no screen. Each test builds a Commands fixture: a temporary client-file folder that
 * holds default.kvx, an OpenCase whose first answer is "Summit", a RecordingPage that logs every
 * page hook it is asked for, and spies on the replace, recovery and recent-file signals. A
 * TestPrompter receives the questions and file choices, with answers and file names pushed in
 * beforehand. Each test then checks the prompts, the signal counts, the order of the page hooks,
 * and the case's answers, name and changed flag.
 */
#include "CaseFiles.h"
#include "TestPrompter.h"
#include "app/case/FileCommands.h"
#include "app/case/MainState.h"
#include "app/case/OpenCase.h"
#include "app/platform/KelvoxApplication.h"
#include "app/screens/PageAccess.h"
#include "core/files/ClientFile.h"
#include "core/files/FileError.h"
#include "core/messages/CollectingSink.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// The file commands with the case object and a page that only records what it
// is asked: no main window, no screen.
namespace {

// Each hook appends its own name to calls, so a test can compare which hooks the commands used and
// in what order. Both widget getters return null, so the commands get no worksheet window and no
// panel.
class RecordingPage final : public PageAccess {
public:
    // One entry per call, in call order, with repeats kept.
    QStringList calls;

    void commitField() override { calls << QStringLiteral("commitField"); }
    void commitPage() override { calls << QStringLiteral("commitPage"); }
    void commitWorksheet() override { calls << QStringLiteral("commitWorksheet"); }
    QWidget *worksheetWindow() const override { return nullptr; }
    void refill() override { calls << QStringLiteral("refill"); }
    void dropPage() override { calls << QStringLiteral("dropPage"); }
    void showFirstPage() override { calls << QStringLiteral("showFirstPage"); }
    QWidget *panel() const override { return nullptr; }
};

// The commands over a client-file folder holding default.kvx (county Franklin).
struct Commands {
    // The temporary folder serves as the client-file folder and is removed along with the fixture.
    QTemporaryDir home;
    MainState state;
    OpenCase theCase;
    RecordingPage page;
    // Members are constructed in declaration order, so theCase, state and page already exist when
    // files is built from them. The spies below come after both objects they watch.
    FileCommands files{theCase, state, page, nullptr};
    QSignalSpy replaced{&theCase, &OpenCase::replaced};
    QSignalSpy obsolete{&files, &FileCommands::recoveryObsolete};
    QSignalSpy recent{&files, &FileCommands::recentFilesChanged};

    // County "Franklin" goes into the default case on disk and "Summit" into the open case's
    // answer (0, 0, 0). A test can then tell whether the case it ends with came from the default
    // file or is still the one being edited.
    Commands()
    {
        state.ClientFileFolder = home.path();
        WriteCase(path(QStringLiteral("default.kvx")), "Franklin");
        theCase.answers().Set(0, 0, 0, "Summit");
    }
    // Joins with '/', e.g. a home of "/tmp/x" and "Smith.kvx" give "/tmp/x/Smith.kvx".
    QString path(const QString &name) const { return home.path() + QLatin1Char('/') + name; }
};

} // namespace

class tst_FileCommandsAlone final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newReplacesTheCaseFromTheDefaultCase_data();
    void newReplacesTheCaseFromTheDefaultCase();
    void saveAsWritesTheCaseUnderItsNewName();
    void aRefusedFileLeavesTheOpenCase();
    void aFailedSaveKeepsTheChanges();
};

// An answer of 0 means nothing is queued. An unchanged case must be replaced without a question, a
// changed case answered No is replaced, and a changed case answered Cancel is kept.
void tst_FileCommandsAlone::newReplacesTheCaseFromTheDefaultCase_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("unchanged, not asked") << false << 0 << true;
    QTest::newRow("changed, No") << true << int(QMessageBox::No) << true;
    QTest::newRow("changed, Cancel") << true << int(QMessageBox::Cancel) << false;
}

void tst_FileCommandsAlone::newReplacesTheCaseFromTheDefaultCase()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    TestPrompter prompter;
    // Only a real button is queued. The unchanged row relies on no question being asked at all.
    if (answer != 0)
        prompter.answers.push_back(QMessageBox::StandardButton(answer));
    Commands c;
    c.theCase.setFileName(c.path(QStringLiteral("Smith.kvx")));
    c.theCase.setChanged(changed);

    c.files.New();

    // Exactly one question when the case is changed, and none otherwise.
    QCOMPARE(prompter.questions.size(), changed ? 1 : 0);
    QCOMPARE(prompter.unexpected, 0);
    QCOMPARE(c.replaced.count(), replaced ? 1 : 0);
    // recoveryObsolete is emitted together with each replacement, and not at all when the user
    // cancels.
    QCOMPARE(c.obsolete.count(), replaced ? 1 : 0);
    if (!replaced) {
        // On Cancel the only hook reached is commitField. The field is committed before the
        // question, and nothing is dropped or refilled, so the case keeps "Summit" and stays
        // changed.
        QCOMPARE(c.page.calls, QStringList{QStringLiteral("commitField")});
        QCOMPARE(c.theCase.answers().Get(0, 0, 0), std::string("Summit"));
        QVERIFY(c.theCase.changed());
        return;
    }
    // The old page leaves the screen before the new case is in; the first page shows after.
    QCOMPARE(c.page.calls.filter(QRegularExpression(QStringLiteral("Page|refill"))),
             (QStringList{"dropPage", "refill", "showFirstPage"}));
    // The answers come from default.kvx, while the name becomes "Untitled.kvx" rather than the
    // default file's name. The new case starts unchanged.
    QCOMPARE(c.theCase.answers().Get(0, 0, 0), std::string("Franklin"));
    QCOMPARE(c.theCase.fileName(), QStringLiteral("Untitled.kvx"));
    QVERIFY(!c.theCase.changed());
}

void tst_FileCommandsAlone::saveAsWritesTheCaseUnderItsNewName()
{
    TestPrompter prompter;
    Commands c;
    c.theCase.answers().Set(1, 0, 11, "Smith");
    c.theCase.setChanged(true);
    QSignalSpy names(&c.theCase, &OpenCase::fileNameChanged);
    const QString target = c.path(QStringLiteral("Smith.kvx"));
    // The file chooser will hand back Smith.kvx in the client-file folder.
    prompter.fileNames.push_back(target);

    QVERIFY(c.files.SaveAs());

    // The chooser suggests the case's name in the client-file folder.
    QCOMPARE(prompter.fileDialogStarts, QStringList{target});
    // The file written holds the open case's county, "Summit", not the default case's.
    QCOMPARE(ReadCounty(target), std::string("Summit"));
    QCOMPARE(c.theCase.fileName(), target);
    QCOMPARE(names.count(), 1);
    QVERIFY(!c.theCase.changed());
    // The saved path becomes the only recent file, and recentFilesChanged fires once.
    QCOMPARE(c.state.RecentFiles, QStringList{target});
    QCOMPARE(c.recent.count(), 1);
    QCOMPARE(c.obsolete.count(), 1);
    // Both the page and the worksheet are committed, so edits still on the screen reach the file.
    QVERIFY(c.page.calls.contains(QStringLiteral("commitPage")));
    QVERIFY(c.page.calls.contains(QStringLiteral("commitWorksheet")));
    c.files.Close();
}

void tst_FileCommandsAlone::aRefusedFileLeavesTheOpenCase()
{
    TestPrompter prompter;
    kelvox::CollectingSink sink;
    Commands c;
    const QString bad = c.path(QStringLiteral("notes.kvx"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Some Other Program\r\n");
    file.close();
    c.theCase.setChanged(true);
    // No declines saving the changed case, so Open goes on to the chooser, which returns the
    // foreign file.
    prompter.answers.push_back(QMessageBox::No);
    prompter.fileNames.push_back(bad);

    c.files.Open();

    // The refusal is reported as exactly one message code through the collecting sink.
    QCOMPARE(sink.Codes(), std::vector<std::uint16_t>{33010});
    QCOMPARE(c.replaced.count(), 0);
    // The old page is never dropped. The case keeps its answers, its name and its changed flag,
    // and the refused file does not join the recent files.
    QVERIFY(!c.page.calls.contains(QStringLiteral("dropPage")));
    QCOMPARE(c.theCase.answers().Get(0, 0, 0), std::string("Summit"));
    QCOMPARE(c.theCase.fileName(), QStringLiteral("Untitled.kvx"));
    QVERIFY(c.theCase.changed());
    QVERIFY(c.state.RecentFiles.isEmpty());
}

void tst_FileCommandsAlone::aFailedSaveKeepsTheChanges()
{
    TestPrompter prompter;
    Commands c;
    // The "gone" subfolder is never created, so writing there fails.
    const QString target = c.path(QStringLiteral("gone/case.kvx"));
    c.theCase.setFileName(target);
    c.theCase.setChanged(true);

    // Save lets FileError reach the caller. Afterwards the case is still changed, no
    // recoveryObsolete is emitted and no file appears.
    QVERIFY_THROWS_EXCEPTION(kelvox::FileError, c.files.Save());

    QVERIFY(c.theCase.changed());
    QCOMPARE(c.obsolete.count(), 0);
    QVERIFY(!QFile::exists(target));
}

int main(int argc, char **argv)
{
    // The application object exists before any test runs.
    KelvoxApplication app(argc, argv);
    tst_FileCommandsAlone test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FileCommandsAlone.moc"
