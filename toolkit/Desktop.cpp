#include "Desktop.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace desktop {

namespace {

void installQtTranslations()
{
    // QLocale() is the system locale, which Qt reads as the C library does: LC_ALL, then
    // LC_MESSAGES, then LANG (and GNU's LANGUAGE list before them for the interface languages).
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator.release());
    // Qt mirrors every widget when a right-to-left catalogue comes in; the descriptions place
    // their controls from the left edge, in every language.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

QIcon builtInIcon()
{
    // The images the build rendered from the icon's drawing, one per size the icon theme holds.
    QIcon icon;
    QDirIterator images(QStringLiteral(":/icons/hicolor"), {QStringLiteral("*.png")}, QDir::Files,
                        QDirIterator::Subdirectories);
    while (images.hasNext())
        icon.addFile(images.next());
    return icon;
}

}  // namespace

void install()
{
    installQtTranslations();
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(WINDOWS_ICON_NAME), builtInIcon()));
}

}  // namespace desktop
