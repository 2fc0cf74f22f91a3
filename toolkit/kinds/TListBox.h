#pragma once

#include "TControl.h"

#include <QListWidget>

#include <chrono>
#include <optional>

// A list of items in a sunken box, one or several of which are selected. Its rows are as high
// as its font needs; in columns, the items run down each column and on into the next, and the
// list scrolls sideways.
class TListBox : public QListWidget, public TControl {
public:
    explicit TListBox(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    ArrowKeys arrowKeys() const override { return ArrowKeys::Caret; }
    QAccessibleInterface* accessibleInterface() override;

    QStringList Items() const;
    // New items leave none selected.
    void setItems(const QStringList& items);
    // The selected item where one item at most is; where several may be, the one with the
    // focus, which the person moves without selecting.
    int ItemIndex() const;
    void setItemIndex(int index);
    bool Selected(int index) const;
    void setSelected(int index, bool on);
    bool MultiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool on);
    // With MultiSelect: Shift and Ctrl select ranges and add to them, rather than each click
    // and Space turning one item on or off.
    bool ExtendedSelect() const { return m_extendedSelect; }
    void setExtendedSelect(bool on);
    bool Sorted() const { return m_sorted; }
    // Sorts the items as they are, and keeps each one given later in its place.
    void setSorted(bool on);
    // 0 for one column that scrolls down.
    int Columns() const { return m_columns; }
    void setColumns(int columns);

    // OnClick when the person changes the selection, with the mouse or the keys.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    void keyboardSearch(const QString& text) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void takeSelectionMode();
    void layOutColumns();

    bool m_multiSelect = false;
    bool m_extendedSelect = false;
    bool m_sorted = false;
    int m_columns = 0;
    int m_quiet = 0;
    QString m_typed;
    std::chrono::steady_clock::time_point m_typedAt;
    // An index the description gives before its items.
    std::optional<int> m_chosen;
};
