/*
 * Qt Test cases that drive the worksheet window (TfrmWorksheet) with real mouse and key events,
 * then check what the grid, the entry panel, the prompter and the message sink show. The Worksheet
 * helper owns the row list given to the window, counts the window's two hooks and finds controls
 * by object name; each test builds one, opens it, acts, and compares. init makes a fresh
 * TestPrompter and CollectingSink for each test and fixes today's date. Tests that prompt load the
 * prompter's answers, in question order, before the action that asks. cleanup then requires every
 * answer to be used and no unexpected question.
 */
#include "TestPrompter.h"
#include "app/headless/QtTextMeasurer.h"
#include "app/platform/KelvoxApplication.h"
#include "app/worksheet/TfrmWorksheet.h"
#include "core/answers/Answers.h"
#include "core/calc/Calculate.h"
#include "core/messages/CollectingSink.h"
#include "core/misc/Misc.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <stdexcept>

using Row = kelvox::WSchedList::Row;
// Lets std::vector<Row> be a QTest data column, as the sort test's _data function needs.
Q_DECLARE_METATYPE(std::vector<Row>)

namespace {

// Fields go in grid column order: name, category, date, amount, actual cost. The amount defaults
// to "$0.00", the text a cleared row stores, so short calls match stored rows.
Row R(const char *name, const char *category = "", const char *date = "", const char *amount = "$0.00",
      const char *actual = "")
{
    return Row{name, category, date, amount, actual};
}

// One worksheet window over a case's rows, with the main window's two hooks
// counted.
struct Worksheet {
    // The list handed to the window. Grid edits stay in the grid until a close or SaveStringGrid
    // copies them back, so tests read this only after one of those.
    kelvox::WSchedList rows;
    // Incremented by the first hook, which the window calls when it reports the case changed.
    int changed = 0;
    // Incremented by the second hook, the completion callback; the closing tests require exactly
    // one call per window.
    int completed = 0;
    // Snapshot of rows taken inside the completion hook, so a test can prove the rows were copied
    // back before completion ran.
    std::vector<Row> rowsAtCompletion;
    // Optional extra work run at completion after the snapshot; tests use it to run Calculate or
    // to throw.
    std::function<void()> onComplete;
    std::unique_ptr<TfrmWorksheet> window;

    explicit Worksheet(std::vector<Row> start) { rows.Rows = std::move(start); }

    // The hooks capture this, so the Worksheet must stay in place while the window lives. Returns
    // whether the window became active; key(), leave() and typed text depend on that focus.
    bool open(QWidget *mainWindow = nullptr)
    {
        window = std::make_unique<TfrmWorksheet>(rows,
                                                 TfrmWorksheet::Hooks{[this] { ++changed; },
                                                                      [this] {
                                                                          ++completed;
                                                                          // Copied before onComplete runs, so a throwing or
                                                                          // mutating onComplete cannot alter the snapshot.
                                                                          rowsAtCompletion = rows.Rows;
                                                                          if (onComplete)
                                                                              onComplete();
                                                                      }},
                                                 mainWindow);
        window->show();
        window->activateWindow();
        // A false result fails the calling test's QVERIFY before any event is sent to an inactive
        // window.
        return QTest::qWaitForWindowActive(window.get());
    }

