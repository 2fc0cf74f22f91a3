#include "Builder.h"

#include "TForm.h"

#include <stdexcept>
#include <string>

namespace {

QString qstring(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

void Builder::build(const desc::Blueprint& window)
{
    m_form.setObjectName(qstring(window.name));
    // The window's own settings before its parts exist, but those that name a part: each
    // control is then made with the window's font and colours, rather than made and then laid
    // out again for them (an edit lays out its text anew for each font it is given).
    const auto namesAPart = [](const desc::Step& s) { return desc::settingSpec(s.setting).type == desc::Type::Reference; };
    for (const auto& s : window.settings)
        if (!namesAPart(s))
            m_form.apply(s, *this);
    m_form.scaleFontToDisplay();
    m_form.m_components.reserve(window.parts.size());
    for (const auto& part : window.parts) {
        TComponent* c = m_create(part.kind, m_form);
        if (!c)
            throw std::logic_error("no run-time kind " + std::string(desc::kindName(part.kind)));
        c->qobject()->setObjectName(qstring(part.name));
        m_form.m_components.push_back(c);
        if (auto* control = dynamic_cast<TControl*>(c))
            m_form.m_controls.push_back(control);
    }
    for (const auto& s : window.settings)
        if (namesAPart(s))
            m_form.apply(s, *this);
    for (std::size_t i = 0; i < window.parts.size(); ++i)
        for (const auto& s : window.parts[i].settings)
            m_form.m_components[i]->apply(s, *this);
    m_form.bindFields();
}

TComponent* Builder::component(std::int64_t index) const
{
    const auto& all = m_form.m_components;
    return index >= 0 && std::size_t(index) < all.size() ? all[std::size_t(index)] : nullptr;
}

TNotifyEvent Builder::handler(std::int64_t index) const
{
    TForm* form = &m_form;
    return [form, index](TObject* sender) { form->handleEvent(index, sender); };
}
