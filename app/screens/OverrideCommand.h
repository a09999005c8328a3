#pragma once

#include <functional>

class OpenCase;
class PageScreen;
class QWidget;
struct MainState;

// Override and Cancel Override of a derived answer, and the buttons that
// offer them for the control in focus.
class OverrideCommand final {
public:
    struct Hooks {
        // Shows or hides the override buttons and the cancel buttons.
        std::function<void(bool overrideShown, bool cancelShown)> showButtons;
        std::function<void()> updateMenuItems;
    };

    OverrideCommand(MainState &state, OpenCase &theCase, PageScreen &page, Hooks hooks);

    // Overrides the focused edit or check box, or cancels its override.
    void OverrideClick(QWidget *focused);
    // Offers the override or its cancelling for a control that got the focus.
    void SetOverride(QWidget *control);

private:
    MainState &m_state;
    OpenCase &m_case;
    PageScreen &m_page;
    Hooks m_hooks;
};
