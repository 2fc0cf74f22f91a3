#pragma once

#include "TControl.h"

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QRadioButton;

// A group box with a radio button for each of its items, of which one at most is checked. The
// group, not its buttons, holds the focus: it is one tab stop, shown on its checked item or
// else its first, and the arrow keys move and check within it, round past either end.
class TRadioGroup : public QGroupBox, public TControl {
public:
    explicit TRadioGroup(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    QAccessibleInterface* accessibleInterface() override;

    // The group keeps the arrows: they move among its items, not to the next control.
    ArrowKeys arrowKeys() const override { return ArrowKeys::Caret; }

    QString Caption() const { return title(); }
    void setCaption(const QString& caption);
    QStringList Items() const { return m_items; }
    // New buttons for the items; the checked one stays checked where it is still an item.
    void setItems(const QStringList& items);
    int ItemIndex() const { return m_itemIndex; }
    // Checks the item (none for -1) and raises OnClick where that changes which one is, as a
    // radio button checked by the program does.
    void setItemIndex(int index);
    int Columns() const { return m_columns; }
    void setColumns(int columns);

    // The radio button of each item, in the items' order.
    const std::vector<QRadioButton*>& buttons() const { return m_buttons; }
    // The item the focus shows on while the group has it: the checked one, or else the first;
    // -1 without items.
    int focusItem() const;
    // A person's choice, by click, arrow or Space: checks the item and raises OnClick where
    // that changes which one is checked.
    void choose(int index);

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool event(QEvent* e) override;

private:
    // Columns filled one after the other, top to bottom, inside the frame and below the caption.
    void layOutButtons();
    // Checks the item's button and no other, raising nothing.
    void showChecked();

    QStringList m_items;
    std::vector<QRadioButton*> m_buttons;
    int m_itemIndex = -1;
    int m_columns = 1;
};
