#include "TMainMenu.h"

TMainMenu::TMainMenu(QObject* parent)
    : QObject(parent)
{
}
