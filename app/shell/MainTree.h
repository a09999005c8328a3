#pragma once

#include "core/forms/FormCatalogue.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;
struct MainActions;

// The tree on the left of the main window: the steps of a case and, within
// them, the forms as the catalogue lays them out. A page item asks for its
// page; a group opens and closes; a command item triggers its menu item.
class MainTree final : public QObject {
    Q_OBJECT
public:
    struct CopyItems {
        QTreeWidgetItem *New = nullptr;
        QTreeWidgetItem *View = nullptr;
        QTreeWidgetItem *Delete = nullptr;
    };

    MainTree(QTreeWidget *tree, const MainActions &actions);

    QTreeWidget *widget() const { return m_tree; }
    QTreeWidgetItem *GeneralInformation = nullptr;
    QTreeWidgetItem *NameAndSaveFile = nullptr;
    QTreeWidgetItem *ExpenseWorksheet = nullptr;
    QTreeWidgetItem *PreviewPrintForms = nullptr;

    QTreeWidgetItem *group(kelvox::DisplayGroup group) const { return m_groups.value(static_cast<int>(group)); }
    // A page's item by its page tag.
    QTreeWidgetItem *page(int tag) const { return m_pages.value(tag); }
    CopyItems copies(kelvox::CopyTag tag) const { return m_copies.value(static_cast<int>(tag)); }

    // A group's item opens when closed and closes when open; any other tag
    // does nothing.
    void ExpandLevel(int tag);
    // Marks the item of the page on the screen.
    void SelectTreeItem(int pageType);
    // Shows or hides the View and Delete items of a multi-copy form.
    void showCopyCommands(int tag, bool shown);
    // One item per copy of a multi-copy form, named for its person, below its
    // commands; choosing one shows that copy (first page tag + copy).
    void listCopies(int tag, int firstPageTag, const QStringList &names);
    QList<QTreeWidgetItem *> copyItems(kelvox::CopyTag tag) const { return m_listed.value(static_cast<int>(tag)); }

Q_SIGNALS:
    // A page item was chosen: its page tag.
    void pageRequested(int tag);
    // A form's name was chosen: its group tag. Its first page opens.
    void formRequested(int group);

protected:
    // Enter and Space choose the current item as a click does.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeWidgetItem *add(QTreeWidgetItem *parent, const QString &caption, int tag);
    void clicked(QTreeWidgetItem *item);

    QTreeWidget *m_tree;
    QHash<int, QTreeWidgetItem *> m_groups;
    QHash<int, QTreeWidgetItem *> m_pages;
    QHash<int, CopyItems> m_copies;
    QHash<int, QList<QTreeWidgetItem *>> m_listed;
    QHash<QTreeWidgetItem *, int> m_entries; // catalogue entry of each forms item
    QHash<QTreeWidgetItem *, QAction *> m_commands;
};
