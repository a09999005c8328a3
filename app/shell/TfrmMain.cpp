/*
 * Runs the main window. It builds the tree, the page pane and the status bar, and wires every menu
 * action to the command objects for files, copies, printing, overrides, zoom and help. It also
 * answers what those objects and the page screen ask of the window. m_state and the open case
 * m_case are handed to all of them. Start-up follows a fixed order: actions and widgets, then
 * commands, then folders, settings and the default case, then the style sheet; sizing and the
 * first page wait for the first show. Each page request goes through RequestPage and the Invisible
 * action.
 */
#include "app/shell/TfrmMain.h"

#include "app/case/Autosave.h"
#include "app/case/FileCommands.h"
#include "app/case/MultiCopyCommands.h"
#include "app/case/OpenCase.h"
#include "app/headless/QtTextMeasurer.h"
#include "app/output/HelpCommands.h"
#include "app/output/PrintCommands.h"
#include "app/platform/KelvoxApplication.h"
#include "app/platform/Prompter.h"
#include "app/screens/OverrideCommand.h"
#include "app/screens/PageDeck.h"
#include "app/screens/PageScreen.h"
#include "app/shell/MainToolBars.h"
#include "app/shell/MainTree.h"
#include "app/shell/PageKeys.h"
#include "app/shell/SettingsFile.h"
#include "app/shell/StatusFeedback.h"
#include "app/shell/WindowLayout.h"
#include "app/shell/WindowSettings.h"
#include "app/shell/ZoomCommand.h"
#include "app/worksheet/TfrmWorksheet.h"
#include "core/case/MultiCopy.h"
#include "core/case/Navigation.h"
#include "core/check/CaseCheck.h"
#include "core/files/RecentFiles.h"
#include "core/files/Settings.h"
#include "core/files/StartupFolders.h"
#include "core/misc/Misc.h"
#include "core/output/PrtSend.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <chrono>

namespace {

QString ToQ(const std::string &text)
{
    return QString::fromStdString(text);
}
std::string ToStd(const QString &text)
{
    return text.toStdString();
}

} // namespace

static void InitIcons()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this free function.
    Q_INIT_RESOURCE(icons);
}

// An empty Environment has no folders and no screen size, so the executable folder, the home
// folder and the real screen are used.
TfrmMain::TfrmMain(QWidget *parent) : TfrmMain(Environment{}, parent) {}

TfrmMain::TfrmMain(const Environment &environment, QWidget *parent)
    : QMainWindow(parent), m_case(std::make_unique<OpenCase>()), m_measurer(std::make_unique<QtTextMeasurer>()),
      m_screenSize(environment.ScreenSize)
{
    InitIcons();
    setObjectName(QStringLiteral("frmMain"));
    // createWindow must come first: the commands and the start-up steps use m_page, m_tree and the
    // actions it makes.
    createWindow();
    connectCommands();
    // This needs m_files from connectCommands, since it reads the default case.
    windowCreation(environment);
    // The style sheet follows windowCreation, because ProgramFolder is set there.
    loadStyleSheet();
    resize(800, 600);
    UpdateCaption();
    // The two popup override actions are handed over, so their shortcuts win over an edit's own.
    m_pageKeys = new PageKeys(*this, *m_scrollBox, {m_actions.PopOverride, m_actions.PopCancelOverride});
}

TfrmMain::~TfrmMain()
{
    // Deleted in the body so its application-wide event filter goes before the widgets.
    delete m_pageKeys;
    // A window that goes without closing (the program quits) keeps its last change.
    delete m_autosave;
    m_autosave = nullptr;
}

kelvox::TAnswer &TfrmMain::answers()
{
    return m_case->answers();
}

QTreeWidget *TfrmMain::tree() const
{
    return m_tree->widget();
}

QWidget *TfrmMain::pagePanel() const
{
    return m_page->panel();
}

// --- the window's parts ----------------------------------------------------

