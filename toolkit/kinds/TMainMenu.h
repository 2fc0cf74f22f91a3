#pragma once

#include "TComponent.h"

#include <QObject>

// A window's main menu. Descriptions give menus no items, and a menu without items draws no
// menu bar and has no shortcut keys, so attaching one leaves the client area whole.
class TMainMenu : public QObject, public TComponent {
public:
    explicit TMainMenu(QObject* parent);
    QObject* qobject() override { return this; }
    int itemCount() const { return 0; }
};
