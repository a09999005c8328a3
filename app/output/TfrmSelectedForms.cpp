/*
 * Runs the print dialog: a tick box per entry of the form table, looked up by object name, and
 * three confirming buttons that each record their Action in m_action. A confirming click refuses
 * an empty selection with a message, then asks the optional BeforeConfirm check, whose verdict
 * accepts, keeps the dialog open or rejects it. The constructor picks title and note from
 * wordFound and forceWord or, failing both, from the host; a non-empty cannotShow disables the
 * main button and makes Preview the default. The mark-overrides box follows the default action
 * until the user clicks it.
 */
#include "app/output/TfrmSelectedForms.h"

#include "app/platform/FitToScreen.h"
#include "app/platform/Prompter.h"

#include "ui_TfrmSelectedForms.h"

#include <QAction>

#include <algorithm>

namespace {

// Titles the message shown when nothing is ticked; Send leaves the switch and gets Print.
QString ActionTitle(TfrmSelectedForms::Action action)
{
    switch (action) {
    case TfrmSelectedForms::Action::ExportPdf: return QStringLiteral("Export PDF");
    case TfrmSelectedForms::Action::Preview: return QStringLiteral("Print Preview");
    case TfrmSelectedForms::Action::Send: break;
    }
    return QStringLiteral("Print");
}

} // namespace

TfrmSelectedForms::TfrmSelectedForms(bool wordFound, bool forceWord, Host host, const QString &otherProgram,
                                     QWidget *parent, const QString &cannotShow)
    : QDialog(parent), ui(new Ui::TfrmSelectedForms)
{
    ui->setupUi(this);
    ui->tabForms->setCurrentWidget(ui->tabMinors);

    // Ctrl+A ticks every form, as Select All does.
    auto *checkAll = new QAction(QStringLiteral("Test - Check All"), this);
    checkAll->setObjectName(QStringLiteral("mnuCheckAll"));
    checkAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    ui->tabForms->addAction(checkAll);
    connect(checkAll, &QAction::triggered, this, &TfrmSelectedForms::CheckAll);
    // Builds one click handler per button. m_action is set before any check, so even a refused
    // click leaves its action recorded.
    const auto confirmWith = [this](Action action) {
        return [this, action] {
            m_action = action;
            const kelvox::FormSelection ticked = selection();
            if (std::none_of(ticked.begin(), ticked.end(), [](bool t) { return t; })) {
                Prompter::instance().ask(this, QMessageBox::Information, ActionTitle(action),
                                         QStringLiteral("No form is ticked. Tick the forms you want, or press Close."),
                                         QMessageBox::Ok, QMessageBox::Ok);
                return;
            }
            // Without a check the dialog confirms at once. Stay matches neither branch, so the
            // dialog stays open unchanged.
            const Verdict verdict = m_beforeConfirm ? m_beforeConfirm(action, selection()) : Verdict::Proceed;
            if (verdict == Verdict::Proceed)
                accept();
            else if (verdict == Verdict::Leave)
                reject();
        };
    };
    connect(ui->cbtnOk, &QPushButton::clicked, this, confirmWith(Action::Send));
    connect(ui->cbtnExportPdf, &QPushButton::clicked, this, confirmWith(Action::ExportPdf));
    connect(ui->cbtnPreview, &QPushButton::clicked, this, confirmWith(Action::Preview));
    connect(ui->cbtnClose, &QPushButton::clicked, this, &TfrmSelectedForms::reject);
    connect(ui->cbtnSelectAll, &QPushButton::clicked, this, &TfrmSelectedForms::CheckAll);
    connect(ui->cbtnClear, &QPushButton::clicked, this, &TfrmSelectedForms::ClearAll);
    // Here m_action is still Send and nothing is chosen, so the box starts ticked.
    ui->cbxMarkOverrides->setChecked(markOverrides(m_action));
    // clicked fires only on a user click, not on setChecked, so the code's own updates never fix
    // the box's state.
    connect(ui->cbxMarkOverrides, &QCheckBox::clicked, this, [this] { m_marksChosen = true; });

    if (wordFound || forceWord) {
        setWindowTitle(QStringLiteral("Preview and Print"));
        ui->cbtnOk->setText(QStringLiteral("Preview/Print"));
        // With wordFound the box is hidden, so accept reports forceWord false; with only forceWord
        // it shows ticked.
        if (wordFound) {
            ui->lblImportantNote->hide();
            ui->lblNote->hide();
            ui->cbxForceWord->hide();
        } else {
            ui->lblNote->setText(QStringLiteral("Previewing is done via MS Word. You must own MS Word to use this "
                                                "command. See the Send help topic for more info."));
            ui->cbxForceWord->setChecked(true);
        }
        return;
    }
    setWindowTitle(QStringLiteral("Preview Selected Forms"));
    switch (host) {
    case Host::Windows:
        ui->lblNote->setText(QStringLiteral("Printing and previewing are done via WordPad. Set WordPad's margins "
                                            "the first time you print: Top, Left, Right=0.5\"; Bottom=0.25\". You "
                                            "only need to set WordPad's margins once. "));
        break;
    case Host::Mac:
        ui->lblNote->setText(QStringLiteral("Printing and previewing are done via TextEdit. If you use TextEdit, you "
                                            "must make sure the Format|Wrap command is set to Wrap to Page. "));
        break;
    case Host::Other:
        // Clearing m_canSend makes any later setDefaultAction(Send) fall back to Preview.
        if (!cannotShow.isEmpty()) {
            m_canSend = false;
            setWindowTitle(QStringLiteral("Print Selected Forms"));
            ui->lblNote->setText(cannotShow);
            ui->cbtnOk->setEnabled(false);
            setDefaultAction(Action::Preview);
            break;
        }
        ui->lblNote->setText(QStringLiteral("Printing and previewing are done via %1, which opens the forms with "
                                            "their own margins. ")
                                 .arg(otherProgram));
        break;
    }
    // Every host branch ends here, so the box starts unticked.
    ui->cbxForceWord->setChecked(false);
}

