// Moving an object of a description file: its block goes whole, with its children, its spelling
// and the comments that belong to it, laid out at its new depth; the file reads back to the window
// with the object in its new place, and the edit comes undone byte for byte. What a layer cannot
// say is refused with a message that says why.

#include "Support.h"

#include "description/Format.h"
#include "description/Move.h"

#include <QtTest>

#include <algorithm>

namespace {

// One requested move, as the test passes it to desc::moveObject. An empty before means the object
// goes last among the new parent's children, as the "last among its siblings" rows show.
struct Move {
    // Name of the object to move; the name of the window's root is refused.
    std::string object;
    // Name of the object that is to hold it; it must not be the object or one of its descendants.
    std::string parent;
    // Name of the sibling to stand in front of, looked up among the new parent's children only.
    std::string before;
    // Settings to give the object where it lands; each value is written as it would appear in the
    // file, such as "3".
    std::vector<desc::MovedSetting> settings;
};

// A comment above an object, one a blank line above another, one after an object on its line, a
// block comment over two lines, a one-line block, and objects three deep.
const QByteArray kWindow = "Form1: TForm1 {\n"
                           "  Caption = \"one\";\n"
                           "\n"
                           "  // The buttons.\n"
                           "  Button1: TButton { Left = 01; Top = 2; }\n"
                           "  Button2: TButton { Caption = \"tw\\u{6F}\"; } // second\n"
                           "\n"
                           "  Panel1: TPanel {\n"
                           "    Left = 10;\n"
                           "    Label1: TLabel {}\n"
                           "  }\n"
                           "  Box1: TGroupBox { Caption = \"b\"; }\n"
                           "  Pages1: TPageControl {\n"
                           "    Sheet1: TTabSheet {\n"
                           "      // Heads the sheet.\n"
                           "\n"
                           "      /* the first\n"
                           "         panel */\n"
                           "      Panel2: TPanel {\n"
                           "        Caption = \"c\";\n"
                           "\n"
                           "        Check1: TCheckBox {}\n"
                           "      }\n"
                           "    }\n"
                           "  }\n"
                           "}\n";

// A window with CRLF line breaks, so the edit must write its new lines with "\r\n" too. moves()
// skips the layout checks for it.
const QByteArray kCrlfWindow = "Form1: TForm1 {\r\n  Edit1: TEdit { Top = 2; }\r\n  Box1: TPanel { Left = 1; }\r\n}\r\n";

// The window that kLayer and kAnchoringLayer are read on top of.
const QByteArray kBase = "Form1: TForm1 {\n"
                         "  Panel1: TPanel {\n"
                         "    Button1: TButton {}\n"
                         "    Button2: TButton {}\n"
                         "  }\n"
                         "  Panel2: TPanel {}\n"
                         "  Timer1: TTimer {}\n"
                         "}\n";

// A layer over kBase. It inserts into a base object's children through a change block, and it
// inserts a container with a child after the base's last object.
const QByteArray kLayer = "change Form1 {\n"
                          "  change Panel1 {\n"
                          "    insert after Button1 {\n"
                          "      Edit1: TEdit { Left = 1; }\n"
                          "    }\n"
                          "  }\n"
                          "\n"
                          "  insert after Timer1 {\n"
                          "    Edit2: TEdit {}\n"
                          "    Group1: TGroupBox {\n"
                          "      Check1: TCheckBox {}\n"
                          "    }\n"
                          "  }\n"
                          "}\n";

// A layer that puts objects next to one of its own.
const QByteArray kAnchoringLayer = "change Form1 {\n"
                                   "  insert after Timer1 {\n"
                                   "    Edit2: TEdit {}\n"
                                   "  }\n"
                                   "  insert after Edit2 {\n"
                                   "    Edit3: TEdit {}\n"
                                   "  }\n"
                                   "}\n";

// Reads the window a test text stands for. With no base, the text is a window on its own;
// otherwise the base is read and the text is applied to it as a layer.
desc::Component merged(const QByteArray& base, const QByteArray& text)
{
    // An empty base is how the test tables mark a text that is a whole window.
    if (base.isEmpty())
        return desc::readWindowComponent(text.toStdString(), "t.window");
    desc::Component window = desc::readWindowComponent(base.toStdString(), "base.window");
    desc::applyLayer(window, desc::read(text.toStdString(), "t.layer").layer);
    return window;
}

// Depth-first search that includes the root itself, returning the first object with that name or
// null. The pointer is into the tree, so changing the vector it sits in can make it point
// elsewhere.
desc::Component* objectIn(desc::Component& root, const std::string& name)
{
    if (root.name == name)
        return &root;
    for (desc::Component& child : root.children)
        if (desc::Component* o = objectIn(child, name))
            return o;
    return nullptr;
}

// Returns the object whose direct child has that name, or null. The root has no parent, so asking
// for the root's name gives null.
desc::Component* parentOf(desc::Component& root, const std::string& name)
{
    for (desc::Component& child : root.children) {
        if (child.name == name)
            return &root;
        if (desc::Component* p = parentOf(child, name))
            return p;
    }
    return nullptr;
}

// The window as the move means it, made on the tree.
desc::Component movedTree(desc::Component window, const Move& m)
{
    // Relies on the object being known and not the root; it is only reached for moves that
    // moveObject accepted.
    desc::Component* from = parentOf(window, m.object);
    const auto it = std::find_if(from->children.begin(), from->children.end(),
                                 [&](const desc::Component& o) { return o.name == m.object; });
    // Copied out before the erase, because the erase invalidates the iterator.
    desc::Component moved = *it;
    from->children.erase(it);
    // Each value text is parsed by wrapping it in a throwaway window and taking that window's
    // first setting. For example, "3" becomes whatever value the reader makes of "X = 3;", which
    // is the same form the edited file reads back to.
    for (const desc::MovedSetting& s : m.settings)
        moved.set({s.path, desc::readWindowComponent("F: T { X = " + s.value + "; }", "v").settings[0].value, {}, {}, {}});
    // Looked up only after the erase, because the erase shifts later siblings in their vector, and
    // a pointer taken earlier could then name a different object.
    std::vector<desc::Component>& to = objectIn(window, m.parent)->children;
    // When no child has the name in before, including an empty before, find_if gives end and the
    // object is appended last.
    to.insert(std::find_if(to.begin(), to.end(), [&](const desc::Component& o) { return o.name == m.before; }),
              std::move(moved));
    // This is the tree that the edited file must read back to.
    return window;
}

}  // namespace

