// The designer's clipboard without Qt: the text a selection copies as, from a window's file and
// through a layer; the texts a paste refuses and why; the names and places pasted components take.

#include "tools/formview/editing/Clipboard.h"

#include "description/Edit.h"
#include "description/Merge.h"
#include "description/Reader.h"
#include "description/Splice.h"

#include <QtTest>

#include <algorithm>
#include <string>
#include <vector>

using namespace formview;

namespace {

// Button1 has a comment line above it and a trailing comment after it, Panel1's settings share one
// line with uneven spacing, and Panel1 holds a block comment before its nested Button2. The copy
// rows below check what happens to each of these.
const std::string kWindow = "Form1: TForm1 {\n"
                            "  TextHeight = 12;\n"
                            "  Panel1: TPanel {\n"
                            "    Left = 8;   Top = 8; Width = 200; Height = 100;\n"
                            "    /* the panel's\n"
                            "       only button */\n"
                            "    Button2: TButton { Left = 8; Top = 8; Width = 75; Height = 25; }\n"
                            "  }\n"
                            "  // Before the button, not of it\n"
                            "  Button1: TButton { Left = 16; Top = 120; Width = 75; Height = 25; Caption = \"Go\"; }  // goes\n"
                            "  Timer1: TTimer {}\n"
                            "}\n";

// Changes Button1 and inserts a memo with a comment of its own.
const std::string kLayer = "change Form1 {\n"
                           "  change Button1 { Left = 24; }\n"
                           "  insert after Timer1 {\n"
                           "    Memo1: TMemo {\n"
                           "      Left = 8; Top = 160; Width = 185; Height = 89;  // for notes\n"
                           "    }\n"
                           "  }\n"
                           "}\n";

// The small window's file names and texts, its layer after it when `layered`.
std::pair<std::vector<std::string>, std::vector<std::string>> smallWindow(bool layered)
{
    // The window text must come first. merged reads texts[0] as the window and applies every later
    // text as a layer, in order, so the layer goes last.
    if (layered)
        return {{"small.window", "small.layer"}, {kWindow, kLayer}};
    return {{"small.window"}, {kWindow}};
}

// The window as the texts merge to, nested components and all: nesting is the reader's and the
// merge's, whatever kinds validation lets hold children.
desc::Component merged(const std::vector<std::string>& files, const std::vector<std::string>& texts)
{
    // Both vectors must be parallel and non-empty, since texts[0] and files[0] are read unchecked.
    // Each layer is applied to the result of the ones before it.
    desc::Component window = desc::readWindowComponent(texts[0], files[0]);
    for (std::size_t i = 1; i < texts.size(); ++i)
        desc::applyLayer(window, desc::read(texts[i], files[i]).layer);
    return window;
}

// Keeps the list's order, because clipboardText receives the names in the order the test rows give
// them.
std::vector<std::string> namesOf(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

// Searches depth-first below `in`, without matching `in` itself. It returns the first match in
// child order, or nullptr when no descendant has the name. The pointer refers into `in`, so it is
// only usable while `in` lives unchanged.
const desc::Component* findIn(const desc::Component& in, const std::string& name)
{
    for (const desc::Component& child : in.children) {
        if (child.name == name)
            return &child;
        if (const desc::Component* found = findIn(child, name))
            return found;
    }
    return nullptr;
}

// The two roots' names are not compared, only their kinds; callers pair the roots by name first.
// Settings are matched by path, so their order does not matter. Children must agree in count,
// order, name and subtree.
bool sameTree(const desc::Component& a, const desc::Component& b)
{
    if (a.kind != b.kind || a.settings.size() != b.settings.size() || a.children.size() != b.children.size())
        return false;
    for (const desc::Setting& s : a.settings)
        if (!b.setting(s.path) || !(b.setting(s.path)->value == s.value))
            return false;
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (a.children[i].name != b.children[i].name || !sameTree(a.children[i], b.children[i]))
            return false;
    return true;
}

// What readClipboard refuses `text` with; empty where it takes it.
std::string refusal(const std::string& text)
{
    // Only EditRefused is caught and turned into its message. Any other exception leaves this
    // helper and fails the test that called it.
    try {
        readClipboard(text);
    } catch (const desc::EditRefused& e) {
        return e.what();
    }
    return {};
}

// Names as a person numbers a kind's controls, past those of `window` and the ones taken.
FreeName numbering(const std::vector<std::string>& existing)
{
    // The lambda holds its own copy of `existing`. The base is the kind without its first
    // character, so "TButton" yields "Button", and numbering starts at 1. Example: with existing
    // {Button1, Button2, Button4} and nothing taken, "Button3" is returned. `kind` must hold at
    // least one character, or substr(1) throws.
    return [existing](std::string_view kind, const std::vector<std::string>& taken) {
        for (int n = 1;; ++n) {
            const std::string name = std::string(kind.substr(1)) + std::to_string(n);
            if (std::find(existing.begin(), existing.end(), name) == existing.end()
                && std::find(taken.begin(), taken.end(), name) == taken.end())
                return name;
        }
    };
}

}  // namespace

// QtTest runs each private slot as a test. A slot named X_data fills the rows that X fetches with
// QFETCH, one run per row.
class ClipboardTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the selected names and the exact text the copy must come to, with or without
    // the layer over the window.
    void aSelectionCopiesAsItsFileWritesIt_data()
    {
        QTest::addColumn<bool>("layered");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("text");
        // The comment line above Button1 in kWindow is not copied. The trailing "// goes" is kept,
        // with one space before it where the file has two.
        QTest::newRow("a control on one line, its comment after it")
            << false << QStringList{"Button1"}
            << "Button1: TButton { Left = 16; Top = 120; Width = 75; Height = 25; Caption = \"Go\"; } // goes\n";
        // Panel1's one-line settings come out one per line at two spaces, while its block comment
        // and its one-line Button2 keep their own form.
        QTest::newRow("a panel laid out again, its comments kept")
            << false << QStringList{"Panel1"}
            << "Panel1: TPanel {\n"
               "  Left = 8;\n"
               "  Top = 8;\n"
               "  Width = 200;\n"
               "  Height = 100;\n"
               "  /* the panel's\n"
               "     only button */\n"
               "  Button2: TButton { Left = 8; Top = 8; Width = 75; Height = 25; }\n"
               "}\n";
        // Button2 lies inside Panel1, so naming both copies Panel1 once, with Button2 inside it.
        QTest::newRow("a control and its parent: the parent alone")
            << false << QStringList{"Button2", "Panel1"}
            << "Panel1: TPanel {\n  Left = 8;\n  Top = 8;\n  Width = 200;\n  Height = 100;\n"
               "  /* the panel's\n     only button */\n"
               "  Button2: TButton { Left = 8; Top = 8; Width = 75; Height = 25; }\n}\n";
        // Button2 is nested in Panel1, which stands before Timer1, so it is written first even
        // though it is named last. Form1 is dropped because the window itself is not a copyable
        // component.
        QTest::newRow("in creation order, the window left out")
            << false << QStringList{"Timer1", "Form1", "Button2"}
            << "Button2: TButton { Left = 8; Top = 8; Width = 75; Height = 25; }\nTimer1: TTimer {}\n";
        // With only the window selected, nothing is copyable, so the expected text is empty.
        QTest::newRow("the window alone: nothing") << false << QStringList{"Form1"} << QString();
        // The merged value Left = 24 replaces the window file's 16. Unlike the unlayered row, the
        // trailing "// goes" does not come out here.
        QTest::newRow("a control a layer changes, as the files merge to")
            << true << QStringList{"Button1"}
            << "Button1: TButton { Left = 24; Top = 120; Width = 75; Height = 25; Caption = \"Go\"; }\n";
        // Memo1 exists only in the layer, so its layout and its "// for notes" comment come from
        // the layer's text.
        QTest::newRow("a control a layer inserts, as the layer writes it")
            << true << QStringList{"Memo1", "Button2"}
            << "Button2: TButton { Left = 8; Top = 8; Width = 75; Height = 25; }\n"
               "Memo1: TMemo {\n  Left = 8;\n  Top = 160;\n  Width = 185;\n  Height = 89; // for notes\n}\n";
    }

