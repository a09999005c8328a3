#pragma once

#include "app/case/MainState.h"
#include "app/case/OpenCase.h"
#include "app/screens/PageAccess.h"
#include "app/screens/PageHost.h"
#include "app/shell/MainActions.h"
#include "app/shell/WindowSettings.h"

#include <QHash>
#include <QMainWindow>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <memory>

namespace kelvox {
class TAnswer;
struct CaseProblem;
} // namespace kelvox

class Autosave;
class FileCommands;
class HelpCommands;
class MainToolBars;
class MainTree;
class MultiCopyCommands;
class OverrideCommand;
class PageDeck;
class PageScreen;
class PrintCommands;
class QLabel;
class QScrollArea;
class QSplitter;
class QTreeWidget;
class QtTextMeasurer;
class StatusFeedback;
class TfrmWorksheet;
class ZoomCommand;

// The main window: start-up and shutdown, and the wiring of its menus, tree
// and button bars to the commands, which tell it what happened through
// signals and the page interfaces it offers them.
class TfrmMain final : public QMainWindow, private PageHost, private PageAccess {
    Q_OBJECT
public:
    // Where the program runs; tests name their own folders and screen size.
    struct Environment {
        QString ProgramFileFolder;          // empty: the running executable's folder
        QString HomeFolder;                 // empty: the user's home folder
        std::function<QSizeF()> ScreenSize; // empty: the window's screen
    };

    explicit TfrmMain(QWidget *parent = nullptr);
    explicit TfrmMain(const Environment &environment, QWidget *parent = nullptr);
    ~TfrmMain() override;

    MainState &state() { return m_state; }
    OpenCase &openCase() { return *m_case; }
    kelvox::TAnswer &answers();
    const MainActions &actions() const { return m_actions; }
    const MainTree &treeItems() const { return *m_tree; }
    const MainToolBars &toolBars() const { return *m_toolBars; }
    QTreeWidget *tree() const;
    QScrollArea *scrollBox() const { return m_scrollBox; }
    // The tree beside the page, its width the user's to choose.
    QSplitter *splitter() const { return m_split; }
    // The form, page and copy on the screen, above the page.
    QLabel *pageHeader() const { return m_pageHeader; }
    // The Display menu's line of each copy of a multi-copy form.
    QList<QAction *> copyMenuItems(kelvox::CopyTag tag) const { return m_actions.copies(tag).Lines; }
    PageScreen &page() { return *m_page; }
    // The panel of the page on the screen.
    QWidget *pagePanel() const;
    StatusFeedback &feedback() { return *m_feedback; }
    PageAccess &pageAccess() { return *this; }

    // A page request of the program's own, through the hidden item mnuInvisible.
    void RequestPage(int tag);
    void NextClick();
    void PriorClick();
    void RefreshClick();
    void UpdateMenuItems() override;
    void RefreshRecentMenu();
    void OverrideClick();
    // Saves the case to CurrentFileName, asking for a name when it has no
    // folder yet. False when the user cancels or the save fails.
    bool SaveCase();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createWindow();
    void connectCommands();
    void connectDisplay();
    void loadStyleSheet();
    void windowCreation(const Environment &environment);
    void windowFirstShown();
    // The part of the screen a window may take (without panels and docks).
    QRect availableArea() const;
    void keepOnScreen();

    // The page-request handler behind every menu and tree item with a page tag.
    void DisplayAPage(int tag);
    // A form's name chosen in the tree: its first page.
    void OpenForm(int group);
    void MinimizeClick();
    void ExitClick();
    void ExpenseWorksheetClick();
    void ForceWordClick();
    // Options › Animations: the page fade and the override buttons' slide.
    void setAnimations(bool on);
    // Shows the page of a problem the case check found, with the focus in its
    // field, or the worksheet at its cell.
    void GoToProblem(const kelvox::CaseProblem &problem);
    void ScrollOnEnter(QWidget *control);
    void showWorksheet(int row, int column);
    void setPriorNextVisible(bool prior, bool next);
    // A line per copy of the multi-copy forms, in the tree and the Display
    // menu, named for its person.
    void listCopies();

    // PageHost
    void SelectTreeItem(int pageType) override;
    void ClearTreeSelection() override;
    void UpdateCaption() override;
    void ShowToolbar() override;
    void PopupPageMenu(const QPoint &globalPos) override;
    void ControlEntered(QWidget *control) override;
    void OverrideRequested(QWidget *control) override;
    void TypedIntoCalculated(bool overrideable) override;
    void ShowFieldProblem(const QString &text) override;

    // PageAccess
    void commitField() override;
    void commitPage() override;
    void commitWorksheet() override;
    QWidget *worksheetWindow() const override;
    void refill() override;
    void dropPage() override;
    void showFirstPage() override;
    QWidget *panel() const override;

    MainState m_state;
    std::unique_ptr<OpenCase> m_case;
    std::unique_ptr<QtTextMeasurer> m_measurer;
    std::function<QSizeF()> m_screenSize;

    MainActions m_actions;
    MainTree *m_tree = nullptr;
    MainToolBars *m_toolBars = nullptr;
    QSplitter *m_split = nullptr;
    QLabel *m_pageHeader = nullptr;
    QHash<int, QStringList> m_listedCopies;
    QScrollArea *m_scrollBox = nullptr;
    PageDeck *m_deck = nullptr;
    PageScreen *m_page = nullptr;

    FileCommands *m_files = nullptr;
    MultiCopyCommands *m_copies = nullptr;
    Autosave *m_autosave = nullptr;
    std::unique_ptr<ZoomCommand> m_zoom;
    std::unique_ptr<HelpCommands> m_help;
    std::unique_ptr<OverrideCommand> m_override;
    std::unique_ptr<StatusFeedback> m_feedback;
    std::unique_ptr<PrintCommands> m_print;
    QObject *m_pageKeys = nullptr;

    TfrmWorksheet *m_openWorksheet = nullptr; // while the modal worksheet is open
    WindowSettings m_windowSettings;
    bool m_shown = false;
};
