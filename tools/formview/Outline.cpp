/*
 * Keeps a tree of the designer's window components in step with the designer. Each edit rebuilds
 * the rows from a depth-first walk of the window. Selection flows both ways: rows picked in the
 * tree become the designer's selection, and the designer's selection is shown in the tree. While
 * `m_showing` is set, the selection changes are the outline's own, so `takeSelection` does not
 * send them back. Buttons and keys ask the designer to add menu items or status panels, remove the
 * selection, or move it among its siblings, and `enableButtons` recomputes which buttons apply
 * after every rebuild and selection change.
 */
#include "Outline.h"

#include "Designer.h"

#include "description/Edit.h"
#include "description/Kinds.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace formview {

namespace {

QString text(std::string_view s)
{
    // The length is passed explicitly because a string_view need not end in a null.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The kind of the components that a kind holding `holds` holds, where they are made here: menu
// items and status panels, which the window shows nothing of to click.
const desc::KindRow* itemKind(desc::Holds holds)
{
    // Only these two holds have a Belongs. Every other holds gives no item kind, and the function
    // returns nullptr.
    const auto belongs = [holds]() -> std::optional<desc::Belongs> {
        switch (holds) {
        case desc::Holds::MenuItems: return desc::Belongs::MenuItems;
        case desc::Holds::StatusPanels: return desc::Belongs::StatusPanels;
        default: return std::nullopt;
        }
    }();
    // The first entry of `kinds()` with that Belongs is taken.
    if (belongs)
        for (const desc::KindRow& kind : desc::kinds())
            if (kind.belongs == *belongs)
                return &kind;
    return nullptr;
}

// Whether components of `kind` are among those made here.
bool isItem(const desc::KindRow& kind)
{
    // The comparison is by address, so `kind` only matches if it is the very entry in the
    // `kinds()` table that `itemKind` returns, not a copy of it.
    return &kind == itemKind(desc::Holds::MenuItems) || &kind == itemKind(desc::Holds::StatusPanels);
}

// The keys of the outline's own, before the tree's.
class OutlineTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

    // Returns true when it handled the key. The tree's own handling of that key is then skipped.
    std::function<bool(const QKeyEvent&)> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (keys && keys(*e))
            return;
        QTreeWidget::keyPressEvent(e);
    }
};

QToolButton* button(const QString& label, const QString& tip, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(label);
    b->setToolTip(tip);
    // The keys in the tree do what the buttons do: Tab need not stop at each.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

Outline::Outline(Designer& designer, QWidget* parent)
    : QWidget(parent)
    , m_designer(designer)
    , m_tree(new OutlineTree(this))
    , m_add(button(tr("Add item"), tr("A menu item in the selected menu, or a submenu's in the selected item; a panel in the selected status bar (Insert)"), this))
    , m_up(button(tr("Up"), tr("Before the component above it among its siblings (Alt+Up)"), this))
    , m_down(button(tr("Down"), tr("After the component below it among its siblings (Alt+Down)"), this))
    , m_remove(button(tr("Remove"), tr("Remove the selection (Delete)"), this))
{
    setObjectName(QStringLiteral("formview outline"));
    m_tree->setObjectName(QStringLiteral("outline"));
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setIndentation(12);
    m_tree->setUniformRowHeights(true);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);
    m_tree->setToolTip(tr("Insert adds a menu item or a status panel, Delete removes, Alt+Up and Alt+Down move among siblings."));
    // The cast holds because the constructor made `m_tree` as an OutlineTree.
    static_cast<OutlineTree*>(m_tree)->keys = [this](const QKeyEvent& e) {
        // The keypad modifier is dropped so Delete, Insert and the arrows on the numeric keypad
        // match the same as the main keys.
        const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier && e.key() == Qt::Key_Delete)
            removeSelected();
        else if (mods == Qt::NoModifier && e.key() == Qt::Key_Insert)
            addItem();
        else if (mods == Qt::AltModifier && (e.key() == Qt::Key_Up || e.key() == Qt::Key_Down))
            moveSelected(e.key() == Qt::Key_Down ? Selection::Direction::Forward : Selection::Direction::Backward);
        else
            return false;
        // Returning true consumes the key, so the tree does not also move its current row.
        return true;
    };

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    for (QToolButton* b : {m_add, m_up, m_down, m_remove})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);

    connect(m_add, &QToolButton::clicked, this, &Outline::addItem);
    connect(m_up, &QToolButton::clicked, this, [this] { moveSelected(Selection::Direction::Backward); });
    connect(m_down, &QToolButton::clicked, this, [this] { moveSelected(Selection::Direction::Forward); });
    connect(m_remove, &QToolButton::clicked, this, &Outline::removeSelected);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &Outline::takeSelection);
    // Every edit triggers a rebuild, which returns early when the rows come out the same.
    connect(&m_designer, &Designer::edited, this, &Outline::rebuild);
    connect(&m_designer, &Designer::selectionChanged, this, &Outline::showSelection);
    rebuild();
}

