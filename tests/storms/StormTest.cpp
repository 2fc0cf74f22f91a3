// A seeded storm of a person's input on one real window, one build of this file per window
// library: keys, clicks, drags and right-clicks at random points, resizes from tiny to large,
// minimising and restoring, and the focus going to another window and coming back. After every
// event the rules that no input may break are checked:
//
// - at most one radio button is checked, and once one was, one always is;
// - of the radio buttons only the checked one is a tab stop, and Tab only ever lands on tab stops;
// - the focus is on a control of the window that can take it, or on nothing;
// - every control that is not docked stays where the built window put it, and docked ones fill the
//   bottom of the client area at its width, stacked in creation order;
// - the window's activation handler runs once.
//
// STORM_SEED (default 1) and STORM_EVENTS (default 5000) choose the storm; a failure prints both,
// with the event at fault, as the command that replays it. STORM_TRACE=1 prints every event
// before it is sent, for a replay that ends in a crash.

#include "TForm1.h"
#include "tests/windows/WindowTest.h"

#include "toolkit/kinds/TRadioButton.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <string>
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
            const QString what = send(dice, tabbed, [&](const QString& d) {
                if (trace)
                    std::fprintf(stderr, "storm: #%llu %s\n", static_cast<unsigned long long>(i), qPrintable(d));
            });
            settle();
            recent.push_back(what);
            if (recent.size() > 12)
                recent.pop_front();
            focusMoves += form->focusedControl() != before;
            checkMoves += checkedRadio() != checkedBefore;
            if (const auto broken = check(before, tabbed)) {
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
        std::printf("storm: the focus moved %d times, the checked radio button %d times, %d menus were closed\n",
                    focusMoves, checkMoves, menusClosed);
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

    // Lets the loop run what the event queued, closes any menu it opened, and deletes what closing
    // left for deletion, so that a long storm holds no more than a short one.
    void settle()
    {
        QCoreApplication::processEvents();
        closePopups();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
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
    QString send(Dice& dice, bool& tabbed, Trace trace)
    {
        QWindow* w = form->windowHandle();
        // A minimised window offers a person one thing: to bring it back.
        const int roll = form->isMinimized() ? 95 : dice.below(100);
        if (roll < 45) {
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
                QTest::keyClick(w, c);
                return d;
            }
            const QString d = QStringLiteral("key %1").arg(QLatin1String(keys[k].name));
            trace(d);
            tabbed = keys[k].key == Qt::Key_Tab || keys[k].key == Qt::Key_Backtab;
            QTest::keyClick(w, keys[k].key, keys[k].mods);
            return d;
        }
        if (roll < 85) {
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
            QTest::mouseClick(w, Qt::RightButton, {}, p);
            return d;
        }
        if (roll < 93) {
            // Mostly sizes a person drags to, sometimes a sliver.
            const bool tiny = dice.chance(30);
            const QSize size = tiny ? QSize(dice.between(1, 60), dice.between(1, 60))
                                    : QSize(dice.between(1, 1600), dice.between(1, 1200));
            const QString d = QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height());
            trace(d);
            form->resize(size);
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

    std::optional<QString> check(TControl* focusBefore, bool tabbed)
    {
        if (!sendFault.isEmpty())
            return std::exchange(sendFault, {});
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

        for (const auto& [c, place] : stored) {
            if (c->bounds() != place || c->widget()->geometry() != place)
                return QStringLiteral("%1 moved from its place (%2,%3 %4x%5) to (%6,%7 %8x%9)")
                    .arg(c->name())
                    .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())
                    .arg(c->widget()->x()).arg(c->widget()->y()).arg(c->widget()->width()).arg(c->widget()->height());
        }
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
};

WINDOW_TEST_MAIN(StormTest)
#include "StormTest.moc"
