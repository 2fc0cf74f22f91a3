// formview: shows a window from its description and layers as the programs would show it, and
// shows it again, built anew, whenever one of the files changes.

#include "Preview.h"

#include "toolkit/form/TApplication.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The start-up show states are the programs' own arguments; every other dash is ignored as
    // the programs ignore it, so that a launcher's line works for both.
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-')
            files.emplace_back(argv[i]);
    if (files.empty()) {
        std::fprintf(stderr, "usage: formview WINDOW [LAYER]... [-iconic | -maximized]\n"
                             "Shows the window WINDOW describes, with each LAYER applied in turn, and "
                             "builds it again whenever one of the files changes.\n");
        return 2;
    }
    // A file that is not there at all is a mistyped name, not an edit in progress.
    for (const auto& f : files) {
        if (!QFileInfo(QString::fromStdString(f)).isFile()) {
            std::fprintf(stderr, "%s: error: cannot read the file\n", f.c_str());
            return 1;
        }
    }

    TApplication application(argc, argv);
    Preview preview(files, application.showState());
    preview.start();
    QApplication::exec();
    return 0;
}
