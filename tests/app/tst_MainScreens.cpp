/*
 * Drives the main window against small fixture screens to check how pages load, show answers and
 * write them back. Each test builds a fresh MainFixture, shows the window on page type 0 and
 * reaches controls by object name. It acts either through real Qt events (QTest clicks and keys)
 * or by calling the page's Answer2Components and Components2Answers directly. Results are read
 * from the answer store, keyed by page type, copy and index, and from the open case's changed
 * flag. A CollectingSink or TestPrompter records any message codes or questions raised during the
 * step under test. Tags given to RequestPage and ShowPage are page type times 100 plus copy.
 */
#include "MainFixture.h"
#include "TestPrompter.h"
#include "app/case/OpenCase.h"
#include "app/platform/KelvoxApplication.h"
#include "app/screens/ControlKinds.h"
#include "app/screens/PageScreen.h"
#include "app/screens/ScreenFile.h"
#include "app/shell/MainTree.h"
#include "core/messages/CollectingSink.h"
#include "core/misc/Misc.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The store's Get takes type, copy, index, while this helper takes type, index and an optional
// copy that defaults to 0, so most tests can leave the copy out.
std::string Answer(TfrmMain &window, int type, int index, int copy = 0)
{
    return window.answers().Get(type, copy, index);
}

// True when the code appears anywhere among the collected codes; duplicates and other codes do not
// matter.
bool Raised(const kelvox::CollectingSink &sink, std::uint16_t code)
{
    const auto codes = sink.Codes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

class tst_MainScreens final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitsEveryDocumentOfAFile();
    void screenFileOfEachPageCopy_data();
    void screenFileOfEachPageCopy();
    void loadsBothTreesOfAScreenFile();
    void typedValuesAreReformattedAndStored_data();
    void typedValuesAreReformattedAndStored();
    void answersShowByEditKind_data();
    void answersShowByEditKind();
    void memoCheckComboAndRadioRoundTrip();
    void leavingAFieldUpdatesOtherPagesThroughThePass();
    void loadingAndRefreshingKeepCaseChanged();
    void styleNamesCarryBehaviourInAnyCase();
    void helpButtonsToggleTheirCallouts();
    void calloutsCloseOnEscClickElsewhereAndPageChange();
    void pageButtonsRefreshWithoutReadingTheScreen();
    void showingAPageNeverWritesTheOldPageIntoTheNewOne();
    void answerBeyondThePageIsReportedAndTheRestSkipped();
    void missingScreenFileReachesTheGeneralReport();
    void brokenSecondTreeKeepsTheFirst();
    void insertTodayFillsTheFocusedEdit();
};

void tst_MainScreens::splitsEveryDocumentOfAFile()
{
    // Two documents, each starting with an XML declaration. The first ends with a newline, which
    // must not end up in the first document.
    const QByteArray two = "<?xml version=\"1.0\"?>\n<ui version=\"4.0\"><widget/></ui>\n"
                           "<?xml version=\"1.0\"?><ui version=\"4.0\"><uiextra/></ui>";
    // Each piece comes back without its declaration and surrounding whitespace. Input with no
    // declaration yields an empty list rather than one document.
    const QList<QByteArray> documents = ScreenFile::SplitDocuments(two);
    QCOMPARE(documents.size(), 2);
    QCOMPARE(documents[0], QByteArray("<ui version=\"4.0\"><widget/></ui>"));
    QCOMPARE(documents[1], QByteArray("<ui version=\"4.0\"><uiextra/></ui>"));
    QVERIFY(ScreenFile::SplitDocuments("no screen here").isEmpty());
}

void tst_MainScreens::screenFileOfEachPageCopy_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("label");
    // Copy 0 of the listing (page type 12) has its own screen, while copies 1 and above share
    // Screen 14. 2300 is page type 23, copy 0.
    QTest::newRow("listing copy 0") << 1200 << "Screen 12";
    QTest::newRow("listing copy 1") << 1201 << "Screen 14";
    QTest::newRow("listing copy 3") << 1203 << "Screen 14";
    QTest::newRow("18.0 page 3") << 2300 << "Screen 23";
}

