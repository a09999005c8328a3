#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QPoint;
class QWidget;

// Closes the "?" notes of a page (callout panels) that are open: on Esc, on a
// click anywhere but in a note or on the button that opened it, and when the
// page goes. Watches the application's input only while a note is open.
class CalloutCloser final : public QObject {
    Q_OBJECT
public:
    explicit CalloutCloser(QObject *parent = nullptr) : QObject(parent) {}
    ~CalloutCloser() override;

    // `callout` was shown by `opener`'s click.
    void opened(QWidget *callout, QWidget *opener);
    void closeAll();
    bool anyOpen() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inside(const QPoint &globalPos) const;
    void watch(bool on);

    QList<QPointer<QWidget>> m_open;
    QPointer<QWidget> m_opener;
    bool m_watching = false;
};
