/*
 * Checks how the main window handles calculated answers that the user may override. It covers
 * read-only edits that become editable, the Override and Cancel Override buttons in the icon and
 * caption bars, the control styles and text colours, and the override flags in the answer store.
 * It also covers Enter moving focus after the exit pass, scrolling a focused field into view, the
 * page keys, and the slide-in and pulse of the override buttons. The helpers test the widget each
 * bar made for an action, and Style reads a control's styleName property.
 */
#include "MainFixture.h"
#include "TestPrompter.h"
#include "app/case/OpenCase.h"
#include "app/platform/KelvoxApplication.h"
#include "app/screens/PageScreen.h"
#include "app/shell/MainToolBars.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// A button of the icon bar, or with small of the caption bar.
bool Shown(TfrmMain &window, QAction *MainActions::*command, bool small = false)
{
    const MainToolBars &bars = window.toolBars();
    QAction *action = window.actions().*command;
    // Here, shown means not explicitly hidden, so the answer does not depend on whether the parent
    // window is visible. The small flag selects the caption bar instead of the icon bar.
    return !(small ? bars.captionButton(action) : bars.iconButton(action))->isHidden();
}

// Both buttons of a group, in the toolbar and in the caption bar.
bool OverrideGroup(TfrmMain &window)
{
    // A group counts only when both bars show it, so a bar that lags behind fails the check.
    return Shown(window, &MainActions::OverrideButton) && Shown(window, &MainActions::OverrideButton, true);
}
bool CancelGroup(TfrmMain &window)
{
    return Shown(window, &MainActions::CancelOverrideButton) && Shown(window, &MainActions::CancelOverrideButton, true);
}
bool NeitherGroup(TfrmMain &window)
{
    // All four buttons must be hidden, which is the state for a field with nothing to override.
    return !Shown(window, &MainActions::OverrideButton) && !Shown(window, &MainActions::OverrideButton, true) &&
           !Shown(window, &MainActions::CancelOverrideButton) &&
           !Shown(window, &MainActions::CancelOverrideButton, true);
}

QString Style(const QWidget *w)
{
    return w->property("styleName").toString();
}

} // namespace

class tst_MainOverrides final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void overrideKeepsTheTypedValueAndCancelRecomputes();
    void plainEditOverriddenFromTheContextMenu();
    void checkBoxOverride();
    void memoFocusedOverridesNothing();
    void enterMovesOnAndRunsTheExitPass();
    void focusScrollsAHiddenFieldIntoTheMiddle();
    void pageKeysScrollByHalfTheView();
    void overrideButtonsSlideIn();
};

void tst_MainOverrides::overrideKeepsTheTypedValueAndCancelRecomputes()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // The value typed on page 0 reaches page 100's edtResidence, which stays read-only until
    // overridden. Clearing changed lets the override itself be seen marking the case.
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtResidence")), QStringLiteral("12 years"));
    window.RequestPage(100);
    auto *name = fixture.control<QLineEdit>(QStringLiteral("edtResidence"));
    QCOMPARE(name->text(), QStringLiteral("12 years"));
    window.openCase().setChanged(false);

    name->setFocus(Qt::MouseFocusReason);
    QVERIFY(name->isReadOnly());
    QVERIFY(OverrideGroup(window));
    QVERIFY(!Shown(window, &MainActions::CancelOverrideButton) &&
            !Shown(window, &MainActions::CancelOverrideButton, true));

    // The caption bar's Override makes the edit editable and turns it red with style
    // EDITOVERRIDDEN. It also flags answer (1, 0, 13), marks the case changed, and swaps the
    // Override group for the Cancel group.
    QTest::mouseClick(window.toolBars().captionButton(window.actions().OverrideButton), Qt::LeftButton);
    QVERIFY(!name->isReadOnly());
    QCOMPARE(Style(name), QStringLiteral("EDITOVERRIDDEN"));
    QCOMPARE(name->palette().color(QPalette::Text), QColor(Qt::red));
    QVERIFY(window.answers().OvRide(1, 0, 13));
    QVERIFY(window.openCase().changed());
    QVERIFY(CancelGroup(window));
    QVERIFY(!Shown(window, &MainActions::OverrideButton));

    fixture.typeAndLeave(name, QStringLiteral("all her life"));
    // The source changes; the overridden answer stays through every pass.
    window.RequestPage(0);
    fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtResidence")), QStringLiteral("3 years"));
    QCOMPARE(window.answers().Get(1, 0, 13), std::string("all her life"));
    window.RequestPage(100);
    name = fixture.control<QLineEdit>(QStringLiteral("edtResidence"));
    QCOMPARE(name->text(), QStringLiteral("all her life"));
    QCOMPARE(name->palette().color(QPalette::Text), QColor(Qt::red));
    QVERIFY(!name->isReadOnly());

    name->setFocus(Qt::MouseFocusReason);
    QVERIFY(CancelGroup(window));
    // Cancel clears the flag and recomputes from the source, so the edit shows "3 years" again,
    // read-only, black and styled EDITOVERRIDEABLE.
    QTest::mouseClick(window.toolBars().iconButton(window.actions().CancelOverrideButton), Qt::LeftButton);
    QVERIFY(!window.answers().OvRide(1, 0, 13));
    QCOMPARE(name->text(), QStringLiteral("3 years"));
    QVERIFY(name->isReadOnly());
    QCOMPARE(Style(name), QStringLiteral("EDITOVERRIDEABLE"));
    QCOMPARE(name->palette().color(QPalette::Text), QColor(Qt::black));
    QVERIFY(OverrideGroup(window));

    // A double-click on the read-only edit overrides it again.
    QTest::mouseDClick(name, Qt::LeftButton);
    QVERIFY(window.answers().OvRide(1, 0, 13));
    QVERIFY(!name->isReadOnly());
}

