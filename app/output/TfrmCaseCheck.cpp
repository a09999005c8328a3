/*
 * Lists the case check's problems, one line each with its place and message. The dialog serves
 * either as a plain report or as a gate before printing, previewing or exporting, with buttons to
 * go on or go back. Activating a line stores that problem in m_chosen and closes the dialog with
 * the GoToField code, which callers tell apart from accept and reject.
 */
#include "app/output/TfrmCaseCheck.h"

#include "ui_TfrmCaseCheck.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidgetItem>

TfrmCaseCheck::TfrmCaseCheck(std::vector<kelvox::CaseProblem> problems, Purpose purpose, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmCaseCheck>()), m_problems(std::move(problems))
{
    ui->setupUi(this);
    for (const kelvox::CaseProblem &problem : m_problems) {
        // Lines are added in m_problems order, so a top-level index is also an index into
        // m_problems; goToLine relies on this.
        auto *line = new QTreeWidgetItem(
            ui->lstProblems, {QString::fromStdString(problem.Place), QString::fromStdString(problem.Message)});
        // The tooltip repeats the message so that text cut off by the column can still be read.
        line->setToolTip(1, line->text(1));
    }
    ui->lstProblems->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(ui->lstProblems, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { goToLine(ui->lstProblems->indexOfTopLevelItem(item)); });

    const int n = static_cast<int>(m_problems.size());
    // One problem gives "One thing…" and 3 give "3 things…"; the Show branch has its own text for
    // zero.
    const QString found = n == 1 ? QStringLiteral("One thing is missing or wrong")
                                 : QStringLiteral("%1 things are missing or wrong").arg(n);
    if (purpose == Purpose::Show) {
        setWindowTitle(QStringLiteral("Check Case"));
        ui->lblSummary->setText(n == 0 ? QStringLiteral("Nothing is missing or wrong in the forms.")
                                       : found + QStringLiteral(" in the forms. Double-click a line to go to its "
                                                                "field."));
        ui->cbtnGoOn->hide();
        ui->cbtnGoBack->hide();
        ui->cbtnClose->setDefault(true);
    } else {
        // Indexed by the purpose's integer value, so these labels must follow the order of
        // Purpose's values.
        static const char *const goOn[] = {"", "Print Anyway", "Preview Anyway", "Export Anyway"};
        const QString onward = QLatin1String(goOn[static_cast<int>(purpose)]);
        setWindowTitle(QStringLiteral("Before Printing"));
        ui->lblSummary->setText(found + QStringLiteral(" in the forms ticked: they would print with blanks and "
                                                       "with the text as it stands. Double-click a line to go to "
                                                       "its field, Go Back to change what is ticked, or %1.")
                                            .arg(onward));
        ui->cbtnGoOn->setText(onward);
        ui->cbtnClose->hide();
        ui->cbtnGoBack->setDefault(true);
    }
    // All three buttons are connected whether shown or hidden: Go On accepts, while Go Back and
    // Close both reject.
    connect(ui->cbtnGoOn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->cbtnGoBack, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cbtnClose, &QPushButton::clicked, this, &QDialog::reject);
    if (n > 0)
        ui->lstProblems->setCurrentItem(ui->lstProblems->topLevelItem(0));
}

TfrmCaseCheck::~TfrmCaseCheck() = default;

int TfrmCaseCheck::lineCount() const
{
    return ui->lstProblems->topLevelItemCount();
}

QString TfrmCaseCheck::lineText(int line) const
{
    const QTreeWidgetItem *item = ui->lstProblems->topLevelItem(line);
    return item ? item->text(0) + QStringLiteral(", ") + item->text(1) : QString();
}

void TfrmCaseCheck::goToLine(int line)
{
    // An index out of range, such as -1 from an item not at top level, is ignored and the dialog
    // stays open.
    if (line < 0 || line >= static_cast<int>(m_problems.size()))
        return;
    ui->lstProblems->setCurrentItem(ui->lstProblems->topLevelItem(line));
    m_chosen = m_problems[static_cast<size_t>(line)];
    // m_chosen is set before done(), so it is ready for the caller when exec returns GoToField.
    done(GoToField);
}
