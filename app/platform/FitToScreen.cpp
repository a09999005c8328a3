#include "app/platform/FitToScreen.h"

#include <QScreen>
#include <QWidget>

namespace {
// Room for the window frame's title bar, which the screen's geometry leaves out.
constexpr int kFrameAllowance = 40;
} // namespace

void FitToScreen(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    const QSize room = screen->availableGeometry().size() - QSize(0, kFrameAllowance);
    window.resize(window.size().boundedTo(room).expandedTo(window.minimumSizeHint()));
}
