#pragma once

#include <QDialog>

#include <memory>

struct MainState;

namespace kelvox {
class TAnswer;
}

namespace Ui {
class TfrmMultiple;
}

// The copy chooser of the multi-copy forms.
class TfrmMultiple final : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { View, Delete };
    // tag: the multi-copy tag (4, 5, 6, 7 or 12) the dialog is opened for.
    TfrmMultiple(MainState &state, const kelvox::TAnswer &store, int tag, Purpose purpose = Purpose::View,
                 QWidget *parent = nullptr);
    ~TfrmMultiple() override;

    int MaxForms = 0;
    int TheTag = 0;

    void accept() override;

private:
    std::unique_ptr<Ui::TfrmMultiple> m_ui;
    MainState &m_state;
};
