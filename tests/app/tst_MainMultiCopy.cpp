/*
 * Drives the main window's multi-copy form commands through their menu actions and tree items,
 * then checks the answer store and window state they leave. Each test builds a MainFixture and
 * shows the window. A TestPrompter queues scripted dialog handlers and message-box answers; these
 * must be pushed before the command that raises them, and the prompter counts any question nobody
 * scripted. ChooseCopy scripts the copy chooser, and Put seeds overridden answers so the pass
 * keeps them. CollectingSink captures the message codes emitted by failures and limits.
 */
#include "MainFixture.h"
#include "TestPrompter.h"
#include "app/case/OpenCase.h"
#include "app/case/TfrmMultiple.h"
#include "app/platform/KelvoxApplication.h"
#include "app/shell/MainToolBars.h"
#include "app/shell/MainTree.h"
#include "core/files/ClientFile.h"
#include "core/messages/CollectingSink.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// Hands the next copy chooser to the test: records its items, picks one
// (or cancels with -1) by pressing the dialog's own buttons.
void ChooseCopy(TestPrompter &prompter, int pick, QStringList *items = nullptr, QString *question = nullptr)
{
    // The lambda captures by value, so the items and question targets must outlive the command
    // that opens the chooser. It reads the combo texts before any pick, so the list is what the
    // user would see. It returns dialog.result() so the prompter learns whether OK or Cancel
    // closed it.
    prompter.dialogs.push_back([=](QDialog &dialog) {
        auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("cmbPage"));
        if (items) {
            items->clear();
            for (int i = 0; i < combo->count(); ++i)
                items->append(combo->itemText(i));
        }
        if (question)
            *question = dialog.findChild<QLabel *>(QStringLiteral("Label1"))->text();
        // A pick of -1 presses Cancel, so the command sees a rejected chooser. Any other value
        // selects that combo index before OK. For example, pick 2 in viewChoosesACopy selects the
        // third entry, "Anna Carter".
        if (pick < 0) {
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cbtnCancel")), Qt::LeftButton);
        } else {
            combo->setCurrentIndex(pick);
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cbtnOk")), Qt::LeftButton);
        }
        return dialog.result();
    });
}

void Trigger(TfrmMain &, QAction *item)
{
    item->trigger();
}

// Marks an answer overridden so that the pass leaves it as the test set it.
void Put(kelvox::TAnswer &store, int type, int copy, int index, const std::string &text)
{
    store.Set(type, copy, index, text);
    store.SetOvRide(type, copy, index, true);
}

} // namespace

class tst_MainMultiCopy final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newCopiesAppearInMenuAndTree();
    void viewChoosesACopy();
    void viewOfTheAccountListing();
    void deletingACopyMovesTheLaterOnes();
    void cancellingChangesNothing();
    void atMostTwentyFiveCopies();
    void pageOnTheScreenFollowsADeletion();
    void priorAndNextAcrossCopies();
    void failuresNameTheForm();
};

void tst_MainMultiCopy::newCopiesAppearInMenuAndTree()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // Before any copy exists, View is hidden. New makes copy 0 current on page type 6 and raises
    // both NoOf18_3 and PgCt()[6] to 1, which reveals View and Delete in both the menu and the
    // tree.
    QVERIFY(!window.actions().copies(kelvox::CopyTag::Consent18_3).View->isVisible());
    Trigger(window, window.actions().copies(kelvox::CopyTag::Consent18_3).New);
    QCOMPARE(window.state().CurrentPageType, 6);
    QCOMPARE(window.state().CurrentCopy, 0);
    QCOMPARE(window.answers().NoOf18_3, 1);
    QCOMPARE(window.answers().PgCt()[6], 1);
    QVERIFY(window.actions().copies(kelvox::CopyTag::Consent18_3).View->isVisible());
    QVERIFY(window.actions().copies(kelvox::CopyTag::Consent18_3).Delete->isVisible());
    QVERIFY(!window.treeItems().copies(kelvox::CopyTag::Consent18_3).View->isHidden());
    QVERIFY(!window.treeItems().copies(kelvox::CopyTag::Consent18_3).Delete->isHidden());

    // The tree's New runs the same command.
    window.treeItems().group(kelvox::DisplayGroup::Consent18_3)->setExpanded(true);
    QTreeWidget *tree = window.tree();
    QTreeWidgetItem *item = window.treeItems().copies(kelvox::CopyTag::Consent18_3).New;
    tree->scrollToItem(item);
    // The item is scrolled into view and its centre is clicked in the viewport, so the tree's own
    // click handling runs instead of a direct trigger. A second New makes copy 1 current and the
    // count 2.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    QCOMPARE(window.state().CurrentCopy, 1);
    QCOMPARE(window.answers().NoOf18_3, 2);
}

