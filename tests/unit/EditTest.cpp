// Edits of a description file's text as the designer makes them: each changes only the text of
// what it changes, lays out what it adds as the layout would, reads back to what was meant, and
// comes undone byte for byte; and what a file cannot take is refused with a message that says why.

#include "Support.h"

#include "description/Edit.h"
#include "description/Format.h"

#include <QtTest>

#include <algorithm>

namespace {

// One edit as the designer makes it. `run` turns it into splices of a file's text, and
// `keepsTheProjectsFilesInTheLayout` applies its meaning to a window tree to get the tree the
// edited file must read back to.
struct Edit {
    // `Set` and `Unset` use `object` and `path`; `Remove` uses `object` alone; `Add` takes
    // `object` as the parent and `argument` as the new object's whole text, which `run` reads as a
    // window of its own.
    enum class Op { Set, Unset, Remove, Add };
    Op op = Op::Set;
    // The object to change, or the parent of a new one.
    std::string object;
    // The setting's path within the object, such as "Left" or "Font.Style"; empty for `Remove` and
    // `Add`.
    std::string path;
    // The value to set, or the new object's text.
    std::string argument;
    // For a value set where the file has one: the spelling the edit must replace, and nothing else.
    std::string was;

    // Returns a copy so a row can chain `set(...).replacing("120")`. A non-empty `was` makes the
    // layout test require exactly one splice, removing `was` and inserting `argument`, so the edit
    // touches only the value's own spelling.
    Edit replacing(std::string spelling) const
    {
        Edit e = *this;
        e.was = std::move(spelling);
        return e;
    }
};

// Aggregate order is `op`, `object`, `path`, `argument`, `was`. `was` is left empty, so no
// single-splice check applies unless `replacing` is chained.
Edit set(std::string object, std::string path, std::string value)
{
    return {Edit::Op::Set, std::move(object), std::move(path), std::move(value), {}};
}

// No argument: the value left is whatever the windows below give, or none.
Edit unset(std::string object, std::string path)
{
    return {Edit::Op::Unset, std::move(object), std::move(path), {}, {}};
}

// Only the object's name; where it sits is found in the window.
Edit removal(std::string object)
{
    return {Edit::Op::Remove, std::move(object), {}, {}, {}};
}

// The parent goes into `object`, so `objectIn` finds the node to append the new child to; the new
// object's text goes into `argument`.
Edit addition(std::string parent, std::string object)
{
    return {Edit::Op::Add, std::move(parent), {}, std::move(object), {}};
}

// Each `desc` call gets the file's text, its name and the window already read from it (merged over
// its base for a layer) and returns splices, not the changed text. For `Add` the argument is read
// under the name "new.window" before the call.
std::vector<desc::Splice> run(const Edit& e, const std::string& text, const std::string& name, const desc::Component& window)
{
    switch (e.op) {
    case Edit::Op::Set: return desc::setSetting(text, name, window, e.object, e.path, e.argument);
    case Edit::Op::Unset: return desc::removeSetting(text, name, window, e.object, e.path);
    case Edit::Op::Remove: return desc::removeObject(text, name, window, e.object);
    case Edit::Op::Add: return desc::addObject(text, name, window, e.object, desc::readWindowComponent(e.argument, "new.window"));
    }
    // Reached only with an `op` outside the enumerators; no splices reads as no edit.
    return {};
}

// The window of a base file and the layers over it, the texts given.
desc::Component merged(const std::vector<std::string>& texts, const QStringList& names)
{
    // `texts[0]` is read as a whole window, and each later text as a layer applied in order. Both
    // lists are indexed by the same `i`, so they must hold at least one entry, and `names` as many
    // as `texts`.
    desc::Component window = desc::readWindowComponent(texts[0], names[0].toStdString());
    for (std::size_t i = 1; i < texts.size(); ++i)
        desc::applyLayer(window, desc::read(texts[i], names[int(i)].toStdString()).layer);
    return window;
}

// Depth first, the root included: returns the first component with that name, or `nullptr`. The
// pointer is into `root`'s child vectors, so it lasts only until one of them is changed.
desc::Component* objectIn(desc::Component& root, const std::string& name)
{
    if (root.name == name)
        return &root;
    for (desc::Component& child : root.children)
        if (desc::Component* o = objectIn(child, name))
            return o;
    return nullptr;
}

// Drops every child with that name at each depth, at this level before recursing into the children
// that remain; `root` itself is never removed.
void eraseFrom(desc::Component& root, const std::string& name)
{
    std::erase_if(root.children, [&](const desc::Component& o) { return o.name == name; });
    for (desc::Component& child : root.children)
        eraseFrom(child, name);
}

// The text with its one occurrence of `before` made `after`.
QByteArray changed(const QByteArray& text, const QByteArray& before, const QByteArray& after)
{
    // `replace` changes every occurrence, so the count must be exactly one. `qFatal` stops the
    // whole run while rows are built, rather than letting a pattern that is missing or doubled
    // give a wrong expected text.
    if (text.count(before) != 1)
        qFatal("the fixture holds '%s' %lld times", before.constData(), static_cast<long long>(text.count(before)));
    return QByteArray(text).replace(before, after);
}

// Holds each layout shape the rows of `edits` touch. These include a setting with a comment above
// and one after, one-line blocks, an empty block, a one-line block of six settings (`Grid1`), a
// block of seven setting lines (`Bevel1`), children between blank lines, and a comment over the
// last object. `edits` checks that it is already as `desc::format` lays it out.
const QByteArray kWindow = "// A small window.\n"
                           "Form1: TForm1 {\n"
                           "  Left = 10;\n"
                           "  // Seen in the title bar.\n"
                           "  Caption = \"one\"; // for now\n"
                           "\n"
                           "  Edit1: TEdit { Left = 1; Top = 2; }\n"
                           "  Timer1: TTimer {}\n"
                           "  Grid1: TPanel { Left = 1; Top = 2; Width = 3; Height = 4; Align = alTop; TabOrder = 0; }\n"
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
                           "    Button1: TButton { Caption = \"go\"; }\n"
                           "\n"
                           "    Label1: TLabel {}\n"
                           "  }\n"
                           "\n"
                           "  Box1: TGroupBox {\n"
                           "    Caption = \"b\";\n"
                           "    Check1: TCheckBox {}\n"
                           "  }\n"
                           "\n"
                           "  // The last one.\n"
                           "  Memo1: TMemo { Lines = [\"a\"]; }\n"
                           "}\n";

// Line breaks are "\r\n". `edits` skips the layout comparison for any text holding '\r', so rows
// on this text check only that new lines take the file's break.
const QByteArray kCrlfWindow = "Form1: TForm1 {\r\n  Left = 1;\r\n  Edit1: TEdit { Top = 2; }\r\n  Box1: TPanel { // later\r\n  }\r\n}\r\n";

// The window under `kLayer`. `Panel2` and `Timer1` are untouched by the layer, so edits to them
// need new change blocks. `Panel1`'s "Left = 0" is a value the layer leaves to this window.
const QByteArray kBase = "Form1: TForm1 {\n"
                         "  Caption = \"base\";\n"
                         "  Panel1: TPanel {\n"
                         "    Left = 0;\n"
                         "    Button1: TButton { Caption = \"go\"; }\n"
                         "  }\n"
                         "  Panel2: TPanel {\n"
                         "    Button2: TButton {}\n"
                         "  }\n"
                         "  Panel3: TPanel {\n"
                         "    Button3: TButton {}\n"
                         "  }\n"
                         "  Timer1: TTimer {}\n"
                         "}\n";

// Sets values through change blocks for `Form1`, a one-line one for `Panel1`, and `Panel3` with an
// empty insertion after `Button3`. `Edit1` exists only through this layer's insertion after
// `Timer1`.
const QByteArray kLayer = "// Over the base.\n"
                          "change Form1 {\n"
                          "  Caption = \"layer\";\n"
                          "\n"
                          "  change Panel1 { Width = 5; }\n"
                          "  change Panel3 {\n"
                          "    insert after Button3 {\n"
                          "    }\n"
                          "  }\n"
                          "\n"
                          "  insert after Timer1 {\n"
                          "    Edit1: TEdit { Left = 1; }\n"
                          "  }\n"
                          "}\n";

// Where the layer's top-level change ends, for what goes at its end.
const QByteArray kLayerEnd = "    Edit1: TEdit { Left = 1; }\n  }\n";

}  // namespace

