/*
 * Qt Test cases that drive the main window to open the expense worksheet and check what it leaves
 * behind. TestPrompter answers each modal dialog with the next handler queued in its dialogs list.
 * OnWorksheet queues a handler that runs test work on the open worksheet and then closes it. Each
 * test queues its handler before triggering the worksheet, because the trigger blocks until the
 * dialog's exec returns. The tests cover three ways of opening the worksheet, the listing pages
 * rebuilt when it closes, and a save made while it is open.
 */
#include "MainFixture.h"
#include "TestPrompter.h"
#include "app/case/OpenCase.h"
#include "app/platform/KelvoxApplication.h"
#include "app/shell/MainToolBars.h"
#include "app/shell/MainTree.h"
#include "app/worksheet/TfrmWorksheet.h"
#include "core/files/ClientFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using Row = kelvox::WSchedList::Row;

namespace {

// Queues one worksheet showing: work runs on the open window, then the window
// is closed with its close box.
void OnWorksheet(TestPrompter &prompter, std::function<void(TfrmWorksheet &)> work)
{
    // Any dialog other than the worksheet gets -1 back without being shown, so the handler is used
    // up only by the dialog it expects.
    prompter.dialogs.push_back([work](QDialog &dialog) {
        auto *worksheet = qobject_cast<TfrmWorksheet *>(&dialog);
        if (!worksheet)
            return -1;
        // The zero-delay timer fires only once exec has started its event loop, so the work sees a
        // live window. Closing the window ends exec.
        QTimer::singleShot(0, &dialog, [worksheet, work] {
            if (QTest::qWaitForWindowExposed(worksheet))
                work(*worksheet);
            // The close runs even when the window never gets exposed, so the trigger in the test
            // still returns.
            worksheet->close();
        });
        return dialog.exec();
    });
}

void AddPayee(TfrmWorksheet &worksheet, const QString &name, const QString &amount)
{
    // Adds a new payee line, types the name and amount, and tabs out of the amount. The tests then
    // see a typed "1200" stored as "$1,200.00".
    QTest::mouseClick(worksheet.findChild<QPushButton *>(QStringLiteral("cbtnAdd")), Qt::LeftButton);
    auto *memo = worksheet.findChild<QPlainTextEdit *>(QStringLiteral("memNameAddress"));
    QTest::keyClicks(memo, name);
    auto *amountEdit = worksheet.findChild<QLineEdit *>(QStringLiteral("edtAmountDue"));
    // Giving the amount edit focus first means the Tab that follows leaves this edit.
    amountEdit->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(amountEdit, amount);
    QTest::keyClick(amountEdit, Qt::Key_Tab);
}

} // namespace

class tst_WorksheetMain final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuToolbarAndTreeOpenTheWorksheet();
    void closingRebuildsTheListingPagesAndMarksTheCase();
    void savingWhileOpenWritesTheWindowsRows();
};

void tst_WorksheetMain::menuToolbarAndTreeOpenTheWorksheet()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // The three routes are the menu action, the toolbar button for that action, and a click on the
    // centre of the tree item. The item is scrolled into view first so its rectangle is on screen.
    const std::vector<std::function<void()>> ways = {
        [&] { window.actions().ExpenseWorksheet->trigger(); },
        [&] { QTest::mouseClick(window.toolBars().iconButton(window.actions().ExpenseWorksheet), Qt::LeftButton); },
        [&] {
            QTreeWidget *tree = window.tree();
            QTreeWidgetItem *item = window.treeItems().ExpenseWorksheet;
            tree->scrollToItem(item);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        },
    };
    QSize size;
    // Each pass queues a fresh handler. The open call returns only after that handler's dialog has
    // closed, so the queue must be empty afterwards.
    for (const auto &open : ways) {
        OnWorksheet(prompter, [&](TfrmWorksheet &worksheet) { size = worksheet.size(); });
        open();
        QVERIFY(prompter.dialogs.empty());
    }
    QCOMPARE(prompter.dialogClasses, QStringList(3, QStringLiteral("TfrmWorksheet")));
    QCOMPARE(prompter.unexpected, 0);
    // The worksheet is as wide as the main window and 50 pixels shorter, capped at 850. For
    // example, a window 1000 tall gives 850 and one 700 tall gives 650.
    QCOMPARE(size, QSize(window.width(), std::min(window.height() - 50, 850)));
}

