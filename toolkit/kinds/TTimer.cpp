/*
 * Wraps a QTimer whose timeout calls the OnTimer handler, and after every setting it takes
 * re-decides whether the timer runs, so the running state always follows Enabled, Interval and the
 * handler together.
 */
#include "TTimer.h"
#include "Values.h"

TTimer::TTimer(QObject* parent)
    : QObject(parent)
    , TComponent(desc::KindId::TTimer)
    , m_enabled(values::toBool(desc::resolvedDefault(desc::KindId::TTimer, desc::SettingId::Enabled)))
    , m_interval(values::toInt(desc::resolvedDefault(desc::KindId::TTimer, desc::SettingId::Interval)))
{
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (OnTimer)
            OnTimer(this);
    });
}

bool TTimer::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Enabled: m_enabled = values::toBool(s); break;
    case desc::SettingId::Interval: m_interval = values::toInt(s); break;
    // The handler is looked up in the build context by the setting's number.
    case desc::SettingId::OnTimer: OnTimer = context.handler(s.number()); break;
    default: return TComponent::apply(s, context);
    }
    // Settings come one at a time, so the timer is decided again after each; an Interval of 0
    // stops it even while enabled with a handler.
    rearm();
    return true;
}

void TTimer::rearm()
{
    // start restarts the count, so any of these settings begins a full interval again.
    if (m_enabled && m_interval > 0 && OnTimer)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}
