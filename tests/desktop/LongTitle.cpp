// A program of the toolkit whose window asks for a title longer than an X server takes in one
// request, as no description can since files are held to a size: what the toolkit says when the
// server closes the connection for a reason other than going away.

#include "toolkit/form/TApplication.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    QWidget window;
    // Past the 16 MiB that big requests allow.
    window.setWindowTitle(QString(20'000'000, QLatin1Char('x')));
    window.resize(300, 200);
    window.show();
    return QApplication::exec();
}
