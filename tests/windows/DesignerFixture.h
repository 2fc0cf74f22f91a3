#pragma once

// What the designer's window tests share: copies of the project's descriptions in a folder of the
// test's own, a preview with its designer in design mode over them, and the mouse and the keys
// as a person moves them over the design pane.

#include "WindowTest.h"

#include "tools/formview/DesignOverlay.h"
#include "tools/formview/Designer.h"
#include "tools/formview/Preview.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace designertest {

QByteArray contentOf(const QString& path);
// Written in place, as a program that truncates the file and writes it again saves it.
bool save(const QString& path, const QByteArray& content);
// As `sed -i` saves: a new file renamed over the old one.
bool saveAsAnEditorDoes(const QString& path, const QByteArray& content);
// The text with `from`, which must stand in it exactly once, replaced by `to`.
QByteArray replaced(QByteArray text, const QByteArray& from, const QByteArray& to);

// A copy in `dir` of one of the project's files (`source`, from the root of the tree), readable by
// all and writable by its owner; a file already there is left as it is, and one the tree does not
// have is not made, as --into names a layer that is not there yet.
QString copyOf(const QTemporaryDir& dir, const QString& source);
// A file of `text` in `dir`.
QString written(const QTemporaryDir& dir, const QString& name, const QByteArray& text);

// A preview with its designer in design mode, over files in place.
class Session {
public:
    // Copies of `sources` in `dir`, editing the copy named `into` (the last by default).
    Session(const QTemporaryDir& dir, const QStringList& sources, const QString& into = {});
    // `files` as they are, editing the one at `target` (the last when negative); any that is not
    // there stands in as `standIn`, as formview does for the layer --into is to make.
    explicit Session(const QStringList& files, qsizetype target = -1, const QByteArray& standIn = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    formview::DesignOverlay* overlay() const { return designer->overlay(); }
    QPoint centreOf(const QString& name) const { return overlay()->shownRect(name).center(); }
    // Near the top-left corner, past the handle there: on the board, the lattice drawn over the
    // first covers the rest.
    QPoint cornerOf(const QString& name) const { return overlay()->shownRect(name).topLeft() + QPoint(5, 5); }
    void click(const QString& name, Qt::KeyboardModifiers mods = {}) const;
    void key(int key, Qt::KeyboardModifiers mods = {}) const;
    // A drag of the mouse from `from` by `by`, in steps as a hand moves it.
    void drag(QPoint from, QPoint by, Qt::KeyboardModifiers mods = {}) const;
    // A band from the bare corner of the window to the opposite one, over every control.
    void selectAll() const;

    // The text of the file at `file` on disk now, the last by default.
    QByteArray text(qsizetype file = -1) const;
    bool allAsTheyWere() const;
    void undoAll() const;

    QStringList files;
    QList<QByteArray> original;
    std::unique_ptr<formview::Preview> preview;
    std::unique_ptr<formview::Designer> designer;
};

}  // namespace designertest
