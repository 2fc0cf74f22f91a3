// How the toolkit grows with the number of controls, one measurement per process:
//   bench_growth build N       a window of N radio buttons in one group, from description text
//                              made here: the time to build it and to show it until its first
//                              completed paint
//   bench_growth moves N K     K arrow-key moves along the group of such a window; N = 0 takes
//                              the real board window and its lattice of 648 buttons
//   bench_growth tabs N K      K Tab presses across such a group with none of it checked,
//                              between a push button before it in the tab order and one after
// Each prints "key value" lines for the driver.

#include "TForm1.h"

#include "benchmark/common/Probe.h"
#include "benchmark/common/Timing.h"
#include "benchmark/layout/Layout.h"

#include "description/Kinds.h"
#include "toolkit/form/ReadForm.h"
#include "toolkit/form/TApplication.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::median;
using bench::print;

// The toolkit's form, as windows read from text are; the board's window is one too.
using Form = decltype(readForm(nullptr, std::string_view()))::element_type;

// The toolkit's radio buttons are Qt's, with the form's rules.
QRadioButton* radioButton(TControl* c)
{
    return qobject_cast<QRadioButton*>(c->widget());
}

// The board's lattice pitch and column count, continued downwards as far as it takes.
// With `buttons`, a push button comes before the group in the tab order and one after it.
std::string radioWindow(int count, bool buttons = false)
{
    const std::string radio(desc::kindName(layout::Kind::Radio));
    const std::string button(desc::kindName(layout::Kind::Button));
    std::string text =
        "Form1: TForm1 {\n"
        "  Left = 189; Top = 93; Width = 821; Height = 581; Caption = \"Form1\";\n"
        "  Font.Charset = SHIFTJIS_CHARSET; Font.Color = clWindowText; Font.Height = -12;\n"
        "  Font.Name = \"ＭＳ Ｐゴシック\";\n"
        "  Font.Style = {}; PixelsPerInch = 96; TextHeight = 12;\n";
    text.reserve(text.size() + std::size_t(count) * 120);
    for (int i = 0; i < count; ++i) {
        const int left = 24 + (i % 18) * 24;
        const int top = 24 + (i / 18) * 24;
        const std::string n = std::to_string(i + 1);
        text += "  RadioButton" + n + ": " + radio + " { Left = " + std::to_string(left) + "; Top = " + std::to_string(top)
            + "; Width = 17; Height = 17; Caption = \"RadioButton" + n + "\"; TabOrder = " + n + "; }\n";
    }
    if (buttons) {
        const int below = 24 + (count / 18 + 1) * 24;
        text += "  Before: " + button + " { Left = 480; Top = 24; Width = 75; Height = 25; Caption = \"Before\"; TabOrder = 0; }\n";
        text += "  After: " + button + " { Left = 480; Top = " + std::to_string(below)
            + "; Width = 75; Height = 25; Caption = \"After\"; TabOrder = " + std::to_string(count + 1) + "; }\n";
    }
    text += "}\n";
    return text;
}

