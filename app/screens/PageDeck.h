#pragma once

#include <QPointer>
#include <QWidget>

// The widget in the scroll box that holds the page panels: every screen read
// keeps its own panel here, and one of them, the current one, is shown. The
// deck takes the current panel's size, so the scroll box scrolls the page.
class PageDeck final : public QWidget {
    Q_OBJECT
public:
    explicit PageDeck(QWidget *parent = nullptr);

    QWidget *current() const { return m_current; }
    // Hides the current panel and shows this one, a child of the deck.
    void setCurrent(QWidget *panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followCurrent();

    QPointer<QWidget> m_current;
};
