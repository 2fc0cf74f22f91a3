// The plain peer: the same window written against plain Qt, with no description and none of the
// toolkit's controls; the faces Qt has no widget for are drawn by the toolkit's painting.
// The controls come from a table compiled in (BENCH_TABLE, made from the description at build
// time); nothing is read or parsed at run time.

#include BENCH_TABLE

#include "benchmark/common/Painted.h"
#include "benchmark/common/Probe.h"
#include "benchmark/common/Rules.h"
#include "toolkit/platform/ApplicationSetup.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

#include <limits>

namespace {

const bool g_stamped = (bench::stamp("main", bench::now()), true);

void installProbe()
{
    new bench::FirstPaint(bench::describeWidgets);
}
Q_COREAPP_STARTUP_FUNCTION(installProbe)

QColor rgb(std::uint32_t c)
{
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
}

QWidget* create(const layout::Control& c, QWidget* parent)
{
    const QString text = QString::fromUtf8(c.text);
    QWidget* w = nullptr;
    switch (c.kind) {
    case layout::Kind::Radio: {
        auto* r = new QRadioButton(text, parent);
        r->setAutoExclusive(false);
        r->setFocusPolicy(Qt::ClickFocus);
        r->setChecked(c.checked);
        w = r;
        break;
    }
    case layout::Kind::Button: {
        auto* b = new QPushButton(text, parent);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
        w = b;
        break;
    }
    case layout::Kind::Edit: {
        auto* e = new QLineEdit(text, parent);
        e->setMaxLength(std::numeric_limits<int>::max());
        e->setFocusPolicy(Qt::ClickFocus);
        w = e;
        break;
    }
    case layout::Kind::Memo: {
        auto* m = new QPlainTextEdit(parent);
        m->setTabChangesFocus(true);
        m->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m->document()->setDocumentMargin(1);
        m->setFocusPolicy(Qt::ClickFocus);
        m->setPlainText(text.isEmpty() ? text : text + QLatin1Char('\n'));
        w = m;
        break;
    }
    case layout::Kind::Chart: {
        auto* ch = new BenchChart(parent);
        ch->setTitle(text.split(QLatin1Char('\n')));
        ch->setWalls(rgb(c.leftWall), rgb(c.bottomWall));
        w = ch;
        break;
    }
    case layout::Kind::Panel: {
        auto* p = new BenchPanel(parent);
        p->set(text, int(c.outer), int(c.inner));
        w = p;
        break;
    }
    case layout::Kind::Bevel: {
        auto* b = new BenchBevel(parent);
        b->set(c.raised, c.frame);
        w = b;
        break;
    }
    case layout::Kind::Image:
        w = new BenchImage(parent);
        break;
    case layout::Kind::Speed: {
        auto* s = new BenchSpeedButton(parent);
        s->setCaption(text);
        w = s;
        break;
    }
    }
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