// Lets `Edit` and `desc::Splice` be the types of QtTest data columns, read back with `QFETCH`.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(desc::Splice)

class EditTest : public QObject {
    Q_OBJECT

private slots:
    // Each `_data` slot builds the rows that the slot after it runs, once per row.
    void spellsValuesAsTheyReadBack_data();
    void spellsValuesAsTheyReadBack();
    void appliesSplicesAndUndoesThem();
    void refusesAStaleEdit_data();
    void refusesAStaleEdit();
    void edits_data();
    void edits();
    void keepsTheProjectsFilesInTheLayout_data();
    void keepsTheProjectsFilesInTheLayout();
};

// Each row pairs a value as written with the one spelling `desc::spelled` gives it. The test then
// reads that spelling back, so each spelling must itself be read to the same value.
void EditTest::spellsValuesAsTheyReadBack_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("spelled");

    // The blank after the sign and the leading zeros are dropped: "- 007" is spelled "-7".
    QTest::newRow("integers in plain decimal") << QByteArray("- 007") << QByteArray("-7");
    QTest::newRow("the largest integer") << QByteArray("2147483647") << QByteArray("2147483647");
    QTest::newRow("escapes the reader needs, raw UTF-8 otherwise")
        << QByteArray("\"q\\\"b\\\\n\\n\\r\\t\\u{1}\\u{7f}\\u{3042}\"") << QByteArray("\"q\\\"b\\\\n\\n\\r\\t\\u{01}\\u{7F}\xE3\x81\x82\"");
    QTest::newRow("an empty string") << QByteArray("\"\"") << QByteArray("\"\"");
    QTest::newRow("identifier and booleans") << QByteArray("clRed") << QByteArray("clRed");
    QTest::newRow("false") << QByteArray("false") << QByteArray("false");
    // Blanks and the trailing comma go; items are joined by ", " inside the braces.
    QTest::newRow("a set") << QByteArray("{ fsBold ,fsItalic, }") << QByteArray("{fsBold, fsItalic}");
    QTest::newRow("an empty set") << QByteArray("{ }") << QByteArray("{}");
    QTest::newRow("a list of strings") << QByteArray("[ \"a\" ,\"\\\"\", ]") << QByteArray("[\"a\", \"\\\"\"]");
    QTest::newRow("an empty list") << QByteArray("[]") << QByteArray("[]");
    QTest::newRow("a reference") << QByteArray("@ MainMenu1") << QByteArray("@MainMenu1");
    QTest::newRow("a handler") << QByteArray("Button1Click ( )") << QByteArray("Button1Click()");
}

