// The one reader of files and the writers beside it, on real files of every kind a path can
// name: what is read, what is refused and why, the limit, and the faults of a window's files
// as the tools load them.

#include "description/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Five gigabytes in bytes, 5 × 1024³: far past the reader's limit and past what 32 bits hold. The
// limit test and the count test share it, and it prints as 5,368,709,120.
constexpr std::uint64_t kFiveGigabytes = 5368709120;

// Gives a path inside the temporary folder as a std::string, the form the reader and writers under
// test take.
std::string pathIn(const QTemporaryDir& dir, const char* name)
{
    return dir.filePath(QString::fromUtf8(name)).toStdString();
}

bool writeBytes(const std::string& path, const std::string& bytes)
{
    QFile f(QString::fromStdString(path));
    // True only when the file opens and every byte is written. Truncate lets a test write again
    // over a file it made before.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// A file of `size` bytes that takes no room: what a person who wants to break a tool makes.
bool makeSparse(const std::string& path, std::uint64_t size)
{
    // O_TRUNC cuts any file already at the path, so the size set below is the whole size.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Setting a size past the end leaves a hole that reads as zeros, so the file has `size` bytes
    // but no blocks on disk. The close result counts too, so a failure there is not missed.
    const bool sized = ::ftruncate(fd, off_t(size)) == 0;
    return ::close(fd) == 0 && sized;
}

// What this process has read so far through read(2) and its kin, of any file.
std::uint64_t bytesReadSoFar()
{
    // The rchar line counts bytes returned by read(2) and its kin for the whole process. That
    // includes this read of the file itself, so the count is never exact to one call.
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar: "))
            return line.mid(7).toULongLong();
    return 0;
}

// What `run` returns in a child process, which may then change what only a child should: its
// user, its mounts. Empty where the child could not say.
std::string inChild(const std::function<std::string()>& run)
{
    // out[0] is the read end and out[1] the write end. The child writes its answer into one, and
    // the parent reads it from the other.
    int out[2];
    if (::pipe(out) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        // The child does the work and reports only whether the whole answer went into the pipe.
        // The parent goes by what arrives, not by the exit status.
        const std::string said = run();
        const ssize_t written = ::write(out[1], said.data(), said.size());
        ::_exit(written == ssize_t(said.size()) ? 0 : 1);
    }
    ::close(out[1]);
    // The parent has closed its own write end first, so read returns 0 once the child is gone. The
    // loop gathers the answer 4096 bytes at a time until then.
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, std::size_t(n));
    ::close(out[0]);
    // waitpid reaps the child so it does not linger. Its status is taken but not looked at.
    int status = 0;
    ::waitpid(child, &status, 0);
    return said;
}

// Runs `what` as a user whom a file's bits stop: this user, or for root, nobody in a child
// process. Returns what it returned, or "(...)" saying why it could not run.
std::string asUnprivileged(const std::function<std::string()>& what)
{
    // A process that is not root is already stopped by mode bits, so the work runs here without a
    // child.
    if (::geteuid() != 0)
        return what();
    return inChild([&]() -> std::string {
        // The order matters. Groups and the group id are dropped while still root, since after
        // setuid the right to change them is gone. 65534 is the id the code takes as nobody.
        if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0)
            return what();
        return "(cannot become nobody)";
    });
}

// `what` in a child of its own mount namespace, with `folder` a file system of its own that
// `prepare` fills and that is then mounted read-only. Empty with `skipped` saying why when the
// system does not let this process mount.
std::string onReadOnlyFileSystem(const std::string& folder, const std::function<bool()>& prepare,
                                 const std::function<std::string()>& what, std::string& skipped)
{
    const std::string said = inChild([&]() -> std::string {
        // unshare(CLONE_NEWNS) gives the child mounts of its own. Making / recursively private
        // keeps the mounts that follow from reaching the parent's namespace.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("skip: cannot have mounts of its own: ") + std::strerror(errno);
        // A tmpfs of at most 1 MB over the folder hides what the folder held, in the child's
        // namespace only. `prepare` writes into it while it is still writable.
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0)
            return std::string("skip: cannot mount a file system: ") + std::strerror(errno);
        if (!prepare())
            return "skip: cannot write the file system before it is read-only";
        // After the remount the file written by `prepare` is still there, but any write to the
        // folder is refused.
        if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return std::string("skip: cannot mount it read-only: ") + std::strerror(errno);
        return what();
    });
    // The six characters of "skip: " set the child's reasons apart from what `what` returned.
    // substr(6) keeps only the reason.
    if (said.starts_with("skip: ")) {
        skipped = said.substr(6);
        return {};
    }
    return said;
}

