/*
 * A dialog for choosing the page zoom with a slider. The slider works in integer steps, so the
 * factor is stored as hundredths and converted on the way in (setValue) and out (value). A label
 * under the slider shows the factor in the form ZoomLabel gives it, and every move of the slider
 * updates that label.
 */
#include "app/shell/TfrmWindowScale.h"

#include "ui_TfrmWindowScale.h"

#include "core/files/PageZoom.h"

#include <cmath>

namespace {
// The slider moves in whole steps; each is a hundredth of the zoom factor.
constexpr int kStepsPerUnit = 100;
} // namespace

TfrmWindowScale::TfrmWindowScale(double zoomFactor, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmWindowScale>())
{
    m_ui->setupUi(this);
    // The zoom limits become slider steps: a zoom of 1.25 is position 125.
    m_ui->trkScale->setRange(static_cast<int>(kelvox::kZoomMinimum * kStepsPerUnit),
                             static_cast<int>(kelvox::kZoomMaximum * kStepsPerUnit));
    // Ticks every 25 steps mark quarter zoom steps, and Page Up and Page Down move a tenth.
    m_ui->trkScale->setTickInterval(25);
    m_ui->trkScale->setPageStep(10);
    connect(m_ui->trkScale, &QSlider::valueChanged, this, &TfrmWindowScale::showValue);
    connect(m_ui->cbtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->cbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // QSlider emits valueChanged only when its position actually changes. If the starting zoom
    // lands on the slider's initial position, no signal fires, so the label is filled here
    // explicitly.
    setValue(zoomFactor);
    showValue();
}

TfrmWindowScale::~TfrmWindowScale() = default;

double TfrmWindowScale::value() const
{
    return static_cast<double>(m_ui->trkScale->value()) / kStepsPerUnit;
}

void TfrmWindowScale::setValue(double zoom)
{
    // Rounds to the nearest step, so 1.237 becomes position 124 and reads back as 1.24.
    m_ui->trkScale->setValue(static_cast<int>(std::lround(zoom * kStepsPerUnit)));
}

QSlider *TfrmWindowScale::trackBar() const
{
    return m_ui->trkScale;
}

QString TfrmWindowScale::valueLabel() const
{
    return m_ui->lblValue->text();
}

void TfrmWindowScale::showValue()
{
    m_ui->lblValue->setText(QString::fromStdString(kelvox::ZoomLabel(value())));
}
