// The form compiler given what is not a description file, too much of one, a flood of faults, and
// places it cannot write: the real executable, its exit codes and its lines, and what it leaves
// on disk.

#include "description/Files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// Set under AddressSanitizer whether the compiler reports it by macro or by __has_feature, so the
// memory-limit test can skip.
#define FORMC_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FORMC_SANITIZED 1
#endif
#endif

namespace {

// When formc timed out or died by a signal, exitCode stays -1 and output stays empty, and errors
// ends with a line saying which happened.
struct Run {
    int exitCode = -1;
    QStringList errors;
    QByteArray output;
};

// Unprivileged changes the run only when the test runs as root. Otherwise formc runs as the
// current user either way.
enum class As { ThisUser, Unprivileged };

// Runs formc in `dir`, so that file names in its messages are as given. A run that does not end
// is a fault of its own, not a test that waits for ctest's timeout; so is one that ends by a
// signal, as an uncaught exception does.
Run formc(const QStringList& args, const QString& dir, As as = As::ThisUser, rlim_t mostMemory = 0)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    // Runs in the child between fork and exec, so the limits touch only formc. setgroups and
    // setgid come before setuid because a process that has dropped its user id can no longer
    // change its groups. A failed step ends the child with 120, which no test expects.
    p.setChildProcessModifier([as, mostMemory] {
        // Root reads and writes whatever the files' bits say; nobody is stopped by them.
        if (as == As::Unprivileged && ::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(120);
        // Zero means no limit. RLIMIT_AS caps the whole address space, so allocations past it fail
        // inside formc, not in the test.
        if (mostMemory) {
            const rlimit limit{mostMemory, mostMemory};
            ::setrlimit(RLIMIT_AS, &limit);
        }
    });
    p.start(FORMC, args);
    Run run;
    // The wait is two minutes. After a kill the test waits again so the child is reaped before the
    // QProcess is destroyed.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        run.errors << "(formc did not end)";
        return run;
    }
    // Empty lines are skipped, so a trailing line break adds no entry. The lines are read before
    // the exit status is checked, so a crash still shows what formc printed.
    run.errors = QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    if (p.exitStatus() != QProcess::NormalExit) {
        run.errors << "(formc ended by a signal)";
        return run;
    }
    run.exitCode = p.exitCode();
    run.output = p.readAllStandardOutput();
    return run;
}

// Returns true only if the file opened and every byte was written; an existing file is truncated
// first.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Sets the size alone and writes no bytes, so a file of several gigabytes takes no writing to
// make.
bool makeSparse(const QString& path, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.resize(size);
}

// Hidden and System also list the pipes and the link to itself, so a before-and-after comparison
// sees them. Sorting by name keeps the order stable.
QStringList entries(const QString& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

const QByteArray kWindow = "Form1: TForm1 {\n  Caption = \"w\";\n  Edit1: TEdit { Text = \"one\"; }\n}\n";
const QByteArray kLayer = "change Form1 {\n  EditX: TEdit { Left = 8; }\n}\n";

// A window padded with a comment to exactly `size` bytes.
QByteArray windowOfSize(qsizetype size)
{
    // "// " is 3 bytes and "\n" is 1, so the x's take size minus kWindow's length minus 4, and the
    // whole text is exactly size bytes.
    QByteArray text = "// " + QByteArray(size - kWindow.size() - 4, 'x') + "\n" + kWindow;
    return text;
}

// One object with a setting given again `faults` times: as many faults.
QByteArray settingRepeated(int faults)
{
    QByteArray text = "Form1: TForm1 {\n";
    for (int i = 0; i <= faults; ++i)
        text += "Left=1;\n";
    return text + "}\n";
}

// This is only the usage's first line, which is all readsOnlyRegularFiles compares.
const QString kUsage = "usage: formc --out DIR [--handler NAME]... WINDOW [LAYER]...";

}  // namespace

class FormcFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void readsOnlyRegularFiles_data();
    void readsOnlyRegularFiles();
    void saysWhenItMayNotReadOrWrite();
    void reportsABoundedNumberOfFaults_data();
    void reportsABoundedNumberOfFaults();
    void writesWholeFilesOrSaysWhy_data();
    void writesWholeFilesOrSaysWhy();
    void endsWithAMessageWhenMemoryRunsOut();