void TfrmSelectedForms::showEvent(QShowEvent *event)
{
    FitToScreen(*this);
    QDialog::showEvent(event);
}

TfrmSelectedForms::~TfrmSelectedForms() = default;

TfrmSelectedForms::Host TfrmSelectedForms::ThisHost()
{
#if defined(Q_OS_WIN)
    return Host::Windows;
#elif defined(Q_OS_MACOS)
    return Host::Mac;
#else
    return Host::Other;
#endif
}

QCheckBox *TfrmSelectedForms::formBox(int form) const
{
    // form must lie in 0..kFormCount-1; the table entry's BoxName is the tick box's object name.
    return findChild<QCheckBox *>(QString::fromLatin1(kelvox::FormTable()[static_cast<size_t>(form)].BoxName));
}

kelvox::FormSelection TfrmSelectedForms::selection() const
{
    // Value-initialised, so every entry starts false.
    kelvox::FormSelection ticked{};
    for (int form = 0; form < kelvox::kFormCount; ++form)
        ticked[static_cast<size_t>(form)] = formBox(form)->isChecked();
    return ticked;
}

void TfrmSelectedForms::setSelection(const kelvox::FormSelection &ticked)
{
    for (int form = 0; form < kelvox::kFormCount; ++form)
        formBox(form)->setChecked(ticked[static_cast<size_t>(form)]);
}

void TfrmSelectedForms::setDefaultAction(Action action)
{
    if (action == Action::Send && !m_canSend)
        action = Action::Preview;
    ui->cbtnOk->setDefault(action == Action::Send);
    ui->cbtnExportPdf->setDefault(action == Action::ExportPdf);
    ui->cbtnPreview->setDefault(action == Action::Preview);
    // Enter confirms with the default button's action.
    m_action = action;
    if (!m_marksChosen)
        ui->cbxMarkOverrides->setChecked(markOverrides(action));
}

bool TfrmSelectedForms::markOverrides(Action action) const
{
    // A fresh dialog gives true for Send and Preview and false for ExportPdf; once the user clicks
    // the box, every action gets the box's state.
    if (m_marksChosen)
        return ui->cbxMarkOverrides->isChecked();
    return action != Action::ExportPdf;
}

void TfrmSelectedForms::CheckAll()
{
    for (int form = 0; form < kelvox::kFormCount; ++form)
        formBox(form)->setChecked(true);
}

void TfrmSelectedForms::ClearAll()
{
    // An empty FormSelection is all false, so every box is unticked.
    setSelection(kelvox::FormSelection{});
}

void TfrmSelectedForms::accept()
{
    // Taken at confirmation for the caller to read after exec; a hidden box counts as unticked
    // even if checked.
    m_forceWord = !ui->cbxForceWord->isHidden() && ui->cbxForceWord->isChecked();
    QDialog::accept();
}
