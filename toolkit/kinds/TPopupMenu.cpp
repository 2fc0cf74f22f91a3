#include "TPopupMenu.h"
#include "TMenuItem.h"
#include "Values.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <algorithm>

TPopupMenu::TPopupMenu(QObject* parent)
    : QObject(parent)
    , TComponent(desc::KindId::TPopupMenu)
{
}

TPopupMenu::~TPopupMenu()
{
    delete m_menu;
}

bool TPopupMenu::adopt(TComponent& child)
{
    // Made with the first item: a menu of none is no window at all.
    if (!m_menu && dynamic_cast<TMenuItem*>(&child)) {
        m_menu = TMenuItem::makeMenu(qobject_cast<QWidget*>(parent()));
        m_menu->setObjectName(objectName());
    }
    return TMenuItem::adoptInto(child, m_items, m_menu);
}

bool TPopupMenu::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::AutoPopup: m_autoPopup = values::toBool(s); return true;
    case desc::SettingId::OnPopup: OnPopup = context.handler(s.number()); return true;
    default: return TComponent::apply(s, context);
    }
}

void TPopupMenu::Popup(const QPoint& global)
{
    // The handler may show, hide or check items before the menu is measured.
    if (OnPopup)
        OnPopup(this);
    const auto shown = [](const TMenuItem* item) { return item->Visible() && !item->isSeparator(); };
    if (!m_menu || std::none_of(m_items.begin(), m_items.end(), shown))
        return;
    m_menu->popup(global);
}