    // Looks the widget up by object name. qFatal stops the whole run when a control is missing or
    // renamed, instead of handing back a null pointer.
    template <typename T> T *child(const char *name) const
    {
        T *widget = window->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    QTableWidget *grid() const { return child<QTableWidget>("StringGrid"); }
    QPlainTextEdit *memo() const { return child<QPlainTextEdit>("memNameAddress"); }
    QLineEdit *date() const { return child<QLineEdit>("edtDate"); }
    QLineEdit *amount() const { return child<QLineEdit>("edtAmountDue"); }
    QCheckBox *actualCost() const { return child<QCheckBox>("cbxActualCost"); }

    void click(const char *button) const { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    // Sends to whatever widget has focus, with Shift, because the row commands' shortcuts are
    // Shift+F1 to Shift+F11. This is the path a user's key press takes.
    void key(int key) const { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::ShiftModifier); }

    // Focuses as a mouse click would, then selects all so the typed text replaces the old content.
    // Text with '\n' is split and a Return is sent between parts. "Alpha Medical\n1 Main St."
    // becomes two memo lines, which the grid stores as "Alpha Medical | 1 Main St.".
    void typeInto(QWidget *entry, const QString &text) const
    {
        entry->setFocus(Qt::MouseFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(entry))
            line->selectAll();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(entry))
            plain->selectAll();
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(entry, Qt::Key_Return);
            QTest::keyClicks(entry, lines[i]);
        }
    }
    // On the indicator: a button's middle may lie beyond its short caption.
    void pick(QRadioButton *radio) const
    {
        // The point (h/2, h/2) lies in the left square of the button, one height wide.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(radio->height() / 2, radio->height() / 2));
    }
    // Tab moves focus away from the entry control. Tests rely on leaving a control to store the
    // panel into the selected row.
    void leave() const { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

    void clickRow(int row) const
    {
        // visualRect is in viewport coordinates, so the click goes to the viewport, not to the
        // table widget itself.
        const QRect rect = grid()->visualRect(grid()->model()->index(row, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void clickHeader(int column) const
    {
        QHeaderView *header = grid()->horizontalHeader();
        // Centre of the section: a section at viewport x 200 and 100 wide is clicked at x 250,
        // halfway down the header.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }

    int rowCount() const { return grid()->rowCount(); }
    int selected() const { return grid()->currentRow(); }
    QString cell(int row, int column) const
    {
        const QTableWidgetItem *item = grid()->item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < rowCount(); ++r)
            out << cell(r, c);
        return out;
    }
    // Returns the caption of the first checked radio button in the whole window, or empty if none
    // is checked. Captions can differ from the stored category text, e.g. "Agency fees" shows for
    // "Agency Fees".
    QString checkedCategory() const
    {
        for (QRadioButton *radio : window->findChildren<QRadioButton *>())
            if (radio->isChecked())
                return radio->text();
        return {};
    }
};

const auto kYes = QMessageBox::Yes;
const auto kNo = QMessageBox::No;

} // namespace

// QTest runs the private slots in declaration order and calls init before each one and cleanup
// after it.
class tst_Worksheet final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void opensSizedFromTheMainWindowWithTheRowsShown();
    void amountIsStoredFormattedAndShownAgain_data();
    void amountIsStoredFormattedAndShownAgain();
    void anAmountOrDateThatDoesNotReadIsMarkedAndNamed();
    void panelIsStoredBeforeTheSelectionMoves();
    void gridKeepsTheEditedRowSelected();
    void deletingAsksAndTheOnlyRowIsClearedNotRemoved();
    void deletingARowShowsTheRowThatMovedUp();
    void cuttingTheOnlyRowLeavesNoneAndCommandsStayInside();
    void pasteReplaceCarriesEveryFieldIncludingNoCategory();
    void insertAddAndClearWorksheet();
    void clearAllRadioButtonsStoresTheRow();
    void eachCategoryButtonShowsAndStoresItsText();
    void headerClickSortsAfterAskingAndSelectsTheSecondRow_data();
    void headerClickSortsAfterAskingAndSelectsTheSecondRow();
    void shortcutsRunTheRowCommands();
    void caseChangedOnEditsAndCommandsButNotOnOpening();
    void closingCopiesTheRowsBackAndCompletesOnce_data();
    void closingCopiesTheRowsBackAndCompletesOnce();
    void closingRebuildsTheAccountListingPages();
    void failureWhileClosingIsReportedAndTheWindowStillCloses();
    void saveWhileOpenCopiesTheRowsFirst();

private:
    // Replaced in every init, so questions and messages never carry over from one test to the
    // next.
    std::unique_ptr<TestPrompter> m_prompter;
    std::unique_ptr<kelvox::CollectingSink> m_sink;
};

void tst_Worksheet::init()
{
    m_prompter = std::make_unique<TestPrompter>();
    m_sink = std::make_unique<kelvox::CollectingSink>();
    // A fixed today keeps any date-dependent output the same on every run; cleanup passes 0
    // afterwards.
    kelvox::SetTodayForTests(kelvox::EncodeDate(2026, 12, 11));
}

void tst_Worksheet::cleanup()
{
    // Runs after each test body: a question with no queued answer, or an answer left unused, fails
    // the test that caused it.
    QCOMPARE(m_prompter->unexpected, 0);
    QVERIFY(m_prompter->answers.empty());
    m_sink.reset();
    m_prompter.reset();
    kelvox::SetTodayForTests(0);
}

void tst_Worksheet::opensSizedFromTheMainWindowWithTheRowsShown()
{
    // Two main-window heights test the height rule min(h - 50, 850). A height of 738 gives 688;
    // 1000 is capped at 850. The width is 1300 in both cases.
    for (const QSize mainSize : {QSize(1300, 738), QSize(1300, 1000)}) {
        QWidget mainWindow;
        mainWindow.resize(mainSize);
        Worksheet ws({R("Dr. Ann Lee | 12 Elm St.", "Physician", "03/04/26", "$1,500.00", "X"), R("Second")});
        QVERIFY(ws.open(&mainWindow));
        QCOMPARE(ws.window->width(), 1300);
        QCOMPARE(ws.window->height(), std::min(mainSize.height() - 50, 850));

        QTableWidget *grid = ws.grid();
        QStringList headers;
        for (int c = 0; c < grid->columnCount(); ++c)
            headers << grid->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, (QStringList{"Name and Address", "Expense Category", "Date", "Amount Due", "Actual Cost"}));
        // Widths are fractions of a fifth of the viewport. A 1000-pixel viewport gives f = 200, so
        // Name is 300, Amount Due 200 and Actual Cost 100.
        const int f = grid->viewport()->width() / 5;
        QCOMPARE(grid->columnWidth(0), f + f / 2);
        QCOMPARE(grid->columnWidth(3), f);
        QCOMPARE(grid->columnWidth(4), f / 2);
        QCOMPARE(grid->rowHeight(1), 32);
        QCOMPARE(grid->font().pixelSize(), 16);
        QCOMPARE(Qt::Alignment(grid->item(0, 0)->textAlignment()) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(Qt::Alignment(grid->item(0, 2)->textAlignment()) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(Qt::Alignment(grid->item(0, 3)->textAlignment()) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QVERIFY(grid->editTriggers() == QAbstractItemView::NoEditTriggers);

        // The first row is selected and loaded into the panel. " | " in the name becomes a memo
        // line break, the amount loses its "$" and separators, and "X" checks Actual Cost.
        QCOMPARE(ws.column(0), (QStringList{"Dr. Ann Lee | 12 Elm St.", "Second"}));
        QCOMPARE(ws.selected(), 0);
        QCOMPARE(ws.memo()->toPlainText(), QStringLiteral("Dr. Ann Lee\n12 Elm St."));
        QCOMPARE(ws.checkedCategory(), QStringLiteral("Physician"));
        QCOMPARE(ws.date()->text(), QStringLiteral("03/04/26"));
        QCOMPARE(ws.amount()->text(), QStringLiteral("1500.00"));
        QVERIFY(ws.actualCost()->isChecked());
        QCOMPARE(ws.changed, 0);
        ws.window.reset();
    }
}

// Each row gives what is typed into Amount Due, the cell text stored on leaving, and the panel
// text after the row is loaded again. A value that does not read as a number is stored as typed. A
// minus sign follows the "$", and an empty entry stores "$0.00".
void tst_Worksheet::amountIsStoredFormattedAndShownAgain_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownAgain");
    QTest::newRow("thousands") << "1234.5"
                               << "$1,234.50"
                               << "1234.50";
    QTest::newRow("typed dollar and separator") << "$1,000"
                                                << "$1,000.00"
                                                << "1000.00";
    QTest::newRow("thousands separator") << "2,000"
                                         << "$2,000.00"
                                         << "2000.00";
    QTest::newRow("not a number is kept") << "12,34.5x"
                                          << "12,34.5x"
                                          << "12,34.5x";
    QTest::newRow("negative") << "-5"
                              << "$-5.00"
                              << "-5.00";
    QTest::newRow("empty") << ""
                           << "$0.00"
                           << "0.00";
}

void tst_Worksheet::amountIsStoredFormattedAndShownAgain()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shownAgain);
    Worksheet ws({R("First", "", "", "$7.00"), R("Second", "", "", "$3.00")});
    QVERIFY(ws.open());
    ws.typeInto(ws.amount(), typed);
    // typeInto of empty text leaves the old amount selected but not removed, so Delete clears it.
    if (typed.isEmpty())
        QTest::keyClick(ws.amount(), Qt::Key_Delete);
    ws.leave();
    QCOMPARE(ws.cell(0, 3), stored);
    QCOMPARE(ws.amount()->text(), typed); // the panel keeps what was typed until the row is shown again

    // Moving away and back reloads the panel from the stored cell; this is when "$1,234.50" comes
    // back as "1234.50".
    ws.click("cbtnNext");
    QCOMPARE(ws.amount()->text(), QStringLiteral("3.00"));
    ws.click("cbtnPrior");
    QCOMPARE(ws.amount()->text(), shownAgain);
    QCOMPARE(ws.cell(0, 3), stored);
    // A value that does not read is shown in the window only; nothing reaches the message sink.
    QVERIFY(m_sink->Messages().empty());
}

void tst_Worksheet::anAmountOrDateThatDoesNotReadIsMarkedAndNamed()
{
    // The first row's date "2/3/2026" reads; only the values typed below are wrong.
    Worksheet ws({R("First", "", "2/3/2026", "$7.00"), R("Second", "", "", "$3.00")});
    QVERIFY(ws.open());
    auto *said = ws.child<QLabel>("lblProblem");
    QVERIFY(said->isHidden());

    ws.typeInto(ws.amount(), QStringLiteral("12x"));
    ws.leave();
    ws.typeInto(ws.date(), QStringLiteral("31/02/2026"));
    ws.leave();
    // Both bad values are stored exactly as typed rather than dropped or replaced.
    QCOMPARE(ws.cell(0, 3), QStringLiteral("12x"));
    QCOMPARE(ws.cell(0, 2), QStringLiteral("31/02/2026"));
    QVERIFY(ws.amount()->property("inputProblem").toBool());
    QVERIFY(ws.date()->property("inputProblem").toBool());
    QVERIFY(!said->isHidden());
    // The date line comes before the amount line even though the amount was typed first. Each line
    // names the field and the text.
    QCOMPARE(said->text(), QStringLiteral("Date: 31/02/2026 is not a date (month/day/year)\n"
                                          "Amount Due: 12x is not an amount"));
    QCOMPARE(ws.grid()->item(0, 3)->foreground().color(), QColor(0xB0, 0, 0));

    // Another row has nothing to say; the row shown again says it again.
    ws.click("cbtnNext");
    QVERIFY(said->isHidden());
    QVERIFY(!ws.amount()->property("inputProblem").toBool());
    ws.click("cbtnPrior");
    QCOMPARE(ws.amount()->text(), QStringLiteral("12x"));
    QVERIFY(!said->isHidden());

    // Correcting the amount removes only its own line and mark; the date problem remains.
    ws.typeInto(ws.amount(), QStringLiteral("12"));
    ws.leave();
    QCOMPARE(ws.cell(0, 3), QStringLiteral("$12.00"));
    QVERIFY(!ws.amount()->property("inputProblem").toBool());
    QCOMPARE(said->text(), QStringLiteral("Date: 31/02/2026 is not a date (month/day/year)"));
    QVERIFY(m_sink->Messages().empty());
}

// Covers three ways the panel is stored: a row click while typing, a shortcut that keeps focus,
// and leaving the control. In each case the old row is stored before the selection moves.
void tst_Worksheet::panelIsStoredBeforeTheSelectionMoves()
{
    Worksheet ws({R("Alpha"), R("Bravo"), R("Charlie")});
    QVERIFY(ws.open());

    // A click on another row while the name is being typed.
    ws.typeInto(ws.memo(), QStringLiteral("Alpha Medical\n1 Main St."));
    // The click lands while the memo still has focus, yet the typed name reaches row 0 before row
    // 2 is loaded.
    ws.clickRow(2);
    QCOMPARE(ws.cell(0, 0), QStringLiteral("Alpha Medical | 1 Main St."));
    QCOMPARE(ws.selected(), 2);
    QCOMPARE(ws.memo()->toPlainText(), QStringLiteral("Charlie"));

    // A shortcut leaves the focus where it is; the row is stored all the same.
    ws.typeInto(ws.date(), QStringLiteral("01/02/26"));
    // Shift+F2 is Prior. The date typed on row 2 is stored there first, then row 1 is loaded with
    // its empty date.
    ws.key(Qt::Key_F2);
    QCOMPARE(ws.cell(2, 2), QStringLiteral("01/02/26"));
    QCOMPARE(ws.selected(), 1);
    QCOMPARE(ws.date()->text(), QString());
    QCOMPARE(ws.memo()->toPlainText(), QStringLiteral("Bravo"));

    // Leaving for the next entry control stores as well.
    ws.typeInto(ws.memo(), QStringLiteral("Bravo Court"));
    ws.leave();
    QCOMPARE(ws.cell(1, 0), QStringLiteral("Bravo Court"));
    QCOMPARE(ws.column(0), (QStringList{"Alpha Medical | 1 Main St.", "Bravo Court", "Charlie"}));
}

void tst_Worksheet::gridKeepsTheEditedRowSelected()
{
    Worksheet ws({R("Alpha"), R("Bravo")});
    QVERIFY(ws.open());
    ws.clickRow(1);
    const QRect last = ws.grid()->visualRect(ws.grid()->model()->index(1, 0));
    // A click three row heights below the last row hits empty viewport space. The selection must
    // stay on row 1.
    QTest::mouseClick(ws.grid()->viewport(), Qt::LeftButton, {}, last.center() + QPoint(0, 3 * last.height()));
    QCOMPARE(ws.grid()->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(ws.grid()->selectionModel()->selectedRows()[0].row(), 1);
    // A Ctrl-click on the selected row would normally deselect it; the grid keeps exactly one row
    // selected.
    QTest::mouseClick(ws.grid()->viewport(), Qt::LeftButton, Qt::ControlModifier, last.center());
    QCOMPARE(ws.grid()->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(ws.grid()->selectionModel()->selectedRows()[0].row(), 1);
    QCOMPARE(ws.memo()->toPlainText(), QStringLiteral("Bravo"));
}

void tst_Worksheet::deletingAsksAndTheOnlyRowIsClearedNotRemoved()
{
    Worksheet ws({R("Only", "Court Costs", "1/1/26", "$75.00", "X")});
    QVERIFY(ws.open());
    // The first Delete is answered No and changes nothing. The second is answered Yes.
    m_prompter->answers = {kNo, kYes};
    ws.click("cbtnDelete");
    QCOMPARE(ws.cell(0, 0), QStringLiteral("Only"));

    ws.click("cbtnDelete");
    QCOMPARE(m_prompter->questions.size(), 2);
    QCOMPARE(m_prompter->questions[1].text, QStringLiteral("Do you want to delete/clear the selected row?"));
    QCOMPARE(m_prompter->questions[1].icon, QMessageBox::Warning);
    QVERIFY(m_prompter->questions[1].buttons == (QMessageBox::Yes | QMessageBox::No));
    // The only row is cleared, not removed. Every field is emptied except the amount, which goes
    // back to "$0.00".
    QCOMPARE(ws.rowCount(), 1);
    QCOMPARE((QStringList{ws.cell(0, 0), ws.cell(0, 1), ws.cell(0, 2), ws.cell(0, 3), ws.cell(0, 4)}),
             (QStringList{"", "", "", "$0.00", ""}));
    QCOMPARE(ws.memo()->toPlainText(), QString());
    QCOMPARE(ws.checkedCategory(), QString());
}

void tst_Worksheet::deletingARowShowsTheRowThatMovedUp()
{
    Worksheet ws({R("Alpha"), R("Bravo"), R("Charlie", "Foster Care")});
    QVERIFY(ws.open());
    ws.clickRow(1);
    m_prompter->answers = {kYes};
    // Deleting row 1 keeps index 1 selected, which now holds Charlie, and loads Charlie into the
    // panel.
    ws.click("cbtnDelete");
    QCOMPARE(ws.column(0), (QStringList{"Alpha", "Charlie"}));
    QCOMPARE(ws.selected(), 1);
    QCOMPARE(ws.memo()->toPlainText(), QStringLiteral("Charlie"));
    QCOMPARE(ws.checkedCategory(), QStringLiteral("Foster Care"));

    // Leaving the panel now stores Charlie over Charlie, not the deleted row.
    ws.memo()->setFocus(Qt::MouseFocusReason);
    // If the panel still held Bravo, this leave would write the deleted row over Charlie.
    ws.leave();
    QCOMPARE(ws.column(0), (QStringList{"Alpha", "Charlie"}));
    QCOMPARE(ws.cell(1, 1), QStringLiteral("Foster Care"));

    m_prompter->answers = {kYes};
    ws.click("cbtnDelete"); // the last row: the new last row is selected
    QCOMPARE(ws.column(0), (QStringList{"Alpha"}));
    QCOMPARE(ws.selected(), 0);
    QCOMPARE(ws.memo()->toPlainText(), QStringLiteral("Alpha"));
}

// Cutting the only row leaves the table with no rows and no selection (-1). No command, including
// Delete, may act or ask on an empty table, and typed text with nowhere to go creates no row.
void tst_Worksheet::cuttingTheOnlyRowLeavesNoneAndCommandsStayInside()
{
    Worksheet ws({R("Only Payee | 5 Oak Rd.", "Attorney Fees", "2/2/26", "$300.00", "X")});
    QVERIFY(ws.open());
    ws.click("cbtnCut");
    QCOMPARE(ws.rowCount(), 0);
    QCOMPARE(ws.selected(), -1);
    QCOMPARE(ws.memo()->toPlainText(), QStringLiteral("Only Payee\n5 Oak Rd.")); // the panel keeps its content

    // No command reaches outside the empty table, and Delete has nothing to ask.
    for (const char *button : {"cbtnFirst", "cbtnPrior", "cbtnNext", "cbtnLast", "cbtnDelete", "cbtnCut",
                               "cbtnPasteReplace", "cbtnClearCategories"}) {
        ws.click(button);
        QCOMPARE(ws.rowCount(), 0);
    }
    ws.typeInto(ws.memo(), QStringLiteral("typed into nothing"));
    ws.leave();
    QCOMPARE(ws.rowCount(), 0);

    // The clipboard still holds the cut row.
    ws.click("cbtnPasteInsert");
    QCOMPARE(ws.rowCount(), 1);
    QCOMPARE((QStringList{ws.cell(0, 0), ws.cell(0, 1), ws.cell(0, 2), ws.cell(0, 3), ws.cell(0, 4)}),
             (QStringList{"Only Payee | 5 Oak Rd.", "Attorney Fees", "2/2/26", "$300.00", "X"}));

    ws.window->close();
    // Closing copies the pasted row back into the list the window was given.
    QCOMPARE(ws.rows.RowCount(), 1);
}

void tst_Worksheet::pasteReplaceCarriesEveryFieldIncludingNoCategory()
{
    Worksheet ws(
        {R("Plain Payee", "", "3/3/26", "$12.00"), R("Target", "Court Costs", "4/4/26", "$99.00", "X"), R("Other")});
    QVERIFY(ws.open());
    ws.click("cbtnCopy");
    ws.click("cbtnNext");
    QCOMPARE(ws.checkedCategory(), QStringLiteral("Court Costs"));
    // Paste/Replace overwrites every field of the target, including an empty category and actual
    // cost. Target's "Court Costs" and "X" are gone, and no radio button stays checked.
    ws.click("cbtnPasteReplace");
    QCOMPARE((QStringList{ws.cell(1, 0), ws.cell(1, 1), ws.cell(1, 2), ws.cell(1, 3), ws.cell(1, 4)}),
             (QStringList{"Plain Payee", "", "3/3/26", "$12.00", ""}));
    QCOMPARE(ws.checkedCategory(), QString());

    // Paste/Insert puts the clipboard into a new row at the selection.
    ws.click("cbtnLast");
    ws.click("cbtnPasteInsert");
    // Paste/Insert at row 2 pushes Other down to row 3 and selects the inserted row.
    QCOMPARE(ws.column(0), (QStringList{"Plain Payee", "Plain Payee", "Plain Payee", "Other"}));
    QCOMPARE(ws.selected(), 2);
    QCOMPARE(ws.cell(2, 3), QStringLiteral("$12.00"));
}

void tst_Worksheet::insertAddAndClearWorksheet()
{
    Worksheet ws({R("Alpha"), R("Bravo")});
    QVERIFY(ws.open());
    ws.click("cbtnNext");
    // Insert adds a blank row above the selection (Bravo) and selects it. Its amount cell is
    // empty, not "$0.00".
    ws.click("cbtnInsert");
    QCOMPARE(ws.column(0), (QStringList{"Alpha", "", "Bravo"}));
    QCOMPARE(ws.selected(), 1);
    QCOMPARE(ws.cell(1, 3), QString());
    QCOMPARE(ws.memo()->toPlainText(), QString());

    ws.click("cbtnFirst");
    // Add always appends at the end, whatever is selected, and moves focus to the name memo for
    // typing.
    ws.click("cbtnAdd");
    QCOMPARE(ws.column(0), (QStringList{"Alpha", "", "Bravo", ""}));
    QCOMPARE(ws.selected(), 3);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ws.memo()));
    QCOMPARE(ws.memo()->toPlainText(), QString());
    QCOMPARE(ws.cell(3, 3), QString());

    // No leaves all four rows. Yes clears the table to one blank, selected row rather than none.
    m_prompter->answers = {kNo, kYes};
    ws.click("cbtnClearWorksheet");
    QCOMPARE(ws.rowCount(), 4);
    ws.click("cbtnClearWorksheet");
    QCOMPARE(m_prompter->questions.last().text, QStringLiteral("Do you want to delete/clear the entire table?"));
    QCOMPARE(ws.rowCount(), 1);
    QCOMPARE(ws.cell(0, 0), QString());
    QCOMPARE(ws.selected(), 0);
}

void tst_Worksheet::clearAllRadioButtonsStoresTheRow()
{
    Worksheet ws({R("Alpha", "Agency Fees")});
    QVERIFY(ws.open());
    QCOMPARE(ws.checkedCategory(), QStringLiteral("Agency fees"));
    // Clearing the categories stores the row at once, with no leave needed.
    ws.click("cbtnClearCategories");
    QCOMPARE(ws.checkedCategory(), QString());
    QCOMPARE(ws.cell(0, 1), QString());

    // A category picked in the panel is stored under its stored text.
    ws.pick(ws.child<QRadioButton>("rbtnMaintenance"));
    ws.leave();
    QCOMPARE(ws.cell(0, 1), QStringLiteral("Maintenance/RC 5103.15"));
    ws.pick(ws.child<QRadioButton>("rbtnHospital"));
    ws.leave();
    QCOMPARE(ws.cell(0, 1), QStringLiteral("Hospital/Medical Facility"));
}

void tst_Worksheet::eachCategoryButtonShowsAndStoresItsText()
{
    // Pairs of caption shown on the button and text stored in the row, one pair per category
    // button.
    const std::pair<const char *, const char *> categories[] = {
        {"Agency fees", "Agency Fees"},
        {"Agency's Costs", "Agency's Costs"},
        {"Attorney Fees", "Attorney Fees"},
        {"Attorney's Costs", "Attorney's Costs"},
        {"Court Costs", "Court Costs"},
        {"Foster Care", "Foster Care"},
        {"Guardian ad litem", "Guardian Ad Litem"},
        {"Hospital/Med facility", "Hospital/Medical Facility"},
        {"Maintenance/RC 5103.15", "Maintenance/RC 5103.15"},
        {"Other disbursements", "Other Disbursements"},
        {"Physician", "Physician"},
    };
    std::vector<Row> rows;
    for (const auto &category : categories)
        rows.push_back(R("payee", category.second));
    Worksheet ws(rows);
    QVERIFY(ws.open());
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        ws.clickRow(r);
        QCOMPARE(ws.checkedCategory(), QString::fromLatin1(categories[r].first));
    }
    // Stored again from the buttons, in reverse order against the rows.
    QList<QRadioButton *> buttons = ws.child<QWidget>("grpCategory")->findChildren<QRadioButton *>();
    QCOMPARE(buttons.size(), 11);
    // Row r gets the category at index 10 - r. Each clickRow stores the previous row's pick, and
    // the final clickRow(0) stores the pick made on the last row.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        ws.clickRow(r);
        const auto &wanted = categories[rows.size() - 1 - r];
        auto hit = std::find_if(buttons.begin(), buttons.end(),
                                [&](QRadioButton *b) { return b->text() == QLatin1String(wanted.first); });
        QVERIFY(hit != buttons.end());
        ws.pick(*hit);
    }
    ws.clickRow(0);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        QCOMPARE(ws.cell(r, 1), QString::fromLatin1(categories[rows.size() - 1 - r].second));
}

