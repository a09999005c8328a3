/*
 * A modal dialog for editing the worksheet's rows. A grid lists every row, and an entry panel
 * holds the selected row. m_rows is a working copy taken from m_worksheet.Rows when the dialog is
 * built and written back by SaveStringGrid when it closes. Panel edits go into the selected row on
 * focus-out and before each command, through commitPanel. The flags m_filling, m_showing,
 * m_syncing and m_busy stop the panel's own updates from feeding back as edits, moves or stores.
 * The caseChanged and completeCalc hooks tell the owner about changes and about closing.
 */
#include "app/worksheet/TfrmWorksheet.h"

#include "app/platform/Prompter.h"
#include "app/screens/ControlKinds.h"
#include "core/check/ScreenFields.h"
#include "core/messages/Messages.h"
#include "core/misc/Misc.h"

#include "ui_TfrmWorksheet.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QHeaderView>
#include <QScopeGuard>

#include <algorithm>
#include <exception>

using kelvox::WorksheetEntry;
using kelvox::WSchedList;

namespace {

QString ToQt(const std::string &text)
{
    return QString::fromStdString(text);
}
std::string ToCore(const QString &text)
{
    return text.toStdString();
}

// The memo breaks lines with "\n"; the core with the platform's stored break.
std::string MemoToCore(const QString &text)
{
    // A memo holding "a\nb" reaches the core as "a", then the platform's line break, then "b".
    // CoreToMemo reverses this.
    QString core = text;
    core.replace(QLatin1Char('\n'), ToQt(kelvox::Platform().LineBreak));
    return ToCore(core);
}

QString CoreToMemo(const std::string &text)
{
    QString memo = ToQt(text);
    memo.replace(ToQt(kelvox::Platform().LineBreak), QStringLiteral("\n"));
    return memo;
}

// What is wrong with a date or amount cell; empty for every other column.
std::string CellProblem(int column, const std::string &text)
{
    // The same check colours grid cells and fills the panel's problem label, so both report a cell
    // the same way.
    switch (column) {
    case WSchedList::Date: return kelvox::FieldTextProblem(kelvox::FieldKind::Date, text);
    case WSchedList::AmountDue: return kelvox::FieldTextProblem(kelvox::FieldKind::Amount, text);
    default: return {};
    }
}

Qt::Alignment ColumnAlignment(int column)
{
    switch (column) {
    case WSchedList::NameAndAddress: return Qt::AlignLeft | Qt::AlignVCenter;
    case WSchedList::AmountDue: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignCenter;
    }
}

} // namespace

