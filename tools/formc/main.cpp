// The form compiler: reads a window's description and its layers, merges and validates them,
// and writes the window's class. A faulty description stops the build here, with its place.
// It also checks a window without building it, reporting every fault it finds, lays a
// description file out in the project's layout, and writes what the build and the docs list of
// the table of kinds and settings.

#include "Generator.h"
#include "Listings.h"

#include "description/Error.h"
#include "description/Files.h"
#include "description/Format.h"
#include "description/Names.h"
#include "description/Picture.h"
#include "description/Validate.h"

#include <filesystem>
#include <iostream>
#include <new>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

int usage()
{
    std::cerr << "usage: formc --out DIR [--handler NAME]... WINDOW [LAYER]...\n"
                 "       formc --check [--handler NAME]... WINDOW [LAYER]...\n"
                 "       formc --format FILE\n"
                 "       formc --kind-headers FILE\n"
                 "       formc --dictionary FILE WORDS\n"
                 "       formc --kinds-page\n"
                 "Reads WINDOW, applies each LAYER in turn, and writes DIR/<class>.h and DIR/<class>.cpp;\n"
                 "with --depfile FILE.d also FILE.d, which makes FILE depend on the pictures the window embeds.\n"
                 "--check reports every fault it finds and writes nothing; without --handler, every handler\n"
                 "the description binds is taken to be defined. --format writes FILE, a window or a layer,\n"
                 "to standard output in the project's layout. --kind-headers writes FILE, a header that\n"
                 "includes every kind's class; --dictionary writes FILE, the fuzzer's dictionary: the entries\n"
                 "in WORDS, then every name of the table; both leave an unchanged FILE as it is.\n"
                 "--kinds-page writes docs/kinds.md, the page of the kinds, to standard output.\n";
    return 2;
}

// At most kMostFaultsShown of them, then how many more there were: a build log or a terminal
// takes a hundred lines, not a million.
void report(std::vector<desc::Diagnostic> faults)
{
    const desc::ShownFaults cut = desc::firstFaults(std::move(faults));
    std::string text;
    for (const auto& f : cut.shown)
        text += f.toString() + "\n";
    if (cut.leftOff > 0)
        text += "formc: " + desc::faultsLeftOff(cut.leftOff) + "\n";
    std::cerr << text << std::flush;
}

