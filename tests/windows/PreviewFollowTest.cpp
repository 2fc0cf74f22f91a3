// The live preview follows its files by path, whatever becomes of them and of their folder: a
// folder removed or renamed away and made anew, a file that is for a while something else than
// a file, a link led elsewhere. Each time, the next save is read, a faulty one included.

#include "WindowTest.h"

#include "tools/formview/Preview.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdlib>

using namespace formview;

namespace {

// Generous: the window follows a save well within a second, but this machine builds besides.
constexpr int kPatienceMs = 10000;

QByteArray windowText(const char* caption)
{
    return QByteArray("Form1: TForm1 {\n  Width = 300;\n  Height = 200;\n  Caption = \"") + caption
        + "\";\n  Edit1: TEdit { Left = 8; Top = 8; Width = 100; Height = 21; }\n}\n";
}

// Written in place, through a link where there is one, as an editor that truncates and writes.
bool write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

bool run(const char* command, const QString& in)
{
    const QString line = QStringLiteral("cd '%1' && %2").arg(in, QString::fromLatin1(command));
    return std::system(line.toLocal8Bit().constData()) == 0;
}

// Where the window's description is at first: a file in folder d, or a link there to a file in
// another folder.
enum class Start { File, Link };

// What happens to the file and its folders between two saves, in folder top, which holds d.
// Each leaves d/w.window describing the window captioned "two", after whatever lies between.
struct Happening {
    // Shell commands run in the root one after the other; after each but the last, the preview
    // must have read the file as missing before the next runs when `missingBetween`.
    QStringList steps;
    bool missingBetween = false;
};

}  // namespace

Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(Happening)

class PreviewFollowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void followsWhateverHappens_data();
    void followsWhateverHappens();
    void saysAnewWhyAFileDoesNotRead();

private:
    QString caption(const Preview& preview) const
    {
        return preview.form() ? preview.form()->Caption() : QString();
    }

    std::unique_ptr<QTemporaryDir> m_root;
};

void PreviewFollowTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    TApplication::instance()->setFocusedForm(nullptr);
}

void PreviewFollowTest::followsWhateverHappens_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<Happening>("happening");

    const QString two = QString::fromLatin1(windowText("two")).replace('"', "\\\"").replace('\n', "\\n");
    const QString writeTwo = QStringLiteral("printf \"%1\" > d/w.window").arg(two);
    // Commands run in the test's root folder; most of them in top.
    const auto inTop = [](QStringList steps) {
        for (QString& step : steps)
            step.prepend(QStringLiteral("cd top && "));
        return steps;
    };
    QTest::newRow("folder removed and made again")
        << Start::File << Happening{inTop({QStringLiteral("rm -rf d && mkdir d && ") + writeTwo})};
    QTest::newRow("folder removed, made again later")
        << Start::File << Happening{inTop({QStringLiteral("rm -rf d"), QStringLiteral("mkdir d && ") + writeTwo}), true};
    QTest::newRow("folder renamed away and a new one made")
        << Start::File << Happening{inTop({QStringLiteral("mv d d.old && mkdir d && ") + writeTwo})};
    QTest::newRow("folder renamed away, a new one made later")
        << Start::File << Happening{inTop({QStringLiteral("mv d d.old"), QStringLiteral("mkdir d && ") + writeTwo}), true};
    QTest::newRow("folder above renamed away, a new one made later")
        << Start::File
        << Happening{{QStringLiteral("mv top top.old"), QStringLiteral("mkdir -p top/d && cd top && ") + writeTwo}, true};
    QTest::newRow("file replaced by a pipe, then a file again")
        << Start::File
        << Happening{inTop({QStringLiteral("rm d/w.window && mkfifo d/w.window"), QStringLiteral("rm d/w.window && ") + writeTwo}),
                     true};
    QTest::newRow("file replaced by a folder, then a file again")
        << Start::File
        << Happening{inTop({QStringLiteral("rm d/w.window && mkdir d/w.window"), QStringLiteral("rmdir d/w.window && ") + writeTwo}),
                     true};
    QTest::newRow("link led to another file")
        << Start::Link
        << Happening{inTop({QStringLiteral("mkdir other && printf \"%1\" > other/b.window && ln -sfn ../other/b.window d/w.window").arg(two)})};
    QTest::newRow("the file a link leads to saved by renaming")
        << Start::Link
        << Happening{inTop({QStringLiteral("printf \"%1\" > target/a.window.new && mv target/a.window.new target/a.window").arg(two)})};
}

