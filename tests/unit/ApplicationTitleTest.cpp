#include "toolkit/platform/ApplicationTitle.h"

#include <QtTest>

class ApplicationTitleTest : public QObject {
    Q_OBJECT

private slots:
    void titleFromProgramPath_data();
    void titleFromProgramPath();
};

void ApplicationTitleTest::titleFromProgramPath_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("title");
    QTest::newRow("extensions cut at the first dot") << QByteArray("/x/MY.TOOL.EXE") << QByteArray("My");
    QTest::newRow("no directory") << QByteArray("MY.TOOL.EXE") << QByteArray("My");
    QTest::newRow("plain name") << QByteArray("/usr/bin/fieldgrid") << QByteArray("fieldgrid");
    QTest::newRow("no dot, mixed case") << QByteArray("/usr/bin/NoteGrid") << QByteArray("Notegrid");
    QTest::newRow("dotted directories") << QByteArray("/opt/tools.d/v1.2/ToolGrid") << QByteArray("Toolgrid");
    QTest::newRow("dotted directory and name") << QByteArray("./build.dir/POINT.BOARD") << QByteArray("Point");
    // Lower case by character: a byte-wise rule would leave these alone or break them.
    QTest::newRow("accented capitals") << QByteArray("/x/ÉCOLE.EXE") << QByteArray("École");
    QTest::newRow("accented first letter kept") << QByteArray("/x/éCOLE") << QByteArray("école");
    QTest::newRow("Greek") << QByteArray("/x/ΣΟΦΙΑ.bin") << QByteArray("Σοφια");
    QTest::newRow("first letter beyond the basic plane") << QByteArray("/x/\xF0\x9D\x90\x80" "BC") << QByteArray("\xF0\x9D\x90\x80" "bc");
    QTest::newRow("capital beyond the basic plane") << QByteArray("/x/A\xF0\x90\x90\x80") << QByteArray("A\xF0\x90\x90\xA8");
    QTest::newRow("nothing before the dot") << QByteArray("/x/.hidden") << QByteArray("");
    QTest::newRow("directory only") << QByteArray("/x/") << QByteArray("");
}

void ApplicationTitleTest::titleFromProgramPath()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, title);
    QCOMPARE(QByteArray::fromStdString(applicationTitle(path.toStdString())), title);
}

QTEST_APPLESS_MAIN(ApplicationTitleTest)
#include "ApplicationTitleTest.moc"
