#pragma once

class QWidget;

// What the file commands, the autosave and the zoom ask of the page on the
// screen and the worksheet window.
class PageAccess {
public:
    virtual ~PageAccess() = default;

    // Leaves the field being edited, so that its answer is stored.
    virtual void commitField() = 0;
    // Writes the controls of the page on the screen, when there is one, to the store.
    virtual void commitPage() = 0;
    // The worksheet window's rows, while it is open, go to the case.
    virtual void commitWorksheet() = 0;
    virtual QWidget *worksheetWindow() const = 0;
    // Runs the calculation pass and fills the page's controls again.
    virtual void refill() = 0;
    // The page of a case that is being replaced leaves the screen unwritten.
    virtual void dropPage() = 0;
    // Shows the case's first page, General Information.
    virtual void showFirstPage() = 0;
    // The panel of the page on the screen.
    virtual QWidget *panel() const = 0;
};
