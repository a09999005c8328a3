/*
 * Drives the main window's file, recent-list, folder, zoom and help commands end to end and checks
 * what each leaves behind on disk, in the window and in the settings file. Each test creates a
 * TestPrompter that answers file dialogs, message boxes and dialogs from its queued fileNames,
 * answers and dialogs lists and records titles, start paths, filters, questions and dialog classes
 * for later checks. A CollectingSink, where one is made, gathers the coded messages a command
 * reports. MainFixture supplies a temporary home folder, shows the window and types into its
 * controls. Commands go through Run, and each test ends by checking that the prompter counted
 * nothing unexpected.
 */
#include "CaseFiles.h"
#include "MainFixture.h"
#include "TestDesktop.h"
#include "TestPrompter.h"
#include "app/case/OpenCase.h"
#include "app/platform/KelvoxApplication.h"
#include "app/shell/TfrmWindowScale.h"
#include "core/files/ClientFile.h"
#include "core/files/PageZoom.h"
#include "core/files/Settings.h"
#include "core/messages/CollectingSink.h"

#include <QAction>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// Messages from the sink and paths read from the settings come back as std::string, so this
// converts them for QString comparisons.
QString ToQ(const std::string &text)
{
    return QString::fromStdString(text);
}

// Runs a command as the event loop would: what it leaves to the general error
// report ends up in a critical box, which the test prompter answers.
void Run(TfrmMain &, QAction *action)
{
    // Triggering inside the guarded call matters for the failure tests: an error the command does
    // not handle itself becomes a critical question, so those tests must queue an extra Ok answer
    // for it.
    KelvoxApplication::guarded([&] { action->trigger(); });
}

// Truncate makes sure the file holds exactly the given bytes. A failed open makes QVERIFY return
// from this helper and fail the current test.
void WriteText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Produces the bytes of a well-formed case so the data rows can corrupt one known line by byte
// replacement. The replacement patterns rely on the writer's CRLF line ends and on an empty case
// having a page count of 0. The file is read back before the temporary folder is removed at the
// end of the scope.
QByteArray ValidCase(const std::string &county)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.kvx"));
    WriteCase(path, county);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Only the first five recent-file actions are inspected, and hidden ones are skipped. The result
// therefore holds at most five captions, in menu order, even when the state lists more files.
QStringList Captions(TfrmMain &window)
{
    QStringList shown;
    for (int i = 0; i < 5; ++i) {
        QAction *item = window.actions().Recent[static_cast<std::size_t>(i)];
        if (item->isVisible())
            shown << item->text();
    }
    return shown;
}

// This is the settings file the window reads when it is shown and writes when it closes. The
// recent-list and folder tests write or read it directly at this path.
QString SettingsPath(const QString &home)
{
    return home + QStringLiteral("/Harrowgate/Kelvox/kelvox.ini");
}

} // namespace

// Each private slot is one test, and each slot ending in _data supplies the rows for the slot of
// the same name that follows it.
class tst_FileCommands final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveOnAnUntitledCaseGoesToSaveAs();
    void saveAsRepairsTheExtension_data();
    void saveAsRepairsTheExtension();
    void choosingUntitledLeadsBackToSaveAs();
    void cancellingSaveAsKeepsTheCaseChanged();
    void aYesWhoseSaveIsCancelledKeepsTheCase();
    void failedSaveKeepsTheCaseChanged();
    void recentListKeepsNineAndShowsFive();
    void openingAListedFileKeepsTheOrder();
    void reopenReadsTheListedFile();
    void closeStartsANewUntitledCase();
    void savingOverTheDefaultCaseAsksWhatItMeans_data();
    void savingOverTheDefaultCaseAsksWhatItMeans();
    void saveAsDefaultCaseSeedsNewCasesAndKeepsTheName();
    void openFailures_data();
    void openFailures();
    void reopenFailures_data();
    void reopenFailures();
    void newWithAnUnreadableDefaultCase();
    void defaultLocations();
    void zoomScalesThePagePanel();
    void helpMenu();
};

// Save on an untitled case must open Save As, suggest a name built from the answers, write the
// file, name the window, clear the changed flag and put the file on the recent list.
void tst_FileCommands::saveOnAnUntitledCaseGoesToSaveAs()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // Typing the county marks the case changed. The two Smith answers are what the suggested name
    // Smith.kvx is built from, as the start-path check below shows.
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Summit"));
    window.answers().Set(0, 0, 10, "Smith");
    window.answers().Set(1, 0, 11, "Smith");
    const QString target = fixture.home() + QStringLiteral("/Smith.kvx");
    // The queued name is the reply to the Save As dialog, so the file is written to the fixture's
    // home folder, not to the suggested folder.
    prompter.fileNames.push_back(target);

    Run(window, window.actions().Save);

    QCOMPARE(prompter.fileDialogTitles, QStringList{QStringLiteral("File|Save As Dialog")});
    QCOMPARE(prompter.fileDialogStarts.front(), window.state().ClientFileFolder + QStringLiteral("/Smith.kvx"));
    QCOMPARE(prompter.fileDialogFilters.front(), QStringLiteral("Kelvox Files (*.kvx)"));
    QCOMPARE(ReadCounty(target), std::string("Summit"));
    QCOMPARE(window.openCase().fileName(), target);
    // The [*] is the placeholder Qt uses for the modified marker. It stays in the title text
    // whatever the changed state is.
    QCOMPARE(window.windowTitle(), QStringLiteral("Smith.kvx[*] \u2014 Kelvox"));
    QVERIFY(!window.openCase().changed());
    QCOMPARE(window.state().RecentFiles, QStringList{target});
    QCOMPARE(Captions(window), QStringList{QStringLiteral("Smith.kvx")});
    QVERIFY(window.actions().RecentLine->isVisible());

    // Named now: Save writes without a dialog.
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Stark"));
    // The case now has a name, so this second Save must write straight to target: the dialog count
    // stays at one, and the file now reads Stark.
    Run(window, window.actions().Save);
    QCOMPARE(prompter.fileDialogTitles.size(), 1);
    QCOMPARE(ReadCounty(target), std::string("Stark"));
    QCOMPARE(prompter.unexpected, 0);
}

