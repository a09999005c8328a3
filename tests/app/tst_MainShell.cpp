/*
 * Qt Test cases that drive the main window (TfrmMain) through MainFixture and check what the user
 * sees: the title's modified mark, status bar notes, hints on read-only fields, toolbar button
 * places, the frame kept on the screen and remembered, tree navigation by keys and clicks,
 * Prior/Next shortcuts, the exit question, Alt keys, copy captions and the copy chooser, and the
 * animation switch. Each test builds its own fixture, and most show the window with fixture.show()
 * before acting on it. A TestPrompter stands in for the program's questions: a test queues file
 * names, message box answers or dialog callbacks before the action that asks, reads back the
 * questions it recorded, and often ends by checking that its unexpected count is zero. Page
 * requests use a tag that the tests pair with page type times 100 plus copy index, such as 601 for
 * type 6, copy 1.
 */
#include "MainFixture.h"
#include "TestDesktop.h"
#include "TestPrompter.h"
#include "app/case/OpenCase.h"
#include "app/platform/KelvoxApplication.h"
#include "app/shell/MainToolBars.h"
#include "app/shell/MainTree.h"
#include "app/shell/StatusFeedback.h"
#include "app/shell/WindowLayout.h"
#include "app/shell/WindowSettings.h"
#include "core/files/Settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Folder under the fixture's home where the geometry test looks for kelvox.ini and the window
// settings file.
QString Kelvox(const MainFixture &fixture)
{
    return fixture.home() + QStringLiteral("/Harrowgate/Kelvox");
}

QLineEdit *Focused(MainFixture &fixture, const QString &name)
{
    // Focus is given with MouseFocusReason, as a click would, and the edit is returned so a test
    // can send keys to it at once.
    auto *edit = fixture.control<QLineEdit>(name);
    edit->setFocus(Qt::MouseFocusReason);
    return edit;
}

void SelectInTree(TfrmMain &window, QTreeWidgetItem *item)
{
    // The tree gets focus first so that a key sent afterwards reaches the tree. Scrolling keeps
    // the item in view before it becomes current.
    window.tree()->setFocus(Qt::TabFocusReason);
    window.tree()->scrollToItem(item);
    window.tree()->setCurrentItem(item);
}

QStringList Captions(const QList<QTreeWidgetItem *> &items)
{
    // Hidden items are skipped, so a comparison sees only the lines the user can see.
    QStringList out;
    for (const QTreeWidgetItem *item : items)
        if (!item->isHidden())
            out << item->text(0);
    return out;
}

QStringList Captions(const QList<QAction *> &items)
{
    // Same as the tree overload, but for actions, keeping only visible ones.
    QStringList out;
    for (const QAction *item : items)
        if (item->isVisible())
            out << item->text();
    return out;
}

} // namespace

// Each private slot is a test case that QTest::qExec runs in declaration order; a slot ending in
// _data supplies the rows for the slot of the same name.
class tst_MainShell final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titleMarksUnsavedChanges();
    void statusBarSaysSavedAndWhereAFileWent();
    void typingIntoACalculatedFieldSaysHowToOverride();
    void overrideButtonKeepsItsPlace();
    void frameIsKeptOnTheScreen_data();
    void frameIsKeptOnTheScreen();
    void geometryAndTreeWidthAreRemembered();
    void enterAndSpaceOnATreeItemOpenItsPage();
    void aFormsNameOpensItsFirstPage();
    void priorAndNextKeys();
    void ctrlQAsksToSaveAsExitDoes();
    void altWithALetterNoMenuUsesTypesNothing();
    void copiesAreNamedForTheirPerson();
    void deleteChooserSaysItDeletes();
    void animationsCanBeTurnedOff();
};

