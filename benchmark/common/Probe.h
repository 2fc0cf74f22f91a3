#pragma once

// What every start-up program of the benchmark shares, whichever way it builds its window:
// timestamps on the clock the driver reads, and the probe that ends the program once its first
// window has been painted and flushed.

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace bench {

// CLOCK_MONOTONIC in nanoseconds; the driver stamps the exec on the same clock.
std::int64_t now();

// Writes "<what> <ns>" to the descriptor the driver named in BENCH_FD, if it named one.
void stamp(const char* what, std::int64_t ns);

// One control as the check of the three peers compares them.
struct Described {
    QString kind;  // as benchmark/layout/Layout.h names the kind
    QWidget* widget;
    QString text;
    bool checked = false;
};
using Describe = std::function<std::vector<Described>(QWidget* window)>;

// Watches every event of the application for the first paint of a top-level widget. Widgets
// paint a whole window in one pass and flush it to the backing store before control returns
// to the loop, so a call queued from that first paint event runs once the window is complete
// on the screen. It stamps "paint", writes what BENCH_DUMP and BENCH_GRAB ask for, and closes
// the window, which ends the program the way a user's close does.
//
// With BENCH_STATES set it then waits for the window to be active and brings it, by the same
// calls whichever program built it, into the states a person brings (a click, the check moved, a button held down, buttons
// disabled; on the grids an edit focused and a button held) and writes a dump and a grab of
// each beside the first ones: "<grab>-<n>-<state>.png" and "<dump>-<n>-<state>.txt", with the
// extension taken off the path given first. BENCH_PLACE names another program's dump: before
// each dump and grab the window takes the size, font and places that program's dump of the
// same state gives, so that two programs laid out for different displays are drawn alike.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(Describe describe);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void painted();

    Describe m_describe;
    QWidget* m_window = nullptr;
};

}  // namespace bench
