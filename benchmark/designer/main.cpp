// bench_designer K [free | grid | plain]: how fast the designer follows the mouse, on the board
// window's copy in a folder of its own, with formview's preview and designer in design mode.
// A radio button in the middle of the lattice is pressed through the design pane, then:
//   free   K mouse moves with Alt held, each moving the grabbed control as far as the pointer
//   grid   K more of the same drag without Alt, each landing the control on the grid
//   plain  with design mode off, the same control moved along the same path by setGeometry
//          alone: what Qt takes to move one widget over the lattice, with no designer about
// Each after 20 unmeasured ones; a series named runs alone (for callgrind), none named runs
// all three. Between the drag and the plain series the mouse is let go, which writes the file.
// Prints "key value" lines for the driver.

#include "benchmark/common/Probe.h"
#include "benchmark/common/Timing.h"

#include "tools/formview/DesignOverlay.h"
#include "tools/formview/Designer.h"
#include "tools/formview/Preview.h"

#include "toolkit/form/TApplication.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace formview;

namespace {

using bench::print;
using bench::quantile;

constexpr int kUnmeasured = 20;

// The pointer's place, `i` moves after the press, relative to where it pressed: diagonally out
// to a corner of a square round that point, then round and round the square. Each move goes
// kStep pixels along one axis or both, as a steady hand's do, so that with Alt held every move
// moves the control; kReach keeps the control over the lattice all the way round.
QPoint along(int i)
{
    constexpr int kStep = 4;
    constexpr int kReach = 192;
    constexpr int out = kReach / kStep;
    if (i < out)
        return QPoint(-1, -1) * (kStep * (i + 1));
    constexpr int side = 2 * kReach / kStep;
    const int j = (i - out) % (4 * side);
    const int k = (j % side + 1) * kStep;
    switch (j / side) {
    case 0: return {-kReach + k, -kReach};
    case 1: return {kReach, -kReach + k};
    case 2: return {kReach - k, kReach};
    default: return {-kReach, kReach - k};
    }
}

int grid(int v)
{
    return int(std::lround(v / double(Designer::kGrid))) * Designer::kGrid;
}

// The lattice's button nearest its middle that the pane would grab there, rather than one of
// the other layer's lying over it.
QString middleButton(const Designer& designer)
{
    std::vector<QRect> shown;
    std::vector<QString> names;
    QRect lattice;
    for (TControl* c : designer.form()->controls()) {
        if (!qobject_cast<QRadioButton*>(c->widget()))
            continue;
        names.push_back(c->name());
        shown.push_back(designer.overlay()->shownRect(c->name()));
        lattice |= shown.back();
    }
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto away = [&](std::size_t i) { return (shown[i].center() - lattice.center()).manhattanLength(); };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return away(a) < away(b); });
    for (const std::size_t i : order)
        if (designer.overlay()->controlAt(shown[i].center()) == names[i])
            return names[i];
    return {};
}

struct Series {
    std::vector<double> handling, withPaint;
    int missed = 0;
};

// One series of steps along the path from its `first` move on, each made by `prepare(i)` for
// the path's i-th place before the clock starts. Kept out of line so that callgrind can count
// the steps alone, by the name with its return type in front
// (--toggle-collect='void (anonymous namespace)::timedSeries<*'): what it calls carries its
// name as well, and a pattern that matched those would turn the count off inside them.
template <class Prepare, class Landed>
[[gnu::noinline]] void timedSeries(Series& s, int first, int count, const Prepare& prepare, const Landed& landed)
{
    int i = first;
    const auto next = [&] { return prepare(i++); };
    s.missed += bench::timeSteps(kUnmeasured, true, nullptr, nullptr, next, landed);
    s.missed += bench::timeSteps(count, true, &s.handling, &s.withPaint, next, landed);
}

void report(const char* name, const Series& s)
{
    const std::string n = name;
    print((n + "_us").c_str(), bench::median(s.handling));
    print((n + "_paint_us").c_str(), bench::median(s.withPaint));
    print((n + "_paint_p90_us").c_str(), quantile(s.withPaint, 0.9));
}

int fail(const char* why)
{
    std::fprintf(stderr, "bench_designer: %s\n", why);
    return 1;
}

