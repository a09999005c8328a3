#pragma once

#include <QRect>

#include <functional>

class PageAccess;
class QWidget;
struct MainState;

// Window › Zoom: the zoom dialog, and scaling the page panel and the window
// to the chosen factor.
class ZoomCommand final {
public:
    // side: the tree beside the page, whose width the window keeps.
    // available: the part of the screen the window may take.
    ZoomCommand(MainState &state, PageAccess &page, QWidget &window, const QWidget &side,
                std::function<QRect()> available)
        : m_state(state), m_page(page), m_window(window), m_side(side), m_available(std::move(available))
    {
    }

    void Zoom();
    // Scales the page on the screen by the zoom factor and fits the window to
    // it, as far as the screen allows; the page scrolls beyond.
    void Apply();
    // A page just loaded takes the zoom in force: its controls and the
    // panel's size.
    void ScaleLoadedPage();

private:
    MainState &m_state;
    PageAccess &m_page;
    QWidget &m_window;
    const QWidget &m_side;
    std::function<QRect()> m_available;
};
