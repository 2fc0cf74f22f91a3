#pragma once

#include "TComponent.h"

#include <QObject>

#include <vector>

class TMenuItem;

// A window's main menu. Descriptions give menus no items, and a menu without items draws no
// menu bar and has no shortcut keys, so attaching one leaves the client area whole.
class TMainMenu : public QObject, public TComponent {
public:
    explicit TMainMenu(QObject* parent);
    QObject* qobject() override { return this; }
    bool adopt(TComponent& child) override;
    const std::vector<TMenuItem*>& items() const { return m_items; }
    int itemCount() const { return int(m_items.size()); }

private:
    std::vector<TMenuItem*> m_items;
};