void tst_MainMultiCopy::viewChoosesACopy()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    Trigger(window, window.actions().copies(kelvox::CopyTag::JudgmentEntry18_4).New);
    // With a single copy, View goes straight to it without a chooser, which is why dialogClasses
    // stays empty even after moving back to page 0.
    window.RequestPage(0);
    Trigger(window, window.actions().copies(kelvox::CopyTag::JudgmentEntry18_4).View);
    QVERIFY(prompter.dialogClasses.isEmpty());
    QCOMPARE(window.state().CurrentPageType, 7);
    QCOMPARE(window.state().CurrentCopy, 0);

    Trigger(window, window.actions().copies(kelvox::CopyTag::JudgmentEntry18_4).New);
    Trigger(window, window.actions().copies(kelvox::CopyTag::JudgmentEntry18_4).New);
    // Copies 0 and 2 get a name at index 4 and copy 1 gets none. The chooser therefore lists the
    // name where present, or else a label counted from 1, so copy 1 appears as "Copy 2 (no name
    // yet)".
    Put(window.answers(), 7, 0, 4, "Michael Carter");
    Put(window.answers(), 7, 2, 4, "Anna Carter");
    QStringList items;
    QString question;
    ChooseCopy(prompter, 2, &items, &question);
    Trigger(window, window.actions().copies(kelvox::CopyTag::JudgmentEntry18_4).View);
    QCOMPARE(prompter.dialogClasses, QStringList{QStringLiteral("TfrmMultiple")});
    QCOMPARE(items, (QStringList{"Michael Carter", "Copy 2 (no name yet)", "Anna Carter"}));
    QCOMPARE(question, QStringLiteral("There is more than one page of Form 18.4. Please make your selection in the "
                                      "drop-down box below"));
    QCOMPARE(window.state().CurrentCopy, 2);
    // Choosing index 2 sets both CurrentCopy and ChosenCopy to 2. With unexpected at 0, the
    // scripted chooser was the only question raised.
    QCOMPARE(window.state().ChosenCopy, 2);
    QCOMPARE(prompter.unexpected, 0);
}

void tst_MainMultiCopy::viewOfTheAccountListing()
{
    TestPrompter prompter;
    MainFixture fixture;
    // create() builds the window without showing it, so the forty expense rows are in place before
    // show(), after which NoOf18_9 is read.
    TfrmMain &window = fixture.create();
    // Expenses enough for a second listing page.
    for (int r = 0; r < 40; ++r)
        window.openCase().worksheet().Rows.push_back(
            {"Payee " + std::to_string(r), "Court Costs", "1/2/2026", "$1.00", ""});
    fixture.show();
    const int pages = window.answers().NoOf18_9;
    QVERIFY(pages >= 2);
    QStringList items;
    ChooseCopy(prompter, 1, &items);
    Trigger(window, window.actions().copies(kelvox::CopyTag::Listing18_9).View);
    // The chooser has one entry per listing page, labelled "Page n" from 1. Choosing index 1 lands
    // on page type 12, copy 1, whose screen label is "Screen 14".
    QCOMPARE(items.size(), pages);
    QCOMPARE(items.first(), QStringLiteral("Page 1"));
    QCOMPARE(items.at(1), QStringLiteral("Page 2"));
    QCOMPARE(window.state().CurrentPageType, 12);
    QCOMPARE(window.state().CurrentCopy, 1);
    QCOMPARE(fixture.control<QLabel>(QStringLiteral("lblPage"))->text(), QStringLiteral("Screen 14"));
}