// Reads a value through a one-setting window and compares its spelling. The spelling is then read
// again and must give an equal value, so spelling and reading agree both ways.
void EditTest::spellsValuesAsTheyReadBack()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, spelled);
    // `at(0)` throws `std::out_of_range` when the text gives no setting, rather than reading past
    // the end.
    const auto valueOf = [](const QByteArray& text) {
        return desc::readWindowComponent("F: T { X = " + text.toStdString() + "; }", "t.window").settings.at(0).value;
    };
    desc::Value value;
    NO_DESCRIPTION_ERROR(value = valueOf(written));
    QCOMPARE(QByteArray::fromStdString(desc::spelled(value)), spelled);
    desc::Value again;
    NO_DESCRIPTION_ERROR(again = valueOf(spelled));
    // Printing alike is not enough: the spelling must read back to the same value.
    QVERIFY(again == value);
}

// Each splice is a position in the original text, the text removed there and the text inserted.
// Traced on "abcdef": at 1 "b" becomes "XYZ", at 3 "-" goes in before "d", and at 4 "ef" goes,
// giving "aXYZc-d". Positions refer to the original text, not to the text after earlier splices.
void EditTest::appliesSplicesAndUndoesThem()
{
    const std::string text = "abcdef";
    const std::vector<desc::Splice> edit{{1, "b", "XYZ"}, {3, "", "-"}, {4, "ef", ""}};
    const std::string result = desc::apply(text, edit);
    QCOMPARE(result, std::string("aXYZc-d"));
    // `inverse` gives the splices that turn the result back into the original, byte for byte.
    QCOMPARE(desc::apply(result, desc::inverse(edit)), text);
}

// The first splice of each row is valid on "abcdef"; the second is one `apply` must refuse. It may
// name text other than what stands there, reach beyond the six bytes, or start inside what the
// first one removes (1 to 3).
void EditTest::refusesAStaleEdit_data()
{
    QTest::addColumn<desc::Splice>("first");
    QTest::addColumn<desc::Splice>("second");

    // At 2 the text is "c", not "x".
    QTest::newRow("other text where it removes") << desc::Splice{0, "a", "A"} << desc::Splice{2, "x", ""};
    QTest::newRow("past the end") << desc::Splice{0, "a", "A"} << desc::Splice{7, "", "!"};
    // From 5 only "f" remains, so "fg" runs past the end.
    QTest::newRow("removing past the end") << desc::Splice{0, "a", "A"} << desc::Splice{5, "fg", ""};
    QTest::newRow("overlapping the one before") << desc::Splice{1, "bc", ""} << desc::Splice{2, "c", "C"};
}

void EditTest::refusesAStaleEdit()
{
    QFETCH(desc::Splice, first);
    QFETCH(desc::Splice, second);
    // The whole list is refused at once, even though its first splice alone could be made.
    QVERIFY_THROWS_EXCEPTION(desc::EditRefused, desc::apply("abcdef", {first, second}));
}

