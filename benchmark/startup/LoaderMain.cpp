// The runtime loader: Qt's QUiLoader reads a .ui file made from our description at build time
// (BENCH_UI) and builds the window from it while the program runs. The custom-painted parts are
// the plain peer's classes, made by name as a loader's custom widgets are.

#include "benchmark/common/Probe.h"
#include "benchmark/common/Rules.h"
#include "benchmark/layout/Layout.h"
#include "toolkit/platform/ApplicationSetup.h"

#include <QApplication>
#include <QFile>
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
        const layout::Peer* peer = nullptr;
        for (const auto& p : layout::kPeerRows)
            if (p.name && className == QLatin1String(p.uiClass)) {
                peer = &p;
                break;
            }
        const layout::Making* making = peer ? &layout::making(peer->kind) : nullptr;
        if (!making || !making->custom) {
            QWidget* w = QUiLoader::createWidget(className, parent, name);
            if (w && making && making->loaded)
                making->loaded(w);
            return w;
        }
        QWidget* w = making->custom(parent);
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
    bench::finishControls(window.get());
    bench::dockToBottom(window.get());
    window->show();
    return app.exec();
}