QStringList entries(const QTemporaryDir& dir)
{
    // Lists every entry, hidden and system ones too, by name. A temporary file left by a failed
    // write would therefore show up in the comparisons.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// A small window that reads without fault, written as the window file in several tests.
const std::string kWindow = "Form1: TForm1 {\n  Width = 300;\n  Height = 200;\n}\n";
// A layer that adds an edit to Form1. namesALayerNamedTwice uses it as the text of any layer that
// cannot be read.
const std::string kLayer = "change Form1 {\n  EditX: TEdit { Left = 8; }\n}\n";

}  // namespace

// QtTest runs each private slot as a test, and a slot ending in _data gives the rows for the slot
// of the same name.
class ReadingTest : public QObject {
    Q_OBJECT

private slots:
    void readsARegularFileWhole();
    void refusesWhatIsNotARegularFile_data();
    void refusesWhatIsNotARegularFile();
    void saysWhenItMayNotRead();
    void holdsToTheLimit_data();
    void holdsToTheLimit();
    void holdsToTheLimitWhileReading();
    void writesAFileWholeOrSaysWhy();
    void saysAFileSystemIsReadOnly();
    void namesALayerNamedTwice_data();
    void namesALayerNamedTwice();
    void cutsAListOfFaults_data();
    void cutsAListOfFaults();
    void countsAsAPersonReads_data();
    void countsAsAPersonReads();
};

void ReadingTest::readsARegularFileWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The std::string(…, 6) form keeps the NUL, which a C-string constructor would stop at. The
    // text holds a NUL, CR LF and a byte that is not UTF-8, all of which must come back untouched,
    // then 70,000 more bytes.
    const std::string bytes = std::string("a\0b\r\n\xff", 6) + std::string(70000, 'x');
    const std::string file = pathIn(dir, "f.window");
    QVERIFY(writeBytes(file, bytes));
    const std::string link = pathIn(dir, "link.window");
    // The link is followed, and reading it gives the same bytes as the file.
    QCOMPARE(::symlink(file.c_str(), link.c_str()), 0);
    const std::string empty = pathIn(dir, "empty.window");
    QVERIFY(writeBytes(empty, ""));

    for (const std::string& path : {file, link}) {
        const desc::FileRead read = desc::readFile(path);
        QVERIFY2(read.text, read.fault.c_str());
        QVERIFY(*read.text == bytes);
        QCOMPARE(read.fault, std::string());
        QCOMPARE(read.error, 0);
    }
    // Empty is a text, not a failure.
    QCOMPARE(desc::readFile(empty).text, std::optional<std::string>(""));
}

void ReadingTest::refusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("error");

    // Each row names what to make at the path, the fault the reader gives, and errno. errno is 0
    // where the reader refuses by the kind of file rather than by a failed call.
    QTest::newRow("nothing there") << "missing" << "cannot read the file: No such file or directory" << ENOENT;
    QTest::newRow("an empty name") << "empty name" << "cannot read the file: No such file or directory" << ENOENT;
    QTest::newRow("a path under a file") << "under a file" << "cannot read the file: Not a directory" << ENOTDIR;
    QTest::newRow("a folder") << "folder" << "cannot read the file: Is a directory" << EISDIR;
    // Two links pointing at each other never resolve, so the system gives ELOOP.
    QTest::newRow("a link to itself") << "link loop" << "cannot read the file: Too many levels of symbolic links" << ELOOP;
    // Opened, a pipe with no writer would block the reader for good.
    QTest::newRow("a named pipe") << "pipe" << "cannot read the file: Is a named pipe, not a regular file" << 0;
    QTest::newRow("a link to a named pipe") << "link to a pipe" << "cannot read the file: Is a named pipe, not a regular file"
                                            << 0;
    // Read, it would never end.
    QTest::newRow("an endless device") << "/dev/zero" << "cannot read the file: Is a character device, not a regular file"
                                       << 0;
    QTest::newRow("a socket") << "socket" << "cannot read the file: Is a socket, not a regular file" << 0;
}