TfrmWorksheet::TfrmWorksheet(WSchedList &worksheet, Hooks hooks, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmWorksheet>()), m_categories(new QButtonGroup(this)),
      m_worksheet(worksheet), m_hooks(std::move(hooks))
{
    ui->setupUi(this);
    if (parent)
        resize(parent->width(), std::min(parent->height() - 50, 850));

    // Button ids follow this order, from 1 to the category count. Id 0 is left to mean "no
    // category".
    QAbstractButton *const inOrder[kelvox::kExpenseCategoryCount] = {
        ui->rbtnAgencyFees,  ui->rbtnAgencysCosts,       ui->rbtnAttorneyFees,    ui->rbtnAttorneysCosts,
        ui->rbtnCourtCosts,  ui->rbtnFosterCare,         ui->rbtnGuardianAdLitem, ui->rbtnHospital,
        ui->rbtnMaintenance, ui->rbtnOtherDisbursements, ui->rbtnPhysician};
    for (int i = 0; i < kelvox::kExpenseCategoryCount; ++i)
        m_categories->addButton(inOrder[i], i + 1);

    struct Command {
        QPushButton *button;
        QAction *action;
        void (TfrmWorksheet::*run)();
    };
    // Each button and its menu twin run the same member through run, which first stores any
    // pending panel edit.
    const Command commands[] = {
        {ui->cbtnFirst, ui->mnuFirst, &TfrmWorksheet::first},
        {ui->cbtnPrior, ui->mnuPrior, &TfrmWorksheet::prior},
        {ui->cbtnNext, ui->mnuNext, &TfrmWorksheet::next},
        {ui->cbtnLast, ui->mnuLast, &TfrmWorksheet::last},
        {ui->cbtnInsert, ui->mnuInsertRow, &TfrmWorksheet::insertRow},
        {ui->cbtnDelete, ui->mnuDeleteRow, &TfrmWorksheet::deleteRow},
        {ui->cbtnAdd, ui->mnuAddRow, &TfrmWorksheet::addRow},
        {ui->cbtnCopy, ui->mnuCopyRow, &TfrmWorksheet::copyRow},
        {ui->cbtnCut, ui->mnuCutRow, &TfrmWorksheet::cutRow},
        {ui->cbtnPasteInsert, ui->mnuPasteInsertRow, &TfrmWorksheet::pasteInsert},
        {ui->cbtnPasteReplace, ui->mnuPasteReplaceRow, &TfrmWorksheet::pasteReplace},
        {ui->cbtnClearCategories, ui->mnuClearCategories, &TfrmWorksheet::clearCategories},
    };
    for (const Command &c : commands) {
        const auto command = c.run;
        connect(c.button, &QPushButton::clicked, this, [this, command] { run(command); });
        connect(c.action, &QAction::triggered, this, [this, command] { run(command); });
        // Clear categories is attached to the category group. Every other action is attached to
        // both the panel and the grid.
        if (c.action == ui->mnuClearCategories) {
            ui->grpCategory->addAction(c.action);
        } else {
            ui->pnlEntry->addAction(c.action);
            ui->StringGrid->addAction(c.action);
        }
    }
    connect(ui->cbtnClearWorksheet, &QPushButton::clicked, this, [this] { run(&TfrmWorksheet::clearWorksheet); });
    connect(ui->cbtnClose, &QPushButton::clicked, this, &QWidget::close);
    // The panel is stored first, so the row being edited is sorted with its new text.
    connect(ui->StringGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        commitPanel();
        sortOn(column);
    });
    connect(ui->StringGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { gridRowChanged(row); });
    // A click below the last row or a Ctrl+click would leave the edited row unmarked.
    connect(ui->StringGrid, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!m_syncing && m_rows.HasSelection() && ui->StringGrid->selectedItems().isEmpty())
            syncGridSelection();
    });

    connect(ui->memNameAddress, &QPlainTextEdit::textChanged, this, &TfrmWorksheet::panelEdited);
    connect(ui->edtDate, &QLineEdit::textChanged, this, &TfrmWorksheet::panelEdited);
    connect(ui->edtAmountDue, &QLineEdit::textChanged, this, &TfrmWorksheet::panelEdited);
    connect(ui->cbxActualCost, &QCheckBox::toggled, this, &TfrmWorksheet::panelEdited);
    // idToggled fires for the button that is unchecked as well as the one that is checked.
    // Counting only the checked one marks a category change once.
    connect(m_categories, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            panelEdited();
    });
    // These filters feed eventFilter, which stores the panel when the focus leaves an entry.
    for (QWidget *entry : {static_cast<QWidget *>(ui->memNameAddress), static_cast<QWidget *>(ui->edtDate),
                           static_cast<QWidget *>(ui->edtAmountDue), static_cast<QWidget *>(ui->cbxActualCost)})
        entry->installEventFilter(this);
    for (QAbstractButton *radio : m_categories->buttons())
        radio->installEventFilter(this);

    setUpGrid();
    // If the rows cannot be read, error 17040 is shown and m_rows keeps its default state.
    try {
        m_rows = kelvox::WorksheetRows(m_worksheet.Rows);
    } catch (const std::exception &) {
        kelvox::ErrorMessage(17040);
    }
    refreshGrid();
    // m_showing stops the first fill of the panel from marking the case changed.
    m_showing = true;
    showSelectedRow();
    m_showing = false;
}

TfrmWorksheet::~TfrmWorksheet() = default;

void TfrmWorksheet::SaveStringGrid()
{
    try {
        // If the rows cannot be converted back, error 17050 is shown and the worksheet keeps its
        // earlier rows.
        m_worksheet.Rows = m_rows.Rows();
    } catch (const std::exception &) {
        kelvox::ErrorMessage(17050);
    }
}

void TfrmWorksheet::startAtCell(int row, int column)
{
    // Selects the row before the dialog is shown. The column decides, in showEvent, which field
    // gets the focus.
    selectRow(row);
    m_startColumn = column;
}

void TfrmWorksheet::done(int result)
{
    // m_closed limits the final store, save and calculation to one pass, however often done is
    // called. SilentAbort is swallowed quietly, other failures show 17010, and the dialog closes
    // either way.
    if (!m_closed) {
        m_closed = true;
        try {
            // The close box takes no focus, so an edit in progress is stored here.
            commitPanel();
            SaveStringGrid();
            if (m_hooks.completeCalc)
                m_hooks.completeCalc();
        } catch (const kelvox::SilentAbort &) {
        } catch (...) {
            kelvox::ErrorMessage(17010);
        }
    }
    QDialog::done(result);
}

