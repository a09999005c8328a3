/*
 * The dialog that chooses which copy of a multi-copy form to use. It fills a combo box from the
 * store's chooser items for one tag. On OK it writes the chosen index into the shared MainState's
 * ChosenCopy, which stays -1 if the dialog is cancelled or closed. Purpose Delete changes only the
 * title, the question and the OK button's text.
 */
#include "app/case/TfrmMultiple.h"

#include "app/case/MainState.h"
#include "core/case/MultiCopy.h"

#include "ui_TfrmMultiple.h"

#include <QGuiApplication>
#include <QScreen>

TfrmMultiple::TfrmMultiple(MainState &state, const kelvox::TAnswer &store, int tag, Purpose purpose, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmMultiple>()), m_state(state)
{
    m_ui->setupUi(this);
    setFixedSize(299, 192);
    // Reset before anything else, so that a cancel leaves -1 and never a choice left over from an
    // earlier dialog.
    m_state.ChosenCopy = -1;
    TheTag = tag;
    // One less than the tag's counter: a counter of 3 gives a MaxForms of 2.
    MaxForms = kelvox::MultiCopy::Counter(store, tag) - 1;
    QFont font = m_ui->Label1->font();
    font.setPixelSize(14);
    m_ui->Label1->setFont(font);
    if (purpose == Purpose::Delete) {
        const QString form = QString::fromStdString(kelvox::MultiCopy::FormName(tag));
        setWindowTitle(QStringLiteral("Delete a Copy"));
        m_ui->Label1->setText(QStringLiteral("Which copy of %1 do you want to delete?").arg(form));
        m_ui->cbtnOk->setText(QStringLiteral("Delete"));
    } else {
        m_ui->Label1->setText(QString::fromStdString(kelvox::MultiCopy::Question(tag)));
    }

    for (const std::string &item : kelvox::MultiCopy::ChooserItems(store, tag))
        m_ui->cmbPage->addItem(QString::fromStdString(item));
    m_ui->cmbPage->setCurrentIndex(0);

    connect(m_ui->cbtnOk, &QPushButton::clicked, this, &TfrmMultiple::accept);
    connect(m_ui->cbtnCancel, &QPushButton::clicked, this, &TfrmMultiple::reject);
    // Centres the fixed-size window on the primary screen; with no primary screen it stays where
    // Qt places it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TfrmMultiple::~TfrmMultiple() = default;

void TfrmMultiple::accept()
{
    // Zero-based, in the order ChooserItems returned the items.
    m_state.ChosenCopy = m_ui->cmbPage->currentIndex();
    QDialog::accept();
}
