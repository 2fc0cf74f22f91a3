#include "Translations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace translations {

void install()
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

}  // namespace translations