// Lets Move be a QTest column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(Move)

class MoveTest : public QObject {
    Q_OBJECT

private slots:
    void moves_data();
    void moves();
    void keepsTheProjectsFilesInTheLayout_data();
    void keepsTheProjectsFilesInTheLayout();
};

// Each row gives a base, which is empty for a window, a text, a move, and either the expected text
// or, when refusal is not empty, the exact message the move must be refused with.
void MoveTest::moves_data()
{
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Move>("move");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("refusal");

    // Window rows move objects within kWindow read on its own.
    const auto window = [](const char* name, const Move& move, const QByteArray& expected) {
        QTest::newRow(name) << QByteArray() << kWindow << move << expected << QString();
    };
    // Layer rows move objects in kLayer read over kBase.
    const auto layer = [](const char* name, const Move& move, const QByteArray& expected) {
        QTest::newRow(name) << kBase << kLayer << move << expected << QString();
    };
    // Refused rows leave expected empty; it is never read, because moves() returns after checking
    // the message.
    const auto refused = [](const char* name, const QByteArray& base, const QByteArray& text, const Move& move,
                            const char* message) {
        QTest::newRow(name) << base << text << move << QByteArray() << QString::fromUtf8(message);
    };

    window("among its siblings, its comment and spelling with it", {"Button2", "Form1", "Button1", {}},
           "Form1: TForm1 {\n"
           "  Caption = \"one\";\n"
           "  Button2: TButton { Caption = \"tw\\u{6F}\"; } // second\n"
           "\n"
           "  // The buttons.\n"
           "  Button1: TButton { Left = 01; Top = 2; }\n"
           "\n"
           "  Panel1: TPanel {\n"
           "    Left = 10;\n"
           "    Label1: TLabel {}\n"
           "  }\n"
           "  Box1: TGroupBox { Caption = \"b\"; }\n"
           "  Pages1: TPageControl {\n"
           "    Sheet1: TTabSheet {\n"
           "      // Heads the sheet.\n"
           "\n"
           "      /* the first\n"
           "         panel */\n"
           "      Panel2: TPanel {\n"
           "        Caption = \"c\";\n"
           "\n"
           "        Check1: TCheckBox {}\n"
           "      }\n"
           "    }\n"
           "  }\n"
           "}\n");
    // Button1 takes its comment to the end, but the blank line that stood above the comment stays,
    // now above Button2.
    window("last among its siblings", {"Button1", "Form1", "", {}},
           "Form1: TForm1 {\n"
           "  Caption = \"one\";\n"
           "\n"
           "  Button2: TButton { Caption = \"tw\\u{6F}\"; } // second\n"
           "\n"
           "  Panel1: TPanel {\n"
           "    Left = 10;\n"
           "    Label1: TLabel {}\n"
           "  }\n"
           "  Box1: TGroupBox { Caption = \"b\"; }\n"
           "  Pages1: TPageControl {\n"
           "    Sheet1: TTabSheet {\n"
           "      // Heads the sheet.\n"
           "\n"
           "      /* the first\n"
           "         panel */\n"
           "      Panel2: TPanel {\n"
           "        Caption = \"c\";\n"
           "\n"
           "        Check1: TCheckBox {}\n"
           "      }\n"
           "    }\n"
           "  }\n"
           "  // The buttons.\n"
           "  Button1: TButton { Left = 01; Top = 2; }\n"
           "}\n");
    // The new Left replaces the spelled "01" in place, and the comment is indented with the object
    // to four spaces.
    window("into a container, with a new place", {"Button1", "Panel1", "", {{"Left", "3"}, {"Top", "4"}}},
           "Form1: TForm1 {\n"
           "  Caption = \"one\";\n"
           "\n"
           "  Button2: TButton { Caption = \"tw\\u{6F}\"; } // second\n"
           "\n"
           "  Panel1: TPanel {\n"
           "    Left = 10;\n"
           "    Label1: TLabel {}\n"
           "    // The buttons.\n"
           "    Button1: TButton { Left = 3; Top = 4; }\n"
           "  }\n"
           "  Box1: TGroupBox { Caption = \"b\"; }\n"
           "  Pages1: TPageControl {\n"
           "    Sheet1: TTabSheet {\n"
           "      // Heads the sheet.\n"
           "\n"
           "      /* the first\n"
           "         panel */\n"
           "      Panel2: TPanel {\n"
           "        Caption = \"c\";\n"
           "\n"
           "        Check1: TCheckBox {}\n"
           "      }\n"
           "    }\n"
           "  }\n"
           "}\n");
    // Box1's one-line block opens up, with Caption and Button2 each on its own line, while the
    // blank line before Panel1 stays where it was.
    window("into a one-line block, which takes a line an entry", {"Button2", "Box1", "", {}},
           "Form1: TForm1 {\n"
           "  Caption = \"one\";\n"
           "\n"
           "  // The buttons.\n"
           "  Button1: TButton { Left = 01; Top = 2; }\n"
           "\n"
           "  Panel1: TPanel {\n"
           "    Left = 10;\n"
           "    Label1: TLabel {}\n"
           "  }\n"
           "  Box1: TGroupBox {\n"
           "    Caption = \"b\";\n"
           "    Button2: TButton { Caption = \"tw\\u{6F}\"; } // second\n"
           "  }\n"
           "  Pages1: TPageControl {\n"
           "    Sheet1: TTabSheet {\n"
           "      // Heads the sheet.\n"
           "\n"
           "      /* the first\n"
           "         panel */\n"
           "      Panel2: TPanel {\n"
           "        Caption = \"c\";\n"
           "\n"
           "        Check1: TCheckBox {}\n"
           "      }\n"
           "    }\n"
           "  }\n"
           "}\n");
    // Left with only its Left setting, Panel1 closes back onto one line. Label1's empty block
    // gains its setting and stays on one line.
    window("out of a container, which is left on one line", {"Label1", "Form1", "", {{"Left", "7"}}},
           "Form1: TForm1 {\n"
           "  Caption = \"one\";\n"
           "\n"
           "  // The buttons.\n"
           "  Button1: TButton { Left = 01; Top = 2; }\n"
           "  Button2: TButton { Caption = \"tw\\u{6F}\"; } // second\n"
           "\n"
           "  Panel1: TPanel { Left = 10; }\n"
           "  Box1: TGroupBox { Caption = \"b\"; }\n"
           "  Pages1: TPageControl {\n"
           "    Sheet1: TTabSheet {\n"
           "      // Heads the sheet.\n"
           "\n"
           "      /* the first\n"
           "         panel */\n"
           "      Panel2: TPanel {\n"
           "        Caption = \"c\";\n"
           "\n"
           "        Check1: TCheckBox {}\n"
           "      }\n"
           "    }\n"
           "  }\n"
           "  Label1: TLabel { Left = 7; }\n"
           "}\n");
    // Panel2 comes up two levels, so every line of its block, including the second line of the
    // block comment, loses four spaces: nine spaces become five. It lands above Panel1's blank
    // line, and Sheet1 keeps only its own comment.
    window("from three deep, with its children, its blank line and its block comment",
           {"Panel2", "Form1", "Panel1", {}},
           "Form1: TForm1 {\n"
           "  Caption = \"one\";\n"
           "\n"
           "  // The buttons.\n"
           "  Button1: TButton { Left = 01; Top = 2; }\n"
           "  Button2: TButton { Caption = \"tw\\u{6F}\"; } // second\n"
           "  /* the first\n"
           "     panel */\n"
           "  Panel2: TPanel {\n"
           "    Caption = \"c\";\n"
           "\n"
           "    Check1: TCheckBox {}\n"
           "  }\n"
           "\n"
           "  Panel1: TPanel {\n"
           "    Left = 10;\n"
           "    Label1: TLabel {}\n"
           "  }\n"
           "  Box1: TGroupBox { Caption = \"b\"; }\n"
           "  Pages1: TPageControl {\n"
           "    Sheet1: TTabSheet {\n"
           "      // Heads the sheet.\n"
           "    }\n"
           "  }\n"
           "}\n");
    // Indented to eight spaces, Button2 goes above Check1 and its blank line.
    window("deeper", {"Button2", "Panel2", "Check1", {}},
           "Form1: TForm1 {\n"
           "  Caption = \"one\";\n"
           "\n"
           "  // The buttons.\n"
           "  Button1: TButton { Left = 01; Top = 2; }\n"
           "\n"
           "  Panel1: TPanel {\n"
           "    Left = 10;\n"
           "    Label1: TLabel {}\n"
           "  }\n"
           "  Box1: TGroupBox { Caption = \"b\"; }\n"
           "  Pages1: TPageControl {\n"
           "    Sheet1: TTabSheet {\n"
           "      // Heads the sheet.\n"
           "\n"
           "      /* the first\n"
           "         panel */\n"
           "      Panel2: TPanel {\n"
           "        Caption = \"c\";\n"
           "        Button2: TButton { Caption = \"tw\\u{6F}\"; } // second\n"
           "\n"
           "        Check1: TCheckBox {}\n"
           "      }\n"
           "    }\n"
           "  }\n"
           "}\n");
    // Same parent and already last, so the only edit is the setting.
    window("where it is, its settings only", {"Label1", "Panel1", "", {{"Left", "5"}}},
           QByteArray(kWindow).replace("Label1: TLabel {}", "Label1: TLabel { Left = 5; }"));
    // Already in that place, so the text is unchanged and moves() requires an empty list of
    // splices.
    window("before the sibling it is before is no edit", {"Button1", "Form1", "Button2", {}}, kWindow);
    // The opened Box1 block and the moved object are written with "\r\n" like the rest of the
    // file.
    QTest::newRow("with the file's line breaks")
        << QByteArray() << kCrlfWindow << Move{"Edit1", "Box1", "", {}}
        << QByteArray("Form1: TForm1 {\r\n  Box1: TPanel {\r\n    Left = 1;\r\n    Edit1: TEdit { Top = 2; }\r\n  }\r\n}\r\n")
        << QString();

    // An unknown object and an unknown parent give the same message, naming the name that was not
    // found.
    refused("an unknown object", {}, kWindow, {"Nope", "Form1", "", {}}, "the window has no object 'Nope'");
    refused("an unknown parent", {}, kWindow, {"Button1", "Nope", "", {}}, "the window has no object 'Nope'");
    // The root cannot be moved.
    refused("the window", {}, kWindow, {"Form1", "Panel1", "", {}}, "'Form1' is the window itself, which cannot be moved");
    refused("into itself", {}, kWindow, {"Panel1", "Panel1", "", {}}, "'Panel1' cannot go inside itself");
    // Panel2 lies inside Pages1, so moving Pages1 there gets the same message as moving Panel1
    // into itself.
    refused("into its own child", {}, kWindow, {"Pages1", "Panel2", "", {}}, "'Pages1' cannot go inside itself");
    refused("before itself", {}, kWindow, {"Button1", "Form1", "Button1", {}}, "'Button1' cannot go before itself");
    // The before sibling must be a child of the new parent; Label1 is Panel1's child, not Form1's.
    refused("before another parent's child", {}, kWindow, {"Button1", "Form1", "Label1", {}}, "'Form1' has no child 'Label1'");

    // With no before, Edit2 goes after the last of Panel1's merged children, Button2. This shows
    // as a new insert after Button2 in the existing change Panel1 block, and Edit2 leaves the
    // Timer1 insert.
    layer("an inserted object among the children of one below", {"Edit2", "Panel1", "", {}},
          "change Form1 {\n"
          "  change Panel1 {\n"
          "    insert after Button1 {\n"
          "      Edit1: TEdit { Left = 1; }\n"
          "    }\n"
          "    insert after Button2 {\n"
          "      Edit2: TEdit {}\n"
          "    }\n"
          "  }\n"
          "\n"
          "  insert after Timer1 {\n"
          "    Group1: TGroupBox {\n"
          "      Check1: TCheckBox {}\n"
          "    }\n"
          "  }\n"
          "}\n");
    // A base child as the before sibling gives an insert before that child.
    layer("before a child of the window below, in the layer's change block", {"Edit2", "Panel1", "Button2", {}},
          "change Form1 {\n"
          "  change Panel1 {\n"
          "    insert after Button1 {\n"
          "      Edit1: TEdit { Left = 1; }\n"
          "    }\n"
          "    insert before Button2 {\n"
          "      Edit2: TEdit {}\n"
          "    }\n"
          "  }\n"
          "\n"
          "  insert after Timer1 {\n"
          "    Group1: TGroupBox {\n"
          "      Check1: TCheckBox {}\n"
          "    }\n"
          "  }\n"
          "}\n");
    // A change block for Panel2 is added at the end of change Form1, holding Edit2 with its new
    // setting.
    layer("into a parent below that the layer does not change yet", {"Edit2", "Panel2", "", {{"Left", "2"}}},
          "change Form1 {\n"
          "  change Panel1 {\n"
          "    insert after Button1 {\n"
          "      Edit1: TEdit { Left = 1; }\n"
          "    }\n"
          "  }\n"
          "\n"
          "  insert after Timer1 {\n"
          "    Group1: TGroupBox {\n"
          "      Check1: TCheckBox {}\n"
          "    }\n"
          "  }\n"
          "  change Panel2 {\n"
          "    Edit2: TEdit { Left = 2; }\n"
          "  }\n"
          "}\n");
    // Emptied, the change Panel1 block goes entirely, with the blank line after it. Edit1 joins
    // the end of the Timer1 insert, after Group1, the last of the layer's objects there.
    layer("out of a change block it leaves empty, after the layer's own last", {"Edit1", "Form1", "", {}},
          "change Form1 {\n"
          "  insert after Timer1 {\n"
          "    Edit2: TEdit {}\n"
          "    Group1: TGroupBox {\n"
          "      Check1: TCheckBox {}\n"
          "    }\n"
          "    Edit1: TEdit { Left = 1; }\n"
          "  }\n"
          "}\n");
    // Group1, left with no children, closes to one line, and Check1 joins the Panel1 insert above
    // Edit1.
    layer("out of an inserted container, before another inserted object", {"Check1", "Panel1", "Edit1", {}},
          "change Form1 {\n"
          "  change Panel1 {\n"
          "    insert after Button1 {\n"
          "      Check1: TCheckBox {}\n"
          "      Edit1: TEdit { Left = 1; }\n"
          "    }\n"
          "  }\n"
          "\n"
          "  insert after Timer1 {\n"
          "    Edit2: TEdit {}\n"
          "    Group1: TGroupBox {}\n"
          "  }\n"
          "}\n");
    // The move goes into Group1 above Check1, and the emptied change Panel1 block is removed.
    layer("into an inserted container", {"Edit1", "Group1", "Check1", {}},
          "change Form1 {\n"
          "  insert after Timer1 {\n"
          "    Edit2: TEdit {}\n"
          "    Group1: TGroupBox {\n"
          "      Edit1: TEdit { Left = 1; }\n"
          "      Check1: TCheckBox {}\n"
          "    }\n"
          "  }\n"
          "}\n");
    // A reorder within one insert block just swaps the two entries.
    layer("among inserted siblings", {"Group1", "Form1", "Edit2", {}},
          "change Form1 {\n"
          "  change Panel1 {\n"
          "    insert after Button1 {\n"
          "      Edit1: TEdit { Left = 1; }\n"
          "    }\n"
          "  }\n"
          "\n"
          "  insert after Timer1 {\n"
          "    Group1: TGroupBox {\n"
          "      Check1: TCheckBox {}\n"
          "    }\n"
          "    Edit2: TEdit {}\n"
          "  }\n"
          "}\n");
    // A base object that stays put but gets a setting gets its own change block inside change
    // Panel1, after the insert.
    layer("an object below where it is, its settings only", {"Button1", "Panel1", "Edit1", {{"Left", "4"}}},
          "change Form1 {\n"
          "  change Panel1 {\n"
          "    insert after Button1 {\n"
          "      Edit1: TEdit { Left = 1; }\n"
          "    }\n"
          "    change Button1 { Left = 4; }\n"
          "  }\n"
          "\n"
          "  insert after Timer1 {\n"
          "    Edit2: TEdit {}\n"
          "    Group1: TGroupBox {\n"
          "      Check1: TCheckBox {}\n"
          "    }\n"
          "  }\n"
          "}\n");

    // A base object cannot change parent through a layer, nor, as the next row shows, change its
    // place among its siblings.
    refused("an object below into another parent", kBase, kLayer, {"Button1", "Panel2", "", {}},
            "'Button1' is part of the window below this layer, and a layer can change a control but has no way to move "
            "it into another parent");
    refused("an object below among its siblings", kBase, kLayer, {"Button2", "Panel1", "Button1", {}},
            "'Button2' is part of the window below this layer, and a layer can change a control but has no way to put "
            "it elsewhere among its siblings");
    // Edit3 is inserted after Edit2, so moving Edit2 would drag Edit3 along, and the move is
    // refused.
    refused("an object other insertions go next to", kBase, kAnchoringLayer, {"Edit2", "Panel2", "", {}},
            "the layer inserts other objects next to 'Edit2', which would go with it");
}

