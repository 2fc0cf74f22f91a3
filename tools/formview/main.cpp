// formview: shows a window from its description and layers as the programs would show it, and
// shows it again, built anew, whenever one of the files changes. In design mode (--edit, or F12
// in the window) it edits what it shows and writes each edit back into the files' text.

#include "Designer.h"
#include "Preview.h"
#include "Recovery.h"

#include "toolkit/form/TApplication.h"
#include "description/Error.h"
#include "description/Files.h"
#include "description/Reader.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: formview [--edit] [--into FILE] WINDOW [LAYER]... [-iconic | -maximized]\n"
                         "Shows the window WINDOW describes, with each LAYER applied in turn, and builds it "
                         "again whenever one of the files changes.\n"
                         "--edit starts in design mode (F12 switches it on and off), where edits go into the last "
                         "file named, or into FILE, a layer made when it is not there.\n");
    return 2;
}

// What a layer that changes nothing yet holds, for the window the first file holds: what a layer
// named with --into reads as until the first edit written makes it.
std::optional<std::string> emptyLayer(const std::string& window)
{
    try {
        const desc::Component w = desc::readWindowComponent(desc::readDescription(window), window);
        return "change " + w.name + " {\n}\n";
    } catch (const desc::DescriptionError& e) {
        std::fprintf(stderr, "%s\n", e.diagnostic().toString().c_str());
    }
    return std::nullopt;
}

// Why `into` cannot take the edits, or nothing when it can: a file there, or a name in a folder
// that is there, where the first edit written makes the layer.
std::optional<std::string> cannotTakeEdits(const std::string& into)
{
    if (into.empty())
        return "an empty name names no file";
    struct stat st {};
    if (::lstat(into.c_str(), &st) == 0) {
        if (::stat(into.c_str(), &st) != 0)
            return std::strerror(errno);
        if (S_ISDIR(st.st_mode))
            return "a folder cannot take the edits, only a file";
        if (!S_ISREG(st.st_mode))
            return "not a regular file, which alone can take the edits";
        return std::nullopt;
    }
    if (errno != ENOENT)
        return std::strerror(errno);
    const std::string folder = QFileInfo(QString::fromStdString(into)).absolutePath().toStdString();
    if (::stat(folder.c_str(), &st) != 0)
        return "no folder " + folder + " to make the layer in: " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return folder + " is not a folder to make the layer in";
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv)
{
    // The start-up show states are the programs' own arguments; every other dash is ignored as
    // the programs ignore it, so that a launcher's line works for both.
    std::vector<std::string> files;
    bool edit = false;
    std::optional<std::string> into;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--edit") == 0) {
            edit = true;
        } else if (std::strcmp(argv[i], "--into") == 0) {
            if (++i == argc)
                return usage();
            into = argv[i];
        } else if (argv[i][0] != '-') {
            files.emplace_back(argv[i]);
        }
    }
    if (files.empty())
        return usage();
    // A file that is not there at all is a mistyped name, not an edit in progress.
    for (const auto& f : files) {
        // Said of formview, as an empty name would make a message that starts with nothing.
        if (f.empty()) {
            std::fprintf(stderr, "formview: error: an empty name names no file\n");
            return 1;
        }
        if (!QFileInfo(QString::fromStdString(f)).isFile()) {
            // Why, as the reader says it; one put in place since reads, and is taken.
            if (const desc::FileRead read = desc::readFile(f); !read.text) {
                std::fprintf(stderr, "%s: error: %s\n", f.c_str(), read.fault.c_str());
                return 1;
            }
        }
    }
    std::size_t target = files.size() - 1;
    std::optional<std::string> layerToMake;
    if (into) {
        if (const auto why = cannotTakeEdits(*into)) {
            std::fprintf(stderr, "%s: error: %s\n", into->empty() ? "formview: --into" : into->c_str(), why->c_str());
            return 1;
        }
        // By what they name, however spelt: a file named twice would be applied twice.
        const QString canonical = QFileInfo(QString::fromStdString(*into)).canonicalFilePath();
        const auto named = std::find_if(files.begin(), files.end(), [&](const std::string& f) {
            return !canonical.isEmpty() && QFileInfo(QString::fromStdString(f)).canonicalFilePath() == canonical;
        });
        if (named != files.end()) {
            target = std::size_t(named - files.begin());
        } else {
            if (!QFileInfo::exists(QString::fromStdString(*into)) && !(layerToMake = emptyLayer(files.front())))
                return 1;
            files.push_back(*into);
            target = files.size() - 1;
        }
    }

    TApplication application(argc, argv);
    formview::Preview preview(files, application.showState());
    if (layerToMake)
        preview.standInFor(target, *layerToMake);
    preview.start();
    formview::Designer designer(preview, target);
    formview::Recovery recovery(designer);
    if (edit) {
        designer.setEditing(true);
        // From the loop, which a signal ends while the question is open.
        QTimer::singleShot(0, &recovery, [&] { recovery.offer(preview.form()); });
    }
    // 1 when a signal ended formview with edits it could not write, kept in a recovery file.
    return QApplication::exec();
}
