#pragma once

#include "tools/formview/editing/Selection.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace formview {

class Designer;

// Every component of the window as its files nest them, the window at the top: timers, menus and
// menu items too, which the window shows nothing of to click. Selecting rows selects their
// components in the window, and what is selected there is selected here. Menu items and a status
// bar's panels are made and put in order here, each change one edit: Insert adds an item to the
// selected menu, or to the selected item as its submenu, and a panel to the selected status bar,
// or to the bar of the selected panel, after its last; Delete removes the selection; Alt+Up and Alt+Down move the
// selected component before the sibling above it or after the one below, as they move a line in
// an editor, since Ctrl with the arrows moves the current row without selecting it, as in every
// list. The buttons below do the same with the mouse.
class Outline : public QWidget {
public:
    Outline(Designer& designer, QWidget* parent);
    ~Outline() override;

    QTreeWidget* tree() const { return m_tree; }

    void addItem();
    void removeSelected();
    void moveSelected(Selection::Direction direction);

private:
    // What a row shows, and the component it stands for.
    struct Row {
        int depth;
        QString name;
        QString text;

        bool operator==(const Row&) const = default;
    };

    void rebuild();
    // The designer's selection, shown here.
    void showSelection();
    // The rows selected, made the designer's selection.
    void takeSelection();
    void enableButtons();
    // The one component selected, or an empty string.
    QString single() const;

    Designer& m_designer;
    QTreeWidget* m_tree;
    QToolButton* m_add;
    QToolButton* m_up;
    QToolButton* m_down;
    QToolButton* m_remove;
    std::vector<Row> m_rows;
    QHash<QString, QTreeWidgetItem*> m_items;
    bool m_showing = false;
};

}  // namespace formview