void tst_WorksheetMain::closingRebuildsTheListingPagesAndMarksTheCase()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // One existing physician row is seeded, and the changed flag is cleared so the test can see
    // closing the worksheet set it again.
    window.openCase().worksheet().Rows = {Row{"Dr. Elaine Moss", "Physician", "11/21/25", "$650.00", ""}};
    window.openCase().setChanged(false);

    OnWorksheet(prompter, [](TfrmWorksheet &worksheet) {
        AddPayee(worksheet, QStringLiteral("Dr. Ravi Shah"), QStringLiteral("1200"));
        // Sets the new payee's category. The second expected row below has "Physician" in it.
        QTest::mouseClick(worksheet.findChild<QAbstractButton *>(QStringLiteral("rbtnPhysician")), Qt::LeftButton, {},
                          QPoint(6, 6));
    });
    window.actions().ExpenseWorksheet->trigger();
    QCOMPARE(prompter.unexpected, 0);

    const std::vector<Row> expected = {Row{"Dr. Elaine Moss", "Physician", "11/21/25", "$650.00", ""},
                                       Row{"Dr. Ravi Shah", "Physician", "", "$1,200.00", ""}};
    // The seeded row keeps its place, and the new row follows it with no date and the typed amount
    // formatted.
    QCOMPARE(window.openCase().worksheet().Rows, expected);
    QVERIFY(window.openCase().changed());

    const kelvox::TAnswer &answers = window.answers();
    // Page 12 uses four answers per line, starting at 6: the heading text is in 7, the two payees
    // in 11 and 15, and 16 holds the third line's amount. Answer 82 is the total 650 + 1200 =
    // 1850.
    QCOMPARE(answers.Get(12, 0, 7), std::string("PHYSICIAN(S) *****"));
    QCOMPARE(answers.Get(12, 0, 11), std::string("Dr. Elaine Moss"));
    QCOMPARE(answers.Get(12, 0, 15), std::string("Dr. Ravi Shah"));
    QCOMPARE(answers.Get(12, 0, 16), std::string("$1,200.00"));
    QCOMPARE(answers.Get(12, 0, 82), std::string("1,850.00"));
    // Worksheet page 24 also uses four answers per row, so 4 × 1 + 1 = 5 is the second row's name.
    QCOMPARE(answers.Get(24, 0, 5), std::string("Dr. Ravi Shah"));
}

void tst_WorksheetMain::savingWhileOpenWritesTheWindowsRows()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // With no rows to start with, the file read back should hold only the row added here.
    window.openCase().worksheet().Rows.clear();
    const QString path = fixture.home() + QStringLiteral("/while-open.kvx");
    // The path is queued as the answer to the save dialog's file-name question.
    prompter.fileNames = {path};

    bool saved = false;
    OnWorksheet(prompter, [&](TfrmWorksheet &worksheet) {
        AddPayee(worksheet, QStringLiteral("Court Clerk"), QStringLiteral("75"));
        // The save runs while the worksheet is still open. The file read back must therefore
        // contain the row typed into the window, not yet closed.
        saved = window.SaveCase();
    });
    window.actions().ExpenseWorksheet->trigger();
    QVERIFY(saved);
    QCOMPARE(prompter.unexpected, 0);

    kelvox::TAnswer store;
    kelvox::WSchedList rows;
    QVERIFY(kelvox::OpenFile(path.toStdString(), store, rows));
    QCOMPARE(rows.Rows, (std::vector<Row>{Row{"Court Clerk", "", "", "$75.00", ""}}));
}

int main(int argc, char **argv)
{
    // The program's own application object is built before the test object, so widgets created by
    // the tests have it.
    KelvoxApplication app(argc, argv);
    tst_WorksheetMain test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WorksheetMain.moc"
