/*
 * Sets up and drives what the designer's window tests share. The free functions read, write and
 * edit files and put copies of the tree's files in a temporary folder. Session records each file's
 * bytes before formview's Preview starts over them, then builds a Designer over that preview for
 * one file and switches it to editing. Its input helpers send presses, moves and releases to the
 * designer's overlay, and text, allAsTheyWere and undoAll read the files back from disk to compare
 * them with what was recorded.
 */
#include "DesignerFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QSaveFile>

#include <string>
#include <vector>

namespace designertest {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool save(const QString& path, const QByteArray& content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

bool saveAsAnEditorDoes(const QString& path, const QByteArray& content)
{
    // QSaveFile writes to a new file and only replaces the target in commit(), so a failed write
    // leaves the old file in place.
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size() && f.commit();
}

QByteArray replaced(QByteArray text, const QByteArray& from, const QByteArray& to)
{
    const qsizetype at = text.indexOf(from);
    // The second search starts one byte past the first hit, so overlapping hits count too: "aa" in
    // "aaa" is found at 0 and at 1, and the call fails.
    if (at < 0 || text.indexOf(from, at + 1) >= 0)
        qFatal("'%s' is not in the text exactly once", from.constData());
    return text.replace(at, from.size(), to);
}

QString copyOf(const QTemporaryDir& dir, const QString& source)
{
    const QString copy = dir.filePath(QFileInfo(source).fileName());
    if (!QFile::exists(copy))
        QFile::copy(QStringLiteral(SOURCE_ROOT "/") + source, copy);
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return copy;
}

QString written(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString file = dir.filePath(name);
    if (!save(file, text))
        qFatal("cannot write %s", qPrintable(file));
    return file;
}

namespace {

QStringList copiesOf(const QTemporaryDir& dir, const QStringList& sources)
{
    QStringList files;
    for (const QString& source : sources)
        files << copyOf(dir, source);
    return files;
}

// Where among `sources` the one whose copy is named `name` stands; the last when none is named.
qsizetype indexOf(const QStringList& sources, const QString& name)
{
    for (qsizetype i = 0; i < sources.size(); ++i)
        if (QFileInfo(sources[i]).fileName() == name)
            return i;
    return -1;
}

}  // namespace

Session::Session(const QTemporaryDir& dir, const QStringList& sources, const QString& into)
    : Session(copiesOf(dir, sources), indexOf(sources, into))
{
}

Session::Session(const QStringList& files_, qsizetype target, const QByteArray& standIn)
    : files(files_)
{
    std::vector<std::string> names;
    for (const QString& f : std::as_const(files)) {
        // The bytes are read before the preview starts, so allAsTheyWere compares against the
        // files as they were before the designer touched them.
        original << contentOf(f);
        names.push_back(f.toStdString());
    }
    preview = std::make_unique<formview::Preview>(names, ShowState::Normal);
    for (qsizetype i = 0; i < files.size(); ++i)
        if (!standIn.isEmpty() && !QFile::exists(files[i]))
            preview->standInFor(std::size_t(i), standIn.toStdString());
    preview->start();
    // A negative target, as indexOf returns when no copy matches `into`, selects the last file.
    designer = std::make_unique<formview::Designer>(*preview, std::size_t(target < 0 ? files.size() - 1 : target));
    designer->setEditing(true);
    if (!QTest::qWaitForWindowExposed(preview->form()))
        qWarning("the window was not exposed");
}

Session::~Session()
{
    // The designer is built over *preview, so it is destroyed first.
    designer.reset();
    preview.reset();
}

void Session::click(const QString& name, Qt::KeyboardModifiers mods) const
{
    QTest::mouseClick(overlay(), Qt::LeftButton, mods, cornerOf(name));
}

void Session::key(int key, Qt::KeyboardModifiers mods) const
{
    QTest::keyClick(overlay(), Qt::Key(key), mods);
}

void Session::drag(QPoint from, QPoint by, Qt::KeyboardModifiers mods) const
{
    QTest::mousePress(overlay(), Qt::LeftButton, mods, from);
    // Four moves, each a quarter further along. From (10, 10) by (13, 21), the first lands at (13,
    // 15) once the quarter is rounded, and the last lands exactly at (23, 31).
    for (int step = 1; step <= 4; ++step) {
        const QPointF at(from + by * step / 4);
        // The left button is reported as held, so the overlay treats each move as part of a drag.
        QMouseEvent move(QEvent::MouseMove, at, overlay()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, mods);
        QApplication::sendEvent(overlay(), &move);
    }
    QTest::mouseRelease(overlay(), Qt::LeftButton, mods, from + by);
}

void Session::selectAll() const
{
    // Both corners sit 2 pixels inside the overlay, so the band starts on the bare window rather
    // than on its edge.
    const QPoint from(2, 2);
    const QPoint to = overlay()->rect().bottomRight() - QPoint(2, 2);
    QTest::mousePress(overlay(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), overlay()->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(overlay(), &move);
    QTest::mouseRelease(overlay(), Qt::LeftButton, {}, to);
}

QByteArray Session::text(qsizetype file) const
{
    return contentOf(files[file < 0 ? files.size() - 1 : file]);
}

bool Session::allAsTheyWere() const
{
    for (qsizetype i = 0; i < files.size(); ++i)
        if (contentOf(files[i]) != original[i])
            return false;
    return true;
}

void Session::undoAll() const
{
    while (designer->canUndo())
        if (!designer->undo())
            return;
}

}  // namespace designertest
