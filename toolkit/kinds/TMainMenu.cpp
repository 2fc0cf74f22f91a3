#include "TMainMenu.h"
#include "TMenuItem.h"

TMainMenu::TMainMenu(QObject* parent)
    : QObject(parent)
    , TComponent(desc::KindId::TMainMenu)
{
}

bool TMainMenu::adopt(TComponent& child)
{
    auto* item = dynamic_cast<TMenuItem*>(&child);
    if (!item)
        return false;
    m_items.push_back(item);
    return true;
}
