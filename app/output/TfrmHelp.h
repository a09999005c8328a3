#pragma once

#include <QDialog>
#include <QUrl>

#include <memory>

class QTextBrowser;

namespace Ui {
class TfrmHelp;
}

// The help pages shipped with the program, in a window of its own: contents,
// back and forward, links between the pages. Links that lead outside the help
// pages, and "Open in Browser", go to the desktop.
class TfrmHelp final : public QDialog {
    Q_OBJECT
public:
    // `contents` is the help's first page, a local file.
    explicit TfrmHelp(const QString &contents, QWidget *parent = nullptr);
    ~TfrmHelp() override;

    // A local help page, with or without its #place.
    void showPage(const QUrl &page);
    QUrl currentPage() const;
    QTextBrowser *browser() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void follow(const QUrl &link);
    void updateButtons();

    std::unique_ptr<Ui::TfrmHelp> ui;
    QUrl m_contents;
};
