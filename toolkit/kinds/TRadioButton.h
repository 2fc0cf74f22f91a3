#pragma once

#include "TControl.h"

#include <QPointer>
#include <QRadioButton>

class RadioSiblings;

// A radio button in the group of every radio button with the same parent. Qt's own exclusive
// groups and arrow-key moves are off: checking is this class's rule, moving is the form's.
// The group knows its checked button, so a check costs the same in a group of any size.
class TRadioButton : public QRadioButton, public TControl {
public:
    QAccessibleInterface* accessibleInterface() override;
    explicit TRadioButton(QWidget* parent);
    ~TRadioButton() override;
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;

    bool Checked() const { return isChecked(); }
    // Marks this button checked and a tab stop, unchecks the group's checked button, then
    // raises the click event. A button already checked changes nothing.
    void check();

    bool isTabStop() const override { return isChecked(); }
    const void* tabGroup() const override;
    const TControl* tabStopOfGroup() const override;
    void arrivedByArrowKey() override;

    TNotifyEvent OnClick;

protected:
    bool event(QEvent* e) override;
    bool hitButton(const QPoint& pos) const override;
    void nextCheckState() override;

private:
    void uncheck();

    // The group goes with the parent, which may delete it before its later children.
    QPointer<RadioSiblings> m_group;
};