// The folder the generated files go into, made where it is not there. Empty when it is there
// now, else why not.
std::string makeFolder(const std::filesystem::path& outDir)
{
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (!error && !std::filesystem::is_directory(outDir, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    if (!error)
        return {};
    return outDir.string() + ": error: cannot make the folder of the generated files: " + error.message();
}

// The build's dependencies of `depfile` without its ".d" on the window's pictures, in the make
// syntax Ninja reads, so that a picture changed compiles the window again.
std::string dependencies(const std::string& depfile, const desc::Component& window)
{
    const auto escaped = [](const std::string& path) {
        std::string out;
        for (const char c : path) {
            if (c == ' ' || c == '#' || c == '\\')
                out += '\\';
            else if (c == '$')
                out += '$';
            out += c;
        }
        return out;
    };
    // Appended rather than added up: GCC 12 at -O3 warns falsely on a literal plus a string.
    std::string text = escaped(std::filesystem::absolute(depfile.substr(0, depfile.size() - 2)).string());
    text += ':';
    for (const auto& path : desc::picturePaths(window)) {
        text += ' ';
        text += escaped(std::filesystem::absolute(path).lexically_normal().string());
    }
    text += '\n';
    return text;
}

int build(const std::filesystem::path& outDir, const std::set<std::string>& handlers, const std::vector<std::string>& files,
          const std::string& depfile)
{
    try {
        const desc::Component window = desc::loadWindow(files);
        auto faults = desc::validate(window, handlers);
        if (!faults.empty()) {
            report(std::move(faults));
            return 1;
        }

        const auto generated = formc::generate(window, files);
        if (const std::string failed = makeFolder(outDir); !failed.empty()) {
            std::cerr << failed << "\n";
            return 1;
        }
        // Each whole or not at all; the header first, as before.
        for (const auto& [name, text] : {std::pair{window.kind + ".h", &generated.header},
                                         std::pair{window.kind + ".cpp", &generated.source}}) {
            if (const std::string failed = desc::writeIfChanged((outDir / name).string(), *text); !failed.empty()) {
                std::cerr << "formc: error: " << failed << "\n";
                return 1;
            }
        }
        if (!depfile.empty()) {
            if (const std::string failed = desc::writeIfChanged(depfile, dependencies(depfile, window)); !failed.empty()) {
                std::cerr << "formc: error: " << failed << "\n";
                return 1;
            }
        }
    } catch (const desc::DescriptionError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}

int check(const std::set<std::string>* handlers, const std::vector<std::string>& files)
{
    desc::Component window;
    auto faults = desc::checkWindow(files, handlers, window);
    const bool clean = faults.empty();
    report(std::move(faults));
    return clean ? 0 : 1;
}

int format(const std::string& file)
{
    std::string text;
    try {
        text = desc::format(desc::readDescription(file), file);
    } catch (const desc::DescriptionError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cout << text << std::flush;
    if (!std::cout) {
        std::cerr << file << ": error: cannot write the laid-out text to standard output\n";
        return 1;
    }
    return 0;
}

int writeListing(const std::string& file, const std::string& text)
{
    if (const std::string failed = desc::writeIfChanged(file, text); !failed.empty()) {
        std::cerr << "formc: error: " << failed << "\n";
        return 1;
    }
    return 0;
}

int dictionary(const std::string& file, const std::string& words)
{
    std::string text;
    try {
        text = desc::readDescription(words);
    } catch (const desc::DescriptionError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return writeListing(file, text + formc::dictionaryWords());
}

int kindsPage()
{
    std::cout << formc::kindsPage() << std::flush;
    return std::cout ? 0 : 1;
}

int run(int argc, char** argv)
{
    std::filesystem::path outDir;
    std::string depfile;
    std::set<std::string> handlers;
    bool handlersGiven = false;
    bool checking = false;
    bool formatting = false;
    std::vector<std::string> files;
    if (argc == 3 && std::string(argv[1]) == "--kind-headers")
        return writeListing(argv[2], formc::kindHeaders());
    if (argc == 4 && std::string(argv[1]) == "--dictionary")
        return dictionary(argv[2], argv[3]);
    if (argc == 2 && std::string(argv[1]) == "--kinds-page")
        return kindsPage();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--depfile" && i + 1 < argc && std::string_view(argv[i + 1]).ends_with(".d")) {
            depfile = argv[++i];
        } else if (arg == "--handler" && i + 1 < argc) {
            handlers.insert(argv[++i]);
            handlersGiven = true;
        } else if (arg == "--check") {
            checking = true;
        } else if (arg == "--format") {
            formatting = true;
        } else if (arg.empty()) {
            // Else it would read as a file's place with no name: ": error: ...".
            std::cerr << "formc: a file's name is empty\n";
            return usage();
        } else if (arg[0] == '-') {
            return usage();
        } else {
            files.push_back(arg);
        }
    }

    if (!depfile.empty() && outDir.empty())
        return usage();
    if (formatting) {
        if (checking || !outDir.empty() || handlersGiven || files.size() != 1)
            return usage();
        return format(files[0]);
    }
    if (checking ? !outDir.empty() || files.empty() : outDir.empty() || files.empty())
        return usage();
    // A handler named here is a member function of the window's class as much as a bound one:
    // its fault comes first, and a check goes on to report the description's too.
    const auto handlerFaults = desc::commandLineHandlerFaults(handlers);
    for (const auto& f : handlerFaults)
        std::cerr << f.toString() << "\n";
    if (checking) {
        const int checked = check(handlersGiven ? &handlers : nullptr, files);
        return handlerFaults.empty() ? checked : 1;
    }
    if (!handlerFaults.empty())
        return 1;
    return build(outDir, handlers, files, depfile);
}
}  // namespace

int main(int argc, char** argv)
{
    // Whatever else goes wrong ends as a fault of formc's with a message, not as an abort.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "formc: error: out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << "formc: error: " << e.what() << "\n";
    }
    return 1;
}