// Each row gives the name typed in Save As, the name actually written, and whether message 11010
// is expected. The second row checks that a dot in a folder name is not taken for an extension.
// The third row checks that an upper-case .KVX is accepted unchanged and without a message.
void tst_FileCommands::saveAsRepairsTheExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("message");
    QTest::newRow("txt") << "smith.txt"
                         << "smith.kvx" << true;
    QTest::newRow("no extension in a folder with a dot") << "cases.2026/smith"
                                                         << "cases.2026/smith.kvx" << true;
    QTest::newRow("upper-case KVX") << "SMITH.KVX"
                                    << "SMITH.KVX" << false;
}

// The saved path, the open-case name and the single recent entry must all be the repaired name,
// never the one that was typed.
void tst_FileCommands::saveAsRepairsTheExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    QFETCH(bool, message);
    TestPrompter prompter;
    kelvox::CollectingSink sink;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // The dotted folder has to exist, or the save for the second row would fail before the name
    // question is ever tested.
    QVERIFY(QDir(fixture.home()).mkpath(QStringLiteral("cases.2026")));
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Summit"));
    prompter.fileNames.push_back(fixture.home() + QLatin1Char('/') + chosen);

    Run(window, window.actions().SaveAs);

    const QString expected = fixture.home() + QLatin1Char('/') + saved;
    // Code 11010 must be the only message when the extension was changed, and no message may
    // appear when it was kept.
    QCOMPARE(sink.Codes(), message ? std::vector<std::uint16_t>{11010} : std::vector<std::uint16_t>{});
    QCOMPARE(ReadCounty(expected), std::string("Summit"));
    // After a repair, the name that was typed must not exist as a file as well.
    if (message)
        QVERIFY(!QFile::exists(fixture.home() + QLatin1Char('/') + chosen));
    QCOMPARE(window.openCase().fileName(), expected);
    QCOMPARE(window.state().RecentFiles, QStringList{expected});
    QCOMPARE(prompter.unexpected, 0);
}

// The first reply to Save As is Untitled.kvx, which must be refused with a second dialog. The
// second reply, Jones.kvx, is the one saved.
void tst_FileCommands::choosingUntitledLeadsBackToSaveAs()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    const QString untitled = fixture.home() + QStringLiteral("/Untitled.kvx");
    const QString named = fixture.home() + QStringLiteral("/Jones.kvx");
    prompter.fileNames = {untitled, named};

    Run(window, window.actions().SaveAs);

    QCOMPARE(prompter.fileDialogTitles.size(), 2);
    // The untitled file is never written, which shows the refusal happens before any write.
    QVERIFY(!QFile::exists(untitled));
    QVERIFY(QFile::exists(named));
    QCOMPARE(window.openCase().fileName(), named);
    // An untitled name is never listed.
    QCOMPARE(window.state().RecentFiles, QStringList{named});
    QCOMPARE(prompter.unexpected, 0);
}

// An empty string returned from the file dialog stands for Cancel throughout these tests.
void tst_FileCommands::cancellingSaveAsKeepsTheCaseChanged()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Summit"));
    QVERIFY(window.openCase().changed());
    prompter.fileNames.push_back(QString());

    Run(window, window.actions().SaveAs);
    QVERIFY(window.openCase().changed());
    // After the cancel the case keeps the untitled name and its unsaved changes.
    QCOMPARE(window.openCase().fileName(), QStringLiteral("Untitled.kvx"));

    // New still asks; Cancel keeps the typed answer.
    prompter.answers.push_back(QMessageBox::Cancel);
    // Because the case is still changed, New must ask before discarding it, and the queued Cancel
    // stops New, leaving the typed county in place.
    Run(window, window.actions().New);
    QCOMPARE(prompter.questions.size(), 1);
    QCOMPARE(prompter.questions.front().text, QStringLiteral("Do You Want To Save Your Changes"));
    QCOMPARE(window.answers().Get(0, 0, 0), std::string("Summit"));
    QCOMPARE(prompter.unexpected, 0);
}

