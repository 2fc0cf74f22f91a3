// The tab order and the first focus that every way of showing a window must agree on: what the
// toolkit's form does and what the benchmark's peers are told to do.

#include "description/TabOrder.h"

#include <QtTest>

#include <vector>

namespace {

using Entries = std::vector<desc::TabEntry>;

desc::TabEntry stop(std::int64_t tabOrder)
{
    return {true, tabOrder, true, true};
}

std::vector<std::size_t> order(const Entries& e)
{
    return desc::tabOrder(e).order;
}

// What a control is to the walk: a windowed one (a tab stop or not, hidden or shown), a
// container that never holds the focus (shown or not), or one drawn on its parent.
enum class Is { Stop, NotStop, Hidden, Grouping, HiddenGrouping, Drawn };

desc::TabEntry in(std::optional<std::size_t> parent, std::int64_t tabOrder, Is is = Is::Stop)
{
    desc::TabEntry e = stop(tabOrder);
    e.parent = parent;
    e.tabStop = is == Is::Stop;
    e.canTakeFocus = is != Is::Hidden && is != Is::HiddenGrouping;
    e.grouping = is == Is::Grouping || is == Is::HiddenGrouping;
    e.windowed = !e.grouping && is != Is::Drawn;
    return e;
}

constexpr std::optional<std::size_t> kWindow = std::nullopt;

}  // namespace

Q_DECLARE_METATYPE(Entries)
Q_DECLARE_METATYPE(std::vector<std::size_t>)
Q_DECLARE_METATYPE(std::optional<std::size_t>)

class TabOrderTest : public QObject {
    Q_OBJECT

private slots:
    void byTabOrderThenCreation()
    {
        const Entries e = {stop(2), stop(-1), stop(0), stop(-1), stop(1)};
        QCOMPARE(order(e), (std::vector<std::size_t>{2, 4, 0, 1, 3}));
    }

    void equalTabOrdersKeepCreationOrder()
    {
        const Entries e = {stop(3), stop(1), stop(3), stop(1)};
        QCOMPARE(order(e), (std::vector<std::size_t>{1, 3, 0, 2}));
    }

    void controlsDrawnOnTheFormHaveNoPlace()
    {
        Entries e = {stop(1), stop(0), stop(2)};
        e[1].windowed = false;
        QCOMPARE(order(e), (std::vector<std::size_t>{0, 2}));
        QCOMPARE(desc::tabOrder(e).firstFocus, std::optional<std::size_t>(0));
    }

    void theFirstFocusIsTheFirstTabStopThatCanTakeIt()
    {
        Entries e = {stop(3), stop(0), stop(1), stop(2)};
        e[1].tabStop = false;
        e[2].canTakeFocus = false;
        const desc::TabOrder s = desc::tabOrder(e);
        // Places are kept for controls Tab passes over.
        QCOMPARE(s.order, (std::vector<std::size_t>{1, 2, 3, 0}));
        QCOMPARE(s.firstFocus, std::optional<std::size_t>(3));
    }

    void noTabStopNoFirstFocus()
    {
        Entries e = {stop(0), stop(-1)};
        e[0].tabStop = false;
        e[1].canTakeFocus = false;
        QCOMPARE(desc::tabOrder(e).firstFocus, std::optional<std::size_t>());
        QCOMPARE(desc::tabOrder(Entries{}).order, std::vector<std::size_t>{});
    }

    // Depth first: a container's children by their own TabOrder right after it, tab stop or
    // not, whatever the order they were made in; then what follows it in its parent.
    void containersWalkDepthFirst_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<std::vector<std::size_t>>("walk");
        QTest::addColumn<std::optional<std::size_t>>("first");
        QTest::newRow("a panel's children after it") << Entries{
            in(kWindow, 1, Is::NotStop), in(0, 1), in(0, 0), in(kWindow, 0), in(kWindow, 2, Is::Grouping), in(4, -1)}
            << std::vector<std::size_t>{3, 0, 2, 1, 4, 5} << std::optional<std::size_t>(3);
        QTest::newRow("three deep, ties in creation order") << Entries{
            in(kWindow, -1, Is::Grouping), in(0, -1, Is::NotStop), in(1, 0), in(1, 0), in(0, 0, Is::NotStop), in(kWindow, 0)}
            << std::vector<std::size_t>{5, 0, 4, 1, 2, 3} << std::optional<std::size_t>(5);
        QTest::newRow("children made before their parent") << Entries{
            in(2, 1), in(2, 0), in(kWindow, -1, Is::NotStop)}
            << std::vector<std::size_t>{2, 1, 0} << std::optional<std::size_t>(1);
        QTest::newRow("inside a hidden panel, no first focus") << Entries{
            in(kWindow, 0, Is::Hidden), in(0, 0), in(kWindow, 1)}
            << std::vector<std::size_t>{0, 1, 2} << std::optional<std::size_t>(2);
        QTest::newRow("a page not shown beside the one shown") << Entries{
            in(kWindow, 0, Is::NotStop), in(0, -1, Is::Grouping), in(0, -1, Is::HiddenGrouping), in(2, -1),
            in(1, -1, Is::NotStop), in(1, -1, Is::NotStop), in(kWindow, 1)}
            << std::vector<std::size_t>{0, 1, 4, 5, 2, 3, 6} << std::optional<std::size_t>(6);
        QTest::newRow("a container is never the first focus") << Entries{
            in(kWindow, 0, Is::Grouping), in(kWindow, 1)}
            << std::vector<std::size_t>{0, 1} << std::optional<std::size_t>(1);
        QTest::newRow("inside a control with no place, no place") << Entries{
            in(kWindow, 0), in(kWindow, 1, Is::Drawn), in(1, 0)}
            << std::vector<std::size_t>{0} << std::optional<std::size_t>(0);
        QTest::newRow("a parent out of range or itself is the window") << Entries{
            in(7, 1), in(1, 0)}
            << std::vector<std::size_t>{1, 0} << std::optional<std::size_t>(1);
        QTest::newRow("a loop of parents is never reached") << Entries{
            in(1, 0), in(0, 0), in(kWindow, 5)}
            << std::vector<std::size_t>{2} << std::optional<std::size_t>(2);
    }

    void containersWalkDepthFirst()
    {
        QFETCH(const Entries, entries);
        QFETCH(std::vector<std::size_t>, walk);
        QFETCH(std::optional<std::size_t>, first);
        const desc::TabOrder s = desc::tabOrder(entries);
        QCOMPARE(s.order, walk);
        QCOMPARE(s.firstFocus, first);
    }
};

QTEST_APPLESS_MAIN(TabOrderTest)
#include "TabOrderTest.moc"