void tst_MainScreens::screenFileOfEachPageCopy()
{
    QFETCH(int, tag);
    QFETCH(QString, label);
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    window.RequestPage(tag);
    // The tag is split back apart: 1201 gives type 12 and copy 1.
    QCOMPARE(window.state().CurrentPageType, tag / 100);
    QCOMPARE(window.state().CurrentCopy, tag % 100);
    QCOMPARE(fixture.control<QLabel>(QStringLiteral("lblPage"))->text(), label);
}

void tst_MainScreens::loadsBothTreesOfAScreenFile()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    QCOMPARE(window.state().CurrentPageType, 0);
    QWidget *panel = window.pagePanel();
    // The controls of both trees belong to the panel; each tree's root is gone.
    QCOMPARE(fixture.control(QStringLiteral("edtCounty"))->parentWidget(), panel);
    QCOMPARE(fixture.control(QStringLiteral("grpMore"))->parentWidget(), panel);
    QVERIFY(fixture.control(QStringLiteral("memNotes")));
    // The two tree roots, Page0 and Page0b, are not kept as controls.
    QVERIFY(!fixture.control(QStringLiteral("Page0")));
    QVERIFY(!fixture.control(QStringLiteral("Page0b")));
    // The larger of the two roots sizes the panel, so nothing is cut off.
    QCOMPARE(panel->size(), QSize(600, 650));
    // The memo comes from the taller tree, so it stays visible only because the panel took the
    // larger size.
    QVERIFY(fixture.control(QStringLiteral("memNotes"))->isVisible());
}

void tst_MainScreens::typedValuesAreReformattedAndStored_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    // A plain amount is rounded to two places with thousands separators, and that text is also
    // what is stored.
    QTest::newRow("amount") << "edtAmount" << 70 << "1234.567"
                            << "1,234.57"
                            << "1,234.57";
    // A whole amount rounds 1234.567 up to 1,235. It is shown with .00 but stored without
    // decimals.
    QTest::newRow("whole amount") << "edtWhole" << 71 << "1234.567"
                                  << "1,235.00"
                                  << "1,235";
    // A percentage is shown with two places and a sign but stored as a fraction: 12.5 becomes
    // 12.50% on screen and 0.125 in the store.
    QTest::newRow("percentage") << "edtPercent" << 72 << "12.5"
                                << "12.50%"
                                << "0.125";
    QTest::newRow("percentage with sign") << "edtPercent" << 72 << "7%"
                                          << "7.00%"
                                          << "0.07";
    // A count rounds 1234.4 down to 1,234, with no decimals either shown or stored.
    QTest::newRow("count") << "edtCount" << 73 << "1234.4"
                           << "1,234"
                           << "1,234";
    // Text fields keep leading and trailing spaces as typed.
    QTest::newRow("text") << "edtCounty" << 0 << " Franklin "
                          << " Franklin "
                          << " Franklin ";
    // A dollar sign and thousands separators are accepted on input; blanks alone read as zero.
    QTest::newRow("amount with thousands and dollars") << "edtAmount" << 70 << "$2,000"
                                                       << "2,000.00"
                                                       << "2,000.00";
    QTest::newRow("blanks for an amount") << "edtAmount" << 70 << "   "
                                          << "0.00"
                                          << "0.00";
    // What does not read as a number stays as typed, to be mended.
    QTest::newRow("amount not a number") << "edtAmount" << 70 << "12,34.5x"
                                         << "12,34.5x"
                                         << "12,34.5x";
    QTest::newRow("whole amount not a number") << "edtWhole" << 71 << "two"
                                               << "two"
                                               << "two";
    QTest::newRow("percentage not a number") << "edtPercent" << 72 << "abc%"
                                             << "abc%"
                                             << "abc%";
    QTest::newRow("count not a number") << "edtCount" << 73 << "1.2.3"
                                        << "1.2.3"
                                        << "1.2.3";
}

