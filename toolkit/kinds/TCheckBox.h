#pragma once

#include "TControl.h"

#include <QCheckBox>

// A box with a caption that is checked, unchecked or grayed. A click anywhere on it and Space
// go on to the next state: unchecked, checked, then grayed where it allows it, and unchecked
// again. Every change of state raises the click event, one made by the program too; the state
// a description stores raises none.
class TCheckBox : public QCheckBox, public TControl {
public:
    explicit TCheckBox(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    QAccessibleInterface* accessibleInterface() override;

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    // Checked is State being cbChecked; unchecking leaves cbUnchecked.
    bool Checked() const { return checkState() == Qt::Checked; }
    void setChecked(bool on);
    desc::CheckBoxState State() const;
    void setState(desc::CheckBoxState state);
    // Whether a click or Space goes through grayed. The program may make the box grayed
    // whatever this says.
    bool AllowGrayed() const { return m_allowGrayed; }
    void setAllowGrayed(bool on) { m_allowGrayed = on; }
    // The caption's side: taRightJustify puts it right of the box.
    desc::LeftRight Alignment() const { return m_alignment; }
    void setAlignment(desc::LeftRight alignment);

    TNotifyEvent OnClick;

protected:
    bool hitButton(const QPoint& pos) const override;
    void nextCheckState() override;

private:
    desc::LeftRight m_alignment = desc::LeftRight::taRightJustify;
    bool m_allowGrayed = false;
};
