/*
 * Builds every menu item, context-menu item and toolbar command of the main window into one
 * MainActions value. Each gets an object name so it can be looked up by name, and the Display
 * menu's form items come from the form catalogue. CreateMainActions runs first. AdjustMenusAtStart
 * then adds shortcuts and hides items, while ListCopyLines and ShowRecentFiles later rewrite items
 * as copies and recent files change. The page panel's context menu holds repeats that forward
 * their trigger to the matching menu item, so only the menu item needs handlers.
 */
#include "app/shell/MainActions.h"

#include "core/files/RecentFiles.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace {

// A tag of -1 means the item gets no data, so -1 itself can never be stored as data. For example,
// mnuNew has no data, while a catalogue page item carries its page tag.
QAction *Item(QMenu *menu, const char *name, const QString &caption, int tag = -1)
{
    auto *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    if (tag != -1)
        item->setData(tag);
    return item;
}

QAction *Item(QMenu *menu, const QString &name, const QString &caption, int tag = -1)
{
    // The temporary Latin-1 byte array lives until the full call ends, so the pointer passed on
    // stays valid while Item copies it into the object name.
    return Item(menu, name.toLatin1().constData(), caption, tag);
}

// Separators get names too, because ShowRecentFiles shows and hides ExitLine and RecentLine.
QAction *Separator(QMenu *menu, const char *name)
{
    QAction *line = menu->addSeparator();
    line->setObjectName(QLatin1String(name));
    return line;
}

QMenu *Menu(QMenuBar *bar, const char *name, const QString &title)
{
    QMenu *menu = bar->addMenu(title);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// The forms part of the Display menu, as the catalogue lays it out.
void AddForms(QMenu *display, MainActions &actions)
{
    // The vector is indexed by catalogue entry, so a child finds its group's submenu at
    // DisplayParent's index. This needs each parent entry to come before its children and to be a
    // Group shown in the menu. Otherwise that slot is still null.
    const auto entries = kelvox::DisplayTable();
    std::vector<QMenu *> menus(entries.size(), nullptr);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const kelvox::DisplayEntry &entry = entries[static_cast<std::size_t>(i)];
        if (entry.In == kelvox::DisplayIn::Tree)
            continue;
        // A negative parent puts the entry straight into the Display menu.
        const int parent = kelvox::DisplayParent(i);
        QMenu *menu = parent < 0 ? display : menus[static_cast<std::size_t>(parent)];
        const QString caption = QString::fromUtf8(entry.Caption);
        const QString name = QStringLiteral("mnu") + QLatin1String(entry.Name);
        switch (entry.Kind) {
        case kelvox::DisplayKind::Group: menus[static_cast<std::size_t>(i)] = menu->addMenu(caption); break;
        // The item's data is its page tag, and Pages maps that tag back to the item. An earlier
        // item with the same tag is replaced in the hash.
        case kelvox::DisplayKind::Page: actions.Pages.insert(entry.Tag, Item(menu, name, caption, entry.Tag)); break;
        case kelvox::DisplayKind::CopyCommands: {
            // operator[] creates the tag's CopyCommands if it is absent, so a ViewCopies entry for
            // the same tag shares it, and whichever comes later sets View.
            MainActions::CopyCommands &commands = actions.Copies[entry.Tag];
            commands.New = Item(menu, name + QStringLiteral("_New"), QStringLiteral("New"), entry.Tag);
            commands.View = Item(menu, name + QStringLiteral("_View"), QStringLiteral("View"), entry.Tag);
            commands.Delete = Item(menu, name + QStringLiteral("_Delete"), QStringLiteral("Delete"), entry.Tag);
            // ListCopyLines appends the per-copy lines to this menu, below Delete.
            commands.In = menu;
            break;
        }
        case kelvox::DisplayKind::ViewCopies:
            // Only View is set here. In stays null unless a CopyCommands entry exists for the same
            // tag.
            actions.Copies[entry.Tag].View = Item(menu, name, caption, entry.Tag);
            break;
        }
    }
}

QAction *ToolbarCommand(QMainWindow &window, const char *name, const QString &text)
{
    auto *command = new QAction(text, &window);
    command->setObjectName(QLatin1String(name));
    return command;
}

} // namespace