void tst_MainShell::titleMarksUnsavedChanges()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // The title keeps Qt's [*] placeholder, which Qt shows as the modified mark only while
    // windowModified is set.
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled.kvx[*] \u2014 Kelvox"));
    QVERIFY(!window.isWindowModified());

    // typeAndLeave types and then leaves the field, so the edit is stored and marks the case
    // changed.
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Summit"));
    QVERIFY(window.isWindowModified());
    // A page change refills the screen and keeps the mark.
    window.RequestPage(100);
    QVERIFY(window.isWindowModified());

    // The ampersand and apostrophe check that the file name goes into the title literally.
    const QString path = fixture.home() + QStringLiteral("/Smith & O'Neil.kvx");
    // The case is untitled, so Save asks for a name and takes this queued one.
    prompter.fileNames.push_back(path);
    window.actions().Save->trigger();
    QCOMPARE(window.windowTitle(), QStringLiteral("Smith & O'Neil.kvx[*] \u2014 Kelvox"));
    QVERIFY(!window.isWindowModified());

    // New: a fresh case has nothing to save.
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtOwn")), QStringLiteral("3 years"));
    QVERIFY(window.isWindowModified());
    // New asks whether to save the change; No drops it, and the fresh case is untitled and
    // unmodified.
    prompter.answers.push_back(QMessageBox::No);
    window.actions().New->trigger();
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled.kvx[*] \u2014 Kelvox"));
    QVERIFY(!window.isWindowModified());
    QCOMPARE(prompter.unexpected, 0);
}

void tst_MainShell::statusBarSaysSavedAndWhereAFileWent()
{
    TestPrompter prompter;
    TestDesktop desktop;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // A named, changed case saves without asking for a file name, so no file name is queued.
    window.openCase().setFileName(fixture.home() + QStringLiteral("/case.kvx"));
    window.openCase().setChanged(true);
    window.actions().Save->trigger();
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Saved"));

    // A save that is cancelled says nothing.
    window.statusBar()->clearMessage();
    // Going back to Untitled.kvx makes Save ask for a name, and the queued empty name cancels it.
    window.openCase().setFileName(QStringLiteral("Untitled.kvx"));
    prompter.fileNames.push_back(QString());
    window.actions().Save->trigger();
    QCOMPARE(window.statusBar()->currentMessage(), QString());

    // The folder name holds &, < and >, so the label must escape them in its rich text.
    const QString folder = fixture.home() + QStringLiteral("/PDF & <forms>");
    const QString pdf = folder + QStringLiteral("/Smith.pdf");
    window.feedback().showFileWritten(QStringLiteral("PDF written to"), pdf);
    auto *written = window.statusBar()->findChild<QLabel *>(QStringLiteral("lblFileWritten"));
    QVERIFY(written->isVisible());
    QVERIFY(written->text().startsWith(QStringLiteral("PDF written to <a href=")));
    // The path is shown as text, not taken for markup.
    QVERIFY(written->text().contains(QStringLiteral("PDF &amp; &lt;forms&gt;/Smith.pdf")));
    QVERIFY(window.feedback().note().contains(QStringLiteral("Smith.pdf")));

    // The link opens the folder, not the file.
    const int href = written->text().indexOf(QStringLiteral("href=\"")) + 6;
    // The length is the position of the closing quote, searched from the link's start, minus that
    // start.
    const QString link = written->text().mid(href, written->text().indexOf(QLatin1Char('"'), href) - href);
    // The link is stored escaped inside the attribute; fromHtml turns the entities back into
    // characters, so the emitted string is the folder path itself.
    Q_EMIT written->linkActivated(QTextDocumentFragment::fromHtml(link).toPlainText());
    // TestDesktop records the paths the program asks the desktop to open.
    QCOMPARE(desktop.opened, QStringList{folder});

    // The next note takes its place.
    window.feedback().showNote(QStringLiteral("Saved"));
    QVERIFY(!written->isVisible());
    QCOMPARE(prompter.unexpected, 0);
}

void tst_MainShell::typingIntoACalculatedFieldSaysHowToOverride()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // On page 100 edtName is a read-only calculated field, while edtOwn is one the user types in.
    window.RequestPage(100);
    QLineEdit *name = Focused(fixture, QStringLiteral("edtName"));
    QVERIFY(name->isReadOnly());
    const QString before = name->text();
    // A printable key in a read-only field changes nothing but shows how to override the field.
    QTest::keyClicks(name, QStringLiteral("x"));
    QCOMPARE(name->text(), before);
    QVERIFY2(window.statusBar()->currentMessage().contains(QStringLiteral("double-click")),
             qPrintable(window.statusBar()->currentMessage()));
    QVERIFY(window.statusBar()->currentMessage().contains(QStringLiteral("Ctrl+E")));

    // Moving about the field says nothing; a field the user types in says nothing.
    window.statusBar()->clearMessage();
    // An arrow key only moves the cursor, so it must not bring the hint back.
    QTest::keyClick(name, Qt::Key_Left);
    QTest::keyClicks(Focused(fixture, QStringLiteral("edtOwn")), QStringLiteral("abc"));
    QCOMPARE(window.statusBar()->currentMessage(), QString());

    // The legend of the field colours is always in the status bar.
    auto *legend = window.statusBar()->findChild<QLabel *>(QStringLiteral("lblFieldLegend"));
    QVERIFY(legend->isVisible());
    // Each of the three words must appear in the one legend label.
    for (const char *word : {"typed", "calculated", "overridden"})
        QVERIFY(legend->text().contains(QLatin1String(word)));
}