void ReadingTest::refusesWhatIsNotARegularFile()
{
    QFETCH(QString, made);
    QFETCH(QString, fault);
    QFETCH(int, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string file = pathIn(dir, "f.window");
    QVERIFY(writeBytes(file, kWindow));
    const std::string fifo = pathIn(dir, "pipe.window");
    QCOMPARE(::mkfifo(fifo.c_str(), 0644), 0);

    // This path is left absent for "missing". Each branch below builds the kind of thing its row
    // names.
    std::string path = pathIn(dir, "it.window");
    if (made == "missing") {
    } else if (made == "empty name") {
        path.clear();
    } else if (made == "under a file") {
        // Going through a regular file as if it were a folder gives ENOTDIR.
        path = file + "/sub.window";
    } else if (made == "folder") {
        QVERIFY(QDir().mkdir(QString::fromStdString(path)));
    } else if (made == "link loop") {
        const std::string other = pathIn(dir, "other.window");
        QCOMPARE(::symlink(other.c_str(), path.c_str()), 0);
        QCOMPARE(::symlink(path.c_str(), other.c_str()), 0);
    } else if (made == "pipe") {
        path = fifo;
    } else if (made == "link to a pipe") {
        QCOMPARE(::symlink(fifo.c_str(), path.c_str()), 0);
    } else if (made == "socket") {
        const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(s >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path has a fixed size. The memcpy copies the terminating zero too, so the path must
        // fit with room for it.
        QVERIFY(path.size() < sizeof address.sun_path);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        // bind makes the socket file at the path. Closing the socket leaves the file in place, and
        // the file is all the reader sees.
        QCOMPARE(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(s);
    } else {
        // Rows such as "/dev/zero" name a path that already exists.
        path = made.toStdString();
    }

    const desc::FileRead read = desc::readFile(path);
    QVERIFY(!read.text);
    QCOMPARE(QString::fromStdString(read.fault), fault);
    QCOMPARE(read.error, error);
    // As the tools report it, at the file.
    try {
        // The same fault comes as a DescriptionError, whose diagnostic reads "<path>: error:
        // <fault>".
        desc::readDescription(path);
        QFAIL("a file that does not read gave a description");
    } catch (const desc::DescriptionError& e) {
        QCOMPARE(QString::fromStdString(e.diagnostic().toString()), QString::fromStdString(path) + ": error: " + fault);
    }
}

void ReadingTest::saysWhenItMayNotRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Nobody must reach the file to be refused by its own bits.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    const std::string file = pathIn(dir, "closed.window");
    QVERIFY(writeBytes(file, kWindow));
    // With mode 0, only the bits stop a reader. Root would read the file anyway, hence
    // asUnprivileged.
    QCOMPARE(::chmod(file.c_str(), 0), 0);
    // The result is turned into text so it can come back through the child's pipe when running as
    // root.
    const std::string said = asUnprivileged([&] {
        const desc::FileRead read = desc::readFile(file);
        return read.text ? std::string("(read it)") : read.fault + " / " + std::to_string(read.error);
    });
    QCOMPARE(said, "cannot read the file: Permission denied / " + std::to_string(EACCES));
}

void ReadingTest::holdsToTheLimit_data()
{
    QTest::addColumn<quint64>("size");
    QTest::addColumn<quint64>("most");
    QTest::addColumn<QString>("fault");

    // From the rows, kMostFileBytes is 8 MiB, 8,388,608 bytes: a file one byte over is 8,388,609.
    const quint64 limit = desc::kMostFileBytes;
    QTest::newRow("the limit exactly") << limit << limit << QString();
    QTest::newRow("a byte over the limit") << limit + 1 << limit << "the file is 8,388,609 bytes, over the limit of 8 MiB";
    QTest::newRow("five gigabytes") << quint64(kFiveGigabytes) << limit
                                    << "the file is 5,368,709,120 bytes, over the limit of 8 MiB";
    QTest::newRow("a limit of its own") << quint64(10) << quint64(10) << QString();
    QTest::newRow("over a limit of its own") << quint64(11) << quint64(10) << "the file is 11 bytes, over the limit of 10 bytes";
    // As the expected texts show, 2048 is named as 2 KiB, while 10 and 0 stay in bytes.
    QTest::newRow("over a limit in kilobytes") << quint64(2049) << quint64(2048)
                                               << "the file is 2,049 bytes, over the limit of 2 KiB";
    QTest::newRow("nothing allowed, nothing there") << quint64(0) << quint64(0) << QString();
    // One byte takes the singular. A limit of 0 still lets an empty file through, as the row above
    // shows.
    QTest::newRow("nothing allowed") << quint64(1) << quint64(0) << "the file is 1 byte, over the limit of 0 bytes";
}

void ReadingTest::holdsToTheLimit()
{
    QFETCH(quint64, size);
    QFETCH(quint64, most);
    QFETCH(QString, fault);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = pathIn(dir, "sized.window");
    // A sparse file lets the five-gigabyte row run without five gigabytes of disk.
    QVERIFY(makeSparse(path, size));

    const std::uint64_t before = bytesReadSoFar();
    const desc::FileRead read = desc::readFile(path, std::size_t(most));
    // The difference counts only what was read between the two looks, plus the look at
    // /proc/self/io itself.
    const std::uint64_t readNow = bytesReadSoFar() - before;
    if (fault.isEmpty()) {
        QVERIFY2(read.text, read.fault.c_str());
        QCOMPARE(quint64(read.text->size()), size);
        // Every byte is zero, since the sparse file holds only a hole.
        QVERIFY(read.text->find_first_not_of('\0') == std::string::npos);
        return;
    }
    QVERIFY(!read.text);
    QCOMPARE(QString::fromStdString(read.fault), fault);
    // Refused by its size, before any of it is read.
    QVERIFY2(readNow < 65536, qPrintable(QString::number(readNow) + " bytes read"));
}

void ReadingTest::holdsToTheLimitWhileReading()
{
    // A file whose size says nothing of what it holds, as a file that grows between the look at
    // its size and the read would: the limit holds as it is read.
    const std::string status = "/proc/self/status";
    // Files under /proc report a size of 0 though they hold text. Checking this first makes sure
    // the reader meets a size that says nothing.
    QCOMPARE(QFileInfo(QString::fromStdString(status)).size(), 0);
    const desc::FileRead whole = desc::readFile(status);
    QVERIFY2(whole.text, whole.fault.c_str());
    QVERIFY(whole.text->starts_with("Name:"));
    QVERIFY(whole.text->size() > 16);

    const desc::FileRead cut = desc::readFile(status, 16);
    QVERIFY(!cut.text);
    // No size is known here, so the fault names only the limit and not the file's size.
    QCOMPARE(cut.fault, std::string("the file is over the limit of 16 bytes"));
}

void ReadingTest::writesAFileWholeOrSaysWhy()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string file = pathIn(dir, "TForm1.h");
    // An empty string from writeIfChanged means the write was made. Any other string is the fault.
    QCOMPARE(desc::writeIfChanged(file, "new text\n"), std::string());
    QCOMPARE(desc::readFile(file).text, std::optional<std::string>("new text\n"));

    // The same text is left alone, so that what depends on it is not rebuilt; a file that only
    // starts with it is not the same.
    const struct timespec past[2] = {{978307200, 0}, {978307200, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, file.c_str(), past, 0), 0);
    QCOMPARE(desc::writeIfChanged(file, "new text\n"), std::string());
    struct stat st {};
    QCOMPARE(::stat(file.c_str(), &st), 0);
    QCOMPARE(qint64(st.st_mtim.tv_sec), qint64(978307200));
    // "new" is a prefix of the text already there, and it must still replace it.
    QCOMPARE(desc::writeIfChanged(file, "new"), std::string());
    QCOMPARE(desc::readFile(file).text, std::optional<std::string>("new"));

    // A folder where the file goes: said, and nothing left behind, not even a temporary file.
    const std::string folder = pathIn(dir, "TForm1.cpp");
    QVERIFY(QDir().mkdir(QString::fromStdString(folder)));
    // "cannot replace" is said of a target that is there but cannot be replaced. "cannot write
    // beside" is said when the folder that should hold it cannot be written in.
    QCOMPARE(desc::writeIfChanged(folder, "text"), "cannot replace " + folder + ": Is a directory");
    QCOMPARE(entries(dir), QStringList({"TForm1.cpp", "TForm1.h"}));
    // A path under a file.
    QCOMPARE(desc::writeIfChanged(file + "/sub.h", "text"), "cannot write beside " + file + "/sub.h: Not a directory");
    QCOMPARE(entries(dir), QStringList({"TForm1.cpp", "TForm1.h"}));
}

void ReadingTest::saysAFileSystemIsReadOnly()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string folder = pathIn(dir, "mounted");
    QVERIFY(QDir().mkdir(QString::fromStdString(folder)));
    const std::string file = folder + "/w.window";
    std::string skipped;
    // The first function runs while the tmpfs is writable, the second after the remount. Its two
    // results are joined with " / ", so one string carries both faults back.
    const std::string said = onReadOnlyFileSystem(
        folder, [&] { return writeBytes(file, kWindow); },
        [&] { return desc::replaceAtomically(file, "changed") + " / " + desc::replaceAtomically(folder + "/new.window", "new"); },
        skipped);
    // Mounting needs rights that a container or an ordinary user may not have, so the test is
    // skipped rather than failed.
    if (!skipped.empty())
        QSKIP(qPrintable("a read-only file system is needed: " + QString::fromStdString(skipped)));
    // An existing file gives "cannot write", and a new one "cannot write beside".
    QCOMPARE(said, "cannot write " + file + ": Read-only file system / cannot write beside " + folder
                       + "/new.window: Read-only file system");
}