void tst_Worksheet::headerClickSortsAfterAskingAndSelectsTheSecondRow_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<std::vector<Row>>("rows");
    QTest::addColumn<QStringList>("sortedNames");
    QTest::addColumn<QString>("header");
    // "$100.00", "$2.00" and "$10.00" sort as numbers (2, 10, 100); sorting as text would put
    // "$10.00" before "$2.00".
    QTest::newRow("amount, numerically") << 3
                                         << std::vector<Row>{R("a", "", "", "$100.00"), R("b", "", "", "$2.00"),
                                                             R("c", "", "", "$10.00")}
                                         << QStringList{"b", "c", "a"} << "Amount Due";
    // Character codes put every capital before every lowercase letter, so "Zed" precedes "alice".
    QTest::newRow("name, by character codes") << 0 << std::vector<Row>{R("bob"), R("Zed"), R("alice"), R("Alice")}
                                              << QStringList{"Alice", "Zed", "alice", "bob"} << "Name and Address";
    // Empty dates come first, keeping their original order. Dates then sort by year before month,
    // so 2024 precedes January 2025.
    QTest::newRow("date, empty first") << 2
                                       << std::vector<Row>{R("dec", "", "12/01/2025"), R("none1"),
                                                           R("jan", "", "1/15/2025"), R("none2"),
                                                           R("2024", "", "03/02/2024")}
                                       << QStringList{"none1", "none2", "2024", "jan", "dec"} << "Date";
}

