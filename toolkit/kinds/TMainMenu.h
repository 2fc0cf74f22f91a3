#pragma once

#include "TComponent.h"

#include <QObject>

#include <functional>
#include <vector>

class QMenuBar;
class QWidget;
class TMenuItem;

// A window's main menu: its top items make the bar along the top of the window, and the
// items inside them the menus that drop from it. A menu without items makes no bar, so the
// client area keeps the window's whole height.
class TMainMenu : public QObject, public TComponent {
public:
    explicit TMainMenu(QObject* parent);
    QObject* qobject() override { return this; }
    bool adopt(TComponent& child) override;
    const std::vector<TMenuItem*>& items() const { return m_items; }
    int itemCount() const { return int(m_items.size()); }

    // The bar of the top items on `window`, made once the items are; none for a menu without
    // items. `changed` runs when a top item is shown or hidden, as the bar may come or go.
    QMenuBar* makeBar(QWidget& window, std::function<void()> changed);
    QMenuBar* bar() const { return m_bar; }
    // Lays the bar along the top of a window `width` wide: the height it takes, 0 where it shows
    // no item.
    int placeBar(int width);

    // The shown top item whose mnemonic is `key`, which Alt with the key opens, or chooses where
    // the item has no menu; nullptr where none has it.
    TMenuItem* itemOfMnemonic(int key) const;
    void open(TMenuItem& top);
    // F10: the bar's first item highlighted, as Alt alone does, or the bar left again.
    void toggleBar();

private:
    std::vector<TMenuItem*> m_items;
    QMenuBar* m_bar = nullptr;
};