void tst_MainShell::overrideButtonKeepsItsPlace()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // Animations are turned off so the buttons take their places without waiting for a move.
    window.actions().Animations->setChecked(false);
    const MainToolBars &bars = window.toolBars();
    QAbstractButton *ovrd = bars.iconButton(window.actions().OverrideButton);
    QAbstractButton *small = bars.captionButton(window.actions().OverrideButton);
    QAbstractButton *cancel = bars.iconButton(window.actions().CancelOverrideButton);
    // Activating both bar layouts makes pos() reflect the current visibility at once, without
    // running the event loop.
    const auto settle = [&] {
        bars.iconBar()->layout()->activate();
        bars.captionBar()->layout()->activate();
    };

    // General Information: no Prior, no Next.
    Focused(fixture, QStringLiteral("edtDerived"));
    settle();
    QVERIFY(!ovrd->isHidden());
    QVERIFY(bars.iconButton(window.actions().Next)->isHidden());
    // Both places are taken here, before Next appears, so the comparisons below show that Next
    // does not push the override button aside.
    const QPoint place = ovrd->pos();
    const QPoint smallPlace = small->pos();

    // 18.0 page 1: Next shows, the override button stays where it was.
    window.RequestPage(100);
    Focused(fixture, QStringLiteral("edtName"));
    settle();
    QVERIFY(!bars.iconButton(window.actions().Next)->isHidden());
    QVERIFY(!ovrd->isHidden());
    QCOMPARE(ovrd->pos(), place);
    QCOMPARE(small->pos(), smallPlace);

    // Overridden: Cancel shows in its own place and Ovrd's place stays empty.
    QTest::mouseClick(ovrd, Qt::LeftButton);
    settle();
    QVERIFY(ovrd->isHidden() && !cancel->isHidden());
    QVERIFY(cancel->pos().x() > place.x());
    // Moving to a typed field hides both buttons; the override button's place is left empty rather
    // than closed up.
    Focused(fixture, QStringLiteral("edtOwn"));
    settle();
    QVERIFY(cancel->isHidden() && ovrd->isHidden());
    QCOMPARE(bars.iconButton(window.actions().Next)->isHidden(), false);
}

void tst_MainShell::frameIsKeptOnTheScreen_data()
{
    // Each row gives a window frame, the screen's available area, and the frame expected back.
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("kept");
    const QRect screen(0, 0, 1366, 768);
    QTest::newRow("inside stays") << QRect(10, 10, 800, 600) << screen << QRect(10, 10, 800, 600);
    // Only the position moves: y of -28 becomes 0 and the size stays 1300 by 739.
    QTest::newRow("title bar above the top") << QRect(33, -28, 1300, 739) << screen << QRect(33, 0, 1300, 739);
    // A frame taller than the area keeps its top and is cut to the area's height, 900 to 768.
    QTest::newRow("taller than the screen") << QRect(0, 0, 1300, 900) << screen << QRect(0, 0, 1300, 768);
    // A width of 2028 is cut to the area's 1366 and x moves from 300 to 0 so the frame fits.
    QTest::newRow("wider, off to the right") << QRect(300, 0, 2028, 700) << screen << QRect(0, 0, 1366, 700);
    // The area starts at y 27, so a frame at y 0 moves down to 27.
    QTest::newRow("under a top panel") << QRect(0, 0, 800, 600) << QRect(0, 27, 1366, 741) << QRect(0, 27, 800, 600);
    // The area is the second screen starting at x 1366, so x 1000 moves to 1366 while y and size
    // stay.
    QTest::newRow("second screen") << QRect(1000, 100, 800, 600) << QRect(1366, 0, 1920, 1080)
                                   << QRect(1366, 100, 800, 600);
}