bool TfrmWorksheet::eventFilter(QObject *watched, QEvent *event)
{
    // A focus-out during a command (m_busy) or a fill (m_filling) is ignored. Commands commit the
    // panel themselves, and fills are not user edits.
    if (event->type() == QEvent::FocusOut && !m_busy && !m_filling) {
        // A menu or another window taking the focus for a moment is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            storePanel();
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmWorksheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    // Only a date or amount start column moves the focus. Any other column leaves the default
    // focus.
    if (m_startColumn == WSchedList::Date)
        ui->edtDate->setFocus(Qt::OtherFocusReason);
    else if (m_startColumn == WSchedList::AmountDue)
        ui->edtAmountDue->setFocus(Qt::OtherFocusReason);
    // Splits the viewport into fifths. At 1000 pixels, f is 200: name 300, description, date and
    // amount 200 each, actual cost 100, which totals 1000.
    const int f = ui->StringGrid->viewport()->width() / 5;
    ui->StringGrid->setColumnWidth(WSchedList::NameAndAddress, f + f / 2);
    ui->StringGrid->setColumnWidth(WSchedList::ExpenseDescription, f);
    ui->StringGrid->setColumnWidth(WSchedList::Date, f);
    ui->StringGrid->setColumnWidth(WSchedList::AmountDue, f);
    ui->StringGrid->setColumnWidth(WSchedList::ActualCost, f / 2);
}

void TfrmWorksheet::setUpGrid()
{
    QTableWidget *grid = ui->StringGrid;
    QFont font = grid->font();
    font.setPixelSize(16);
    grid->setFont(font);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(32);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The table's own sorting stays off, so grid row numbers always match m_rows. Sorting goes
    // through sortOn instead.
    grid->setSortingEnabled(false);
}

void TfrmWorksheet::refreshGrid()
{
    QTableWidget *grid = ui->StringGrid;
    // Shrinking the row count can move the current cell. m_syncing keeps that move from committing
    // or selecting a row.
    m_syncing = true;
    grid->setRowCount(m_rows.RowCount());
    m_syncing = false;
    for (int r = 0; r < m_rows.RowCount(); ++r)
        refreshGridRow(r);
    syncGridSelection();
}

void TfrmWorksheet::refreshGridRow(int row)
{
    QTableWidget *grid = ui->StringGrid;
    const WSchedList::Row &cells = m_rows.Rows()[static_cast<size_t>(row)];
    for (int c = 0; c < WSchedList::kColumns; ++c) {
        QTableWidgetItem *item = grid->item(row, c);
        // Items are created on a row's first showing, with their column's alignment, and reused
        // after that.
        if (!item) {
            item = new QTableWidgetItem;
            item->setTextAlignment(ColumnAlignment(c));
            grid->setItem(row, c, item);
        }
        const std::string &text = cells[static_cast<size_t>(c)];
        item->setText(ToQt(text));
        const std::string problem = CellProblem(c, text);
        // A date or amount with a problem shows in dark red, with a tooltip naming the column, the
        // text and the problem.
        item->setForeground(problem.empty() ? grid->palette().text() : QBrush(QColor(0xB0, 0, 0)));
        item->setToolTip(problem.empty() ? QString()
                                         : ToQt(std::string(kelvox::WorksheetHeader(c)) + ": " + text + " " + problem));
    }
}

void TfrmWorksheet::syncGridSelection()
{
    QTableWidget *grid = ui->StringGrid;
    m_syncing = true;
    if (m_rows.HasSelection()) {
        // Keeps the current column, or uses column 0 when none is current and currentColumn gives
        // −1.
        grid->setCurrentCell(m_rows.Selected(), std::max(grid->currentColumn(), 0));
    } else {
        grid->clearSelection();
        grid->setCurrentItem(nullptr);
    }
    m_syncing = false;
}

void TfrmWorksheet::gridRowChanged(int row)
{
    if (m_syncing)
        return;
    // The edit is stored into the old row before the selection moves. If Select refuses the row,
    // the panel is not refilled.
    commitPanel();
    if (m_rows.Select(row))
        showSelectedRow();
}

WorksheetEntry TfrmWorksheet::panelEntry() const
{
    WorksheetEntry entry;
    entry.NameAndAddress = MemoToCore(ui->memNameAddress->toPlainText());
    // checkedId gives −1 when no radio is checked, which is stored as category 0.
    entry.Category = std::max(m_categories->checkedId(), 0);
    entry.Date = ToCore(ui->edtDate->text());
    entry.Amount = ToCore(ui->edtAmountDue->text());
    entry.ActualCost = ui->cbxActualCost->isChecked();
    return entry;
}

void TfrmWorksheet::fillPanel(const WorksheetEntry &entry)
{
    m_filling = true;
    const auto done = qScopeGuard([this] { m_filling = false; });
    ui->memNameAddress->setPlainText(CoreToMemo(entry.NameAndAddress));
    // Exclusivity is lifted so that every radio can be unchecked for category 0, then restored.
    m_categories->setExclusive(false);
    for (QAbstractButton *radio : m_categories->buttons())
        radio->setChecked(m_categories->id(radio) == entry.Category);
    m_categories->setExclusive(true);
    ui->edtDate->setText(ToQt(entry.Date));
    ui->edtAmountDue->setText(ToQt(entry.Amount));
    ui->cbxActualCost->setChecked(entry.ActualCost);
    // The panel now matches its row, so it counts as unedited.
    m_panelEdited = false;
    showProblems();
}

void TfrmWorksheet::showProblems()
{
    QStringList said;
    for (const auto &[edit, column] :
         {std::pair{ui->edtDate, int(WSchedList::Date)}, std::pair{ui->edtAmountDue, int(WSchedList::AmountDue)}}) {
        const std::string text = ToCore(edit->text());
        const std::string problem = CellProblem(column, text);
        ControlKinds::SetInputProblem(edit, !problem.empty());
        if (!problem.empty())
            said << ToQt(std::string(kelvox::WorksheetHeader(column)) + ": " + text + " " + problem);
    }
    ui->lblProblem->setText(said.join(QLatin1Char('\n')));
    ui->lblProblem->setVisible(!said.isEmpty());
}

void TfrmWorksheet::clearPanel()
{
    fillPanel(WorksheetEntry{});
}

void TfrmWorksheet::showSelectedRow()
{
    if (m_rows.HasSelection())
        fillPanel(kelvox::EntryFromRow(m_rows.Rows()[static_cast<size_t>(m_rows.Selected())]));
}

void TfrmWorksheet::storePanel()
{
    showProblems();
    // When Store reports false, the grid row and the change mark are left alone.
    if (!m_rows.Store(panelEntry()))
        return;
    refreshGridRow(m_rows.Selected());
    m_panelEdited = false;
    markChanged();
}

void TfrmWorksheet::commitPanel()
{
    // An entry that still has the focus is stored even if no edit was flagged.
    if (m_panelEdited || entryHasFocus())
        storePanel();
}

bool TfrmWorksheet::entryHasFocus() const
{
    const QWidget *focus = focusWidget();
    if (!focus)
        return false;
    if (focus == ui->memNameAddress || focus == ui->edtDate || focus == ui->edtAmountDue || focus == ui->cbxActualCost)
        return true;
    const QList<QAbstractButton *> radios = m_categories->buttons();
    return std::find(radios.begin(), radios.end(), focus) != radios.end();
}

void TfrmWorksheet::panelEdited()
{
    // m_showing suppresses the case-change mark, and m_filling suppresses the edited flag. The
    // constructor's first fill sets both.
    if (!m_showing)
        markChanged();
    if (!m_filling)
        m_panelEdited = true;
}

void TfrmWorksheet::markChanged()
{
    if (m_hooks.caseChanged)
        m_hooks.caseChanged();
}

void TfrmWorksheet::run(void (TfrmWorksheet::*command)())
{
    // The panel is committed before m_busy is raised. Focus changes caused by the command then
    // store nothing, and the earlier value is restored, so nested runs unwind correctly.
    commitPanel();
    const bool wasBusy = m_busy;
    m_busy = true;
    const auto restore = qScopeGuard([this, wasBusy] { m_busy = wasBusy; });
    (this->*command)();
}

void TfrmWorksheet::selectRow(int row)
{
    // Prior at the first row asks for row −1. Any row Select refuses leaves the grid and panel
    // unchanged.
    if (!m_rows.Select(row))
        return;
    syncGridSelection();
    showSelectedRow();
}

void TfrmWorksheet::first()
{
    selectRow(0);
}
void TfrmWorksheet::prior()
{
    selectRow(m_rows.Selected() - 1);
}
void TfrmWorksheet::next()
{
    selectRow(m_rows.Selected() + 1);
}
void TfrmWorksheet::last()
{
    selectRow(m_rows.RowCount() - 1);
}

void TfrmWorksheet::insertRow()
{
    insertEmptyRow();
}

bool TfrmWorksheet::insertEmptyRow()
{
    // When the worksheet is full, the user is warned and false is returned, so pasteInsert stops.
    if (!m_rows.Insert())
        return tooManyRows();
    refreshGrid();
    clearPanel();
    markChanged();
    return true;
}

bool TfrmWorksheet::tooManyRows()
{
    Prompter::instance().ask(this, QMessageBox::Warning, QStringLiteral("Kelvox"),
                             QStringLiteral("The worksheet holds at most %1 rows, more than its printed pages "
                                            "can show.")
                                 .arg(kelvox::WSchedList::kMostRows),
                             QMessageBox::Ok, QMessageBox::Ok);
    // Always false, so callers can return the result directly.
    return false;
}

void TfrmWorksheet::addRow()
{
    if (!m_rows.Add()) {
        tooManyRows();
        return;
    }
    refreshGrid();
    clearPanel();
    ui->memNameAddress->setFocus(Qt::OtherFocusReason);
    markChanged();
}

void TfrmWorksheet::deleteRow()
{
    if (!m_rows.HasSelection() || !confirm(QStringLiteral("Do you want to delete/clear the selected row?")))
        return;
    // The last remaining row is cleared and stored empty rather than removed.
    if (m_rows.RowCount() == 1) {
        clearPanel();
        storePanel();
        return;
    }
    m_rows.Remove();
    refreshGrid();
    // The panel follows the row that moved up, so that it is not stored over it.
    showSelectedRow();
    markChanged();
}

void TfrmWorksheet::copyRow()
{
    // Copies the panel, not the stored row. run has committed the panel just before, so the two
    // match.
    m_rowClipboard = panelEntry();
}

void TfrmWorksheet::cutRow()
{
    // The clipboard is filled even when Remove does nothing.
    copyRow();
    if (!m_rows.Remove())
        return;
    refreshGrid();
    showSelectedRow();
    markChanged();
}

void TfrmWorksheet::pasteInsert()
{
    // Pastes into a new empty row, which is then stored like a typed entry.
    if (!insertEmptyRow())
        return;
    fillPanel(m_rowClipboard);
    storePanel();
}

void TfrmWorksheet::pasteReplace()
{
    fillPanel(m_rowClipboard);
    storePanel();
}

void TfrmWorksheet::clearCategories()
{
    m_categories->setExclusive(false);
    for (QAbstractButton *radio : m_categories->buttons())
        radio->setChecked(false);
    m_categories->setExclusive(true);
    // Stores category 0 into the selected row.
    storePanel();
}

void TfrmWorksheet::clearWorksheet()
{
    if (!confirm(QStringLiteral("Do you want to delete/clear the entire table?")))
        return;
    m_rows.Clear();
    refreshGrid();
    clearPanel();
    markChanged();
}

void TfrmWorksheet::sortOn(int column)
{
    const QTableWidgetItem *header = ui->StringGrid->horizontalHeaderItem(column);
    if (!header || !confirm(QStringLiteral("Are You Sure You Want To Sort based on the ") + header->text() +
                            QStringLiteral(" column? There is no undo for this command.")))
        return;
    const bool wasBusy = m_busy;
    m_busy = true;
    QTableWidget *grid = ui->StringGrid;
    const bool gridHadFocus = grid->hasFocus();
    // The grid is disabled while sorting. The guard then restores it, reselects, refreshes and
    // marks the change even if Sort throws.
    grid->setEnabled(false);
    const auto finish = qScopeGuard([&] {
        grid->setEnabled(true);
        if (gridHadFocus)
            grid->setFocus(Qt::OtherFocusReason);
        m_rows.Select(1);
        refreshGrid();
        showSelectedRow();
        markChanged();
        m_busy = wasBusy;
    });
    m_rows.Sort(column);
}

bool TfrmWorksheet::confirm(const QString &question)
{
    // No is the default answer, so pressing Enter keeps the data.
    return Prompter::instance().ask(this, QMessageBox::Warning, QStringLiteral("Warning"), question,
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}
