/*
 * Table-driven Qt tests for two functions from ApplicationTitle.h. applicationTitle turns a
 * program path into a title, and programFile gives the file a process was started from, given its
 * argv[0]. Each test slot reads the rows of its matching _data slot through QFETCH. The columns
 * are byte arrays, so UTF-8 names reach the functions byte for byte. The expected values are the
 * only statement of the rules here.
 */
#include "toolkit/platform/ApplicationTitle.h"

#include <QtTest>

class ApplicationTitleTest : public QObject {
    Q_OBJECT

private slots:
    void titleFromProgramPath_data();
    void titleFromProgramPath();
    void programFileAsStarted_data();
    void programFileAsStarted();
};

void ApplicationTitleTest::titleFromProgramPath_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("title");
    // The rows show the rule: take the name after the last '/', cut it at its first dot, keep its
    // first character and lower the rest. For example, "/x/MY.TOOL.EXE" gives "MY" and then "My".
    QTest::newRow("extensions cut at the first dot") << QByteArray("/x/MY.TOOL.EXE") << QByteArray("My");
    QTest::newRow("no directory") << QByteArray("MY.TOOL.EXE") << QByteArray("My");
    QTest::newRow("plain name") << QByteArray("/usr/bin/fieldgrid") << QByteArray("fieldgrid");
    QTest::newRow("no dot, mixed case") << QByteArray("/usr/bin/NoteGrid") << QByteArray("Notegrid");
    // Dots in directories are never cut at, because only the part after the last '/' is looked at.
    QTest::newRow("dotted directories") << QByteArray("/opt/tools.d/v1.2/ToolGrid") << QByteArray("Toolgrid");
    QTest::newRow("dotted directory and name") << QByteArray("./build.dir/POINT.BOARD") << QByteArray("Point");
    // Lower case by character: a byte-wise rule would leave these alone or break them.
    QTest::newRow("accented capitals") << QByteArray("/x/ÉCOLE.EXE") << QByteArray("École");
    // The first character is kept as it stands and is never raised, so "éCOLE" gives "école".
    QTest::newRow("accented first letter kept") << QByteArray("/x/éCOLE") << QByteArray("école");
    QTest::newRow("Greek") << QByteArray("/x/ΣΟΦΙΑ.bin") << QByteArray("Σοφια");
    // A character outside the basic plane takes four UTF-8 bytes, so these rows fail for any rule
    // that works on single bytes or UTF-16 units.
    QTest::newRow("first letter beyond the basic plane") << QByteArray("/x/\xF0\x9D\x90\x80" "BC") << QByteArray("\xF0\x9D\x90\x80" "bc");
    QTest::newRow("capital beyond the basic plane") << QByteArray("/x/A\xF0\x90\x90\x80") << QByteArray("A\xF0\x90\x90\xA8");
    // Where the rule leaves nothing, the file name as it stands: never an empty class.
    QTest::newRow("nothing before the dot") << QByteArray("/x/.hidden") << QByteArray(".hidden");
    // A leading dot would leave an empty title, so the whole file name comes back unchanged, with
    // its later dots and its case.
    QTest::newRow("hidden, with an extension") << QByteArray("/x/.hidden.prog") << QByteArray(".hidden.prog");
    QTest::newRow("hidden, no directory") << QByteArray(".Hidden.PROG") << QByteArray(".Hidden.PROG");
    QTest::newRow("dots only") << QByteArray("./...") << QByteArray("...");
    // With no file name at all, the title is empty; these two rows are the only ones with an empty
    // title.
    QTest::newRow("directory only") << QByteArray("/x/") << QByteArray("");
    QTest::newRow("nothing") << QByteArray("") << QByteArray("");
}

void ApplicationTitleTest::programFileAsStarted_data()
{
    // An empty `file` stands for this test's own program, which the system ran.
    QTest::addColumn<QByteArray>("argv0");
    // A non-empty `file` must equal the result exactly, even for a name that names no real
    // program.
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("a path") << QByteArray("/usr/bin/fieldgrid") << QByteArray("/usr/bin/fieldgrid");
    QTest::newRow("a name, as a shell's search found it") << QByteArray("fieldgrid") << QByteArray("fieldgrid");
    QTest::newRow("a hidden name") << QByteArray(".hidden.prog") << QByteArray(".hidden.prog");
    QTest::newRow("a name that is none of the program's") << QByteArray("/x/Other.bin") << QByteArray("/x/Other.bin");
    // Both rows give no usable program name, so programFile must find the running executable
    // itself.
    QTest::newRow("empty") << QByteArray("") << QByteArray();
    QTest::newRow("a directory") << QByteArray("/x/") << QByteArray();
}

void ApplicationTitleTest::programFileAsStarted()
{
    QFETCH(QByteArray, argv0);
    QFETCH(QByteArray, file);
    const std::string found = programFile(argv0.toStdString());
    if (!file.isEmpty()) {
        QCOMPARE(QByteArray::fromStdString(found), file);
        return;
    }
    // With no expected file, the result must be an absolute path whose last part is this test's
    // executable name, so the build must name the binary application_title_test.
    QVERIFY2(found.starts_with('/'), found.c_str());
    QCOMPARE(QByteArray::fromStdString(found.substr(found.rfind('/') + 1)), QByteArray("application_title_test"));
}

void ApplicationTitleTest::titleFromProgramPath()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, title);
    // The comparison goes through QByteArray so that a failure prints both titles.
    QCOMPARE(QByteArray::fromStdString(applicationTitle(path.toStdString())), title);
}

// This builds main without an application object; the .moc include supplies the meta-code for a
// Q_OBJECT class declared in a .cpp file.
QTEST_APPLESS_MAIN(ApplicationTitleTest)
#include "ApplicationTitleTest.moc"