// The same script runs for New and then for Open, using a pointer to the MainActions member to
// pick the command. Each pass builds its own prompter and fixture so that the counts start from
// zero.
void tst_FileCommands::aYesWhoseSaveIsCancelledKeepsTheCase()
{
    for (QAction *MainActions::*command : {&MainActions::New, &MainActions::Open}) {
        TestPrompter prompter;
        MainFixture fixture;
        TfrmMain &window = fixture.show();
        fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Summit"));
        // Yes to the save question leads to Save As, and that dialog is cancelled. The command
        // must then stop without discarding the case and, for Open, without ever showing the Open
        // dialog.
        prompter.answers.push_back(QMessageBox::Yes);
        prompter.fileNames.push_back(QString()); // the Save As dialog, cancelled

        Run(window, window.actions().*command);

        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions.front().text, QStringLiteral("Do You Want To Save Your Changes"));
        QCOMPARE(prompter.questions.front().buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Only the Save As dialog was shown; the command ended there.
        QCOMPARE(prompter.fileDialogTitles, QStringList{QStringLiteral("File|Save As Dialog")});
        QCOMPARE(window.answers().Get(0, 0, 0), std::string("Summit"));
        QCOMPARE(prompter.unexpected, 0);
    }
}

// The file name points into a folder that does not exist, so Save cannot create the file and the
// failure reaches the critical box that Run's guard produces.
void tst_FileCommands::failedSaveKeepsTheCaseChanged()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    const QString target = fixture.home() + QStringLiteral("/gone/case.kvx");
    window.openCase().setFileName(target);
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Summit"));
    // This Ok answers that critical box. No file dialog is expected, because the case already has
    // a name.
    prompter.answers.push_back(QMessageBox::Ok);

    Run(window, window.actions().Save);

    QCOMPARE(prompter.questions.size(), 1);
    QCOMPARE(prompter.questions.front().icon, QMessageBox::Critical);
    QVERIFY(window.openCase().changed());
    QVERIFY(!QFile::exists(target));

    // New asks, and ends when the save fails again: the case stays.
    prompter.answers = {QMessageBox::Yes, QMessageBox::Ok};
    Run(window, window.actions().New);
    QCOMPARE(window.answers().Get(0, 0, 0), std::string("Summit"));
    QCOMPARE(prompter.unexpected, 0);
}

// Writes eleven recent entries into the settings file before the window is shown. The window must
// keep only the first nine, show five of them in the menu, and write nine back when it closes.
void tst_FileCommands::recentListKeepsNineAndShowsFive()
{
    TestPrompter prompter;
    MainFixture fixture;
    // The settings folder under home is created first so that WriteINI has somewhere to write.
    QVERIFY(QDir(fixture.home()).mkpath(QStringLiteral("Harrowgate/Kelvox")));
    kelvox::ProgramSettings settings;
    QStringList eleven;
    for (int i = 1; i <= 11; ++i) {
        eleven << QStringLiteral("/cases/case%1.kvx").arg(i);
        settings.RecentFiles.push_back(eleven.back().toStdString());
    }
    kelvox::WriteINI(SettingsPath(fixture.home()).toStdString(), settings);

    TfrmMain &window = fixture.show();
    // mid(0, 9) is case1 to case9, so entries ten and eleven are dropped while the order is kept.
    QCOMPARE(window.state().RecentFiles, eleven.mid(0, 9));
    QCOMPARE(Captions(window), (QStringList{"case1.kvx", "case2.kvx", "case3.kvx", "case4.kvx", "case5.kvx"}));
    QVERIFY(window.actions().RecentLine->isVisible());
    QVERIFY(window.actions().ExitLine->isVisible());

    // Closing the window is what writes the settings file, and close() returns true only if
    // nothing stopped it.
    QVERIFY(window.close());
    kelvox::ProgramSettings written;
    kelvox::ReadINI(SettingsPath(fixture.home()).toStdString(), written);
    QCOMPARE(written.RecentFiles.size(), std::size_t(9));
    QCOMPARE(prompter.unexpected, 0);
}

// Opening a file that is already listed must leave the list order alone, while a file that is not
// listed goes to the front.
void tst_FileCommands::openingAListedFileKeepsTheOrder()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    const QString a = fixture.home() + QStringLiteral("/a.kvx");
    const QString b = fixture.home() + QStringLiteral("/b.kvx");
    const QString c = fixture.home() + QStringLiteral("/c.kvx");
    WriteCase(a, "Adams");
    WriteCase(b, "Butler");
    WriteCase(c, "Clark");
    window.state().RecentFiles = {a, b};
    // The menu is refreshed by hand after state().RecentFiles is assigned directly, so that the
    // captions match the list.
    window.RefreshRecentMenu();

    prompter.fileNames.push_back(b);
    Run(window, window.actions().Open);
    QCOMPARE(prompter.fileDialogTitles.back(), QStringLiteral("Open File Dialog"));
    // The Open dialog starts in the client file folder with a trailing slash and no file name,
    // unlike Save As, which suggests a name.
    QCOMPARE(prompter.fileDialogStarts.back(), window.state().ClientFileFolder + QLatin1Char('/'));
    QCOMPARE(prompter.fileDialogFilters.back(), QStringLiteral("Kelvox Files (*.kvx)"));
    QCOMPARE(window.answers().Get(0, 0, 0), std::string("Butler"));
    QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("edtCounty"))->text(), QStringLiteral("Butler"));
    QCOMPARE(window.state().RecentFiles, (QStringList{a, b}));
    QCOMPARE(window.openCase().fileName(), b);
    // Loading a case returns the view to page type 0.
    QCOMPARE(window.state().CurrentPageType, 0);

    prompter.fileNames.push_back(c);
    Run(window, window.actions().Open);
    // c was not on the list, so it is put in front of {a, b}, giving {c, a, b}. The captions
    // follow the same order.
    QCOMPARE(window.state().RecentFiles, (QStringList{c, a, b}));
    QCOMPARE(Captions(window), (QStringList{"c.kvx", "a.kvx", "b.kvx"}));
    QCOMPARE(prompter.unexpected, 0);
}

