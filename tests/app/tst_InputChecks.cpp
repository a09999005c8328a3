// Input checked where it is typed, the either-or marks of the screens, and the
// case check before printing and from its menu command, on the shipped screens.
//
// With KELVOX_SHOTS_DIR set, the window is saved there as it shows a field in
// the error style with its status message, and with the check's list.

#include "MainFixture.h"
#include "TestDesktop.h"
#include "TestPrompter.h"
#include "app/headless/FontStandIns.h"
#include "app/output/TfrmCaseCheck.h"
#include "app/output/TfrmSelectedForms.h"
#include "app/platform/KelvoxApplication.h"
#include "app/screens/ControlKinds.h"
#include "app/screens/PageScreen.h"
#include "app/shell/StatusFeedback.h"
#include "core/answers/Answers.h"
#include "core/messages/CollectingSink.h"
#include "core/output/PrtSend.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class tst_InputChecks final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void badTextIsKeptMarkedAndNamed_data();
    void badTextIsKeptMarkedAndNamed();
    void aMendedFieldIsWrittenInItsOneFormAndNoLongerNamed();
    void eitherOrMarksClearEachOther();
    void derivedEitherOrMarksKeepTheUsersChoice();
    void printShowsTheCheckAndGoesOnWhenAsked();
    void printGoesBackOrToTheFieldChosen();
    void checkCaseCommandListsEveryFormAndGoesToAField();

private:
    static void Shot(QWidget *window, const QString &name);
};

namespace {

// The shipped screens that each test passes to fixture.create.
const QString kScreens = QStringLiteral(KELVOX_PROGRAM_DIR "/PSF");

// A case with every fact the forms ask for, one notice and one consent.
void FillComplete(kelvox::TAnswer &a)
{
    // Each pair is an answer index and its text, all stored under type 0 and copy 0.
    const std::pair<int, const char *> general[] = {
        {0, "Franklin"}, {1, "Baby Girl Doe"}, {2, "Hon. Ruth Hale"}, {3, "Jane Ann Roe"}, {4, "2026-AD-0017"},
        {5, "Mary Roe"}, {18, "Jane Ann Doe"}, {19, "Jane Ann Roe"},  {26, "03/02/2019"},  {28, "Ann Counsel"},
        {34, "0012345"}, {35, "Ella Doe"},     {36, "Mother"},        {42, "X"},
    };
    for (const auto &[index, text] : general)
        a.Set(0, 0, index, text);
    a.Set(2, 0, 1, "X");
    a.Set(2, 0, 2, "Ella Doe");
    a.Set(2, 0, 3, "Mother");
    // The same date, time and place go into answers 4 to 6 of types 3 and 16.
    for (const auto &[type, date] : {std::pair{3, "04/01/2026"}, std::pair{16, "04/02/2026"}}) {
        a.Set(type, 0, 4, date);
        a.Set(type, 0, 5, "9:00 a.m.");
        a.Set(type, 0, 6, "Courtroom 2");
    }
    a.Set(13, 0, 7, "0012345");
    a.NoOf18_2 = 1;
    a.NoOf18_3 = 1;
}

QLineEdit *Edit(TfrmMain &window, int index)
{
    // Looks the field up by object name, with the index padded to three digits, e.g. 26 gives
    // "edt026". The result is null if the field is not on the page shown.
    return window.pagePanel()->findChild<QLineEdit *>(QStringLiteral("edt%1").arg(index, 3, 10, QLatin1Char('0')));
}

QCheckBox *Box(TfrmMain &window, int index)
{
    return window.pagePanel()->findChild<QCheckBox *>(QStringLiteral("cbx%1").arg(index, 3, 10, QLatin1Char('0')));
}

// On the indicator: a box's middle may lie beyond its short caption.
void Click(QCheckBox *box)
{
    // The click lands at half the box's height from its top-left corner.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

void TypeAndLeave(QLineEdit *edit, const QString &text)
{
    // Select-all makes the typed text replace the old text. The Tab then leaves the field, which
    // is what stores and checks it in these tests.
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Ticks the forms named and presses one of the dialog's buttons, as a user
// does. `closed` tells whether the press closed the dialog.
std::function<int(QDialog &)> TickAndPress(QStringList forms, const char *button, bool *closed = nullptr)
{
    // The static_cast assumes the dialog is the selected-forms dialog. A spy on finished tells
    // whether the button press closed it. If the press did not, the dialog is rejected so the
    // caller gets a result.
    return [forms, button, closed](QDialog &d) {
        auto &dialog = static_cast<TfrmSelectedForms &>(d);
        for (const QString &form : forms)
            dialog.formBox(kelvox::FindForm(form.toStdString()))->setChecked(true);
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.findChild<QPushButton *>(QLatin1String(button))->click();
        if (closed)
            *closed = !finished.isEmpty();
        if (finished.isEmpty())
            dialog.reject(); // the user closes it
        return dialog.result();
    };
}

} // namespace

void tst_InputChecks::initTestCase()
{
    // Installed once, before any test builds a window.
    FontStandIns::Install();
}

void tst_InputChecks::Shot(QWidget *window, const QString &name)
{
    // Returns at once when the variable is unset or empty, so ordinary runs do not wait.
    const QByteArray shots = qgetenv("KELVOX_SHOTS_DIR");
    if (shots.isEmpty())
        return;
    QTest::qWait(2200); // the page's fade-in
    window->grab().save(QDir(QString::fromLocal8Bit(shots)).filePath(name));
}

void tst_InputChecks::badTextIsKeptMarkedAndNamed_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said");
    // Each row gives a page type, an answer index, the text typed and the expected status message.
    // Dates must be month/day/year and valid, and an amount takes only a valid number.
    QTest::newRow("day and month swapped") << 0 << 26 << "31/02/2020"
                                           << "Date of birth: 31/02/2020 is not a date (month/day/year)";
    QTest::newRow("a word for a date") << 0 << 26 << "tomorrow"
                                       << "Date of birth: tomorrow is not a date (month/day/year)";
    QTest::newRow("hearing date") << 3 << 4 << "2/30/2026"
                                  << "Date of hearing: 2/30/2026 is not a date (month/day/year)";
    QTest::newRow("cost of the notice") << 5 << 19 << "12,34.5x"
                                        << "Publication: 12,34.5x is not an amount";
}

void tst_InputChecks::badTextIsKeptMarkedAndNamed()
{
    QFETCH(int, page);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QString, said);
    kelvox::CollectingSink sink;
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.create(kScreens);
    window.answers().NoOf18_2 = 1;
    // With 10.00 in answer 17 of type 5, field 24 shows a total that the bad amount must not
    // change.
    window.answers().Set(5, 0, 17, "10.00");
    fixture.show();
    window.RequestPage(page * 100);