void TfrmMain::createWindow()
{
    // The toolbars and the tree are built from these actions, so they come first.
    m_actions = CreateMainActions(*this);
    m_toolBars = new MainToolBars(*this, m_actions);

    m_split = new QSplitter(Qt::Horizontal, this);
    m_split->setObjectName(QStringLiteral("pnlClient"));
    m_split->setChildrenCollapsible(false);
    m_tree = new MainTree(new QTreeWidget, m_actions);
    // Together with setChildrenCollapsible(false), the splitter can narrow the tree to half of
    // kNarrowestTree but cannot close it.
    m_tree->widget()->setMinimumWidth(kNarrowestTree / 2);
    m_split->addWidget(m_tree->widget());

    auto *pagePane = new QWidget(m_split);
    pagePane->setObjectName(QStringLiteral("pnlPagePane"));
    auto *column = new QVBoxLayout(pagePane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pageHeader = new QLabel(pagePane);
    m_pageHeader->setObjectName(QStringLiteral("lblPageHeader"));
    m_pageHeader->setTextFormat(Qt::PlainText);
    column->addWidget(m_pageHeader);
    m_scrollBox = new QScrollArea(pagePane);
    m_scrollBox->setObjectName(QStringLiteral("VertScrollBox1"));
    // With this false the deck keeps its own size, so a page larger than the view scrolls instead
    // of being squeezed.
    m_scrollBox->setWidgetResizable(false);
    m_scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_deck = new PageDeck;
    m_deck->setObjectName(QStringLiteral("pnlPages"));
    m_scrollBox->setWidget(m_deck);
    column->addWidget(m_scrollBox, 1);
    m_split->addWidget(pagePane);
    // Extra width on a resize goes to the page pane; the tree keeps its width.
    m_split->setStretchFactor(0, 0);
    m_split->setStretchFactor(1, 1);
    setCentralWidget(m_split);

    // The page screen takes the scroll area and the deck, so it is made after both.
    m_page = new PageScreen(m_state, *m_case, *m_measurer, m_scrollBox, m_deck, *this);
    m_feedback = std::make_unique<StatusFeedback>(statusBar());
    // Printing calls back into the window to recalculate the page, go to a problem, update the
    // menus and report the PDF written.
    m_print = std::make_unique<PrintCommands>(
        m_state, *m_case, *m_measurer, this,
        PrintCommands::Hooks{
            [this] { m_page->RecalcAndRefresh(true); },
            [this](const kelvox::CaseProblem &problem) { GoToProblem(problem); }, [this] { UpdateMenuItems(); },
            [this](const QString &pdf) { m_feedback->showFileWritten(QStringLiteral("PDF written to"), pdf); }});
    // The override command slides the two toolbar buttons in or out and refreshes the menus.
    m_override = std::make_unique<OverrideCommand>(
        m_state, *m_case, *m_page,
        OverrideCommand::Hooks{[this](bool overrideShown, bool cancelShown) {
                                   m_toolBars->showSlidingIn(m_actions.OverrideButton, overrideShown);
                                   m_toolBars->showSlidingIn(m_actions.CancelOverrideButton, cancelShown);
                               },
                               [this] { UpdateMenuItems(); }});

    m_deck->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_deck, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupPageMenu(m_deck->mapToGlobal(at)); });
    // Prior, Next and both override buttons start hidden; UpdateMenuItems and the override hooks
    // show them.
    setPriorNextVisible(false, false);
    m_actions.OverrideButton->setVisible(false);
    m_actions.CancelOverrideButton->setVisible(false);
}