Outline::~Outline()
{
    // The tree goes after the rows here, as QWidget's destructor deletes the children: what it
    // says of its selection as it goes is not heard.
    disconnect(m_tree, nullptr, this, nullptr);
}

void Outline::rebuild()
{
    std::vector<Row> rows;
    // Pre-order walk: a component's row comes before its children's rows, in child order. The
    // window is at depth 0, a menu bar at depth 1, a menu at depth 2.
    std::function<void(const desc::Component&, int)> walk = [&](const desc::Component& o, int depth) {
        QString shown = QString::fromStdString(o.name) + QStringLiteral(": ") + QString::fromStdString(o.kind);
        // An item's name says little of it; its caption is what the menu shows, a panel's text
        // what the bar shows.
        const desc::KindRow* item = desc::findKind(o.kind);
        // A caption is appended only for menu-item and panel kinds that have a naming setting, and
        // only when the component sets it.
        if (item && item->named && isItem(*item))
            if (const desc::Setting* caption = o.setting(desc::settingPath(*item->named)))
                shown += QLatin1Char(' ') + QString::fromStdString(desc::spelled(caption->value));
        rows.push_back({depth, QString::fromStdString(o.name), shown});
        for (const desc::Component& child : o.children)
            walk(child, depth + 1);
    };
    if (const desc::Component* window = m_designer.window())
        walk(*window, 0);
    // An edit that moved no component leaves the rows, and where the person scrolled them, alone.
    if (rows == m_rows)
        return enableButtons();
    m_rows = std::move(rows);
    // `clear()` and the new items emit selection changes. The flag keeps those from reaching the
    // designer through `takeSelection`.
    m_showing = true;
    m_tree->clear();
    m_items.clear();
    std::vector<QTreeWidgetItem*> parents;
    for (const Row& row : m_rows) {
        // `parents` holds the items on the path from the top down to the last row. Cutting it to
        // `row.depth` keeps exactly the new row's ancestors. For example, a depth-2 row after a
        // depth-3 row shrinks it from 4 entries to 2 and hangs the new item under the depth-1
        // item. A depth-0 row empties it and becomes a top-level item.
        parents.resize(std::size_t(row.depth));
        auto* it = parents.empty() ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(parents.back());
        it->setText(0, row.text);
        it->setData(0, Qt::UserRole, row.name);
        // A later row with the same name replaces the earlier one in `m_items`.
        m_items.insert(row.name, it);
        parents.push_back(it);
    }
    m_tree->expandAll();
    m_showing = false;
    // `clear()` dropped the tree's selection, so the designer's selection is laid on again.
    showSelection();
}