void ReadingTest::namesALayerNamedTwice_data()
{
    QTest::addColumn<QStringList>("layers");
    QTest::addColumn<QStringList>("faults");

    // In the expected faults, "$/" is replaced by the temporary folder's path, and every fault is
    // prefixed by it.
    QTest::newRow("the same name") << QStringList{"a.layer", "a.layer"} << QStringList{"a.layer: error: the layer is named twice"};
    QTest::newRow("another spelling") << QStringList{"a.layer", "./a.layer"}
                                      << QStringList{"./a.layer: error: the layer is named twice, first as '$/a.layer'"};
    QTest::newRow("a link to it") << QStringList{"a.layer", "link.layer"}
                                  << QStringList{"link.layer: error: the layer is named twice, first as '$/a.layer'"};
    // Only repeats are faulted. The third naming repeats the name exactly, and the fourth repeats
    // the file under another spelling.
    QTest::newRow("a third time, after another layer")
        << QStringList{"a.layer", "b.layer", "a.layer", "./a.layer"}
        << QStringList{"a.layer: error: the layer is named twice",
                       "./a.layer: error: the layer is named twice, first as '$/a.layer'"};
    // A missing layer gives its read fault once, and naming it again still counts as a repeat.
    QTest::newRow("a layer not there, twice") << QStringList{"gone.layer", "gone.layer"}
                                              << QStringList{"gone.layer: error: cannot read the file: No such file or "
                                                             "directory",
                                                             "gone.layer: error: the layer is named twice"};
}