void TfrmMain::connectCommands()
{
    m_files = new FileCommands(*m_case, m_state, *this, this);
    m_copies = new MultiCopyCommands(*m_case, m_state, *m_page, this);
    // A recovered case reaches the window through m_files->Restore, like any other case that is
    // read.
    m_autosave = new Autosave(*m_case, m_state, *this, this, [this](kelvox::ReadCase read, const QString &path) {
        m_files->Restore(std::move(read), path);
    });
    // availableArea is passed as a function, so zooming sees the screen as it is at that moment.
    m_zoom = std::make_unique<ZoomCommand>(m_state, pageAccess(), *this, *m_tree->widget(),
                                           [this] { return availableArea(); });
    m_help = std::make_unique<HelpCommands>(this);

    // Every change to the case reaches the autosave.
    connect(m_case.get(), &OpenCase::modified, m_autosave, &Autosave::Changed);
    connect(m_case.get(), &OpenCase::fileNameChanged, this, &TfrmMain::UpdateCaption);
    connect(m_case.get(), &OpenCase::changedStateChanged, this, &TfrmMain::UpdateCaption);
    connect(m_files, &FileCommands::saved, this, [this] { m_feedback->showNote(QStringLiteral("Saved")); });
    connect(m_files, &FileCommands::recentFilesChanged, this, &TfrmMain::RefreshRecentMenu);
    connect(m_files, &FileCommands::recoveryObsolete, m_autosave, &Autosave::Discard);
    connect(m_files, &FileCommands::pageStateChanged, this, &TfrmMain::UpdateMenuItems);
    connect(m_copies, &MultiCopyCommands::pageStateChanged, this, &TfrmMain::UpdateMenuItems);

    const MainActions &a = m_actions;
    connect(a.New, &QAction::triggered, m_files, &FileCommands::New);
    // Close starts a new case, as New does.
    connect(a.Close, &QAction::triggered, a.New, &QAction::trigger);
    connect(a.Open, &QAction::triggered, m_files, &FileCommands::Open);
    connect(a.Save, &QAction::triggered, m_files, &FileCommands::Save);
    connect(a.SaveAs, &QAction::triggered, m_files, &FileCommands::SaveAs);
    connect(a.SaveAsDefault, &QAction::triggered, m_files, &FileCommands::SaveAsDefault);
    for (QAction *recent : a.Recent)
        connect(recent, &QAction::triggered, this, [this, recent] { m_files->Reopen(recent->data().toInt()); });
    for (QAction *location : {a.ClientFileLocation, a.RtfFileLocation})
        connect(location, &QAction::triggered, this,
                [this, location] { m_files->ChooseDefaultLocation(location->data().toInt()); });

    using Action = TfrmSelectedForms::Action;
    connect(a.Print, &QAction::triggered, this, [this] { m_print->Print(Action::Send); });
    connect(a.PrintPreview, &QAction::triggered, this, [this] { m_print->Print(Action::Preview); });
    connect(a.ExportPdf, &QAction::triggered, this, [this] { m_print->Print(Action::ExportPdf); });
    connect(a.CheckCase, &QAction::triggered, this, [this] { m_print->CheckCase(); });
    connect(a.Exit, &QAction::triggered, this, &TfrmMain::ExitClick);
    connect(a.Quit, &QAction::triggered, this, &TfrmMain::ExitClick);
    connect(a.ExpenseWorksheet, &QAction::triggered, this, &TfrmMain::ExpenseWorksheetClick);
    connect(a.ForceWord, &QAction::triggered, this, &TfrmMain::ForceWordClick);
    connect(a.Animations, &QAction::toggled, this, &TfrmMain::setAnimations);
    connect(a.InsertToday, &QAction::triggered, this, [this] { m_page->Inserttoday(focusWidget()); });
    // All six entries, from the menu, the popup and the toolbar, go to OverrideClick, which acts
    // on the focused widget.
    for (QAction *item :
         {a.Override, a.CancelOverride, a.PopOverride, a.PopCancelOverride, a.OverrideButton, a.CancelOverrideButton})
        connect(item, &QAction::triggered, this, &TfrmMain::OverrideClick);
    connect(a.Minimize, &QAction::triggered, this, &TfrmMain::MinimizeClick);
    connect(a.Zoom, &QAction::triggered, this, [this] { m_zoom->Zoom(); });
    connect(a.PageHelp, &QAction::triggered, this,
            [this] { m_help->PageHelp(m_state.ProgramFolder, m_state.CurrentPageType); });
    connect(a.TableOfContents, &QAction::triggered, this, [this] { m_help->TableOfContents(m_state.ProgramFolder); });
    connect(a.Tutorial, &QAction::triggered, this, [this] { m_help->Tutorial(m_state.ProgramFolder); });
    connect(a.Manual, &QAction::triggered, this, [this] { m_help->Manual(m_state.ProgramFolder); });
    connect(a.About, &QAction::triggered, this, [this] { m_help->About(); });
    connect(a.AppAbout, &QAction::triggered, this, [this] { m_help->About(); });
    connect(a.Refresh, &QAction::triggered, this, &TfrmMain::RefreshClick);
    connect(a.Prior, &QAction::triggered, this, &TfrmMain::PriorClick);
    connect(a.Next, &QAction::triggered, this, &TfrmMain::NextClick);
    connectDisplay();
}