void tst_MainScreens::typedValuesAreReformattedAndStored()
{
    QFETCH(QString, edit);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    kelvox::CollectingSink sink;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    auto *field = fixture.control<QLineEdit>(edit);
    // Nothing has been typed yet, so the case must start unchanged.
    QVERIFY(!window.openCase().changed());
    fixture.typeAndLeave(field, typed);
    QCOMPARE(field->text(), shown);
    QCOMPARE(QString::fromStdString(Answer(window, 0, index)), stored);
    QVERIFY(window.openCase().changed());
    // The flag must be clear once leaving the field has finished.
    QVERIFY(!window.state().InCalcOnExit);
    QVERIFY(sink.Codes().empty());
    // The input-problem mark is set exactly when a numeric field (index not 0) kept the typed text
    // unchanged. For example, "two" in the whole amount is marked, but " Franklin " in the text
    // field at index 0 is not.
    QCOMPARE(ControlKinds::HasInputProblem(field), shown == typed && index != 0);
}

void tst_MainScreens::answersShowByEditKind_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");
    // On page type 0, an empty amount shows as 0.00. A stored "0.07" percentage shows as 7.00%,
    // and a count shows as stored.
    QTest::newRow("empty amount") << 0 << "edtAmount" << 70 << ""
                                  << "0.00";
    QTest::newRow("amount") << 0 << "edtAmount" << 70 << "1234.5"
                            << "1,234.50";
    QTest::newRow("whole amount") << 0 << "edtWhole" << 71 << "1,235"
                                  << "1,235.00";
    QTest::newRow("percentage") << 0 << "edtPercent" << 72 << "0.07"
                                << "7.00%";
    QTest::newRow("count as typed") << 0 << "edtCount" << 73 << "12"
                                    << "12";
    // On the listing page (tag 1200), an empty or zero amount or whole amount shows as blank; only
    // a nonzero value such as 5 gets its .00.
    QTest::newRow("listing: empty amount") << 1200 << "edtAmount" << 10 << ""
                                           << "";
    QTest::newRow("listing: zero amount") << 1200 << "edtAmount" << 10 << "0.00"
                                          << "";
    QTest::newRow("listing: zero whole") << 1200 << "edtWhole" << 11 << "0"
                                         << "";
    QTest::newRow("listing: amount") << 1200 << "edtAmount" << 10 << "5"
                                     << "5.00";
    // Stored text that is not a number is shown as it stands, on both pages.
    QTest::newRow("amount not a number") << 0 << "edtAmount" << 70 << "12x"
                                         << "12x";
    QTest::newRow("listing: amount not a number") << 1200 << "edtAmount" << 10 << "n/a"
                                                  << "n/a";
    QTest::newRow("percentage not a number") << 0 << "edtPercent" << 72 << "abc%"
                                             << "abc%";
}

void tst_MainScreens::answersShowByEditKind()
{
    QFETCH(int, tag);
    QFETCH(QString, edit);
    QFETCH(int, index);
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    window.RequestPage(tag);
    // The answer is set after the page is requested, so only the explicit Answer2Components call
    // below can bring it onto the screen.
    window.answers().Set(tag / 100, tag % 100, index, answer.toStdString());
    // The sink is created after the page load, so only messages raised by this refresh are
    // counted.
    kelvox::CollectingSink sink;
    window.page().Answer2Components(window.pagePanel());
    QCOMPARE(fixture.control<QLineEdit>(edit)->text(), shown);
    QVERIFY(sink.Codes().empty());
    // A kind-0 edit keeps the text of its screen.
    if (tag == 0)
        QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("edtFixed"))->text(), QStringLiteral("fixed text"));
}

