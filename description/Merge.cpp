/*
 * Applies a layer's tree of changes to a window's tree of components in place, recursing into each
 * child a change names. Within one change, the settings come first, then the nested changes, then
 * the insertions beside their anchors, then the appended children. A child named by a change or an
 * insertion that the window lacks either throws at once or, when a fault list is given, is
 * recorded and skipped with everything it holds.
 */
#include "Merge.h"
#include "Error.h"

#include <algorithm>

namespace desc {

namespace {

// Throws the fault; or keeps it, when the caller collects them, so that the rest goes on.
void report(Diagnostic d, std::vector<Diagnostic>* faults)
{
    // A null list means the first fault throws.
    if (!faults)
        throw DescriptionError(std::move(d));
    faults->push_back(std::move(d));
}

void applyChange(Component& target, const Change& change, std::vector<Diagnostic>* faults)
{
    for (const auto& s : change.settings)
        target.set(s);

    for (const auto& child : change.changes) {
        // Children are matched by name; the first child with that name is used.
        auto it = std::find_if(target.children.begin(), target.children.end(),
                               [&](const Component& o) { return o.name == child.target; });
        if (it == target.children.end()) {
            report({child.pos, quoted(target.name) + " has no child " + quoted(child.target) + " to change"}, faults);
            continue;
        }
        applyChange(*it, child, faults);
    }

    for (const auto& ins : change.insertions) {
        auto it = std::find_if(target.children.begin(), target.children.end(),
                               [&](const Component& o) { return o.name == ins.anchor; });
        if (it == target.children.end()) {
            report({ins.pos, quoted(target.name) + " has no child " + quoted(ins.anchor) + " to insert "
                                 + (ins.where == Insertion::Where::Before ? "before" : "after")},
                   faults);
            continue;
        }
        // For After, the iterator moves one past the anchor, so the objects land right after it in
        // their own order.
        if (ins.where == Insertion::Where::After)
            ++it;
        target.children.insert(it, ins.objects.begin(), ins.objects.end());
    }

    target.children.insert(target.children.end(), change.appended.begin(), change.appended.end());
}

void apply(Component& window, const Change& layer, std::vector<Diagnostic>* faults)
{
    // A layer for another window changes nothing.
    if (layer.target != window.name) {
        report({layer.pos, "the layer changes " + quoted(layer.target) + ", but the window is " + quoted(window.name)}, faults);
        return;
    }
    applyChange(window, layer, faults);
}

}  // namespace

void applyLayer(Component& window, const Change& layer)
{
    apply(window, layer, nullptr);
}

std::vector<Diagnostic> applyLayerReportingAll(Component& window, const Change& layer)
{
    std::vector<Diagnostic> faults;
    apply(window, layer, &faults);
    // Changes apply before insertions, whatever their order in the file; the faults keep the file's.
    std::stable_sort(faults.begin(), faults.end(), [](const Diagnostic& a, const Diagnostic& b) {
        // Faults are ordered by line, then column; the sort is stable, so faults at the same place
        // keep the order they were found in.
        return a.pos.line != b.pos.line ? a.pos.line < b.pos.line : a.pos.column < b.pos.column;
    });
    return faults;
}

}  // namespace desc
