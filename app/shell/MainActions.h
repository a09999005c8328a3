#pragma once

#include "core/forms/FormCatalogue.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;

// The main window's menu items, its page panel's context menu and the
// commands of its toolbars, by what they do. Each action keeps its object
// name (mnuSave, popOverride, ...).
struct MainActions final {
    struct CopyCommands {
        QAction *New = nullptr;
        QAction *View = nullptr;
        QAction *Delete = nullptr;
        QMenu *In = nullptr; // the menu that holds them, and below them a line per copy
        QList<QAction *> Lines;
    };

    // "Application", hidden on this platform.
    QMenu *ApplicationMenu = nullptr;
    QAction *AppAbout = nullptr;
    QAction *Preferences = nullptr;
    QAction *Quit = nullptr;

    QAction *New = nullptr;
    QAction *Open = nullptr;
    QMenu *OpenRecentMenu = nullptr;
    std::array<QAction *, 5> OpenRecent{};
    QAction *Close = nullptr;
    QAction *Save = nullptr;
    QAction *SaveAs = nullptr;
    QAction *SaveAsDefault = nullptr;
    QAction *Duplicate = nullptr;
    QAction *CheckCase = nullptr;
    QAction *Print = nullptr;
    QAction *PrintPreview = nullptr;
    QAction *ExportPdf = nullptr;
    QAction *ExitLine = nullptr;
    QAction *Exit = nullptr;
    QAction *RecentLine = nullptr;
    std::array<QAction *, 5> Recent{}; // HX0 to HX4; the data is the index in the recent files

    QAction *GeneralInformation = nullptr;
    QAction *ExpenseWorksheet = nullptr;

    QMenu *ToolsMenu = nullptr;
    QAction *Override = nullptr;
    QAction *CancelOverride = nullptr;
    QAction *ForceWord = nullptr;
    QAction *ClientFileLocation = nullptr; // data 0
    QAction *RtfFileLocation = nullptr;    // data 2
    QAction *InsertToday = nullptr;
    QAction *Animations = nullptr;

    QAction *Minimize = nullptr;
    QAction *Zoom = nullptr;

    QAction *PageHelp = nullptr; // F1: the help page of the page on the screen
    QAction *TableOfContents = nullptr;
    QAction *Manual = nullptr;
    QAction *Tutorial = nullptr;
    QAction *About = nullptr;
    // The program's own page requests: its data is the page tag.
    QAction *Invisible = nullptr;

    QMenu *PageMenu = nullptr;
    QAction *PopOverride = nullptr;
    QAction *PopCancelOverride = nullptr;
    QAction *PopNew = nullptr;
    QAction *PopOpen = nullptr;
    QAction *PopSave = nullptr;
    QAction *PopSaveAs = nullptr;
    QAction *PopPrintSelected = nullptr;

    // Commands of the toolbars alone.
    QAction *Refresh = nullptr;
    QAction *Prior = nullptr;
    QAction *Next = nullptr;
    QAction *OverrideButton = nullptr;
    QAction *CancelOverrideButton = nullptr;

    // The Display menu's items of the forms: a page's item by its page tag,
    // and the commands of a multi-copy form by its tag.
    QHash<int, QAction *> Pages;
    QHash<int, CopyCommands> Copies;

    QAction *page(int tag) const { return Pages.value(tag); }
    CopyCommands copies(kelvox::CopyTag tag) const { return Copies.value(static_cast<int>(tag)); }
};

// Builds the menu bar, the Display menu from the form catalogue, and the page
// panel's context menu, whose repeats trigger the menu's items.
MainActions CreateMainActions(QMainWindow &window);
// What start-up changes once the window is shown: shortcuts, the items this
// platform hides, the Exit and Options captions.
void AdjustMenusAtStart(const MainActions &actions);
// One line "N. name" per copy below a multi-copy form's commands; a line
// calls show with its page tag. Lines no copy needs are hidden, not deleted:
// a menu may be open on them.
void ListCopyLines(MainActions::CopyCommands &commands, int tag, int firstPageTag, const QStringList &names,
                   const std::function<void(int)> &show);
// Keeps at most nine recent files and shows the first five as HX0 to HX4.
void ShowRecentFiles(const MainActions &actions, QStringList &recentFiles);
