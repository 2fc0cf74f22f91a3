// The toolkit's side of the start-up benchmark: the shipped program itself. main() is the
// programs' own; what the benchmark adds comes in beside it, so the window, the application
// object and the loop are exactly what the program runs. TForm1.h is the window library's.

#include "TForm1.h"

#include "benchmark/common/Probe.h"
#include "shell/Shell.h"

#include "toolkit/TBevel.h"
#include "toolkit/TButton.h"
#include "toolkit/TChart.h"
#include "toolkit/TEdit.h"
#include "toolkit/TImage.h"
#include "toolkit/TMemo.h"
#include "toolkit/TPanel.h"
#include "toolkit/TRadioButton.h"
#include "toolkit/TSpeedButton.h"

#include <QCoreApplication>

namespace {

// Stamped while the program's own statics are made, after the dynamic loader is done.
const bool g_stamped = (bench::stamp("main", bench::now()), true);

std::vector<bench::Described> describe(QWidget* window)
{
    std::vector<bench::Described> out;
    auto* form = dynamic_cast<TForm*>(window);
    if (!form)
        return out;
    for (TControl* c : form->controls()) {
        QWidget* w = c->widget();
        if (auto* r = dynamic_cast<TRadioButton*>(c)) out.push_back({"Radio", w, r->text(), r->isChecked()});
        else if (auto* b = dynamic_cast<TButton*>(c)) out.push_back({"Button", w, b->text()});
        else if (auto* e = dynamic_cast<TEdit*>(c)) out.push_back({"Edit", w, e->text()});
        else if (auto* m = dynamic_cast<TMemo*>(c)) out.push_back({"Memo", w, m->toPlainText()});
        else if (auto* ch = dynamic_cast<TChart*>(c)) out.push_back({"Chart", w, ch->titleText().join(QLatin1Char('\n'))});
        else if (auto* p = dynamic_cast<TPanel*>(c)) out.push_back({"Panel", w, p->Caption()});
        else if (dynamic_cast<TBevel*>(c)) out.push_back({"Bevel", w, {}});
        else if (dynamic_cast<TImage*>(c)) out.push_back({"Image", w, {}});
        else if (auto* s = dynamic_cast<TSpeedButton*>(c)) out.push_back({"Speed", w, s->Caption()});
    }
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
