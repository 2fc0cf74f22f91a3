// The toolkit's side of the start-up benchmark: the shipped program itself. main() is the
// programs' own; what the benchmark adds comes in beside it, so the window, the application
// object and the loop are exactly what the program runs. TForm1.h is the window library's.

#include "TForm1.h"

#include "benchmark/common/Probe.h"
#include "shell/Shell.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>


namespace {

// Stamped while the program's own statics are made, after the dynamic loader is done.
const bool g_stamped = (bench::stamp("main", bench::now()), true);

// What each control is, told by the Qt widget it is or by what it tells screen readers, so that
// naming the toolkit's kinds here links none the window does not have: the program measured is
// the one shipped.
std::vector<bench::Described> describe(QWidget* window)
{
    std::vector<bench::Described> out;
    auto* form = dynamic_cast<TForm*>(window);
    if (!form)
        return out;
    for (TControl* c : form->controls()) {
        QWidget* w = c->widget();
        if (auto* r = qobject_cast<QRadioButton*>(w)) {
            out.push_back({"Radio", w, r->text(), r->isChecked()});
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            out.push_back({"Button", w, b->text()});
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            out.push_back({"Edit", w, e->text()});
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            out.push_back({"Memo", w, m->toPlainText()});
        } else if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w)) {
            const QString name = a->text(QAccessible::Name);
            switch (a->role()) {
            case QAccessible::Chart: out.push_back({"Chart", w, name}); break;
            case QAccessible::Pane: out.push_back({"Panel", w, name}); break;
            case QAccessible::Separator: out.push_back({"Bevel", w, {}}); break;
            case QAccessible::Graphic: out.push_back({"Image", w, {}}); break;
            case QAccessible::Button: out.push_back({"Speed", w, name}); break;
            default: break;
            }
        }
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
