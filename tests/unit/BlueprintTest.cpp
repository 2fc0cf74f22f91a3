// A blueprint is what the form compiler writes and what a run-time read builds from, so every
// setting of every window must come out of resolve() meaning what the description says.

#include "Support.h"

#include "description/Blueprint.h"
#include "description/Kinds.h"
#include "description/Validate.h"

#include <QtTest>

#include <set>

using support::q;

namespace {

// The form's row comes from formKind(). Any other kind is looked up by its name and dereferenced
// without a check, so every KindId other than TForm must have a row in the table.
const desc::KindRow& specOf(desc::KindId kind)
{
    return kind == desc::KindId::TForm ? desc::formKind() : *desc::findKind(desc::kindName(kind));
}

// Where a step parts from the setting it was resolved from, or an empty string.
QString stepDifference(const desc::Blueprint& b, desc::KindId kind, const desc::Setting& s, const desc::ResolvedSetting& step)
{
    // The result is empty when the step matches the setting; otherwise it is "path: " followed by
    // what the step holds instead.
    const auto where = q(s.path) + ": ";
    // Steps are compared by position, so the step at each index must carry the path of the setting
    // at that index.
    if (desc::settingPath(step.setting) != s.path)
        return where + "resolved to " + q(std::string(desc::settingPath(step.setting)));
    const desc::SettingRow* p = specOf(kind).setting(s.path);
    if (!p)
        return where + "no such setting";
    const desc::Value& v = s.value;
    std::vector<std::string> members;
    // The comparison follows the type in the kind's row, not the kind of the written value. Each
    // case reads the step through its number, text or lines.
    switch (p->type) {
    case desc::Type::Integer:
        return step.number() == v.integer ? QString() : where + QString::number(step.number());
    case desc::Type::Boolean:
        // A boolean resolves to the number 0 or 1.
        return step.number() == std::int64_t(v.boolean) ? QString() : where + QString::number(step.number());
    case desc::Type::String:
        return step.text() == v.text ? QString() : where + q(std::string(step.text()));
    case desc::Type::StringList:
        return std::vector<std::string>(step.lines().begin(), step.lines().end()) == v.items ? QString() : where + "other lines";
    case desc::Type::Color:
        // A numeric color must resolve to the same number and must not be a named color. A name
        // such as clDefault must resolve to a named-color number whose entry in namedColors() is
        // that name.
        if (v.kind == desc::ValueKind::Integer)
            return !desc::isNamedColor(step.number()) && step.number() == v.integer ? QString() : where + QString::number(step.number());
        return desc::isNamedColor(step.number()) && desc::namedColors()[std::size_t(desc::colorName(step.number()))] == v.text
            ? QString()
            : where + QString::number(step.number());
    case desc::Type::Enum:
        // An enum resolves to the index of its member. For example, ssBoth resolves to its
        // position in the row's members list.
        return p->members[std::size_t(step.number())] == v.text ? QString() : where + QString::number(step.number());
    case desc::Type::Set:
        // Bit i stands for members[i]. With members {a, b, c}, the number 5 gives a and c. The
        // check compares sets, so the order written in the description does not matter.
        for (std::size_t i = 0; i < p->members.size(); ++i)
            if (step.number() & (std::int64_t(1) << i))
                members.emplace_back(p->members[i]);
        return std::set<std::string>(members.begin(), members.end()) == std::set<std::string>(v.items.begin(), v.items.end())
            ? QString()
            : where + QString::number(step.number());
    case desc::Type::Reference:
        // A reference resolves to an index into b.components, so Menu = @MainMenu1 must point at
        // the part named MainMenu1.
        return b.components[std::size_t(step.number())].name == v.text ? QString() : where + QString::number(step.number());
    case desc::Type::Event:
        // An event resolves to an index into b.handlers, whose entry must be the handler's name.
        return b.handlers[std::size_t(step.number())] == v.text ? QString() : where + QString::number(step.number());
    }
    // This is reached only by a type value that none of the cases above names.
    return where + "unknown type";
}

// Returns a message for the first place where the blueprint parts from the window it was resolved
// from, or an empty string if they agree.
QString difference(const desc::Blueprint& b, const desc::Component& window)
{
    if (b.name != window.name)
        return "window name " + q(std::string(b.name));
    // There must be one step per written setting, in the written order, so resolve may neither
    // drop a setting nor add defaults.
    const auto compare = [&](desc::KindId kind, const desc::Component& o, std::span<const desc::ResolvedSetting> steps) -> QString {
        if (steps.size() != o.settings.size())
            return q(o.name) + ": " + QString::number(steps.size()) + " steps";
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (QString d = stepDifference(b, kind, o.settings[i], steps[i]); !d.isEmpty())
                return q(o.name) + "." + d;
        return {};
    };
    // The form's own settings are checked first, against TForm's row.
    if (QString d = compare(desc::KindId::TForm, window, b.settings); !d.isEmpty())
        return d;
    // The blueprint's parts match the window's children by index, so resolve must keep the
    // children's order.
    if (b.components.size() != window.children.size())
        return QString::number(b.components.size()) + " parts";
    for (std::size_t i = 0; i < b.components.size(); ++i) {
        const auto& part = b.components[i];
        const auto& child = window.children[i];
        // The kind is compared by its name, because the description stores it as text.
        if (part.name != child.name || desc::kindName(part.kind) != child.kind)
            return "part " + QString::number(i) + " is " + q(std::string(part.name));
        if (QString d = compare(part.kind, child, part.settings); !d.isEmpty())
            return d;
    }
    return {};
}

// A setting of every type, with the values at the ends of their ranges.
constexpr char kEveryType[] = R"(Form1: TForm1 {
  Left = -5; Caption = "Ｆｏｒｍ"; Color = 255; Font.Color = clDefault; Font.Style = {fsStrikeOut, fsBold};
  Menu = @MainMenu1; OnActivate = Second();
  Memo1: TMemo { Lines = ["", "two"]; ScrollBars = ssBoth; Alignment = taLeftJustify; WordWrap = false; }
  Bevel1: TBevel { Shape = bsFrame; Style = bsRaised; Align = alNone; }
  Chart1: TChart { LeftWall.Color = clBlack; BottomWall.Color = 16777215; Foot.Font.Style = {}; }
  Button1: TButton { OnClick = First(); }
  Button2: TButton { OnClick = Second(); TabStop = true; }
  Timer1: TTimer { OnTimer = First(); Interval = 0; }
  MainMenu1: TMainMenu {}
}
)";

}  // namespace

