#include "Builder.h"

#include "toolkit/kinds/TControl.h"

#include <QObject>

#include <stdexcept>
#include <string>
#include <utility>

namespace form {

namespace {

QString qstring(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

Builder::Parts Builder::build(const desc::Blueprint& window, const std::function<void()>& beforeParts)
{
    m_window.qobject()->setObjectName(qstring(window.name));
    // The window's own settings before its parts exist, but those that name a part: each
    // control is then made with the window's font and colours, rather than made and then laid
    // out again for them (an edit lays out its text anew for each font it is given).
    const auto namesAPart = [](const desc::ResolvedSetting& s) { return desc::settingRow(s.setting).type == desc::Type::Reference; };
    for (const auto& s : window.settings)
        if (!namesAPart(s))
            m_window.apply(s, *this);
    beforeParts();
    m_parts.components.reserve(window.components.size());
    m_parts.parents.reserve(window.components.size());
    for (const auto& part : window.components) {
        TComponent* c = m_makePart(part.kind);
        if (!c)
            throw std::logic_error("no run-time kind " + std::string(desc::kindName(part.kind)));
        c->qobject()->setObjectName(qstring(part.name));
        m_parts.components.push_back(c);
        m_parts.parents.push_back(part.parent);
        if (part.parent != desc::ResolvedComponent::kWindowParent) {
            TComponent* parent = component(part.parent);
            if (!parent || part.parent >= std::int32_t(m_parts.components.size()) - 1 || !parent->adopt(*c))
                throw std::logic_error(std::string(desc::kindName(part.kind)) + " " + std::string(part.name)
                                       + " cannot go into its parent");
        }
        if (auto* control = dynamic_cast<TControl*>(c))
            m_parts.controls.push_back(control);
    }
    for (const auto& s : window.settings)
        if (namesAPart(s))
            m_window.apply(s, *this);
    for (std::size_t i = 0; i < window.components.size(); ++i)
        for (const auto& s : window.components[i].settings)
            m_parts.components[i]->apply(s, *this);
    return std::exchange(m_parts, {});
}

TComponent* Builder::component(std::int64_t index) const
{
    const auto& all = m_parts.components;
    return index >= 0 && std::size_t(index) < all.size() ? all[std::size_t(index)] : nullptr;
}

TNotifyEvent Builder::handler(std::int64_t index) const
{
    return m_handler(index);
}

}  // namespace form
