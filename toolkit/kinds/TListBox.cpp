/*
 * Builds a list box on Qt's list widget and describes it to screen readers. Settings arrive one at
 * a time through apply; an ItemIndex that comes before the items is kept in m_chosen and applied
 * once the list is long enough. Every change the code makes to the selection runs inside m_quiet,
 * so OnClick fires only for changes the person makes. The Columns layout is a wrapping grid sized
 * from the viewport width and the row height, so it is redone after items, size or font change.
 * ListInterface creates one ItemInterface per row on demand, registers it, and deletes all of them
 * when it is destroyed.
 */
#include "TListBox.h"
#include "Accessibility.h"
#include "TypeAhead.h"
#include "Values.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <vector>

namespace {

// Items in the order a sorted list keeps them: letters before their case.
QStringList inListOrder(QStringList items)
{
    // The sort is stable and ignores case. For example, "b", "A", "a" becomes "A", "a", "b": "A"
    // and "a" compare equal, so they keep the order they came in.
    std::stable_sort(items.begin(), items.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return items;
}

// An item as the screen reader reads it: its text, and whether it is selected and has the
// focus. It follows its item while the items move, and is no longer valid once it is gone.
class ItemInterface : public QAccessibleInterface {
public:
    ItemInterface(TListBox* list, const QModelIndex& index)
        : m_list(list)
        , m_index(index)
    {
    }

    // Once its item is removed, the persistent index is invalid and this returns -1. A row lookup
    // then never matches a removed item.
    int row() const { return m_index.isValid() ? m_index.row() : -1; }

    bool isValid() const override { return m_list && m_index.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return m_list ? QAccessible::queryAccessibleInterface(m_list) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_index.data(Qt::DisplayRole).toString() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_list->visualRect(m_index);
        return QRect(m_list->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = m_list->selectionModel()->isSelected(m_index);
        s.focused = m_list->hasFocus() && m_list->currentIndex() == m_index;
        // An item scrolled out of the viewport is reported as invisible, not as invalid.
        s.invisible = !m_list->viewport()->rect().intersects(m_list->visualRect(m_index));
        s.disabled = !m_list->isEnabled();
        return s;
    }

private:
    QPointer<TListBox> m_list;
    QPersistentModelIndex m_index;
};

// The screen reader's list: its items are its children, the selected items' texts its value,
// and whether several can be selected its states.
class ListInterface : public accessibility::ControlInterface {
public:
    explicit ListInterface(TListBox* list)
        : ControlInterface(list, QAccessible::List)
    {
    }
    // The list's item interfaces are registered with Qt by id, so they are deleted here, together
    // with the list's own interface.
    ~ListInterface() override
    {
        for (const QAccessible::Id id : m_items)
            QAccessible::deleteAccessibleInterface(id);
    }

    TListBox* list() const { return static_cast<TListBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            const QString name = QAccessibleWidget::text(t);
            // Falls back to the object name when no accessible name has been set.
            return name.isEmpty() ? list()->objectName() : name;
        }
        case QAccessible::Value: {
            QStringList chosen;
            for (int i = 0; i < list()->count(); ++i)
                if (list()->Selected(i))
                    chosen << list()->item(i)->text();
            // Selected texts are joined in row order, for example "Apple, Pear".
            return chosen.join(QStringLiteral(", "));
        }
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiSelectable = list()->MultiSelect();
        // Extended selection is reported only together with MultiSelect, as takeSelectionMode uses
        // it only then.
        s.extSelectable = list()->MultiSelect() && list()->ExtendedSelect();
        return s;
    }

    int childCount() const override { return list()->count(); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= list()->count())
            return nullptr;
        // One interface per item, kept while the list is, as screen readers hold on to them.
        for (const QAccessible::Id id : m_items)
            if (auto* item = static_cast<ItemInterface*>(QAccessible::accessibleInterface(id)); item && item->row() == index)
                return item;
        // No interface exists yet for this row. A new one is made, registered and remembered, so
        // later calls return the same object.
        auto* item = new ItemInterface(list(), list()->model()->index(index, 0));
        m_items.push_back(QAccessible::registerAccessibleInterface(item));
        return item;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (const QAccessible::Id id : m_items)
            if (QAccessible::accessibleInterface(id) == child)
                return static_cast<const ItemInterface*>(child)->row();
        return -1;
    }

private:
    // This is mutable because child(), which is const, adds to it.
    mutable std::vector<QAccessible::Id> m_items;
};

}  // namespace

