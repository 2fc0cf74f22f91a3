// A seeded storm of a person's input on one real window, one build of this file per window
// library: keys, clicks, drags and right-clicks at random points, resizes from tiny to large and
// to where the scroll bars come and go, minimising and restoring, the focus going to another
// window and coming back, and the program's own handlers disabling and hiding controls and
// bringing them back. After every event the rules that no input may break are checked, against
// a plain model of them (FormRules.h) where they say what an event must do:
//
// - in each group of radio buttons at most one is checked, and once one was, one always is; a
//   key checks the button it must and no other; a click handler runs once for each change, with
//   the group already changed, and never for a button checked again;
// - of the radio buttons only the checked one is a tab stop, and Tab only ever lands on tab stops;
// - Tab, Shift+Tab and the arrow keys take the focus to the control the model's walk reaches,
//   round past the end, past what is hidden or disabled; a control disabled or hidden with the
//   focus passes it on as Tab would, or where no tab stop can take it, to no control; any other
//   event but the mouse's leaves the focus where it was; the first activation gives it to the
//   first tab stop;
// - the focus is on a control of the window that can take it, or on nothing;
// - every control that is not docked stays where the built window put it; the scroll bars, the
//   room beside them and the client are what the extent of the shown controls needs, docked
//   heights included; docked ones fill the bottom of the client area at its width at their own
//   heights, stacked in creation order;
// - the window's activation handler runs once.
//
// STORM_SEED (default 1) and STORM_EVENTS (default 5000) choose the storm; a failure prints both,
// with the event at fault, as the command that replays it. STORM_TRACE=1 prints every event
// before it is sent, for a replay that ends in a crash.

#include "FormRules.h"
#include "TForm1.h"
#include "tests/windows/WindowTest.h"

#include "toolkit/kinds/TRadioButton.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define STORM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STORM_SANITIZED 1
#endif
#endif
#ifdef STORM_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// A soak runs one storm for hours; Qt Test's watchdog would end any test function after five
// minutes, so it waits for CTest's timeout instead. This runs before main, before Qt Test reads it.
const bool g_longWatchdog = [] {
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "2000000000");
    return true;
}();

std::uint64_t envNumber(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (*end) {
        std::fprintf(stderr, "storm: %s=%s is not a number\n", name, text);
        std::exit(2);
    }
    return v;
}

// What a failure needs to say to be replayed; a sanitizer's report ends the process before any
// test message, so its death callback prints the same.
struct Replay {
    std::uint64_t seed = 1;
    std::uint64_t events = 0;
    std::uint64_t index = 0;
    std::string program;
    bool running = false;

    std::string command(std::uint64_t upTo) const
    {
        const char* dpi = std::getenv("QT_FONT_DPI");
        return "STORM_SEED=" + std::to_string(seed) + " STORM_EVENTS=" + std::to_string(upTo)
            + " QT_QPA_PLATFORM=offscreen" + (dpi ? std::string(" QT_FONT_DPI=") + dpi : std::string()) + " " + program;
    }
} g_replay;

#ifdef STORM_SANITIZED
void printReplayOnDeath()
{
    if (!g_replay.running)
        return;
    std::fprintf(stderr, "storm: died at event #%llu of seed %llu; replay with: %s\n",
                 static_cast<unsigned long long>(g_replay.index), static_cast<unsigned long long>(g_replay.seed),
                 g_replay.command(g_replay.index + 1).c_str());
}
#endif