// Recent[1] is b. The case has been changed by typing, so each re-open asks first.
void tst_FileCommands::reopenReadsTheListedFile()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    const QString a = fixture.home() + QStringLiteral("/a.kvx");
    const QString b = fixture.home() + QStringLiteral("/b.kvx");
    WriteCase(a, "Adams");
    WriteCase(b, "Butler");
    window.state().RecentFiles = {a, b};
    window.RefreshRecentMenu();
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Summit"));

    // Cancel stops the re-open, and the typed Summit stays.
    prompter.answers.push_back(QMessageBox::Cancel);
    Run(window, window.actions().Recent[1]);
    QCOMPARE(window.answers().Get(0, 0, 0), std::string("Summit"));

    // No discards the typed change, so b is loaded, named and unchanged, and its position in the
    // list does not move.
    prompter.answers.push_back(QMessageBox::No);
    Run(window, window.actions().Recent[1]);
    QCOMPARE(window.answers().Get(0, 0, 0), std::string("Butler"));
    QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("edtCounty"))->text(), QStringLiteral("Butler"));
    QCOMPARE(window.openCase().fileName(), b);
    QCOMPARE(window.windowTitle(), QStringLiteral("b.kvx[*] \u2014 Kelvox"));
    QVERIFY(!window.openCase().changed());
    QCOMPARE(window.state().RecentFiles, (QStringList{a, b}));
    QCOMPARE(prompter.questions.size(), 2);
    QCOMPARE(prompter.unexpected, 0);
}

// Close answers No to saving and must then leave a fresh untitled case seeded from default.kvx,
// while the file that was open keeps its saved county.
void tst_FileCommands::closeStartsANewUntitledCase()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    const QString a = fixture.home() + QStringLiteral("/a.kvx");
    WriteCase(a, "Adams");
    prompter.fileNames.push_back(a);
    Run(window, window.actions().Open);
    QCOMPARE(window.openCase().fileName(), a);
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Summit"));

    prompter.answers.push_back(QMessageBox::No);
    Run(window, window.actions().Close);

    QCOMPARE(prompter.questions.size(), 1);
    QCOMPARE(window.openCase().fileName(), QStringLiteral("Untitled.kvx"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled.kvx[*] \u2014 Kelvox"));
    QVERIFY(!window.openCase().changed());
    QCOMPARE(window.answers().Get(0, 0, 0), std::string());
    // The empty county at index 0 and Ohio at index 12 show that the fresh case was taken from the
    // template, not from a blank or from the closed case.
    QCOMPARE(window.answers().Get(0, 0, 12), std::string("Ohio")); // from default.kvx
    QCOMPARE(window.state().CurrentPageType, 0);
    QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("edtCounty"))->text(), QString());
    QCOMPARE(ReadCounty(a), std::string("Adams"));
    QCOMPARE(prompter.unexpected, 0);
}

// Each row decides whether the special question about default.kvx is answered Yes or No.
void tst_FileCommands::savingOverTheDefaultCaseAsksWhatItMeans_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("keeps the template") << false;
    QTest::newRow("replaces it") << true;
}