void PreviewFollowTest::followsWhateverHappens()
{
    QFETCH(Start, start);
    QFETCH(Happening, happening);
    const QDir root(m_root->path() + QStringLiteral("/top"));
    QVERIFY(root.mkpath(QStringLiteral("d")));
    const QString file = root.filePath(QStringLiteral("d/w.window"));
    if (start == Start::Link) {
        QVERIFY(root.mkdir(QStringLiteral("target")));
        QVERIFY(write(root.filePath(QStringLiteral("target/a.window")), windowText("one")));
        QVERIFY(QFile::link(QStringLiteral("../target/a.window"), file));
    } else {
        QVERIFY(write(file, windowText("one")));
    }

    Preview preview({file.toStdString()}, ShowState::Normal);
    preview.start();
    QCOMPARE(caption(preview), QStringLiteral("one"));
    QSignalSpy faulted(&preview, &Preview::faulted);

    for (qsizetype i = 0; i < happening.steps.size(); ++i) {
        QVERIFY2(run(happening.steps[i].toLocal8Bit().constData(), m_root->path()), qPrintable(happening.steps[i]));
        if (happening.missingBetween && i + 1 < happening.steps.size()) {
            // Read as missing, without waiting on what is no file, and the window kept.
            QTRY_VERIFY_WITH_TIMEOUT(!preview.faults().isEmpty(), kPatienceMs);
            QVERIFY2(preview.faults().front().startsWith(file + QStringLiteral(": error: ")), qPrintable(preview.faults().front()));
            QCOMPARE(caption(preview), QStringLiteral("one"));
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(caption(preview), QStringLiteral("two"), kPatienceMs);
    QVERIFY(preview.faults().isEmpty());

    // Still followed: a faulty save is shown on the window, and the one that mends it builds.
    const int faultsBefore = int(faulted.count());
    QVERIFY(write(file, QByteArray(windowText("three")).replace("Width = 300;", "Width = 300")));
    QTRY_COMPARE_WITH_TIMEOUT(int(faulted.count()), faultsBefore + 1, kPatienceMs);
    QCOMPARE(preview.faults().size(), 1);
    QVERIFY2(preview.faults().front().startsWith(file + QStringLiteral(":3:")), qPrintable(preview.faults().front()));
    QCOMPARE(caption(preview), QStringLiteral("two"));
    QVERIFY(write(file, windowText("three")));
    QTRY_COMPARE_WITH_TIMEOUT(caption(preview), QStringLiteral("three"), kPatienceMs);
    QVERIFY(preview.faults().isEmpty());
}

void PreviewFollowTest::saysAnewWhyAFileDoesNotRead()
{
    const QDir root(m_root->path());
    const QString file = root.filePath(QStringLiteral("w.window"));
    QVERIFY(write(file, windowText("one")));
    Preview preview({file.toStdString()}, ShowState::Normal);
    preview.start();
    QCOMPARE(caption(preview), QStringLiteral("one"));

    // Unread twice running, for two reasons: the second is what the person reads.
    struct Becoming {
        QString command;
        QString said;
    };
    const Becoming becomes[] = {
        {QStringLiteral("rm w.window && mkfifo w.window"), QStringLiteral(": error: cannot read the file: Is a named pipe")},
        {QStringLiteral("truncate -s 9M w.window.new && mv w.window.new w.window"),
         QStringLiteral(": error: the file is 9,437,184 bytes, over the limit of 8 MiB")},
    };
    for (const auto& [command, said] : becomes) {
        QVERIFY2(run(command.toLocal8Bit().constData(), root.path()), qPrintable(command));
        QTRY_VERIFY_WITH_TIMEOUT(!preview.faults().isEmpty() && preview.faults().front().startsWith(file + said),
                                 kPatienceMs);
        QCOMPARE(caption(preview), QStringLiteral("one"));
    }
    QVERIFY(write(file, windowText("two")));
    QTRY_COMPARE_WITH_TIMEOUT(caption(preview), QStringLiteral("two"), kPatienceMs);
    QVERIFY(preview.faults().isEmpty());
}

WINDOW_TEST_MAIN(PreviewFollowTest)

#include "PreviewFollowTest.moc"
