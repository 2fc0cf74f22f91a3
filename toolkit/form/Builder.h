#pragma once

#include "description/Blueprint.h"
#include "toolkit/kinds/Factory.h"
#include "toolkit/kinds/TComponent.h"

#include <functional>
#include <vector>

class TControl;
class TForm;

// The one builder: walks a window's blueprint, whether the form compiler wrote it as static
// tables or a run-time read resolved it, and makes the form's components with their settings.
// Each component is created by its kind; each setting is applied by its number.
class Builder : private BuildContext {
public:
    // What a build made: the form takes it over, and binds its window class's fields to it.
    struct Parts {
        std::vector<TComponent*> components;  // in the blueprint's order
        std::vector<TControl*> controls;      // those of them that are controls, in that order
    };

    Builder(TForm& form, CreateComponent create)
        : m_form(form)
        , m_create(create)
    {
    }

    // Gives the form its own settings but those that name a part, runs `beforeParts`, creates
    // every component in creation order, then gives the form the rest and each component its
    // settings, so that a reference may name a component created later. Throws
    // std::logic_error for a kind `create` does not have; what was made by then is the form's
    // children all the same.
    Parts build(const desc::Blueprint& window, const std::function<void()>& beforeParts);

private:
    TComponent* component(std::int64_t index) const override;
    TNotifyEvent handler(std::int64_t index) const override;

    TForm& m_form;
    CreateComponent m_create;
    Parts m_parts;
};