void tst_Worksheet::headerClickSortsAfterAskingAndSelectsTheSecondRow()
{
    QFETCH(int, column);
    QFETCH(std::vector<Row>, rows);
    QFETCH(QStringList, sortedNames);
    QFETCH(QString, header);
    Worksheet ws(rows);
    QVERIFY(ws.open());
    const QStringList before = ws.column(0);

    // A header click first asks. Answering No leaves the order untouched.
    m_prompter->answers = {kNo};
    ws.clickHeader(column);
    QCOMPARE(ws.column(0), before);

    m_prompter->answers = {kYes};
    ws.clickHeader(column);
    QCOMPARE(m_prompter->questions.last().text, QStringLiteral("Are You Sure You Want To Sort based on the ") + header +
                                                    QStringLiteral(" column? There is no undo for this command."));
    QCOMPARE(ws.column(0), sortedNames);
    // After sorting, the second row is selected and loaded into the panel, and the grid is enabled
    // again.
    QCOMPARE(ws.selected(), 1);
    QCOMPARE(ws.memo()->toPlainText(), sortedNames[1]);
    QVERIFY(ws.grid()->isEnabled());
    QVERIFY(m_sink->Messages().empty());
    ws.window->close();
    // Closing writes the sorted order back into the row list.
    QCOMPARE(QString::fromStdString(ws.rows.Rows[0][0]), sortedNames[0]);
}

