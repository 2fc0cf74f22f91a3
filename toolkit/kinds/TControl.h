#pragma once

#include "TComponent.h"

#include <QRect>

class QAccessibleInterface;
class QWidget;

enum class TAlign { None, Bottom };

// What an arrow key does while a control has the focus.
enum class ArrowKeys {
    Caret,     // the control keeps them for its own use (edits, the memo)
    Navigate,  // the form moves the focus along the tab order (buttons, radio buttons, the panel)
    Swallow,   // the control keeps them and does nothing with them (the chart)
};

// The part of every visual control that the form's rules work on: the stored bounds, docking,
// the tab order and whether the control is a tab stop.
class TControl : public TComponent {
public:
    // The kind's row gives the control its look and whether it is a tab stop.
    TControl(QWidget* self, desc::KindId kind);

    QWidget* widget() const { return m_widget; }
    QObject* qobject() override;
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;

    // Bounds in the form's client coordinates: what the description says, after load-time
    // scaling, and for docked controls what the form's layout last gave them.
    QRect bounds() const { return m_bounds; }
    void setBounds(const QRect& r);
    int Left() const { return m_bounds.left(); }
    int Top() const { return m_bounds.top(); }
    int Width() const { return m_bounds.width(); }
    int Height() const { return m_bounds.height(); }

    TAlign Align() const { return m_align; }

    // Windowed controls can hold the keyboard focus; the others (images, bevels, speed buttons)
    // are drawn on the form and never can.
    bool windowed() const { return m_windowed; }
    virtual ArrowKeys arrowKeys() const { return ArrowKeys::Navigate; }
    virtual bool isTabStop() const { return m_tabStop; }
    // Controls of a group with at most one tab stop among them (the radio buttons of one
    // parent: the checked one) name the group and that stop, so that Tab passes a run of them
    // in one step however large the group; nullptr for a control of no such group.
    virtual const void* tabGroup() const { return nullptr; }
    virtual const TControl* tabStopOfGroup() const { return nullptr; }
    void setTabStop(bool on) { m_tabStop = on; }
    int TabOrder() const { return m_tabOrder; }
    bool hasTabOrder() const { return m_tabOrder >= 0; }

    // What screen readers are told of the control, where the Qt widget it is would not say what
    // it is; nullptr leaves it to Qt. Each call makes a new interface, which Qt then owns.
    virtual QAccessibleInterface* accessibleInterface() { return nullptr; }

    // The form calls this after an arrow key has moved the focus here.
    virtual void arrivedByArrowKey() {}

    // Controls whose height follows their font return it for the given text height.
    virtual int heightForTextHeight(int textHeight) const;

    // Whether the control shows the colour of what it stands on, as a panel or a radio button
    // does, rather than the system's face whatever the window's colour, as a button does.
    virtual bool takesParentColor() const { return true; }

    // Shows the hint only when the control asks for hints and has a hint text.
    enum class Hints { Shown, NotShown };
    void updateHint(Hints form);

private:
    QWidget* m_widget;
    const bool m_windowed;
    QRect m_bounds;
    bool m_tabStop = false;
    TAlign m_align = TAlign::None;
    int m_tabOrder = -1;
    QString m_hint;
    bool m_showHint = false;
    bool m_parentShowHint = true;
};
