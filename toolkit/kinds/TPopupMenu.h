#pragma once

#include "TComponent.h"

#include <QObject>

#include <vector>

class TMenuItem;

// A context menu. It opens only for a control it is attached to, and with no items it would
// show nothing; controls without one show their standard menu.
class TPopupMenu : public QObject, public TComponent {
public:
    explicit TPopupMenu(QObject* parent);
    QObject* qobject() override { return this; }
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    bool adopt(TComponent& child) override;
    bool AutoPopup() const { return m_autoPopup; }
    TNotifyEvent OnPopup;
    const std::vector<TMenuItem*>& items() const { return m_items; }
    int itemCount() const { return int(m_items.size()); }

private:
    std::vector<TMenuItem*> m_items;
    bool m_autoPopup = true;
};
