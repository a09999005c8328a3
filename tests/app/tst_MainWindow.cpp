/*
 * Qt Test cases for the main window's start-up and frame: the layout chosen for each screen width,
 * the program, screen and settings folders found from a binary's location, start-up with and
 * without kelvox.ini and a default case, menus and shortcuts, the Prior/Next buttons, tree groups,
 * copy commands, Refresh, the save question on closing, and the toolbar hover effect.
 * ProgramFolder builds a throwaway program folder, holding the fixture screens and the shipped
 * style sheet, for tests that must control what lies beside the program. WriteCase and ReadCase
 * prepare and check case files through the core file functions, apart from the window. As in the
 * other shell tests, TestPrompter takes queued answers and records the questions asked.
 */
#include "MainFixture.h"
#include "TestPrompter.h"
#include "app/case/OpenCase.h"
#include "app/platform/KelvoxApplication.h"
#include "app/screens/PageScreen.h"
#include "app/shell/MainToolBars.h"
#include "app/shell/MainTree.h"
#include "app/shell/WindowLayout.h"
#include "core/files/ClientFile.h"
#include "core/files/Settings.h"
#include "core/files/StartupFolders.h"
#include "core/messages/CollectingSink.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <fstream>

namespace {

// A program folder of its own: the fixture screens, the shipped style sheet,
// and a default case only where the test puts one.
class ProgramFolder final {
public:
    ProgramFolder()
    {
        // The PSF and styles folders are made before anything is copied into them.
        QDir(m_dir.path()).mkpath(QStringLiteral("PSF"));
        QDir(m_dir.path()).mkpath(QStringLiteral("styles"));
        const QDir screens(MainFixture::fixtureScreens());
        // Every .psf file of the fixture screens is copied, so a test can edit a copy without
        // touching the shared ones.
        for (const QString &name : screens.entryList({QStringLiteral("*.psf")}, QDir::Files))
            QFile::copy(screens.filePath(name), psf(name));
        QFile::copy(QStringLiteral(KELVOX_PROGRAM_DIR "/styles/kelvox.qss"),
                    m_dir.filePath(QStringLiteral("styles/kelvox.qss")));
    }
    // The temporary folder that serves as the program folder.
    QString path() const { return m_dir.path(); }
    // With an empty name this gives the PSF folder with a trailing slash, which the start-up test
    // trims with chopped(1).
    QString psf(const QString &name) const { return m_dir.filePath(QStringLiteral("PSF/") + name); }

private:
    // QTemporaryDir removes the folder and its contents when the ProgramFolder is destroyed.
    QTemporaryDir m_dir;
};

// A button of the icon bar, or with small of the caption bar.
QAbstractButton *Button(TfrmMain &window, QAction *MainActions::*command, bool small = false)
{
    // The command is a pointer to a MainActions member, so one helper reaches any command's button
    // in either bar.
    QAction *action = window.actions().*command;
    return small ? window.toolBars().captionButton(action) : window.toolBars().iconButton(action);
}

bool Visible(TfrmMain &window, QAction *MainActions::*command, bool small = false)
{
    // isHidden reports the button's own hidden state, whether or not its bar is shown at the
    // moment.
    return !Button(window, command, small)->isHidden();
}

void ClickTreeItem(TfrmMain &window, QTreeWidgetItem *item)
{
    // The item is scrolled into view so its rectangle lies inside the viewport that is clicked.
    QTreeWidget *tree = window.tree();
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

void WriteCase(const QString &path, int index, const std::string &text)
{
    // A case holding one field, of page type 0 and copy 0, at the given index, with no schedule
    // rows.
    kelvox::TAnswer store;
    kelvox::WSchedList rows;
    store.Set(0, 0, index, text);
    kelvox::SaveFile(path.toStdString(), store, rows);
}

std::string ReadCase(const QString &path, int type, int index)
{
    // Reads a case from disk and returns one field of copy 0; the test checks the value against
    // what was typed.
    kelvox::TAnswer store;
    kelvox::WSchedList rows;
    kelvox::OpenFile(path.toStdString(), store, rows);
    return store.Get(type, 0, index);
}

} // namespace

// Each private slot is a test case; the two _data slots supply rows for the slots they are named
// after.
class tst_MainWindow final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowLayoutByScreenWidth_data();
    void windowLayoutByScreenWidth();
    void windowIsSizedToItsScreen();
    void programFolderOfADevelopmentBuild();
    void startsWithoutSettingsOrDefaultCase();
    void startsFromSettingsAndDefaultCase();
    void unreadableDefaultCaseStopsCreation();
    void menusAfterStartUp();
    void priorAndNextStepThroughForm18_0();
    void treeGroupsExpandAndCollapse();
    void viewAndDeleteFollowTheCopies();
    void refreshReloadsTheScreenFile();
    void closingAsksToSave_data();
    void closingAsksToSave();
    void closingStoresTheFieldBeingEdited();
    void toolbarButtonsGlowUnderTheMouse();
};

