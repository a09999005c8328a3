/*
 * Builds the about box from its Designer form: it makes the product name large and bold, loads the
 * product picture from compiled-in resources, and centres the box on its screen each time it is
 * shown.
 */
#include "app/output/TfrmAboutDlg.h"

#include "ui_TfrmAboutDlg.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

namespace {
constexpr double kProgramVersion = 4.12;
} // namespace

TfrmAboutDlg::TfrmAboutDlg(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TfrmAboutDlg>())
{
    // Registers the about resources before the :/about/ picture is loaded from them.
    Q_INIT_RESOURCE(about);
    m_ui->setupUi(this);
    QFont name = m_ui->lblProductName->font();
    name.setBold(true);
    name.setPointSize(36);
    m_ui->lblProductName->setFont(name);
    m_ui->imgProduct->setPixmap(QIcon(QStringLiteral(":/about/product.svg")).pixmap(200, 200));
    m_ui->lblNotice->setTextFormat(Qt::RichText);
    setWindowTitle(Caption());
    setFixedSize(500, 400);
    connect(m_ui->cbtnOk, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmAboutDlg::~TfrmAboutDlg() = default;

QString TfrmAboutDlg::Caption()
{
    // 'f' with 2 keeps two decimals, so 4.12 shows as "4.12" and 4.1 would show as "4.10".
    return (QStringLiteral("Kelvox Version ") + QString::number(kProgramVersion, 'f', 2)).trimmed();
}

void TfrmAboutDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring comes after the base showEvent so that frameGeometry has the shown size; the
    // dialog's own screen is used when known, else the primary.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
