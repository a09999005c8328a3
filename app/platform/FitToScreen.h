#pragma once

class QWidget;

// Shrinks a window about to be shown to the room its screen has, never below
// what its layout needs: at a large scale a dialog's own size may exceed the
// screen, and its buttons must stay on it.
void FitToScreen(QWidget &window);