void ReadingTest::namesALayerNamedTwice()
{
    QFETCH(QStringList, layers);
    QFETCH(QStringList, faults);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeBytes(pathIn(dir, "w.window"), kWindow));
    QVERIFY(writeBytes(pathIn(dir, "a.layer"), kLayer));
    QVERIFY(writeBytes(pathIn(dir, "b.layer"), "change Form1 {\n  Caption = \"b\";\n}\n"));
    // The link's target is relative, resolved from the link's own folder.
    QCOMPARE(::symlink("a.layer", pathIn(dir, "link.layer").c_str()), 0);
    const QString root = dir.path() + "/";

    std::vector<std::string> files{pathIn(dir, "w.window")};
    std::vector<std::string> texts{kWindow};
    for (const QString& layer : layers) {
        files.push_back((root + layer).toStdString());
        // value_or keeps files and texts the same length when a layer cannot be read.
        texts.push_back(desc::readFile(files.back()).text.value_or(kLayer));
    }
    QStringList expected;
    // `f` is a copy, since replace changes the string it is called on.
    for (QString f : faults)
        expected << root + f.replace("$/", root);

    // As formc and formview load the files, and as formview checks the texts it has read.
    desc::Component window;
    QStringList loaded;
    for (const auto& d : desc::checkWindow(files, nullptr, window))
        loaded << QString::fromStdString(d.toString());
    QCOMPARE(loaded, expected);

    // Texts already read cannot show a missing file, so rows with one stop after the loading
    // check.
    if (layers.contains("gone.layer"))
        return;
    QStringList checked;
    for (const auto& d : desc::checkWindowTexts(files, texts, nullptr, window))
        checked << QString::fromStdString(d.toString());
    QCOMPARE(checked, expected);
}

