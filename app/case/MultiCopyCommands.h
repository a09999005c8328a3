#pragma once

#include "app/case/TfrmMultiple.h"

#include <QObject>

class OpenCase;
class PageScreen;
class QWidget;
struct MainState;

// New, View and Delete of the forms with one copy per person, and View of the
// account listing's pages; tag is a multi-copy tag.
class MultiCopyCommands final : public QObject {
    Q_OBJECT
public:
    // Questions and the copy chooser are asked over parent.
    MultiCopyCommands(OpenCase &theCase, MainState &state, PageScreen &page, QWidget *parent);

    void NewForm(int tag);
    void ContinuationDlg(int tag);
    void DeleteForm(int tag);
    // The copy chooser; false when the user cancels it.
    bool PresentContinuationDlg(int tag, int &copy, TfrmMultiple::Purpose purpose = TfrmMultiple::Purpose::View);

Q_SIGNALS:
    // The copies or the page on the screen changed: menus and buttons are
    // brought up to date.
    void pageStateChanged();

private:
    OpenCase &m_case;
    MainState &m_state;
    PageScreen &m_page;
    QWidget *m_parent;
};
