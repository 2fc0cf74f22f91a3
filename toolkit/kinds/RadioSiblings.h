#pragma once

#include <QObject>

class QWidget;
class TRadioButton;

// The radio buttons of one parent widget. It remembers which of them is checked, so checking
// another unchecks exactly that one and no list of siblings is walked, however large the group.
class RadioSiblings : public QObject {
public:
    // The group of the parent's radio buttons, made with the first of them.
    static RadioSiblings* of(QWidget* parent);

    TRadioButton* checked() const { return m_checked; }
    void setChecked(TRadioButton* button) { m_checked = button; }
    // A button going away must not stay remembered.
    void forget(const TRadioButton* button);

private:
    explicit RadioSiblings(QWidget* parent);

    TRadioButton* m_checked = nullptr;
};
