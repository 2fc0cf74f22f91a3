// How a program ends on a termination signal when its event loop is held by one long piece of
// work: it ends all the same, by the signal, rather than leave the session waiting. A loop that
// takes the signal up ends as the program's own close does (the lifetime tests hold that under a
// real X server).

#include "toolkit/form/TApplication.h"

#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const kHeldLoop = "--hold-the-loop";

// Far longer than any grace: the loop is held until the process is ended.
constexpr auto kHeld = std::chrono::seconds(120);

// What the child does: starts the application, says so, and holds its loop.
int holdTheLoop(int argc, char** argv)
{
    TApplication application(argc, argv);
    QTimer::singleShot(0, [] {
        std::puts("holding");
        std::fflush(stdout);
        std::this_thread::sleep_for(kHeld);
    });
    return QApplication::exec();
}

}  // namespace

class TerminationTest : public QObject {
    Q_OBJECT

private slots:
    void aHeldLoopEndsByTheSignal_data();
    void aHeldLoopEndsByTheSignal();
};

void TerminationTest::aHeldLoopEndsByTheSignal_data()
{
    QTest::addColumn<int>("sig");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TerminationTest::aHeldLoopEndsByTheSignal()
{
    QFETCH(int, sig);
    int out[2];
    QCOMPARE(::pipe(out), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        const QByteArray self = QCoreApplication::applicationFilePath().toLocal8Bit();
        ::execl(self.constData(), self.constData(), kHeldLoop, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    char said[8] = {};
    QCOMPARE(::read(out[0], said, 7), ssize_t(7));
    ::close(out[0]);
    QCOMPARE(QByteArray(said), QByteArray("holding"));

    ::kill(child, sig);
    // Bounded by ctest's timeout alone: the loop would be held for two minutes.
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status), qPrintable(QStringLiteral("exit code %1").arg(WEXITSTATUS(status))));
    QCOMPARE(WTERMSIG(status), sig);
}

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], kHeldLoop) == 0)
        return holdTheLoop(argc, argv);
    QCoreApplication app(argc, argv);
    TerminationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TerminationTest.moc"