void tst_MainShell::frameIsKeptOnTheScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, kept);
    // KeepFrameOnScreen is checked on its own, with no window involved.
    QCOMPARE(KeepFrameOnScreen(frame, available), kept);
}

void tst_MainShell::geometryAndTreeWidthAreRemembered()
{
    // On a 1366 by 768 screen the first window opens with the 484 pixel tree of the width table.
    MainFixture fixture(QSizeF(1366, 768));
    TfrmMain &first = fixture.show();
    QCOMPARE(first.tree()->width(), 484);
    first.setGeometry(100, 60, 1000, 600);
    QSplitter *split = first.splitter();
    // The tree gets 300 pixels and the page gets the rest, so the stored width can be told from
    // the default.
    split->setSizes({300, split->width() - 300});
    // Closing writes kelvox.ini and the window settings.
    QVERIFY(first.close());

    // kelvox.ini keeps its lines: an older program reads it as before.
    kelvox::ProgramSettings settings;
    // The program's own INI reader must still read the file the window wrote.
    kelvox::ReadINI((Kelvox(fixture) + QStringLiteral("/kelvox.ini")).toStdString(), settings);
    QCOMPARE(QString::fromStdString(settings.Paths.ClientFileFolder), first.state().ClientFileFolder);
    QFile ini(Kelvox(fixture) + QStringLiteral("/kelvox.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The file must hold exactly six CRLF line ends.
    QCOMPARE(ini.readAll().count("\r\n"), 6);
    // Geometry is kept in a file of its own beside kelvox.ini.
    QVERIFY(QFile::exists(WindowSettings::FileIn(Kelvox(fixture))));

    // A second window created on the same fixture home reads what the first one wrote.
    TfrmMain &second = fixture.create();
    fixture.show();
    QCOMPARE(second.geometry(), QRect(100, 60, 1000, 600));
    QCOMPARE(second.tree()->width(), 300);
    QCOMPARE(second.splitter()->widget(0), second.tree());

    // A frame remembered from a larger screen comes back on this one.
    QVERIFY(second.close());
    // The stored settings are read back and copied into a smaller fixture's folder.
    WindowSettings stored = WindowSettings::Read(Kelvox(fixture));
    QCOMPARE(stored.TreeWidth, 300);
    MainFixture small(QSizeF(800, 600));
    // The folder is made first, as the write below depends on it being there.
    QDir().mkpath(Kelvox(small));
    QVERIFY(stored.write(Kelvox(small)));
    TfrmMain &third = small.show();
    // A 1000 by 600 frame at 100, 60 would leave an 800 by 600 screen, so it must be moved or cut
    // to fit.
    QVERIFY2(QRect(0, 0, 800, 600).contains(third.frameGeometry()),
             qPrintable(QDebug::toString(third.frameGeometry())));
}

void tst_MainShell::enterAndSpaceOnATreeItemOpenItsPage()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    QTreeWidgetItem *petition = window.treeItems().group(kelvox::DisplayGroup::Petition18_0);
    // The petition group is expanded so its page items can be selected.
    petition->setExpanded(true);
    struct Step {
        Qt::Key key;
        int tag;
        int pageType;
    };
    // Each step gives the key, the page item's tag and the page type it opens: tag 200 opens type
    // 2, 300 type 3, 2300 type 23, and tag 0 stands for General Information, type 0. Both Return
    // and the keypad's Enter are tried.
    for (const Step &step : {Step{Qt::Key_Return, 200, 2}, Step{Qt::Key_Space, 300, 3}, Step{Qt::Key_Enter, 2300, 23},
                             Step{Qt::Key_Space, 0, 0}}) {
        QTreeWidgetItem *item =
            step.tag == 0 ? window.treeItems().GeneralInformation : window.treeItems().page(step.tag);
        SelectInTree(window, item);
        QTest::keyClick(window.tree(), step.key);
        QCOMPARE(window.state().CurrentPageType, step.pageType);
    }
    // A group opens and closes with them; the focus stays in the tree.
    QTreeWidgetItem *forms19 = window.treeItems().group(kelvox::DisplayGroup::Forms19);
    // On a group, Return expands and Space collapses; the current page stays at type 0.
    SelectInTree(window, forms19);
    QTest::keyClick(window.tree(), Qt::Key_Return);
    QVERIFY(forms19->isExpanded());
    QTest::keyClick(window.tree(), Qt::Key_Space);
    QVERIFY(!forms19->isExpanded());
    QCOMPARE(window.state().CurrentPageType, 0);
}

void tst_MainShell::aFormsNameOpensItsFirstPage()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    using G = kelvox::DisplayGroup;
    // The item is scrolled into view first so that visualItemRect gives a place inside the
    // viewport to click.
    const auto click = [&](G group) {
        QTreeWidgetItem *item = window.treeItems().group(group);
        window.tree()->scrollToItem(item);
        QTest::mouseClick(window.tree()->viewport(), Qt::LeftButton, {}, window.tree()->visualItemRect(item).center());
        return item;
    };
    struct Form {
        G group;
        int pageType;
    };
    // Forms19 is expanded so the 19.2 group under it has a place to click.
    window.treeItems().group(G::Forms19)->setExpanded(true);
    // Clicking a form's name opens its first page at copy 0 and expands it: 18.0 gives type 1,
    // 19.2 type 25 and 18.9 type 12.
    for (const Form &form : {Form{G::Petition18_0, 1}, Form{G::ForeignAdoption19_2, 25}, Form{G::Account18_9, 12}}) {
        QTreeWidgetItem *item = click(form.group);
        QCOMPARE(window.state().CurrentPageType, form.pageType);
        QCOMPARE(window.state().CurrentCopy, 0);
        QVERIFY(item->isExpanded());
    }
    // A second click folds the form away and leaves the page.
    click(G::Petition18_0);
    QVERIFY(!window.treeItems().group(G::Petition18_0)->isExpanded());
    QCOMPARE(window.state().CurrentPageType, 12);

    // A form of copies opens its first copy once it has one; without, it only opens.
    click(G::Consent18_3);
    QCOMPARE(window.state().CurrentPageType, 12);
    QVERIFY(window.treeItems().group(G::Consent18_3)->isExpanded());
    click(G::Consent18_3);
    // With two copies the next click opens the first copy's page, type 6, copy 0.
    window.answers().NoOf18_3 = 2;
    click(G::Consent18_3);
    QCOMPARE(window.state().CurrentPageType, 6);
    QCOMPARE(window.state().CurrentCopy, 0);

    // Groups that are no form only open and close.
    window.RequestPage(0);
    // Miscellaneous starts expanded, so one click folds it, and the page stays at General
    // Information.
    click(G::Miscellaneous);
    QVERIFY(!window.treeItems().group(G::Miscellaneous)->isExpanded());
    QCOMPARE(window.state().CurrentPageType, 0);
    QCOMPARE(prompter.unexpected, 0);
}

