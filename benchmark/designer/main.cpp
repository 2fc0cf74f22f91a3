// bench_designer K [free | grid | plain]: how fast the designer follows the mouse, on the board
// window's copy in a folder of its own, with formview's preview and designer in design mode.
// A radio button in the middle of the lattice is pressed through the design pane, then:
//   free   K mouse moves with Alt held, each moving the grabbed control as far as the pointer
//   grid   K more of the same drag without Alt, each landing the control on the grid
//   plain  with design mode off, the same control moved along the same path by setGeometry
//          alone: what Qt takes to move one widget over the lattice, with no designer about
// Each after 20 unmeasured ones; a series named runs alone (for callgrind), none named runs
// all three. Between the drag and the plain series the mouse is let go, which writes the file.
//
// bench_designer K selected [arrow | drag | delete]: the whole board selected by a band, then
//   arrow   K/10 arrow keys, Right and Left in turn, each moving every control and written
//   drag    K/5 mouse moves with Alt held, the middle button grabbed, each moving them all;
//           then the drop, which writes them all, timed once and undone
//   delete  K/100 presses of Delete, at least 3, each taking every control out of the file;
//           each undone, unmeasured, and the board selected again before the next
// each after a few unmeasured ones, and each to its repaint.
// Prints "key value" lines for the driver.

#include "benchmark/common/Probe.h"
#include "benchmark/common/Timing.h"

#include "tools/formview/DesignOverlay.h"
#include "tools/formview/Designer.h"
#include "tools/formview/Preview.h"

#include "toolkit/form/TApplication.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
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

// A mouse event as the platform's would be delivered to the pane, once Qt had found it under
// the pointer: made now, sent when the returned call runs.
auto mouseOn(DesignOverlay* pane, QEvent::Type type, QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers mods)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    auto e = std::make_unique<QMouseEvent>(type, QPointF(at), pane->mapToGlobal(QPointF(at)), button, held, mods);
    return [pane, e = std::move(e)] { QApplication::sendEvent(pane, e.get()); };
}

// The board's description copied to a folder of its own, shown by formview's preview with its
// designer in design mode, as `formview --edit` shows it.
struct Board {
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<Preview> preview;
    std::unique_ptr<Designer> designer;

    // Why it could not be shown, or null.
    const char* open()
    {
        file = dir.filePath(QStringLiteral("board.window"));
        if (!dir.isValid() || !QFile::copy(QStringLiteral(BENCH_BOARD), file))
            return "cannot copy the board's description";
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        preview = std::make_unique<Preview>(std::vector<std::string>{file.toStdString()}, ShowState::Normal);
        preview->start();
        designer = std::make_unique<Designer>(*preview, 0);
        designer->setEditing(true);
        if (!preview->form() || !designer->overlay() || !QTest::qWaitForWindowExposed(preview->form()))
            return "the window was not shown in design mode";
        QCoreApplication::processEvents();
        return nullptr;
    }
    ~Board()
    {
        designer.reset();
        preview.reset();
    }

    std::string onDisk() const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
};