    QLineEdit *edit = Edit(window, index);
    QVERIFY(edit);
    TypeAndLeave(edit, typed);
    QCOMPARE(edit->text(), typed);
    // The bad text is stored exactly as typed, not refused or cleared.
    QCOMPARE(window.answers().Get(page, 0, index), typed.toStdString());
    QVERIFY(ControlKinds::HasInputProblem(edit));
    QCOMPARE(window.feedback().problem(), said);
    // No dialog, no message: the window says it.
    QCOMPARE(prompter.dialogClasses, QStringList());
    QCOMPARE(prompter.unexpected, 0);
    QVERIFY(sink.Codes().empty());
    if (page == 5) // counts as nothing until mended
        QCOMPARE(Edit(window, 24)->text(), QStringLiteral("10.00"));

    // Shown again from the store, the text is still there and still marked.
    window.RequestPage(100);
    window.RequestPage(page * 100);
    QCOMPARE(Edit(window, index)->text(), typed);
    QVERIFY(ControlKinds::HasInputProblem(Edit(window, index)));
    QVERIFY(sink.Codes().empty());
    // Only one row takes the screenshot, after re-entering and leaving the field so the status
    // message is shown.
    if (page == 0 && typed == QStringLiteral("31/02/2020")) {
        Edit(window, index)->setFocus();
        QTest::keyClick(Edit(window, index), Qt::Key_Tab);
        Shot(&window, QStringLiteral("field-in-error.png"));
    }
}