void tst_MainShell::priorAndNextKeys()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    window.RequestPage(100);
    struct Step {
        QKeyCombination key;
        int pageType;
    };
    // From a field, where the keys could mean something to the edit.
    for (const Step &step :
         {Step{Qt::ALT | Qt::Key_Right, 2}, Step{Qt::CTRL | Qt::Key_PageDown, 23}, Step{Qt::ALT | Qt::Key_Right, 23},
          Step{Qt::CTRL | Qt::Key_PageUp, 2}, Step{Qt::ALT | Qt::Key_Left, 1}, Step{Qt::ALT | Qt::Key_Left, 1}}) {
        // Keys go to whatever has focus after each page change, so each step follows focus onto
        // the new page.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, step.key.key(), step.key.keyboardModifiers());
        QCOMPARE(window.state().CurrentPageType, step.pageType);
    }
    // From the tree too.
    window.tree()->setFocus();
    // From the tree, Ctrl+PageDown moves from type 1 to type 2.
    QTest::keyClick(window.tree(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(window.state().CurrentPageType, 2);
    // A page without a next page: nothing happens.
    window.RequestPage(300);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(window.state().CurrentPageType, 3);
}

void tst_MainShell::ctrlQAsksToSaveAsExitDoes()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtCounty")), QStringLiteral("Wayne"));
    // Cancel answers the save question, so the window stays open.
    prompter.answers.push_back(QMessageBox::Cancel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    // Only one question is recorded, though Ctrl+Q went to a field.
    QCOMPARE(prompter.questions.size(), 1);
    QCOMPARE(prompter.questions[0].text, QStringLiteral("Do You Want To Save Your Changes"));
    QVERIFY(window.isVisible());

    // No closes the window without saving.
    prompter.answers.push_back(QMessageBox::No);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!window.isVisible());
    QCOMPARE(prompter.unexpected, 0);
}