void Outline::showSelection()
{
    m_showing = true;
    QItemSelection shown;
    QTreeWidgetItem* first = nullptr;
    for (const QString& name : m_designer.selection()) {
        // Selected names with no row, such as those from before the rebuild, are skipped.
        if (QTreeWidgetItem* it = m_items.value(name)) {
            const QModelIndex at = m_tree->indexFromItem(it);
            shown.select(at, at);
            if (!first)
                first = it;
        }
    }
    // At once rather than a row at a time: the selection may be the whole window.
    m_tree->selectionModel()->select(shown, QItemSelectionModel::ClearAndSelect);
    if (first) {
        // NoUpdate moves the current row to the first selected item without changing the selection
        // built above.
        m_tree->selectionModel()->setCurrentIndex(m_tree->indexFromItem(first), QItemSelectionModel::NoUpdate);
        m_tree->scrollToItem(first);
    }
    m_showing = false;
    enableButtons();
}

void Outline::takeSelection()
{
    if (m_showing)
        return;
    // In the order of the rows, which is the window's creation order.
    QStringList names;
    for (const Row& row : m_rows)
        if (m_items.value(row.name)->isSelected())
            names << row.name;
    m_designer.select(names);
    enableButtons();
}

QString Outline::single() const
{
    // Empty both when nothing is selected and when several components are.
    return m_designer.selection().size() == 1 ? m_designer.selection().front() : QString();
}

void Outline::enableButtons()
{
    const desc::Component* parent = nullptr;
    // `object` fills `parent`. The window itself has none.
    const desc::Component* o = single().isEmpty() ? nullptr : m_designer.object(single(), &parent);
    // The window has no kind row of its own, so a selection without a parent is taken as the
    // form's kind.
    const desc::KindRow* kind = !o ? nullptr : parent ? desc::findKind(o->kind) : &desc::formKind();
    const desc::KindRow* parentKind = !parent ? nullptr : desc::findKind(parent->kind);
    // Add applies when the selection holds menu items or panels, or when it is itself such an item
    // of its parent.
    m_add->setEnabled(kind && (itemKind(kind->holds) || (parentKind && itemKind(parentKind->holds) == kind)));
    // The window has no parent, so it can never move. A first child cannot move up, and a last
    // child cannot move down.
    m_up->setEnabled(parent && &parent->children.front() != o);
    m_down->setEnabled(parent && &parent->children.back() != o);
    // The window alone cannot be removed. A selection of several components, even one that
    // includes the window, leaves the button enabled.
    m_remove->setEnabled(!m_designer.selection().isEmpty() && !(o && !parent));
}

void Outline::addItem()
{
    const desc::Component* parent = nullptr;
    const desc::Component* o = single().isEmpty() ? nullptr : m_designer.object(single(), &parent);
    const desc::KindRow* kind = !o ? nullptr : parent ? desc::findKind(o->kind) : &desc::formKind();
    const desc::KindRow* item = kind ? itemKind(kind->holds) : nullptr;
    QString into = single();
    // A panel holds none; one more goes beside it, into its bar.
    const desc::KindRow* parentKind = parent ? desc::findKind(parent->kind) : nullptr;
    // Only an item that holds nothing, such as a panel, adds its sibling to the parent. A menu
    // item holds menu items, so `item` is already set and the new item goes into it as a submenu.
    if (!item && kind && parentKind && itemKind(parentKind->holds) == kind && kind->holds == desc::Holds::Nothing) {
        item = kind;
        into = QString::fromStdString(parent->name);
    }
    if (!item) {
        m_designer.refuse(tr("Select a menu or a status bar to add an item or a panel to, or an item to add a submenu's item to."));
        return;
    }
    m_designer.addControl(text(item->name), into, {});
}

void Outline::removeSelected()
{
    m_designer.removeSelection();
}

void Outline::moveSelected(Selection::Direction direction)
{
    if (single().isEmpty()) {
        // Moving applies to exactly one component. With none or several selected, the designer
        // shows this refusal instead.
        m_designer.refuse(tr("Select the one component to move among its siblings."));
        return;
    }
    m_designer.moveAmongSiblings(single(), direction);
}

}  // namespace formview