// Save As onto default.kvx asks a question of its own; a No saves nothing,
// names nothing and leaves every new case as it was.
void tst_FileCommands::savingOverTheDefaultCaseAsksWhatItMeans()
{
    QFETCH(bool, replace);
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // The fixture places default.kvx in the client file folder. Its county is empty, as the No
    // branch of the ReadCounty check shows.
    const QString defaultCase = window.state().ClientFileFolder + QStringLiteral("/default.kvx");
    QVERIFY(QFile::exists(defaultCase));
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Summit"));
    prompter.fileNames.push_back(defaultCase);
    prompter.answers.push_back(replace ? QMessageBox::Yes : QMessageBox::No);

    Run(window, window.actions().SaveAs);

    // Only the template question is asked, with Yes and No buttons only, so the template cannot be
    // dismissed with Cancel.
    QCOMPARE(prompter.questions.size(), 1);
    QVERIFY(
        prompter.questions.front().text.startsWith(QStringLiteral("This is the template every new case starts from")));
    QCOMPARE(prompter.questions.front().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(ReadCounty(defaultCase), replace ? std::string("Summit") : std::string());
    // After No, the case stays untitled and changed and is not listed. After Yes, it is named
    // default.kvx, saved and listed.
    QCOMPARE(window.openCase().fileName(), replace ? defaultCase : QStringLiteral("Untitled.kvx"));
    QCOMPARE(window.openCase().changed(), !replace);
    QCOMPARE(window.state().RecentFiles.contains(defaultCase), replace);

    // Named default.kvx now, a plain Save asks again.
    if (replace) {
        // With the case now named default.kvx, a plain Save asks the same question. No leaves the
        // file reading Summit and the case still changed.
        fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Stark"));
        prompter.answers.push_back(QMessageBox::No);
        Run(window, window.actions().Save);
        QCOMPARE(prompter.questions.size(), 2);
        QCOMPARE(ReadCounty(defaultCase), std::string("Summit"));
        QVERIFY(window.openCase().changed());
    }
    QCOMPARE(prompter.unexpected, 0);
}

// Save As Default Case writes the open case into default.kvx after a Yes/No question that names
// the path. The open case keeps its own name and its place on the recent list.
void tst_FileCommands::saveAsDefaultCaseSeedsNewCasesAndKeepsTheName()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    const QString a = fixture.home() + QStringLiteral("/a.kvx");
    WriteCase(a, "Adams");
    prompter.fileNames.push_back(a);
    Run(window, window.actions().Open);
    const QString defaultCase = window.state().ClientFileFolder + QStringLiteral("/default.kvx");
    QCOMPARE(window.actions().SaveAsDefault->text(), QStringLiteral("Save as &Default Case..."));

    // No writes nothing, so the template's county stays empty.
    prompter.answers.push_back(QMessageBox::No);
    Run(window, window.actions().SaveAsDefault);
    QCOMPARE(ReadCounty(defaultCase), std::string());

    prompter.answers.push_back(QMessageBox::Yes);
    // Yes copies Adams into default.kvx. This is the second question overall, and its text must
    // contain the template's path.
    Run(window, window.actions().SaveAsDefault);
    QCOMPARE(prompter.questions.size(), 2);
    QVERIFY(prompter.questions.back().text.contains(defaultCase));
    QCOMPARE(ReadCounty(defaultCase), std::string("Adams"));
    QCOMPARE(window.openCase().fileName(), a);
    QCOMPARE(window.state().RecentFiles, QStringList{a});

    // New asks nothing because the case is unchanged, and the fresh untitled case now carries
    // Adams from the replaced template.
    Run(window, window.actions().New);
    QCOMPARE(window.openCase().fileName(), QStringLiteral("Untitled.kvx"));
    QCOMPARE(window.answers().Get(0, 0, 0), std::string("Adams"));
    QCOMPARE(prompter.unexpected, 0);
}

// Each row gives the bytes of bad.kvx, the message code expected from the sink, and a piece of
// text the report must contain. A code of 0 means no coded message, so the failure must instead
// reach the general critical box. An empty content means bad.kvx is never written, which gives the
// missing-file row.
void tst_FileCommands::openFailures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reason");

    // Each corrupt variant is a copy of a valid case with exactly one line changed. The page-count
    // line becomes abc or 26, the override flag after Adams becomes yes, and the page marker names
    // page 1.
    const QByteArray valid = ValidCase("Adams");
    QByteArray badCount = valid;
    badCount.replace("***** Page Counts\r\n0\r\n", "***** Page Counts\r\nabc\r\n");
    QByteArray count26 = valid;
    count26.replace("***** Page Counts\r\n0\r\n", "***** Page Counts\r\n26\r\n");
    QByteArray badFlag = valid;
    badFlag.replace("***** Page 0; Cont 0\r\nAdams\r\n0\r\n", "***** Page 0; Cont 0\r\nAdams\r\nyes\r\n");
    QByteArray badMarker = valid;
    badMarker.replace("***** Page 0; Cont 0\r\n", "***** Page 1; Cont 0\r\n");
    QTest::newRow("header") << QByteArray("Some Other Program\r\n 4.12000000000000E+0000\r\n") << 33010
                            << "its first line reads \"Some Other Program\"";
    QTest::newRow("version") << QByteArray("Kelvox Demo\r\n 3.10000000000000E+0000\r\n") << 33020
                             << "line 2: \" 3.10000000000000E+0000\" is a format version";
    QTest::newRow("flag not a number") << badFlag << 33020 << "line 42: \"yes\" is not an override flag";
    QTest::newRow("count not a number") << badCount << 0 << "line 4: \"abc\" is not a valid page count";
    QTest::newRow("count of 26") << count26 << 0 << "line 4: the page count 26";
    QTest::newRow("marker of another page") << badMarker << 0 << "line 40: \"***** Page 1; Cont 0\"";
    // The reason text for the missing file is the system error text the report must include.
    QTest::newRow("missing file") << QByteArray() << 0 << "No such file or directory";
}

