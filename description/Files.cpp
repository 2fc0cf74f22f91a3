#include "Files.h"
#include "Error.h"
#include "Merge.h"
#include "Reader.h"
#include "Validate.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace desc {

namespace {

bool readFile(const std::string& path, std::string& text)
{
    // A folder opens as a stream that reads nothing, which would pass for an empty file.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// The window's name shows what a layer of it starts with, when the window is known.
Diagnostic notALayer(const Document& doc, const std::string& windowName)
{
    const std::string example = windowName.empty() ? "" : " ('change " + windowName + " { ... }')";
    return {doc.window.pos, "expected a layer of changes" + example + ", found a whole window"};
}

}  // namespace

std::string readDescription(const std::string& path)
{
    std::string text;
    if (!readFile(path, text)) {
        SourcePos wholeFile;
        wholeFile.file = std::make_shared<const std::string>(path);
        throw DescriptionError({wholeFile, "cannot read the file"});
    }
    return text;
}

Object loadWindow(const std::vector<std::string>& files)
{
    Object window;
    const auto faults = loadWindowReportingAll(files, window);
    if (!faults.empty())
        throw DescriptionError(faults.front());
    return window;
}

namespace {

// Reading and merging, with each file's text from `textOf`, which throws DescriptionError for a
// file it cannot give.
template <class TextOf>
std::vector<Diagnostic> mergeReportingAll(const std::vector<std::string>& files, const TextOf& textOf, Object& window)
{
    std::vector<Diagnostic> faults;
    Object base;
    try {
        base = readWindow(textOf(0), files.at(0));
    } catch (const DescriptionError& e) {
        faults.push_back(e.diagnostic());
    }
    std::vector<Change> layers;
    for (std::size_t i = 1; i < files.size(); ++i) {
        try {
            Document doc = read(textOf(i), files[i]);
            if (doc.isLayer)
                layers.push_back(std::move(doc.layer));
            else
                faults.push_back(notALayer(doc, base.name));
        } catch (const DescriptionError& e) {
            faults.push_back(e.diagnostic());
        }
    }
    if (!faults.empty())
        return faults;
    for (const Change& layer : layers) {
        const auto lacking = applyLayerReportingAll(base, layer);
        faults.insert(faults.end(), lacking.begin(), lacking.end());
    }
    if (faults.empty())
        window = std::move(base);
    return faults;
}

std::vector<Diagnostic> validateMerged(const std::vector<std::string>& files, std::vector<Diagnostic> faults,
                                       const std::set<std::string>* handlers, const Object& window)
{
    // Validating a window that is not whole would report the echoes of what is missing.
    if (!faults.empty())
        return faults;
    faults = validate(window, handlers ? *handlers : boundHandlers(window));
    // Validation goes through the merged window, where a layer's objects may stand before the
    // base's; the report goes by the files.
    const auto fileIndex = [&](const Diagnostic& d) {
        return d.pos.file ? std::find(files.begin(), files.end(), *d.pos.file) - files.begin() : 0;
    };
    std::stable_sort(faults.begin(), faults.end(), [&](const Diagnostic& a, const Diagnostic& b) {
        if (fileIndex(a) != fileIndex(b))
            return fileIndex(a) < fileIndex(b);
        return a.pos.line != b.pos.line ? a.pos.line < b.pos.line : a.pos.column < b.pos.column;
    });
    return faults;
}

}  // namespace

std::vector<Diagnostic> loadWindowReportingAll(const std::vector<std::string>& files, Object& window)
{
    return mergeReportingAll(files, [&](std::size_t i) { return readDescription(files[i]); }, window);
}

std::vector<Diagnostic> checkWindow(const std::vector<std::string>& files, const std::set<std::string>* handlers,
                                    Object& window)
{
    return validateMerged(files, loadWindowReportingAll(files, window), handlers, window);
}

std::vector<Diagnostic> checkWindowTexts(const std::vector<std::string>& files, const std::vector<std::string>& texts,
                                         const std::set<std::string>* handlers, Object& window)
{
    const auto faults = mergeReportingAll(files, [&](std::size_t i) -> const std::string& { return texts.at(i); }, window);
    return validateMerged(files, faults, handlers, window);
}

bool writeIfChanged(const std::string& path, const std::string& text)
{
    std::string old;
    if (readFile(path, old) && old == text)
        return true;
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
