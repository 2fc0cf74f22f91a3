#pragma once

#include "TControl.h"

#include <QWidget>

// A tool button drawn on the form: a raised face with its caption on one line. It never takes
// the focus; disabled, it ignores the mouse and draws its caption etched.
class TSpeedButton : public QWidget, public TControl {
public:
    QAccessibleInterface* accessibleInterface() override;
    explicit TSpeedButton(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;

    QString Caption() const { return m_caption; }
    bool Enabled() const { return isEnabled(); }
    // Drawn pressed: the left button went down here and the pointer is still over it.
    bool isDown() const { return m_tracking && m_over; }

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QString m_caption;
    bool m_tracking = false;
    bool m_over = false;
};