void tst_Worksheet::shortcutsRunTheRowCommands()
{
    Worksheet ws({R("Alpha"), R("Bravo"), R("Charlie")});
    QVERIFY(ws.open());
    // Focus in the memo shows the shortcuts work from inside the panel, not only from the grid.
    ws.memo()->setFocus();
    ws.key(Qt::Key_F4);
    QCOMPARE(ws.selected(), 2);
    ws.key(Qt::Key_F1);
    QCOMPARE(ws.selected(), 0);
    ws.key(Qt::Key_F3);
    QCOMPARE(ws.selected(), 1);
    // Shift+F8 copies Bravo. Shift+F7 adds a blank last row, and Shift+F11 replaces it with the
    // copy.
    ws.key(Qt::Key_F8); // copy Bravo
    ws.key(Qt::Key_F7);
    QCOMPARE(ws.column(0), (QStringList{"Alpha", "Bravo", "Charlie", ""}));
    ws.key(Qt::Key_F11);
    QCOMPARE(ws.column(0), (QStringList{"Alpha", "Bravo", "Charlie", "Bravo"}));
    // Shift+F9 cuts the selected added row, which leaves Bravo on the clipboard. Shift+F10 on the
    // first row then inserts it at the top.
    ws.key(Qt::Key_F9);
    QCOMPARE(ws.column(0), (QStringList{"Alpha", "Bravo", "Charlie"}));
    ws.key(Qt::Key_F1);
    ws.key(Qt::Key_F10);
    QCOMPARE(ws.column(0), (QStringList{"Bravo", "Alpha", "Bravo", "Charlie"}));
    ws.key(Qt::Key_F5);
    QCOMPARE(ws.column(0), (QStringList{"", "Bravo", "Alpha", "Bravo", "Charlie"}));
    // Shift+F5 inserted a blank top row; Shift+F6 asks, and the queued Yes deletes that row.
    m_prompter->answers = {kYes};
    ws.key(Qt::Key_F6);
    QCOMPARE(ws.column(0), (QStringList{"Bravo", "Alpha", "Bravo", "Charlie"}));
    ws.key(Qt::Key_F2); // on the first row Prior stays put
    QCOMPARE(ws.selected(), 0);

    // The same commands sit in the pop-up menu of the panel and the grid.
    QStringList menu;
    // Each action is listed as "text=shortcut", so a caption, order or key change shows in one
    // comparison.
    for (const QAction *action : ws.grid()->actions())
        menu << action->text() + QLatin1Char('=') + action->shortcut().toString();
    QCOMPARE(menu,
             (QStringList{"First=Shift+F1", "Prior=Shift+F2", "Next=Shift+F3", "Last=Shift+F4", "Insert Row=Shift+F5",
                          "Delete Row=Shift+F6", "Add Row At End=Shift+F7", "Copy Row=Shift+F8", "Cut Row=Shift+F9",
                          "Paste/Insert Row=Shift+F10", "Paste/Replace Row=Shift+F11"}));
    // The panel carries the grid's own action objects, so both pop-up menus run the same commands.
    QCOMPARE(ws.child<QWidget>("pnlEntry")->actions(), ws.grid()->actions());
    QCOMPARE(ws.child<QWidget>("grpCategory")->actions().size(), 1);
    QCOMPARE(ws.child<QWidget>("grpCategory")->actions()[0]->text(), QStringLiteral("Clear all radio buttons"));
}

