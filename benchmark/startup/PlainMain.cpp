// The plain peer: the same window written against plain Qt, with no description and none of the
// toolkit's controls; the faces Qt has no widget for are drawn by the toolkit's painting.
// The controls come from a table compiled in (BENCH_TABLE, made from the description at build
// time); nothing is read or parsed at run time.

#include BENCH_TABLE

#include "benchmark/common/Probe.h"
#include "benchmark/common/Rules.h"
#include "toolkit/platform/ApplicationSetup.h"

#include <QApplication>
#include <QFont>
#include <QLabel>

#include <iterator>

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
    if (c.fontPixels || c.bold) {
        QFont font = w->font();
        if (c.fontPixels)
            font.setPixelSize(c.fontPixels);
        font.setBold(c.bold);
        w->setFont(font);
    }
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
    // Each control on its parent, which comes before it.
    QWidget* made[std::size(layout::kControls)] = {};
    for (std::size_t i = 0; i < std::size(layout::kControls); ++i) {
        const auto& c = layout::kControls[i];
        made[i] = create(c, c.parent < 0 ? &window : made[c.parent]);
    }
    // A label's mnemonic focuses the control it names, which may come after it.
    for (std::size_t i = 0; i < std::size(layout::kControls); ++i)
        if (*layout::kControls[i].buddy)
            if (auto* label = qobject_cast<QLabel*>(made[i]))
                label->setBuddy(window.findChild<QWidget*>(QLatin1String(layout::kControls[i].buddy)));
    bench::finishControls(&window);
    bench::dockToBottom(&window);
    window.setGeometry(layout::kForm.left, layout::kForm.top, layout::kForm.width, layout::kForm.height);
    window.show();
    return app.exec();
}
