#include "Probe.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFontInfo>
#include <QPixmap>
#include <QTextStream>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace bench {

std::int64_t now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void stamp(const char* what, std::int64_t ns)
{
    static const int fd = [] {
        const char* v = std::getenv("BENCH_FD");
        return v ? std::atoi(v) : -1;
    }();
    if (fd < 0)
        return;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%s %lld\n", what, static_cast<long long>(ns));
    [[maybe_unused]] const auto written = ::write(fd, line, static_cast<std::size_t>(n));
}

namespace {

QString escaped(QString s)
{
    return s.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

void dump(QWidget* window, const Describe& describe, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&file);
    const QFontInfo font(window->font());
    out << "window " << escaped(window->windowTitle()) << " " << window->width() << "x" << window->height() << " font "
        << font.family() << " " << font.pixelSize() << "px\n";
    for (const auto& d : describe(window)) {
        QWidget* w = d.widget;
        const QPoint at = w->mapTo(window, QPoint(0, 0));
        out << d.kind << " " << w->objectName() << " " << at.x() << "," << at.y() << " " << w->width() << "x" << w->height()
            << " visible=" << w->isVisible() << " enabled=" << w->isEnabled() << " checked=" << d.checked
            << " focus=" << w->hasFocus() << " text=" << escaped(d.text) << "\n";
    }
}

}  // namespace

FirstPaint::FirstPaint(Describe describe)
    : m_describe(std::move(describe))
{
    qApp->installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_window && event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->isWindow()) {
        m_window = static_cast<QWidget*>(watched);
        QMetaObject::invokeMethod(this, &FirstPaint::painted, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void FirstPaint::painted()
{
    stamp("paint", now());
    qApp->removeEventFilter(this);
    if (const char* path = std::getenv("BENCH_DUMP"))
        dump(m_window, m_describe, QString::fromLocal8Bit(path));
    if (const char* path = std::getenv("BENCH_GRAB"))
        m_window->grab().save(QString::fromLocal8Bit(path));
    m_window->close();
}

}  // namespace bench
