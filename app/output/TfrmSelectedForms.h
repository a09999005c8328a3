#pragma once

#include "core/output/PrtSend.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;

namespace Ui {
class TfrmSelectedForms;
}

// The print dialog: one box per form of the form table, on three tabs.
class TfrmSelectedForms final : public QDialog {
    Q_OBJECT
public:
    enum class Host { Windows, Mac, Other };
    // What the confirming button asks for.
    enum class Action { Send, ExportPdf, Preview };

    // `otherProgram` names what opens the forms where there is no MS Word
    // and no WordPad or TextEdit; `cannotShow`, when not empty, says why no
    // program can show them here, and the dialog offers Preview and Export
    // PDF instead.
    TfrmSelectedForms(bool wordFound, bool forceWord, Host host, const QString &otherProgram, QWidget *parent = nullptr,
                      const QString &cannotShow = QString());
    ~TfrmSelectedForms() override;

    static Host ThisHost();

    QCheckBox *formBox(int form) const;
    kelvox::FormSelection selection() const;
    void setSelection(const kelvox::FormSelection &ticked);
    // The Force Word box when the dialog was confirmed; a hidden box is not ticked.
    bool forceWord() const { return m_forceWord; }
    Action action() const { return m_action; }
    // The button Enter presses; until the user changes it, the mark box shows
    // what that button makes.
    void setDefaultAction(Action action);
    // Whether overridden answers print in colour in what `action` makes: as
    // the mark box says once the user has changed it, else in the draft and
    // the preview, where the user reviews the forms, and not in an exported
    // PDF, the copy that is filed.
    bool markOverrides(Action action) const;

    // What the check run by Print, Preview and Export answers: confirm the
    // dialog, stay in it, or close it without printing.
    enum class Verdict { Proceed, Stay, Leave };
    using BeforeConfirm = std::function<Verdict(Action, const kelvox::FormSelection &)>;
    void setBeforeConfirm(BeforeConfirm check) { m_beforeConfirm = std::move(check); }

    void CheckAll();
    void ClearAll();
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TfrmSelectedForms> ui;
    bool m_forceWord = false;
    Action m_action = Action::Send;
    bool m_marksChosen = false;
    bool m_canSend = true;
    BeforeConfirm m_beforeConfirm;
};
