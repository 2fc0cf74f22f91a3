#pragma once

#include <QRect>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;
class TControl;

namespace form {

// How one parent lays out its children: the docked ones along its edges, every top dock, then
// every bottom dock across the whole width, each kind in creation order from its edge inwards,
// then the left and right docks in the height that remains, and the client-aligned one in the
// rest; then the others by their anchors. The window's client area and every container lay
// out their children with one of these.
//
// Anchors act once the parent's places are taken: the children where the description puts
// them (scaled) are where they are for the parent's client size then, and each keeps its
// distances to the edges it is anchored to from there. A child given other bounds from
// outside (a handler, the designer) keeps its distances from where it was put.
class Docking {
public:
    // `children` are the parent's, in creation order; `changed` lays the parent out again,
    // run when a docked child is shown, hidden or resized from outside.
    Docking(const std::vector<TControl*>& children, std::function<void()> changed);
    ~Docking();
    Docking(const Docking&) = delete;
    Docking& operator=(const Docking&) = delete;

    // Takes the children's places against a client area of `client`, and tells each child that
    // lays out controls of its own the size it has there. Where the children did not fit that
    // area and it scrolled (`scrolled`), those anchored to the far side keep the room they had.
    void takePlaces(QSize client, Qt::Orientations scrolled = {});
    // For a container whose parent has taken its places: its own size there. Its places are
    // then taken at its next layout, for the client size that size gives.
    void placedAt(QSize outer);
    bool placesTaken() const { return m_taken; }

    // Lays the children out in a client area of `client`. A container passes its own size as
    // `outer` (its page control's, for a page): the client area follows it by fixed margins.
    void layOut(QSize client, QSize outer);
    void layOut(QSize client) { layOut(client, client); }

    // The least client size at which every shown child that is not docked lies inside; the
    // docked ones' sizes added on their side (the left and right ones' widths, the top and
    // bottom ones' heights).
    QSize extent() const;

    // Where the docked children go in `area`, by their current sizes, in the order of
    // `children`; an empty optional for those not docked or hidden.
    static std::vector<std::optional<QRect>> docked(const std::vector<TControl*>& children, const QRect& area);

private:
    // Where a child was and its parent's client size then.
    struct Place {
        QRect at;
        QSize parent;
        QRect laidOut;  // what the layout last gave it
        Qt::Orientations scrolled;
        bool taken = false;
        bool watched = false;
    };
    Place placeOf(std::size_t i) const;
    void take(QSize client, Qt::Orientations scrolled);
    void watch();

    const std::vector<TControl*>& m_children;
    std::function<void()> m_changed;
    std::vector<Place> m_places;
    std::optional<QSize> m_placedAt;
    QSize m_client;  // as last laid out, or as the places were taken
    bool m_taken = false;
    bool m_inLayout = false;
    std::unique_ptr<QObject> m_watch;
};

// A control that lays out controls of its own, which its parent's docking tells where it is
// once the parent's places are taken.
class HoldsControls {
public:
    virtual Docking& docking() = 0;

protected:
    ~HoldsControls() = default;
};

}  // namespace form
