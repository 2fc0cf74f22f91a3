#pragma once

#include "TControl.h"

#include <QComboBox>

#include <chrono>
#include <variant>

// An edit box, or a read-only box, with a list of items that drops down below it. Its height
// follows its font as an edit box's does. Alt+Down, Alt+Up and F4 open and close the list;
// while it is closed the arrows, and in a read-only box Home, End and typing, choose an item.
class TComboBox : public QComboBox, public TControl {
public:
    explicit TComboBox(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    ArrowKeys arrowKeys() const override { return ArrowKeys::Caret; }
    int heightForTextHeight(int textHeight) const override;
    QAccessibleInterface* accessibleInterface() override;

    // Whether the list is dropped down: Enter and Esc are then the list's, and only close it.
    bool listShown() const;
    // An open list takes Enter and Esc to close itself, before the window's buttons do.
    bool takesEnterAndEsc() const override { return listShown(); }

    QStringList Items() const;
    // New items leave none chosen, and an editable box's text empty.
    void setItems(const QStringList& items);
    // The item whose text the box shows; none where the person has typed another.
    int ItemIndex() const;
    void setItemIndex(int index);
    QString Text() const { return currentText(); }
    // In a read-only box, chooses the item of that text, or none.
    void setText(const QString& text);
    desc::ComboBoxStyle Style() const;
    void setStyle(desc::ComboBoxStyle style);
    using QWidget::setStyle;
    int DropDownCount() const { return maxVisibleItems(); }
    void setDropDownCount(int count) { setMaxVisibleItems(count); }
    bool Sorted() const { return m_sorted; }
    // Sorts the items as they are, and keeps each one given later in its place.
    void setSorted(bool on);
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);

    // What the person does, not what the program sets: OnChange when the text changes, by
    // typing or by choosing an item; OnSelect when an item is chosen.
    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Keeps a key for the open list's own closing, true where it closed the list.
    bool listKey(const QKeyEvent& key);
    void typeAhead(const QString& text);
    void takeLineEdit();
    // What the description chose last, taken again after the items or their order change:
    // it may name an item before the items are given.
    void choose();

    bool m_sorted = false;
    int m_maxLength = 0;
    int m_quiet = 0;
    QString m_typed;
    std::chrono::steady_clock::time_point m_typedAt;
    std::variant<std::monostate, int, QString> m_chosen;
};
