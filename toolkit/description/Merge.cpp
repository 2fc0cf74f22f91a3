/*
 * Merges a layer into a window by walking its Change tree. For each object, it applies settings
 * first, then nested changes to named children, then insertions around anchors, then appended
 * objects. Any name that cannot be found throws at the change's own position.
 */
#include "Merge.h"
#include "Error.h"

#include <algorithm>

namespace desc {

namespace {

void applyChange(Object& target, const Change& change)
{
    for (const auto& s : change.settings)
        target.set(s);

    // Nested changes run before this change's insertions, so they can only name children that the
    // object already had.
    for (const auto& child : change.changes) {
        auto it = std::find_if(target.children.begin(), target.children.end(),
                               [&](const Object& o) { return o.name == child.target; });
        // A name matches the first child that bears it.
        if (it == target.children.end())
            throw DescriptionError({child.pos, "'" + target.name + "' has no child '" + child.target + "' to change"});
        applyChange(*it, child);
    }

    for (const auto& ins : change.insertions) {
        auto it = std::find_if(target.children.begin(), target.children.end(),
                               [&](const Object& o) { return o.name == ins.anchor; });
        if (it == target.children.end())
            throw DescriptionError({ins.pos, "'" + target.name + "' has no child '" + ins.anchor + "' to insert "
                                                 + (ins.where == Insertion::Where::Before ? "before" : "after")});
        // With After, the objects go just past the anchor and keep the layer's order: children A,B
        // with X,Y inserted after A become A,X,Y,B.
        if (ins.where == Insertion::Where::After)
            ++it;
        // Each insertion searches the children anew, so a later insertion may anchor on an object
        // an earlier one added.
        target.children.insert(it, ins.objects.begin(), ins.objects.end());
    }

    // Appended objects go last, after every insertion.
    target.children.insert(target.children.end(), change.appended.begin(), change.appended.end());
}

}  // namespace

void applyLayer(Object& window, const Change& layer)
{
    // Only the root is matched against the window's name; nested changes are matched by child
    // name.
    if (layer.target != window.name)
        throw DescriptionError({layer.pos, "the layer changes '" + layer.target + "', but the window is '" + window.name + "'"});
    applyChange(window, layer);
}

}  // namespace desc
