#pragma once

// What several unit tests share: the project's own descriptions on disk, and a comparison of
// description trees that says where two trees part, so a failure names the object at fault.

#include "description/Ast.h"
#include "description/Error.h"
#include "description/Merge.h"
#include "description/Reader.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace support {

inline std::string sourceRoot()
{
    return SOURCE_ROOT;
}

inline QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

inline std::string fixtureDir()
{
    return FIXTURE_DIR;
}

// Empty when the file cannot be read; callers check, since no description is empty.
inline std::string fileText(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

inline std::string projectFile(const std::string& relative)
{
    return fileText(sourceRoot() + "/" + relative);
}

// The window of `base` with each layer applied in turn, as formc builds it. Paths are relative
// to the source root, as they are in the build's formc commands.
inline desc::Component mergedWindow(const std::string& base, const std::vector<std::string>& layers = {})
{
    desc::Component window = desc::readWindowComponent(projectFile(base), base);
    for (const auto& layer : layers) {
        const desc::Document doc = desc::read(projectFile(layer), layer);
        if (!doc.isLayer)
            throw desc::DescriptionError({doc.window.pos, "expected a layer of changes"});
        desc::applyLayer(window, doc.layer);
    }
    return window;
}

// Empty when the trees are equal, else the first difference. Positions are not compared: a tree
// read back from written text has other positions by nature.
inline QString treeDifference(const desc::Component& a, const desc::Component& b, const std::string& where = {})
{
    const std::string here = where.empty() ? a.name : where + "." + a.name;
    const auto at = [&](const std::string& what) { return QString::fromStdString(here + ": " + what); };
    if (a.name != b.name)
        return at("name differs from '" + b.name + "'");
    if (a.kind != b.kind)
        return at("kind '" + a.kind + "' differs from '" + b.kind + "'");
    if (a.settings.size() != b.settings.size())
        return at(std::to_string(a.settings.size()) + " settings against " + std::to_string(b.settings.size()));
    for (std::size_t i = 0; i < a.settings.size(); ++i) {
        if (a.settings[i].path != b.settings[i].path)
            return at("setting " + std::to_string(i) + " is '" + a.settings[i].path + "', not '" + b.settings[i].path + "'");
        if (!(a.settings[i].value == b.settings[i].value))
            return at("the value of '" + a.settings[i].path + "' differs");
    }
    if (a.children.size() != b.children.size())
        return at(std::to_string(a.children.size()) + " children against " + std::to_string(b.children.size()));
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (QString d = treeDifference(a.children[i], b.children[i], here); !d.isEmpty())
            return d;
    return {};
}

// The same for two layers of changes: what each change sets, changes, inserts and appends.
inline QString changeDifference(const desc::Change& a, const desc::Change& b, const std::string& where = {})
{
    const std::string here = where.empty() ? "change " + a.target : where + ".change " + a.target;
    const auto at = [&](const std::string& what) { return QString::fromStdString(here + ": " + what); };
    const auto objects = [&](const std::vector<desc::Component>& x, const std::vector<desc::Component>& y, const std::string& what) {
        if (x.size() != y.size())
            return at(std::to_string(x.size()) + " " + what + " objects against " + std::to_string(y.size()));
        for (std::size_t i = 0; i < x.size(); ++i)
            if (QString d = treeDifference(x[i], y[i], here); !d.isEmpty())
                return d;
        return QString();
    };
    if (a.target != b.target)
        return at("target differs from '" + b.target + "'");
    desc::Component settingsOfA;
    desc::Component settingsOfB;
    settingsOfA.settings = a.settings;
    settingsOfB.settings = b.settings;
    if (QString d = treeDifference(settingsOfA, settingsOfB, here); !d.isEmpty())
        return d;
    if (a.changes.size() != b.changes.size())
        return at(std::to_string(a.changes.size()) + " changes against " + std::to_string(b.changes.size()));
    for (std::size_t i = 0; i < a.changes.size(); ++i)
        if (QString d = changeDifference(a.changes[i], b.changes[i], here); !d.isEmpty())
            return d;
    if (a.insertions.size() != b.insertions.size())
        return at(std::to_string(a.insertions.size()) + " insertions against " + std::to_string(b.insertions.size()));
    for (std::size_t i = 0; i < a.insertions.size(); ++i) {
        const desc::Insertion& x = a.insertions[i];
        const desc::Insertion& y = b.insertions[i];
        if (x.where != y.where || x.anchor != y.anchor)
            return at("insertion " + std::to_string(i) + " is next to another child");
        if (QString d = objects(x.objects, y.objects, "inserted"); !d.isEmpty())
            return d;
    }
    return objects(a.appended, b.appended, "appended");
}

inline std::vector<std::string> toStd(const QStringList& list)
{
    std::vector<std::string> out;
    for (const auto& s : list)
        out.push_back(s.toStdString());
    return out;
}

inline QStringList childNames(const desc::Component& o)
{
    QStringList names;
    for (const auto& child : o.children)
        names << QString::fromStdString(child.name);
    return names;
}

}  // namespace support

// Runs a statement that must not throw a description error, and fails the test with the error's
// place and message when it does.
#define NO_DESCRIPTION_ERROR(statement)                                  \
    do {                                                                 \
        try {                                                            \
            statement;                                                   \
        } catch (const desc::DescriptionError& e) {                      \
            QFAIL(e.what());                                             \
        }                                                                \
    } while (false)
