/*
 * Carries out the Zoom command. Zoom asks for a factor in the zoom dialog and stores it in the
 * shared MainState. Apply then rescales the page controls, resizes the panel and fits and centres
 * the window. ScaleLoadedPage gives a newly loaded page the factor already in force without
 * touching the window.
 */
#include "app/shell/ZoomCommand.h"

#include "app/case/MainState.h"
#include "app/platform/Prompter.h"
#include "app/screens/PageAccess.h"
#include "app/screens/PageScaler.h"
#include "app/shell/TfrmWindowScale.h"
#include "app/shell/WindowLayout.h"
#include "core/files/PageZoom.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

void ZoomCommand::Zoom()
{
    TfrmWindowScale dialog(m_state.ZoomFactor, &m_window);
    // If the dialog is cancelled, the factor and the page stay as they were.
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
    // The panel width comes from the width recorded at start times the factor: 800 at 1.25 gives
    // 1000.
    const int panelWidth = static_cast<int>(std::trunc(m_state.PanelWidthAtStart * zoom));
    const int height = static_cast<int>(std::trunc(kelvox::ZoomedPageHeight(m_state.CurrentPageType, zoom)));
    panel->setMinimumSize(panelWidth, height);
    panel->resize(panelWidth, height);
    const QRect area = m_available();
    const int frameWidth = m_window.frameGeometry().width() - m_window.width();
    // The window grows to the tree plus the panel plus 24 pixels. With a 454-pixel tree that is
    // 1478, unless the available width minus the frame's borders is smaller, in which case the
    // page scrolls instead.
    m_window.resize(std::min(treeWidth + panelWidth + 24, area.width() - frameWidth), m_window.height());

    QRect frame = m_window.frameGeometry();
    // Centres the frame on the available area, then pulls it back inside the area if it would
    // overhang.
    frame.moveCenter(area.center());
    m_window.move(KeepFrameOnScreen(frame, area).topLeft());
}

void ZoomCommand::ScaleLoadedPage()
{
    const double zoom = m_state.ZoomFactor;
    QWidget *panel = m_page.panel();
    // A page kept from an earlier showing may carry another zoom.
    if (zoom == 1.0 && !PageScaled(panel))
        return;
    ScalePageControls(panel, zoom);
    // The size is read after the controls are rescaled and is then multiplied by the factor.
    const QSize natural = panel->size();
    const QSize scaled(static_cast<int>(std::trunc(natural.width() * zoom)),
                       static_cast<int>(std::trunc(natural.height() * zoom)));
    panel->setMinimumSize(scaled);
    panel->resize(scaled);
}