void tst_MainMultiCopy::deletingACopyMovesTheLaterOnes()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    for (int i = 0; i < 3; ++i)
        Trigger(window, window.actions().copies(kelvox::CopyTag::Notice18_2).New);
    window.RequestPage(0);
    kelvox::TAnswer &store = window.answers();
    // Each of three copies gets overridden answers on both page types 4 and 5. Copy 1's type 5
    // answer is then cleared and un-flagged, so the checks can tell whether texts and flags travel
    // with their copy.
    for (int copy = 0; copy < 3; ++copy) {
        Put(store, 4, copy, 4, "notice " + std::to_string(copy));
        Put(store, 5, copy, 30, "page two " + std::to_string(copy));
    }
    store.SetOvRide(5, 1, 30, false);
    store.Set(5, 1, 30, "");

    // Deleting copy 1 needs a Yes/No confirmation. Afterwards, copy 2 moves down to index 1 with
    // its texts and override flags, and index 2 is left blank and un-flagged on both page types.
    ChooseCopy(prompter, 1);
    prompter.answers.push_back(QMessageBox::Yes);
    Trigger(window, window.actions().copies(kelvox::CopyTag::Notice18_2).Delete);
    QCOMPARE(prompter.questions.size(), 1);
    QCOMPARE(prompter.questions[0].text, QStringLiteral("Are You Sure You Want To Delete a Form 18.2 Page?"));
    QCOMPARE(prompter.questions[0].buttons, QMessageBox::Yes | QMessageBox::No);

    // NoOf18_2 and the page counts of types 4 and 5 all drop together from 3 to 2.
    QCOMPARE(store.NoOf18_2, 2);
    QCOMPARE(store.PgCt()[4], 2);
    QCOMPARE(store.PgCt()[5], 2);
    QCOMPARE(store.Get(4, 0, 4), std::string("notice 0"));
    QCOMPARE(store.Get(4, 1, 4), std::string("notice 2"));
    QCOMPARE(store.Get(5, 1, 30), std::string("page two 2"));
    QVERIFY(store.OvRide(4, 1, 4));
    QVERIFY(store.OvRide(5, 1, 30));
    for (int index : {4, 30}) {
        QCOMPARE(store.Get(4, 2, index), std::string());
        QVERIFY(!store.OvRide(4, 2, index));
        QVERIFY(!store.OvRide(5, 2, index));
    }

    // Saving and reopening shows that the file records the shifted layout, not just the in-memory
    // store.
    const std::string path = (fixture.home() + QStringLiteral("/two.kvx")).toStdString();
    kelvox::SaveFile(path, store, window.openCase().worksheet());
    kelvox::TAnswer reopened;
    kelvox::WSchedList rows;
    QVERIFY(kelvox::OpenFile(path, reopened, rows));
    QCOMPARE(reopened.NoOf18_2, 2);
    QCOMPARE(reopened.Get(4, 1, 4), std::string("notice 2"));
}