void tst_MainShell::altWithALetterNoMenuUsesTypesNothing()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    QLineEdit *county = Focused(fixture, QStringLiteral("edtCounty"));
    QTest::keyClicks(county, QStringLiteral("Summit"));
    // None of N, Q or 1 is a menu mnemonic (the menus are File, Display, Options, Window and
    // Help), so these keys must neither type into the field nor change the page.
    for (const Qt::Key key : {Qt::Key_N, Qt::Key_Q, Qt::Key_1})
        QTest::keyClick(county, key, Qt::AltModifier);
    QCOMPARE(county->text(), QStringLiteral("Summit"));
    // Letters without Alt, and AltGr's characters, still type.
    QTest::keyClick(county, Qt::Key_N);
    QCOMPARE(county->text(), QStringLiteral("Summitn"));
    QTest::keyClick(county, Qt::Key_At, Qt::GroupSwitchModifier);
    QVERIFY(county->text().endsWith(QLatin1Char('@')));
    QCOMPARE(window.state().CurrentPageType, 0);
}

void tst_MainShell::copiesAreNamedForTheirPerson()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // The New, Delete and View commands for the 18.3 consent form.
    const MainActions::CopyCommands consent = window.actions().copies(kelvox::CopyTag::Consent18_3);
    for (int i = 0; i < 3; ++i)
        consent.New->trigger();
    kelvox::TAnswer &store = window.answers();
    // A 60 character name checks that captions show the name whole.
    const std::string longName(60, 'A');
    // Field 4 of page type 6 is set and overridden on copies 0 and 2; copy 1 is left empty and so
    // gets the no-name caption.
    store.Set(6, 0, 4, "Zoë O'Brien & Co");
    store.SetOvRide(6, 0, 4, true);
    store.Set(6, 2, 4, longName);
    store.SetOvRide(6, 2, 4, true);
    // Tag 601 opens page type 6, copy 1, whose header gives its number but no name because that
    // copy has none.
    window.RequestPage(601);
    const QStringList expected{QStringLiteral("1. Zo\u00eb O'Brien & Co"), QStringLiteral("2. Copy 2 (no name yet)"),
                               QStringLiteral("3. ") + QString::fromStdString(longName)};
    QCOMPARE(Captions(window.treeItems().copyItems(kelvox::CopyTag::Consent18_3)), expected);
    QCOMPARE(Captions(window.copyMenuItems(kelvox::CopyTag::Consent18_3)), expected);
    QCOMPARE(window.pageHeader()->text(), QStringLiteral("18.3 Consent to Adoption, copy 2 of 3"));

    // Each line shows its copy.
    window.copyMenuItems(kelvox::CopyTag::Consent18_3).at(2)->trigger();
    QCOMPARE(window.state().CurrentCopy, 2);
    QCOMPARE(window.pageHeader()->text(),
             QStringLiteral("18.3 Consent to Adoption, copy 3 of 3: ") + QString::fromStdString(longName));
    QTreeWidgetItem *first = window.treeItems().copyItems(kelvox::CopyTag::Consent18_3).at(0);
    window.tree()->scrollToItem(first);
    // Clicking the first tree line opens copy 0.
    QTest::mouseClick(window.tree()->viewport(), Qt::LeftButton, {}, window.tree()->visualItemRect(first).center());
    QCOMPARE(window.state().CurrentPageType, 6);
    QCOMPARE(window.state().CurrentCopy, 0);
    // The copies come before the form's commands.
    QCOMPARE(first->parent()->indexOfChild(first), 0);

    // One copy fewer: its line goes.
    TestPrompter prompter;
    // The chooser picks index 1 in cmbPage, the unnamed copy, and presses OK; the Yes below
    // answers the confirmation.
    prompter.dialogs.push_back([](QDialog &dialog) {
        dialog.findChild<QComboBox *>(QStringLiteral("cmbPage"))->setCurrentIndex(1);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cbtnOk")), Qt::LeftButton);
        return dialog.result();
    });
    prompter.answers.push_back(QMessageBox::Yes);
    consent.Delete->trigger();
    // The remaining copies are renumbered, so the long name moves from 3. to 2.
    const QStringList left{QStringLiteral("1. Zo\u00eb O'Brien & Co"),
                           QStringLiteral("2. ") + QString::fromStdString(longName)};
    QCOMPARE(Captions(window.treeItems().copyItems(kelvox::CopyTag::Consent18_3)), left);
    QCOMPARE(Captions(window.copyMenuItems(kelvox::CopyTag::Consent18_3)), left);

    // A form of one page says no copy.
    window.RequestPage(300);
    QVERIFY(!window.pageHeader()->text().contains(QStringLiteral("copy")));
    QCOMPARE(prompter.unexpected, 0);
}

