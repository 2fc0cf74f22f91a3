#include "TListBox.h"
#include "Accessibility.h"
#include "TypeAhead.h"
#include "Values.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <vector>

namespace {

// Items in the order a sorted list keeps them: letters before their case.
QStringList inListOrder(QStringList items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return items;
}

// The screen reader's list: the selected items' texts are its value, and whether several can
// be selected its states.
class ListInterface : public accessibility::ControlInterface {
public:
    explicit ListInterface(TListBox* list)
        : ControlInterface(list, QAccessible::List)
    {
    }

    TListBox* list() const { return static_cast<TListBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            const QString name = QAccessibleWidget::text(t);
            return name.isEmpty() ? list()->objectName() : name;
        }
        case QAccessible::Value: {
            QStringList chosen;
            for (int i = 0; i < list()->count(); ++i)
                if (list()->Selected(i))
                    chosen << list()->item(i)->text();
            return chosen.join(QStringLiteral(", "));
        }
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiSelectable = list()->MultiSelect();
        s.extSelectable = list()->MultiSelect() && list()->ExtendedSelect();
        return s;
    }
};

}  // namespace

TListBox::TListBox(QWidget* parent)
    : QListWidget(parent)
    , TControl(this, desc::KindId::TListBox)
{
    const desc::KindRow& row = desc::kindRow(desc::KindId::TListBox);
    m_extendedSelect = row.setting(desc::SettingId::ExtendedSelect)->fallback.number != 0;
    takeSelectionMode();
    // Every row is as high as the font makes one, so Qt need not measure each.
    setUniformItemSizes(true);
    layOutColumns();
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_quiet && OnClick)
            OnClick(this);
    });
}

bool TListBox::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Items: setItems(values::toStringList(s)); break;
    case desc::SettingId::ItemIndex: m_chosen = values::toInt(s); break;
    case desc::SettingId::MultiSelect: setMultiSelect(values::toBool(s)); return true;
    case desc::SettingId::ExtendedSelect: setExtendedSelect(values::toBool(s)); return true;
    case desc::SettingId::Sorted: setSorted(values::toBool(s)); break;
    case desc::SettingId::Columns: setColumns(values::toInt(s)); return true;
    case desc::SettingId::OnClick: OnClick = context.handler(s.number()); return true;
    case desc::SettingId::OnDblClick: OnDblClick = context.handler(s.number()); return true;
    default: return TControl::apply(s, context);
    }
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
    ++m_quiet;
    clear();
    addItems(m_sorted ? inListOrder(items) : items);
    --m_quiet;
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
    if (selectionMode() == QAbstractItemView::MultiSelection || (e->modifiers() & ~Qt::KeypadModifier) || now != before
        || !now.isValid() || selectionModel()->isSelected(now))
        return;
    selectionModel()->select(now, QItemSelectionModel::ClearAndSelect);
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QListWidget::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this);
}

void TListBox::resizeEvent(QResizeEvent* e)
{
    QListWidget::resizeEvent(e);
    if (m_columns > 0)
        layOutColumns();
}

void TListBox::changeEvent(QEvent* e)
{
    QListWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange && m_columns > 0)
        layOutColumns();
}

QAccessibleInterface* TListBox::accessibleInterface()
{
    return new ListInterface(this);
}
