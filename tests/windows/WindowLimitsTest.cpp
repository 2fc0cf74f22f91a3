// Windows at the limits that validation sets: as many controls as a window holds, as deep as it
// nests them, with each kind that holds controls, and both at once. Each is read, built, shown,
// painted and destroyed on a stack of the size a program's main thread has by default, whatever
// the stack this test itself was given: past the limits, painting is what runs out of it first.
// The stack is filled with a mark beforehand, so that what the mark no longer holds afterwards is
// what the window took at most.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "description/Error.h"
#include "description/Kinds.h"

#include <QEvent>

#include <sys/mman.h>
#include <ucontext.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define LIMITS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LIMITS_SANITIZED 1
#endif
#endif
#ifdef LIMITS_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// The main thread's stack as Debian starts a program (ulimit -s 8192).
constexpr std::size_t kDefaultStack = std::size_t(8) << 20;
#ifdef LIMITS_SANITIZED
// The sanitizers' frames are larger by their red zones: the figures hold for the plain build.
constexpr std::size_t kStack = 8 * kDefaultStack;
#else
constexpr std::size_t kStack = kDefaultStack;
#endif
// What painting may take at most, so that more than three eighths of the stack stay for what
// lies above it (the loop, the application, a program's own calls) and for other builds of Qt.
[[maybe_unused]] constexpr std::size_t kMostPainting = std::size_t(5) << 20;

constexpr unsigned char kMark = 0xA5;

// Runs `work` on a stack of its own, in this thread, as Qt's widgets must be painted in the one
// thread that made them. A guard page below the stack ends the test at an overflow.
class StackRun {
public:
    explicit StackRun(std::function<void()> work)
        : m_work(std::move(work))
    {
    }

    // How many bytes of the stack the work took at most; 0 where no stack could be mapped.
    std::size_t run()
    {
        const std::size_t guard = 4096;
        void* memory = ::mmap(nullptr, kStack + guard, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED || ::mprotect(memory, guard, PROT_NONE) != 0)
            return 0;
        m_stack = static_cast<unsigned char*>(memory) + guard;
        std::memset(m_stack, kMark, kStack);
        ucontext_t context;
        getcontext(&context);
        context.uc_stack.ss_sp = m_stack;
        context.uc_stack.ss_size = kStack;
        context.uc_link = nullptr;
        const auto self = reinterpret_cast<std::uintptr_t>(this);
        makecontext(&context, reinterpret_cast<void (*)()>(&StackRun::entry), 2, unsigned(self >> 32), unsigned(self & 0xFFFFFFFFu));
        m_context = &context;
#ifdef LIMITS_SANITIZED
        void* fake = nullptr;
        __sanitizer_start_switch_fiber(&fake, m_stack, kStack);
#endif
        swapcontext(&m_caller, &context);
#ifdef LIMITS_SANITIZED
        __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#endif
        std::size_t untouched = 0;
        while (untouched < kStack && m_stack[untouched] == kMark)
            ++untouched;
        ::munmap(memory, kStack + guard);
        return kStack - untouched;
    }

private:
    static void entry(unsigned int high, unsigned int low)
    {
        auto* self = reinterpret_cast<StackRun*>((std::uintptr_t(high) << 32) | low);
#ifdef LIMITS_SANITIZED
        __sanitizer_finish_switch_fiber(nullptr, &self->m_callerBottom, &self->m_callerSize);
#endif
        self->m_work();
#ifdef LIMITS_SANITIZED
        __sanitizer_start_switch_fiber(nullptr, self->m_callerBottom, self->m_callerSize);
#endif
        swapcontext(self->m_context, &self->m_caller);
    }

    std::function<void()> m_work;
    unsigned char* m_stack = nullptr;
    ucontext_t m_caller{};
    ucontext_t* m_context = nullptr;
    const void* m_callerBottom = nullptr;
    std::size_t m_callerSize = 0;
};

// Counts the paint events a widget is sent.
class PaintCount : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        count += e->type() == QEvent::Paint;
        return false;
    }
};

enum class Holder { Panel, GroupBox, Page };

constexpr char kBounds[] = "Left = 0; Top = 0; Width = 1400; Height = 1400;";