void tst_InputChecks::aMendedFieldIsWrittenInItsOneFormAndNoLongerNamed()
{
    kelvox::CollectingSink sink;
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.create(kScreens);
    window.answers().NoOf18_2 = 1;
    fixture.show();
    QLineEdit *birth = Edit(window, 26);
    TypeAndLeave(birth, QStringLiteral("31/02/2020"));
    QVERIFY(!window.feedback().problem().isEmpty());

    // Another field's good text leaves the word about this one standing.
    TypeAndLeave(Edit(window, 16), QStringLiteral("June 14, 2009"));
    // A date written out in words is rewritten in the month/day/year form.
    QCOMPARE(Edit(window, 16)->text(), QStringLiteral("06/14/2009"));
    QVERIFY(!window.feedback().problem().isEmpty());

    TypeAndLeave(birth, QStringLiteral("3/2/19"));
    // A short date is padded, and the two-digit year 19 reads as 2019.
    QCOMPARE(birth->text(), QStringLiteral("03/02/2019"));
    QCOMPARE(window.answers().Get(0, 0, 26), std::string("03/02/2019"));
    QVERIFY(!ControlKinds::HasInputProblem(birth));
    // Once the field named in the message is mended, the message clears.
    QCOMPARE(window.feedback().problem(), QString());

    // Amounts: every way of writing one is the same amount.
    window.RequestPage(500);
    const QStringList ways = {QStringLiteral("2,000"), QStringLiteral("$2,000.00"), QStringLiteral("2000")};
    const int fields[] = {17, 19, 21};
    for (int k = 0; k < 3; ++k) {
        TypeAndLeave(Edit(window, fields[k]), ways[k]);
        // Each spelling is shown in the same form, "2,000.00".
        QCOMPARE(Edit(window, fields[k])->text(), QStringLiteral("2,000.00"));
    }
    // The total in field 24 is 6,000.00 from the three amounts.
    QCOMPARE(Edit(window, 24)->text(), QStringLiteral("6,000.00"));
    QVERIFY(sink.Codes().empty());
    QCOMPARE(prompter.unexpected, 0);
}

void tst_InputChecks::eitherOrMarksClearEachOther()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.create(kScreens);
    // An old case may hold both: it reads as it was written.
    window.answers().Set(0, 0, 54, "X");
    window.answers().Set(0, 0, 55, "X");
    fixture.show();
    QVERIFY(Box(window, 54)->isChecked());
    QVERIFY(Box(window, 55)->isChecked());

    QCheckBox *required = Box(window, 42);
    QCheckBox *notRequired = Box(window, 43);
    // Ticking the second box clears the first. Clicking a ticked box again leaves both unticked.
    Click(required);
    Click(notRequired);
    QVERIFY(!required->isChecked());
    QVERIFY(notRequired->isChecked());
    Click(notRequired); // neither is a choice too
    QVERIFY(!notRequired->isChecked());
    Click(required);
    QTest::keyClick(required, Qt::Key_Tab);
    // After Tab the marks are stored as "X" for the ticked box and empty for the other.
    QCOMPARE(window.answers().Get(0, 0, 42), std::string("X"));
    QCOMPARE(window.answers().Get(0, 0, 43), std::string());
    // Person B's group is its own.
    QVERIFY(Box(window, 54)->isChecked());
    QVERIFY(Box(window, 55)->isChecked());
    QCOMPARE(prompter.unexpected, 0);
}

void tst_InputChecks::derivedEitherOrMarksKeepTheUsersChoice()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.create(kScreens);
    FillComplete(window.answers());
    fixture.show();
    window.RequestPage(600);
    QCheckBox *mother = Box(window, 5);
    QCheckBox *father = Box(window, 6);
    QVERIFY(mother->isChecked()); // from the relation typed on the petition

    // Choosing the father and refreshing must keep that choice rather than deriving the mother
    // again.
    Click(father);
    QTest::keyClick(father, Qt::Key_Tab);
    window.RefreshClick();
    QVERIFY(!Box(window, 5)->isChecked());
    QVERIFY(Box(window, 6)->isChecked());
    QCOMPARE(window.answers().Get(6, 0, 5), std::string());
    QCOMPARE(window.answers().Get(6, 0, 6), std::string("X"));
    // The derived answer 5 is reported as overridden, and box 6 shows the overridden style.
    QVERIFY(window.answers().OvRide(6, 0, 5));
    QVERIFY(ControlKinds::HasStyle(Box(window, 6), ControlKinds::CheckBoxOverridden));
    QCOMPARE(prompter.unexpected, 0);
}