private:
    // What only is read, made once: of every kind and size.
    QTemporaryDir m_given;
    // A folder of each test's own, with a window in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Makes the shared files once: a window, a layer, two pipes, a folder, a link to its own name, and
// a 5 GiB file (5,368,709,120 bytes) with no data written. It also makes windows of exactly
// kMostFileBytes and one byte more, which the messages show as 8 MiB and 8,388,609 bytes.
void FormcFilesTest::initTestCase()
{
    QVERIFY(m_given.isValid());
    const QDir d(m_given.path());
    QVERIFY(writeBytes(d.filePath("w.window"), kWindow));
    QVERIFY(writeBytes(d.filePath("a.layer"), kLayer));
    QCOMPARE(::mkfifo(d.filePath("pipe.window").toLocal8Bit().constData(), 0644), 0);
    QCOMPARE(::mkfifo(d.filePath("pipe.layer").toLocal8Bit().constData(), 0644), 0);
    QVERIFY(d.mkdir("folder.window"));
    // The link's target is its own name, so following it never ends and opening it fails with too
    // many levels of links.
    QCOMPARE(::symlink("loop.window", d.filePath("loop.window").toLocal8Bit().constData()), 0);
    QVERIFY(makeSparse(d.filePath("big.window"), 5368709120));
    QVERIFY(writeBytes(d.filePath("limit.window"), windowOfSize(qsizetype(desc::kMostFileBytes))));
    QVERIFY(writeBytes(d.filePath("over.window"), windowOfSize(qsizetype(desc::kMostFileBytes) + 1)));
}

// Runs before every test. Assigning a new folder destroys the last one, which removes it with its
// contents, so no test sees another test's files.
void FormcFilesTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(writeBytes(m_dir->filePath("w.window"), kWindow));
}

void FormcFilesTest::readsOnlyRegularFiles_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("errors");

    const QString pipe = "pipe.window: error: cannot read the file: Is a named pipe, not a regular file";
    // A pipe must be refused as not a regular file in every mode that reads a window, a layer or
    // the dictionary's words.
    QTest::newRow("check a pipe") << QStringList{"--check", "pipe.window"} << 1 << QStringList{pipe};
    QTest::newRow("lay out a pipe") << QStringList{"--format", "pipe.window"} << 1 << QStringList{pipe};
    QTest::newRow("build from a pipe") << QStringList{"--out", "out", "pipe.window"} << 1 << QStringList{pipe};
    QTest::newRow("a pipe for a layer")
        << QStringList{"--check", "w.window", "pipe.layer"} << 1
        << QStringList{"pipe.layer: error: cannot read the file: Is a named pipe, not a regular file"};
    QTest::newRow("a pipe for the dictionary's words") << QStringList{"--dictionary", "out.dict", "pipe.window"} << 1
                                                       << QStringList{pipe};
    // /dev/zero never ends, so it must be refused by its kind before any reading.
    QTest::newRow("an endless device")
        << QStringList{"--check", "/dev/zero"} << 1
        << QStringList{"/dev/zero: error: cannot read the file: Is a character device, not a regular file"};
    QTest::newRow("a folder") << QStringList{"--check", "folder.window"} << 1
                              << QStringList{"folder.window: error: cannot read the file: Is a directory"};
    QTest::newRow("a link to itself") << QStringList{"--check", "loop.window"} << 1
                                      << QStringList{"loop.window: error: cannot read the file: Too many levels of "
                                                     "symbolic links"};
    // The size alone refuses the file, before any of its five gigabytes are read.
    QTest::newRow("five sparse gigabytes")
        << QStringList{"--check", "big.window"} << 1
        << QStringList{"big.window: error: the file is 5,368,709,120 bytes, over the limit of 8 MiB"};
    QTest::newRow("a byte over the limit")
        << QStringList{"--format", "over.window"} << 1
        << QStringList{"over.window: error: the file is 8,388,609 bytes, over the limit of 8 MiB"};
    QTest::newRow("the limit exactly") << QStringList{"--check", "limit.window"} << 0 << QStringList{};
    QTest::newRow("a layer named twice") << QStringList{"--check", "w.window", "a.layer", "a.layer"} << 1
                                         << QStringList{"a.layer: error: the layer is named twice"};
    // The same layer under another spelling is still a fault, and the message names both
    // spellings.
    QTest::newRow("a layer named twice, spelt otherwise")
        << QStringList{"--check", "w.window", "a.layer", "./a.layer"} << 1
        << QStringList{"./a.layer: error: the layer is named twice, first as 'a.layer'"};
    QTest::newRow("a layer named twice, in a build")
        << QStringList{"--out", "out", "w.window", "a.layer", "./a.layer"} << 1
        << QStringList{"./a.layer: error: the layer is named twice, first as 'a.layer'"};
    // An empty name is a usage fault: exit code 2, then the usage text.
    QTest::newRow("an empty name to check") << QStringList{"--check", ""} << 2
                                            << QStringList{"formc: a file's name is empty", kUsage};
    QTest::newRow("an empty name for a layer") << QStringList{"--check", "w.window", ""} << 2
                                               << QStringList{"formc: a file's name is empty", kUsage};
    QTest::newRow("an empty name to lay out") << QStringList{"--format", ""} << 2
                                              << QStringList{"formc: a file's name is empty", kUsage};
}

