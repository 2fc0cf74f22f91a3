// The one builder and what it hands the form: every part in creation order, a reference to a
// part made after the setting that names it, each handler by its index, and a kind the window
// cannot make refused rather than left out.

#include "WindowTest.h"

#include "description/ReadBlueprint.h"
#include "toolkit/kinds/Factory.h"
#include "toolkit/kinds/TButton.h"
#include "toolkit/kinds/TMainMenu.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The form names its menu before the menu exists; the first handler bound is bound twice.
const char* const kWindow = R"(Form1: TForm1 {
  Width = 300; Height = 200;
  Menu = @MainMenu1;
  OnActivate = Second();
  Button1: TButton { Left = 8; Top = 8; Width = 75; Height = 25; OnClick = First(); }
  Timer1: TTimer { Interval = 10; }
  Button2: TButton { Left = 8; Top = 40; Width = 75; Height = 25; OnClick = Second(); }
  MainMenu1: TMainMenu {}
}
)";

// The form of a window class: it answers each handler by the name the blueprint gives it.
class Recording : public TForm {
public:
    Recording(const desc::Blueprint& window, CreateComponent create)
        : TForm(nullptr, window, create)
        , m_handlers(window.handlers)
    {
    }

    void handleEvent(std::int64_t handler, TObject* sender) override
    {
        calls.emplace_back(QString::fromUtf8(m_handlers[std::size_t(handler)].data(), qsizetype(m_handlers[std::size_t(handler)].size())), sender);
    }

    std::vector<std::pair<QString, TObject*>> calls;

private:
    std::span<const std::string_view> m_handlers;
};

TComponent* everyKindButButtons(desc::KindId kind, TForm& form)
{
    return kind == desc::KindId::TButton ? nullptr : createComponent(kind, form);
}

QStringList names(const std::vector<TControl*>& controls)
{
    QStringList out;
    for (const TControl* c : controls)
        out << c->name();
    return out;
}

}  // namespace

class BuilderTest : public QObject {
    Q_OBJECT

private slots:
    void theFormHoldsWhatTheBuilderMade()
    {
        const desc::Resolved resolved = desc::readBlueprint(kWindow, "builder.window");
        Recording form(resolved.blueprint(), &createComponent);
        form.build();
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(names(form.controls()), (QStringList{"Button1", "Button2"}));
        QVERIFY(form.findComponent(QStringLiteral("Timer1")));
        QVERIFY(form.Menu());
        QCOMPARE(form.Menu(), dynamic_cast<TMainMenu*>(form.findComponent(QStringLiteral("MainMenu1"))));
        QCOMPARE(names(form.tabSequence()), (QStringList{"Button1", "Button2"}));
    }

    void eachHandlerReachesTheFormByItsIndex()
    {
        const desc::Resolved resolved = desc::readBlueprint(kWindow, "builder.window");
        Recording form(resolved.blueprint(), &createComponent);
        form.build();
        auto* button1 = dynamic_cast<TButton*>(form.findComponent(QStringLiteral("Button1")));
        auto* button2 = dynamic_cast<TButton*>(form.findComponent(QStringLiteral("Button2")));
        QVERIFY(button1 && button1->OnClick && button2 && button2->OnClick && form.OnActivate);
        button2->OnClick(button2);
        button1->OnClick(button1);
        form.OnActivate(&form);
        const std::vector<std::pair<QString, TObject*>> expected = {
            {"Second", button2}, {"First", button1}, {"Second", &form}};
        QVERIFY(form.calls == expected);
    }

    void aKindTheWindowCannotMakeFailsTheBuild()
    {
        const desc::Resolved resolved = desc::readBlueprint(kWindow, "builder.window");
        Recording form(resolved.blueprint(), &everyKindButButtons);
        try {
            form.build();
            QFAIL("a window was built without its buttons");
        } catch (const std::logic_error& e) {
            QVERIFY2(QByteArray(e.what()).contains("TButton"), e.what());
        }
    }

    void aWindowIsBuiltOnce()
    {
        const desc::Resolved resolved = desc::readBlueprint(kWindow, "builder.window");
        Recording form(resolved.blueprint(), &createComponent);
        form.build();
        QVERIFY_THROWS_EXCEPTION(std::logic_error, form.build());
        QCOMPARE(form.controls().size(), std::size_t(2));
    }
};

WINDOW_TEST_MAIN(BuilderTest)
#include "BuilderTest.moc"
