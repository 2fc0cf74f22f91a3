#include "TPopupMenu.h"

TPopupMenu::TPopupMenu(QObject* parent)
    : QObject(parent)
    , TComponent(desc::KindId::TPopupMenu)
{
}