    // First the copied text must match the row exactly. Then every component read back from it
    // must equal the merged window's component of the same name.
    void aSelectionCopiesAsItsFileWritesIt()
    {
        QFETCH(bool, layered);
        QFETCH(QStringList, names);
        QFETCH(QString, text);
        const auto [files, texts] = smallWindow(layered);
        // Both the raw files and the merged window are passed, so clipboardText can take text from
        // a file while taking values from the merge.
        const std::string copied = clipboardText(files, texts, merged(files, texts), namesOf(names));
        QCOMPARE(QString::fromStdString(copied), text);
        // What is copied pastes back as the very components the window has.
        const desc::Component window = merged(files, texts);
        // An empty copy is not read back, because there is nothing to compare.
        for (const desc::Component& back : copied.empty() ? std::vector<desc::Component>{} : readClipboard(copied)) {
            const desc::Component* original = findIn(window, back.name);
            // findIn searches the whole merged tree, so nested components such as Button2 are
            // found as well. The component's name is the failure message.
            QVERIFY2(original && sameTree(back, *original), back.name.c_str());
        }
    }

    // Each row pairs a clipboard text with the exact message readClipboard refuses it with.
    void aPasteRefusesWhatIsNotComponents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        // Whitespace alone counts as no text at all. A comment alone, in the next row, counts as
        // text without components.
        QTest::newRow("nothing") << " \n\t" << "The clipboard holds no text to paste.";
        QTest::newRow("comments alone") << "// Button1\n" << "The clipboard's text holds no components.";
        // A setting at the top level is refused even though a valid component follows it.
        QTest::newRow("a setting") << "Left = 8;\nButton1: TButton {}"
                                   << "The clipboard's text does not read as components: 'Left = 8;' stands outside any.";
        // The first component is valid, yet the whole text is refused over the second. A paste is
        // taken entire or not at all.
        QTest::newRow("a kind that is none") << "Button1: TButton {}\nFrame1: TFrame { Left = 8; }"
                                             << "The clipboard's text does not read as components: 'TFrame' is no kind of control.";
        // A whole window is refused through its header's kind: TForm1 is not a control kind, so
        // its children are never reached.
        QTest::newRow("a whole window") << "Form1: TForm1 {\n  Button1: TButton {}\n}\n"
                                        << "The clipboard's text does not read as components: 'TForm1' is no kind of control.";
        QTest::newRow("a block left open") << "Button1: TButton {\n  Left = 8;\n"
                                           << "The clipboard's text does not read as components: a block is not closed with '}'.";
        // Names are counted across nesting levels: the nested Button1 and the top-level one clash.
        QTest::newRow("a name twice") << "Panel1: TPanel { Button1: TButton {} }\nButton1: TButton {}"
                                      << "The clipboard's text names 'Button1' twice.";
    }

    void aPasteRefusesWhatIsNotComponents()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        // The global qualifier reaches the helper, since the fetched local named `refusal` hides
        // it inside this slot.
        QCOMPARE(QString::fromStdString(::refusal(text.toStdString())), refusal);
    }

    // Each row gives the line a reading fault is reported at.
    void aFaultOfReadingSaysItsLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::newRow("a header without its colon") << "Button1: TButton {}\nButton2 TButton {}\n" << 2;
        QTest::newRow("a layer's change") << "change Form1 {\n}\n" << 1;
        QTest::newRow("a brace too many") << "Button1: TButton {}\n}\nButton2: TButton {}\n" << 3;
    }

    void aFaultOfReadingSaysItsLine()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        const QString said = QString::fromStdString(refusal(text.toStdString()));
        // Only the fixed opening and the line number are checked, so the rest of the message may
        // change freely.
        const QString start = QStringLiteral("The clipboard's text does not read as components: at line %1, ").arg(line);
        QVERIFY2(said.startsWith(start), qPrintable(said));
    }

    // Each row gives the whole text of the edited file after two components are pasted into Form1.
    void aPasteIsOneSpliceOfItsFile_data()
    {
        QTest::addColumn<bool>("layered");
        QTest::addColumn<QString>("text");
        // Without the layer, the window file itself gets the new components after Timer1, at its
        // two-space indent.
        QTest::newRow("after the window's last child")
            << false
            << QString::fromStdString(kWindow).replace(
                   "  Timer1: TTimer {}\n}\n",
                   "  Timer1: TTimer {}\n  Button3: TButton { Left = 8; }\n  Timer2: TTimer {}\n}\n");
        // With the layer, the components join the layer's insert block after Memo1, at that
        // block's four-space indent, and the window file is left alone.
        QTest::newRow("after the last a layer inserts")
            << true
            << QString::fromStdString(kLayer).replace(
                   "    }\n  }\n}\n", "    }\n    Button3: TButton { Left = 8; }\n    Timer2: TTimer {}\n  }\n}\n");
    }

    void aPasteIsOneSpliceOfItsFile()
    {
        QFETCH(bool, layered);
        QFETCH(QString, text);
        const auto [files, texts] = smallWindow(layered);
        const desc::Component window = merged(files, texts);
        const std::vector<desc::Component> pasted = readClipboard("Button3: TButton { Left = 8; }\nTimer2: TTimer {}\n");
        // Only the last file is edited, the layer when there is one. The two pasted components
        // must arrive as a single splice.
        const std::vector<desc::Splice> splices = desc::addObjects(texts.back(), files.back(), window, "Form1", pasted);
        QCOMPARE(splices.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(desc::apply(texts.back(), splices)), text);

        // A name the window has, or one the paste gives twice, is refused as for one object.
        for (const char* second : {"Button1", "Button3"}) {
            std::vector<desc::Component> clash = pasted;
            clash.push_back(pasted.front());
            clash.back().name = second;
            QVERIFY_THROWS_EXCEPTION(desc::EditRefused, desc::addObjects(texts.back(), files.back(), window, "Form1", clash));
        }
    }

    void pastedComponentsTakeFreeNamesAndFollowThem()
    {
        // Button1 lies nested in Panel1, a handler is written as a call, and references are
        // written with '@'. Button2 refers both to a pasted PopupMenu1 and to a MainMenu1 that is
        // not in the paste.
        std::vector<desc::Component> pasted = readClipboard("Panel1: TPanel {\n"
                                                            "  Button1: TButton { OnClick = Button1Click(); }\n"
                                                            "  PopupMenu1: TPopupMenu {}\n"
                                                            "}\n"
                                                            "Button2: TButton { PopupMenu = @PopupMenu1; Menu = @MainMenu1; Caption = \"Button2\"; }\n"
                                                            "Button3: TButton {}\n");
        // The existing names stand for the window's. Button4 being taken is why the top-level
        // buttons end up at 5 and 6.
        const std::vector<std::string> outermost = renamePasted(pasted, numbering({"Panel1", "Button1", "Button2", "Button4"}));
        // Only the outermost components' new names are returned, in paste order. Panel1 clashes
        // and becomes Panel2.
        QCOMPARE(outermost, (std::vector<std::string>{"Panel2", "Button5", "Button6"}));
        QCOMPARE(pasted.size(), std::size_t(3));
        // The nested Button1 takes Button3, the first free number, before the top-level ones are
        // named. So top-level Button2 and Button3 come after Button4, as Button5 and Button6.
        QCOMPARE(pasted[0].children[0].name, std::string("Button3"));
        QCOMPARE(pasted[0].children[1].name, std::string("PopupMenu1"));
        QCOMPARE(pasted[2].name, std::string("Button6"));
        // The handler is the window's, a reference to what was not pasted stays, and a caption is text.
        QCOMPARE(pasted[0].children[0].setting("OnClick")->value.text, std::string("Button1Click"));
        const desc::Component& button = pasted[1];
        // The pasted PopupMenu1 kept its name, so the reference is unchanged. Menu names nothing
        // pasted and stays "MainMenu1", and the caption "Button2" is left as text although its
        // owner was renamed.
        QCOMPARE(button.setting("PopupMenu")->value.text, std::string("PopupMenu1"));
        QCOMPARE(button.setting("Menu")->value.text, std::string("MainMenu1"));
        QCOMPARE(button.setting("Caption")->value.text, std::string("Button2"));
    }

    // PopupMenu1 is taken, so the pasted menu becomes PopupMenu2, and the button's reference to it
    // must follow.
    void aReferenceFollowsItsTargetsNewName()
    {
        std::vector<desc::Component> pasted
            = readClipboard("PopupMenu1: TPopupMenu {}\nButton1: TButton { PopupMenu = @PopupMenu1; }\n");
        renamePasted(pasted, numbering({"PopupMenu1", "Button1"}));
        QCOMPARE(pasted[0].name, std::string("PopupMenu2"));
        QCOMPARE(pasted[1].setting("PopupMenu")->value.text, std::string("PopupMenu2"));
    }

    // Each row gives a pasted text and the Left/Top each pasted control must end at. The parent
    // has Button1 at (16, 120) and Button2 at (24, 128), and the step is 8.
    void pastedControlsMoveOffTheOnesTheyWouldHide_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QPoint>>("places");
        // Landing on Button1 moves it one step to (24, 128), which is Button2's place, so it moves
        // one more step to (32, 136).
        QTest::newRow("over a control, then another a step on")
            << "Button1: TButton { Left = 16; Top = 120; }" << QList<QPoint>{{32, 136}};
        // One pixel off Button1's place, the control is left where it was.
        QTest::newRow("beside them: where it was") << "Button1: TButton { Left = 17; Top = 120; }" << QList<QPoint>{{17, 120}};
        // Only Button2 lands on an existing control, yet both move by the same 16 in x and y, so
        // the group keeps its shape.
        QTest::newRow("a group keeps its shape")
            << "Button1: TButton { Left = 100; Top = 100; }\nButton2: TButton { Left = 16; Top = 120; }"
            << QList<QPoint>{{116, 116}, {32, 136}};
        // Edit1 has no Left or Top and is expected to end at (8, 8).
        QTest::newRow("where nothing says, at the corner the table gives")
            << "Edit1: TEdit { Width = 121; }" << QList<QPoint>{{8, 8}};
    }

    void pastedControlsMoveOffTheOnesTheyWouldHide()
    {
        QFETCH(QString, text);
        QFETCH(QList<QPoint>, places);
        const desc::Component parent = desc::readWindowComponent("Form1: TForm1 {\n"
                                                                 "  Button1: TButton { Left = 16; Top = 120; }\n"
                                                                 "  Button2: TButton { Left = 24; Top = 128; }\n"
                                                                 "  Panel1: TPanel {}\n"
                                                                 "  Timer1: TTimer {}\n"
                                                                 "}\n",
                                                                 "parent.window");
        // Timer2 is added to every text and expected to come out with no settings at all. The
        // positioning gives it no Left or Top.
        std::vector<desc::Component> pasted = readClipboard(text.toStdString() + "\nTimer2: TTimer {}\n");
        // 8 is the step of each move off a covered control.
        offsetPasted(pasted, parent, 8);
        // One place per control, plus Timer2 at the end.
        QCOMPARE(qsizetype(pasted.size()), places.size() + 1);
        for (qsizetype i = 0; i < places.size(); ++i) {
            const desc::Component& o = pasted[std::size_t(i)];
            // Both Left and Top must exist after the offset, since the setting pointers are
            // dereferenced unchecked.
            QCOMPARE(QPoint(int(o.setting("Left")->value.integer), int(o.setting("Top")->value.integer)), places[i]);
        }
        QVERIFY(pasted.back().settings.empty());
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(ClipboardTest)
#include "ClipboardTest.moc"
