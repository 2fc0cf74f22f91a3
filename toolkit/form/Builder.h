#pragma once

#include "description/Blueprint.h"
#include "toolkit/kinds/Factory.h"
#include "toolkit/kinds/TComponent.h"

class TForm;

// The one builder: walks a window's blueprint, whether the form compiler wrote it as static
// tables or a run-time read resolved it, and makes the form's components with their settings.
// Each component is created by its kind; each setting is applied by its number.
class Builder : private BuildContext {
public:
    Builder(TForm& form, CreateComponent create)
        : m_form(form)
        , m_create(create)
    {
    }

    // Creates every component in creation order, then gives the form and each component its
    // settings, so that a reference may name a component created later, and binds the window
    // class's fields. Throws std::logic_error for a kind `create` does not have.
    void build(const desc::Blueprint& window);

private:
    TComponent* component(std::int64_t index) const override;
    TNotifyEvent handler(std::int64_t index) const override;

    TForm& m_form;
    CreateComponent m_create;
};
