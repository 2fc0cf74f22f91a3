#include "TMenuItem.h"
#include "Values.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QStyleOptionMenuItem>

namespace {

// Qt draws a round mark only for the actions of an exclusive action group, whose rules for
// checking are not the items' own: the menu asks the item instead.
class ItemMenu : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override
    {
        QMenu::initStyleOption(option, action);
        if (const auto* item = dynamic_cast<const TMenuItem*>(action->parent()); item && item->RadioItem())
            option->checkType = QStyleOptionMenuItem::Exclusive;
    }
};

}  // namespace

TMenuItem::TMenuItem(QObject* parent)
    : QObject(parent)
    , TComponent(desc::KindId::TMenuItem)
    , m_action(new QAction(this))
{
    connect(m_action, &QAction::triggered, this, [this] { clicked(); });
}

TMenuItem::~TMenuItem()
{
    // The submenu is a popup window of the form's, and goes with the item that fills it.
    delete m_menu;
}

QMenu* TMenuItem::makeMenu(QWidget* parent)
{
    return new ItemMenu(parent);
}

bool TMenuItem::adoptInto(TComponent& child, std::vector<TMenuItem*>& items, QMenu* menu)
{
    auto* item = dynamic_cast<TMenuItem*>(&child);
    if (!item)
        return false;
    items.push_back(item);
    item->m_siblings = &items;
    if (menu)
        menu->addAction(item->m_action);
    return true;
}

bool TMenuItem::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    using enum desc::SettingId;
    switch (s.setting) {
    case Caption:
        m_caption = values::toString(s);
        m_action->setSeparator(isSeparator());
        m_action->setText(m_caption);
        return true;
    case Checked: setChecked(values::toBool(s)); return true;
    case Enabled: m_action->setEnabled(values::toBool(s)); return true;
    case Visible: m_action->setVisible(values::toBool(s)); return true;
    case Hint: m_action->setStatusTip(values::toString(s)); return true;
    case OnClick: this->OnClick = context.handler(s.number()); return true;
    case ShortCut:
        // Validation has read the text already; Qt reads the same portable key names.
        m_shortCut = values::toString(s);
        m_action->setShortcut(QKeySequence::fromString(m_shortCut, QKeySequence::PortableText));
        return true;
    case AutoCheck: m_autoCheck = values::toBool(s); break;
    case RadioItem: m_radioItem = values::toBool(s); break;
    case GroupIndex: m_groupIndex = values::toInt(s); break;
    default: return TComponent::apply(s, context);
    }
    // Whichever setting comes last makes the item a checked radio item: the group follows it.
    setChecked(m_checked);
    return true;
}

bool TMenuItem::adopt(TComponent& child)
{
    if (!dynamic_cast<TMenuItem*>(&child))
        return false;
    if (!m_menu) {
        m_menu = makeMenu(qobject_cast<QWidget*>(parent()));
        m_menu->setObjectName(objectName());
        m_action->setMenu(m_menu);
    }
    return adoptInto(child, m_items, m_menu);
}

bool TMenuItem::Enabled() const
{
    return m_action->isEnabled();
}

bool TMenuItem::Visible() const
{
    return m_action->isVisible();
}

QString TMenuItem::Hint() const
{
    return m_action->statusTip();
}

void TMenuItem::setChecked(bool on)
{
    m_checked = on;
    // A plain command says it can be checked only once it may be: screen readers tell it.
    m_action->setCheckable(m_checked || m_autoCheck || m_radioItem);
    m_action->setChecked(m_checked);
    keepGroup();
}

void TMenuItem::keepGroup()
{
    if (!m_checked || !m_radioItem || !m_siblings)
        return;
    for (TMenuItem* other : *m_siblings)
        if (other != this && other->m_checked && other->m_radioItem && other->m_groupIndex == m_groupIndex)
            other->setChecked(false);
}

void TMenuItem::clicked()
{
    // Qt has already turned a checkable action over; what the item shows is its own rule's.
    bool next = m_checked;
    if (m_autoCheck)
        next = m_radioItem || !m_checked;
    setChecked(next);
    if (OnClick)
        OnClick(this);
}