// An empty `base` means `text` is a window read alone; otherwise `text` is a layer read over
// `base`. A non-empty `refusal` means the edit must throw with exactly that message, and
// `expected` is then unused.
void EditTest::edits_data()
{
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("refusal");

    // `window`, `crlf` and `layer` add rows that must succeed on the fixed texts; `refused` takes
    // its own base and text.
    const auto window = [](const char* name, const Edit& edit, const QByteArray& expected) {
        QTest::newRow(name) << QByteArray() << kWindow << edit << expected << QString();
    };
    const auto crlf = [](const char* name, const Edit& edit, const QByteArray& expected) {
        QTest::newRow(name) << QByteArray() << kCrlfWindow << edit << expected << QString();
    };
    const auto layer = [](const char* name, const Edit& edit, const QByteArray& expected) {
        QTest::newRow(name) << kBase << kLayer << edit << expected << QString();
    };
    const auto refused = [](const char* name, const QByteArray& base, const QByteArray& text, const Edit& edit,
                            const char* message) {
        QTest::newRow(name) << base << text << edit << QByteArray() << QString::fromUtf8(message);
    };

    // Each expected text is the fixture with one stretch changed, so any other byte the edit
    // touched fails the row.
    window("a value on a line of its own", set("Form1", "Left", "12"), changed(kWindow, "Left = 10;", "Left = 12;"));
    window("a value in a one-line block", set("Edit1", "Top", "-5"),
           changed(kWindow, "Edit1: TEdit { Left = 1; Top = 2; }", "Edit1: TEdit { Left = 1; Top = -5; }"));
    window("a string, escaped", set("Form1", "Caption", "\"say \\\"hi\\\"\""),
           changed(kWindow, "\"one\"; // for now", "\"say \\\"hi\\\"\"; // for now"));
    // "01" reads as 1, equal to `Edit1`'s "Left = 1", so the edit gives no splices.
    window("an equal value is no edit", set("Edit1", "Left", "01"), kWindow);

    // The new line goes after the whole "Caption" line, trailing comment included, not between the
    // value and its comment.
    window("a new setting after the last setting line, before the children", set("Form1", "Top", "5"),
           changed(kWindow, "// for now\n", "// for now\n  Top = 5;\n"));
    window("a new setting in a block of children only", set("Panel1", "Left", "4"),
           changed(kWindow, "  Panel1: TPanel {\n", "  Panel1: TPanel {\n    Left = 4;\n"));
    window("a new setting in a block of setting lines", set("Bevel1", "Hint", "\"h\""),
           changed(kWindow, "    Visible = false;\n", "    Visible = false;\n    Hint = \"h\";\n"));
    window("a new setting in a one-line block", set("Edit1", "Width", "30"),
           changed(kWindow, "Edit1: TEdit { Left = 1; Top = 2; }", "Edit1: TEdit { Left = 1; Top = 2; Width = 30; }"));
    window("a new setting in an empty block", set("Timer1", "Interval", "100"),
           changed(kWindow, "Timer1: TTimer {}", "Timer1: TTimer { Interval = 100; }"));
    // `Grid1` holds six settings on one line; a seventh lays the block out a line a setting. The
    // removal row below shows the way back at six.
    window("a seventh setting lays the block out a line a setting", set("Grid1", "Visible", "false"),
           changed(kWindow, "  Grid1: TPanel { Left = 1; Top = 2; Width = 3; Height = 4; Align = alTop; TabOrder = 0; }\n",
                   "  Grid1: TPanel {\n    Left = 1;\n    Top = 2;\n    Width = 3;\n    Height = 4;\n    Align = alTop;\n"
                   "    TabOrder = 0;\n    Visible = false;\n  }\n"));
    // The added line ends in "\r\n" like the file's other lines.
    crlf("a new line with the file's line break", set("Form1", "Width", "3"),
         changed(kCrlfWindow, "  Left = 1;\r\n", "  Left = 1;\r\n  Width = 3;\r\n"));
    // The new setting goes after the header's trailing comment, not inside it.
    crlf("a new setting after a header that ends in a comment", set("Box1", "Left", "1"),
         changed(kCrlfWindow, "// later\r\n", "// later\r\n    Left = 1;\r\n"));

    // The line goes with its trailing comment; "// Seen in the title bar." stays as it was.
    window("removing a setting takes its line and its comment, not the comment above", unset("Form1", "Caption"),
           changed(kWindow, "  Caption = \"one\"; // for now\n", ""));
    window("removing a setting from a one-line block", unset("Edit1", "Left"),
           changed(kWindow, "Edit1: TEdit { Left = 1; Top = 2; }", "Edit1: TEdit { Top = 2; }"));
    window("removing the only setting of a one-line block", unset("Memo1", "Lines"),
           changed(kWindow, "Memo1: TMemo { Lines = [\"a\"]; }", "Memo1: TMemo {}"));
    window("a block left with six settings goes on one line", unset("Bevel1", "Shape"),
           changed(kWindow, "  Bevel1: TBevel {\n    Left = 0;\n    Top = 1;\n    Width = 2;\n    Height = 3;\n"
                            "    Align = alBottom;\n    Shape = bsFrame;\n    Visible = false;\n  }\n",
                   "  Bevel1: TBevel { Left = 0; Top = 1; Width = 2; Height = 3; Align = alBottom; Visible = false; }\n"));

    // The blank line before `Panel1` goes with it, so `Bevel1` and `Box1` stay one blank line
    // apart.
    window("removing an object between blank lines leaves one", removal("Panel1"),
           changed(kWindow, "\n  Panel1: TPanel {\n    Button1: TButton { Caption = \"go\"; }\n\n    Label1: TLabel {}\n  }\n", ""));
    window("removing the first child takes the blank line after it", removal("Button1"),
           changed(kWindow, "    Button1: TButton { Caption = \"go\"; }\n\n", ""));
    window("removing the last child takes the blank line before it", removal("Label1"),
           changed(kWindow, "\n    Label1: TLabel {}\n", ""));
    // With `Check1` gone, `Box1` holds only "Caption", so its block collapses onto one line.
    window("a block left with settings only goes on one line", removal("Check1"),
           changed(kWindow, "  Box1: TGroupBox {\n    Caption = \"b\";\n    Check1: TCheckBox {}\n  }\n",
                   "  Box1: TGroupBox { Caption = \"b\"; }\n"));
    // Only the object's line goes; "// The last one." is left above the closing brace.
    window("the comment above a removed object stays", removal("Memo1"),
           changed(kWindow, "  Memo1: TMemo { Lines = [\"a\"]; }\n", ""));

    // Appended after `Memo1` inside `Form1` at the child indent of two blanks.
    window("a new object goes last", addition("Form1", "Check2: TCheckBox { Left = 1; Checked = true; }"),
           changed(kWindow, "[\"a\"]; }\n", "[\"a\"]; }\n  Check2: TCheckBox { Left = 1; Checked = true; }\n"));
    // The new object's text is on one line, but having a child it is laid out as a block, indented
    // one level deeper than its parent's children.
    window("a new object with children is a block", addition("Panel1", "Panel2: TPanel { Left = 1; Sub1: TLabel {} }"),
           changed(kWindow, "    Label1: TLabel {}\n",
                   "    Label1: TLabel {}\n    Panel2: TPanel {\n      Left = 1;\n      Sub1: TLabel {}\n    }\n"));
    // A one-line block that gains a child is laid out a line an entry, its settings first.
    window("a new child lays a one-line block out a line an entry", addition("Edit1", "Label2: TLabel { Caption = \"x\"; }"),
           changed(kWindow, "  Edit1: TEdit { Left = 1; Top = 2; }\n",
                   "  Edit1: TEdit {\n    Left = 1;\n    Top = 2;\n    Label2: TLabel { Caption = \"x\"; }\n  }\n"));
    crlf("a one-line block laid out with the file's line break", addition("Edit1", "Label1: TLabel {}"),
         changed(kCrlfWindow, "  Edit1: TEdit { Top = 2; }\r\n", "  Edit1: TEdit {\r\n    Top = 2;\r\n    Label1: TLabel {}\r\n  }\r\n"));

    // Not in the layout, which puts a header's comments after its '{': the braces of a comment and
    // a string are not the block's.
    QTest::newRow("braces in a header's comment and in a value")
        << QByteArray() << QByteArray("Form1: TForm1 {\r\n  Edit1: TEdit /* { */ { Text = \"}{\"; }\r\n}\r\n")
        << set("Edit1", "Left", "3")
        << QByteArray("Form1: TForm1 {\r\n  Edit1: TEdit /* { */ {\r\n    Text = \"}{\";\r\n    Left = 3;\r\n  }\r\n}\r\n")
        << QString();

    // Messages are compared whole with `what()`, so their wording is part of what these rows
    // check.
    refused("the window cannot go", {}, kWindow, removal("Form1"), "'Form1' is the window itself, which cannot be removed");
    refused("an unknown object", {}, kWindow, set("Nope", "Left", "1"), "the window has no object 'Nope'");
    refused("a setting nobody sets", {}, kWindow, unset("Edit1", "Width"), "'Edit1' has no setting 'Width'");
    refused("a name the window has", {}, kWindow, addition("Form1", "Button1: TButton {}"),
            "the window already has an object named 'Button1'");
    // The value is written after the path as "Left = 1; Top = 2;", which reads as two settings,
    // and the message quotes that whole line.
    refused("more than one value", {}, kWindow, set("Form1", "Left", "1; Top = 2"),
            "'Left = 1; Top = 2;' does not read as one setting");

    // The window is `kBase` with `kLayer` applied, and every splice is made in `kLayer`; `kBase`
    // is never edited.
    layer("the window's own setting goes into the top-level change", set("Form1", "Left", "3"),
          changed(kLayer, "  Caption = \"layer\";\n", "  Caption = \"layer\";\n  Left = 3;\n"));
    layer("a value the layer sets", set("Panel1", "Width", "6"),
          changed(kLayer, "change Panel1 { Width = 5; }", "change Panel1 { Width = 6; }"));
    layer("a new setting joins the change block", set("Panel1", "Height", "7"),
          changed(kLayer, "change Panel1 { Width = 5; }", "change Panel1 { Width = 5; Height = 7; }"));
    // `Timer1` has no change block yet, so one is added at the end of the top-level change, after
    // the insertion of `Edit1`.
    layer("a new change block", set("Timer1", "Interval", "10"),
          changed(kLayer, kLayerEnd, kLayerEnd + "  change Timer1 { Interval = 10; }\n"));
    // Neither `Panel2` nor `Button2` is changed, so the edit adds nested change blocks down to
    // `Button2`.
    layer("a chain of new change blocks", set("Button2", "Left", "3"),
          changed(kLayer, kLayerEnd, kLayerEnd + "  change Panel2 {\n    change Button2 { Left = 3; }\n  }\n"));
    layer("a new change block in a one-line one", set("Button1", "Caption", "\"stop\""),
          changed(kLayer, "  change Panel1 { Width = 5; }\n",
                  "  change Panel1 {\n    Width = 5;\n    change Button1 { Caption = \"stop\"; }\n  }\n"));
    // `Edit1` comes from this layer's insertion, so its own setting is changed in place rather
    // than through a change block.
    layer("an object the layer inserts is set where it is", set("Edit1", "Left", "2"),
          changed(kLayer, "Edit1: TEdit { Left = 1; }", "Edit1: TEdit { Left = 2; }"));
    // "Width" is all the `Panel1` change holds, so the whole line goes.
    layer("removing the only setting of a change block takes the block", unset("Panel1", "Width"),
          changed(kLayer, "  change Panel1 { Width = 5; }\n", ""));
    // `Panel1`'s "Left = 0" comes from `kBase` and the layer never sets it, so no splices result
    // and the text is `kLayer` unchanged.
    layer("removing a setting the layer leaves to the window below is no edit", unset("Panel1", "Left"), kLayer);
    layer("removing the first setting takes the blank line after it", unset("Form1", "Caption"),
          changed(kLayer, "  Caption = \"layer\";\n\n", ""));

    // In the merged window `Form1`'s last child is `Edit1`, from this layer's insertion, so the
    // new object joins that insertion.
    layer("after the layer's own last child", addition("Form1", "Memo1: TMemo {}"),
          changed(kLayer, "    Edit1: TEdit { Left = 1; }\n", "    Edit1: TEdit { Left = 1; }\n    Memo1: TMemo {}\n"));
    // `Panel1`'s last child is `Button1` of the base. The change block, one line until now, is
    // laid out a line an entry to take an insertion after `Button1`.
    layer("after the last child of the window below", addition("Panel1", "Button4: TButton { Caption = \"b\"; }"),
          changed(kLayer, "  change Panel1 { Width = 5; }\n",
                  "  change Panel1 {\n    Width = 5;\n    insert after Button1 {\n      Button4: TButton { Caption = \"b\"; }\n"
                  "    }\n  }\n"));
    // `Panel3` already has an empty insertion after its last child, so the object goes into it.
    layer("into the insertion after the last child", addition("Panel3", "Button5: TButton {}"),
          changed(kLayer, "    insert after Button3 {\n    }\n", "    insert after Button3 {\n      Button5: TButton {}\n    }\n"));
    layer("an insertion in a new change block", addition("Panel2", "Button6: TButton {}"),
          changed(kLayer, kLayerEnd,
                  kLayerEnd + "  change Panel2 {\n    insert after Button2 {\n      Button6: TButton {}\n    }\n  }\n"));
    // `Timer1` has no children in the base, so there is nothing to insert after, and the object
    // goes straight into a new change block.
    layer("the first child of a parent", addition("Timer1", "Label1: TLabel {}"),
          changed(kLayer, kLayerEnd, kLayerEnd + "  change Timer1 {\n    Label1: TLabel {}\n  }\n"));
    // `Edit1` was all its insertion held, so the insertion goes with the blank line before it.
    layer("removing the last inserted object takes its insertion", removal("Edit1"),
          changed(kLayer, "\n  insert after Timer1 {\n    Edit1: TEdit { Left = 1; }\n  }\n", ""));

    // `Button1` comes from `kBase`, which a layer can only change.
    refused("an object of the window below cannot go", kBase, kLayer, removal("Button1"),
            "'Button1' is part of the window below this layer, and a layer can change a control but has no way to "
            "remove it");
    refused("an unknown object in a layer", kBase, kLayer, removal("Nope"), "the window has no object 'Nope'");
}

