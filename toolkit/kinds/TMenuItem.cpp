#include "TMenuItem.h"
#include "Values.h"

#include <QAction>

TMenuItem::TMenuItem(QObject* parent)
    : QObject(parent)
    , TComponent(desc::KindId::TMenuItem)
    , m_action(new QAction(this))
{
    connect(m_action, &QAction::triggered, this, [this] {
        if (OnClick)
            OnClick(this);
    });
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
    case Checked: m_action->setCheckable(true), m_action->setChecked(values::toBool(s)); return true;
    case Enabled: m_action->setEnabled(values::toBool(s)); return true;
    case Visible: m_action->setVisible(values::toBool(s)); return true;
    case Hint: m_action->setStatusTip(values::toString(s)); return true;
    case OnClick: this->OnClick = context.handler(s.number()); return true;
    case ShortCut: m_shortCut = values::toString(s); return true;
    case AutoCheck: m_autoCheck = values::toBool(s); return true;
    case RadioItem: m_radioItem = values::toBool(s); return true;
    case GroupIndex: m_groupIndex = values::toInt(s); return true;
    default: return TComponent::apply(s, context);
    }
}

bool TMenuItem::adopt(TComponent& child)
{
    auto* item = dynamic_cast<TMenuItem*>(&child);
    if (!item)
        return false;
    m_items.push_back(item);
    return true;
}