void tst_InputChecks::printShowsTheCheckAndGoesOnWhenAsked()
{
    TestPrompter prompter;
    TestDesktop desktop;
    MainFixture fixture;
    TfrmMain &window = fixture.create(kScreens);
    FillComplete(window.answers());
    // Emptying the case number and the registration number gives the check two empty fields.
    window.answers().Set(0, 0, 4, "");
    window.answers().Set(0, 0, 34, "");
    fixture.show();
    // Typed and not yet left: the check sees it, as printing does.
    QLineEdit *birth = Edit(window, 26);
    birth->setFocus();
    birth->selectAll();
    QTest::keyClicks(birth, QStringLiteral("tomorrow"));

    QStringList listed;
    QString goOn;
    // The first dialog ticks 18.0 and 18.1 and presses Ok. The second reads the check's lines and
    // the text of its go-on button, then presses that button.
    prompter.dialogs.push_back(TickAndPress({QStringLiteral("18.0"), QStringLiteral("18.1")}, "cbtnOk"));
    prompter.dialogs.push_back([&](QDialog &d) {
        auto &list = static_cast<TfrmCaseCheck &>(d);
        for (int line = 0; line < list.lineCount(); ++line)
            listed << list.lineText(line);
        goOn = list.findChild<QPushButton *>(QStringLiteral("cbtnGoOn"))->text();
        list.show();
        Shot(&list, QStringLiteral("check-before-print.png"));
        list.findChild<QPushButton *>(QStringLiteral("cbtnGoOn"))->click();
        return list.result();
    });
    window.actions().Print->trigger();

    QCOMPARE(prompter.dialogClasses,
             (QStringList{QStringLiteral("TfrmSelectedForms"), QStringLiteral("TfrmCaseCheck")}));
    // Each line names the screen and section. An empty field lists only the ticked forms that need
    // it: the case number for both, and the registration number for 18.0 alone.
    QCOMPARE(listed, (QStringList{
                         QStringLiteral("General Information, Court and caption: Case number is empty; needed by "
                                        "18.0 and 18.1"),
                         QStringLiteral("General Information, Person to be adopted: Date of birth: tomorrow is not "
                                        "a date (month/day/year)"),
                         QStringLiteral("General Information, Attorney for the petitioners: Attorney registration "
                                        "number is empty; needed by 18.0"),
                     }));
    QCOMPARE(goOn, QStringLiteral("Print Anyway"));
    // Printing went on: the forms were sent.
    QCOMPARE(desktop.programs.size() + desktop.opened.size(), 1);
    QVERIFY(QFile::exists(QDir(window.state().SettingsFolder).filePath(QStringLiteral("send_temp.RTF"))));
    QCOMPARE(prompter.unexpected, 0);

    // Nothing missing in the forms ticked: no list, straight on.
    TypeAndLeave(Edit(window, 4), QStringLiteral("2026-AD-0017"));
    TypeAndLeave(Edit(window, 34), QStringLiteral("0012345"));
    TypeAndLeave(birth, QStringLiteral("03/02/2019"));
    prompter.dialogClasses.clear();
    prompter.dialogs.push_back(TickAndPress({QStringLiteral("18.0"), QStringLiteral("18.3")}, "cbtnOk"));
    window.actions().Print->trigger();
    // With nothing missing, only the selected-forms dialog appears.
    QCOMPARE(prompter.dialogClasses, QStringList{QStringLiteral("TfrmSelectedForms")});
    QCOMPARE(desktop.programs.size() + desktop.opened.size(), 2);
    QCOMPARE(prompter.unexpected, 0);
}