// Menus and items appear in the order of these calls. The returned value holds plain pointers
// owned by Qt parents, so every copy of it points at the same actions.
MainActions CreateMainActions(QMainWindow &window)
{
    MainActions a;
    QMenuBar *bar = window.menuBar();

    // AdjustMenusAtStart hides this whole menu.
    a.ApplicationMenu = Menu(bar, "mnuApplication", QStringLiteral("Application"));
    a.AppAbout = Item(a.ApplicationMenu, "mnuAppAbout", QStringLiteral("About"));
    a.Preferences = Item(a.ApplicationMenu, "mnuPreferences", QStringLiteral("Preferences..."));
    a.Quit = Item(a.ApplicationMenu, "mnuQuit", QStringLiteral("Quit Kelvox"));

    QMenu *file = Menu(bar, "mnuFile", QStringLiteral("&File"));
    a.New = Item(file, "mnuNew", QStringLiteral("&New"));
    a.Open = Item(file, "mnuOpen", QStringLiteral("&Open..."));
    a.OpenRecentMenu = file->addMenu(QStringLiteral("Open Recent"));
    a.OpenRecentMenu->setObjectName(QStringLiteral("mnuOpenRecent"));
    // Five Open Recent slots with data 0 to 4 and empty captions. Both this loop and
    // ShowRecentFiles leave them hidden.
    for (int i = 0; i < 5; ++i) {
        a.OpenRecent[static_cast<std::size_t>(i)] =
            Item(a.OpenRecentMenu, QStringLiteral("mnuOpenRecent%1").arg(i), QString(), i);
        a.OpenRecent[static_cast<std::size_t>(i)]->setVisible(false);
    }
    a.Close = Item(file, "mnuClose", QStringLiteral("&Close"));
    a.Save = Item(file, "mnuSave", QStringLiteral("&Save"));
    a.SaveAs = Item(file, "mnuSaveAs", QStringLiteral("Save &As..."));
    // Save As gets its shortcut here, while New, Open, Close, Save and Print get theirs in
    // AdjustMenusAtStart.
    a.SaveAs->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S));
    a.SaveAsDefault = Item(file, "mnuSaveAsDefault", QStringLiteral("Save as &Default Case..."));
    a.Duplicate = Item(file, "mnuDuplicate", QStringLiteral("Duplicate"));
    a.CheckCase = Item(file, "mnuCheckCase", QStringLiteral("Check Case\u2026"));
    a.Print = Item(file, "mnuPrint", QStringLiteral("&Print..."));
    a.PrintPreview = Item(file, "mnuPrintPreview", QStringLiteral("Print Preview..."));
    a.ExportPdf = Item(file, "mnuExportPdf", QStringLiteral("Export PDF..."));
    a.ExitLine = Separator(file, "mnuExitLine");
    a.Exit = Item(file, "mnuExit", QStringLiteral("Exit"));
    a.Exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Recent files are listed below Exit, after this line. The items are HX0 to HX4, each with its
    // index as data.
    a.RecentLine = Separator(file, "HX_Line");
    for (int i = 0; i < 5; ++i) {
        a.Recent[static_cast<std::size_t>(i)] = Item(file, QStringLiteral("HX%1").arg(i), QString(), i);
        a.Recent[static_cast<std::size_t>(i)]->setVisible(false);
    }

    QMenu *display = Menu(bar, "mnuDisplay", QStringLiteral("&Display"));
    a.GeneralInformation = Item(display, "mnuGeneralInformation", QStringLiteral("General Information"), 0);
    // Registered as page 0 before AddForms, so a catalogue page with tag 0 would replace it in
    // Pages.
    a.Pages.insert(0, a.GeneralInformation);
    a.ExpenseWorksheet = Item(display, "mnuExpenseWorksheet", QStringLiteral("Expense Worksheet"));
    AddForms(display, a);

    a.ToolsMenu = Menu(bar, "mnuTools", QStringLiteral("&Tools"));
    a.Override = Item(a.ToolsMenu, "mnuOverride", QStringLiteral("&Override"));
    // The menu's Override uses Ctrl+Alt+V, while the context menu's PopOverride takes Ctrl+E.
    a.Override->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    a.CancelOverride = Item(a.ToolsMenu, "mnuCancelOverride", QStringLiteral("&Cancel Override"));
    a.CancelOverride->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_U));
    a.ForceWord = Item(a.ToolsMenu, "mnuForceWord", QStringLiteral("&Force Word"));
    a.ForceWord->setCheckable(true);
    QMenu *locations = a.ToolsMenu->addMenu(QStringLiteral("&Default File Locations"));
    // The data 0 and 2 tell the location items apart for whoever handles them.
    a.ClientFileLocation = Item(locations, "mnuClientFileLocation", QStringLiteral("Client KVX Files..."), 0);
    a.ClientFileLocation->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F1));
    a.RtfFileLocation = Item(locations, "mnuRtfFileLocation", QStringLiteral("&Temporary RTF Files..."), 2);
    a.RtfFileLocation->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F3));
    a.InsertToday = Item(a.ToolsMenu, "mnuInsertToday", QStringLiteral("Insert Today"));
    a.InsertToday->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    a.Animations = Item(a.ToolsMenu, "mnuAnimations", QStringLiteral("&Animations"));
    a.Animations->setCheckable(true);
    // Starts checked, matching MainToolBars, whose m_animated also starts true.
    a.Animations->setChecked(true);

    QMenu *windowMenu = Menu(bar, "mnuWindow", QStringLiteral("&Window"));
    a.Minimize = Item(windowMenu, "mnuMinimize", QStringLiteral("&Minimize"));
    a.Zoom = Item(windowMenu, "mnuZoom", QStringLiteral("&Zoom..."));

    QMenu *help = Menu(bar, "mnuHelp", QStringLiteral("&Help"));
    a.PageHelp = Item(help, "mnuPageHelp", QStringLiteral("&Help on This Page"));
    a.PageHelp->setShortcut(QKeySequence(Qt::Key_F1));
    a.TableOfContents = Item(help, "mnuTableOfContents", QStringLiteral("&Table of Contents"));
    a.Manual = Item(help, "mnuManual", QStringLiteral("&Manual"));
    a.Tutorial = Item(help, "mnuTutorial", QStringLiteral("T&utorial"));
    a.About = Item(help, "mnuAbout", QStringLiteral("&About"));
    a.Invisible = Item(help, "mnuInvisible", QStringLiteral("Invisible"), 0);
    // Never shown. It exists to be triggered with a page tag as its data.
    a.Invisible->setVisible(false);

    // Parented to the window and not on the menu bar, so it only shows where something pops it up.
    a.PageMenu = new QMenu(&window);
    a.PageMenu->setObjectName(QStringLiteral("popMain"));
    a.PopOverride = Item(a.PageMenu, "popOverride", QStringLiteral("Override"));
    a.PopOverride->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    a.PopCancelOverride = Item(a.PageMenu, "popCancelOverride", QStringLiteral("Cancel Override"));
    a.PopCancelOverride->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    // Their shortcuts work on the whole window, not only in the open menu.
    window.addAction(a.PopOverride);
    window.addAction(a.PopCancelOverride);
    a.PageMenu->addSeparator();
    // WidgetShortcut makes the displayed key work only while the context menu itself has focus.
    // Otherwise Ctrl+N and the other keys would belong to two window-wide actions at once and
    // become ambiguous.
    const auto repeat = [&](const char *name, const QString &caption, QAction *target, const QKeySequence &shown) {
        QAction *item = Item(a.PageMenu, name, caption);
        item->setShortcut(shown);
        item->setShortcutContext(Qt::WidgetShortcut);
        // Triggering the repeat triggers the menu item, so handlers connected to the menu item run
        // for both.
        QObject::connect(item, &QAction::triggered, target, &QAction::trigger);
        return item;
    };
    a.PopNew = repeat("popNew", QStringLiteral("New"), a.New, QKeySequence(Qt::CTRL | Qt::Key_N));
    a.PopOpen = repeat("popOpen", QStringLiteral("Open"), a.Open, QKeySequence(Qt::CTRL | Qt::Key_O));
    a.PopSave = repeat("popSave", QStringLiteral("Save"), a.Save, QKeySequence(Qt::CTRL | Qt::Key_S));
    // An empty sequence shows no key next to the caption.
    a.PopSaveAs = repeat("popSaveAs", QStringLiteral("Save As"), a.SaveAs, QKeySequence());
    a.PageMenu->addSeparator();
    a.PopPrintSelected = repeat("popPrintSelected", QStringLiteral("Print Selected"), a.Print, QKeySequence());

    a.Refresh = ToolbarCommand(window, "actRefresh", QStringLiteral("Refresh"));
    a.Prior = ToolbarCommand(window, "actPrior", QStringLiteral("Prior"));
    a.Next = ToolbarCommand(window, "actNext", QStringLiteral("Next"));
    // Each has two key combinations, Alt+arrow or Ctrl+Page Up/Down.
    a.Prior->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
    a.Next->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Right), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
    // Their keys work while the buttons show, wherever the focus is.
    window.addAction(a.Prior);
    window.addAction(a.Next);
    // These two are not added to the window, so they have no keys of their own. The tooltips'
    // Ctrl+E and Ctrl+U come from PopOverride and PopCancelOverride.
    a.OverrideButton = ToolbarCommand(window, "actOverride", QStringLiteral("Override"));
    a.CancelOverrideButton = ToolbarCommand(window, "actCancelOverride", QStringLiteral("Cancel Override"));
    return a;
}