void tst_MainOverrides::plainEditOverriddenFromTheContextMenu()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    window.RequestPage(100);
    auto *own = fixture.control<QLineEdit>(QStringLiteral("edtOwn"));
    own->setFocus(Qt::MouseFocusReason);
    QVERIFY(NeitherGroup(window));
    // Ctrl+E overrides and Ctrl+U cancels a field that shows no button group, with the same red
    // style and changed mark.
    QTest::keyClick(own, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(window.answers().OvRide(1, 0, 30));
    QCOMPARE(Style(own), QStringLiteral("EDITOVERRIDDEN"));
    QCOMPARE(own->palette().color(QPalette::Text), QColor(Qt::red));
    QVERIFY(window.openCase().changed());
    QTest::keyClick(own, Qt::Key_U, Qt::ControlModifier);
    QVERIFY(!window.answers().OvRide(1, 0, 30));
}

void tst_MainOverrides::checkBoxOverride()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    window.RequestPage(100);
    auto *box = fixture.control<QCheckBox>(QStringLiteral("cbxOwn"));
    box->setFocus(Qt::MouseFocusReason);
    QCOMPARE(Style(box), QStringLiteral("CHECKBOXOVERRIDEABLE"));
    QVERIFY(OverrideGroup(window));
    // The action itself works without pressing a button. Check boxes use their own CHECKBOX styles
    // for both states.
    window.actions().Override->trigger();
    QVERIFY(window.answers().OvRide(1, 0, 31));
    QCOMPARE(Style(box), QStringLiteral("CHECKBOXOVERRIDDEN"));
    QVERIFY(CancelGroup(window));
    window.actions().CancelOverride->trigger();
    QVERIFY(!window.answers().OvRide(1, 0, 31));
    QCOMPARE(Style(box), QStringLiteral("CHECKBOXOVERRIDEABLE"));
}

void tst_MainOverrides::memoFocusedOverridesNothing()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    auto *memo = fixture.control<QPlainTextEdit>(QStringLiteral("memNotes"));
    memo->setFocus(Qt::MouseFocusReason);
    window.openCase().setChanged(false);
    // With the memo focused, Override flags nothing and leaves the case unchanged.
    window.actions().Override->trigger();
    QVERIFY(!window.answers().OvRide(0, 0, 80));
    QVERIFY(!window.openCase().changed());
}

