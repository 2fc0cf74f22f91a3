// Many edits of one file made as one: the text comes out exactly as the same edits made one after
// the other would leave it, whatever the file's layout, and the one edit comes undone byte for
// byte. Splices composed one after another make the same text as applied in turn.

#include "Support.h"

#include "description/Blocks.h"
#include "description/Edit.h"

#include <QtTest>

#include <random>

namespace {

using Names = std::vector<std::string>;

// Blank lines between, before and after the objects, comments on lines of their own and after
// an object, objects on one line and on many, nesting, and a nested block that comes to fit on
// one line once an object is gone.
const std::string kWindow = "Form1: TForm1 {\n"
                            "  Left = 10;\n"
                            "  Caption = \"one\";\n"
                            "\n"
                            "  Edit1: TEdit { Left = 1; Top = 2; }\n"
                            "  Edit2: TEdit { Left = 1; Top = 30; }\n"
                            "\n"
                            "  Edit3: TEdit { Left = 1; Top = 60; } // the third\n"
                            "  // Before the fourth.\n"
                            "  Edit4: TEdit { Left = 1; Top = 90; }\n"
                            "\n"
                            "  Bevel1: TBevel {\n"
                            "    Left = 0;\n"
                            "    Top = 1;\n"
                            "    Width = 2;\n"
                            "    Height = 3;\n"
                            "    Align = alBottom;\n"
                            "    Shape = bsFrame;\n"
                            "    Visible = false;\n"
                            "  }\n"
                            "\n"
                            "  Panel1: TPanel {\n"
                            "    Left = 4;\n"
                            "\n"
                            "    Button1: TButton { Left = 1; Top = 1; Caption = \"go\"; }\n"
                            "\n"
                            "    Button2: TButton { Left = 9; Top = 1; }\n"
                            "  }\n"
                            "  Panel2: TPanel { Left = 1; Top = 2; Width = 3; Height = 4; Align = alTop; TabOrder = 0; }\n"
                            "  Panel3: TPanel {\n"
                            "    Label1: TLabel { Left = 1; }\n"
                            "\n"
                            "    Label2: TLabel { Left = 2; }\n"
                            "    Label3: TLabel { Left = 3; }\n"
                            "  }\n"
                            "  Box1: TGroupBox { Left = 1; Check1: TCheckBox { Left = 2; } }\n"
                            "\n"
                            "  Edit5: TEdit { Left = 1; Top = 120; }\n"
                            "}\n";

// The window under kLayer. The layer's edits are made in the layer's text, while Panel1, Button1
// and Timer1 belong to this file.
const std::string kBase = "Form1: TForm1 {\n"
                          "  Caption = \"base\";\n"
                          "  Panel1: TPanel {\n"
                          "    Left = 0;\n"
                          "    Button1: TButton { Caption = \"go\"; }\n"
                          "  }\n"
                          "  Timer1: TTimer {}\n"
                          "}\n";

// Panel1 has a change block in the layer, while Button1 and Timer1 have none. The inserted edits
// have a blank line between Edit1 and Edit2.
const std::string kLayer = "change Form1 {\n"
                           "  change Panel1 { Width = 5; }\n"
                           "\n"
                           "  insert after Timer1 {\n"
                           "    Edit1: TEdit { Left = 1; Top = 2; }\n"
                           "\n"
                           "    Edit2: TEdit { Left = 1; Top = 30; }\n"
                           "    Edit3: TEdit { Left = 1; Top = 60; }\n"
                           "  }\n"
                           "}\n";

// The text and name of the one file being edited, and the window merged from it and any files
// below it. For a layer, the text is the layer's but the window includes the base.
struct File {
    std::string text;
    std::string name;
    desc::Component window;
};

File windowFile(const std::string& text)
{
    // For a plain window file, the merged window is read from the same text that is edited.
    return {text, "t.window", desc::readWindowComponent(text, "t.window")};
}

File layerFile()
{
    // The window is the base with the layer applied, so the base's objects are visible to edits of
    // the layer text.
    desc::Component window = desc::readWindowComponent(kBase, "base.window");
    desc::applyLayer(window, desc::read(kLayer, "t.layer").layer);
    return {kLayer, "t.layer", window};
}

File projectFile(const std::string& path, const std::vector<std::string>& layers = {})
{
    // The last layer is edited when there are layers, otherwise the window file itself. The window
    // is always merged from all of them.
    const std::string file = layers.empty() ? path : layers.back();
    return {support::projectFile(file), file, support::mergedWindow(path, layers)};
}

void collectNames(const desc::Component& o, Names& names)
{
    // Appends a child, then all of its descendants, then the next child. `o` itself is never
    // added.
    for (const desc::Component& child : o.children) {
        names.push_back(child.name);
        collectNames(child, names);
    }
}

// Every object of the window below its top, parents before their children.
Names everyObject(const File& f)
{
    Names names;
    collectNames(f.window, names);
    return names;
}

std::string sequentially(const File& f, const std::vector<desc::SettingEdit>& edits)
{
    std::string text = f.text;
    // Each edit is found in the text the previous one left, but always against f.window, the
    // window as it stood before any edit.
    for (const desc::SettingEdit& e : edits)
        text = desc::apply(text, desc::setSetting(text, f.name, f.window, e.object, e.path, e.value));
    return text;
}

std::string sequentially(const File& f, const Names& objects)
{
    std::string text = f.text;
    // Each removal is found against the window as it stood at the start. That is why an object
    // inside one already removed must not be listed here.
    for (const std::string& o : objects)
        text = desc::apply(text, desc::removeObject(text, f.name, f.window, o));
    return text;
}

// Each object's Left and Top moved by (dx, dy), as a move of the selection sets them.
std::vector<desc::SettingEdit> moved(const File& f, const Names& objects, int dx, int dy)
{
    std::vector<desc::SettingEdit> edits;
    for (const std::string& name : objects) {
        // The last entry of the lineage is the object itself.
        const auto chain = desc::lineage(f.window, name);
        const desc::Component& o = *chain.back();
        // A Left or Top the object lacks, or one that is not an integer, counts as 0. For example,
        // Edit2's Top 30 with dy -1 becomes "29".
        for (const auto& [path, by] : {std::pair{"Left", dx}, std::pair{"Top", dy}}) {
            const desc::Setting* s = o.setting(path);
            const std::int64_t was = s && s->value.kind == desc::ValueKind::Integer ? s->value.integer : 0;
            edits.push_back({name, path, std::to_string(was + by)});
        }
    }
    return edits;
}

void checkOneEdit(const std::string& text, const std::vector<desc::Splice>& edit, const std::string& expected)
{
    std::string made;
    // apply must not throw, its result must equal what the edits in turn give, and the inverse
    // must bring back the text exactly.
    QVERIFY_THROWS_NO_EXCEPTION(made = desc::apply(text, edit));
    QCOMPARE(QString::fromStdString(made), QString::fromStdString(expected));
    QCOMPARE(QString::fromStdString(desc::apply(made, desc::inverse(edit))), QString::fromStdString(text));
}

}  // namespace