// A failed Open leaves the open case as it was: name, answers, worksheet rows,
// the page on the screen and its unsaved changes; and it says which file and why.
void tst_FileCommands::openFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(int, code);
    QFETCH(QString, reason);
    TestPrompter prompter;
    kelvox::CollectingSink sink;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    const QString previous = fixture.home() + QStringLiteral("/previous.kvx");
    WriteCase(previous, "Brown");
    prompter.fileNames.push_back(previous);
    Run(window, window.actions().Open);
    QCOMPARE(window.answers().Get(0, 0, 0), std::string("Brown"));
    // The rows are set on the model directly rather than through the screen, so their survival
    // shows that the failed read did not replace the worksheet.
    window.openCase().worksheet().Rows.assign(2, {"Brown's payee", "Court Costs", "1/2/2024", "75.00", ""});
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Browning"));

    const QString bad = fixture.home() + QStringLiteral("/bad.kvx");
    if (!content.isEmpty())
        WriteText(bad, content);
    // This No answers the save question that Open asks because of the typed Browning. It comes
    // before the file name, matching the order in which the prompts arrive.
    prompter.answers.push_back(QMessageBox::No); // do not save Browning
    prompter.fileNames.push_back(bad);
    // With a code of 0, the failure goes to the general report, which needs one more Ok.
    if (!code)
        prompter.answers.push_back(QMessageBox::Ok);
    Run(window, window.actions().Open);

    QString said;
    if (code) {
        // A coded failure leaves exactly one sink message and only the save question. The text to
        // check is then the first text of that message rather than a box.
        QCOMPARE(sink.Codes(), std::vector<std::uint16_t>{std::uint16_t(code)});
        said = ToQ(sink.Messages().front().Texts.First);
        QCOMPARE(prompter.questions.size(), 1);
    } else {
        QCOMPARE(sink.Codes(), std::vector<std::uint16_t>{});
        QCOMPARE(prompter.questions.size(), 2);
        QCOMPARE(prompter.questions.back().icon, QMessageBox::Critical);
        said = prompter.questions.back().text;
    }
    // Either way, the report must name the bad file's path and give the row's reason. The full
    // text is printed if the check fails.
    QVERIFY2(said.contains(bad) && said.contains(reason), qPrintable(said));
    QCOMPARE(window.openCase().fileName(), previous);
    QCOMPARE(window.windowTitle(), QStringLiteral("previous.kvx[*] \u2014 Kelvox"));
    QVERIFY(window.openCase().changed());
    QCOMPARE(window.answers().Get(0, 0, 0), std::string("Browning"));
    QCOMPARE(window.openCase().worksheet().Rows.size(), std::size_t(2));
    QCOMPARE(window.openCase().worksheet().Rows.front()[0], std::string("Brown's payee"));
    QCOMPARE(window.state().CurrentPageType, 0);
    QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("edtCounty"))->text(), QStringLiteral("Browning"));
    QCOMPARE(window.state().RecentFiles, QStringList{previous});

    // Save writes the previous case to its own file, and the bad one stays as it was.
    Run(window, window.actions().Save);
    QCOMPARE(ReadCounty(previous), std::string("Browning"));
    if (!content.isEmpty()) {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
    QCOMPARE(prompter.unexpected, 0);
}

// The header row fails with a coded message and no box. The other two rows reach the general
// report, which the prompter answers with Ok.
void tst_FileCommands::reopenFailures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("generalReport");
    QByteArray oneBadLine = ValidCase("Adams");
    oneBadLine.replace("***** Page Counts\r\n0\r\n", "***** Page Counts\r\nx\r\n");
    QTest::newRow("header") << QByteArray("Some Other Program\r\n") << 1154 << false;
    QTest::newRow("one bad line") << oneBadLine << 0 << true;
    QTest::newRow("missing file") << QByteArray() << 0 << true;
}

// The data loss: a failed Re-open left the window titled with the file
// and a partly read case, which Save then wrote over the file.
void tst_FileCommands::reopenFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(int, code);
    QFETCH(bool, generalReport);
    TestPrompter prompter;
    kelvox::CollectingSink sink;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // The case in open.kvx is opened and given three worksheet rows, so a failed re-open can be
    // checked against known state.
    const QString open = fixture.home() + QStringLiteral("/open.kvx");
    WriteCase(open, "Summit");
    prompter.fileNames.push_back(open);
    Run(window, window.actions().Open);
    window.openCase().worksheet().Rows.assign(3, {"Summit's payee", "Court Costs", "1/2/2024", "75.00", ""});
    const QString bad = fixture.home() + QStringLiteral("/bad.kvx");
    if (!content.isEmpty())
        WriteText(bad, content);
    // Recent[0] is bad.kvx, whose content comes from the row. When the row's content is empty, the
    // file is missing.
    window.state().RecentFiles = {bad, open};
    window.RefreshRecentMenu();
    if (generalReport)
        prompter.answers.push_back(QMessageBox::Ok);

    Run(window, window.actions().Recent[0]);

    std::vector<std::uint16_t> codes = sink.Codes();
    // In the header row, code 33010 and then 1154 must arrive in that order. The other rows must
    // leave the sink empty.
    if (code == 1154) // the reader's own message comes first
        QCOMPARE(codes, (std::vector<std::uint16_t>{33010, 1154}));
    else
        QCOMPARE(codes, std::vector<std::uint16_t>{});
    QCOMPARE(prompter.questions.size(), generalReport ? 1 : 0);
    if (generalReport)
        QVERIFY2(prompter.questions.front().text.contains(bad), qPrintable(prompter.questions.front().text));
    QCOMPARE(window.openCase().fileName(), open);
    QCOMPARE(window.windowTitle(), QStringLiteral("open.kvx[*] \u2014 Kelvox"));
    QCOMPARE(window.answers().Get(0, 0, 0), std::string("Summit"));
    QCOMPARE(window.openCase().worksheet().Rows.size(), std::size_t(3));
    QCOMPARE(window.state().CurrentPageType, 0);
    // The case was unchanged before the re-open, so a failure must leave it unchanged, with the
    // old title, answers, rows and page.
    QVERIFY(!window.openCase().changed());
    QCOMPARE(window.state().RecentFiles, (QStringList{bad, open}));
    // The file that failed is never written by a later save.
    window.openCase().setChanged(true);
    Run(window, window.actions().Save);
    QCOMPARE(ReadCounty(open), std::string("Summit"));
    if (!content.isEmpty()) {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    } else {
        QVERIFY(!QFile::exists(bad));
    }
    QCOMPARE(prompter.unexpected, 0);
}

