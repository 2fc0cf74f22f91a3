// Every kind the form compiler accepts must exist at run time and take every setting the
// table lists for it, or a valid description could build a window that ignores part of it.

#include "WindowTest.h"

#include "toolkit/kinds/Factory.h"
#include "toolkit/kinds/TBevel.h"
#include "toolkit/kinds/TChart.h"
#include "toolkit/kinds/TControl.h"
#include "toolkit/kinds/TMainMenu.h"
#include "toolkit/kinds/TMemo.h"
#include "toolkit/kinds/TPanel.h"
#include "toolkit/kinds/TTimer.h"
#include "description/Kinds.h"

#include <QAccessibleInterface>
#include <QCryptographicHash>
#include <QFontInfo>
#include <QMetaProperty>
#include <QPixmap>

namespace {

// Resolves names for settings that point elsewhere: any handler name gets a callable that does
// nothing, and any component name gets the one menu it was built with, so Reference and Event
// settings have something to bind to.
class Context : public SettingContext {
public:
    explicit Context(TComponent* menu)
        : m_menu(menu)
    {
    }
    TNotifyEvent handler(const std::string&) const override
    {
        // A non-empty callable, so an Event setting sees a handler it can bind.
        return [](TObject*) {};
    }
    // The name is ignored, so the "MainMenu1" that sampleOf gives, or any other name, resolves to
    // the menu.
    TComponent* component(const std::string&) const override { return m_menu; }

private:
    TComponent* m_menu;
};

// A window with no parts and no handlers: a default names neither.
class NoParts : public BuildContext {
public:
    // Answers every part id with nothing, which is all a default step may ask of it, since
    // defaults name no part.
    TComponent* component(std::int64_t) const override { return nullptr; }
    TNotifyEvent handler(std::int64_t) const override { return {}; }
};

// Builds one valid value for a setting of the row's type: 7 for an integer, true for a boolean,
// "x" for text, the last member of an enum and a set holding only the first member. An Enum or Set
// row must list at least one member, since back() and front() on an empty list are undefined.
desc::Value sampleOf(const desc::SettingRow& p)
{
    // Assigned from strings rather than literals: GCC 12 at -O3 warns falsely on the latter.
    static const std::string text = "x", menu = "MainMenu1", handler = "Handler";
    desc::Value v;
    switch (p.type) {
    case desc::Type::Integer: v.kind = desc::ValueKind::Integer; v.integer = 7; break;
    case desc::Type::Boolean: v.kind = desc::ValueKind::Boolean; v.boolean = true; break;
    case desc::Type::String: v.kind = desc::ValueKind::String; v.text = text; break;
    case desc::Type::StringList: v.kind = desc::ValueKind::StringList; v.items = {text}; break;
    // A colour travels as an integer value, like any integer setting.
    case desc::Type::Color: v.kind = desc::ValueKind::Integer; v.integer = 0x80FFFF; break;
    case desc::Type::Enum: v.kind = desc::ValueKind::Identifier; v.text = std::string(p.members.back()); break;
    case desc::Type::Set: v.kind = desc::ValueKind::Set; v.items = {std::string(p.members.front())}; break;
    case desc::Type::Reference: v.kind = desc::ValueKind::Reference; v.text = menu; break;
    case desc::Type::Event: v.kind = desc::ValueKind::Handler; v.text = handler; break;
    }
    return v;
}

// Applies a sample value for each setting in the kind's row, in row order, and returns the paths
// the component refused; an empty list means it took all of them.
QStringList refusedSettings(TComponent& c, const desc::KindRow& kind, const SettingContext& context)
{
    QStringList refused;
    for (const auto& p : kind.settings)
        if (!c.applySetting({std::string(p.path), sampleOf(p), {}}, context))
            refused << QString::fromUtf8(p.path.data(), qsizetype(p.path.size()));
    return refused;
}

// Writes the variant as QDebug prints it, without spaces, so values of any type compare as text.
QString shown(const QVariant& v)
{
    QString out;
    QDebug(&out).nospace() << v;
    return out;
}

// Describes the font as QFontInfo resolves it rather than as requested, as in family, pixel size,
// then " bold", " italic", " underline" or " struck" for each style that is on.
QString shown(const QFont& f)
{
    const QFontInfo i(f);
    return QStringLiteral("%1 %2px%3%4%5%6")
        .arg(i.family())
        .arg(i.pixelSize())
        .arg(i.bold() ? " bold" : "", i.italic() ? " italic" : "", i.underline() ? " underline" : "",
             i.strikeOut() ? " struck" : "");
}

// Everything one can see of a component: its Qt properties, what the form's rules read of a
// control, what it tells screen readers, its pixels, and what a kind keeps of its own.
QStringList stateOf(TComponent& c)
{
    QStringList state;
    if (auto* control = dynamic_cast<TControl*>(&c)) {
        // Drawn first: drawing delivers the moves and resizes Qt keeps for a hidden widget, and
        // with them the layout of its own children.
        const QImage pixels = control->widget()->grab().toImage();
        state << "pixels = "
                + QCryptographicHash::hash(QByteArrayView(pixels.constBits(), pixels.sizeInBytes()), QCryptographicHash::Md5).toHex();
    }
    // Every readable property in meta-object order, so two components of one kind give lists that
    // line up entry by entry, which differences relies on.
    QObject* o = c.qobject();
    const QMetaObject* meta = o->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (p.isReadable())
            state << QStringLiteral("%1 = %2").arg(p.name(), shown(p.read(o)));
    }
    if (auto* control = dynamic_cast<TControl*>(&c)) {
        state << "bounds = " + shown(control->bounds()) << "align = " + QString::number(int(control->Align()))
              << "tab order = " + QString::number(control->TabOrder())
              << "tab stop = " + QString::number(control->isTabStop());
        // The tool tip is read once per hint mode, so a default that changes either one shows up.
        for (const auto hints : {TControl::Hints::Shown, TControl::Hints::NotShown}) {
            control->updateHint(hints);
            state << "tool tip = " + control->widget()->toolTip();
        }
        // Listed only when Qt has an accessible interface for the widget.
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control->widget()))
            state << "accessible = " + a->text(QAccessible::Name) + " " + QString::number(int(a->role()));
    }
    if (auto* chart = dynamic_cast<TChart*>(&c))
        state << "title = " + chart->titleText().join('|') << "walls = " + shown(chart->leftWallColor()) + shown(chart->bottomWallColor())
              << "foot = " + shown(chart->footFont()) + shown(chart->footColor());
    if (auto* memo = dynamic_cast<TMemo*>(&c))
        state << "lines = " + memo->Lines().join('|') << QStringLiteral("wants = %1 %2").arg(memo->WantReturns()).arg(memo->WantTabs());
    if (auto* panel = dynamic_cast<TPanel*>(&c))
        state << QStringLiteral("cuts = %1 %2").arg(int(panel->bevelOuter())).arg(int(panel->bevelInner()));
    if (auto* bevel = dynamic_cast<TBevel*>(&c))
        state << QStringLiteral("bevel = %1").arg(bevel->raised());
    // A form is also drawn and hashed as a whole, along with its geometry, resolution, font and
    // button colour.
    if (auto* form = dynamic_cast<TForm*>(&c)) {
        const QImage pixels = form->grab().toImage();
        state << QStringLiteral("form = %1 %2 %3 %4, %5 dpi, text %6, font %7")
                     .arg(form->Left())
                     .arg(form->Top())
                     .arg(form->Width())
                     .arg(form->Height())
                     .arg(form->PixelsPerInch())
                     .arg(form->TextHeight())
                     .arg(form->FontHeight())
              << "font = " + shown(form->font()) << "colour = " + shown(form->palette().color(QPalette::Button))
              << "pixels = "
                     + QCryptographicHash::hash(QByteArrayView(pixels.constBits(), pixels.sizeInBytes()), QCryptographicHash::Md5)
                           .toHex();
    }
    if (auto* timer = dynamic_cast<TTimer*>(&c))
        state << QStringLiteral("timer = %1 %2 %3").arg(timer->Enabled()).arg(timer->Interval()).arg(timer->isArmed());
    return state;
}

