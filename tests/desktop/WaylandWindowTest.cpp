// A real window on a Wayland compositor with no X server, one build of this file per window:
// there the compositor places windows itself, and what still holds is the outer size with
// whatever decoration there is, the first focus and the activation's width, and the app id a
// dock matches against the installed desktop entry.

#include "TForm1.h"
#include "tests/windows/WindowTest.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

namespace {

struct Expected {
    const char* firstFocus;
    QSize outer;  // once the window has first taken the focus
};

#if WAYLAND_WINDOW_BOARD
constexpr Expected kExpected{"Button1", {821, 581}};
#else
constexpr Expected kExpected{"Edit1", {842, 513}};
#endif

}  // namespace

class WaylandWindowTest : public QObject {
    Q_OBJECT

private slots:
    void runsNativelyOnWayland()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    }

    void outerSizeHoldsWithTheDecoration()
    {
        auto form = windowtest::showWindow(Form1);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Qt draws the frame itself where the compositor leaves it to the client, and the
        // outer size holds with it; the client area is what is left.
        QTRY_COMPARE(form->frameGeometry().size(), kExpected.outer);
        const QMargins frame = form->windowHandle()->frameMargins();
        QVERIFY2(!frame.isNull(), "no decoration round the window");
        QCOMPARE(form->size(), kExpected.outer.shrunkBy(frame));
        QCOMPARE(form->Width(), kExpected.outer.width());
    }

    void firstFocusGoesToTheFirstTabStop()
    {
        auto form = windowtest::showWindow(Form1);
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(kExpected.firstFocus));
    }

    void appIdIsTheApplicationTitle()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), TApplication::instance()->Title());
    }
};

WINDOW_TEST_MAIN(WaylandWindowTest)
#include "WaylandWindowTest.moc"
