#include "ApplicationSetup.h"

#include "Fonts.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdlib>

namespace setup {

void beforeApplication()
{
    ::setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    ::unsetenv("QT_SCALE_FACTOR");
    ::unsetenv("QT_SCREEN_SCALE_FACTORS");
}

void afterApplication()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setQuitOnLastWindowClosed(true);
    fonts::installSubstitutes();
}

}  // namespace setup