void tst_Worksheet::caseChangedOnEditsAndCommandsButNotOnOpening()
{
    Worksheet ws({R("c"), R("a"), R("b")});
    QVERIFY(ws.open());
    // Loading rows into the grid and panel on opening must not report a change.
    QCOMPARE(ws.changed, 0);

    // Leaving an entry control counts as an edit, even with nothing changed.
    ws.memo()->setFocus(Qt::MouseFocusReason);
    ws.leave();
    QVERIFY(ws.changed > 0);

    // Row commands that touch no entry control mark the case as well, so that
    // closing the program asks to save them.
    struct Step {
        const char *name;
        std::function<void()> act;
    };
    // Rows go from 3 to 2 (delete), back to 3 (insert), then 2 (cut), so every step has a row to
    // act on.
    const Step steps[] = {
        {"sort",
         [&] {
             m_prompter->answers = {kYes};
             ws.clickHeader(0);
         }},
        {"delete",
         [&] {
             m_prompter->answers = {kYes};
             ws.click("cbtnDelete");
         }},
        {"insert", [&] { ws.click("cbtnInsert"); }},
        {"cut", [&] { ws.click("cbtnCut"); }},
    };
    for (const Step &step : steps) {
        // Moving focus to the grid can itself leave an entry control and call the hook. Resetting
        // the count afterwards leaves only the command's own calls to be counted.
        ws.grid()->setFocus();
        ws.changed = 0;
        step.act();
        QVERIFY2(ws.changed > 0, step.name);
    }
}

