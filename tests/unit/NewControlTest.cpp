// Where the designer puts a control down from the keyboard, and the names new controls take:
// the rules alone, on made-up windows whose every edge is known.

#include "tools/formview/editing/Commands.h"
#include "tools/formview/editing/Placement.h"

#include <QtTest>

#include <optional>

using namespace formview;

namespace {

// Builds a component of kind TEdit with the given name and children, whatever the name says. Form1
// and Panel1 are therefore TEdits too, so nextFreeName must count by name and not by kind.
desc::Component named(std::string name, std::vector<desc::Component> children = {})
{
    desc::Component o;
    o.name = std::move(name);
    o.kind = "TEdit";
    o.children = std::move(children);
    return o;
}

}  // namespace

// Tests the pure placement and naming rules on hand-built data, so no application object or widget
// is needed.
class NewControlTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstFreePlaceBesideTheSelection();
    void theNextNameIsPastTheHighest();
};

// Each case gives the sibling bounds already taken, the parent's room, the new control's size and
// the selection. The new control goes at the first free place beside the selection, or nowhere.
// Example: with the selection at {8, 8, 20, 10}, its right edge is 28, the next grid line is 32,
// and so the place is {32, 8}.
void NewControlTest::theFirstFreePlaceBesideTheSelection()
{
    constexpr int kGrid = 8;
    // A place of nullopt means freePlace must find no room at all. A beside of nullopt means
    // nothing is selected, so the search starts from the parent's corner.
    const struct Case {
        const char* what;
        std::vector<StatedBounds> taken;
        desc::Extent room;
        desc::Extent size;
        std::optional<StatedBounds> beside;
        std::optional<StatedBounds> place;
    } cases[] = {
        {"an empty parent, nothing selected: its corner", {}, {100, 100}, {16, 16}, std::nullopt, StatedBounds{0, 0, 16, 16}},
        {"right of the selection, on the next line of the grid", {{8, 8, 20, 10}}, {100, 100}, {10, 10}, StatedBounds{8, 8, 20, 10},
         StatedBounds{32, 8, 10, 10}},
        {"an edge on the grid may be touched", {{0, 0, 16, 16}}, {100, 100}, {16, 16}, StatedBounds{0, 0, 16, 16},
         StatedBounds{16, 0, 16, 16}},
        {"past a control in the way along the row", {{0, 0, 16, 16}, {16, 0, 20, 16}}, {100, 100}, {16, 16},
         StatedBounds{0, 0, 16, 16}, StatedBounds{40, 0, 16, 16}},
        {"below, where the row has no room in the parent", {{0, 0, 16, 16}}, {40, 100}, {30, 10}, StatedBounds{0, 0, 16, 16},
         StatedBounds{0, 16, 30, 10}},
        {"from the corner, where neither the row nor the column has room",
         {{40, 0, 16, 16}, {40, 16, 20, 24}}, {60, 40}, {16, 16}, StatedBounds{40, 0, 16, 16}, StatedBounds{0, 0, 16, 16}},
        {"a selection off the grid: its row and the line past it on the grid", {{5, 13, 10, 10}}, {100, 100}, {10, 10},
         StatedBounds{5, 13, 10, 10}, StatedBounds{16, 16, 10, 10}},
        {"nothing selected: the first place row by row", {{0, 0, 50, 20}, {56, 0, 44, 30}}, {100, 100}, {20, 20},
         std::nullopt, StatedBounds{0, 24, 20, 20}},
        {"never past the parent's top-left", {{-20, -20, 10, 10}}, {100, 100}, {8, 8}, StatedBounds{-20, -20, 10, 10},
         StatedBounds{0, 0, 8, 8}},
        {"no room anywhere", {{0, 0, 10, 10}}, {20, 20}, {16, 16}, StatedBounds{0, 0, 10, 10}, std::nullopt},
        {"larger than the parent", {}, {10, 10}, {16, 16}, std::nullopt, std::nullopt},
    };
    // Presence is compared first, so *c.place is dereferenced only when both optionals hold a
    // value.
    for (const Case& c : cases) {
        const std::optional<StatedBounds> place = freePlace(c.taken, c.room, c.size, c.beside, kGrid);
        QVERIFY2(place.has_value() == c.place.has_value(), c.what);
        if (place)
            QVERIFY2(*place == *c.place, qPrintable(QStringLiteral("%1: %2, %3").arg(c.what).arg(place->left).arg(place->top)));
    }
}

// The base name is the kind without its leading T, as the cases show: TEdit gives Edit. The
// highest numbered EditN anywhere in the tree, including Edit40 inside Panel1, sets the next
// number, so the result is 41. A taken name outside the tree, such as Edit50, raises it further to
// 51.
void NewControlTest::theNextNameIsPastTheHighest()
{
    // Edit6 is long gone; Edit40 stands inside a panel; neither "Edit" nor "Editor5" is of the
    // base name with a number.
    const desc::Component window = named(
        "Form1", {named("Edit1"), named("Edit36"), named("Edit"), named("Editor5"), named("Panel1", {named("Edit40")})});
    // Taken holds names already claimed that are not in the window tree. They count just like the
    // window's own names.
    const struct {
        std::string_view kind;
        std::vector<std::string> taken;
        std::string name;
    } cases[] = {
        {"TEdit", {}, "Edit41"},
        {"TEdit", {"Edit50", "Edit2"}, "Edit51"},
        {"TPanel", {}, "Panel2"},
        {"TButton", {}, "Button1"},
        {"TButton", {"Button1"}, "Button2"},
    };
    // With no Button in the tree and no taken Button, the count starts at 1.
    for (const auto& c : cases)
        QCOMPARE(nextFreeName(window, c.kind, c.taken), c.name);
}

QTEST_APPLESS_MAIN(NewControlTest)
#include "NewControlTest.moc"
