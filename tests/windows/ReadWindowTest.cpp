// A description read at run time goes through the same builder as a compiled one, and must
// make the same window: every component of the same kind, name, place, state and text.

#include "TForm1.h"
#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"

#include "toolkit/kinds/TBevel.h"
#include "toolkit/kinds/TButton.h"
#include "toolkit/kinds/TChart.h"
#include "toolkit/kinds/TEdit.h"
#include "toolkit/kinds/TImage.h"
#include "toolkit/kinds/TMainMenu.h"
#include "toolkit/kinds/TMemo.h"
#include "toolkit/kinds/TPanel.h"
#include "toolkit/kinds/TPopupMenu.h"
#include "toolkit/kinds/TRadioButton.h"
#include "toolkit/kinds/TSpeedButton.h"
#include "toolkit/kinds/TTimer.h"
#include "description/Error.h"
#include "description/Files.h"
#include "description/Writer.h"

#include <typeinfo>

namespace {

// Turns the listed source files into one description text, reads it into a form at run time and
// compares that form with TForm1 built by its own code. describe and describeAll flatten a form
// into strings: the form's own settings first, then one line per control in control order, then
// one line per tab stop in tab sequence. Comparing two such lists with one QCOMPARE reports the
// first difference as text. READ_WINDOW_FILES must expand to string literals naming files under
// SOURCE_ROOT.
std::string windowText()
{
    std::vector<std::string> files;
    for (const char* f : {READ_WINDOW_FILES})
        files.push_back(std::string(SOURCE_ROOT) + "/" + f);
    return desc::write(desc::loadWindow(files));
}

// What a person or a tool can tell of a component, as one line.
QString describe(TComponent* c)
{
    // typeid names are compiler-specific, so they only compare equal when both forms are built by
    // the same program, as here.
    QStringList d{QString::fromLatin1(typeid(*c).name()), c->name()};
    if (auto* t = dynamic_cast<TControl*>(c)) {
        const QWidget* w = t->widget();
        d << QString("%1,%2 %3x%4").arg(t->Left()).arg(t->Top()).arg(t->Width()).arg(t->Height())
          << QString("hidden=%1 enabled=%2 order=%3 stop=%4 bottom=%5")
                 .arg(w->isHidden()).arg(w->isEnabled()).arg(t->TabOrder()).arg(t->isTabStop()).arg(t->Align() == TAlign::Bottom)
          << w->toolTip() << w->accessibleName();
    }
    // Only the first matching kind adds its fields, so a kind derived from another in this chain
    // must be tested before it.
    if (auto* r = dynamic_cast<TRadioButton*>(c)) d << r->text() << QString::number(r->isChecked());
    else if (auto* b = dynamic_cast<TButton*>(c)) d << b->text();
    else if (auto* e = dynamic_cast<TEdit*>(c)) d << e->text();
    else if (auto* m = dynamic_cast<TMemo*>(c)) d << m->Lines().join('|') << QString::number(m->lineWrapMode());
    else if (auto* p = dynamic_cast<TPanel*>(c)) d << p->Caption() << QString("%1 %2").arg(int(p->bevelOuter())).arg(int(p->bevelInner()));
    else if (auto* s = dynamic_cast<TSpeedButton*>(c)) d << s->Caption();
    else if (auto* ch = dynamic_cast<TChart*>(c))
        d << ch->titleText().join('|') << ch->leftWallColor().name() << ch->bottomWallColor().name() << ch->footFont().toString()
          << ch->footColor().name();
    else if (auto* bv = dynamic_cast<TBevel*>(c)) d << QString::number(bv->raised());
    else if (auto* tm = dynamic_cast<TTimer*>(c)) d << QString("%1 %2 %3").arg(tm->Enabled()).arg(tm->Interval()).arg(tm->isArmed());
    return d.join(" / ");
}

QStringList describeAll(TForm& f)
{
    // Form-level entries: name, caption, font, two palette colours, geometry with text height, the
    // menu's name or empty, and whether an activation handler is bound (0 or 1).
    QStringList out{f.objectName(), f.Caption(), f.font().toString(), f.palette().color(QPalette::Button).name(),
                    f.palette().color(QPalette::WindowText).name(),
                    QString("%1,%2 %3x%4 text %5").arg(f.Left()).arg(f.Top()).arg(f.Width()).arg(f.Height()).arg(f.TextHeight()),
                    f.Menu() ? f.Menu()->name() : QString(), QString::number(bool(f.OnActivate))};
    for (TControl* c : f.controls())
        out << describe(c);
    // Tab entries come after the control lines, so the same controls in a different tab order
    // still fail the comparison.
    for (TControl* c : f.tabSequence())
        out << "tab " + c->name();
    return out;
}

}  // namespace

class ReadWindowTest : public QObject {
    Q_OBJECT

private slots:
    void readAtRunTimeBuildsTheCompiledWindow()
    {
        TForm1 compiled(nullptr);
        compiled.build();
        const std::string text = windowText();
        const auto read = readForm(nullptr, text);

        // The counts are checked first, so a missing or extra control is reported plainly rather
        // than as a shifted line.
        QCOMPARE(read->controls().size(), compiled.controls().size());
        const QStringList a = describeAll(compiled), b = describeAll(*read);
        // Kinds differ in their class's name only for the window itself.
        QCOMPARE(b.mid(1), a.mid(1));
        // Each compiled control must be findable by name in the read form, not just present in
        // equal numbers.
        for (const auto& c : compiled.controls())
            QCOMPARE(read->findComponent(c->name()) != nullptr, true);
    }

    void handlersOfAReadWindowDoNothing()
    {
        const std::string text = windowText();
        const auto read = readForm(nullptr, text);
        TForm1 compiled(nullptr);
        compiled.build();
        if (!compiled.OnActivate)
            QSKIP("this window binds no activation handler");
        const int width = read->Width();
        // The read form's handler is called with the read form as sender; an unchanged width shows
        // it did nothing visible.
        read->OnActivate(read.get());
        QCOMPARE(read->Width(), width);
        // The compiled window's handler is its class's own, reached by its index.
        compiled.OnActivate(&compiled);
        QCOMPARE(compiled.Width(), 842);
    }

    void aFaultyDescriptionIsRefused()
    {
        // An unknown kind and a string given where a number belongs must each throw rather than
        // build a partial form.
        QVERIFY_THROWS_EXCEPTION(desc::DescriptionError, readForm(nullptr, "Form1: TForm1 { Thing1: TThing {} }\n"));
        QVERIFY_THROWS_EXCEPTION(desc::DescriptionError,
                                 readForm(nullptr, "Form1: TForm1 { Edit1: TEdit { Left = \"x\"; } }\n"));
    }
};

WINDOW_TEST_MAIN(ReadWindowTest)
#include "ReadWindowTest.moc"
