/*
 * Loads a window description from a base file and any number of layer files, and writes generated
 * text only when it differs from what the file already holds. An unreadable file becomes a
 * DescriptionError that names the file without a line. The first file must hold a whole window;
 * each later one must be a layer, merged in the order given.
 */
#include "Files.h"
#include "Error.h"
#include "Merge.h"
#include "Reader.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace desc {

namespace {

// Reads the whole file in binary mode, so line endings come back as stored; returns false only
// when the file cannot be opened.
bool readFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

std::string readOrThrow(const std::string& path)
{
    std::string text;
    if (!readFile(path, text)) {
        // Only the file name is set, so the diagnostic points at the file as a whole rather than
        // at a line in it.
        SourcePos wholeFile;
        wholeFile.file = std::make_shared<const std::string>(path);
        throw DescriptionError({wholeFile, "cannot read the file"});
    }
    return text;
}

}  // namespace

Object loadWindow(const std::vector<std::string>& files)
{
    // files.at(0) throws std::out_of_range for an empty list.
    Object window = readWindow(readOrThrow(files.at(0)), files[0]);
    for (std::size_t i = 1; i < files.size(); ++i) {
        Document doc = read(readOrThrow(files[i]), files[i]);
        if (!doc.isLayer)
            throw DescriptionError({doc.window.pos, "expected a layer of changes ('change " + window.name
                                                        + " { ... }'), found a whole window"});
        // Layers apply in turn, so a later layer can change or anchor on children that an earlier
        // layer added.
        applyLayer(window, doc.layer);
    }
    return window;
}

bool writeIfChanged(const std::string& path, const std::string& text)
{
    std::string old;
    // A file that cannot be read counts as changed and is written.
    if (readFile(path, old) && old == text)
        return true;
    // The text goes to a side file first and replaces the path only once it is fully written, so a
    // failed write leaves the old content in place.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out)
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace desc
