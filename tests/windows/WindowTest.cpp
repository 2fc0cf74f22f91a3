#include "WindowTest.h"

#include <QApplication>

namespace windowtest {

QImage grabClient(QWidget& form)
{
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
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
