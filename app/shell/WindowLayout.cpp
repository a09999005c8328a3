/*
 * Computes the main window's opening size and position from the screen size, and keeps a window
 * frame inside the usable screen area. WindowLayoutFor looks up the window and tree widths from a
 * table of screen widths. KeepFrameOnScreen shrinks a frame and then clamps its position.
 */
#include "app/shell/WindowLayout.h"

#include <algorithm>
#include <cmath>

WindowLayout WindowLayoutFor(double screenWidth, double screenHeight)
{
    WindowLayout layout;
    // Leaves 7.5% of the height free, rounded down. On a 1024-pixel screen, 76 pixels are taken
    // off, so the window is 948 high.
    layout.Height = static_cast<int>(std::trunc(screenHeight - std::trunc(0.075 * screenHeight)));

    struct Row {
        long below;
        int width;
        int tree;
    };
    static constexpr Row rows[] = {{960, 800, 0},     {1024, 960, 160},  {1152, 1024, 224}, {1176, 1150, 350},
                                   {1280, 1170, 370}, {1366, 1270, 470}, {10000, 1300, 500}};
    // Halves round to even.
    const long c = std::lrint(screenWidth);
    // The first row whose limit is above the rounded screen width applies. At 1280, the first
    // match is 1366, giving a width of 1270 and a tree of 470. At 10000 or more, nothing matches
    // and the defaults stay: width 800 and no tree.
    for (const Row &row : rows) {
        if (c < row.below) {
            layout.Width = row.width;
            layout.TreeWidth = row.tree;
            break;
        }
    }
    if (layout.TreeWidth > 0)
        layout.TreeWidth -= 16;
    // Centres the window: (1280 − 1270) / 2 gives 5.
    layout.Left = static_cast<int>(std::trunc(screenWidth - layout.Width)) / 2;
    return layout;
}

QRect KeepFrameOnScreen(QRect frame, const QRect &available)
{
    // The frame is shrunk first. That keeps each clamp's upper bound at or above its lower bound,
    // as std::clamp requires.
    frame.setWidth(std::min(frame.width(), available.width()));
    frame.setHeight(std::min(frame.height(), available.height()));
    // With an available area from 0 to 1919 and a frame 1000 wide at 1500, the frame moves left to
    // 920, which puts its right edge at 1919.
    frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() - frame.height() + 1));
    return frame;
}