void tst_InputChecks::printGoesBackOrToTheFieldChosen()
{
    TestPrompter prompter;
    TestDesktop desktop;
    MainFixture fixture;
    TfrmMain &window = fixture.create(kScreens);
    FillComplete(window.answers());
    // A count of two adds a second notice whose addressee name is empty, so the check has a line
    // for it.
    window.answers().NoOf18_2 = 2;
    fixture.show();

    // Go Back: the print dialog stays open; closed then, nothing is printed.
    bool closed = true;
    prompter.dialogs.push_back(TickAndPress({QStringLiteral("18.2")}, "cbtnOk", &closed));
    prompter.dialogs.push_back([](QDialog &d) {
        d.findChild<QPushButton *>(QStringLiteral("cbtnGoBack"))->click();
        return d.result();
    });
    window.actions().Print->trigger();
    // Go Back returns to the selected-forms dialog without closing it. The helper then rejects it,
    // and nothing is sent.
    QVERIFY(!closed);
    QCOMPARE(prompter.dialogClasses,
             (QStringList{QStringLiteral("TfrmSelectedForms"), QStringLiteral("TfrmCaseCheck")}));
    QCOMPARE(desktop.programs.size() + desktop.opened.size(), 0);

    // A double-click on a line: the dialogs close and the field takes the focus.
    bool printClosed = false;
    prompter.dialogs.push_back(TickAndPress({QStringLiteral("18.2")}, "cbtnOk", &printClosed));
    QString chosen;
    prompter.dialogs.push_back([&](QDialog &d) {
        auto &list = static_cast<TfrmCaseCheck &>(d);
        chosen = list.lineText(0);
        // Going to a line closes both dialogs. Notice 2 shows as page type 5 with copy 1, and the
        // focus goes to answer 2.
        list.goToLine(0);
        return list.result();
    });
    window.actions().Print->trigger();
    QCOMPARE(chosen, QStringLiteral("18.2 Notice of Hearing, notice 2, page 2, Addressee: Name is empty; needed by "
                                    "18.2"));
    QVERIFY(printClosed);
    QCOMPARE(desktop.programs.size() + desktop.opened.size(), 0);
    QCOMPARE(window.state().CurrentPageType, 5);
    QCOMPARE(window.state().CurrentCopy, 1);
    QCOMPARE(PageScreen::AnswerIndexOf(window.focusWidget()), 2);
    QCOMPARE(prompter.unexpected, 0);
}

void tst_InputChecks::checkCaseCommandListsEveryFormAndGoesToAField()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.create(kScreens);
    FillComplete(window.answers());
    window.answers().Set(5, 0, 19, "12,34.5x");
    fixture.show();

    QAction *check = window.actions().CheckCase;
    QVERIFY(check);
    // The caption ends with an ellipsis character.
    QCOMPARE(check->text(), QStringLiteral("Check Case\u2026"));
    QStringList listed;
    bool onlyShows = false;
    prompter.dialogs.push_back([&](QDialog &d) {
        auto &list = static_cast<TfrmCaseCheck &>(d);
        for (int line = 0; line < list.lineCount(); ++line)
            listed << list.lineText(line);
        // When the check is run from its menu command, the go-on button is hidden and the list
        // only reports.
        onlyShows = list.findChild<QPushButton *>(QStringLiteral("cbtnGoOn"))->isHidden();
        // The first line leads to page type 5 with the focus on the bad amount, which stays
        // marked.
        list.goToLine(0);
        return list.result();
    });
    check->trigger();
    QVERIFY(onlyShows);
    QCOMPARE(listed, QStringList{QStringLiteral(
                         "18.2 Notice of Hearing, notice 1, page 2, Costs: Publication: 12,34.5x is not an amount")});
    QCOMPARE(window.state().CurrentPageType, 5);
    QLineEdit *publication = Edit(window, 19);
    QCOMPARE(window.focusWidget(), publication);
    QVERIFY(ControlKinds::HasInputProblem(publication));

    // Mended, the case is complete.
    TypeAndLeave(publication, QStringLiteral("12.50"));
    int lines = -1;
    prompter.dialogs.push_back([&](QDialog &d) {
        // The lines are counted and the dialog rejected. A count of 0 means the mended case is
        // complete.
        lines = static_cast<TfrmCaseCheck &>(d).lineCount();
        d.reject();
        return d.result();
    });
    check->trigger();
    QCOMPARE(lines, 0);
    QCOMPARE(prompter.unexpected, 0);
}

int main(int argc, char **argv)
{
    KelvoxApplication app(argc, argv);
    tst_InputChecks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_InputChecks.moc"