// Runs in the shared folder, so every row also checks that formc printed nothing to stdout and
// created nothing there.
void FormcFilesTest::readsOnlyRegularFiles()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QStringList, errors);

    const QStringList before = entries(m_given.path());
    const Run run = formc(args, m_given.path());
    // The usage's first line is enough: the rest is the same text every usage fault prints.
    QCOMPARE(run.errors.mid(0, errors.size()), errors);
    QCOMPARE(run.exitCode, exitCode);
    // Exit code 2 means a usage fault, after which more usage lines follow. Any other code must
    // print exactly the listed lines.
    if (exitCode == 2)
        QVERIFY(run.errors.size() > errors.size());
    else
        QCOMPARE(run.errors.size(), errors.size());
    QCOMPARE(run.output, QByteArray());
    QCOMPARE(entries(m_given.path()), before);
}

void FormcFilesTest::saysWhenItMayNotReadOrWrite()
{
    const QDir d(m_dir->path());
    // Nobody must reach the files to be refused by their own bits.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                     | QFileDevice::ReadOther | QFileDevice::ExeOther));
    // The window stays readable by others, so the unprivileged build can still read it.
    QVERIFY(QFile::setPermissions(d.filePath("w.window"), QFileDevice::ReadOwner | QFileDevice::ReadOther));
    QVERIFY(writeBytes(d.filePath("closed.window"), kWindow));
    // No bits at all, so even the owner cannot read it. A root run is moved to another user by
    // As::Unprivileged.
    QVERIFY(QFile::setPermissions(d.filePath("closed.window"), {}));
    QVERIFY(d.mkdir("closed"));
    // The folder has no write bit for anyone, so the header cannot be written into it.
    QVERIFY(QFile::setPermissions(d.filePath("closed"), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                            | QFileDevice::ReadOther | QFileDevice::ExeOther));

    const Run read = formc({"--check", "closed.window"}, m_dir->path(), As::Unprivileged);
    QCOMPARE(read.errors, QStringList{"closed.window: error: cannot read the file: Permission denied"});
    QCOMPARE(read.exitCode, 1);

    const Run written = formc({"--out", "closed", "w.window"}, m_dir->path(), As::Unprivileged);
    QCOMPARE(written.errors, QStringList{"formc: error: cannot write beside closed/TForm1.h: Permission denied"});
    QCOMPARE(written.exitCode, 1);
    // The refusal leaves the folder as empty as it was.
    QCOMPARE(entries(d.filePath("closed")), QStringList());
}

void FormcFilesTest::reportsABoundedNumberOfFaults_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("faults");
    QTest::addColumn<QString>("last");

    // At most kMostFaultsShown faults are shown, then one line counts the rest. A hundred thousand
    // faults leave 99,900 not shown, so kMostFaultsShown is 100.
    const int most = int(desc::kMostFaultsShown);
    for (const QString mode : {"--check", "--out"}) {
        const QByteArray m = mode.toUtf8();
        QTest::addRow("%s, one fault", m.constData()) << mode << 1 << QString();
        QTest::addRow("%s, as many as are shown", m.constData()) << mode << most << QString();
        QTest::addRow("%s, one more", m.constData()) << mode << most + 1 << "formc: 1 more fault not shown";
        QTest::addRow("%s, a hundred thousand", m.constData()) << mode << 100000 << "formc: 99,900 more faults not shown";
    }
}

