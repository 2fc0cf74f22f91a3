// The form compiler: reads a window's description and its layers, merges and validates them,
// and writes the window's class. A faulty description stops the build here, with its place.

#include "Generator.h"

#include "toolkit/description/Merge.h"
#include "toolkit/description/Reader.h"
#include "toolkit/description/Validate.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace {

int usage()
{
    std::cerr << "usage: formc --out DIR [--handler NAME]... WINDOW [LAYER]...\n"
                 "Reads WINDOW, applies each LAYER in turn, and writes DIR/<class>.h and DIR/<class>.cpp.\n";
    return 2;
}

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

// Leaves an unchanged file alone so that its dependents are not rebuilt.
bool writeIfChanged(const std::filesystem::path& path, const std::string& text)
{
    std::string old;
    if (readFile(path.string(), old) && old == text)
        return true;
    const auto temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out)
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv)
{
    std::filesystem::path outDir;
    std::set<std::string> handlers;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            outDir = argv[++i];
        else if (arg == "--handler" && i + 1 < argc)
            handlers.insert(argv[++i]);
        else if (!arg.empty() && arg[0] == '-')
            return usage();
        else
            files.push_back(arg);
    }
    if (outDir.empty() || files.empty())
        return usage();

    try {
        std::string text;
        if (!readFile(files[0], text)) {
            std::cerr << files[0] << ": error: cannot read the file\n";
            return 1;
        }
        desc::Object window = desc::readWindow(text, files[0]);
        for (std::size_t i = 1; i < files.size(); ++i) {
            if (!readFile(files[i], text)) {
                std::cerr << files[i] << ": error: cannot read the file\n";
                return 1;
            }
            desc::Document doc = desc::read(text, files[i]);
            if (!doc.isLayer) {
                std::cerr << doc.window.pos.toString() << ": error: expected a layer of changes ('change "
                          << window.name << " { ... }'), found a whole window\n";
                return 1;
            }
            desc::applyLayer(window, doc.layer);
        }
        const auto faults = desc::validate(window, handlers);
        for (const auto& f : faults)
            std::cerr << f.toString() << "\n";
        if (!faults.empty())
            return 1;

        const auto generated = formc::generate(window, files);
        std::filesystem::create_directories(outDir);
        if (!writeIfChanged(outDir / (window.kind + ".h"), generated.header)
            || !writeIfChanged(outDir / (window.kind + ".cpp"), generated.source)) {
            std::cerr << outDir.string() << ": error: cannot write the generated files\n";
            return 1;
        }
    } catch (const desc::DescriptionError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
