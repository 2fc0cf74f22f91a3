// Every description under tests/fixtures/descriptions, checked as formc --check checks it, raises
// exactly the faults its own comments expect. An expectation stands beside the faulty text:
//
//       Left = "wide";
//     //       ^ error: 'Left' takes an integer, not a string
//
// The caret is at the fault's column, counted as formc counts columns (in characters, a tab
// being one), and the fault is on the nearest line above that is not an expectation itself, so
// that several faults of one line stack under it. A 'v' in the caret's place points at the nearest
// such line below instead, for a fault after which nothing can be written: a comment that is not
// closed would end at the "*/" of its own message. A fault at column 1 or 2 has no place for the
// caret: indent the faulty text.
//
// A layer is checked on the window that its line "// base: FILE" names, and what that window
// raises must be among what the window expects. The window's code is taken to define no handler,
// as in a build given none, so that every binding is checked.

#include "description/Files.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <set>

namespace {

struct Expectations {
    QStringList faults;     // as formc prints them: "file:line:column: error: message"
    QStringList malformed;  // lines that look like an expectation and are not one
    QString base;           // the window a layer is checked on
};

Expectations expectationsOf(const QString& file)
{
    Expectations out;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        out.malformed << file + ": cannot be read";
        return out;
    }
    // Bytes, not text: a fixture may hold what is not UTF-8. Read as Latin-1 each byte is one
    // character, and before its caret an expectation holds only blanks and "//", one column each
    // as formc counts them, so the caret's index in the line gives the column.
    QList<QByteArray> lines = f.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    static const QRegularExpression expectation(R"(^[ \t]*//[ \t]*([\^v]) error: (.+?)\r?$)");
    static const QRegularExpression lookalike(R"(^[ \t]*//[ \t]*(\^|v[ \t]+error))");
    static const QRegularExpression base(R"(^// base: (\S+)\r?$)");
    const auto isExpectation = [&](qsizetype i) { return expectation.match(QString::fromLatin1(lines[i])).hasMatch(); };

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromLatin1(lines[i]);
        if (const auto m = base.match(line); m.hasMatch()) {
            out.base = m.captured(1);
            continue;
        }
        const auto m = expectation.match(line);
        if (!m.hasMatch()) {
            if (lookalike.match(line).hasMatch())
                out.malformed << QString("%1:%2: %3").arg(file).arg(i + 1).arg(line);
            continue;
        }
        const int step = m.captured(1) == "^" ? -1 : 1;
        qsizetype target = i + step;
        while (target >= 0 && target < lines.size() && isExpectation(target))
            target += step;
        if (target < 0 || target >= lines.size()) {
            out.malformed << QString("%1:%2: points at no line").arg(file).arg(i + 1);
            continue;
        }
        out.faults << QString("%1:%2:%3: error: %4")
                          .arg(file)
                          .arg(target + 1)
                          .arg(m.capturedStart(1) + 1)
                          .arg(QString::fromUtf8(lines[i].mid(m.capturedStart(2), m.capturedLength(2))));
    }
    return out;
}

}  // namespace

class FaultFixturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void raisesWhatItsCommentsExpect_data();
    void raisesWhatItsCommentsExpect();
    void readsTheExpectations_data();
    void readsTheExpectations();
};

void FaultFixturesTest::initTestCase()
{
    // Faults name files as formc is given them, and formc is given them in the fixtures' folder.
    QVERIFY(QDir::setCurrent(FIXTURE_DIR));
}

void FaultFixturesTest::raisesWhatItsCommentsExpect_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = QDir(FIXTURE_DIR).entryList(QDir::Files, QDir::Name);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << file;
    if (files.isEmpty())
        QTest::newRow("no fixture") << QString();
}

void FaultFixturesTest::raisesWhatItsCommentsExpect()
{
    QFETCH(QString, file);
    QVERIFY2(!file.isEmpty(), "no fixture in " FIXTURE_DIR);
    const Expectations own = expectationsOf(file);
    QVERIFY2(own.malformed.isEmpty(), qPrintable("not an expectation: " + own.malformed.join("; ")));
    QVERIFY2(!own.faults.isEmpty(), qPrintable(file + " expects no fault: write each it raises beside its place"));

    std::vector<std::string> files{file.toStdString()};
    Expectations base;
    if (file.endsWith(".layer")) {
        QVERIFY2(!own.base.isEmpty(), qPrintable(file + " names no window to be checked on ('// base: FILE')"));
        base = expectationsOf(own.base);
        QVERIFY2(base.malformed.isEmpty(), qPrintable("not an expectation: " + base.malformed.join("; ")));
        files.insert(files.begin(), own.base.toStdString());
    } else {
        QVERIFY2(own.base.isEmpty(), qPrintable(file + " is a window, checked on its own, yet names a base"));
    }

    const std::set<std::string> noHandler;
    desc::Component window;
    QStringList raised;
    for (const auto& fault : desc::checkWindow(files, &noHandler, window))
        raised << QString::fromStdString(fault.toString());

    QStringList unexpected;
    for (const QString& fault : raised)
        if (!own.faults.contains(fault) && !base.faults.contains(fault))
            unexpected << fault;
    QStringList missing;
    for (const QString& fault : own.faults)
        if (!raised.contains(fault))
            missing << fault;
    QString report;
    if (!unexpected.isEmpty())
        report += "\nraised, but no comment expects it:\n  " + unexpected.join("\n  ");
    if (!missing.isEmpty())
        report += "\nexpected, but not raised:\n  " + missing.join("\n  ");
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

// The reading of the expectations, so that a fixture's comment means what it seems to.
void FaultFixturesTest::readsTheExpectations_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<int>("malformed");

    QTest::newRow("under the place") << QByteArray("a\n  Left = 1;\n//       ^ error: m\n") << QStringList{"t:2:10: error: m"} << 0;
    QTest::newRow("two under one line") << QByteArray("  x y\n//^ error: one\n//  ^ error: two\n")
                                        << QStringList{"t:1:3: error: one", "t:1:5: error: two"} << 0;
    QTest::newRow("over the place") << QByteArray("a\n//v error: m\n//v error: n\n  /* b\n")
                                    << QStringList{"t:4:3: error: m", "t:4:3: error: n"} << 0;
    QTest::newRow("a line break of two bytes") << QByteArray("x\r\n  y\r\n//^ error: m\r\n") << QStringList{"t:2:3: error: m"} << 0;
    QTest::newRow("indented, a tab one column") << QByteArray("\tx = y;\n\t//  ^ error: m\n") << QStringList{"t:1:6: error: m"} << 0;
    QTest::newRow("a comment that only mentions a caret")
        << QByteArray("x\n// x ^ error: m\n// ^ marks the place\n//^error: m\n//v error:\n// v  error: m\n")
        << QStringList{} << 4;
    QTest::newRow("pointing past the file") << QByteArray("//^ error: m\nx\n//v error: n\n") << QStringList{} << 2;
}

void FaultFixturesTest::readsTheExpectations()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, faults);
    QFETCH(int, malformed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile f(dir.filePath("t"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(text), text.size());
    f.close();
    const Expectations e = expectationsOf(f.fileName());
    for (QString& fault : faults)
        fault.prepend(dir.path() + "/");
    QCOMPARE(e.faults, faults);
    QCOMPARE(e.malformed.size(), qsizetype(malformed));
}

QTEST_APPLESS_MAIN(FaultFixturesTest)
#include "FaultFixturesTest.moc"
