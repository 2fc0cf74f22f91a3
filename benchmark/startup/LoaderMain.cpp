// The runtime loader: Qt's QUiLoader reads a .ui file made from our description at build time
// (BENCH_UI) and builds the window from it while the program runs. The custom-painted parts are
// the plain peer's classes, made by name as a loader's custom widgets are.

#include "benchmark/common/Painted.h"
#include "benchmark/common/Probe.h"
#include "benchmark/common/Rules.h"
#include "toolkit/platform/ApplicationSetup.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QUiLoader>

#include <memory>

namespace {

const bool g_stamped = (bench::stamp("main", bench::now()), true);

void installProbe()
{
    new bench::FirstPaint(bench::describeWidgets);
}
Q_COREAPP_STARTUP_FUNCTION(installProbe)

class Loader : public QUiLoader {
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        QWidget* w = nullptr;
        if (className == QLatin1String("BenchChart")) w = new BenchChart(parent);
        else if (className == QLatin1String("BenchPanel")) w = new BenchPanel(parent);
        else if (className == QLatin1String("BenchBevel")) w = new BenchBevel(parent);
        else if (className == QLatin1String("BenchImage")) w = new BenchImage(parent);
        else if (className == QLatin1String("BenchSpeedButton")) w = new BenchSpeedButton(parent);
        if (!w) {
            w = QUiLoader::createWidget(className, parent, name);
            // The two settings a .ui file cannot state.
            if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
                memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                memo->document()->setDocumentMargin(1);
            }
            return w;
        }
        w->setObjectName(name);
        return w;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    setup::beforeApplication();
    QApplication app(argc, argv);
    setup::afterApplication();

    QFile file(QStringLiteral(BENCH_UI));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    Loader loader;
    std::unique_ptr<QWidget> window(loader.load(&file));
    if (!window)
        return 1;
    new bench::WindowRules(window.get());
    bench::dockToBottom(window.get());
    window->show();
    return app.exec();
}