// A window of `levels` containers, each the first child of the one before, so that it is painted
// below all of its siblings, in the deepest turn of its parent's painting; then `Deepest`, a
// panel, in the innermost; then bevels, the innermost's first, spread over every level, until
// the window holds `controls` controls. Every control lies where the window paints.
std::string window(const std::vector<Holder>& levels, std::size_t controls)
{
    std::size_t made = 1;
    for (Holder h : levels)
        made += h == Holder::Page ? 2 : 1;
    const std::size_t holders = levels.size() + 1;
    const std::size_t bevels = controls > made ? controls - made : 0;
    std::size_t bevel = 0;
    const auto siblings = [&](std::size_t level) {
        // The window's level takes what does not divide evenly.
        std::size_t n = bevels / holders + (level == 0 ? bevels % holders : 0);
        std::string out;
        for (; n > 0; --n)
            out += "Bevel" + std::to_string(++bevel) + ": TBevel { Left = 0; Top = 0; Width = 8; Height = 8; }\n";
        return out;
    };
    std::string inner = "Deepest: TPanel { Left = 0; Top = 0; Width = 20; Height = 20; }\n" + siblings(levels.size());
    for (std::size_t i = levels.size(); i-- > 0;) {
        const std::string n = std::to_string(i + 1);
        switch (levels[i]) {
        case Holder::Panel: inner = "Panel" + n + ": TPanel { " + kBounds + "\n" + inner + "}\n"; break;
        case Holder::GroupBox: inner = "GroupBox" + n + ": TGroupBox { " + kBounds + " Caption = \"g\";\n" + inner + "}\n"; break;
        case Holder::Page:
            inner = "PageControl" + n + ": TPageControl { " + kBounds + "\nTabSheet" + n + ": TTabSheet { Caption = \"p\";\n" + inner
                + "}\n}\n";
            break;
        }
        inner += siblings(i);
    }
    return "Form1: TForm1 {\n  Width = 1500; Height = 1500;\n" + inner + "}\n";
}

std::vector<Holder> levels(std::size_t n, Holder h)
{
    return std::vector<Holder>(n, h);
}

}  // namespace

class WindowLimitsTest : public QObject {
    Q_OBJECT

private slots:
    void aWindowAtTheLimitsPaintsOnTheDefaultStack_data()
    {
        QTest::addColumn<QByteArray>("text");
        const std::size_t most = desc::kMostControls;
        // The deepest panel lies as deep as a window nests: below it, one level less of holders.
        const std::size_t holders = desc::kMostDepth - 1;
        std::vector<Holder> pages = levels(holders / 2, Holder::Page);
        if (holders % 2)
            pages.push_back(Holder::GroupBox);
        const auto row = [](const char* tag, const std::string& text) { QTest::newRow(tag) << QByteArray::fromStdString(text); };
        row("as many controls as a window holds, on the window", window({}, most));
        row("panels as deep as a window nests", window(levels(holders, Holder::Panel), 0));
        row("group boxes as deep as a window nests", window(levels(holders, Holder::GroupBox), 0));
        row("pages as deep as a window nests", window(pages, 0));
        // A group box is two widgets deep, the costliest level to paint.
        row("as many controls as a window holds, in group boxes as deep as it nests",
            window(levels(holders, Holder::GroupBox), most));
    }

    void aWindowAtTheLimitsPaintsOnTheDefaultStack()
    {
        QFETCH(QByteArray, text);
        QString fault;
        bool deepestShown = false;
        int rendered = 0;
        int repainted = 0;
        std::size_t controls = 0;
        StackRun run([&] {
            std::unique_ptr<TForm> form;
            try {
                form = readForm(nullptr, text.toStdString());
            } catch (const desc::DescriptionError& e) {
                fault = QString::fromStdString(e.diagnostic().toString());
                return;
            }
            controls = form->controls().size();
            form->showWithState(ShowState::Normal);
            if (!QTest::qWaitForWindowExposed(form.get()))
                fault = "the window was not exposed";
            auto* deepest = dynamic_cast<TControl*>(form->findComponent(QStringLiteral("Deepest")));
            if (!deepest) {
                fault = "no control Deepest";
                return;
            }
            deepestShown = deepest->widget()->isVisibleTo(form.get());
            PaintCount paints;
            deepest->widget()->installEventFilter(&paints);
            form->repaint();
            repainted = paints.count;
            QImage picture(form->size(), QImage::Format_ARGB32_Premultiplied);
            form->render(&picture);
            rendered = paints.count - repainted;
            deepest->widget()->removeEventFilter(&paints);
            form.reset();
        });
        const std::size_t used = run.run();
        QVERIFY2(used > 0, "no stack to run on");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(controls > 0 && controls <= desc::kMostControls);
        QVERIFY(deepestShown);
        // Painted to the screen and into a picture, through every level down to the deepest.
        QCOMPARE(repainted, 1);
        QCOMPARE(rendered, 1);
        qInfo("%zu controls took %zu bytes of the stack", controls, used);
#ifndef LIMITS_SANITIZED
        QVERIFY2(used <= kMostPainting, qPrintable(QStringLiteral("took %1 bytes of the stack").arg(used)));
#endif
    }
};

WINDOW_TEST_MAIN(WindowLimitsTest)
#include "WindowLimitsTest.moc"