void tst_MainWindow::windowLayoutByScreenWidth_data()
{
    // Each row gives a screen width, the expected window width and the expected tree width.
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("treeWidth");
    QTest::newRow("800") << 800.0 << 800 << 0;
    // Between 960 and 1300 the rows keep the tree 816 pixels narrower than the window: 960 gives
    // 144, 1150 gives 334, 1300 gives 484.
    QTest::newRow("959.5 rounds to 960") << 959.5 << 960 << 144;
    QTest::newRow("1023.5 rounds to 1024") << 1023.5 << 1024 << 208;
    QTest::newRow("1024") << 1024.0 << 1024 << 208;
    // A 1152 screen gets a 1150 window rather than the full width.
    QTest::newRow("1152") << 1152.0 << 1150 << 334;
    QTest::newRow("1176") << 1176.0 << 1170 << 354;
    QTest::newRow("1280") << 1280.0 << 1270 << 454;
    QTest::newRow("1366") << 1366.0 << 1300 << 484;
    // Wide screens stop at a 1300 window with a 484 tree.
    QTest::newRow("3840") << 3840.0 << 1300 << 484;
    // An extreme width falls back to an 800 window with no tree.
    QTest::newRow("10000") << 10000.0 << 800 << 0;
}

void tst_MainWindow::windowLayoutByScreenWidth()
{
    QFETCH(double, width);
    QFETCH(int, windowWidth);
    QFETCH(int, treeWidth);
    const WindowLayout layout = WindowLayoutFor(width, 768);
    QCOMPARE(layout.Width, windowWidth);
    QCOMPARE(layout.TreeWidth, treeWidth);
    QCOMPARE(layout.Height, 711); // 768 - trunc(57.6)
    QCOMPARE(layout.Top, 0);
    // The window is centred, so 1366 wide with a 1300 window gives a left of 33.
    QCOMPARE(layout.Left, static_cast<int>(width - windowWidth) / 2);
}

void tst_MainWindow::windowIsSizedToItsScreen()
{
    // The table's width, unless the frame would leave the screen; the tree is
    // never hidden, only narrowed.
    for (const auto &[screen, width, tree] :
         {std::tuple{800, 800, kNarrowestTree}, std::tuple{1024, 1024, 208}, std::tuple{1366, 1300, 484}}) {
        MainFixture fixture(QSizeF(screen, 768));
        TfrmMain &window = fixture.show();
        const QRect frame = window.frameGeometry();
        QVERIFY2(QRect(0, 0, screen, 768).contains(frame), qPrintable(QString::number(screen)));
        // The frame is the client width plus its borders, but never wider than the screen.
        QCOMPARE(frame.width(), std::min(screen, width + frame.width() - window.width()));
        QCOMPARE(window.height(), 711);
        QVERIFY(window.tree()->isVisible());
        QCOMPARE(window.tree()->width(), tree);
    }
}