// The metatype declarations let these types serve as QTest data columns.
Q_DECLARE_METATYPE(File)
Q_DECLARE_METATYPE(Names)
Q_DECLARE_METATYPE(std::vector<desc::SettingEdit>)

class EditManyTest : public QObject {
    Q_OBJECT

private slots:
    void composesAsAppliedInTurn();
    void settingsAsSetInTurn_data();
    void settingsAsSetInTurn();
    void removalsAsMadeInTurn_data();
    void removalsAsMadeInTurn();
    void anObjectInsideAnotherGoesWithIt();
    void aRefusalIsTheOneOfTheEditInTurn();
};

void EditManyTest::composesAsAppliedInTurn()
{
    // Random edits of a short text, so that splices of the two touch, overlap, nest and lie
    // apart in every way: insertions at either end of another's text among them.
    std::mt19937 random(29);
    // Builds up to 4 splices at rising positions that never overlap in the given text. Each starts
    // 0 to 3 characters past the end of the one before, removes up to 2 characters (fewer at the
    // end), and inserts 0 to 2 copies of one letter. A start equal to the length is an insertion
    // at the end.
    const auto edit = [&](const std::string& text) {
        std::vector<desc::Splice> splices;
        std::size_t at = 0;
        while (at <= text.size() && splices.size() < 4) {
            at += random() % 4;
            if (at > text.size())
                break;
            const std::size_t removed = std::min<std::size_t>(random() % 3, text.size() - at);
            std::string inserted(random() % 3, char('A' + random() % 26));
            splices.push_back({at, text.substr(at, removed), inserted});
            at += removed;
        }
        return splices;
    };
    for (int round = 0; round < 5000; ++round) {
        // Texts are the first 0 to 10 letters of "abcdefghij", so the empty text is among them.
        const std::string text = std::string("abcdefghij").substr(0, random() % 11);
        const auto first = edit(text);
        const std::string between = desc::apply(text, first);
        const auto then = edit(between);
        const std::string expected = desc::apply(between, then);
        // The composed splices apply to the first text, yet must give what first and then applied
        // one after the other give.
        const auto one = desc::compose(first, then);
        std::string made;
        QVERIFY_THROWS_NO_EXCEPTION(made = desc::apply(text, one));
        if (made != expected)
            QFAIL(qPrintable(QStringLiteral("round %1: '%2' made '%3', not '%4'")
                                 .arg(round)
                                 .arg(QString::fromStdString(text), QString::fromStdString(made), QString::fromStdString(expected))));
        // The inverse of the composed edit must restore the starting text too.
        QCOMPARE(desc::apply(made, desc::inverse(one)), text);
    }
    // Splices apart stay as they were.
    const auto apart = desc::compose({{1, "b", "B"}}, {{4, "e", ""}});
    QCOMPARE(apart, (std::vector<desc::Splice>{{1, "b", "B"}, {4, "e", ""}}));
}

