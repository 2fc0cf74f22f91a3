// The empty window: what any Qt Widgets program pays to show a window at all. It is set up as
// the plain peer is (the same application set-up, font, window rules and probe) and holds one
// push button, so that the cost of a window's own controls is what a program spends above it.
// Only the form's size, title and font come from the table (BENCH_TABLE); its controls are
// never touched, and so never emitted.

#include BENCH_TABLE

#include "benchmark/common/Probe.h"
#include "benchmark/common/Rules.h"
#include "toolkit/platform/ApplicationSetup.h"

#include <QApplication>
#include <QPushButton>

namespace {

const bool g_stamped = (bench::stamp("main", bench::now()), true);

void installProbe()
{
    new bench::FirstPaint(bench::describeWidgets);
}
Q_COREAPP_STARTUP_FUNCTION(installProbe)

}  // namespace

int main(int argc, char** argv)
{
    setup::beforeApplication();
    QApplication app(argc, argv);
    setup::afterApplication();

    QWidget window;
    bench::setUpWindow(window, layout::kForm.name, layout::kForm.caption, layout::kForm.fontName, layout::kForm.fontPixels);
    new bench::WindowRules(&window);
    auto* button = new QPushButton(QStringLiteral("Button1"), &window);
    button->setObjectName(QStringLiteral("Button1"));
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::ClickFocus);
    button->setGeometry(8, 8, 75, 25);
    window.setGeometry(layout::kForm.left, layout::kForm.top, layout::kForm.width, layout::kForm.height);
    window.show();
    return app.exec();
}