// default.kvx is replaced by a file with a foreign header. New, which seeds from it, must then
// report codes 33010 and 11340 and keep the open case and its file as they were.
void tst_FileCommands::newWithAnUnreadableDefaultCase()
{
    TestPrompter prompter;
    kelvox::CollectingSink sink;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    const QString a = fixture.home() + QStringLiteral("/a.kvx");
    WriteCase(a, "Adams");
    prompter.fileNames.push_back(a);
    Run(window, window.actions().Open);
    const QString defaultCase = window.state().ClientFileFolder + QStringLiteral("/default.kvx");

    WriteText(defaultCase, "Some Other Program\r\n");
    Run(window, window.actions().New);
    QCOMPARE(sink.Codes(), (std::vector<std::uint16_t>{33010, 11340}));
    // Nothing was replaced: the open case keeps its name and answers.
    QCOMPARE(window.openCase().fileName(), a);
    QCOMPARE(window.answers().Get(0, 0, 0), std::string("Adams"));
    QCOMPARE(window.state().CurrentPageType, 0);
    QCOMPARE(ReadCounty(a), std::string("Adams"));

    // Open seeds from default.kvx too: it fails the same way and keeps the case.
    const QString b = fixture.home() + QStringLiteral("/b.kvx");
    WriteCase(b, "Butler");
    prompter.fileNames.push_back(b);
    // Open also seeds from default.kvx, so it fails with the same two codes and a stays open. No
    // question is asked because the case is unchanged.
    Run(window, window.actions().Open);
    QCOMPARE(sink.Codes(), (std::vector<std::uint16_t>{33010, 11340, 33010, 11340}));
    QCOMPARE(window.openCase().fileName(), a);

    // With default.kvx removed, New fails through the general report instead, so one Ok is queued
    // for a critical box, and the case still reads Adams.
    QVERIFY(QFile::remove(defaultCase));
    prompter.answers.push_back(QMessageBox::Ok);
    Run(window, window.actions().New);
    QCOMPARE(prompter.questions.size(), 1);
    QCOMPARE(prompter.questions.front().icon, QMessageBox::Critical);
    QCOMPARE(window.answers().Get(0, 0, 0), std::string("Adams"));
    QCOMPARE(prompter.unexpected, 0);
}

// The folder pickers use the same file-name queue. An empty reply cancels and keeps the old
// folder, chosen replaces the client file folder, and home becomes the RTF work folder.
void tst_FileCommands::defaultLocations()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    const QString before = window.state().ClientFileFolder;
    const QString chosen = fixture.home() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(chosen));

    prompter.fileNames = {QString(), chosen, fixture.home()};
    Run(window, window.actions().ClientFileLocation);
    QCOMPARE(window.state().ClientFileFolder, before);
    Run(window, window.actions().ClientFileLocation);
    QCOMPARE(window.state().ClientFileFolder, chosen);
    Run(window, window.actions().RtfFileLocation);
    QCOMPARE(window.state().RtfWorkFolder, fixture.home());
    QCOMPARE(prompter.fileDialogTitles,
             (QStringList{"Select client file folder (kvx)", "Select client file folder (kvx)",
                          "Select temporary send to word processor folder (RTF)"}));
    // The first picker opens at the client file folder as it stood before any change.
    QCOMPARE(prompter.fileDialogStarts.at(0), before);

    // Open starts in the new folder; the folder is written at shutdown.
    prompter.fileNames.push_back(QString());
    Run(window, window.actions().Open);
    QCOMPARE(prompter.fileDialogStarts.back(), chosen + QLatin1Char('/'));
    QVERIFY(window.close());
    kelvox::ProgramSettings written;
    kelvox::ReadINI(SettingsPath(fixture.home()).toStdString(), written);
    // Closing writes the chosen client file folder into the settings file.
    QCOMPARE(ToQ(written.Paths.ClientFileFolder), chosen);
    QCOMPARE(prompter.unexpected, 0);
}