void tst_MainMultiCopy::cancellingChangesNothing()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    Trigger(window, window.actions().copies(kelvox::CopyTag::Consent18_3).New);
    Trigger(window, window.actions().copies(kelvox::CopyTag::Consent18_3).New);
    window.RequestPage(0);
    Put(window.answers(), 6, 0, 4, "first");
    Put(window.answers(), 6, 1, 4, "second");

    // There are three exits that change nothing: cancelling the Delete chooser, answering No after
    // choosing copy 0, and cancelling the View chooser. The last leaves the window on page 0.
    ChooseCopy(prompter, -1);
    Trigger(window, window.actions().copies(kelvox::CopyTag::Consent18_3).Delete);
    ChooseCopy(prompter, 0);
    prompter.answers.push_back(QMessageBox::No);
    Trigger(window, window.actions().copies(kelvox::CopyTag::Consent18_3).Delete);
    ChooseCopy(prompter, -1);
    Trigger(window, window.actions().copies(kelvox::CopyTag::Consent18_3).View);

    QCOMPARE(prompter.unexpected, 0);
    QCOMPARE(window.answers().NoOf18_3, 2);
    QCOMPARE(window.answers().Get(6, 0, 4), std::string("first"));
    QCOMPARE(window.answers().Get(6, 1, 4), std::string("second"));
    QCOMPARE(window.state().CurrentPageType, 0);
}

void tst_MainMultiCopy::atMostTwentyFiveCopies()
{
    kelvox::CollectingSink sink;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // Twenty-five New commands fill copies 0 to 24 without any message. The twenty-sixth emits
    // exactly one code and leaves the count at 25 and the current copy at 24.
    for (int i = 0; i < 25; ++i)
        Trigger(window, window.actions().copies(kelvox::CopyTag::JudgmentEntry18_4).New);
    QCOMPARE(window.state().CurrentCopy, 24);
    QCOMPARE(window.answers().NoOf18_4, 25);
    QVERIFY(sink.Codes().empty());
    Trigger(window, window.actions().copies(kelvox::CopyTag::JudgmentEntry18_4).New);
    QCOMPARE(sink.Codes(), std::vector<std::uint16_t>{11860});
    QCOMPARE(window.answers().NoOf18_4, 25);
    QCOMPARE(window.state().CurrentCopy, 24);
}

void tst_MainMultiCopy::pageOnTheScreenFollowsADeletion()
{
    TestPrompter prompter;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    kelvox::TAnswer &store = window.answers();
    // Answers for copies 0 to 2 are put before New creates those copies. The field check after
    // RequestPage shows that New keeps them.
    Put(store, 6, 0, 30, "zero");
    Put(store, 6, 1, 30, "one");
    Put(store, 6, 2, 30, "two");
    for (int i = 0; i < 3; ++i)
        Trigger(window, window.actions().copies(kelvox::CopyTag::Consent18_3).New);
    // Page 601 shows type 6, copy 1, as the field text "one" confirms.
    window.RequestPage(601);
    auto *field = fixture.control<QLineEdit>(QStringLiteral("edtOne"));
    QCOMPARE(field->text(), QStringLiteral("one"));
    // Typed on the screen and not yet left: it must reach the copy it belongs to.
    field->setText(QStringLiteral("one, edited"));

    // Copy 0 is deleted while copy 1 is on screen. The unsaved edit is stored into its own copy
    // before the shift, so index 0 ends up with "one, edited". The window stays at index 1, which
    // now holds what was copy 2.
    ChooseCopy(prompter, 0);
    prompter.answers.push_back(QMessageBox::Yes);
    Trigger(window, window.actions().copies(kelvox::CopyTag::Consent18_3).Delete);
    QCOMPARE(store.Get(6, 0, 30), std::string("one, edited"));
    QCOMPARE(store.Get(6, 1, 30), std::string("two"));
    QCOMPARE(window.state().CurrentPageType, 6);
    QCOMPARE(window.state().CurrentCopy, 1);
    QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("edtOne"))->text(), QStringLiteral("two"));

    // The next transfer from the screen leaves the moved answers as they are.
    window.RefreshClick();
    QCOMPARE(store.Get(6, 0, 30), std::string("one, edited"));
    QCOMPARE(store.Get(6, 1, 30), std::string("two"));
    QCOMPARE(store.Get(6, 2, 30), std::string());

    // Deleting the last copy shown leaves the form for General Information.
    ChooseCopy(prompter, 1);
    prompter.answers.push_back(QMessageBox::Yes);
    Trigger(window, window.actions().copies(kelvox::CopyTag::Consent18_3).Delete);
    QCOMPARE(window.state().CurrentCopy, 0);
    prompter.answers.push_back(QMessageBox::Yes);
    Trigger(window, window.actions().copies(kelvox::CopyTag::Consent18_3).Delete);
    QCOMPARE(store.NoOf18_3, 0);
    QCOMPARE(window.state().CurrentPageType, 0);
    QVERIFY(!window.actions().copies(kelvox::CopyTag::Consent18_3).View->isVisible());
    QCOMPARE(prompter.unexpected, 0);
}

