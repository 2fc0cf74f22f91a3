#pragma once

#include "TComponent.h"

#include <QTimer>

// A timer component. It is armed only while it is enabled, has an interval and has a tick
// handler: with no handler there is nothing to tell, so it never fires.
class TTimer : public QObject, public TComponent {
public:
    explicit TTimer(QObject* parent);
    QObject* qobject() override { return this; }
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;

    bool Enabled() const { return m_enabled; }
    int Interval() const { return m_interval; }
    bool isArmed() const { return m_timer.isActive(); }

    TNotifyEvent OnTimer;

private:
    void rearm();

    QTimer m_timer;
    bool m_enabled;
    int m_interval;
};