void EditManyTest::settingsAsSetInTurn_data()
{
    QTest::addColumn<File>("file");
    QTest::addColumn<std::vector<desc::SettingEdit>>("edits");

    const File w = windowFile(kWindow);
    // Moves Left 3 right and Top 1 up across window-level, multi-line, nested and one-line nested
    // blocks.
    QTest::newRow("values the file writes, in many blocks")
        << w << moved(w, {"Edit1", "Edit2", "Edit3", "Edit4", "Bevel1", "Button1", "Button2", "Check1", "Edit5"}, 3, -1);
    // Edit1 has no Width, so one edit adds a setting between edits of settings it already writes.
    QTest::newRow("a setting the file lacks among values it writes")
        << w << std::vector<desc::SettingEdit>{{"Edit1", "Left", "5"}, {"Edit1", "Width", "40"}, {"Edit1", "Top", "7"},
                                               {"Edit2", "Left", "6"}};
    // Panel2's one-line block gains Cursor and Hint, new settings that take it past one line.
    QTest::newRow("a one-line block that grows past one line")
        << w << std::vector<desc::SettingEdit>{{"Panel2", "Left", "8"}, {"Panel2", "Cursor", "crHandPoint"},
                                               {"Panel2", "Top", "9"}, {"Panel2", "Hint", "\"h\""}};
    // Edit1's Left is set twice, and the later value 6 must win, as in turn.
    QTest::newRow("the same setting twice")
        << w << std::vector<desc::SettingEdit>{{"Edit1", "Left", "5"}, {"Edit2", "Top", "3"}, {"Edit1", "Left", "6"}};
    // Edit1's Left is already 1, so that edit changes nothing, while its Top still changes.
    QTest::newRow("a value already written so") << w << std::vector<desc::SettingEdit>{{"Edit1", "Left", "1"}, {"Edit1", "Top", "4"}};
    const File layer = layerFile();
    // Edit1 and Edit2 are the layer's own. Button1 and Timer1 are the base's with no change block
    // yet, and Button1 is edited twice. Panel1 already has a change block.
    QTest::newRow("a layer: its own objects and a change it lacks, twice for one object")
        << layer << std::vector<desc::SettingEdit>{{"Edit1", "Left", "5"}, {"Button1", "Left", "3"}, {"Edit2", "Top", "31"},
                                                   {"Button1", "Top", "4"}, {"Panel1", "Width", "6"}, {"Timer1", "Interval", "9"}};
    const File board = projectFile("boardwindow/board.window");
    Names fifthOfTheBoard;
    // `&name - all.data()` is the name's index, since the loop binds references into `all`. A name
    // is kept when five times the count so far is at most its index, which keeps indices 0, 5, 10
    // and so on.
    for (const Names all = everyObject(board); const std::string& name : all)
        if (fifthOfTheBoard.size() * 5 <= std::size_t(&name - all.data()))
            fifthOfTheBoard.push_back(name);
    QTest::newRow("controls all over the board") << board << moved(board, fifthOfTheBoard, 1, 0);
    // A window with two layers: the edits go into the last one, noteline.layer.
    const File notes = projectFile("gridwindow/fieldgrid.window", {"gridwindow/toolcolumn.layer", "gridwindow/noteline.layer"});
    QTest::newRow("every control of a layer over the grid") << notes << moved(notes, {"Button6", "Memo1", "Edit1", "Panel1"}, -8, 8);
}

void EditManyTest::settingsAsSetInTurn()
{
    QFETCH(File, file);
    QFETCH(std::vector<desc::SettingEdit>, edits);
    std::string expected;
    QVERIFY_THROWS_NO_EXCEPTION(expected = sequentially(file, edits));
    std::vector<desc::Splice> edit;
    // All the edits are made as one, against the unedited text and window.
    QVERIFY_THROWS_NO_EXCEPTION(edit = desc::setSettings(file.text, file.name, file.window, edits));
    checkOneEdit(file.text, edit, expected);
}

