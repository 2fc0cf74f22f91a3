#pragma once

#include "TComponent.h"

#include <QObject>

#include <vector>

class QMenu;
class QPoint;
class TMenuItem;

// A context menu, for the window and the controls that name it and those inside them that name
// none. AutoPopup lets a right click, the Menu key or Shift+F10 open it; without items it shows
// nothing.
class TPopupMenu : public QObject, public TComponent {
public:
    explicit TPopupMenu(QObject* parent);
    ~TPopupMenu() override;
    QObject* qobject() override { return this; }
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    bool adopt(TComponent& child) override;
    bool AutoPopup() const { return m_autoPopup; }
    TNotifyEvent OnPopup;
    const std::vector<TMenuItem*>& items() const { return m_items; }
    int itemCount() const { return int(m_items.size()); }
    // The menu it shows; nullptr while it has no items.
    QMenu* menu() const { return m_menu; }

    // Raises OnPopup, then shows the menu with its top-left at `global`, unless it has no item
    // to show.
    void Popup(const QPoint& global);

private:
    QMenu* m_menu = nullptr;
    std::vector<TMenuItem*> m_items;
    bool m_autoPopup = true;
};