// Returns once the window has been painted and flushed: a call queued from its first paint
// event runs after the whole pass, as in the start-up programs.
class PaintWait : public QObject {
public:
    explicit PaintWait(QWidget* window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~PaintWait() override { qApp->removeEventFilter(this); }
    bool wait(int timeoutMs)
    {
        QTimer::singleShot(timeoutMs, &m_loop, [this] { m_loop.exit(1); });
        return m_loop.exec() == 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (!m_seen && watched == m_window && e->type() == QEvent::Paint) {
            m_seen = true;
            QMetaObject::invokeMethod(&m_loop, [this] { m_loop.exit(0); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QWidget* m_window;
    QEventLoop m_loop;
    bool m_seen = false;
};

int build(int count)
{
    const std::string text = radioWindow(count);
    const auto t0 = bench::now();
    const auto form = readForm(TApplication::instance(), text);
    const auto t1 = bench::now();
    PaintWait painted(form.get());
    form->showWithState(ShowState::Normal);
    if (!painted.wait(120000)) {
        std::fprintf(stderr, "the window was not painted\n");
        return 1;
    }
    const auto t2 = bench::now();
    if (form->controls().size() != std::size_t(count)) {
        std::fprintf(stderr, "built %zu controls, not %d\n", form->controls().size(), count);
        return 1;
    }
    print("controls", count);
    print("build_ms", double(t1 - t0) / 1e6);
    print("show_ms", double(t2 - t1) / 1e6);
    print("total_ms", double(t2 - t0) / 1e6);
    return 0;
}

// Sends `count` key presses to the widget with the focus, each made by `keyFrom` from that
// widget, and times each: its delivery (`handling`) and, with `paint`, the loop run until idle
// after it (`withPaint`). Returns how many did not land where `landed` says they must.
template <class KeyFrom, class Landed>
int timePresses(int count, bool paint, std::vector<double>* handling, std::vector<double>* withPaint, const KeyFrom& keyFrom,
                const Landed& landed)
{
    QWidget* from = nullptr;
    const auto next = [&] {
        from = QApplication::focusWidget();
        return [to = from, key = keyFrom(from)]() mutable { QApplication::sendEvent(to, &key); };
    };
    return bench::timeSteps(count, paint, handling, withPaint, next, [&] { return landed(from, QApplication::focusWidget()); });
}

// Each move is the key press delivered to the focused control, as the platform delivers it,
// then the loop run until it is idle, which paints what the move changed; then as many moves
// again without painting between them. The walk goes Right to the group's last button in the
// tab order and Left back to its first, and so on: past its ends the tab order reaches the
// chart, which keeps the arrow keys. On the board the walk also passes the start button, which
// sits between the lattice's two layers in the tab order.
int moves(Form& form, int count)
{
    form.showWithState(ShowState::Normal);
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "the window did not become active\n");
        return 1;
    }
    QCoreApplication::processEvents();
    std::vector<QRadioButton*> group;
    for (TControl* c : form.tabSequence())
        if (auto* r = radioButton(c))
            group.push_back(r);
    if (group.size() < 2)
        return 1;
    group.front()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();

    // Right to the group's last button, Left back to its first; each move must check the
    // button it lands on.
    bool right = true;
    int missed = 0;
    const auto keyFrom = [&](QWidget* from) {
        if (from == group.back())
            right = false;
        else if (from == group.front())
            right = true;
        return QKeyEvent(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
    };
    const auto landed = [](QWidget* from, QWidget* to) {
        auto* radio = qobject_cast<QRadioButton*>(to);
        return to != from && (!radio || radio->isChecked());
    };
    const auto walk = [&](int moves, bool paint, std::vector<double>* handling, std::vector<double>* withPaint) {
        missed += timePresses(moves, paint, handling, withPaint, keyFrom, landed);
    };
    std::vector<double> handling, withPaint, unpainted;
    walk(20, true, nullptr, nullptr);
    walk(count, true, &handling, &withPaint);
    // The same walk with no painting between moves: Qt's paint looks at every sibling of the
    // buttons it repaints, and in a large group that leaves the caches cold for the next move.
    walk(20, false, nullptr, nullptr);
    walk(count, false, &unpainted, nullptr);
    QCoreApplication::processEvents();
    print("controls", double(group.size()));
    print("moves", count);
    print("missed", missed);
    print("move_us", median(handling));
    print("move_paint_us", median(withPaint));
    print("move_unpainted_us", median(unpainted));
    return missed ? 1 : 0;
}

// Tab from the button before the group to the one after it, and Shift+Tab back, each press
// passing every button of the group: none is checked, so none of them is a tab stop. Timed as
// the arrow-key moves are, with and without a repaint after each press.
int tabs(Form& form, int count)
{
    form.showWithState(ShowState::Normal);
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "the window did not become active\n");
        return 1;
    }
    QCoreApplication::processEvents();
    auto* before = form.findChild<QWidget*>(QStringLiteral("Before"));
    auto* after = form.findChild<QWidget*>(QStringLiteral("After"));
    int radios = 0;
    for (TControl* c : form.tabSequence())
        if (radioButton(c))
            ++radios;
    if (!before || !after || radios < 2)
        return 1;
    before->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();

    // Tab from the button before the group, Shift+Tab from the one after it; each press must
    // land on the other.
    int missed = 0;
    const auto keyFrom = [&](QWidget* from) {
        const bool forward = from != after;
        return QKeyEvent(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
    };
    const auto landed = [&](QWidget* from, QWidget* to) { return to == (from != after ? after : before); };
    const auto press = [&](int presses, bool paint, std::vector<double>* handling, std::vector<double>* withPaint) {
        missed += timePresses(presses, paint, handling, withPaint, keyFrom, landed);
    };
    std::vector<double> handling, withPaint, unpainted;
    press(20, true, nullptr, nullptr);
    press(count, true, &handling, &withPaint);
    press(20, false, nullptr, nullptr);
    press(count, false, &unpainted, nullptr);
    QCoreApplication::processEvents();
    print("controls", radios);
    print("tabs", count);
    print("missed", missed);
    print("tab_us", median(handling));
    print("tab_paint_us", median(withPaint));
    print("tab_unpainted_us", median(unpainted));
    return missed ? 1 : 0;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: bench_growth build N | bench_growth moves N K (N = 0: the board window) | bench_growth tabs N K\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string mode = argv[1];
    const int n = std::atoi(argv[2]);
    TApplication application(1, argv);
    if (mode == "build" && n > 0)
        return build(n);
    if (mode == "moves" && argc >= 4) {
        const int k = std::atoi(argv[3]);
        if (n == 0) {
            application.createForm(Form1);
            const int code = moves(*Form1, k);
            Form1 = nullptr;
            return code;
        }
        const std::string text = radioWindow(n);
        const auto form = readForm(TApplication::instance(), text);
        return moves(*form, k);
    }
    if (mode == "tabs" && argc >= 4 && n > 1) {
        const auto form = readForm(TApplication::instance(), radioWindow(n, true));
        return tabs(*form, std::atoi(argv[3]));
    }
    return usage();
}
