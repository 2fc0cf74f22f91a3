#pragma once

#include "TComponent.h"

#include <QObject>

#include <vector>

class QAction;

// One item of a menu: a command, a separator (the caption "-"), or a submenu of the items inside
// it. Its action is what a menu bar or a popup menu shows, and what its shortcut fires.
class TMenuItem : public QObject, public TComponent {
public:
    explicit TMenuItem(QObject* parent);
    QObject* qobject() override { return this; }
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    bool adopt(TComponent& child) override;

    QAction* action() const { return m_action; }
    const std::vector<TMenuItem*>& items() const { return m_items; }
    QString Caption() const { return m_caption; }
    bool isSeparator() const { return m_caption == QLatin1String("-"); }
    QString ShortCut() const { return m_shortCut; }
    bool AutoCheck() const { return m_autoCheck; }
    bool RadioItem() const { return m_radioItem; }
    int GroupIndex() const { return m_groupIndex; }
    TNotifyEvent OnClick;

private:
    QAction* m_action;
    QString m_caption;
    QString m_shortCut;
    bool m_autoCheck = false;
    bool m_radioItem = false;
    int m_groupIndex = 0;
    std::vector<TMenuItem*> m_items;
};