void tst_MainScreens::memoCheckComboAndRadioRoundTrip()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    PageScreen &page = window.page();
    auto *memo = fixture.control<QPlainTextEdit>(QStringLiteral("memNotes"));
    auto *married = fixture.control<QCheckBox>(QStringLiteral("cbxMarried"));
    auto *estimate = fixture.control<QCheckBox>(QStringLiteral("cbxEstimate"));
    auto *combo = fixture.control<QComboBox>(QStringLiteral("cmbStatus"));
    auto *yes = fixture.control<QRadioButton>(QStringLiteral("rbYes"));
    auto *no = fixture.control<QRadioButton>(QStringLiteral("rbNo"));

    // An empty case: unticked boxes, item 0, no radio chosen.
    QVERIFY(!married->isChecked());
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(!yes->isChecked() && !no->isChecked());

    memo->setPlainText(QStringLiteral("first line\nsecond line"));
    estimate->setChecked(true);
    combo->setCurrentIndex(-1);
    yes->setChecked(true);
    page.Components2Answers(window.pagePanel());
    // Memo lines are joined with " | " in the store. Reading back splits them again into separate
    // lines, as the check after clearing the memo shows.
    QCOMPARE(Answer(window, 0, 80), std::string("first line | second line"));
    // An unticked box stores an empty answer and a ticked one stores "X". A combo with no item
    // chosen stores "-1".
    QCOMPARE(Answer(window, 0, 81), std::string());
    QCOMPARE(Answer(window, 0, 82), std::string("X"));
    QCOMPARE(Answer(window, 0, 83), std::string("-1"));
    // Of the two radio buttons, the chosen one stores "X" and the other stays empty.
    QCOMPARE(Answer(window, 0, 84), std::string("X"));
    QCOMPARE(Answer(window, 0, 85), std::string());

    memo->clear();
    page.Answer2Components(window.pagePanel());
    QCOMPARE(memo->toPlainText(), QStringLiteral("first line\nsecond line"));
    // A ticked estimate box takes the caption "EST" when answers are read back; once unticked, its
    // caption is empty again.
    QCOMPARE(estimate->text(), QStringLiteral("EST"));
    QCOMPARE(combo->currentIndex(), -1);

    // The store clears a chosen radio button even in an exclusive group.
    window.answers().Set(0, 0, 84, "");
    window.answers().Set(0, 0, 82, "");
    window.answers().Set(0, 0, 83, "2");
    // A label bound to index 86 shows the stored text itself.
    window.answers().Set(0, 0, 86, "shown by a label");
    page.Answer2Components(window.pagePanel());
    QVERIFY(!yes->isChecked());
    QVERIFY(!estimate->isChecked());
    QCOMPARE(estimate->text(), QString());
    QCOMPARE(combo->currentIndex(), 2);
    QCOMPARE(fixture.control<QLabel>(QStringLiteral("lblShow"))->text(), QStringLiteral("shown by a label"));
    // Writing back after the store cleared the radio keeps index 84 empty rather than restoring
    // "X".
    page.Components2Answers(window.pagePanel());
    QCOMPARE(Answer(window, 0, 84), std::string());
    QCOMPARE(Answer(window, 0, 83), std::string("2"));
}

void tst_MainScreens::leavingAFieldUpdatesOtherPagesThroughThePass()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtPetitioner1")), QStringLiteral("Jane Roe"));
    // The pass carried the first petitioner's name into Form 18.0 page 1.
    QCOMPARE(Answer(window, 1, 6), std::string("Jane Roe"));
    // The page 1 edit reads the store when shown, so the copied name appears without further
    // steps.
    window.RequestPage(100);
    QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("edtName"))->text(), QStringLiteral("Jane Roe"));
}

void tst_MainScreens::loadingAndRefreshingKeepCaseChanged()
{
    MainFixture fixture;
    TfrmMain &window = fixture.create();
    // Answers are set between create and show, so the first show loads them into the controls.
    window.answers().Set(0, 0, 0, "Franklin");
    window.answers().Set(0, 0, 80, "a | b");
    window.answers().Set(0, 0, 81, "X");
    window.answers().Set(0, 0, 83, "1");
    fixture.show();
    QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("edtCounty"))->text(), QStringLiteral("Franklin"));
    // Loading a page and then RefreshClick and DialogDispatch must all leave an unchanged case
    // unchanged.
    QVERIFY(!window.openCase().changed());
    window.RefreshClick();
    QVERIFY(!window.openCase().changed());
    window.page().DialogDispatch();
    QVERIFY(!window.openCase().changed());

    // A page switch in either direction must not clear a case that was already marked changed.
    window.openCase().setChanged(true);
    window.RequestPage(100);
    window.RequestPage(0);
    QVERIFY(window.openCase().changed());
}

