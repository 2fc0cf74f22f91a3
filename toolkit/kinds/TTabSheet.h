#pragma once

#include "TControl.h"

#include "toolkit/form/Docking.h"

#include <QWidget>

class TPageControl;

// One page of a page control: its caption on its tab, its controls on the page area. Its bounds
// are the page control's page area, not settings of its own, and it never holds the focus.
class TTabSheet : public QWidget, public TControl, public form::HoldsControls {
public:
    explicit TTabSheet(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    bool adopt(TComponent& child) override;
    form::Docking& docking() override { return m_docking; }
    QAccessibleInterface* accessibleInterface() override;

    QString Caption() const { return m_caption; }
    bool TabVisible() const { return m_tabVisible; }
    // The page control it is a page of; nullptr until one adopts it.
    TPageControl* pageControl() const { return m_pageControl; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class TPageControl;
    void layOutChildren();

    QString m_caption;
    bool m_tabVisible = true;
    TPageControl* m_pageControl = nullptr;
    form::Docking m_docking{childControls(), [this] { layOutChildren(); }};
};