void tst_MainMultiCopy::priorAndNextAcrossCopies()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    Trigger(window, window.actions().copies(kelvox::CopyTag::Notice18_2).New);
    Trigger(window, window.actions().copies(kelvox::CopyTag::Notice18_2).New);
    // Each step runs one command and then gives the expected page type, copy, and whether the
    // Prior and Next icon buttons are shown.
    struct Step {
        void (TfrmMain::*command)();
        int type;
        int copy;
        bool prior;
        bool next;
    };
    // With two 18.2 copies, the pages run type 4 then type 5 for each copy. From page 500 (type 5,
    // copy 0), Next goes to type 4 copy 1 and then type 5 copy 1, where Next is hidden; two Priors
    // walk back.
    window.RequestPage(500);
    for (const Step &step :
         {Step{&TfrmMain::NextClick, 4, 1, true, true}, Step{&TfrmMain::NextClick, 5, 1, true, false},
          Step{&TfrmMain::PriorClick, 4, 1, true, true}, Step{&TfrmMain::PriorClick, 5, 0, true, true}}) {
        (window.*step.command)();
        QCOMPARE(window.state().CurrentPageType, step.type);
        QCOMPARE(window.state().CurrentCopy, step.copy);
        QCOMPARE(!window.toolBars().iconButton(window.actions().Prior)->isHidden(), step.prior);
        QCOMPARE(!window.toolBars().iconButton(window.actions().Next)->isHidden(), step.next);
    }

    // From 18.9 page 2, Prior shows the last listing page, whatever was shown before.
    window.RequestPage(1300);
    window.PriorClick();
    QCOMPARE(window.state().CurrentPageType, 12);
    // Prior from type 13 lands on the last listing copy, NoOf18_9 - 1, and Next returns to type
    // 13.
    QCOMPARE(window.state().CurrentCopy, window.answers().NoOf18_9 - 1);
    window.NextClick();
    QCOMPARE(window.state().CurrentPageType, 13);
}

void tst_MainMultiCopy::failuresNameTheForm()
{
    // Only page0.psf is copied into the temporary screens folder. The sink is cleared after show()
    // to drop startup messages, so each command below leaves exactly one code, and the New failure
    // carries "Form 18.3" as its caller text.
    QTemporaryDir screens;
    QVERIFY(QFile::copy(MainFixture::fixtureScreens() + QStringLiteral("/page0.psf"),
                        screens.filePath(QStringLiteral("page0.psf"))));
    kelvox::CollectingSink sink;
    MainFixture fixture;
    fixture.create(screens.path());
    TfrmMain &window = fixture.show();
    sink.Clear();
    Trigger(window, window.actions().copies(kelvox::CopyTag::Consent18_3).New);
    QCOMPARE(sink.Codes(), std::vector<std::uint16_t>{11070});
    QCOMPARE(sink.Messages().front().CallerText, std::string("Form 18.3"));
    sink.Clear();
    Trigger(window, window.actions().copies(kelvox::CopyTag::Notice18_2Page2).View);
    QCOMPARE(sink.Codes(), std::vector<std::uint16_t>{11063});
}

int main(int argc, char **argv)
{
    KelvoxApplication app(argc, argv);
    // This prompter is constructed before qExec and lives for the whole run, alongside the
    // application.
    TestPrompter unexpectedQuestions;
    tst_MainMultiCopy test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MainMultiCopy.moc"
