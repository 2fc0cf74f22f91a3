/*
 * Prepares Qt around creating the QApplication: before it, Qt's high-DPI scaling is turned off
 * through the environment; after it, the Windows style, optionally wrapped, and the font
 * substitutes are installed.
 */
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

void afterApplication(StyleWrapper wrap)
{
    QStyle* style = QStyleFactory::create(QStringLiteral("Windows"));
    QApplication::setStyle(wrap ? wrap(style) : style);
    QApplication::setQuitOnLastWindowClosed(true);
    fonts::installSubstitutes();
}

}  // namespace setup