// Reads the row's window, then either checks the refusal or applies the splices. It checks the
// result against the expected text, that undoing it gives the source back, that it stays in the
// layout, and that it reads back to movedTree's window.
void MoveTest::moves()
{
    QFETCH(QByteArray, base);
    QFETCH(QByteArray, text);
    QFETCH(Move, move);
    QFETCH(QByteArray, expected);
    QFETCH(QString, refusal);

    const std::string source = text.toStdString();
    // These names match the ones merged uses when it reads the text.
    const std::string name = base.isEmpty() ? "t.window" : "t.layer";
    // Only texts with "\n" line breaks are held to desc::format's layout, so the CRLF row skips
    // both layout checks.
    const bool laidOut = !text.contains('\r');
    desc::Component window;
    // The tree read from the unedited text is what moveObject edits against and what movedTree
    // starts from.
    NO_DESCRIPTION_ERROR(window = merged(base, text));
    // The fixture must already be in the layout, so the check after the edit tests only what the
    // edit wrote.
    if (laidOut)
        QCOMPARE(QByteArray::fromStdString(desc::format(source, name)), text);

    // Both branches run the same call on the same source and tree.
    const auto run = [&] { return desc::moveObject(source, name, window, move.object, move.parent, move.before, move.settings); };
    if (!refusal.isEmpty()) {
        try {
            run();
            // Reached only when moveObject returned instead of throwing.
            QFAIL("the object was moved");
        } catch (const desc::EditRefused& e) {
            // The message must match the row's text exactly.
            QCOMPARE(QString::fromUtf8(e.what()), refusal);
        }
        return;
    }
    std::vector<desc::Splice> splices;
    NO_DESCRIPTION_ERROR(splices = run());
    const std::string result = desc::apply(source, splices);
    QCOMPARE(QByteArray::fromStdString(result), expected);
    // No splices exactly when the text should not change, so a move to where the object already is
    // makes no edit.
    QCOMPARE(splices.empty(), expected == text);
    // The inverse splices, applied to the result, must restore the source byte for byte.
    QCOMPARE(desc::apply(result, desc::inverse(splices)), source);
    // The edited text must already be in the layout that format produces.
    if (laidOut)
        QCOMPARE(desc::format(result, name), result);
    desc::Component after;
    NO_DESCRIPTION_ERROR(after = merged(base, QByteArray::fromStdString(result)));
    // The edited file, read again the same way, must show no difference from the tree with the
    // move done on it directly.
    QCOMPARE(support::treeDifference(after, movedTree(window, move)), QString());
}