void tst_MainScreens::styleNamesCarryBehaviourInAnyCase()
{
    MainFixture fixture;
    fixture.show();
    auto *readOnly = fixture.control<QLineEdit>(QStringLiteral("edtReadOnly"));
    auto *derived = fixture.control<QLineEdit>(QStringLiteral("edtDerived"));
    auto *fixed = fixture.control<QLineEdit>(QStringLiteral("edtFixed"));

    // The read-only edit is taken out of the tab chain, not merely made read-only.
    QVERIFY(!(readOnly->focusPolicy() & Qt::TabFocus));
    QVERIFY(derived->isReadOnly());
    // The derived edit keeps its upper-case style name as a property, which the style sheet keys
    // on.
    QCOMPARE(derived->property("styleName").toString(), QStringLiteral("EDITOVERRIDEABLE"));
    // The style sheet shipped with the program gives the looks.
    QCOMPARE(readOnly->palette().color(QPalette::Base), QColor(0xFF, 0xF8, 0xDC));
    QCOMPARE(derived->palette().color(QPalette::Base), QColor(0xFF, 0xF8, 0xDC));
    QCOMPARE(derived->palette().color(QPalette::Text), QColor(Qt::black));

    // Tab from the field before skips the read-only one.
    fixed->setFocus(Qt::MouseFocusReason);
    // Tab from the fixed edit lands on the derived edit, passing over the read-only one that lacks
    // tab focus.
    QTest::keyClick(fixed, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), derived);

    // An overridden answer shows red on azure and can be typed into.
    fixture.window().answers().SetOvRide(0, 0, 75, true);
    fixture.window().page().Answer2Components(fixture.window().pagePanel());
    // While overridden, the edit switches style names and becomes editable. Clearing the flag
    // restores read-only and black text.
    QCOMPARE(derived->property("styleName").toString(), QStringLiteral("EDITOVERRIDDEN"));
    QVERIFY(!derived->isReadOnly());
    QCOMPARE(derived->palette().color(QPalette::Base), QColor(0xF0, 0xFF, 0xFF));
    QCOMPARE(derived->palette().color(QPalette::Text), QColor(Qt::red));
    fixture.window().answers().SetOvRide(0, 0, 75, false);
    fixture.window().page().Answer2Components(fixture.window().pagePanel());
    QVERIFY(derived->isReadOnly());
    QCOMPARE(derived->palette().color(QPalette::Text), QColor(Qt::black));
}

void tst_MainScreens::helpButtonsToggleTheirCallouts()
{
    MainFixture fixture;
    fixture.show();
    auto *help = fixture.control<QPushButton>(QStringLiteral("btnHelpAge"));
    auto *callout = fixture.control<QFrame>(QStringLiteral("calloutAge"));
    auto *inside = fixture.control<QPushButton>(QStringLiteral("btnInside"));
    auto *nameCallout = fixture.control<QFrame>(QStringLiteral("calloutName"));
    QVERIFY(help && callout && inside && nameCallout);
    QVERIFY(!callout->isVisible());

    // The callout starts hidden and is toggled by repeated clicks on its help button.
    QTest::mouseClick(help, Qt::LeftButton);
    QVERIFY(callout->isVisible());
    // Shown beside its button, not clipped inside it.
    QCOMPARE(callout->parentWidget(), fixture.window().pagePanel());
    QCOMPARE(callout->pos(), help->pos() + QPoint(30, 0));
    QTest::mouseClick(help, Qt::LeftButton);
    QVERIFY(!callout->isVisible());

    // Clicking btnInside opens calloutName and closes calloutAge, so these two callouts are never
    // open together.
    QTest::mouseClick(inside, Qt::LeftButton);
    QVERIFY(nameCallout->isVisible());
    QVERIFY(!callout->isVisible());
}

