/*
 * Fills a sorted tree with a fixed "Follow These Steps" group and the tree-shown entries of the
 * form catalogue. Clicks, and Return, Enter or Space, become either a menu action's trigger, a
 * group toggling open or shut, or a pageRequested or formRequested signal. Hashes link items in
 * both directions: commands by item, pages and groups by tag, catalogue indexes by item, and the
 * New, View and Delete items and listed copies of multi-copy forms by tag. listCopies adds
 * numbered copy items under a form's commands and hides surplus ones, and showCopyCommands shows
 * or hides View and Delete.
 */
#include "app/shell/MainTree.h"

#include "app/shell/MainActions.h"

#include <QAction>
#include <QKeyEvent>
#include <QTreeWidget>

#include <vector>

namespace {

// Every item carries its tag in this role. Only copy items also carry their copy number in the
// next role.
constexpr int kTagRole = Qt::UserRole;
constexpr int kCopyRole = Qt::UserRole + 1;

// A copy's item sorts by its number, before the commands of its form.
class CopyItem final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // An item without a copy number, such as New, View or Delete, sorts after every copy. Copies
    // sort by number, so copy 0 comes before copy 1.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const QVariant theirs = other.data(0, kCopyRole);
        if (!theirs.isValid())
            return true;
        return data(0, kCopyRole).toInt() < theirs.toInt();
    }
};

} // namespace

// Sorting is on, so insertion order is lost. The "1." to "5." prefixes keep the steps in order.
MainTree::MainTree(QTreeWidget *tree, const MainActions &actions) : QObject(tree), m_tree(tree)
{
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setSortingEnabled(true);
    m_tree->sortByColumn(0, Qt::AscendingOrder);

    using G = kelvox::DisplayGroup;
    QTreeWidgetItem *steps = add(nullptr, QStringLiteral("Follow These Steps"), static_cast<int>(G::FollowTheseSteps));
    // Page 0 maps to this fixed item, as it does to the Display menu's General Information item.
    GeneralInformation = add(steps, QStringLiteral("1. General Information"), 0);
    m_pages.insert(0, GeneralInformation);
    // These step items have tag 0, but clicked triggers their command before their tag is ever
    // read.
    NameAndSaveFile = add(steps, QStringLiteral("2. Name and Save File"), 0);
    m_commands.insert(NameAndSaveFile, actions.SaveAs);
    ExpenseWorksheet = add(steps, QStringLiteral("3. Expense Worksheet"), 0);
    m_commands.insert(ExpenseWorksheet, actions.ExpenseWorksheet);
    QTreeWidgetItem *forms =
        add(steps, QStringLiteral("4. Display/Edit Adoption Forms"), static_cast<int>(G::DisplayEditForms));
    PreviewPrintForms = add(steps, QStringLiteral("5. Preview/Print Forms"), 0);
    m_commands.insert(PreviewPrintForms, actions.Print);
    m_groups.insert(static_cast<int>(G::FollowTheseSteps), steps);
    m_groups.insert(static_cast<int>(G::DisplayEditForms), forms);

    // The same catalogue walk as the Display menu, skipping menu-only entries. It needs each
    // parent entry to come before its children.
    const auto entries = kelvox::DisplayTable();
    std::vector<QTreeWidgetItem *> items(entries.size(), nullptr);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const kelvox::DisplayEntry &entry = entries[static_cast<std::size_t>(i)];
        if (entry.In == kelvox::DisplayIn::Menu)
            continue;
        const int parent = kelvox::DisplayParent(i);
        // A negative parent places the entry under "4. Display/Edit Adoption Forms".
        QTreeWidgetItem *under = parent < 0 ? forms : items[static_cast<std::size_t>(parent)];
        const QString caption = QString::fromUtf8(entry.Caption);
        switch (entry.Kind) {
        case kelvox::DisplayKind::Group:
            items[static_cast<std::size_t>(i)] = add(under, caption, entry.Tag);
            // A group with tag 0 is left out of m_groups, so ExpandLevel cannot reach it.
            if (entry.Tag != 0)
                m_groups.insert(entry.Tag, items[static_cast<std::size_t>(i)]);
            break;
        case kelvox::DisplayKind::Page:
            items[static_cast<std::size_t>(i)] = add(under, caption, entry.Tag);
            m_pages.insert(entry.Tag, items[static_cast<std::size_t>(i)]);
            break;
        case kelvox::DisplayKind::CopyCommands: {
            // A copy of the menu's commands for this tag. A missing tag gives null actions, which
            // clicked treats as no command.
            const MainActions::CopyCommands commands = actions.Copies.value(entry.Tag);
            CopyItems &copyItems = m_copies[entry.Tag];
            // New, View and Delete carry the form's tag. items[i] stays null for this kind, so
            // they are not put in m_entries.
            copyItems.New = add(under, QStringLiteral("New"), entry.Tag);
            copyItems.View = add(under, QStringLiteral("View"), entry.Tag);
            copyItems.Delete = add(under, QStringLiteral("Delete"), entry.Tag);
            m_commands.insert(copyItems.New, commands.New);
            m_commands.insert(copyItems.View, commands.View);
            m_commands.insert(copyItems.Delete, commands.Delete);
            break;
        }
        case kelvox::DisplayKind::ViewCopies:
            items[static_cast<std::size_t>(i)] = add(under, caption, entry.Tag);
            // A ViewCopies entry overrides any View item a CopyCommands entry set for the same
            // tag.
            m_copies[entry.Tag].View = items[static_cast<std::size_t>(i)];
            m_commands.insert(items[static_cast<std::size_t>(i)], actions.Copies.value(entry.Tag).View);
            break;
        }
        // Only items stored in items[] get a catalogue index, which clicked and SelectTreeItem
        // rely on.
        if (items[static_cast<std::size_t>(i)])
            m_entries.insert(items[static_cast<std::size_t>(i)], i);
    }
    connect(m_tree, &QTreeWidget::itemClicked, this, &MainTree::clicked);
    m_tree->installEventFilter(this);
}

