#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QWidget;

// A page's screen file: one or more Qt Designer <ui> documents one after
// another. Each document's root stands for the page panel: the first root is
// the panel; a later one gives it its size and looks, and its controls.
namespace ScreenFile {

// The screen file of a page copy: copies after the first of the account
// listing share the continuation layout.
QString FileNameFor(int pageType, int copy);

// The <ui>…</ui> spans of a file, without XML declarations.
QList<QByteArray> SplitDocuments(const QByteArray &content);

// Reads the file into a new page panel, a hidden child of `parent`: the root
// of the first document becomes the panel, and the controls of the documents
// after it join it. Throws std::runtime_error when the file cannot be read or
// a document cannot be loaded; `panel` then holds what was read before, or
// null when nothing was.
void Load(const QString &path, QWidget *parent, QWidget *&panel);

} // namespace ScreenFile