// Moves in project files read through support::projectFile: a window alone, and the toolcolumn
// layer read over the grid window.
void MoveTest::keepsTheProjectsFilesInTheLayout_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("file");
    QTest::addColumn<Move>("move");

    const QString grid = "gridwindow/fieldgrid.window";
    const QString tools = "gridwindow/toolcolumn.layer";
    // No base means the file is read as a window on its own.
    QTest::newRow("the last edit box first") << QString() << grid << Move{"Edit36", "Form1", "Edit1", {}};
    QTest::newRow("an edit box into the docked panel") << QString() << grid << Move{"Edit1", "Panel1", "", {{"Top", "1"}}};
    QTest::newRow("a menu among the timers") << QString() << grid << Move{"MainMenu1", "Form1", "Timer1", {}};
    // These rows move objects that the layer inserts, so the layer file is the one edited.
    QTest::newRow("an inserted button, its comment with it, first")
        << grid << tools << Move{"SpeedButton8", "Form1", "SpeedButton1", {}};
    QTest::newRow("an inserted button into a panel below")
        << grid << tools << Move{"SpeedButton10", "Panel1", "", {{"Left", "0"}, {"Top", "0"}}};
    QTest::newRow("an inserted button after the window's last") << grid << tools << Move{"SpeedButton3", "Form1", "", {}};
}