void EditManyTest::removalsAsMadeInTurn_data()
{
    QTest::addColumn<File>("file");
    QTest::addColumn<Names>("objects");

    const File w = windowFile(kWindow);
    QTest::newRow("neighbours between blank lines") << w << Names{"Edit1", "Edit2"};
    QTest::newRow("the other way round") << w << Names{"Edit2", "Edit1"};
    QTest::newRow("about comments") << w << Names{"Edit3", "Edit4", "Edit2"};
    QTest::newRow("the last, and a blank line before it") << w << Names{"Edit5", "Box1"};
    QTest::newRow("a block of many lines") << w << Names{"Bevel1", "Edit4"};
    QTest::newRow("a nested block left to fit on one line") << w << Names{"Button1", "Button2", "Edit1"};
    QTest::newRow("nested on one line") << w << Names{"Check1", "Edit5"};
    QTest::newRow("the first of a block, and a blank line after it") << w << Names{"Label1", "Label3"};
    QTest::newRow("under the header, one after another") << w << Names{"Label1", "Label2"};
    // The list includes nested objects, which go with their parents.
    QTest::newRow("every object of the window") << w << everyObject(w);
    const File layer = layerFile();
    // The layer's inserted objects, removed from the layer's own text in reverse order.
    QTest::newRow("a layer's insertions") << layer << Names{"Edit2", "Edit1"};
    QTest::newRow("a layer's insertions, all of them") << layer << Names{"Edit1", "Edit2", "Edit3"};
    const File board = projectFile("boardwindow/board.window");
    QTest::newRow("every control of the board") << board << everyObject(board);
    Names someOfTheBoard;
    // Two of every three, so that some neighbours go and some stay between.
    for (const Names all = everyObject(board); const std::string& name : all)
        if (someOfTheBoard.size() < 100 && (&name - all.data()) % 3 != 2)
            someOfTheBoard.push_back(name);
    QTest::newRow("some of the board's, with gaps between") << board << someOfTheBoard;
    const File grid = projectFile("gridwindow/fieldgrid.window");
    Names gridObjects;
    for (const std::string& name : everyObject(grid))
        if (desc::lineage(grid.window, name).size() == 2)
            gridObjects.push_back(name);
    QTest::newRow("every control of the field grid") << grid << gridObjects;
}

void EditManyTest::removalsAsMadeInTurn()
{
    QFETCH(File, file);
    QFETCH(Names, objects);
    // An object inside another of them goes with that one: made in turn, it would be gone already.
    Names outermost;
    for (const std::string& name : objects) {
        const auto chain = desc::lineage(file.window, name);
        // The last entry of the chain, the object itself, is left out. The object is skipped when
        // any ancestor is also listed, so {"Button1", "Panel1", "Edit1"} leaves Panel1 and Edit1.
        if (std::none_of(chain.begin(), chain.end() - 1, [&](const desc::Component* o) {
                return std::find(objects.begin(), objects.end(), o->name) != objects.end();
            }))
            outermost.push_back(name);
    }
    std::string expected;
    QVERIFY_THROWS_NO_EXCEPTION(expected = sequentially(file, outermost));
    std::vector<desc::Splice> edit;
    // removeObjects is given the full list, nested objects included.
    QVERIFY_THROWS_NO_EXCEPTION(edit = desc::removeObjects(file.text, file.name, file.window, objects));
    checkOneEdit(file.text, edit, expected);
}

void EditManyTest::anObjectInsideAnotherGoesWithIt()
{
    const File w = windowFile(kWindow);
    const std::string expected = sequentially(w, Names{"Panel1", "Edit1"});
    // Both lists, with nested buttons before or after Panel1, must give the same text as removing
    // Panel1 and then Edit1.
    for (const Names& objects : {Names{"Button1", "Panel1", "Edit1"}, Names{"Panel1", "Button2", "Edit1", "Button1"}}) {
        std::vector<desc::Splice> edit;
        QVERIFY_THROWS_NO_EXCEPTION(edit = desc::removeObjects(w.text, w.name, w.window, objects));
        checkOneEdit(w.text, edit, expected);
    }
}

void EditManyTest::aRefusalIsTheOneOfTheEditInTurn()
{
    const File layer = layerFile();
    // The window below a layer keeps its objects, whichever come before in the list.
    try {
        // Edit1 is the layer's own and comes first, yet the whole removal is refused over Button1,
        // with Button1's message.
        desc::removeObjects(layer.text, layer.name, layer.window, {"Edit1", "Button1"});
        QFAIL("a removal of the base's object was made in its layer");
    } catch (const desc::EditRefused& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("'Button1' is part of the window below this layer, and a layer "
                                                             "can change a control but has no way to remove it"));
    }
    const File w = windowFile(kWindow);
    // The edit to Edit1 is valid, but the missing Nothing1 makes the whole call refuse.
    QVERIFY_THROWS_EXCEPTION(desc::EditRefused, desc::setSettings(w.text, w.name, w.window, {{"Edit1", "Left", "2"}, {"Nothing1", "Left", "1"}}));
}

// No application object is needed to run these slots.
QTEST_APPLESS_MAIN(EditManyTest)
#include "EditManyTest.moc"