int run(int count, const std::string& only)
{
    const bool free = only.empty() || only == "free";
    const bool snapping = only.empty() || only == "grid";
    const bool plain = only.empty() || only == "plain";

    Board board;
    if (const char* why = board.open())
        return fail(why);
    const QString& file = board.file;
    Preview& preview = *board.preview;
    Designer& designer = *board.designer;
    const std::string original = preview.texts().front();
    DesignOverlay* pane = designer.overlay();

    const QString name = middleButton(designer);
    QWidget* grabbed = name.isEmpty() ? nullptr : designer.control(name)->widget();
    if (!grabbed)
        return fail("no radio button to grab in the middle of the lattice");
    const QRect stated = designer.statedBounds(name);
    const QRect built = grabbed->geometry();
    const QPoint pressedAt = pane->shownRect(name).center();
    const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers mods) {
        return mouseOn(pane, type, at, held, mods);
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

// The three whole-board series: each step's handling, and to its repaint.
struct Selected {
    Series arrow, drag, drop, erase;
    int controls = 0;
};

// Every control of the board selected as a person selects them: a band dragged from the bare
// corner of the window to the opposite one. Returns how many it selected.
int selectAll(Designer& designer)
{
    DesignOverlay* pane = designer.overlay();
    const QPoint from(2, 2);
    const QPoint to = pane->rect().bottomRight() - QPoint(2, 2);
    mouseOn(pane, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::NoModifier)();
    mouseOn(pane, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton, Qt::NoModifier)();
    mouseOn(pane, QEvent::MouseMove, to, Qt::LeftButton, Qt::NoModifier)();
    mouseOn(pane, QEvent::MouseButtonRelease, to, Qt::NoButton, Qt::NoModifier)();
    QCoreApplication::processEvents();
    return int(designer.selection().size());
}

constexpr int kUnmeasuredSelected = 3;

// Steps made by `prepare(i)`, timed as timedSeries() times them, after a few unmeasured ones:
// each step here writes the whole board.
template <class Prepare, class Landed>
[[gnu::noinline]] void timedSelected(Series& s, int count, const Prepare& prepare, const Landed& landed)
{
    int i = 0;
    const auto next = [&] { return prepare(i++); };
    s.missed += bench::timeSteps(kUnmeasuredSelected, true, nullptr, nullptr, next, landed);
    s.missed += bench::timeSteps(count, true, &s.handling, &s.withPaint, next, landed);
}

int runSelected(int count, const std::string& only)
{
    Board board;
    if (const char* why = board.open())
        return fail(why);
    Designer& designer = *board.designer;
    const int controls = int(designer.form()->controls().size());
    if (selectAll(designer) != controls)
        return fail("the band did not select every control of the board");
    const QString name = middleButton(designer);
    if (name.isEmpty())
        return fail("no radio button to grab in the middle of the lattice");
    QWidget* grabbed = designer.control(name)->widget();
    const QRect built = grabbed->geometry();
    // What was timed is a real edit only if the file says what the window shows.
    const auto written = [&] { return board.onDisk() == board.preview->texts().front(); };
    const std::string original = board.onDisk();
    Selected all;

    if (only.empty() || only == "arrow") {
        QRect expected = built;
        const auto press = [&](int i) {
            const bool right = i % 2 == 0;
            expected = right ? built.translated(1, 0) : built;
            auto e = std::make_unique<QKeyEvent>(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
            return [pane = designer.overlay(), e = std::move(e)] { QApplication::sendEvent(pane, e.get()); };
        };
        timedSelected(all.arrow, std::max(count / 10, 1), press,
                      [&] { return grabbed->geometry() == expected && written(); });
    }

    if (only.empty() || only == "drag") {
        DesignOverlay* pane = designer.overlay();
        const QRect stated = designer.statedBounds(name);
        // Where the arrow keys left it.
        const QRect start = grabbed->geometry();
        const QPoint pressedAt = pane->shownRect(name).center();
        mouseOn(pane, QEvent::MouseButtonPress, pressedAt, Qt::LeftButton, Qt::NoModifier)();
        QCoreApplication::processEvents();
        if (int(designer.selection().size()) != controls)
            return fail("the press on a selected control changed the selection");
        QRect expected = start;
        bool dragging = false;
        const auto move = [&](int i) {
            const QPoint at = pressedAt + along(i);
            dragging = dragging || (at - pressedAt).manhattanLength() >= QApplication::startDragDistance();
            const QPoint to = stated.topLeft() + designer.toStated(at) - designer.toStated(pressedAt);
            expected = dragging ? designer.toScreen(QRect(to, stated.size())) : start;
            return mouseOn(pane, QEvent::MouseMove, at, Qt::LeftButton, Qt::AltModifier);
        };
        const int moves = std::max(count / 5, 1);
        timedSelected(all.drag, moves, move, [&] { return grabbed->geometry() == expected; });
        // The drop writes them all, once; undone, the next series starts from the board as it was.
        const QRect dropped = expected;
        bench::timeSteps(1, true, &all.drop.handling, &all.drop.withPaint,
                         [&] { return mouseOn(pane, QEvent::MouseButtonRelease, pressedAt + along(kUnmeasuredSelected + moves - 1),
                                              Qt::NoButton, Qt::AltModifier); },
                         [] { return true; });
        if (grabbed->geometry() != dropped || !written() || board.onDisk() == original)
            return fail("the drop did not write where the controls were dropped");
        designer.undo();
        QCoreApplication::processEvents();
        if (grabbed->geometry() != start)
            return fail("the drop was not undone");
    }

    if (only.empty() || only == "delete") {
        const auto press = [&](int) {
            // The undo builds the board again: a new window and a new pane, unmeasured.
            while (designer.canUndo() && designer.form()->controls().size() < std::size_t(controls))
                designer.undo();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            if (selectAll(designer) != controls)
                std::fprintf(stderr, "bench_designer: the band did not select the board again\n");
            auto e = std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            return [pane = designer.overlay(), e = std::move(e)] { QApplication::sendEvent(pane, e.get()); };
        };
        timedSelected(all.erase, std::max(count / 100, 3), press,
                      [&] { return designer.form()->controls().empty() && written(); });
    }

    const int missed = all.arrow.missed + all.drag.missed + all.erase.missed;
    print("controls", controls);
    print("missed", missed);
    if (only.empty() || only == "arrow")
        report("selected_arrow", all.arrow);
    if (only.empty() || only == "drag") {
        report("selected_drag", all.drag);
        print("selected_drop_paint_us", bench::median(all.drop.withPaint));
    }
    if (only.empty() || only == "delete")
        report("selected_delete", all.erase);
    return missed ? fail("a step with the board selected did not leave the board where it had to be") : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc >= 2 ? std::atoi(argv[1]) : 0;
    const bool selected = argc >= 3 && std::string(argv[2]) == "selected";
    const std::string only = argc >= (selected ? 4 : 3) ? argv[selected ? 3 : 2] : "";
    const bool known = selected ? only.empty() || only == "arrow" || only == "drag" || only == "delete"
                                : only.empty() || only == "free" || only == "grid" || only == "plain";
    if (count < 1 || !known) {
        std::fprintf(stderr, "usage: bench_designer K [free | grid | plain]\n"
                             "       bench_designer K selected [arrow | drag | delete]\n");
        return 2;
    }
    TApplication application(1, argv);
    return selected ? runSelected(count, only) : run(count, only);
}