// The event source. Its own arithmetic on the engine's raw output, so that a seed means the same
// storm with any standard library.
class Dice {
public:
    explicit Dice(std::uint64_t seed)
        : m_engine(seed)
    {
    }
    int below(int n) { return static_cast<int>(m_engine() % static_cast<std::uint64_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::mt19937_64 m_engine;
};

QString describe(QPoint p)
{
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

QString describe(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString describe(QSize s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

QString nameOf(const TControl* c)
{
    return c ? c->name() : QStringLiteral("nothing");
}

// What the rules say an event leaves, where they say it.
struct Expected {
    bool focusKnown = false;
    TControl* focus = nullptr;
    const TRadioButton* checks = nullptr;  // the one button the event must check
    bool byMouse = false;  // a click may check one button that can take it
};

}  // namespace

class StormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<QWidget> other;
    std::vector<TRadioButton*> radios;
    std::vector<std::pair<TControl*, QRect>> stored;
    std::vector<std::pair<TControl*, int>> docked;
    bool handlerBound = false;
    int activations = 0;
    bool everChecked = false;
    // What went wrong in sending the last event itself, such as the window not coming back.
    QString sendFault;
    std::deque<QString> recent;
    int focusMoves = 0;
    int checkMoves = 0;

    std::optional<formrules::TabWalk> walk;
    std::vector<formrules::RadioGroup> groups;
    std::unordered_map<const TRadioButton*, std::size_t> groupOf;
    int scrollBarExtent = 0;
    // Counted over one event: the radio buttons' click handlers run, and buttons newly checked.
    int clicks = 0;
    int turnedOn = 0;
    QString handlerFault;
    // The controls the program's handlers disabled or hid, the earliest first.
    std::deque<TControl*> altered;
    int alterations = 0;
    bool menuOpened = false;

private slots:
    void initTestCase()
    {
        // The offscreen platform says on every activation that it cannot raise or grab; thousands
        // of those would bury what matters.
        previousHandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
                return;
            previousHandler(type, context, text);
        });
#ifdef STORM_SANITIZED
        __sanitizer_set_death_callback(printReplayOnDeath);
#endif
        g_replay.seed = envNumber("STORM_SEED", 1);
        g_replay.events = envNumber("STORM_EVENTS", 5000);
        g_replay.program = QCoreApplication::applicationFilePath().toStdString();
    }

    void storm()
    {
        start();
        if (QTest::currentTestFailed())
            return;
        Dice dice(g_replay.seed);
        const bool trace = envNumber("STORM_TRACE", 0) != 0;
        std::printf("storm: %llu events from seed %llu on %s\n", static_cast<unsigned long long>(g_replay.events),
                    static_cast<unsigned long long>(g_replay.seed), qPrintable(form->windowTitle()));
        g_replay.running = true;
        for (std::uint64_t i = 0; i < g_replay.events; ++i) {
            g_replay.index = i;
            TControl* before = form->focusedControl();
            const TRadioButton* checkedBefore = checkedRadio();
            bool tabbed = false;
            Expected expected;
            clicks = turnedOn = 0;
            const QString what = send(dice, tabbed, expected, [&](const QString& d) {
                if (trace)
                    std::fprintf(stderr, "storm: #%llu %s\n", static_cast<unsigned long long>(i), qPrintable(d));
            });
            settle();
            recent.push_back(what);
            if (recent.size() > 12)
                recent.pop_front();
            focusMoves += form->focusedControl() != before;
            checkMoves += checkedRadio() != checkedBefore;
            if (const auto broken = check(before, tabbed, expected)) {
                QString history;
                for (const QString& e : recent)
                    history += QStringLiteral("\n    ") + e;
                QFAIL(qPrintable(QStringLiteral("event #%1 of seed %2 broke a rule: %3\n  the last events:%4\n  replay: %5")
                                     .arg(i)
                                     .arg(g_replay.seed)
                                     .arg(*broken, history, QString::fromStdString(g_replay.command(i + 1)))));
            }
        }
        g_replay.running = false;
        // What the storm did, so that a storm that stopped reaching the window shows.
        std::printf("storm: the focus moved %d times, the checked radio button %d times, %d menus were closed, "
                    "%d controls were disabled or hidden\n",
                    focusMoves, checkMoves, menusClosed, alterations);
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(previousHandler);
        other.reset();
        form.reset();
        Form1 = nullptr;
    }

private:
    // As the window tests bring a window up, with the stored places taken between the build and
    // the show, and the activation handler wrapped to count its runs.
    void start()
    {
        TApplication::instance()->setFocusedForm(nullptr);
        form = std::make_unique<TForm1>(TApplication::instance());
        Form1 = form.get();
        form->build();
        for (TControl* c : form->controls()) {
            if (auto* r = dynamic_cast<TRadioButton*>(c))
                radios.push_back(r);
            if (c->Align() == TAlign::Bottom)
                docked.push_back({c, c->Height()});
            else
                stored.push_back({c, c->bounds()});
        }
        walk.emplace(form->controls(), *form);
        groups = formrules::radioGroupsOf(form->controls());
        for (std::size_t g = 0; g < groups.size(); ++g)
            for (const TRadioButton* r : groups[g].buttons)
                groupOf.emplace(r, g);
        scrollBarExtent = form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form.get());
        // Every radio button gets a click handler, as a program's would be, to count its runs
        // and to see the group as it is when it runs.
        for (TRadioButton* r : radios) {
            QObject::connect(r, &QAbstractButton::toggled, form.get(), [this](bool on) { turnedOn += on; });
            r->OnClick = [this, r, inner = r->OnClick](TObject* sender) {
                clicked(*r, sender);
                if (inner)
                    inner(sender);
            };
        }
        if (form->OnActivate) {
            handlerBound = true;
            form->OnActivate = [this, inner = form->OnActivate](TObject* sender) {
                ++activations;
                inner(sender);
            };
        }
        form->showWithState(ShowState::Normal);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        if (handlerBound)
            QTRY_COMPARE(activations, 1);
        settle();
        const TControl* first = walk->next(nullptr, true, formrules::TabWalk::Visits::TabStops);
        QVERIFY2(windowFocus() == first,
                 qPrintable(QStringLiteral("the first activation gave the focus to %1, not to the first tab stop %2\n  replay: %3")
                                .arg(nameOf(windowFocus()), nameOf(first), QString::fromStdString(g_replay.command(0)))));
        other = std::make_unique<QWidget>();
        other->setWindowTitle(QStringLiteral("another window"));
        other->resize(200, 100);
        for (TRadioButton* r : radios)
            everChecked = everChecked || r->isChecked();
    }