class BlueprintTest : public QObject {
    Q_OBJECT

private slots:
    // An empty base stands for kEveryType. Other rows read a window file and merge the listed
    // layer files onto it, in list order.
    void resolvesWhatTheDescriptionSays_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("layers");
        QTest::newRow("every type") << QString() << QStringList();
        QTest::newRow("board") << "boardwindow/board.window" << QStringList();
        QTest::newRow("field grid") << "gridwindow/fieldgrid.window" << QStringList();
        QTest::newRow("plain grid") << "gridwindow/fieldgrid.window" << QStringList{"gridwindow/plaingrid.layer"};
        QTest::newRow("tool grid") << "gridwindow/fieldgrid.window" << QStringList{"gridwindow/toolcolumn.layer"};
        QTest::newRow("note grid") << "gridwindow/fieldgrid.window"
                                   << QStringList{"gridwindow/toolcolumn.layer", "gridwindow/noteline.layer"};
    }

    // Each row is read, validated and resolved, and then the blueprint is compared with the
    // description it came from.
    void resolvesWhatTheDescriptionSays()
    {
        QFETCH(QString, base);
        QFETCH(QStringList, layers);
        desc::Component window;
        std::vector<std::string> layerFiles;
        for (const auto& l : layers)
            layerFiles.push_back(l.toStdString());
        if (base.isEmpty())
            NO_DESCRIPTION_ERROR(window = desc::readWindowComponent(kEveryType, "every.window"));
        else
            NO_DESCRIPTION_ERROR(window = support::mergedWindow(base.toStdString(), layerFiles));
        // The list gives the handler names that exist. Any fault fails the row, and its first
        // fault is printed.
        const auto faults = desc::validate(window, {"First", "Second", "FormActivate"});
        QVERIFY2(faults.empty(), faults.empty() ? "" : faults[0].toString().c_str());

        // The Resolved object owns the storage that the blueprint's views point into, so it must
        // outlive them.
        const desc::Resolved resolved = desc::resolve(window);
        const QString d = difference(resolved.blueprint(), window);
        QVERIFY2(d.isEmpty(), qPrintable(d));
    }

    // Handlers are numbered as they are first met. The form's OnActivate = Second() is met before
    // Button1's OnClick = First(), so Second is 0 and First is 1.
    void handlersAreNumberedInTheOrderFirstBound()
    {
        desc::Component window;
        NO_DESCRIPTION_ERROR(window = desc::readWindowComponent(kEveryType, "every.window"));
        // Moving the result must leave its views valid: they point into storage it owns.
        desc::Resolved moved = desc::resolve(window);
        // A moved-from object that took its views' storage with it would leave them dangling, and
        // the reads below would catch that.
        const desc::Resolved resolved = std::move(moved);
        const auto& b = resolved.blueprint();
        QCOMPARE(std::vector<std::string_view>(b.handlers.begin(), b.handlers.end()),
                 (std::vector<std::string_view>{"Second", "First"}));
        // Parts are counted in written order: Memo1 is 0, Bevel1 1, Chart1 2, Button1 3 and
        // Button2 4. Each button's OnClick is its only setting, at index 0.
        QCOMPARE(b.components[3].settings[0].number(), 1);  // Button1: First
        QCOMPARE(b.components[4].settings[0].number(), 0);  // Button2: Second
        // This is Memo1's Lines = ["", "two"], read through a view after the move.
        QCOMPARE(b.components[0].settings[0].lines()[1], std::string_view("two"));
    }

    void settingNumbersNameTheirPaths()
    {
        // The generated code names a setting by its path without dots; both come from one list.
        for (int i = 0; i <= int(desc::SettingId::OnTimer); ++i) {
            const auto id = desc::SettingId(i);
            std::string path(desc::settingPath(id));
            // For example, "Font.Color" must have the name "FontColor".
            std::erase(path, '.');
            QCOMPARE(q(std::string(desc::settingName(id))), q(path));
            // Looking up a setting's own path must give back its number.
            QCOMPARE(desc::settingId(desc::settingPath(id)), std::optional<desc::SettingId>(id));
        }
        // And every path the table lists has a number.
        for (const auto& kind : desc::kinds())
            for (const auto& p : kind.settings)
                QVERIFY2(desc::settingId(p.path), p.path.data());
        for (const auto& p : desc::formKind().settings)
            QVERIFY2(desc::settingId(p.path), p.path.data());
        // "Font" is only a prefix of paths such as Font.Color and is not a setting of its own.
        QVERIFY(!desc::settingId("Font"));
    }

    void eachKindReadsItsOwnEntryOfASetting()
    {
        // Every reader of a type or a default (validation, resolution, the generator, the
        // designer's inspector) asks the kind's own row: it is the setting's row but for the
        // default, which the kind may give of its own.
        std::vector<const desc::KindRow*> all{&desc::formKind()};
        for (const auto& kind : desc::kinds())
            all.push_back(&kind);
        for (const auto* kind : all) {
            for (const auto& p : kind->settings) {
                const auto where = q(std::string(kind->name) + "." + std::string(p.path));
                // Lookup by path and lookup by number must both return the very entry in the
                // kind's list, not a copy.
                QCOMPARE(kind->setting(p.path), &p);
                QCOMPARE(kind->setting(p.id), &p);
                const desc::SettingRow& row = desc::settingRow(p.id);
                // The members are compared by their data pointer, so a kind's entry must share the
                // setting row's member list, not copy it.
                QVERIFY2(row.path == p.path && row.type == p.type && row.range == p.range
                             && row.referenceKind == p.referenceKind && row.members.data() == p.members.data(),
                         qPrintable(where));
            }
            QVERIFY(!kind->setting("NoSuchSetting"));
        }
        // TabStop's default is each kind's own, as its tab-stop column says; the row's is false.
        QCOMPARE(desc::settingRow(desc::SettingId::TabStop).fallback.number, 0);
        // std::nullopt means that the kind has no TabStop setting.
        const struct {
            desc::KindId kind;
            std::optional<std::int64_t> tabStop;
        } cases[] = {
            {desc::KindId::TButton, 1},
            {desc::KindId::TEdit, 1},
            {desc::KindId::TMemo, 1},
            {desc::KindId::TPanel, 0},
            {desc::KindId::TChart, 0},
            {desc::KindId::TRadioButton, 0},  // a tab stop while checked, whatever TabStop says
            {desc::KindId::TImage, std::nullopt},
            {desc::KindId::TTimer, std::nullopt},
        };
        for (const auto& c : cases) {
            const desc::KindRow& kind = desc::kindRow(c.kind);
            const desc::SettingRow* p = kind.setting("TabStop");
            QCOMPARE(p ? std::optional<std::int64_t>(p->fallback.number) : std::nullopt, c.tabStop);
            // The kind's tab-stop column is Yes exactly when its TabStop default is 1.
            QCOMPARE(kind.tabStop == desc::TabStopDefault::Yes, c.tabStop == 1);
            if (c.tabStop)
                QCOMPARE(desc::resolvedDefault(c.kind, desc::SettingId::TabStop).number(), *c.tabStop);
            else
                QVERIFY_THROWS_EXCEPTION(std::logic_error, desc::resolvedDefault(c.kind, desc::SettingId::TabStop));
        }
    }

    void defaultsAsStepsAndValues()
    {
        const auto& chart = desc::kindRow(desc::KindId::TChart);
        // The overload that takes a row returns something that can be empty: it is empty for an
        // event such as OnClick, which has no default.
        const auto title = desc::resolvedDefault(*chart.setting(desc::SettingId::TitleText));
        QVERIFY(title);
        QCOMPARE(std::vector<std::string_view>(title->lines().begin(), title->lines().end()),
                 std::vector<std::string_view>{"TChart"});
        const auto lines = desc::resolvedDefault(*desc::kindRow(desc::KindId::TMemo).setting(desc::SettingId::Lines));
        QVERIFY(lines && lines->lines().empty());
        // The overload that takes a kind and a setting returns the step itself. A named-color
        // default resolves to that color's number.
        QCOMPARE(desc::resolvedDefault(desc::KindId::TChart, desc::SettingId::FootFontColor).number(),
                 desc::namedColor(desc::NamedColor::clRed));
        QCOMPARE(desc::resolvedDefault(desc::KindId::TPanel, desc::SettingId::BevelOuter).number(), int(desc::BevelCut::bvRaised));
        QVERIFY(!desc::resolvedDefault(*desc::kindRow(desc::KindId::TButton).setting(desc::SettingId::OnClick)));
        // TTimer has no Caption, so this throws.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, desc::resolvedDefault(desc::KindId::TTimer, desc::SettingId::Caption));

        // As a description states them, so that a designer writes what the table says.
        const auto value = [](desc::KindId kind, desc::SettingId id) { return desc::defaultValue(*desc::kindRow(kind).setting(id)); };
        // Each default comes out as a description would write it: a list as items, a named color
        // as its name, a plain color as a number, and an enum as its member's name.
        QCOMPARE(value(desc::KindId::TChart, desc::SettingId::TitleText).items, std::vector<std::string>{"TChart"});
        QCOMPARE(value(desc::KindId::TChart, desc::SettingId::FootFontColor).text, std::string("clRed"));
        QCOMPARE(value(desc::KindId::TChart, desc::SettingId::LeftWallColor).integer, 0x80FFFF);
        QCOMPARE(value(desc::KindId::TPanel, desc::SettingId::BevelOuter).text, std::string("bvRaised"));
        QCOMPARE(value(desc::KindId::TButton, desc::SettingId::TabStop).boolean, true);
        // An empty default set is still a value of kind Set.
        QVERIFY(value(desc::KindId::TForm, desc::SettingId::FontStyle).items.empty());
        QCOMPARE(value(desc::KindId::TForm, desc::SettingId::FontStyle).kind, desc::ValueKind::Set);
        QCOMPARE(value(desc::KindId::TForm, desc::SettingId::Menu).kind, desc::ValueKind::Reference);
    }
};

// This runs without an application object; the .moc include supplies the meta-code for this
// Q_OBJECT class.
QTEST_APPLESS_MAIN(BlueprintTest)
#include "BlueprintTest.moc"