void tst_MainShell::deleteChooserSaysItDeletes()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    const MainActions::CopyCommands entry = window.actions().copies(kelvox::CopyTag::JudgmentEntry18_4);
    // Two copies of 18.4, so Delete and View ask which copy to use.
    entry.New->trigger();
    entry.New->trigger();
    QString question;
    QString button;
    QString title;
    // The callback records the chooser's question, button and title, then rejects it as a cancel
    // would.
    const auto record = [&](QDialog &dialog) {
        question = dialog.findChild<QLabel *>(QStringLiteral("Label1"))->text();
        button = dialog.findChild<QPushButton *>(QStringLiteral("cbtnOk"))->text();
        title = dialog.windowTitle();
        return int(QDialog::Rejected);
    };
    prompter.dialogs.push_back(record);
    entry.Delete->trigger();
    QCOMPARE(question, QStringLiteral("Which copy of Form 18.4 do you want to delete?"));
    QCOMPARE(button, QStringLiteral("Delete"));
    QCOMPARE(title, QStringLiteral("Delete a Copy"));
    // Cancelled: nothing goes.
    QCOMPARE(window.answers().NoOf18_4, 2);
    QVERIFY(prompter.questions.isEmpty());

    // View keeps its question.
    prompter.dialogs.push_back(record);
    // View opens the same chooser, with its own question and an Ok button.
    entry.View->trigger();
    QVERIFY(question.startsWith(QStringLiteral("There is more than one page of Form 18.4.")));
    QCOMPARE(button, QStringLiteral("Ok"));
}

void tst_MainShell::animationsCanBeTurnedOff()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // Animations are on at first, both in the action's check mark and in the state.
    QVERIFY(window.actions().Animations->isChecked());
    QVERIFY(window.state().Animations);
    window.actions().Animations->trigger();
    QVERIFY(!window.state().Animations);

    // The page shows at once, with no fade under way.
    window.RequestPage(100);
    // With animations off the page's parent carries no graphics effect, or one that is disabled.
    QVERIFY(!window.pagePanel()->parentWidget()->graphicsEffect() ||
            !window.pagePanel()->parentWidget()->graphicsEffect()->isEnabled());
    // The override button stands in its place at once.
    QAbstractButton *ovrd = window.toolBars().iconButton(window.actions().OverrideButton);
    Focused(fixture, QStringLiteral("edtName"));
    QVERIFY(!ovrd->isHidden());
    const QPoint place = ovrd->pos();
    // After a 50 ms wait the button is still where it first stood, so it was not being moved there
    // by an animation.
    QTest::qWait(50);
    QCOMPARE(ovrd->pos(), place);

    // Kept for the next start.
    QVERIFY(window.close());
    // A new window on the same fixture reads the setting saved when the first one closed.
    TfrmMain &again = fixture.create();
    fixture.show();
    QVERIFY(!again.state().Animations);
    QVERIFY(!again.actions().Animations->isChecked());
}

int main(int argc, char **argv)
{
    // The application object is created first, before any window or prompter.
    KelvoxApplication app(argc, argv);
    // This TestPrompter stays alive for the whole run, outside every test case.
    TestPrompter unexpectedQuestions;
    tst_MainShell test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MainShell.moc"
