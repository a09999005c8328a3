#pragma once

class QPoint;
class QString;
class QWidget;

// What the page screen asks of the window around it.
class PageHost {
public:
    virtual ~PageHost() = default;

    virtual void SelectTreeItem(int pageType) = 0;
    virtual void ClearTreeSelection() = 0;
    virtual void UpdateMenuItems() = 0;
    virtual void UpdateCaption() = 0;
    virtual void ShowToolbar() = 0;
    virtual void PopupPageMenu(const QPoint &globalPos) = 0;
    // A page control received the focus.
    virtual void ControlEntered(QWidget *control) = 0;
    // A double-click on an overrideable edit.
    virtual void OverrideRequested(QWidget *control) = 0;
    // A key that would type was pressed in a calculated field: overrideable
    // tells whether the user may override it.
    virtual void TypedIntoCalculated(bool overrideable) = 0;
    // Says which field holds a text that is not what it should be, and what is
    // wrong ("Date of birth: 31/02/2020 is not a date (month/day/year)"); an
    // empty text takes the word back.
    virtual void ShowFieldProblem(const QString &text) = 0;
};