    static inline int menusClosed = 0;
    static inline QtMessageHandler previousHandler = nullptr;

    static void closePopups()
    {
        for (int n = 0; n < 8 && QApplication::activePopupWidget(); ++n) {
            QApplication::activePopupWidget()->close();
            ++menusClosed;
        }
    }

    const TRadioButton* checkedRadio() const
    {
        for (const TRadioButton* r : radios)
            if (r->isChecked())
                return r;
        return nullptr;
    }

    // The control the window gives the focus to whenever it is active: what keys go to, and
    // what it keeps while another window is.
    TControl* windowFocus() const
    {
        for (QWidget* w = form->focusWidget(); w && w != form.get(); w = w->parentWidget())
            if (auto* c = dynamic_cast<TControl*>(w))
                return c;
        return nullptr;
    }

    void clicked(const TRadioButton& r, TObject* sender)
    {
        ++clicks;
        if (!handlerFault.isEmpty())
            return;
        if (sender != static_cast<const TObject*>(&r))
            handlerFault = QStringLiteral("the click handler of %1 was raised for another sender").arg(r.name());
        else if (!r.isChecked())
            handlerFault = QStringLiteral("the click handler of %1 ran while it was not checked").arg(r.name());
        else
            for (const TRadioButton* other : groups[groupOf.at(&r)].buttons)
                if (other != &r && other->isChecked())
                    handlerFault = QStringLiteral("the click handler of %1 ran while %2 was still checked").arg(r.name(), other->name());
    }

    // The room the shown controls need: out to the farthest edges of those not docked, and the
    // heights of the docked ones below that.
    QSize need() const
    {
        int right = 0;
        int bottom = 0;
        for (const auto& [c, place] : stored) {
            if (c->widget()->isHidden())
                continue;
            right = std::max(right, place.x() + place.width());
            bottom = std::max(bottom, place.y() + place.height());
        }
        for (const auto& [c, height] : docked)
            if (!c->widget()->isHidden())
                bottom += height;
        return {right, bottom};
    }

