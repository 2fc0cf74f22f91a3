// The plain peer: the same window written against plain Qt, with no description and none of the
// toolkit's controls; the faces Qt has no widget for are drawn by the toolkit's painting.
// The controls come from a table compiled in (BENCH_TABLE, made from the description at build
// time); nothing is read or parsed at run time.

#include BENCH_TABLE

#include "benchmark/common/Probe.h"
#include "benchmark/common/Rules.h"
#include "toolkit/platform/ApplicationSetup.h"

#include <QApplication>

namespace {

const bool g_stamped = (bench::stamp("main", bench::now()), true);

void installProbe()
{
    new bench::FirstPaint(bench::describeWidgets);
}
Q_COREAPP_STARTUP_FUNCTION(installProbe)

QWidget* create(const layout::Control& c, QWidget* parent)
{
    const QString text = QString::fromUtf8(c.text);
    QWidget* w = layout::making(c.kind).create(c, text, parent);
    w->setObjectName(QLatin1String(c.name));
    w->setGeometry(c.left, c.top, c.width, c.height);
    if (!c.enabled)
        w->setEnabled(false);
    if (!c.visible)
        w->setVisible(false);
    if (c.dock)
        w->setProperty("benchDock", c.dock);
    if (c.firstFocus)
        w->setProperty("benchFirstFocus", true);
    return w;
}

}  // namespace

int main(int argc, char** argv)
{
    setup::beforeApplication();
    QApplication app(argc, argv);
    setup::afterApplication();

    QWidget window;
    bench::setUpWindow(window, layout::kForm.name, layout::kForm.caption, layout::kForm.fontName, layout::kForm.fontPixels);
    if (layout::kForm.widenOnActivate)
        window.setProperty("benchWidenOnActivate", layout::kForm.widenOnActivate);
    new bench::WindowRules(&window);
    for (const auto& c : layout::kControls)
        create(c, &window);
    bench::dockToBottom(&window);
    window.setGeometry(layout::kForm.left, layout::kForm.top, layout::kForm.width, layout::kForm.height);
    window.show();
    return app.exec();
}
