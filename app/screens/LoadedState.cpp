#include "app/screens/LoadedState.h"

#include "app/screens/ControlKinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace ControlKinds;

LoadedState::LoadedState(QWidget *panel) : m_panel(panel), m_size(panel->size()), m_minimumSize(panel->minimumSize())
{
    take(panel);
}

void LoadedState::take(QWidget *container)
{
    for (QWidget *child : DirectChildren(container)) {
        Control c{child,        KindOf(child), child->isHidden(), false, 0, QString(), child->property("styleName"),
                  child->font()};
        switch (c.Kind) {
        case Label: c.Text = qobject_cast<QLabel *>(child)->text(); break;
        case Edit: {
            auto *edit = qobject_cast<QLineEdit *>(child);
            c.Text = edit->text();
            c.Flag = edit->isReadOnly();
            break;
        }
        case Memo:
            c.Text = MemoText(child);
            c.Flag = MemoReadOnly(child);
            break;
        case CheckBox: {
            auto *box = qobject_cast<QCheckBox *>(child);
            c.Text = box->text();
            c.Flag = box->isChecked();
            break;
        }
        case RadioButton: c.Flag = qobject_cast<QRadioButton *>(child)->isChecked(); break;
        case ComboBox: {
            auto *combo = qobject_cast<QComboBox *>(child);
            c.Index = combo->currentIndex();
            c.Text = combo->currentText();
            break;
        }
        default: break;
        }
        m_controls.push_back(std::move(c));
        if (HoldsPageControls(child))
            take(child);
    }
}

void LoadedState::Restore() const
{
    m_panel->setMinimumSize(m_minimumSize);
    m_panel->resize(m_size);
    for (const Control &c : m_controls) {
        QWidget *w = c.Widget;
        if (w->property("styleName") != c.StyleName) {
            SetStyleName(w, c.StyleName.toString());
            if (!c.StyleName.isValid())
                w->setProperty("styleName", QVariant());
            // Polished again under the style sheet, a control can lose what its
            // font inherited.
            if (w->font() != c.Font)
                w->setFont(c.Font);
        }
        switch (c.Kind) {
        case Label: {
            auto *label = qobject_cast<QLabel *>(w);
            if (label->text() != c.Text)
                label->setText(c.Text);
            break;
        }
        case Edit: {
            auto *edit = qobject_cast<QLineEdit *>(w);
            // Also forgets the undo history and the selection.
            edit->setText(c.Text);
            edit->setReadOnly(c.Flag);
            break;
        }
        case Memo:
            SetMemoText(w, c.Text);
            SetMemoReadOnly(w, c.Flag);
            break;
        case CheckBox: {
            auto *box = qobject_cast<QCheckBox *>(w);
            box->setChecked(c.Flag);
            box->setText(c.Text);
            break;
        }
        case RadioButton: SetRadioChosen(qobject_cast<QRadioButton *>(w), c.Flag); break;
        case ComboBox: {
            auto *combo = qobject_cast<QComboBox *>(w);
            combo->setCurrentIndex(c.Index);
            if (combo->isEditable())
                combo->setEditText(c.Text);
            break;
        }
        default: break;
        }
        if (w->isHidden() != c.Hidden)
            w->setVisible(!c.Hidden);
    }
}
