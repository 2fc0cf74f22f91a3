#pragma once

#include "TControl.h"

#include "toolkit/form/Docking.h"

#include <QWidget>

// A panel: button face, an outer and an inner bevel of one pixel each (or none), and its caption
// centred both ways. Not a tab stop; it can still hold the focus, and shows no sign of it.
class TPanel : public QWidget, public TControl, public form::HoldsControls {
public:
    QAccessibleInterface* accessibleInterface() override;
    explicit TPanel(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    bool adopt(TComponent& child) override { return adoptControl(child, *this); }
    form::Docking& docking() override { return m_docking; }

    enum class Cut { None, Lowered, Raised };
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    Cut bevelOuter() const { return m_outer; }
    Cut bevelInner() const { return m_inner; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QString m_caption;
    Cut m_outer;
    Cut m_inner;
    form::Docking m_docking{childControls(), [this] { m_docking.layOut(size()); }};
};