// Reads the window (merged when a base is given) and checks that a "\n" fixture is already laid
// out. It then either expects the refusal or compares the edited text with `expected`, undoes it,
// and checks the result is still laid out.
void EditTest::edits()
{
    QFETCH(QByteArray, base);
    QFETCH(QByteArray, text);
    QFETCH(Edit, edit);
    QFETCH(QByteArray, expected);
    QFETCH(QString, refusal);

    const std::string source = text.toStdString();
    // The name passed to the `desc` calls matches the name `merged` gives the layer, "t.layer".
    const std::string name = base.isEmpty() ? "t.window" : "t.layer";
    // Texts with "\r\n" are not held to the layout, so neither check below applies to them.
    const bool laidOut = !text.contains('\r');
    desc::Component window;
    NO_DESCRIPTION_ERROR(window = base.isEmpty() ? desc::readWindowComponent(source, name)
                                                 : merged({base.toStdString(), source}, {"base.window", "t.layer"}));
    // Checked before the edit, so the layout check after it shows the edit kept the layout rather
    // than the fixture being laid out by chance.
    if (laidOut)
        QCOMPARE(QByteArray::fromStdString(desc::format(source, name)), text);

    // Only `desc::EditRefused` is caught; an edit that succeeds fails the row, and any other
    // exception leaves the test.
    if (!refusal.isEmpty()) {
        try {
            run(edit, source, name, window);
            QFAIL("the edit was made");
        } catch (const desc::EditRefused& e) {
            QCOMPARE(QString::fromUtf8(e.what()), refusal);
        }
        return;
    }
    std::vector<desc::Splice> splices;
    NO_DESCRIPTION_ERROR(splices = run(edit, source, name, window));
    const std::string result = desc::apply(source, splices);
    QCOMPARE(QByteArray::fromStdString(result), expected);
    // No splices must come exactly when nothing changes: a no-op edit may not splice equal text
    // back in, and a real one may not be lost.
    QCOMPARE(splices.empty(), expected == text);
    QCOMPARE(desc::apply(result, desc::inverse(splices)), source);
    if (laidOut)
        QCOMPARE(desc::format(result, name), result);
}