// Return, Enter or Space with no modifier other than the keypad acts as a click on the current
// item. Returning true keeps the tree from also handling the key.
bool MainTree::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_tree || event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool choose = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
    // Keypad Enter carries KeypadModifier, so it is masked out before the check.
    if (!choose || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !m_tree->currentItem())
        return false;
    clicked(m_tree->currentItem());
    return true;
}

QTreeWidgetItem *MainTree::add(QTreeWidgetItem *parent, const QString &caption, int tag)
{
    // A null parent makes a top-level item.
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, caption);
    // The whole caption where a narrow tree cuts it.
    item->setToolTip(0, caption);
    item->setData(0, kTagRole, tag);
    return item;
}

// An item with a command only triggers that command. Otherwise, an item from the catalogue is a
// group if its entry is a Group. A fixed item counts as a group only if its tag is negative. For
// example, General Information has tag 0, is not in m_entries, and so requests page 0.
void MainTree::clicked(QTreeWidgetItem *item)
{
    if (QAction *command = m_commands.value(item)) {
        command->trigger();
        return;
    }
    const int tag = item->data(0, kTagRole).toInt();
    const auto entry = m_entries.constFind(item);
    const bool group = entry == m_entries.cend() ? tag < 0
                                                 : kelvox::DisplayTable()[static_cast<std::size_t>(*entry)].Kind ==
                                                       kelvox::DisplayKind::Group;
    if (group) {
        ExpandLevel(tag);
        // A form's name opens the form; a second click folds it away again.
        if (item->isExpanded() && kelvox::IsFormGroup(tag))
            Q_EMIT formRequested(tag);
    } else
        Q_EMIT pageRequested(tag);
}

void MainTree::ExpandLevel(int tag)
{
    // A tag with no group item is ignored.
    if (QTreeWidgetItem *item = m_groups.value(tag))
        item->setExpanded(!item->isExpanded());
}

// Page 0 and the worksheet page map to fixed items. Other pages are found by their catalogue
// index, looked up back to front through m_entries. An unknown page selects nothing.
void MainTree::SelectTreeItem(int pageType)
{
    QTreeWidgetItem *item = nullptr;
    if (pageType == 0)
        item = GeneralInformation;
    else if (pageType == kelvox::Number(kelvox::PageType::WorksheetPrint))
        item = ExpenseWorksheet;
    else if (const int entry = kelvox::TreeEntryOfPage(pageType); entry >= 0)
        item = m_entries.key(entry);
    if (!item)
        return;
    m_tree->setCurrentItem(item);
    item->setSelected(true);
}

void MainTree::showCopyCommands(int tag, bool shown)
{
    // New is never touched here; only View and Delete are shown or hidden.
    const CopyItems items = m_copies.value(tag);
    for (QTreeWidgetItem *item : {items.View, items.Delete}) {
        // Hiding a tree item lays the whole tree out again, even when it is hidden already.
        if (item && item->isHidden() == shown)
            item->setHidden(!shown);
    }
}

void MainTree::listCopies(int tag, int firstPageTag, const QStringList &names)
{
    // operator[] creates an empty list for the tag even when the function returns early below.
    QList<QTreeWidgetItem *> &listed = m_listed[tag];
    // Copies are listed under New's parent. A tag without a New item lists nothing.
    QTreeWidgetItem *under = m_copies.value(tag).New ? m_copies.value(tag).New->parent() : nullptr;
    if (!under)
        return;
    for (int i = 0; i < names.size(); ++i) {
        // Numbered, so that the copies keep their order and sort before New.
        const QString caption = QStringLiteral("%1. %2").arg(i + 1).arg(names[i]);
        if (i >= listed.size()) {
            auto *item = new CopyItem(under);
            // The page tag and copy number are set only when the item is made. Later calls change
            // only the text.
            item->setData(0, kTagRole, firstPageTag + i);
            item->setData(0, kCopyRole, i);
            listed.append(item);
        }
        // Checked first for the same reason as in showCopyCommands: setHidden lays the whole tree
        // out again.
        if (listed[i]->isHidden())
            listed[i]->setHidden(false);
        listed[i]->setText(0, caption);
        listed[i]->setToolTip(0, caption);
    }
    // Items no copy needs are hidden, not deleted: the tree may be busy with them.
    for (int i = static_cast<int>(names.size()); i < listed.size(); ++i) {
        if (!listed[i]->isHidden())
            listed[i]->setHidden(true);
    }
}