void tst_MainOverrides::enterMovesOnAndRunsTheExitPass()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    auto *amount = fixture.control<QLineEdit>(QStringLiteral("edtAmount"));
    amount->setFocus(Qt::MouseFocusReason);
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("5"));
    // Return leaves the edit, so the exit pass formats "5" as "5.00" in both the edit and answer
    // (0, 0, 70), and focus moves on to edtWhole.
    QTest::keyClick(amount, Qt::Key_Return);
    QCOMPARE(amount->text(), QStringLiteral("5.00"));
    QCOMPARE(window.answers().Get(0, 0, 70), std::string("5.00"));
    QCOMPARE(QApplication::focusWidget(), fixture.control(QStringLiteral("edtWhole")));

    // A memo keeps Enter for a new line.
    auto *memo = fixture.control<QPlainTextEdit>(QStringLiteral("memNotes"));
    // Unlike a line edit, the memo takes Return as a newline instead of moving focus.
    memo->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(memo, QStringLiteral("a"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("b"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("a\nb"));
}

void tst_MainOverrides::focusScrollsAHiddenFieldIntoTheMiddle()
{
    MainFixture fixture(QSizeF(800, 400));
    TfrmMain &window = fixture.show();
    QWidget *view = window.scrollBox()->viewport();
    QScrollBar *vertical = window.scrollBox()->verticalScrollBar();
    QCOMPARE(vertical->value(), 0);
    auto *married = fixture.control<QCheckBox>(QStringLiteral("cbxMarried"));
    // The check box starts below the view. Tab focus scrolls so its top sits half a view down; for
    // example, top 600 in a view 300 high gives a scroll value of 600 - 150 = 450, which leaves
    // the top at 150.
    const int top = married->mapTo(view, QPoint(0, 0)).y();
    QVERIFY2(top > view->height(), "the fixture field must start below the view");
    married->setFocus(Qt::TabFocusReason);
    QCOMPARE(vertical->value(), top - view->height() / 2);
    const int middle = married->mapTo(view, QPoint(0, 0)).y();
    QVERIFY(middle >= 0 && middle < view->height());

    // A field in view does not move the page.
    auto *memo = fixture.control<QPlainTextEdit>(QStringLiteral("memNotes"));
    // Focusing a field that is already in view leaves the scroll value as it was.
    const int before = vertical->value();
    memo->setFocus(Qt::TabFocusReason);
    QCOMPARE(vertical->value(), before);
}

void tst_MainOverrides::pageKeysScrollByHalfTheView()
{
    MainFixture fixture(QSizeF(800, 400));
    TfrmMain &window = fixture.show();
    QScrollBar *vertical = window.scrollBox()->verticalScrollBar();
    const int half = window.scrollBox()->viewport()->height() / 2;
    auto *county = fixture.control<QLineEdit>(QStringLiteral("edtCounty"));
    county->setFocus(Qt::MouseFocusReason);
    // PageDown scrolls from 0 by half the viewport height, and PageUp returns to 0, even with a
    // line edit focused.
    QTest::keyClick(county, Qt::Key_PageDown);
    QCOMPARE(vertical->value(), half);
    QTest::keyClick(county, Qt::Key_PageUp);
    QCOMPARE(vertical->value(), 0);
}

void tst_MainOverrides::overrideButtonsSlideIn()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    window.RequestPage(100);
    QAbstractButton *big = window.toolBars().iconButton(window.actions().OverrideButton);
    QAbstractButton *small = window.toolBars().captionButton(window.actions().OverrideButton);
    fixture.control(QStringLiteral("edtResidence"))->setFocus(Qt::MouseFocusReason);
    // They come in from the right edge and stop at their places in the bars.
    const auto atItsPlace = [](QAbstractButton *button) {
        const int x = button->x();
        QLayout *bar = button->parentWidget()->layout();
        bar->invalidate();
        bar->activate();
        return x < 1024 && button->x() == x;
    };
    // Right after focus, both buttons start at x 1024. The icon button gets up to four seconds to
    // arrive and the caption button one more second.
    QVERIFY(big->x() == 1024 && small->x() == 1024);
    QTRY_VERIFY_WITH_TIMEOUT(atItsPlace(big), 4000);
    QTRY_VERIFY_WITH_TIMEOUT(atItsPlace(small), 1000);
    // The toolbar image pulses.
    const qreal opacity = big->property("iconOpacity").toReal();
    QTRY_VERIFY_WITH_TIMEOUT(big->property("iconOpacity").toReal() != opacity, 2000);
}

int main(int argc, char **argv)
{
    KelvoxApplication app(argc, argv);
    TestPrompter unexpectedQuestions;
    tst_MainOverrides test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MainOverrides.moc"