void tst_MainWindow::programFolderOfADevelopmentBuild()
{
    QTemporaryDir home;
    QTemporaryDir builds;
    // The build folder names differ in case and in suffix, so the rule must hold for all of them.
    const QString debugBin = builds.filePath(QStringLiteral("Kelvox-DeBuG/bin"));
    const QString releaseBin = builds.filePath(QStringLiteral("release-42/bin"));
    const QString plainBin = builds.filePath(QStringLiteral("kelvox/bin"));
    for (const QString &bin : {debugBin, releaseBin, plainBin})
        QDir().mkpath(bin + QStringLiteral("/PSF"));
    const auto folders = [&](const QString &bin) {
        return kelvox::StartupFolders(bin.toStdString(), home.path().toStdString());
    };

    // No development location here: every build keeps the data beside it.
    for (const QString &bin : {debugBin, releaseBin, plainBin}) {
        const kelvox::Folders f = folders(bin);
        QCOMPARE(QString::fromStdString(f.ProgramFolder), bin + QLatin1Char('/'));
        QCOMPARE(QString::fromStdString(f.ScreenFolder), bin + QStringLiteral("/PSF"));
    }

    // Once home holds Source/Kelvox/PSF, the debug and release builds take that folder, with no
    // trailing slash.
    const QString development = home.filePath(QStringLiteral("Source/Kelvox"));
    QDir().mkpath(development + QStringLiteral("/PSF"));
    for (const QString &bin : {debugBin, releaseBin}) {
        const kelvox::Folders f = folders(bin);
        QCOMPARE(QString::fromStdString(f.ProgramFolder), development);
        QCOMPARE(QString::fromStdString(f.ScreenFolder), development + QStringLiteral("/PSF"));
    }
    // The plain kelvox/bin build keeps its own folder even so.
    QCOMPARE(QString::fromStdString(folders(plainBin).ProgramFolder), plainBin + QLatin1Char('/'));
    const kelvox::Folders f = folders(plainBin);
    // Settings and client files go under home's Harrowgate/Kelvox in every case.
    QCOMPARE(QString::fromStdString(f.SettingsFolder), home.filePath(QStringLiteral("Harrowgate/Kelvox")));
    QCOMPARE(QString::fromStdString(f.ClientFileFolder), home.filePath(QStringLiteral("Harrowgate/Kelvox/Files")));
}

void tst_MainWindow::startsWithoutSettingsOrDefaultCase()
{
    ProgramFolder program;
    MainFixture fixture(QSizeF(1366, 768), program.path());
    TfrmMain &window = fixture.create(QString());
    const MainState &state = window.state();
    // psf(QString()) ends in a slash, and chopped(1) trims it to match ScreenFolder.
    QCOMPARE(state.ScreenFolder, program.psf(QString()).chopped(1));
    // The folders an installer would make are there before anything is read.
    QVERIFY(QFileInfo(state.ClientFileFolder).isDir());
    // The client folder exists, but no default case is made in it.
    QVERIFY(!QFileInfo::exists(QDir(state.ClientFileFolder).filePath(QStringLiteral("default.kvx"))));
    // With no kelvox.ini, the word processor keeps the program's own name.
    QCOMPARE(state.WordProcessorName, QStringLiteral("WINWORD.EXE"));

    fixture.show();
    QCOMPARE(state.CurrentPageType, 0);
    QCOMPARE(state.CurrentCopy, 0);
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled.kvx[*] \u2014 Kelvox"));
    QVERIFY(!window.openCase().changed());
    QVERIFY(fixture.control(QStringLiteral("edtCounty")));
    QCOMPARE(window.tree()->currentItem(), window.treeItems().GeneralInformation);
    using G = kelvox::DisplayGroup;
    // Only these four groups start expanded; Forms19 stays folded.
    for (const G group : {G::FollowTheseSteps, G::DisplayEditForms, G::Forms18, G::Miscellaneous})
        QVERIFY2(window.treeItems().group(group)->isExpanded(), qPrintable(QString::number(int(group))));
    QVERIFY(!window.treeItems().group(kelvox::DisplayGroup::Forms19)->isExpanded());

    const QString settings = QDir(state.SettingsFolder).filePath(QStringLiteral("kelvox.ini"));
    // kelvox.ini is not written at start-up, only when the window closes.
    QVERIFY(!QFileInfo::exists(settings));
    QVERIFY(window.close());
    QVERIFY(QFileInfo::exists(settings));
}