    // What a key must do from the control it goes to, if any; where it moves nothing, the
    // window keeps the focus it gives whenever it is active.
    Expected afterKey(int key, Qt::KeyboardModifiers mods) const
    {
        TControl* from = form->focusedControl();
        Expected e{true, windowFocus(), nullptr, false};
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            // A memo that takes Tab as text keeps it.
            if (auto* memo = from ? dynamic_cast<const QPlainTextEdit*>(from->widget()) : nullptr; memo && !memo->tabChangesFocus())
                return e;
            const bool forward = key == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
            if (TControl* to = walk->next(from, forward, formrules::TabWalk::Visits::TabStops))
                e.focus = to;
            return e;
        }
        const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
        const bool backward = key == Qt::Key_Left || key == Qt::Key_Up;
        if ((forward || backward) && from && from->arrowKeys() == ArrowKeys::Navigate &&
            !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            // Along the same order, tab stops or not; a radio button reached is checked.
            if (TControl* to = walk->next(from, forward, formrules::TabWalk::Visits::EveryControl); to && to != from) {
                e.focus = to;
                e.checks = dynamic_cast<const TRadioButton*>(to);
            }
            return e;
        }
        if (key == Qt::Key_Space && mods == Qt::NoModifier)
            if (auto* r = dynamic_cast<const TRadioButton*>(from))
                e.checks = r;
        return e;
    }

    Expected focusStays() const { return {true, windowFocus(), nullptr, false}; }

    // A control for a handler to turn off: often the checked radio button of a group, so that a
    // group's one tab stop goes and comes back.
    TControl* toAlter(Dice& dice)
    {
        const auto& controls = form->controls();
        TControl* c = nullptr;
        if (!groups.empty() && dice.chance(40)) {
            const auto& g = groups[std::size_t(dice.below(int(groups.size())))];
            c = const_cast<TRadioButton*>(g.checked);
        }
        if (!c && !controls.empty())
            c = controls[std::size_t(dice.below(int(controls.size())))];
        if (!c || std::find(altered.begin(), altered.end(), c) != altered.end())
            return nullptr;
        return c;
    }

    // Lets the loop run what the event queued, closes any menu it opened, and deletes what closing
    // left for deletion, so that a long storm holds no more than a short one.
    void settle()
    {
        QCoreApplication::processEvents();
        closePopups();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // A window manager gives the activation back to the window once its menu is gone; the
        // offscreen platform, which activated the menu itself, needs asking.
        if (std::exchange(menuOpened, false) && !form->isMinimized() && !form->isActiveWindow()) {
            form->activateWindow();
            if (!QTest::qWaitForWindowActive(form.get()))
                sendFault = QStringLiteral("the window did not become active again once its menu closed");
        }
    }

    // A point a person might aim at: anywhere on the window, often on a control.
    QPoint target(Dice& dice)
    {
        const auto& controls = form->controls();
        if (!controls.empty() && dice.chance(60)) {
            TControl* c = controls[static_cast<std::size_t>(dice.below(static_cast<int>(controls.size())))];
            const QRect r = c->widget()->geometry();
            const QPoint inClient(r.left() + dice.below(std::max(1, r.width())), r.top() + dice.below(std::max(1, r.height())));
            const QPoint p = form->clientWidget()->mapTo(form.get(), inClient);
            // A control scrolled out of sight cannot be aimed at; the window still can.
            if (form->rect().contains(p))
                return p;
        }
        return {dice.below(std::max(1, form->width())), dice.below(std::max(1, form->height()))};
    }

    template <class Trace>
    QString send(Dice& dice, bool& tabbed, Expected& expected, Trace trace)
    {
        QWindow* w = form->windowHandle();
        // A minimised window offers a person one thing: to bring it back.
        const int roll = form->isMinimized() ? 95 : dice.below(100);
        if (roll < 44) {
            static const struct {
                Qt::Key key;
                Qt::KeyboardModifiers mods;
                const char* name;
            } keys[] = {
                {Qt::Key_Tab, Qt::NoModifier, "Tab"},         {Qt::Key_Tab, Qt::NoModifier, "Tab"},
                {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"}, {Qt::Key_Left, Qt::NoModifier, "Left"},
                {Qt::Key_Right, Qt::NoModifier, "Right"},     {Qt::Key_Up, Qt::NoModifier, "Up"},
                {Qt::Key_Down, Qt::NoModifier, "Down"},       {Qt::Key_Right, Qt::NoModifier, "Right"},
                {Qt::Key_Down, Qt::NoModifier, "Down"},       {Qt::Key_Space, Qt::NoModifier, "Space"},
                {Qt::Key_Return, Qt::NoModifier, "Enter"},    {Qt::Key_Escape, Qt::NoModifier, "Escape"},
                {Qt::Key_Home, Qt::NoModifier, "Home"},       {Qt::Key_End, Qt::NoModifier, "End"},
                {Qt::Key_Backspace, Qt::NoModifier, "Backspace"}, {Qt::Key_Delete, Qt::NoModifier, "Delete"},
                {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"}, {Qt::Key_Down, Qt::ShiftModifier, "Shift+Down"},
                {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},    {Qt::Key_PageDown, Qt::NoModifier, "PageDown"},
            };
            constexpr int kinds = int(std::size(keys));
            const int k = dice.below(kinds + 3);
            if (k >= kinds) {
                const char c = static_cast<char>(dice.between(0x20, 0x7E));
                const QString d = QStringLiteral("type '%1'").arg(QChar::fromLatin1(c));
                trace(d);
                expected = afterKey(c == ' ' ? Qt::Key_Space : Qt::Key_unknown, Qt::NoModifier);
                QTest::keyClick(w, c);
                return d;
            }
            const QString d = QStringLiteral("key %1").arg(QLatin1String(keys[k].name));
            trace(d);
            tabbed = keys[k].key == Qt::Key_Tab || keys[k].key == Qt::Key_Backtab;
            expected = afterKey(keys[k].key, keys[k].mods);
            QTest::keyClick(w, keys[k].key, keys[k].mods);
            return d;
        }
        if (roll < 82) {
            expected.byMouse = true;
            const QPoint p = target(dice);
            const int kind = dice.below(10);
            if (kind < 4) {
                const bool twice = dice.chance(15);
                const QString d = QString::fromLatin1(twice ? "double-click at %1" : "click at %1").arg(describe(p));
                trace(d);
                if (twice)
                    QTest::mouseDClick(w, Qt::LeftButton, {}, p);
                else
                    QTest::mouseClick(w, Qt::LeftButton, {}, p);
                return d;
            }
            if (kind < 5) {
                const QString d = QStringLiteral("press at %1").arg(describe(p));
                trace(d);
                QTest::mousePress(w, Qt::LeftButton, {}, p);
                return d;
            }
            if (kind < 6) {
                const QString d = QStringLiteral("release at %1").arg(describe(p));
                trace(d);
                QTest::mouseRelease(w, Qt::LeftButton, {}, p);
                return d;
            }
            if (kind < 8) {
                const QPoint to = target(dice);
                const QString d = QStringLiteral("drag from %1 to %2").arg(describe(p), describe(to));
                trace(d);
                QTest::mousePress(w, Qt::LeftButton, {}, p);
                const int steps = dice.between(1, 4);
                for (int s = 1; s <= steps; ++s)
                    QTest::mouseMove(w, p + (to - p) * s / steps);
                QTest::mouseRelease(w, Qt::LeftButton, {}, to);
                return d;
            }
            const QString d = QStringLiteral("right-click at %1").arg(describe(p));
            trace(d);
            // Some standard menus (a scroll bar's) run a loop of their own until they close; the
            // person closes them from inside it.
            QTimer::singleShot(0, form.get(), [] { closePopups(); });
            menuOpened = true;
            QTest::mouseClick(w, Qt::RightButton, {}, p);
            return d;
        }
        expected = focusStays();
        if (roll < 90) {
            // Mostly sizes a person drags to, sometimes a sliver, and often about where the
            // scroll bars come and go, within two bars of what the controls need.
            const bool tiny = dice.chance(30);
            QSize size;
            if (tiny) {
                size = QSize(dice.between(1, 60), dice.between(1, 60));
            } else if (dice.chance(30)) {
                const QSize n = need();
                const int b = scrollBarExtent;
                size = QSize(std::max(1, n.width() + dice.between(-2 * b, 2 * b)), std::max(1, n.height() + dice.between(-2 * b, 2 * b)));
            } else {
                size = QSize(dice.between(1, 1600), dice.between(1, 1200));
            }
            const QString d = QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height());
            trace(d);
            form->resize(size);
            return d;
        }
        if (roll < 94) {
            // A handler of the program's turns a control off, disabled or hidden, or turns back
            // on the one it turned off first; one that shows or hides a control lays the client
            // out again, which the form leaves to whoever changes what it shows.
            if (!altered.empty() && dice.chance(50)) {
                TControl* c = altered.front();
                altered.pop_front();
                const QString d = QStringLiteral("the program enables and shows %1").arg(c->name());
                trace(d);
                c->widget()->setEnabled(true);
                c->widget()->show();
                form->layOutClient();
                return d;
            }
            const bool hide = dice.chance(50);
            TControl* c = toAlter(dice);
            if (!c)
                return QStringLiteral("the program leaves its controls as they are");
            const QString d = QStringLiteral("the program %1 %2").arg(hide ? "hides" : "disables", c->name());
            trace(d);
            altered.push_back(c);
            ++alterations;
            const bool hadFocus = c == windowFocus();
            if (hide) {
                c->widget()->hide();
                form->layOutClient();
            } else {
                c->widget()->setEnabled(false);
            }
            // The focus leaves a control that can no longer take it as Tab would, and where no
            // tab stop can take it, no control keeps it.
            if (hadFocus)
                expected = {true, walk->next(c, true, formrules::TabWalk::Visits::TabStops), nullptr, false};
            return d;
        }
        if (roll < 97) {
            if (form->isMinimized()) {
                const QString d = QStringLiteral("restore");
                trace(d);
                form->showNormal();
                form->activateWindow();
                if (!QTest::qWaitForWindowActive(form.get()))
                    sendFault = QStringLiteral("the restored window did not become active");
                return d;
            }
            const QString d = QStringLiteral("minimise");
            trace(d);
            form->showMinimized();
            return d;
        }
        const QString d = QStringLiteral("focus to another window and back");
        trace(d);
        other->show();
        other->activateWindow();
        const bool away = QTest::qWaitForWindowActive(other.get());
        other->hide();
        form->showNormal();
        form->activateWindow();
        const bool back = QTest::qWaitForWindowActive(form.get());
        if (!away)
            sendFault = QStringLiteral("the other window did not become active");
        else if (!back)
            sendFault = QStringLiteral("the window did not become active again");
        return d;
    }

    std::optional<QString> check(TControl* focusBefore, bool tabbed, const Expected& expected)
    {
        if (!sendFault.isEmpty())
            return std::exchange(sendFault, {});
        if (!handlerFault.isEmpty())
            return std::exchange(handlerFault, {});
        if (const auto broken = checkGroups(expected))
            return broken;
        if (clicks != turnedOn)
            return QStringLiteral("the click handlers ran %1 times for %2 radio buttons newly checked").arg(clicks).arg(turnedOn);
        int checked = 0;
        for (TRadioButton* r : radios) {
            checked += r->isChecked();
            if (r->isTabStop() != r->isChecked())
                return QStringLiteral("%1 is %2 but %3 a tab stop")
                    .arg(r->name(), r->isChecked() ? "checked" : "not checked", r->isTabStop() ? "is" : "is not");
        }
        if (checked > 1)
            return QStringLiteral("%1 radio buttons are checked").arg(checked);
        if (everChecked && checked == 0)
            return QStringLiteral("no radio button is checked any more");
        everChecked = everChecked || checked > 0;

        if (QWidget* f = QApplication::focusWidget()) {
            TControl* c = form->focusedControl();
            if (!c || f->window() != form.get())
                return QStringLiteral("the focus is on %1 '%2', not on a control of the window")
                    .arg(QLatin1String(f->metaObject()->className()), f->objectName());
            if (!c->windowed() || !c->widget()->isEnabled() || !c->widget()->isVisibleTo(form.get()))
                return QStringLiteral("the focus is on %1, which cannot take it").arg(c->name());
            if (tabbed && c != focusBefore && !c->isTabStop())
                return QStringLiteral("Tab moved the focus to %1, which is not a tab stop").arg(c->name());
        }
        if (expected.focusKnown && windowFocus() != expected.focus)
            return QStringLiteral("the focus went from %1 to %2, but the rules take it to %3")
                .arg(nameOf(focusBefore), nameOf(windowFocus()), nameOf(expected.focus));

        for (const auto& [c, place] : stored) {
            if (c->bounds() != place || c->widget()->geometry() != place)
                return QStringLiteral("%1 moved from its place (%2,%3 %4x%5) to (%6,%7 %8x%9)")
                    .arg(c->name())
                    .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())
                    .arg(c->widget()->x()).arg(c->widget()->y()).arg(c->widget()->width()).arg(c->widget()->height());
        }
        if (const auto broken = checkClientArea())
            return broken;
        const QWidget* client = form->clientWidget();
        int bottom = client->height();
        for (const auto& [c, height] : docked) {
            if (c->widget()->isHidden())
                continue;
            bottom -= height;
            const QRect want(0, bottom, client->width(), height);
            if (c->widget()->geometry() != want || c->bounds() != want)
                return QStringLiteral("docked %1 is at (%2,%3 %4x%5), not at the bottom of the %6x%7 client area (%8,%9 %10x%11)")
                    .arg(c->name())
                    .arg(c->widget()->x()).arg(c->widget()->y()).arg(c->widget()->width()).arg(c->widget()->height())
                    .arg(client->width()).arg(client->height())
                    .arg(want.x()).arg(want.y()).arg(want.width()).arg(want.height());
        }

        if (!form->isMinimized() && form->size() != form->windowHandle()->geometry().size())
            return QStringLiteral("the window is %1x%2 but its widget %3x%4")
                .arg(form->windowHandle()->width()).arg(form->windowHandle()->height())
                .arg(form->width()).arg(form->height());
        if (activations > 1)
            return QStringLiteral("the activation handler ran %1 times").arg(activations);
        return std::nullopt;
    }

    // Each group against what it was before the event: a key checks the one button it must,
    // a click at most one that can take it, anything else none.
    std::optional<QString> checkGroups(const Expected& expected)
    {
        int changed = 0;
        for (formrules::RadioGroup& g : groups) {
            const TRadioButton* now = nullptr;
            for (const TRadioButton* r : g.buttons) {
                if (!r->isChecked())
                    continue;
                if (now)
                    return QStringLiteral("%1 and %2 are checked in one group").arg(now->name(), r->name());
                now = r;
            }
            if (g.everChecked && !now)
                return QStringLiteral("%1 was checked, and no radio button of its group is any more").arg(g.checked->name());
            const bool mustCheck = expected.checks && groupOf.at(expected.checks) == std::size_t(&g - groups.data());
            if (mustCheck && now != expected.checks)
                return QStringLiteral("%1 is checked, but the key checks %2").arg(nameOf(now), expected.checks->name());
            if (now != g.checked && !mustCheck) {
                const bool clickable = now && now->isEnabled() && now->isVisibleTo(form.get());
                if (!expected.byMouse || !clickable || ++changed > 1)
                    return QStringLiteral("%1 was checked, and %2 is now, which the event cannot do").arg(nameOf(g.checked), nameOf(now));
            }
            g.checked = now;
            g.everChecked = g.everChecked || now;
        }
        return std::nullopt;
    }

    // The scroll bars, the room beside them and the client against what the shown controls
    // need in a window of this size.
    std::optional<QString> checkClientArea() const
    {
        const QSize n = need();
        const formrules::ClientLayout want = formrules::clientLayoutFor(form->size(), n, scrollBarExtent);
        const QScrollBar* h = form->horizontalScrollBar();
        const QScrollBar* v = form->verticalScrollBar();
        const QString where = QStringLiteral("in a %1 window whose controls need %2, ").arg(describe(form->size()), describe(n));
        const auto shown = [](bool on) { return QLatin1String(on ? "shown" : "hidden"); };
        if (h->isHidden() == want.horizontalBar || v->isHidden() == want.verticalBar)
            return where + QStringLiteral("the horizontal scroll bar is %1 and the vertical %2, but the rules have them %3 and %4")
                               .arg(shown(!h->isHidden()), shown(!v->isHidden()), shown(want.horizontalBar), shown(want.verticalBar));
        const QRect viewport(QPoint(0, 0), want.view);
        if (form->clientWidget()->parentWidget()->geometry() != viewport)
            return where + QStringLiteral("the room beside the bars is %1, not %2")
                               .arg(describe(form->clientWidget()->parentWidget()->geometry()), describe(viewport));
        const QRect client(QPoint(want.horizontalBar ? -h->value() : 0, want.verticalBar ? -v->value() : 0), want.client);
        if (form->clientWidget()->geometry() != client)
            return where + QStringLiteral("the client is at %1, not at %2").arg(describe(form->clientWidget()->geometry()), describe(client));
        if (want.horizontalBar && h->maximum() != n.width() - want.view.width())
            return where + QStringLiteral("the horizontal bar scrolls %1 pixels, not %2").arg(h->maximum()).arg(n.width() - want.view.width());
        if (want.verticalBar && v->maximum() != n.height() - want.view.height())
            return where + QStringLiteral("the vertical bar scrolls %1 pixels, not %2").arg(v->maximum()).arg(n.height() - want.view.height());
        return std::nullopt;
    }
};

WINDOW_TEST_MAIN(StormTest)
#include "StormTest.moc"