int run(int count, const std::string& only)
{
    const bool free = only.empty() || only == "free";
    const bool snapping = only.empty() || only == "grid";
    const bool plain = only.empty() || only == "plain";

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("board.window"));
    if (!dir.isValid() || !QFile::copy(QStringLiteral(BENCH_BOARD), file))
        return fail("cannot copy the board's description");
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    Preview preview({file.toStdString()}, ShowState::Normal);
    preview.start();
    const std::string original = preview.texts().front();
    Designer designer(preview, 0);
    designer.setEditing(true);
    if (!preview.form() || !designer.overlay() || !QTest::qWaitForWindowExposed(preview.form()))
        return fail("the window was not shown in design mode");
    QCoreApplication::processEvents();
    DesignOverlay* pane = designer.overlay();

    const QString name = middleButton(designer);
    QWidget* grabbed = name.isEmpty() ? nullptr : designer.control(name)->widget();
    if (!grabbed)
        return fail("no radio button to grab in the middle of the lattice");
    const QRect stated = designer.statedBounds(name);
    const QRect built = grabbed->geometry();
    const QPoint pressedAt = pane->shownRect(name).center();
    // A mouse event as the platform's would be delivered to the pane, once Qt had found it
    // under the pointer.
    const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers mods) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        auto e = std::make_unique<QMouseEvent>(type, QPointF(at), pane->mapToGlobal(QPointF(at)), button, held, mods);
        return [pane, e = std::move(e)] { QApplication::sendEvent(pane, e.get()); };
    };
    mouse(QEvent::MouseButtonPress, pressedAt, Qt::LeftButton, Qt::NoModifier)();
    if (designer.selection() != QStringList{name})
        return fail("the press did not select the button");
    // The selection fills the panel's inspector, whose editors show from the loop: that is the
    // press's work, not the first move's.
    QCoreApplication::processEvents();

    // Where the drag must have put the control after a move to `at`: as far as the pointer
    // went, or that rounded to the grid, once it has gone far enough to be a drag at all.
    bool dragging = false;
    QRect expected = built;
    const auto dragStep = [&](Qt::KeyboardModifiers mods) {
        return [&, mods](int i) {
            const QPoint at = pressedAt + along(i);
            dragging = dragging || (at - pressedAt).manhattanLength() >= QApplication::startDragDistance();
            QPoint to = stated.topLeft() + designer.toStated(at) - designer.toStated(pressedAt);
            if (!(mods & Qt::AltModifier))
                to = QPoint(grid(to.x()), grid(to.y()));
            expected = dragging ? designer.toScreen(QRect(to, stated.size())) : built;
            return mouse(QEvent::MouseMove, at, Qt::LeftButton, mods);
        };
    };
    const auto landed = [&] { return grabbed->geometry() == expected; };

    Series freeMoves, gridMoves, plainMoves;
    int moved = 0;
    if (free) {
        timedSeries(freeMoves, moved, count, dragStep(Qt::AltModifier), landed);
        moved += kUnmeasured + count;
    }
    if (snapping) {
        timedSeries(gridMoves, moved, count, dragStep(Qt::NoModifier), landed);
        moved += kUnmeasured + count;
    }
    const QRect dropped = expected;
    mouse(QEvent::MouseButtonRelease, pressedAt + along(std::max(moved - 1, 0)), Qt::NoButton, Qt::NoModifier)();
    QCoreApplication::processEvents();
    // What was timed is the real drag only if its drop is what the file now says.
    if (free || snapping) {
        QFile written(file);
        const std::string text = written.open(QIODevice::ReadOnly) ? written.readAll().toStdString() : original;
        if (text == original || text != preview.texts().front() || designer.toScreen(designer.statedBounds(name)) != dropped)
            return fail("the drop did not write the control's new place into the file");
    }

    designer.setEditing(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (plain) {
        grabbed->setGeometry(built);
        QCoreApplication::processEvents();
        const auto place = [&](int i) {
            expected = built.translated(along(i));
            return [grabbed, to = expected] { grabbed->setGeometry(to); };
        };
        timedSeries(plainMoves, 0, count, place, landed);
    }

    int buttons = 0;
    for (TControl* c : preview.form()->controls())
        buttons += qobject_cast<QRadioButton*>(c->widget()) != nullptr;
    const int missed = freeMoves.missed + gridMoves.missed + plainMoves.missed;
    print("controls", buttons);
    print("moves", count);
    print("missed", missed);
    if (free)
        report("free", freeMoves);
    if (snapping)
        report("grid", gridMoves);
    if (plain)
        report("plain", plainMoves);
    return missed ? fail("a move did not put the control where it had to be") : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc >= 2 ? std::atoi(argv[1]) : 0;
    const std::string only = argc >= 3 ? argv[2] : "";
    if (count < 1 || (!only.empty() && only != "free" && only != "grid" && only != "plain")) {
        std::fprintf(stderr, "usage: bench_designer K [free | grid | plain]\n");
        return 2;
    }
    TApplication application(1, argv);
    return run(count, only);
}