// Each row is a list of the project's files: a window and then its layers in order. The last file
// is the one edited, and the others give the window below it. `tools` is over `grid`, `notes` over
// `tools`, and `plain` over `grid` alone.
void EditTest::keepsTheProjectsFilesInTheLayout_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<Edit>("edit");

    const QStringList board{"boardwindow/board.window"};
    const QStringList grid{"gridwindow/fieldgrid.window"};
    const QStringList tools = grid + QStringList{"gridwindow/toolcolumn.layer"};
    const QStringList notes = tools + QStringList{"gridwindow/noteline.layer"};
    const QStringList plain = grid + QStringList{"gridwindow/plaingrid.layer"};
    // `button` has two settings and stays on one line; `panel` has seven, so adding it must be
    // laid out a line a setting.
    const std::string button = "New1: TButton { Left = 1; Caption = \"n\"; }";
    const std::string panel = "New1: TPanel { Left = 1; Top = 2; Width = 3; Height = 4; Align = alTop; TabOrder = 9; Hint = \"h\"; }";
    const auto row = [](const QStringList& files, const char* what, const Edit& edit) {
        // The row is named by the edited file's last path segment and the description, for example
        // "board.window: a value".
        QTest::addRow("%s: %s", qPrintable(files.last().section('/', -1)), what) << files << edit;
    };

    // The file must spell this value "120", and the edit must replace only that spelling with
    // "121".
    row(board, "a value", set("RadioButton5", "Left", "121").replacing("120"));
    row(board, "an empty set", set("Form1", "Font.Style", "{fsBold}").replacing("{}"));
    row(board, "a window setting", set("Form1", "Hint", "\"b\""));
    row(board, "a setting line", set("Chart1", "Hint", "\"c\""));
    row(board, "a fifth setting on a line", set("Image1", "Hint", "\"i\""));
    row(board, "a seventh setting", set("RadioButton1", "Hint", "\"r\""));
    row(board, "down to six settings", unset("Bevel1", "Align"));
    row(board, "a setting of a one-line block", unset("RadioButton1", "Caption"));
    row(board, "a window setting gone", unset("Form1", "TextHeight"));
    row(board, "an object of setting lines", removal("Chart1"));
    row(board, "an object after a blank line", removal("Image1"));
    row(board, "an object under a comment", removal("RadioButton1"));
    row(board, "the last object", removal("RadioButton648"));
    row(board, "a new object", addition("Form1", button));
    row(board, "a new object of many settings", addition("Form1", panel));
    row(board, "a first child of a block", addition("Bevel1", button));
    row(board, "a first child of a one-line block", addition("Image1", button));

    row(grid, "a string", set("Edit5", "Text", "\"five\"").replacing("\"Edit5\""));
    row(grid, "an object between blank lines", removal("Panel1"));
    row(grid, "an object before a blank line", removal("Edit36"));
    row(grid, "the last object", removal("PopupMenu1"));
    row(grid, "a setting of many", unset("Panel1", "Align"));
    row(grid, "a child of a block", addition("Panel1", button));
    row(grid, "a child of an empty block", addition("Timer1", button));

    row(tools, "a value the layer sets", set("Button4", "Caption", "\"b\"").replacing("\"bishop s.c.\""));
    row(tools, "a value of an inserted object", set("SpeedButton4", "Caption", "\"x\"").replacing("\"xx.\""));
    row(tools, "a sixth setting of an inserted object", set("SpeedButton1", "Caption", "\"s\""));
    row(tools, "a new change block", set("Edit1", "Left", "1"));
    row(tools, "a setting joining a change", set("Panel1", "Height", "20"));
    row(tools, "a window setting", set("Form1", "Hint", "\"t\""));
    row(tools, "a change block emptied", unset("Panel1", "Width"));
    row(tools, "a window setting gone", unset("Form1", "Caption"));
    row(tools, "an inserted object under a comment", removal("SpeedButton8"));
    row(tools, "the last inserted object", removal("SpeedButton10"));
    row(tools, "an object after the window's last", addition("Form1", button));
    row(tools, "a child of a changed parent", addition("Panel1", button));
    row(tools, "a child of an unchanged parent", addition("Edit2", button));
    row(tools, "a child of an inserted object", addition("SpeedButton3", button));

    row(notes, "a value of an inserted object", set("Memo1", "Left", "90").replacing("88"));
    row(notes, "a change the layer below makes too", set("Panel1", "Width", "700"));
    row(notes, "a new change block", set("Edit3", "Text", "\"3\""));
    row(notes, "the first setting gone", unset("Form1", "Caption"));
    row(notes, "an inserted object", removal("Memo1"));
    row(notes, "an object after the window's last", addition("Form1", panel));

    row(plain, "the only setting gone", unset("Form1", "Caption"));
    row(plain, "a new change block", set("Edit1", "Left", "1"));
}

