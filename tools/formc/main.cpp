// The form compiler: reads a window's description and its layers, merges and validates them,
// and writes the window's class. A faulty description stops the build here, with its place.

#include "Generator.h"

#include "toolkit/description/Error.h"
#include "toolkit/description/Files.h"
#include "toolkit/description/Validate.h"

#include <filesystem>
#include <iostream>
#include <set>

namespace {

int usage()
{
    std::cerr << "usage: formc --out DIR [--handler NAME]... WINDOW [LAYER]...\n"
                 "Reads WINDOW, applies each LAYER in turn, and writes DIR/<class>.h and DIR/<class>.cpp.\n";
    return 2;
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
        const desc::Object window = desc::loadWindow(files);
        const auto faults = desc::validate(window, handlers);
        for (const auto& f : faults)
            std::cerr << f.toString() << "\n";
        if (!faults.empty())
            return 1;

        const auto generated = formc::generate(window, files);
        std::filesystem::create_directories(outDir);
        if (!desc::writeIfChanged((outDir / (window.kind + ".h")).string(), generated.header)
            || !desc::writeIfChanged((outDir / (window.kind + ".cpp")).string(), generated.source)) {
            std::cerr << outDir.string() << ": error: cannot write the generated files\n";
            return 1;
        }
    } catch (const desc::DescriptionError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