void FormcFilesTest::reportsABoundedNumberOfFaults()
{
    QFETCH(QString, mode);
    QFETCH(int, faults);
    QFETCH(QString, last);

    QVERIFY(writeBytes(m_dir->filePath("many.window"), settingRepeated(faults)));
    const QStringList args = mode == "--out" ? QStringList{"--out", "out", "many.window"} : QStringList{mode, "many.window"};
    const Run run = formc(args, m_dir->path());
    QCOMPARE(run.exitCode, 1);
    const int shown = std::min(faults, int(desc::kMostFaultsShown));
    // One line per shown fault, plus the closing line when more faults were found.
    QCOMPARE(run.errors.size(), shown + (last.isEmpty() ? 0 : 1));
    // The first ones, in the file's order.
    for (int i = 0; i < shown; ++i)
        QVERIFY2(run.errors[i].startsWith(QString("many.window:%1:1: error: ").arg(i + 3)), qPrintable(run.errors[i]));
    if (!last.isEmpty())
        QCOMPARE(run.errors.last(), last);
    // A build with faults makes no output folder at all.
    QVERIFY(!QFileInfo::exists(m_dir->filePath("out")));
}

void FormcFilesTest::writesWholeFilesOrSaysWhy_data()
{
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("error");

    // Each row names a place where the generated files cannot go. The fault must be reported, and
    // nothing may be left behind.
    QTest::newRow("a device for the folder")
        << "/dev/null" << "w.window" << "/dev/null: error: cannot make the folder of the generated files: Not a directory";
    QTest::newRow("a folder under a file")
        << "w.window/sub" << "w.window"
        << "w.window/sub: error: cannot make the folder of the generated files: Not a directory";
    QTest::newRow("a folder where the header goes")
        << "header-folder" << "w.window" << "formc: error: cannot replace header-folder/TForm1.h: Is a directory";
    // The class name is 'T' plus 9,999 X's, 10,000 bytes in all. The message shows its first 60
    // characters and an ellipsis.
    QTest::newRow("a class name too long for a file name")
        << "out" << "long.window"
        << "long.window:1:1: error: the class name 'T" + QString(59, 'X')
               + "…' is 10,000 bytes, too long for a file name: a generated file's name may be at most 255 bytes";
}

void FormcFilesTest::writesWholeFilesOrSaysWhy()
{
    QFETCH(QString, out);
    QFETCH(QString, window);
    QFETCH(QString, error);

    const QDir d(m_dir->path());
    // Both files are made in every row, so before holds them and the check after the run covers
    // them. One is a directory where TForm1.h must go; the other is a window whose class name is
    // far too long.
    QVERIFY(d.mkpath("header-folder/TForm1.h"));
    QVERIFY(writeBytes(d.filePath("long.window"), "Form1: T" + QByteArray(9999, 'X') + " {\n}\n"));
    const QStringList before = entries(m_dir->path());

    const Run run = formc({"--out", out, window}, m_dir->path());
    QCOMPARE(run.errors, QStringList{error});
    QCOMPARE(run.exitCode, 1);
    // Nothing made but what was there, no file half written, no temporary file left.
    QCOMPARE(entries(m_dir->path()), before);
    QCOMPARE(entries(d.filePath("header-folder")), QStringList{"TForm1.h"});
    QCOMPARE(entries(d.filePath("header-folder/TForm1.h")), QStringList());
}

void FormcFilesTest::endsWithAMessageWhenMemoryRunsOut()
{
#ifdef FORMC_SANITIZED
    QSKIP("the sanitizers' shadow memory does not run under a limit of the address space");
#else
    // A million faults, each with its place and message, want more than this.
    QVERIFY(writeBytes(m_dir->filePath("many.window"), settingRepeated(1000000)));
    // The limit is 256 MiB of address space: rlim_t(256) << 20 is 268,435,456 bytes.
    const Run run = formc({"--check", "many.window"}, m_dir->path(), As::ThisUser, rlim_t(256) << 20);
    // formc must end normally with exit code 1 and only this line. A kill by a signal would leave
    // exitCode at -1.
    QCOMPARE(run.errors, QStringList{"formc: error: out of memory"});
    QCOMPARE(run.exitCode, 1);
#endif
}

QTEST_GUILESS_MAIN(FormcFilesTest)
#include "FormcFilesTest.moc"
