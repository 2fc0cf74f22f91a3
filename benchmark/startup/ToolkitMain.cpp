// The toolkit's side of the start-up benchmark: the shipped program itself. main() is the
// programs' own; what the benchmark adds comes in beside it, so the window, the application
// object and the loop are exactly what the program runs. TForm1.h is the window library's.

#include "TForm1.h"

#include "benchmark/common/Probe.h"
#include "benchmark/layout/Layout.h"
#include "shell/Shell.h"

#include <QCoreApplication>

namespace {

// Stamped while the program's own statics are made, after the dynamic loader is done.
const bool g_stamped = (bench::stamp("main", bench::now()), true);

// What each control is, as the table of peers tells it from the widget.
std::vector<bench::Described> describe(QWidget* window)
{
    std::vector<bench::Described> out;
    auto* form = dynamic_cast<TForm1*>(window);
    if (!form)
        return out;
    for (TControl* c : form->controls())
        if (auto d = layout::describeToolkit(c->widget()))
            out.push_back(std::move(*d));
    return out;
}

// Runs as the application object is made, before the window exists.
void installProbe()
{
    new bench::FirstPaint(describe);
}
Q_COREAPP_STARTUP_FUNCTION(installProbe)

}  // namespace

int main(int argc, char** argv)
{
    return shell::run(argc, argv, Form1);
}