// Where two states part, as "what: before / after" lines.
QStringList differences(const QStringList& fresh, const QStringList& given)
{
    QStringList out;
    for (qsizetype i = 0; i < std::max(fresh.size(), given.size()); ++i) {
        const QString a = i < fresh.size() ? fresh[i] : QString();
        const QString b = i < given.size() ? given[i] : QString();
        if (a != b)
            out << a + "  /  given the default: " + b;
    }
    return out;
}

// Bounds settings keep the size they set, because resizing the control afterwards would overwrite
// what they are being checked for.
bool isBounds(desc::SettingId id)
{
    using enum desc::SettingId;
    return id == Left || id == Top || id == Width || id == Height;
}

}  // namespace

class KindsTest : public QObject {
    Q_OBJECT

private slots:
    // One row per kind the description knows, named after the kind.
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
        // An empty blueprint gives a bare form to host the component.
        TForm form(nullptr, empty);
        // The menu is the form's child and is what every reference in Context resolves to.
        TMainMenu menu(&form);
        const Context context(&menu);
        const desc::KindRow* registered = desc::findKind(kind.toStdString());
        QVERIFY(registered);
        TComponent* c = createComponent(registered->name, form);
        QVERIFY2(c, "the run time has no such kind");
        // A new component must hang directly off the form or off its client area.
        QCOMPARE(c->qobject()->parent() == &form || c->qobject()->parent() == form.clientWidget(), true);
        QCOMPARE(refusedSettings(*c, *registered, context), QStringList());
        // And a setting no kind has is refused, so the check above can fail.
        QVERIFY(!c->applySetting({"NoSuchSetting", sampleOf({desc::SettingId::Left, "", desc::Type::Integer}), {}}, context));
    }

    void everyControlFocusesAsTheTableSays_data() { everyKindTakesItsSettings_data(); }

    // Checks that each kind is a control exactly when its row says it is visual, and that its
    // windowed flag, focus policy and tab stop match the row.
    void everyControlFocusesAsTheTableSays()
    {
        QFETCH(QString, kind);
        const desc::KindRow& registered = *desc::findKind(kind.toStdString());
        const desc::Blueprint empty{};
        TForm form(nullptr, empty);
        auto* control = dynamic_cast<TControl*>(createComponent(registered.name, form));
        QCOMPARE(control != nullptr, registered.visual());
        if (!control) {
            // A kind with no control cannot be windowed.
            QVERIFY(!registered.windowed());
            return;
        }
        QCOMPARE(control->windowed(), registered.windowed());
        // A drawn control takes the focus neither from the mouse nor from Tab.
        if (registered.look == desc::Look::Drawn)
            QCOMPARE(control->widget()->focusPolicy(), Qt::NoFocus);
        // Only a row that says Yes starts as a tab stop; WhileChecked starts unchecked and so
        // starts without one.
        QCOMPARE(control->isTabStop(), registered.tabStop == desc::TabStopDefault::Yes);
        // For WhileChecked, the tab stop follows Checked and ignores TabStop: checked with TabStop
        // false is still a tab stop, and unchecked with TabStop true is not.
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

    void everyKindStartsAsItsRowSays_data() { everyKindTakesItsSettings_data(); }

    // A control a description says nothing of is what the table says of it: giving it each
    // default the kind's row lists changes nothing one can see.
    void everyKindStartsAsItsRowSays()
    {
        QFETCH(QString, kind);
        const desc::KindRow& registered = *desc::findKind(kind.toStdString());
        const desc::Blueprint empty{};
        TForm form(nullptr, empty);
        // Both copies get the same object name, since the name is a property stateOf lists and
        // would otherwise differ.
        const auto fresh = [&] {
            TComponent* c = createComponent(registered.name, form);
            c->qobject()->setObjectName("Control");
            return c;
        };
        QStringList faults;
        for (const auto& p : registered.settings) {
            const auto step = desc::resolvedDefault(p);
            if (!step)
                continue;  // a reference or an event, which names nothing until it is given
            // Two new copies for each setting, so each default is judged alone against an
            // untouched twin.
            TComponent* untouched = fresh();
            TComponent* given = fresh();
            // At the kind's own size, so that its pixels show what the setting does.
            if (!isBounds(p.id))
                for (TComponent* c : {untouched, given})
                    if (auto* control = dynamic_cast<TControl*>(c))
                        control->setBounds(QRect(QPoint(0, 0), QSize(registered.defaultSize.width, registered.defaultSize.height)));
            // Read before the default is applied to its twin.
            const QStringList before = stateOf(*untouched);
            // The resolved default is applied as a build step with no parts or handlers.
            QVERIFY(given->apply(*step, NoParts()));
            for (const auto& d : differences(before, stateOf(*given)))
                faults << QString::fromUtf8(p.path.data(), qsizetype(p.path.size())) + ": " + d;
            // Deleted through their QObjects each round, so the form does not gather children from
            // earlier settings.
            delete untouched->qobject();
            delete given->qobject();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Does the same check for the form's own row, on a fresh pair of forms for each default; a
    // form keeps its own size.
    void theFormStartsAsItsRowSays()
    {
        const desc::Blueprint empty{};
        QStringList faults;
        for (const auto& p : desc::formKind().settings) {
            const auto step = desc::resolvedDefault(p);
            if (!step)
                continue;
            TForm untouched(nullptr, empty);
            TForm given(nullptr, empty);
            const QStringList before = stateOf(untouched);
            QVERIFY(given.apply(*step, NoParts()));
            for (const auto& d : differences(before, stateOf(given)))
                faults << QString::fromUtf8(p.path.data(), qsizetype(p.path.size())) + ": " + d;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The form must take every setting its row lists, and its Menu reference must resolve to the
    // menu Context hands out.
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