void tst_Worksheet::closingCopiesTheRowsBackAndCompletesOnce_data()
{
    // Three ways of closing the window; all must give the same copy back and a single completion.
    QTest::addColumn<QString>("how");
    QTest::newRow("close box") << "close box";
    QTest::newRow("Close Worksheet") << "Close Worksheet";
    QTest::newRow("Escape") << "Escape";
}

void tst_Worksheet::closingCopiesTheRowsBackAndCompletesOnce()
{
    QFETCH(QString, how);
    Worksheet ws({R("Alpha"), R("Bravo")});
    QVERIFY(ws.open());
    ws.click("cbtnAdd");
    ws.typeInto(ws.memo(), QStringLiteral("New Payee"));
    ws.typeInto(ws.amount(), QStringLiteral("42"));
    // Not left yet: closing stores it.
    QCOMPARE(ws.rows.RowCount(), 2);

    if (how == QLatin1String("close box"))
        QVERIFY(ws.window->close());
    else if (how == QLatin1String("Close Worksheet"))
        ws.click("cbtnClose");
    else
        QTest::keyClick(ws.amount(), Qt::Key_Escape);

    QVERIFY(!ws.window->isVisible());
    QCOMPARE(ws.completed, 1);
    const std::vector<Row> expected = {R("Alpha"), R("Bravo"), R("New Payee", "", "", "$42.00")};
    // The snapshot equals the final rows, so the unfinished panel was stored and copied back
    // before completion ran. The typed "42" arrives formatted as "$42.00".
    QCOMPARE(ws.rowsAtCompletion, expected);
    QCOMPARE(ws.rows.Rows, expected);

    // A second close and destroying the window must not call the completion hook again.
    ws.window->close();
    ws.window.reset();
    QCOMPARE(ws.completed, 1);
}

