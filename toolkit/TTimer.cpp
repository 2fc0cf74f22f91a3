/*
 * A timer component whose Enabled, Interval and OnTimer settings each rearm the underlying QTimer;
 * on timeout it calls OnTimer.
 */
#include "TTimer.h"
#include "Values.h"

TTimer::TTimer(QObject* parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (OnTimer)
            OnTimer(this);
    });
}

bool TTimer::applySetting(const desc::Setting& s, const SettingContext& context)
{
    if (s.path == "Enabled")
        m_enabled = values::toBool(s.value);
    else if (s.path == "Interval")
        m_interval = values::toInt(s.value);
    else if (s.path == "OnTimer")
        OnTimer = context.handler(s.value.text);
    else
        return TComponent::applySetting(s, context);
    rearm();
    return true;
}

void TTimer::rearm()
{
    // The timer runs only when it is enabled, has a positive interval and has a bound handler. Any
    // other combination stops it, so a zero interval never fires.
    if (m_enabled && m_interval > 0 && OnTimer)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}