TListBox::TListBox(QWidget* parent)
    : QListWidget(parent)
    , TControl(this, desc::KindId::TListBox)
{
    const desc::KindRow& row = desc::kindRow(desc::KindId::TListBox);
    // The ExtendedSelect default comes from the kind's description table, so the first selection
    // mode set matches what a description that leaves the setting out expects.
    m_extendedSelect = row.setting(desc::SettingId::ExtendedSelect)->fallback.number != 0;
    takeSelectionMode();
    // Every row is as high as the font makes one, so Qt need not measure each.
    setUniformItemSizes(true);
    layOutColumns();
    // The signal also fires for selection changes the code makes. The m_quiet count stops those
    // from reaching OnClick.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_quiet && OnClick)
            OnClick(this);
    });
}

bool TListBox::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Items: setItems(values::toStringList(s)); break;
    // Only the index is stored here. The break falls through to the check below, which selects it
    // once there are enough items.
    case desc::SettingId::ItemIndex: m_chosen = values::toInt(s); break;
    case desc::SettingId::MultiSelect: setMultiSelect(values::toBool(s)); return true;
    case desc::SettingId::ExtendedSelect: setExtendedSelect(values::toBool(s)); return true;
    case desc::SettingId::Sorted: setSorted(values::toBool(s)); break;
    case desc::SettingId::Columns: setColumns(values::toInt(s)); return true;
    case desc::SettingId::OnClick: OnClick = context.handler(s.number()); return true;
    case desc::SettingId::OnDblClick: OnDblClick = context.handler(s.number()); return true;
    default: return TControl::apply(s, context);
    }
    // The check runs again after Items and Sorted, so an index given first takes effect when the
    // items arrive. A negative index passes the check and clears the selection in single mode.
    if (m_chosen && *m_chosen < count())
        setItemIndex(*m_chosen);
    return true;
}

QStringList TListBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << item(i)->text();
    return items;
}

void TListBox::setItems(const QStringList& items)
{
    // Clearing the list changes the selection. The quiet count keeps that change from firing
    // OnClick.
    ++m_quiet;
    clear();
    addItems(m_sorted ? inListOrder(items) : items);
    --m_quiet;
    // The grid height is measured from row 0, so the columns are laid out again once the items are
    // in.
    layOutColumns();
}

