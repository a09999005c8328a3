#pragma once

#include <QRect>

// Where the main window opens on a screen of the given size, in logical
// pixels: at the top, centred, its width and the tree's from a table of
// screen widths. A tree width of 0 hides the tree.
struct WindowLayout final {
    int Left = 0;
    int Top = 0;
    int Width = 800;
    int Height = 0;
    int TreeWidth = 0;
};

WindowLayout WindowLayoutFor(double screenWidth, double screenHeight);

// The tree's width where the table would hide it: on a small screen it is
// still the way to the forms.
inline constexpr int kNarrowestTree = 220;

// A window frame (title bar included) moved and, where it must, shrunk to lie
// within the available part of the screen.
QRect KeepFrameOnScreen(QRect frame, const QRect &available);