void tst_MainScreens::calloutsCloseOnEscClickElsewhereAndPageChange()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    auto *help = fixture.control<QPushButton>(QStringLiteral("btnHelpAge"));
    auto *callout = fixture.control<QFrame>(QStringLiteral("calloutAge"));
    auto *county = fixture.control<QLineEdit>(QStringLiteral("edtCounty"));
    QVERIFY(help && callout && county);
    county->setFocus();
    // Typed text is in place before the callout opens, so the later check can show that closing by
    // a click leaves the edit's text alone.
    QTest::keyClicks(county, QStringLiteral("Summit"));

    QTest::mouseClick(help, Qt::LeftButton);
    QVERIFY(callout->isVisible());
    QTest::mouseClick(callout, Qt::LeftButton); // reading it keeps it
    QVERIFY(callout->isVisible());
    // Esc goes to whichever widget holds focus after the callout click and still closes the note.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!callout->isVisible());

    QTest::mouseClick(help, Qt::LeftButton);
    QVERIFY(callout->isVisible());
    // Clicking another control closes the note and passes the click through without clearing the
    // typed text.
    QTest::mouseClick(county, Qt::LeftButton);
    QVERIFY(!callout->isVisible());
    QCOMPARE(county->text(), QStringLiteral("Summit"));

    QTest::mouseClick(help, Qt::LeftButton);
    QVERIFY(callout->isVisible());
    window.RequestPage(100);
    window.RequestPage(0);
    // Switching away and back reuses the same callout widget, hidden again.
    QCOMPARE(fixture.control<QFrame>(QStringLiteral("calloutAge")), callout);
    QVERIFY(!callout->isVisible());

    // Esc with no note open is the window's as before.
    QTest::keyClick(county, Qt::Key_Escape);
    QVERIFY(!callout->isVisible());
}

void tst_MainScreens::pageButtonsRefreshWithoutReadingTheScreen()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    auto *county = fixture.control<QLineEdit>(QStringLiteral("edtCounty"));
    auto *name = fixture.control<QLineEdit>(QStringLiteral("edtPetitioner1"));
    // Focus is moved to the tree first, so the county edit is never left and its typed text is not
    // written.
    window.tree()->setFocus(Qt::MouseFocusReason);
    county->setText(QStringLiteral("typed, not left"));
    window.answers().Set(0, 0, 5, "from the store");
    // Refresh reloads the screen from the store without reading it first. The typed county text is
    // replaced by the empty stored answer, and the store stays empty at index 0, while the name at
    // index 5 shows the stored text.
    QTest::mouseClick(fixture.control<QPushButton>(QStringLiteral("btnRefresh")), Qt::LeftButton);
    QCOMPARE(name->text(), QStringLiteral("from the store"));
    QCOMPARE(county->text(), QString());
    QCOMPARE(Answer(window, 0, 0), std::string());
}

void tst_MainScreens::showingAPageNeverWritesTheOldPageIntoTheNewOne()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    auto *county = fixture.control<QLineEdit>(QStringLiteral("edtCounty"));
    county->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(county, QStringLiteral("Summit"));
    // ShowPage itself does not write the page it leaves, and the focus
    // leaving the cleared field must not write it into the new page either.
    window.page().ShowPage(100);
    QCOMPARE(Answer(window, 1, 0), std::string());
    QCOMPARE(Answer(window, 0, 0), std::string());
    // The page still changes to type 1, even though nothing was written either way.
    QCOMPARE(window.state().CurrentPageType, 1);
}

