#include "TRadioGroup.h"
#include "Accessibility.h"
#include "Values.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <algorithm>

namespace {

// One item's button. It never takes the focus: a click gives it to the group and the group's
// focus is drawn on the item it shows on. Qt's exclusivity among the group's buttons keeps one
// checked, and a click on the checked one leaves it so.
class Item : public QRadioButton {
public:
    Item(TRadioGroup& group, int index, const QString& text)
        : QRadioButton(text, &group)
        , m_group(group)
        , m_index(index)
    {
        setFocusPolicy(Qt::NoFocus);
        setAutoExclusive(true);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (m_group.isEnabled())
            m_group.setFocus(Qt::MouseFocusReason);
        QRadioButton::mousePressEvent(e);
    }
    // The whole row is the target, not only the mark and its text.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void nextCheckState() override { m_group.choose(m_index); }
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        if (m_group.hasFocus() && m_group.focusItem() == m_index)
            option.state |= QStyle::State_HasFocus;
        p.drawControl(QStyle::CE_RadioButton, option);
    }

private:
    TRadioGroup& m_group;
    const int m_index;
};

class GroupInterface : public accessibility::ControlInterface {
public:
    explicit GroupInterface(TRadioGroup* group)
        : ControlInterface(group, QAccessible::Grouping)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return accessibility::spoken(static_cast<TRadioGroup*>(widget())->Caption());
        return QAccessibleWidget::text(t);
    }
    QAccessibleInterface* focusChild() const override
    {
        auto* group = static_cast<TRadioGroup*>(widget());
        if (!group->hasFocus() || group->focusItem() < 0)
            return nullptr;
        return QAccessible::queryAccessibleInterface(group->buttons()[std::size_t(group->focusItem())]);
    }
};

}  // namespace

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent)
    , TControl(this, desc::KindId::TRadioGroup)
    , m_columns(int(desc::resolvedDefault(desc::KindId::TRadioGroup, desc::SettingId::Columns).number()))
{
}

bool TRadioGroup::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Caption:
        setCaption(values::toString(s));
        return true;
    case desc::SettingId::Items:
        setItems(values::toStringList(s));
        return true;
    case desc::SettingId::ItemIndex:
        // A stored choice is no person's: nothing is raised, and the items may follow it.
        m_itemIndex = values::toInt(s);
        showChecked();
        return true;
    case desc::SettingId::Columns:
        setColumns(values::toInt(s));
        return true;
    case desc::SettingId::OnClick:
        OnClick = context.handler(s.number());
        return true;
    default:
        return TControl::apply(s, context);
    }
}

void TRadioGroup::setCaption(const QString& caption)
{
    setTitle(caption);
    layOutButtons();
}

void TRadioGroup::setItems(const QStringList& items)
{
    for (QRadioButton* b : m_buttons)
        delete b;
    m_buttons.clear();
    m_items = items;
    m_buttons.reserve(std::size_t(items.size()));
    for (int i = 0; i < int(items.size()); ++i) {
        auto* item = new Item(*this, i, items[i]);
        m_buttons.push_back(item);
        item->show();
    }
    if (m_itemIndex >= int(m_items.size()))
        m_itemIndex = -1;
    showChecked();
    layOutButtons();
}

void TRadioGroup::setItemIndex(int index)
{
    if (index < -1 || index >= int(m_items.size()) || index == m_itemIndex)
        return;
    m_itemIndex = index;
    showChecked();
    if (OnClick)
        OnClick(this);
}

void TRadioGroup::setColumns(int columns)
{
    m_columns = std::max(columns, 1);
    layOutButtons();
}

int TRadioGroup::focusItem() const
{
    if (m_buttons.empty())
        return -1;
    return m_itemIndex >= 0 && m_itemIndex < int(m_buttons.size()) ? m_itemIndex : 0;
}

void TRadioGroup::choose(int index)
{
    const int before = focusItem();
    setItemIndex(index);
    // The focus may have moved without the choice changing: from an unchecked first item.
    if (before != focusItem() || hasFocus()) {
        if (before >= 0 && before < int(m_buttons.size()))
            m_buttons[std::size_t(before)]->update();
        if (const int now = focusItem(); now >= 0) {
            m_buttons[std::size_t(now)]->update();
            if (hasFocus()) {
                QAccessibleEvent focus(m_buttons[std::size_t(now)], QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            }
        }
    }
}

void TRadioGroup::showChecked()
{
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        QRadioButton* b = m_buttons[std::size_t(i)];
        if (i == m_itemIndex) {
            b->setChecked(true);
        } else if (b->isChecked()) {
            // Qt keeps the checked button of an exclusive group checked against any unchecking.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
}

void TRadioGroup::layOutButtons()
{
    if (m_buttons.empty())
        return;
    const QRect area = contentsRect();
    const int count = int(m_buttons.size());
    const int rows = (count + m_columns - 1) / m_columns;
    const int width = area.width() / m_columns;
    const int height = std::max(area.height() / rows, 1);
    // What the rows leave over is shared above and below them; the marks stand clear of the frame
    // by half a line of the group's font.
    const int top = area.top() + (area.height() - rows * height) / 2;
    const int inset = fontMetrics().height() / 2;
    for (int i = 0; i < count; ++i) {
        const int column = i / rows;
        const int row = i % rows;
        m_buttons[std::size_t(i)]->setGeometry(area.left() + column * width + inset, top + row * height,
                                               std::max(width - inset, 1), height);
    }
}

void TRadioGroup::keyPressEvent(QKeyEvent* e)
{
    const int count = int(m_buttons.size());
    if (count == 0 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QGroupBox::keyPressEvent(e);
        return;
    }
    const int at = focusItem();
    switch (e->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        choose((at + 1) % count);
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        choose((at + count - 1) % count);
        break;
    case Qt::Key_Space:
        choose(at);
        break;
    default:
        QGroupBox::keyPressEvent(e);
        return;
    }
    e->accept();
}

void TRadioGroup::paintEvent(QPaintEvent*)
{
    // The focus shows on the item, not round the caption as on a group box of Qt's that has it.
    QStylePainter p(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    p.drawComplexControl(QStyle::CC_GroupBox, option);
}

void TRadioGroup::resizeEvent(QResizeEvent* e)
{
    QGroupBox::resizeEvent(e);
    layOutButtons();
}

void TRadioGroup::focusInEvent(QFocusEvent* e)
{
    QGroupBox::focusInEvent(e);
    if (const int at = focusItem(); at >= 0) {
        m_buttons[std::size_t(at)]->update();
        QAccessibleEvent focus(m_buttons[std::size_t(at)], QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void TRadioGroup::focusOutEvent(QFocusEvent* e)
{
    QGroupBox::focusOutEvent(e);
    if (const int at = focusItem(); at >= 0)
        m_buttons[std::size_t(at)]->update();
}

bool TRadioGroup::event(QEvent* e)
{
    // Qt's group box takes Space for a check box in its caption, which this one has not.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return e->isAccepted();
    }
    const bool done = QGroupBox::event(e);
    // The style sets the contents margins from the frame and the caption's font.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        layOutButtons();
    return done;
}

QAccessibleInterface* TRadioGroup::accessibleInterface()
{
    return new GroupInterface(this);
}
