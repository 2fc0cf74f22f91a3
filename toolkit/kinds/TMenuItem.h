#pragma once

#include "TComponent.h"

#include <QObject>

#include <vector>

class QAction;
class QMenu;
class QWidget;

// One item of a menu: a command, a separator (the caption "-"), or a submenu of the items inside
// it. Its action is what a menu bar or a popup menu shows, and what its shortcut fires.
class TMenuItem : public QObject, public TComponent {
public:
    explicit TMenuItem(QObject* parent);
    ~TMenuItem() override;
    QObject* qobject() override { return this; }
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    bool adopt(TComponent& child) override;

    QAction* action() const { return m_action; }
    const std::vector<TMenuItem*>& items() const { return m_items; }
    // The submenu of the items inside this one; nullptr while it has none.
    QMenu* menu() const { return m_menu; }
    QString Caption() const { return m_caption; }
    bool isSeparator() const { return m_caption == QLatin1String("-"); }
    QString ShortCut() const { return m_shortCut; }
    bool Checked() const { return m_checked; }
    // Checking a radio item unchecks the other radio items of its group in the same menu.
    void setChecked(bool on);
    bool AutoCheck() const { return m_autoCheck; }
    bool RadioItem() const { return m_radioItem; }
    int GroupIndex() const { return m_groupIndex; }
    bool Enabled() const;
    bool Visible() const;
    QString Hint() const;
    TNotifyEvent OnClick;

    // What a menu that shows these items draws them on: radio items with a round mark. Its
    // parent is `parent`, as a popup window of it.
    static QMenu* makeMenu(QWidget* parent);
    // Puts `item` into the menu of `items`, whose list it keeps, as a menu or an item adopts one.
    static bool adoptInto(TComponent& child, std::vector<TMenuItem*>& items, QMenu* menu);

private:
    // A click, the Enter key or the shortcut: the item checks itself where it says so, then
    // raises OnClick.
    void clicked();
    // A checked radio item is the only checked one of its group among its siblings.
    void keepGroup();

    QAction* m_action;
    QMenu* m_menu = nullptr;
    QString m_caption;
    QString m_shortCut;
    bool m_checked = false;
    bool m_autoCheck = false;
    bool m_radioItem = false;
    int m_groupIndex = 0;
    std::vector<TMenuItem*> m_items;
    // The items of the menu this one is in, itself among them; none until it is adopted.
    const std::vector<TMenuItem*>* m_siblings = nullptr;
};