// The Zoom command shows a TfrmWindowScale dialog. The queued handler reads its label, sets the
// value and accepts, and the test then checks the sizes of the page panel, the window and the
// controls.
void tst_FileCommands::zoomScalesThePagePanel()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    QLineEdit *county = fixture.control<QLineEdit>(QStringLiteral("edtCounty"));
    const QRect natural = county->geometry();
    const int treeWidth = window.tree()->width();
    const int panelWidth = window.state().PanelWidthAtStart;
    QVERIFY(panelWidth > 0);

    const auto zoomTo = [&](double zoom, QString *label = nullptr) {
        // The handler rejects any dialog that is not a TfrmWindowScale, so an unexpected dialog
        // cannot change the zoom.
        prompter.dialogs.push_back([zoom, label](QDialog &dialog) {
            auto *scale = qobject_cast<TfrmWindowScale *>(&dialog);
            if (!scale)
                return int(QDialog::Rejected);
            if (label)
                *label = scale->valueLabel();
            scale->setValue(zoom);
            return int(QDialog::Accepted);
        });
        Run(window, window.actions().Zoom);
    };

    QString label;
    zoomTo(0.5, &label);
    QCOMPARE(label, QStringLiteral("100%"));
    QCOMPARE(window.state().ZoomFactor, 0.5);
    // At 0.5 the panel height is ZoomPageHeight(0) × 0.5 × 1.1 and its width is half the starting
    // width. The window is the tree width plus the panel plus 24, and the county field's position
    // and size are each halved with integer division.
    QCOMPARE(window.pagePanel()->height(), int(kelvox::ZoomPageHeight(0) * 0.5 * 1.1));
    QCOMPARE(window.pagePanel()->width(), int(panelWidth * 0.5));
    QCOMPARE(window.width(), treeWidth + int(panelWidth * 0.5) + 24);
    QCOMPARE(county->geometry(), QRect(natural.x() / 2, natural.y() / 2, natural.width() / 2, natural.height() / 2));

    // The smallest zoom keeps the page readable: the track bar stops at 50%.
    zoomTo(0.0);
    QCOMPARE(window.state().ZoomFactor, 0.5);
    QCOMPARE(county->size(), natural.size() / 2);

    // The largest grows the page, not the window past the screen: the page scrolls.
    const QRect screen(0, 0, 1366, 768);
    zoomTo(2.0, &label);
    QCOMPARE(label, QStringLiteral("50%"));
    QCOMPARE(window.pagePanel()->width(), panelWidth * 2);
    QVERIFY(treeWidth + panelWidth * 2 + 24 > screen.width());
    QVERIFY2(screen.contains(window.frameGeometry()), qPrintable(QDebug::toString(window.frameGeometry())));
    QCOMPARE(window.frameGeometry().width(), screen.width());
    QVERIFY(window.scrollBox()->horizontalScrollBar()->maximum() > 0);

    // Returning to 1.0 restores the county field's original geometry exactly.
    zoomTo(1.0, &label);
    QCOMPARE(label, QStringLiteral("200%"));
    QCOMPARE(county->geometry(), natural);

    // A page loaded under a zoom takes it too.
    zoomTo(0.5);
    // After the page is requested again, the county control is looked up afresh, and its width
    // must be half its natural width under the 0.5 zoom.
    window.RequestPage(0);
    county = fixture.control<QLineEdit>(QStringLiteral("edtCounty"));
    QCOMPARE(county->width(), natural.width() / 2);

    // Cancel changes nothing.
    prompter.dialogs.push_back([](QDialog &) { return int(QDialog::Rejected); });
    Run(window, window.actions().Zoom);
    QCOMPARE(window.state().ZoomFactor, 0.5);
    QCOMPARE(prompter.dialogClasses.front(), QStringLiteral("TfrmWindowScale"));
    QCOMPARE(prompter.unexpected, 0);
}

// The program folder points at an empty temporary folder, so every help file is missing.
// TestDesktop records anything the desktop would open, and it must stay empty.
void tst_FileCommands::helpMenu()
{
    TestPrompter prompter;
    TestDesktop desktop;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    QTemporaryDir program;
    window.state().ProgramFolder = program.path() + QLatin1Char('/');
    // One Yes answers the manual's not-found box, and the next three answer the same kind of box
    // for the contents, tutorial and page help.
    prompter.answers.push_back(QMessageBox::Yes);

    Run(window, window.actions().Manual);
    QCOMPARE(prompter.questions.size(), 1);
    QCOMPARE(prompter.questions.front().text, QStringLiteral("The specified file was not found."));
    QVERIFY(desktop.opened.isEmpty());

    // Help pages missing from the program folder: said so, nothing opened.
    prompter.answers.insert(prompter.answers.end(), 3, QMessageBox::Yes);
    Run(window, window.actions().TableOfContents);
    Run(window, window.actions().Tutorial);
    Run(window, window.actions().PageHelp);
    QCOMPARE(prompter.questions.size(), 4);
    QCOMPARE(prompter.questions.back().text, QStringLiteral("The specified path was not found."));
    QVERIFY(desktop.opened.isEmpty());

    // The About dialog is accepted at once. The only dialog class recorded must be TfrmAboutDlg.
    prompter.dialogs.push_back([](QDialog &) { return int(QDialog::Accepted); });
    Run(window, window.actions().About);
    QCOMPARE(prompter.dialogClasses, QStringList{QStringLiteral("TfrmAboutDlg")});
    QCOMPARE(prompter.unexpected, 0);
}

int main(int argc, char *argv[])
{
    // The application object is built before qExec so that the window, the guarded calls and the
    // widgets have an application while the tests run. qExec returns the number of failed tests as
    // the exit code.
    KelvoxApplication app(argc, argv);
    tst_FileCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FileCommands.moc"
