#include "TMainMenu.h"

TMainMenu::TMainMenu(QObject* parent)
    : QObject(parent)
    , TComponent(desc::KindId::TMainMenu)
{
}
