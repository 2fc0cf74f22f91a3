#pragma once

#include "TControl.h"

#include "toolkit/form/Docking.h"

#include <QGroupBox>

// A frame with its caption set into the top edge, holding controls. Its children lie on a
// client area inside the frame and below the caption, so that their Left and Top count from
// there. It never holds the focus itself.
class TGroupBox : public QGroupBox, public TControl, public form::HoldsControls {
public:
    explicit TGroupBox(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    bool adopt(TComponent& child) override;
    form::Docking& docking() override { return m_docking; }
    QAccessibleInterface* accessibleInterface() override;

    QString Caption() const { return title(); }
    // Where the children lie, in the group box's coordinates.
    QWidget* clientArea() const { return m_client; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    void placeClient();

    QWidget* m_client;
    form::Docking m_docking{childControls(), [this] { placeClient(); }};
};