void tst_MainWindow::startsFromSettingsAndDefaultCase()
{
    ProgramFolder program;
    MainFixture fixture(QSizeF(1366, 768), program.path());
    // Settings naming other screens and files, and a default case.
    const QString kelvoxFolder = fixture.home() + QStringLiteral("/Harrowgate/Kelvox");
    const QString clientFiles = fixture.home() + QStringLiteral("/Cases");
    QDir().mkpath(kelvoxFolder);
    QDir().mkpath(clientFiles);
    kelvox::ProgramSettings settings;
    settings.Paths.ClientFileFolder = clientFiles.toStdString();
    settings.Paths.ScreenFolder = MainFixture::fixtureScreens().toStdString();
    settings.WordProcessorName = "SOMEWORD.EXE";
    // One recent file is a Windows path with backslashes, and its menu text must still be just the
    // file name.
    settings.RecentFiles = {clientFiles.toStdString() + "/smith.kvx", "C:\\Cases\\jones.kvx"};
    kelvox::WriteINI(kelvoxFolder.toStdString() + "/kelvox.ini", settings);
    // The default case holds "Franklin" in field 0 of page type 0, which start-up shows in
    // edtCounty.
    WriteCase(clientFiles + QStringLiteral("/default.kvx"), 0, "Franklin");

    TfrmMain &window = fixture.create(QString());
    const MainState &state = window.state();
    QCOMPARE(state.ClientFileFolder, clientFiles);
    QCOMPARE(state.ScreenFolder, MainFixture::fixtureScreens());
    // Both recent files are kept, the Windows path included.
    QCOMPARE(state.RecentFiles.size(), 2);
    // The default case was read, so the program's own word processor name stands.
    QCOMPARE(state.WordProcessorName, QStringLiteral("WINWORD.EXE"));

    fixture.show();
    QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("edtCounty"))->text(), QStringLiteral("Franklin"));
    // The default case fills the screen but leaves the case untitled and unchanged.
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled.kvx[*] \u2014 Kelvox"));
    QVERIFY(!window.openCase().changed());
    QVERIFY(window.actions().Recent[0]->isVisible());
    QCOMPARE(window.actions().Recent[0]->text(), QStringLiteral("smith.kvx"));
    QCOMPARE(window.actions().Recent[1]->text(), QStringLiteral("jones.kvx"));
    // Only two recent files exist, so the third menu slot is hidden.
    QVERIFY(!window.actions().Recent[2]->isVisible());
}

void tst_MainWindow::unreadableDefaultCaseStopsCreation()
{
    // The sink collects the message codes raised while the window is created.
    kelvox::CollectingSink sink;
    ProgramFolder program;
    MainFixture fixture(QSizeF(1366, 768), program.path());
    const QString kelvoxFolder = fixture.home() + QStringLiteral("/Harrowgate/Kelvox");
    QDir().mkpath(kelvoxFolder + QStringLiteral("/Files"));
    kelvox::ProgramSettings settings;
    settings.WordProcessorName = "SOMEWORD.EXE";
    kelvox::WriteINI(kelvoxFolder.toStdString() + "/kelvox.ini", settings);
    // A default case that is not a client file makes reading fail.
    std::ofstream(kelvoxFolder.toStdString() + "/Files/default.kvx") << "Not a client file\r\n";

    TfrmMain &window = fixture.create();
    // The last code collected must be 11340.
    QCOMPARE(sink.Codes().back(), 11340);
    // No case was read, so the word processor name from kelvox.ini stands.
    QCOMPARE(window.state().WordProcessorName, QStringLiteral("SOMEWORD.EXE"));
    fixture.show();
    QCOMPARE(window.state().CurrentPageType, 0);
}