void tst_MainScreens::answerBeyondThePageIsReportedAndTheRestSkipped()
{
    kelvox::CollectingSink sink;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // Index 30 fits page 9's screen, while 31 does not.
    window.answers().Set(9, 0, 30, "first");
    window.answers().Set(9, 0, 31, "after");
    // Clearing drops anything raised by the initial page load, so only the codes from the next
    // step count.
    sink.Clear();
    window.RequestPage(900);
    // Loading reports code 14010 and stops at the answer that does not fit, so edtAfter stays
    // blank even though the store holds "after".
    QVERIFY(Raised(sink, 14010));
    QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("edtFirst"))->text(), QStringLiteral("first"));
    QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("edtAfter"))->text(), QString());

    sink.Clear();
    fixture.control<QLineEdit>(QStringLiteral("edtFirst"))->setText(QStringLiteral("changed"));
    fixture.control<QLineEdit>(QStringLiteral("edtAfter"))->setText(QStringLiteral("changed"));
    window.page().Components2Answers(window.pagePanel());
    // Writing back reports 14020. Index 30 takes the new text, but the stored "after" at 31 is
    // kept rather than overwritten by the edit.
    QVERIFY(Raised(sink, 14020));
    QCOMPARE(Answer(window, 9, 30), std::string("changed"));
    QCOMPARE(Answer(window, 9, 31), std::string("after"));
}

void tst_MainScreens::missingScreenFileReachesTheGeneralReport()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // The case is marked changed first, so the checks below show the failed load does not clear
    // it.
    window.openCase().setChanged(true);
    // Queues the reply for the single error box that is expected.
    prompter.answers.push_back(QMessageBox::Ok);
    // Form 18.7 has no screen among the fixtures.
    QTreeWidget *tree = window.tree();
    QTreeWidgetItem *item = window.treeItems().page(1000);
    // A real mouse click at the item's centre, so the tree's own selection handling runs.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());

    // Exactly one critical box comes up, and its text names the screen file that is missing.
    QCOMPARE(prompter.questions.size(), 1);
    QCOMPARE(prompter.questions[0].icon, QMessageBox::Critical);
    QVERIFY2(prompter.questions[0].text.contains(QStringLiteral("page10.psf")), qPrintable(prompter.questions[0].text));
    // The page type still becomes 10 and the tree selection moves to the item. The title keeps
    // Qt's [*] modified placeholder, and no busy cursor is left set.
    QCOMPARE(window.state().CurrentPageType, 10);
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled.kvx[*] \u2014 Kelvox"));
    QCOMPARE(tree->currentItem(), item);
    QVERIFY(item->isSelected());
    QVERIFY(window.openCase().changed());
    QVERIFY(!QApplication::overrideCursor());
}

void tst_MainScreens::brokenSecondTreeKeepsTheFirst()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    window.answers().Set(8, 0, 30, "kept");
    bool failed = false;
    try {
        // The page file's second tree is broken, so ShowPage throws out to the caller instead of
        // reporting through a box.
        window.page().ShowPage(800);
    } catch (const std::exception &) {
        failed = true;
    }
    QVERIFY(failed);
    // The first tree's controls stay on the panel and the page type still becomes 8.
    QVERIFY(fixture.control<QLineEdit>(QStringLiteral("edtOne")));
    QCOMPARE(window.state().CurrentPageType, 8);
}

void tst_MainScreens::insertTodayFillsTheFocusedEdit()
{
    // Pins the date used as today, so the inserted text is known in advance.
    kelvox::SetTodayForTests(kelvox::EncodeDate(2026, 3, 9));
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    auto *county = fixture.control<QLineEdit>(QStringLiteral("edtCounty"));
    county->setFocus(Qt::MouseFocusReason);
    // The date goes into whichever edit has focus, as month, day and year separated by slashes
    // with no leading zeros.
    window.actions().InsertToday->trigger();
    QCOMPARE(county->text(), QStringLiteral("3/9/2026"));
    // Inserting only changes the edit's text; the store stays empty until the field is left.
    QCOMPARE(Answer(window, 0, 0), std::string());
    kelvox::SetTodayForTests(0);
}

int main(int argc, char **argv)
{
    KelvoxApplication app(argc, argv);
    TestPrompter unexpectedQuestions;
    tst_MainScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MainScreens.moc"
