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

}  // namespace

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
};

QTEST_APPLESS_MAIN(TabOrderTest)
#include "TabOrderTest.moc"
