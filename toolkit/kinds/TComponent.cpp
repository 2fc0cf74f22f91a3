#include "TComponent.h"

#include <QObject>

namespace {

// A setting taken on its own names at most one component or handler; it has index 0.
class ByName : public BuildContext {
public:
    ByName(const SettingContext& context, const std::string& name)
        : m_context(context)
        , m_name(name)
    {
    }
    TComponent* component(std::int64_t) const override { return m_context.component(m_name); }
    TNotifyEvent handler(std::int64_t) const override { return m_context.handler(m_name); }

private:
    const SettingContext& m_context;
    const std::string& m_name;
};

}  // namespace

QString TComponent::name() const
{
    return const_cast<TComponent*>(this)->qobject()->objectName();
}

bool TComponent::apply(const desc::ResolvedSetting&, const BuildContext&)
{
    return false;
}

bool TComponent::adopt(TComponent&)
{
    return false;
}

bool TComponent::applySetting(const desc::Setting& setting, const SettingContext& context)
{
    // The kind's own row for the path says which setting it is and of what type; whether the
    // class takes it is apply()'s answer.
    if (!m_kind)
        return false;
    std::vector<std::string_view> lines;
    const desc::IndexOf first = [](const desc::Value&) { return std::int64_t(0); };
    const auto step = desc::resolveSetting(*m_kind, setting, first, lines);
    return step && apply(*step, ByName(context, setting.value.text));
}