// The struct is const, but its pointers are not, so the actions can still be changed. Call it
// after CreateMainActions.
void AdjustMenusAtStart(const MainActions &a)
{
    a.New->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    a.Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    a.Close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    a.Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    a.Print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    a.Minimize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    // Hiding the submenu's menuAction removes the whole Open Recent entry from File.
    a.OpenRecentMenu->menuAction()->setVisible(false);
    a.Duplicate->setVisible(false);
    a.ApplicationMenu->menuAction()->setVisible(false);
    a.Exit->setText(QStringLiteral("E&xit"));
    // Only the title changes. The object name stays mnuTools.
    a.ToolsMenu->setTitle(QStringLiteral("&Options"));
}

void ListCopyLines(MainActions::CopyCommands &commands, int tag, int firstPageTag, const QStringList &names,
                   const std::function<void(int)> &show)
{
    QList<QAction *> &lines = commands.Lines;
    for (int i = static_cast<int>(lines.size()); i < names.size(); ++i) {
        // In must be set, which only a CopyCommands catalogue entry does.
        QAction *line = commands.In->addAction(QString());
        line->setObjectName(QStringLiteral("mnuCopy%1_%2").arg(tag).arg(i));
        // The page tag is fixed when the line is made. Later calls change only the text and
        // visibility.
        line->setData(firstPageTag + i);
        // The line's data is read at trigger time, and show is copied into the lambda, so the
        // caller's function may go away. Using the line as context ends the connection when the
        // line is deleted.
        QObject::connect(line, &QAction::triggered, line, [line, show] { show(line->data().toInt()); });
        lines.append(line);
    }
    for (int i = 0; i < lines.size(); ++i) {
        if (i < names.size())
            lines[i]->setText(QStringLiteral("%1. %2").arg(i + 1).arg(names[i]));
        lines[i]->setVisible(i < names.size());
    }
}

void ShowRecentFiles(const MainActions &a, QStringList &recentFiles)
{
    std::vector<std::string> recent;
    for (const QString &path : recentFiles)
        recent.push_back(path.toStdString());
    // The vector is copied back into recentFiles afterwards, so whatever the call leaves in recent
    // becomes the kept list. The returned captions decide how many HX items show.
    const std::vector<std::string> captions = kelvox::RefreshRecentFiles(recent);
    recentFiles.clear();
    for (const std::string &path : recent)
        recentFiles.append(QString::fromStdString(path));
    // The line above the recent files shows only when at least one caption exists.
    a.RecentLine->setVisible(!captions.empty());
    a.ExitLine->setVisible(true);
    // kRecentFilesShown indexes the five-slot arrays, so it must not exceed 5.
    for (std::size_t i = 0; i < kelvox::kRecentFilesShown; ++i) {
        QAction *item = a.Recent[i];
        const bool shown = i < captions.size();
        if (shown)
            item->setText(QString::fromStdString(captions[i]));
        item->setVisible(shown);
        a.OpenRecent[i]->setVisible(false);
    }
}
