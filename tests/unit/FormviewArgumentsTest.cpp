// formview's command line as a person types it: a name that cannot take the edits stops it at
// once, with its reason, as every other bad argument does, rather than starting a window.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Generous: the refusal comes before any window, but this machine builds besides.
constexpr int kPatienceMs = 10000;

const QByteArray kWindow = "Form1: TForm1 {\n  Caption = \"one\";\n}\n";

}  // namespace

class FormviewArgumentsTest : public QObject {
    Q_OBJECT

private slots:
    void intoWhatCannotTakeEdits_data();
    void intoWhatCannotTakeEdits();
    void anEmptyWindowNameIsRefused();
};

void FormviewArgumentsTest::intoWhatCannotTakeEdits_data()
{
    QTest::addColumn<QString>("into");
    QTest::addColumn<QString>("why");
    QTest::newRow("a folder") << "sub" << "a folder cannot take the edits, only a file";
    QTest::newRow("in a folder that is not there") << "gone/new.layer" << "no folder %1/gone to make the layer in: No such file or directory";
    QTest::newRow("in a file taken for a folder") << "w.window/new.layer" << "Not a directory";
    QTest::newRow("a pipe") << "pipe" << "not a regular file, which alone can take the edits";
    QTest::newRow("a link that leads nowhere") << "dangling" << "No such file or directory";
    QTest::newRow("an empty name") << "" << "an empty name names no file";
}

void FormviewArgumentsTest::intoWhatCannotTakeEdits()
{
    QFETCH(QString, into);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir d(dir.path());
    QFile window(d.filePath("w.window"));
    QVERIFY(window.open(QIODevice::WriteOnly) && window.write(kWindow) == kWindow.size());
    window.close();
    QVERIFY(d.mkdir("sub"));
    QCOMPARE(::mkfifo(QFile::encodeName(d.filePath("pipe")).constData(), 0600), 0);
    QVERIFY(QFile::link("nowhere", d.filePath("dangling")));

    QProcess formview;
    formview.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Were it to start after all, it would show a window rather than fail to find a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    formview.setProcessEnvironment(env);
    formview.start(FORMVIEW, {"--edit", "--into", into, "w.window"});
    const bool ended = formview.waitForFinished(kPatienceMs);
    if (!ended) {
        formview.kill();
        formview.waitForFinished();
    }
    QVERIFY2(ended, "formview started rather than refuse the name");
    QCOMPARE(formview.exitStatus(), QProcess::NormalExit);
    QCOMPARE(formview.exitCode(), 1);
    // An empty name is no place to start the message with.
    const QString where = into.isEmpty() ? QStringLiteral("formview: --into") : into;
    QCOMPARE(QString::fromUtf8(formview.readAllStandardError()),
             where + ": error: " + why.arg(QDir(dir.path()).canonicalPath()) + "\n");
    // Nothing made where the edits were to go.
    QVERIFY(!QFileInfo::exists(d.filePath("gone")));
}

void FormviewArgumentsTest::anEmptyWindowNameIsRefused()
{
    QProcess formview;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    formview.setProcessEnvironment(env);
    formview.start(FORMVIEW, {""});
    const bool ended = formview.waitForFinished(kPatienceMs);
    if (!ended) {
        formview.kill();
        formview.waitForFinished();
    }
    QVERIFY2(ended, "formview started rather than refuse the name");
    QCOMPARE(formview.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(formview.readAllStandardError()),
             QStringLiteral("formview: error: an empty name names no file\n"));
}

QTEST_GUILESS_MAIN(FormviewArgumentsTest)

#include "FormviewArgumentsTest.moc"
