// Every kind the form compiler accepts must exist at run time and take every setting the
// table lists for it, or a valid description could build a window that ignores part of it.

#include "WindowTest.h"

#include "toolkit/kinds/Factory.h"
#include "toolkit/kinds/TControl.h"
#include "toolkit/kinds/TMainMenu.h"
#include "description/Kinds.h"

namespace {

class Context : public SettingContext {
public:
    explicit Context(TComponent* menu)
        : m_menu(menu)
    {
    }
    TNotifyEvent handler(const std::string&) const override
    {
        return [](TObject*) {};
    }
    TComponent* component(const std::string&) const override { return m_menu; }

private:
    TComponent* m_menu;
};

desc::Value sampleOf(const desc::SettingSpec& p)
{
    // Assigned from strings rather than literals: GCC 12 at -O3 warns falsely on the latter.
    static const std::string text = "x", menu = "MainMenu1", handler = "Handler";
    desc::Value v;
    switch (p.type) {
    case desc::Type::Integer: v.kind = desc::ValueKind::Integer; v.integer = 7; break;
    case desc::Type::Boolean: v.kind = desc::ValueKind::Boolean; v.boolean = true; break;
    case desc::Type::String: v.kind = desc::ValueKind::String; v.text = text; break;
    case desc::Type::StringList: v.kind = desc::ValueKind::StringList; v.items = {text}; break;
    case desc::Type::Color: v.kind = desc::ValueKind::Integer; v.integer = 0x80FFFF; break;
    case desc::Type::Enum: v.kind = desc::ValueKind::Identifier; v.text = std::string(p.members.back()); break;
    case desc::Type::Set: v.kind = desc::ValueKind::Set; v.items = {std::string(p.members.front())}; break;
    case desc::Type::Reference: v.kind = desc::ValueKind::Reference; v.text = menu; break;
    case desc::Type::Event: v.kind = desc::ValueKind::Handler; v.text = handler; break;
    }
    return v;
}

QStringList refusedSettings(TComponent& c, const desc::KindSpec& kind, const SettingContext& context)
{
    QStringList refused;
    for (const auto& p : kind.settings)
        if (!c.applySetting({std::string(p.path), sampleOf(p), {}}, context))
            refused << QString::fromUtf8(p.path.data(), qsizetype(p.path.size()));
    return refused;
}

}  // namespace

class KindsTest : public QObject {
    Q_OBJECT

private slots:
    void everyKindTakesItsSettings_data()
    {
        QTest::addColumn<QString>("kind");
        for (const auto& k : desc::kinds())
            QTest::newRow(std::string(k.name).c_str()) << QString::fromUtf8(k.name.data(), qsizetype(k.name.size()));
    }

    void everyKindTakesItsSettings()
    {
        QFETCH(QString, kind);
        const desc::Blueprint empty{};
        TForm form(nullptr, empty);
        TMainMenu menu(&form);
        const Context context(&menu);
        const desc::KindSpec* registered = desc::findKind(kind.toStdString());
        QVERIFY(registered);
        TComponent* c = createComponent(registered->name, form);
        QVERIFY2(c, "the run time has no such kind");
        QCOMPARE(c->qobject()->parent() == &form || c->qobject()->parent() == form.clientWidget(), true);
        QCOMPARE(refusedSettings(*c, *registered, context), QStringList());
        // And a setting no kind has is refused, so the check above can fail.
        QVERIFY(!c->applySetting({"NoSuchSetting", sampleOf({desc::SettingId::Left, "", desc::Type::Integer}), {}}, context));
    }

    void everyControlFocusesAsTheTableSays_data() { everyKindTakesItsSettings_data(); }

    void everyControlFocusesAsTheTableSays()
    {
        QFETCH(QString, kind);
        const desc::KindSpec& registered = *desc::findKind(kind.toStdString());
        const desc::Blueprint empty{};
        TForm form(nullptr, empty);
        auto* control = dynamic_cast<TControl*>(createComponent(registered.name, form));
        QCOMPARE(control != nullptr, registered.visual());
        if (!control) {
            QVERIFY(!registered.windowed());
            return;
        }
        QCOMPARE(control->windowed(), registered.windowed());
        QCOMPARE(control->isTabStop(), registered.tabStop == desc::TabStopDefault::Yes);
        if (registered.tabStop != desc::TabStopDefault::WhileChecked)
            return;
        TMainMenu menu(&form);
        const Context context(&menu);
        const auto set = [&](const char* path, bool on) {
            desc::Value v;
            v.kind = desc::ValueKind::Boolean;
            v.boolean = on;
            return control->applySetting({path, v, {}}, context);
        };
        QVERIFY(set("Checked", true));
        QVERIFY(control->isTabStop());
        QVERIFY(set("TabStop", false));
        QVERIFY(control->isTabStop());
        QVERIFY(set("Checked", false));
        QVERIFY(set("TabStop", true));
        QVERIFY(!control->isTabStop());
    }

    void theFormTakesItsSettings()
    {
        const desc::Blueprint empty{};
        TForm form(nullptr, empty);
        TMainMenu menu(&form);
        const Context context(&menu);
        QCOMPARE(refusedSettings(form, desc::formKind(), context), QStringList());
        QCOMPARE(form.Menu(), &menu);
    }
};

WINDOW_TEST_MAIN(KindsTest)
#include "KindsTest.moc"
