#pragma once

// The built formc (FORMC, defined by the test's target) as a person runs it, for the tests that
// hold its messages and exit codes.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct FormcRun {
    int exitCode = -1;  // -1 where it ended by a signal
    QStringList errors;
    QByteArray output;
};

// Runs formc in `workingDir`, so that file names in its messages are as given.
inline FormcRun runFormc(const QStringList& args, const QString& workingDir)
{
    QProcess p;
    p.setWorkingDirectory(workingDir);
    p.start(FORMC, args);
    FormcRun run;
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = p.exitCode();
    run.errors = QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    run.output = p.readAllStandardOutput();
    return run;
}
