/*
 * Helpers for the window tests. They grab a form as drawn and as the screen shows it, both
 * converted to RGB32 so the two can be compared pixel for pixel, count the pixels that differ, and
 * read the active palette colour of a role.
 */
#include "WindowTest.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

namespace windowtest {

QImage grabClient(QWidget& form)
{
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage onScreen(QWidget& form)
{
    // Delivers pending events, posted repaints among them, before the screen is grabbed.
    QCoreApplication::processEvents();
    return form.windowHandle()->screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

QColor paletteColor(const QWidget& w, QPalette::ColorRole role)
{
    return w.palette().color(QPalette::Active, role);
}

int run(QObject& test, int argc, char** argv)
{
    return QTest::qExec(&test, argc, argv);
}

}  // namespace windowtest