void TfrmMain::connectDisplay()
{
    // Each page action carries its page tag in its data.
    for (QAction *item : m_actions.Pages)
        connect(item, &QAction::triggered, this, [this, item] { DisplayAPage(item->data().toInt()); });
    connect(m_actions.Invisible, &QAction::triggered, this,
            [this] { DisplayAPage(m_actions.Invisible->data().toInt()); });
    // A form's entry may lack New, View or Delete; only the actions present are connected.
    for (auto copies = m_actions.Copies.cbegin(); copies != m_actions.Copies.cend(); ++copies) {
        const int tag = copies.key();
        if (copies->New)
            connect(copies->New, &QAction::triggered, m_copies, [this, tag] { m_copies->NewForm(tag); });
        if (copies->View)
            connect(copies->View, &QAction::triggered, m_copies, [this, tag] { m_copies->ContinuationDlg(tag); });
        if (copies->Delete)
            connect(copies->Delete, &QAction::triggered, m_copies, [this, tag] { m_copies->DeleteForm(tag); });
    }
    connect(m_tree, &MainTree::pageRequested, this, &TfrmMain::DisplayAPage);
    connect(m_tree, &MainTree::formRequested, this, &TfrmMain::OpenForm);
}

void TfrmMain::loadStyleSheet()
{
    // For example, ProgramFolder /opt/k gives /opt/k/styles. Every .qss file there is joined in
    // name order with a newline after each; a file that does not open is skipped.
    QDir styles(ToQ(kelvox::AddPathSeparator(ToStd(m_state.ProgramFolder))) + QStringLiteral("styles"));
    QString sheet;
    const QStringList names = styles.entryList({QStringLiteral("*.qss")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile file(styles.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            sheet += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
    }
    setStyleSheet(sheet);
}

// --- start-up and shutdown -------------------------------------------------

void TfrmMain::windowCreation(const Environment &environment)
{
    // Taken before anything else, so everything this run makes is newer and RemoveLeftovers leaves
    // it alone.
    const auto startedAt = std::chrono::system_clock::now();
    m_state.ForceWord = false;

    // A folder given in the Environment replaces the detected one; an empty one means detect.
    const std::string programFileFolder =
        environment.ProgramFileFolder.isEmpty() ? kelvox::ExecutableFolder() : ToStd(environment.ProgramFileFolder);
    const std::string home = environment.HomeFolder.isEmpty() ? kelvox::HomeFolder() : ToStd(environment.HomeFolder);
    SettingsFile::SetFolders(m_state, kelvox::StartupFolders(programFileFolder, home));

    // Off Windows there is no MS Word; documents go to the desktop's RTF program.
    m_state.WordFound = kelvox::WordInstalled();

    // The worksheet starts with one empty row.
    m_case->worksheet().Rows.assign(1, kelvox::WSchedList::Row{});
    // -1 means no page is shown; DisplayAPage and commitPage test for it.
    m_state.CurrentPageType = -1;
    m_state.CurrentCopy = -1;
    m_state.ZoomFactor = 1.0;

    // Read after SetFolders, because the settings path comes from SettingsFolder set just above;
    // the folders read then replace the start-up ones.
    const QString problem = SettingsFile::Read(m_state);
    if (!problem.isEmpty())
        Prompter::instance().ask(this, QMessageBox::Warning, QStringLiteral("Kelvox"),
                                 QStringLiteral("Kelvox cannot read its settings: %1\n\nThe settings before that "
                                                "line are used and the others are the defaults; the settings file is "
                                                "written anew when Kelvox closes.")
                                     .arg(problem),
                                 QMessageBox::Ok, QMessageBox::Ok);
    // Prepared after Read, so the folders named in the settings file are the ones prepared.
    KelvoxApplication::guarded([&] { kelvox::PrepareFolders(SettingsFile::FoldersOf(m_state)); });
    m_windowSettings = WindowSettings::Read(m_state.SettingsFolder);
    setAnimations(m_windowSettings.Animations);
    // Run after Read, so the recent cases' folders are searched as well.
    SettingsFile::RemoveLeftovers(m_state, startedAt);

    m_case->setFileName(QLatin1String(kelvox::kUntitledFileName));

    // A default case that does not read leaves the word processor of the settings.
    if (!m_files->ReadDefaultCase())
        return;
    m_state.WordProcessorName = QLatin1String(kelvox::kDefaultWordProcessor);
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // showEvent comes on every show, for example after a minimise; the first-show work runs once.
    if (m_shown)
        return;
    m_shown = true;
    windowFirstShown();
}

QRect TfrmMain::availableArea() const
{
    // An injected ScreenSize replaces the real screen. With neither that nor a screen, 1024x768 at
    // the origin is used.
    if (m_screenSize)
        return QRect(QPoint(0, 0), m_screenSize().toSize());
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

void TfrmMain::keepOnScreen()
{
    const QRect frame = frameGeometry();
    const QRect kept = KeepFrameOnScreen(frame, availableArea());
    if (kept.size() != frame.size())
        resize(size() - (frame.size() - kept.size()));
    if (kept.topLeft() != frame.topLeft())
        move(kept.topLeft());
}

void TfrmMain::windowFirstShown()
{
    const QRect area = availableArea();
    QSizeF size;
    // The layout is sized from the whole screen; the available area only places it.
    if (m_screenSize)
        size = m_screenSize();
    else if (QScreen *s = screen())
        size = s->geometry().size();
    const WindowLayout layout = WindowLayoutFor(size.width(), size.height());
    // Saved geometry wins; the layout is used when there is none or restoreGeometry rejects it.
    if (m_windowSettings.Geometry.isEmpty() || !restoreGeometry(m_windowSettings.Geometry)) {
        resize(layout.Width, layout.Height);
        move(area.left() + layout.Left, area.top() + layout.Top);
    }
    // The tree is the way to the forms: a small screen narrows it, never hides it.
    const int treeWidth = m_windowSettings.TreeWidth > 0 ? m_windowSettings.TreeWidth
                                                         : (layout.TreeWidth > 0 ? layout.TreeWidth : kNarrowestTree);
    // The page pane gets the rest of the width, never below 0.
    m_split->setSizes({treeWidth, std::max(0, width() - treeWidth)});
    keepOnScreen();
    // The window manager frames the window some time after it is shown; once
    // the frame is known, the title bar is brought on the screen too.
    for (const int after : {0, 250, 1000})
        QTimer::singleShot(after, this, &TfrmMain::keepOnScreen);

    using G = kelvox::DisplayGroup;
    // These four groups must exist in the tree, because group() is dereferenced.
    for (const G group : {G::FollowTheseSteps, G::DisplayEditForms, G::Forms18, G::Miscellaneous})
        m_tree->group(group)->setExpanded(true);
    tree()->setCurrentItem(m_tree->GeneralInformation);

    RefreshRecentMenu();

    m_actions.Invisible->setData(0);
    // Page tag 0 is the first page; showFirstPage asks for the same tag.
    KelvoxApplication::guarded([this] { RequestPage(0); });

    // Measured after the first page is shown.
    m_state.PanelWidthAtStart = pagePanel()->width();

    AdjustMenusAtStart(m_actions);

    // Asked once the window is on the screen behind the question.
    QTimer::singleShot(0, this, [this] { KelvoxApplication::guarded([this] { m_autosave->OfferRecovery(); }); });
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // The field being typed is committed first, so that changed() counts it.
    commitField();
    if (m_case->changed()) {
        const auto answer = Prompter::instance().ask(
            this, QMessageBox::Warning, QStringLiteral("Kelvox"), QStringLiteral("Do You Want To Save Your Changes"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Cancel) {
            // The window stays open; the autosave is written out now so the unsaved work can still
            // be recovered.
            KelvoxApplication::guarded([this] { m_autosave->Flush(); });
            event->ignore();
            return;
        }
        // A case that could not be saved keeps the window open.
        if (answer == QMessageBox::Yes && !SaveCase()) {
            event->ignore();
            return;
        }
    }
    // Saved, or given up with No.
    m_autosave->Discard();
    m_page->ClearPage();
    m_state.CurrentPageType = -1;
    m_state.CurrentCopy = -1;
    m_case->release();
    m_files->Close();
    KelvoxApplication::guarded([this] { SettingsFile::Write(m_state); });
    m_windowSettings.Geometry = saveGeometry();
    // The first splitter size is the tree's width; windowFirstShown restores it on the next start.
    m_windowSettings.TreeWidth = m_split->sizes().value(0);
    m_windowSettings.Animations = m_state.Animations;
    m_windowSettings.write(m_state.SettingsFolder);
    event->accept();
}

bool TfrmMain::SaveCase()
{
    bool saved = false;
    // If Save does not finish inside guarded, saved keeps its false and the window stays open.
    KelvoxApplication::guarded([&] { saved = m_files->Save(); });
    return saved;
}

// --- navigation ------------------------------------------------------------

void TfrmMain::DisplayAPage(int tag)
{
    // The answers of the page being left are collected before the new page replaces it; when no
    // page is shown, this is skipped.
    if (m_state.CurrentPageType != -1)
        m_page->Components2Answers(pagePanel());
    m_page->ShowPage(tag);
    // Scaled after ShowPage, because the new page's widgets exist only then.
    m_zoom->ScaleLoadedPage();
    UpdateMenuItems();
}

void TfrmMain::OpenForm(int group)
{
    // A group without a first page gives nothing, and the click does nothing.
    const auto start = kelvox::FormGroupStart(group);
    if (!start)
        return;
    // A multi-copy form without copies has no page yet.
    if (start->Copies != 0 && kelvox::MultiCopy::Counter(answers(), start->Copies) == 0)
        return;
    RequestPage(start->PageTag);
}

void TfrmMain::RequestPage(int tag)
{
    // The tag rides in Invisible's data. Triggering it runs the handler from connectDisplay,
    // DisplayAPage(tag), at once, so a page is displayed only along this path.
    m_actions.Invisible->setData(tag);
    m_actions.Invisible->trigger();
}

void TfrmMain::NextClick()
{
    // Nothing comes back at the last page, and nothing happens.
    if (const auto tag = kelvox::Navigation::NextPage(m_state.CurrentPageType, m_state.CurrentCopy, answers()))
        RequestPage(*tag);
}

void TfrmMain::PriorClick()
{
    if (const auto tag = kelvox::Navigation::PriorPage(m_state.CurrentPageType, m_state.CurrentCopy, answers()))
        RequestPage(*tag);
}

void TfrmMain::setPriorNextVisible(bool prior, bool next)
{
    m_actions.Prior->setVisible(prior);
    m_actions.Next->setVisible(next);
}

void TfrmMain::UpdateMenuItems()
{
    const int type = m_state.CurrentPageType;
    // With no page shown or no answers, only the caption is updated.
    if (type != -1 && m_case->hasAnswers()) {
        const kelvox::TAnswer &store = answers();
        m_actions.ForceWord->setChecked(m_state.ForceWord);
        m_actions.Refresh->setVisible(true);
        // Only forms the user makes copies of are handled. Their View and Delete actions must
        // exist, and they show once there is at least one copy.
        for (const kelvox::CopyForm &form : kelvox::CopyFormTable()) {
            if (!form.UserCopies)
                continue;
            const int tag = static_cast<int>(form.Tag);
            const bool any = store.Copies(form.Counter) > 0;
            const MainActions::CopyCommands items = m_actions.Copies.value(tag);
            items.View->setVisible(any);
            items.Delete->setVisible(any);
            m_tree->showCopyCommands(tag, any);
        }
        const int c = m_state.CurrentCopy;
        setPriorNextVisible(kelvox::Navigation::PriorShown(type, c, store),
                            kelvox::Navigation::NextShown(type, c, store));
        m_pageHeader->setText(ToQ(kelvox::MultiCopy::PageHeading(store, type, c)));
        listCopies();
    }
    UpdateCaption();
}

void TfrmMain::listCopies()
{
    const kelvox::TAnswer &store = answers();
    for (const kelvox::CopyForm &form : kelvox::CopyFormTable()) {
        if (!form.UserCopies)
            continue;
        const int tag = static_cast<int>(form.Tag);
        QStringList names;
        for (const std::string &name : kelvox::MultiCopy::ChooserItems(store, tag))
            names << ToQ(name);
        // value() gives an empty list for a tag not yet listed, so contains is needed to list even
        // an empty chooser the first time.
        if (m_listedCopies.value(tag) == names && m_listedCopies.contains(tag))
            continue;
        m_listedCopies.insert(tag, names);
        // Copy 0 of the form's page type. Per MainTree, a listed copy is shown at this tag plus
        // the copy's number.
        const int first = kelvox::PageTag(form.Shown, 0);
        m_tree->listCopies(tag, first, names);
        ListCopyLines(m_actions.Copies[tag], tag, first, names, [this](int pageTag) { DisplayAPage(pageTag); });
    }
}

void TfrmMain::RefreshClick()
{
    m_page->CompleteCalc();
    // After recalculating, the current page is asked for again, so it is rebuilt from the new
    // answers.
    if (m_state.CurrentPageType != -1)
        RequestPage(kelvox::PageTag(m_state.CurrentPageType, m_state.CurrentCopy));
}

void TfrmMain::MinimizeClick()
{
    showMinimized();
}

void TfrmMain::ExitClick()
{
    close();
}

void TfrmMain::ForceWordClick()
{
    m_state.ForceWord = !m_state.ForceWord;
    // The check mark follows only when a page is shown, since UpdateMenuItems sets it only then.
    UpdateMenuItems();
}

void TfrmMain::setAnimations(bool on)
{
    m_state.Animations = on;
    m_toolBars->setAnimated(on);
    // Called from start-up, this keeps the menu in step. Called from toggled, the state already
    // matches, so no second signal comes.
    m_actions.Animations->setChecked(on);
}

void TfrmMain::ExpenseWorksheetClick()
{
    showWorksheet(-1, -1);
}

void TfrmMain::showWorksheet(int row, int column)
{
    // Worksheet edits mark the case changed, and the page is recalculated.
    TfrmWorksheet window(m_case->worksheet(),
                         {[this] { m_case->setChanged(true); }, [this] { m_page->CompleteCalc(); }}, this);
    if (row >= 0)
        window.startAtCell(row, column);
    // Set only while the dialog runs. The scope guard clears it on every exit, so commitWorksheet
    // and worksheetWindow see null once the stack window is gone.
    m_openWorksheet = &window;
    const auto closed = qScopeGuard([this] { m_openWorksheet = nullptr; });
    Prompter::instance().execDialog(window);
}

void TfrmMain::RefreshRecentMenu()
{
    ShowRecentFiles(m_actions, m_state.RecentFiles);
}

void TfrmMain::GoToProblem(const kelvox::CaseProblem &problem)
{
    // The printed worksheet's pages are made from the worksheet's rows.
    const int printed = kelvox::Number(kelvox::PageType::WorksheetPrint);
    // A worksheet problem carries its row in Copy and its column in Index. A printed-worksheet
    // problem opens the worksheet with row -1, so no start cell is chosen.
    if (problem.PageType == kelvox::CaseProblem::kWorksheet || problem.PageType == printed) {
        showWorksheet(problem.PageType == printed ? -1 : problem.Copy, problem.Index);
        return;
    }
    RequestPage(kelvox::PageTag(problem.PageType, problem.Copy));
    // trigger runs the page request at once, so the page exists before the answer is focused.
    m_page->FocusAnswer(problem.Index);
}

// --- overrides ---------------------------------------------------------------

void TfrmMain::OverrideClick()
{
    m_override->OverrideClick(focusWidget());
}

void TfrmMain::ScrollOnEnter(QWidget *control)
{
    m_override->SetOverride(control);
    m_page->BringIntoView(control);
    UpdateMenuItems();
}

// --- what the page screen asks of the window ---------------------------------

void TfrmMain::SelectTreeItem(int pageType)
{
    m_tree->SelectTreeItem(pageType);
}

void TfrmMain::ClearTreeSelection()
{
    tree()->clearSelection();
}

void TfrmMain::UpdateCaption()
{
    // Only the file name shows. For example, a read-only /x/one.kx gives "one.kx (read-only)[*] —
    // Kelvox".
    const QString name = QFileInfo(m_case->fileName()).fileName();
    // [*] is where Qt puts the mark of unsaved changes.
    setWindowTitle((m_case->readOnly() ? name + QStringLiteral(" (read-only)") : name) +
                   QStringLiteral("[*] \u2014 Kelvox"));
    setWindowModified(m_case->changed());
}

void TfrmMain::ShowToolbar()
{
    m_toolBars->iconBar()->setVisible(true);
}

void TfrmMain::PopupPageMenu(const QPoint &globalPos)
{
    m_actions.PageMenu->popup(globalPos);
}

void TfrmMain::ControlEntered(QWidget *control)
{
    ScrollOnEnter(control);
}

void TfrmMain::OverrideRequested(QWidget *)
{
    OverrideClick();
}

void TfrmMain::TypedIntoCalculated(bool overrideable)
{
    m_feedback->showCalculatedHint(overrideable);
}

void TfrmMain::ShowFieldProblem(const QString &text)
{
    // Empty text clears the problem shown.
    if (text.isEmpty())
        m_feedback->clearProblem();
    else
        m_feedback->showProblem(text);
}

// --- what the commands ask of the page ---------------------------------------

void TfrmMain::commitField()
{
    // The focused widget's pending value goes into the answers.
    m_page->LeaveField(focusWidget());
}

void TfrmMain::commitPage()
{
    // Like DisplayAPage, it collects nothing when no page is shown.
    if (m_state.CurrentPageType != -1)
        m_page->Components2Answers(pagePanel());
}

void TfrmMain::commitWorksheet()
{
    if (m_openWorksheet)
        m_openWorksheet->SaveStringGrid();
}

QWidget *TfrmMain::worksheetWindow() const
{
    return m_openWorksheet;
}

void TfrmMain::refill()
{
    m_page->RecalcAndRefresh(false);
}

void TfrmMain::dropPage()
{
    m_page->ClearPage();
    // Reset to -1, so later commits and DisplayAPage collect nothing from the cleared page.
    m_state.CurrentPageType = -1;
    m_state.CurrentCopy = -1;
    UpdateMenuItems();
}

void TfrmMain::showFirstPage()
{
    // Reset first, so DisplayAPage does not collect answers from a page that may already be
    // cleared.
    m_state.CurrentPageType = -1;
    m_state.CurrentCopy = -1;
    RequestPage(0);
}

QWidget *TfrmMain::panel() const
{
    return pagePanel();
}