// Whatever moves where, the file stays in the layout, reads back to the window with the object
// moved, and comes back byte for byte.
void MoveTest::keepsTheProjectsFilesInTheLayout()
{
    QFETCH(QString, base);
    QFETCH(QString, file);
    QFETCH(Move, move);

    // The base stays empty when the row has none, which merged takes as "the file is a window".
    const QByteArray below = base.isEmpty() ? QByteArray() : QByteArray::fromStdString(support::projectFile(base.toStdString()));
    const QByteArray text = QByteArray::fromStdString(support::projectFile(file.toStdString()));
    // An empty read stops the row here, naming the file, instead of testing an empty text.
    QVERIFY2(!text.isEmpty() && (base.isEmpty() || !below.isEmpty()), qPrintable(file));
    const std::string source = text.toStdString();
    const std::string name = file.toStdString();
    // The project file must already be in the layout, so the later format check measures only the
    // edit.
    QCOMPARE(desc::format(source, name), source);
    desc::Component window;
    NO_DESCRIPTION_ERROR(window = merged(below, text));

    std::vector<desc::Splice> splices;
    NO_DESCRIPTION_ERROR(splices = desc::moveObject(source, name, window, move.object, move.parent, move.before, move.settings));
    // Every row here names a real move, so the file must change.
    QVERIFY(!splices.empty());
    const std::string result = desc::apply(source, splices);
    QCOMPARE(desc::format(result, name), result);
    QCOMPARE(desc::apply(result, desc::inverse(splices)), source);
    desc::Component after;
    NO_DESCRIPTION_ERROR(after = merged(below, QByteArray::fromStdString(result)));
    QCOMPARE(support::treeDifference(after, movedTree(window, move)), QString());
}

// Runs the tests without creating a Qt application object.
QTEST_APPLESS_MAIN(MoveTest)
#include "MoveTest.moc"