// Reads each file and checks that the edited one is already laid out. It merges the files into the
// window, makes the edit, and requires a change that keeps the layout and undoes byte for byte.
// Finally it compares the window the edited file gives with the old window changed by the edit's
// meaning.
void EditTest::keepsTheProjectsFilesInTheLayout()
{
    QFETCH(QStringList, files);
    QFETCH(Edit, edit);

    std::vector<std::string> texts;
    for (const QString& file : files) {
        texts.push_back(support::projectFile(file.toStdString()));
        // An empty text fails the row and names the file.
        QVERIFY2(!texts.back().empty(), qPrintable(file));
    }
    const std::string text = texts.back();
    const std::string name = files.last().toStdString();
    QCOMPARE(desc::format(text, name), text);
    desc::Component window;
    NO_DESCRIPTION_ERROR(window = merged(texts, files));

    std::vector<desc::Splice> splices;
    NO_DESCRIPTION_ERROR(splices = run(edit, text, name, window));
    // Every row here must change the text; a no-op edit counts as a failure.
    QVERIFY(!splices.empty());
    const std::string result = desc::apply(text, splices);
    QCOMPARE(desc::format(result, name), result);
    QCOMPARE(desc::apply(result, desc::inverse(splices)), text);
    // `was` is set only through `replacing`.
    if (!edit.was.empty()) {
        QCOMPARE(splices.size(), std::size_t(1));
        QCOMPARE(splices[0].removed, edit.was);
        QCOMPARE(splices[0].inserted, edit.argument);
    }

    // The window the edited file gives, against the window as it was with the edit's meaning.
    desc::Component expected = window;
    // The target for `Set`, `Unset` and `Remove`, and the parent for `Add`; if the name is not
    // found, the row stops here.
    desc::Component* object = objectIn(expected, edit.object);
    QVERIFY(object);
    switch (edit.op) {
    case Edit::Op::Set:
        // The argument is read through a one-setting window, as in `spellsValuesAsTheyReadBack`.
        // The setting's trailing three fields are left default.
        object->set({edit.path, desc::readWindowComponent("F: T { X = " + edit.argument + "; }", "v").settings[0].value, {}, {}, {}});
        break;
    // With the last file's text set aside, the files below it give the value the setting falls
    // back to. For a lone window nothing is below, so the setting simply goes.
    case Edit::Op::Unset: {
        texts.pop_back();
        desc::Component below = texts.empty() ? desc::Component{} : merged(texts, files);
        const desc::Component* under = objectIn(below, edit.object);
        if (const desc::Setting* s = under ? under->setting(edit.path) : nullptr)
            object->setting(edit.path)->value = s->value;
        else
            std::erase_if(object->settings, [&](const desc::Setting& s) { return s.path == edit.path; });
        break;
    }
    // Every component of that name is removed at any depth under the window.
    case Edit::Op::Remove: eraseFrom(expected, edit.object); break;
    // Appended as the last child, where the edit puts it.
    case Edit::Op::Add: object->children.push_back(desc::readWindowComponent(edit.argument, "new.window")); break;
    }
    // After `Unset`'s `pop_back` this grows the list back to one entry per file, and the last
    // entry then becomes the edited text. For other edits it changes only the last entry.
    texts.resize(std::size_t(files.size()));
    texts.back() = result;
    desc::Component after;
    NO_DESCRIPTION_ERROR(after = merged(texts, files));
    // Compared with an empty string, so any difference reported between the two trees fails the
    // row.
    QCOMPARE(support::treeDifference(after, expected), QString());
}

// `main` runs the tests without creating an application object. The ".moc" include gives the
// `Q_OBJECT` class, declared in this ".cpp", its meta-object.
QTEST_APPLESS_MAIN(EditTest)
#include "EditTest.moc"
