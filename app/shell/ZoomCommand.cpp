#include "app/shell/ZoomCommand.h"

#include "app/case/MainState.h"
#include "app/platform/Prompter.h"
#include "app/screens/PageAccess.h"
#include "app/screens/PageScaler.h"
#include "app/shell/TfrmWindowScale.h"
#include "core/files/PageZoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

void ZoomCommand::Zoom()
{
    TfrmWindowScale dialog(m_state.ZoomFactor, &m_window);
    if (Prompter::instance().execDialog(dialog) != QDialog::Accepted)
        return;
    m_state.ZoomFactor = dialog.value();
    Apply();
}

void ZoomCommand::Apply()
{
    const double zoom = m_state.ZoomFactor;
    QWidget *panel = m_page.panel();
    ScalePageControls(panel, zoom);

    const int treeWidth = m_side.isVisible() ? m_side.width() : 0;
    const int panelWidth = static_cast<int>(std::trunc(m_state.PanelWidthAtStart * zoom));
    const int height = static_cast<int>(std::trunc(kelvox::ZoomedPageHeight(m_state.CurrentPageType, zoom)));
    panel->setMinimumSize(panelWidth, height);
    panel->resize(panelWidth, height);
    m_window.resize(treeWidth + panelWidth + 24, m_window.height());

    const QScreen *screen = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = m_window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_window.move(frame.topLeft());
    }
}

void ZoomCommand::ScaleLoadedPage()
{
    const double zoom = m_state.ZoomFactor;
    QWidget *panel = m_page.panel();
    // A page kept from an earlier showing may carry another zoom.
    if (zoom == 1.0 && !PageScaled(panel))
        return;
    ScalePageControls(panel, zoom);
    const QSize natural = panel->size();
    const QSize scaled(static_cast<int>(std::trunc(natural.width() * zoom)),
                       static_cast<int>(std::trunc(natural.height() * zoom)));
    panel->setMinimumSize(scaled);
    panel->resize(scaled);
}