void tst_MainWindow::menusAfterStartUp()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    const MainActions &a = window.actions();
    QCOMPARE(a.New->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QCOMPARE(a.Open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(a.Close->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));
    QCOMPARE(a.Save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(a.Print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    QCOMPARE(a.Minimize->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    QCOMPARE(a.InsertToday->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    QCOMPARE(window.actions().Exit->text(), QStringLiteral("E&xit"));
    // Duplicate is not shown after start-up.
    QVERIFY(!window.actions().Duplicate->isVisible());

    QStringList titles;
    // Only visible menus are listed, in menu bar order.
    for (QAction *menu : window.menuBar()->actions()) {
        if (menu->isVisible())
            titles << menu->text();
    }
    QCOMPARE(titles, (QStringList{"&File", "&Display", "&Options", "&Window", "&Help"}));

    // Force Word toggles its flag and its check mark.
    window.actions().ForceWord->trigger();
    QVERIFY(window.state().ForceWord);
    QVERIFY(window.actions().ForceWord->isChecked());
}

void tst_MainWindow::priorAndNextStepThroughForm18_0()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    QVERIFY(!Visible(window, &MainActions::Prior) && !Visible(window, &MainActions::Next));

    // Page 100 opens the first page of 18.0, type 1, where only Next shows.
    window.actions().page(100)->trigger();
    struct Step {
        // Each step names the button to click, whether it is the caption bar's copy, the page type
        // expected, and whether Prior and Next show afterwards.
        QAction *MainActions::*button;
        bool small;
        int pageType;
        bool prior;
        bool next;
    };
    QCOMPARE(window.state().CurrentPageType, 1);
    QVERIFY(!Visible(window, &MainActions::Prior) && Visible(window, &MainActions::Next));
    // The trace runs from type 1 to 2, to 23 (last, no Next), back to 2, then to 1 (first, no
    // Prior), alternating the icon and caption bars.
    for (const Step &step :
         {Step{&MainActions::Next, false, 2, true, true}, Step{&MainActions::Next, true, 23, true, false},
          Step{&MainActions::Prior, false, 2, true, true}, Step{&MainActions::Prior, true, 1, false, true}}) {
        QTest::mouseClick(Button(window, step.button, step.small), Qt::LeftButton);
        QCOMPARE(window.state().CurrentPageType, step.pageType);
        QCOMPARE(Visible(window, &MainActions::Prior), step.prior);
        QCOMPARE(Visible(window, &MainActions::Prior, true), step.prior);
        QCOMPARE(Visible(window, &MainActions::Next), step.next);
        QCOMPARE(Visible(window, &MainActions::Next, true), step.next);
        // Type 23 is the third page of the form, so its tree line reads Page 3; the other pages
        // read their own type.
        QCOMPARE(window.tree()->currentItem()->text(0),
                 step.pageType == 23 ? QStringLiteral("Page 3") : QStringLiteral("Page %1").arg(step.pageType));
    }
    // A form without a second page shows neither.
    window.actions().page(300)->trigger();
    QVERIFY(!Visible(window, &MainActions::Prior) && !Visible(window, &MainActions::Next));
    // Refresh still shows on a form of one page.
    QVERIFY(Visible(window, &MainActions::Refresh));
}

void tst_MainWindow::treeGroupsExpandAndCollapse()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    QTreeWidgetItem *petition = window.treeItems().group(kelvox::DisplayGroup::Petition18_0);
    QVERIFY(!petition->isExpanded());
    // Clicking a group's caption toggles it: this click expands and the later one folds it.
    ClickTreeItem(window, window.treeItems().group(kelvox::DisplayGroup::Petition18_0));
    QVERIFY(petition->isExpanded());
    ClickTreeItem(window, window.treeItems().page(200));
    QCOMPARE(window.state().CurrentPageType, 2);
    ClickTreeItem(window, window.treeItems().group(kelvox::DisplayGroup::Petition18_0));
    QVERIFY(!petition->isExpanded());

    // A page item shows its page and expands nothing.
    QTreeWidgetItem *judgment = window.treeItems().page(300);
    // A page item opens its page, type 3, and expands neither itself nor the group.
    ClickTreeItem(window, window.treeItems().page(300));
    QCOMPARE(window.state().CurrentPageType, 3);
    QVERIFY(!judgment->isExpanded());
    QVERIFY(!petition->isExpanded());

    // The children of a group are sorted by caption.
    QTreeWidgetItem *forms19 = window.treeItems().group(kelvox::DisplayGroup::Forms19);
    QStringList captions;
    for (int i = 0; i < forms19->childCount(); ++i)
        captions << forms19->child(i)->text(0);
    // Ordered as text: "19.0 " comes before "19.01" because a space sorts before the digit 1.
    QCOMPARE(captions, (QStringList{"19.0 Petition for Adult Adoption", "19.01 Judgment Entry Setting Hearing",
                                    "19.1 Final Order", "19.2 Petition for Foreign Adoption",
                                    "19.3 Order for Ohio Birth Record ..."}));
}

void tst_MainWindow::viewAndDeleteFollowTheCopies()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    using kelvox::CopyTag;
    // A form counts as shown only when View and Delete are visible in both the menu and the tree;
    // a warning names the form when the two disagree.
    const auto shown = [&](CopyTag form) {
        const MainActions::CopyCommands items = window.actions().copies(form);
        const bool menu = items.View->isVisible() && items.Delete->isVisible();
        const bool tree =
            !window.treeItems().copies(form).View->isHidden() && !window.treeItems().copies(form).Delete->isHidden();
        if (menu != tree)
            qWarning("menu and tree disagree for %d", int(form));
        return menu && tree;
    };
    for (const CopyTag form : {CopyTag::Notice18_2, CopyTag::Consent18_3, CopyTag::JudgmentEntry18_4})
        QVERIFY2(!shown(form), qPrintable(QString::number(int(form))));
    // The answers are changed directly, so UpdateMenuItems is called to bring the commands up to
    // date.
    window.answers().NoOf18_3 = 1;
    window.UpdateMenuItems();
    QVERIFY(shown(CopyTag::Consent18_3));
    QVERIFY(!shown(CopyTag::Notice18_2));
    // New shows as well once a copy exists.
    QVERIFY(window.actions().copies(kelvox::CopyTag::Consent18_3).New->isVisible());
}

void tst_MainWindow::refreshReloadsTheScreenFile()
{
    ProgramFolder program;
    MainFixture fixture(QSizeF(1366, 768), program.path());
    TfrmMain &window = fixture.create(QString());
    fixture.show();
    // Two copies of 18.2 make tag 401, page type 4 copy 1, a page that can be opened.
    window.answers().NoOf18_2 = 2;
    window.RequestPage(401);
    QCOMPARE(fixture.control<QLabel>(QStringLiteral("lblPage"))->text(), QStringLiteral("Screen 4"));

    // The screen file in the program's own PSF copy is changed on disk, after the page has been
    // shown.
    QFile file(program.psf(QStringLiteral("page4.psf")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray screen = file.readAll();
    file.close();
    screen.replace("Screen 4", "Screen 4, changed");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(screen);
    file.close();

    // Refresh reads the file again, shows the new label and keeps the page and copy.
    QTest::mouseClick(window.toolBars().iconButton(window.actions().Refresh), Qt::LeftButton);
    QCOMPARE(fixture.control<QLabel>(QStringLiteral("lblPage"))->text(), QStringLiteral("Screen 4, changed"));
    QCOMPARE(window.state().CurrentPageType, 4);
    QCOMPARE(window.state().CurrentCopy, 1);
}

void tst_MainWindow::closingAsksToSave_data()
{
    // Each row gives the answer to the save question, whether the case already has a file name,
    // whether the window closes and whether the case file is written.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << true << false << false;
    QTest::newRow("no") << int(QMessageBox::No) << true << true << false;
    QTest::newRow("yes, named case") << int(QMessageBox::Yes) << true << true << true;
    // An untitled case answered Yes asks for a name and takes the queued target.
    QTest::newRow("yes, untitled case") << int(QMessageBox::Yes) << false << true << true;
}

void tst_MainWindow::closingAsksToSave()
{
    QFETCH(int, answer);
    QFETCH(bool, named);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    const QString target = fixture.home() + QStringLiteral("/case.kvx");
    if (named)
        window.openCase().setFileName(target);
    else
        prompter.fileNames.push_back(target);
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Summit"));
    QVERIFY(window.openCase().changed());
    const QString settings = QDir(window.state().SettingsFolder).filePath(QStringLiteral("kelvox.ini"));
    // The settings file is removed so its return shows whether closing wrote it.
    QFile::remove(settings);

    prompter.answers.push_back(static_cast<QMessageBox::StandardButton>(answer));
    // close() returns false when the question is cancelled.
    QCOMPARE(window.close(), closes);
    QCOMPARE(prompter.questions.size(), 1);
    QCOMPARE(prompter.questions[0].icon, QMessageBox::Warning);
    QCOMPARE(prompter.questions[0].text, QStringLiteral("Do You Want To Save Your Changes"));
    QCOMPARE(prompter.questions[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(prompter.unexpected, 0);
    QCOMPARE(QFileInfo::exists(target), saved);
    // kelvox.ini is written only when the window really closes.
    QCOMPARE(QFileInfo::exists(settings), closes);
    if (saved)
        QCOMPARE(ReadCase(target, 0, 0), std::string("Summit"));
    // A cancelled close keeps the window, the typed answer and the page.
    if (!closes) {
        QVERIFY(window.isVisible());
        QCOMPARE(window.answers().Get(0, 0, 0), std::string("Summit"));
        QCOMPARE(window.state().CurrentPageType, 0);
    }
}

void tst_MainWindow::closingStoresTheFieldBeingEdited()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    auto *county = fixture.control<QLineEdit>(QStringLiteral("edtCounty"));
    county->setFocus(Qt::MouseFocusReason);
    // The text is typed but the field is never left before close is called.
    QTest::keyClicks(county, QStringLiteral("Wayne"));
    // The case is marked changed directly so that close asks its question.
    window.openCase().setChanged(true);
    prompter.answers.push_back(QMessageBox::Cancel);
    QVERIFY(!window.close());
    // The field was left before the question, so its text is in the store.
    QCOMPARE(window.answers().Get(0, 0, 0), std::string("Wayne"));
    QCOMPARE(prompter.questions.size(), 1);
}

void tst_MainWindow::toolbarButtonsGlowUnderTheMouse()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    auto *save = window.toolBars().iconButton(window.actions().Save);
    QVERIFY(!save->icon().isNull());
    // The three points give one place inside the button, for the local, window and screen
    // positions.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(save, &enter);
    // Entering turns the button's graphics effect on and leaving turns it off; the effect must
    // exist for these checks.
    QVERIFY(save->graphicsEffect()->isEnabled());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(save, &leave);
    QVERIFY(!save->graphicsEffect()->isEnabled());
}

int main(int argc, char **argv)
{
    // The application object is created first, before any window or prompter.
    KelvoxApplication app(argc, argv);
    // This TestPrompter stays alive for the whole run, outside every test case.
    TestPrompter unexpectedQuestions;
    tst_MainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MainWindow.moc"