void ReadingTest::cutsAListOfFaults_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("last");

    QTest::newRow("none") << 0 << 0 << QString();
    QTest::newRow("one") << 1 << 1 << QString();
    QTest::newRow("as many as are shown") << int(desc::kMostFaultsShown) << int(desc::kMostFaultsShown) << QString();
    QTest::newRow("one more") << int(desc::kMostFaultsShown) + 1 << int(desc::kMostFaultsShown) << "1 more fault not shown";
    // With a million faults and 999,900 left off, kMostFaultsShown is 100.
    QTest::newRow("a million") << 1000000 << int(desc::kMostFaultsShown) << "999,900 more faults not shown";
}

void ReadingTest::cutsAListOfFaults()
{
    QFETCH(int, count);
    QFETCH(int, shown);
    QFETCH(QString, last);

    std::vector<desc::Diagnostic> faults;
    for (int i = 0; i < count; ++i)
        faults.push_back({desc::SourcePos{nullptr, i + 1, 1, 0}, "fault " + std::to_string(i + 1)});
    const desc::ShownFaults cut = desc::firstFaults(faults);
    QCOMPARE(int(cut.shown.size()), shown);
    // The first ones, in their order.
    for (int i = 0; i < shown; ++i)
        QCOMPARE(cut.shown[std::size_t(i)].message, "fault " + std::to_string(i + 1));
    QCOMPARE(int(cut.leftOff), count - shown);
    // faultsLeftOff is asked only when something was cut, and it takes the singular for one fault.
    QCOMPARE(cut.leftOff ? QString::fromStdString(desc::faultsLeftOff(cut.leftOff)) : QString(), last);
}

void ReadingTest::countsAsAPersonReads_data()
{
    QTest::addColumn<quint64>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << quint64(0) << "0";
    QTest::newRow("999") << quint64(999) << "999";
    QTest::newRow("1000") << quint64(1000) << "1,000";
    // Digits are grouped by three from the right, with commas.
    QTest::newRow("999899") << quint64(999899) << "999,899";
    QTest::newRow("1234567") << quint64(1234567) << "1,234,567";
    QTest::newRow("five gigabytes") << quint64(kFiveGigabytes) << "5,368,709,120";
    // UINT64_MAX, the largest count the function takes, in seven groups.
    QTest::newRow("the most") << quint64(UINT64_MAX) << "18,446,744,073,709,551,615";
}

void ReadingTest::countsAsAPersonReads()
{
    QFETCH(quint64, n);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(desc::readableCount(n)), text);
}

QTEST_GUILESS_MAIN(ReadingTest)
#include "ReadingTest.moc"
