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

bool TComponent::apply(const desc::Step&, const BuildContext&)
{
    return false;
}

bool TComponent::applySetting(const desc::Setting& setting, const SettingContext& context)
{
    // A path means the same setting, of the same type, in every kind that has it; whether this
    // kind has it is apply()'s answer.
    std::vector<std::string_view> lines;
    const desc::IndexOf first = [](const desc::Value&) { return std::int64_t(0); };
    for (int k = 0; k <= int(desc::KindId::TPopupMenu); ++k) {
        if (const auto step = desc::resolveSetting(desc::KindId(k), setting, first, lines))
            return apply(*step, ByName(context, setting.value.text));
    }
    return false;
}
