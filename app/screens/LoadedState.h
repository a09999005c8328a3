#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QVariant>

#include <vector>

class QWidget;

// What a page panel and its controls held just after the screen was read and
// prepared. Put back before the panel shows another copy or case, so that
// nothing typed, ticked, overridden or opened on an earlier showing stays on
// the screen, or in an edit's undo history, to be written to the store.
class LoadedState final {
public:
    explicit LoadedState(QWidget *panel);

    void Restore() const;

private:
    struct Control {
        QWidget *Widget;
        int Kind;
        bool Hidden;
        bool Flag; // read-only, ticked or chosen
        int Index;
        QString Text;
        QVariant StyleName;
        QFont Font;
    };

    void take(QWidget *container);

    QWidget *m_panel;
    QSize m_size;
    QSize m_minimumSize;
    std::vector<Control> m_controls;
};
