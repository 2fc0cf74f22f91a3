#include "TPopupMenu.h"
#include "TMenuItem.h"
#include "Values.h"

TPopupMenu::TPopupMenu(QObject* parent)
    : QObject(parent)
    , TComponent(desc::KindId::TPopupMenu)
{
}

bool TPopupMenu::adopt(TComponent& child)
{
    auto* item = dynamic_cast<TMenuItem*>(&child);
    if (!item)
        return false;
    m_items.push_back(item);
    return true;
}

bool TPopupMenu::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::AutoPopup: m_autoPopup = values::toBool(s); return true;
    case desc::SettingId::OnPopup: OnPopup = context.handler(s.number()); return true;
    default: return TComponent::apply(s, context);
    }
}
