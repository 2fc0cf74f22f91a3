#pragma once

#include "description/Blueprint.h"
#include "toolkit/kinds/TComponent.h"

#include <functional>
#include <utility>
#include <vector>

class TControl;

namespace form {

// The one builder: walks a window's blueprint, whether the form compiler wrote it as static
// tables or a run-time read resolved it, and makes the window's components with their
// settings. Each component is created by its kind; each setting is applied by its number. It
// knows the window only as a component: the form says how its parts are made and what its
// handlers are.
class Builder : private BuildContext {
public:
    // A component of the window's, of the given kind, owned by the window; nullptr for a kind
    // the window cannot make.
    using MakePart = std::function<TComponent*(desc::KindId kind)>;
    // The window's handler of the given index in the blueprint.
    using Handler = std::function<TNotifyEvent(std::int64_t index)>;

    // What a build made: the form takes it over, and binds its window class's fields to it.
    struct Parts {
        std::vector<TComponent*> components;  // in the blueprint's order
        std::vector<TControl*> controls;      // those of them that are controls, in that order
        // Each component's parent by its index in `components`; kWindowParent for the window's own.
        std::vector<std::int32_t> parents;
    };

    Builder(TComponent& window, MakePart makePart, Handler handler)
        : m_window(window)
        , m_makePart(std::move(makePart))
        , m_handler(std::move(handler))
    {
    }

    // Gives the window its own settings but those that name a part, runs `beforeParts`, creates
    // every component in creation order, then gives the window the rest and each component its
    // settings, so that a reference may name a component created later. A component inside
    // another is adopted by it as it is made. Throws std::logic_error for a kind the window
    // cannot make or a child its parent cannot hold; what was made by then is the window's all
    // the same.
    Parts build(const desc::Blueprint& window, const std::function<void()>& beforeParts);

private:
    TComponent* component(std::int64_t index) const override;
    TNotifyEvent handler(std::int64_t index) const override;

    TComponent& m_window;
    MakePart m_makePart;
    Handler m_handler;
    Parts m_parts;
};

}  // namespace form
