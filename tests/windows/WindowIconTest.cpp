// The window shows the programs' icon even where no icon theme holds it, as when a program runs
// from the build tree: CTest points the theme's search at an empty folder. Every size the build
// rendered must come out as rendered, not scaled from another.

#include "TForm1.h"
#include "WindowTest.h"

#include <QApplication>
#include <QIcon>

class WindowIconTest : public QObject {
    Q_OBJECT

private slots:
    void windowShowsTheProgramsIcon()
    {
        auto form = windowtest::showWindow(Form1);
        const QIcon icon = form->windowIcon();
        QVERIFY(!icon.isNull());
        for (int size : {WINDOWS_ICON_SIZES}) {
            const QString path = QStringLiteral(":/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(QStringLiteral(WINDOWS_ICON_NAME));
            // Compared as the screen gets them, premultiplied: the file's straight alpha does not
            // survive a round trip through a pixmap to the last bit.
            const QImage rendered = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(!rendered.isNull(), qPrintable(path));
            const QImage shown = icon.pixmap(QSize(size, size)).toImage().convertToFormat(rendered.format());
            QVERIFY2(shown == rendered, qPrintable(QStringLiteral("the %1x%1 icon").arg(size)));
        }
    }
};

WINDOW_TEST_MAIN(WindowIconTest)
#include "WindowIconTest.moc"
