#pragma once

#include "TControl.h"

#include <QWidget>

// A box outline one pixel wide, lowered by default: shadow at the top and left, highlight at
// the bottom and right, and no fill.
class TBevel : public QWidget, public TControl {
public:
    QAccessibleInterface* accessibleInterface() override;
    explicit TBevel(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;

    bool raised() const { return m_raised; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_raised = false;
    bool m_frame = false;
};