void tst_Worksheet::closingRebuildsTheAccountListingPages()
{
    kelvox::TAnswer answers;
    const QtTextMeasurer measurer;
    Worksheet ws({R("Dr. Elaine Moss", "Physician", "11/21/25", "$650.00", "X")});
    // Runs the calculation over the rows just copied back, as a completion hook would do.
    ws.onComplete = [&] { kelvox::Calculate(answers, ws.rows, measurer); };
    QVERIFY(ws.open());
    ws.click("cbtnAdd");
    ws.typeInto(ws.memo(), QStringLiteral("Riverside Hospital"));
    ws.pick(ws.child<QRadioButton>("rbtnHospital"));
    ws.typeInto(ws.date(), QStringLiteral("11/20/25"));
    ws.typeInto(ws.amount(), QStringLiteral("4215.35"));
    // Closes without leaving the amount control; the close itself stores the hospital row.
    ws.window->close();
    QCOMPARE(ws.completed, 1);

    // Page 0 of the listing, slot s at answers 4s + 6 to 4s + 9: the physician's
    // heading and expense, an empty line, the hospital's heading and expense.
    const auto T = [&](int index) { return QString::fromStdString(answers.Get(12, 0, index)); };
    QCOMPARE(T(7), QStringLiteral("PHYSICIAN(S) *****"));
    // In slot 1 (answers 10 to 13) the physician's row, which has the Actual Cost mark, has its
    // amount in the fourth answer. The hospital's row, in slot 4, has its amount in the third.
    QCOMPARE((QStringList{T(10), T(11), T(12), T(13)}),
             (QStringList{"November 21, 2025", "Dr. Elaine Moss", "", "$650.00"}));
    QCOMPARE(T(15), QString());
    QCOMPARE(T(19), QStringLiteral("HOSPITAL/MEDICAL FACILITY *****"));
    QCOMPARE((QStringList{T(22), T(23), T(24), T(25)}),
             (QStringList{"November 20, 2025", "Riverside Hospital", "$4,215.35", ""}));
    QCOMPARE(T(82), QStringLiteral("4,215.35"));
    QCOMPARE(T(83), QStringLiteral("650.00"));
    QCOMPARE(answers.NoOf18_9, 1);
}

void tst_Worksheet::failureWhileClosingIsReportedAndTheWindowStillCloses()
{
    Worksheet ws({R("Alpha")});
    // The exception is thrown from inside the completion hook during close.
    ws.onComplete = [] { throw std::runtime_error("pass failed"); };
    QVERIFY(ws.open());
    ws.window->close();
    QVERIFY(!ws.window->isVisible());
    // close() does not let the exception escape. The sink holds exactly one message, with the code
    // and first text the test fixes.
    QCOMPARE(m_sink->Codes(), std::vector<std::uint16_t>{17010});
    QCOMPARE(QString::fromStdString(m_sink->Messages()[0].Texts.First), QStringLiteral("Unidentified error -  1701"));
}

void tst_Worksheet::saveWhileOpenCopiesTheRowsFirst()
{
    Worksheet ws({R("Alpha")});
    QVERIFY(ws.open());
    ws.click("cbtnAdd");
    ws.typeInto(ws.memo(), QStringLiteral("Bravo"));
    ws.leave();
    // Add and leave have changed only the grid; the list still has one row.
    QCOMPARE(ws.rows.RowCount(), 1);
    // Copies the grid into the row list while the window stays open and completion stays uncalled.
    ws.window->SaveStringGrid();
    QCOMPARE(ws.rows.Rows, (std::vector<Row>{R("Alpha"), R("Bravo")}));
    QCOMPARE(ws.completed, 0);
    QVERIFY(ws.window->isVisible());
}

int main(int argc, char **argv)
{
    // The application object must exist before any widget is built. qExec then runs the slots and
    // returns the number of failures as the exit code.
    KelvoxApplication app(argc, argv);
    tst_Worksheet test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Worksheet.moc"