int TListBox::ItemIndex() const
{
    if (m_multiSelect)
        return currentRow();
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

void TListBox::setItemIndex(int index)
{
    ++m_quiet;
    const QModelIndex at = model()->index(index, 0);
    // When several items can be selected, this only moves the focus and leaves the selection
    // alone.
    if (m_multiSelect)
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    else if (at.isValid())
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    else
        clearSelection();
    --m_quiet;
}

bool TListBox::Selected(int index) const
{
    const QListWidgetItem* at = item(index);
    return at && at->isSelected();
}

void TListBox::setSelected(int index, bool on)
{
    if (QListWidgetItem* at = item(index)) {
        ++m_quiet;
        // In single mode, selecting goes through setItemIndex, so the previous item is deselected
        // and the focus moves with the selection. The nested quiet count stays balanced.
        if (on && !m_multiSelect)
            setItemIndex(index);
        else
            at->setSelected(on);
        --m_quiet;
    }
}

void TListBox::setMultiSelect(bool on)
{
    m_multiSelect = on;
    takeSelectionMode();
}

void TListBox::setExtendedSelect(bool on)
{
    m_extendedSelect = on;
    takeSelectionMode();
}

void TListBox::takeSelectionMode()
{
    ++m_quiet;
    if (!m_multiSelect)
        setSelectionMode(QAbstractItemView::SingleSelection);
    else
        setSelectionMode(m_extendedSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::MultiSelection);
    --m_quiet;
}

void TListBox::setSorted(bool on)
{
    if (on == m_sorted)
        return;
    m_sorted = on;
    // Turning sorting off leaves the items in their present order.
    if (!on)
        return;
    // The items move; what is selected, and which one has the focus, stays with its item.
    ++m_quiet;
    QListWidgetItem* current = currentItem();
    struct Taken {
        QListWidgetItem* item;
        bool selected;
    };
    std::vector<Taken> items;
    while (count() > 0) {
        // The selected flag is read before the item is taken, since taking an item drops it from
        // the selection.
        const bool selected = item(0)->isSelected();
        items.push_back({takeItem(0), selected});
    }
    std::stable_sort(items.begin(), items.end(), [](const Taken& a, const Taken& b) {
        return a.item->text().compare(b.item->text(), Qt::CaseInsensitive) < 0;
    });
    for (const Taken& t : items) {
        addItem(t.item);
        t.item->setSelected(t.selected);
    }
    if (current)
        selectionModel()->setCurrentIndex(indexFromItem(current), QItemSelectionModel::NoUpdate);
    --m_quiet;
}

void TListBox::setColumns(int columns)
{
    // A negative count is treated as 0, which means a single scrolling column.
    m_columns = std::max(columns, 0);
    layOutColumns();
}

void TListBox::layOutColumns()
{
    if (m_columns == 0) {
        setFlow(QListView::TopToBottom);
        setWrapping(false);
        setGridSize(QSize());
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return;
    }
    // Columns of an equal share of the box, each as wide as the box divides into them.
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const int rowHeight = count() > 0 ? sizeHintForRow(0) : fontMetrics().height();
    // Each column is the viewport width divided by the column count. For example, 300 pixels and 3
    // columns give cells 100 wide. A viewport narrower than the count divides to 0, and std::max
    // raises it to 1.
    setGridSize(QSize(std::max(1, viewport()->width() / m_columns), rowHeight));
}

void TListBox::keyboardSearch(const QString& text)
{
    const int row = typeahead::nextItem({m_typed, m_typedAt}, text, currentRow(), count(), [this](int i) { return item(i)->text(); });
    // As a move there by the arrows: it selects, or where Space selects, only moves the focus.
    if (row >= 0)
        setCurrentIndex(model()->index(row, 0));
}

void TListBox::keyPressEvent(QKeyEvent* e)
{
    const QModelIndex before = currentIndex();
    QListWidget::keyPressEvent(e);
    // A move onto the item the focus is already on, nothing selected (Home where the focus
    // came onto the first item), selects it as any move does where the moves select.
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: break;
    default: return;
    }
    const QModelIndex now = currentIndex();
    // The extra select is skipped when the mode toggles items one at a time, when a modifier other
    // than the keypad is held, when the focus actually moved, when there is no current item, or
    // when the current item is already selected.
    if (selectionMode() == QAbstractItemView::MultiSelection || (e->modifiers() & ~Qt::KeypadModifier) || now != before
        || !now.isValid() || selectionModel()->isSelected(now))
        return;
    // ClearAndSelect leaves only this item selected, as a plain arrow move would.
    selectionModel()->select(now, QItemSelectionModel::ClearAndSelect);
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QListWidget::mouseDoubleClickEvent(e);
    // Only the left button fires OnDblClick, and only after Qt's own double-click handling has
    // run.
    if (e->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this);
}

void TListBox::resizeEvent(QResizeEvent* e)
{
    QListWidget::resizeEvent(e);
    // The cell width follows the viewport width, so a resize in column mode recomputes the grid.
    if (m_columns > 0)
        layOutColumns();
}

void TListBox::changeEvent(QEvent* e)
{
    QListWidget::changeEvent(e);
    // A new font changes the row height that the grid cells use.
    if (e->type() == QEvent::FontChange && m_columns > 0)
        layOutColumns();
}

QAccessibleInterface* TListBox::accessibleInterface()
{
    return new ListInterface(this);
}
