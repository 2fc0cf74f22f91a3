// The designer on a window whose controls sit in panels, a group box and the pages of a page
// control: what a click selects and Esc goes up to, what the palette adds into, a drop into
// another container, a band inside one, a tab's click, the tab-order mode and the window's own
// resize. Each edit is compared as the text it leaves, in the window's file and in a layer, and
// undone to the bytes.

#include "DesignerFixture.h"

#include "tools/formview/DesignOverlay.h"
#include "tools/formview/DesignPanel.h"
#include "tools/formview/Designer.h"
#include "tools/formview/Preview.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace designertest;
using namespace formview;

namespace {

// The window that every session writes as nest.window. It nests controls in panels, a group box
// and two tab sheets, and Panel2 is left empty on one line. Only Button3 carries a TabOrder. The
// rows below build their expected texts by swapping fragments of this text, so any change to it
// must keep those fragments exactly as they are.
const QByteArray kWindow = "Form1: TForm1 {\n"
                           "  Width = 420;\n"
                           "  Height = 300;\n"
                           "  TextHeight = 12;\n"
                           "  Panel1: TPanel {\n"
                           "    Left = 8;\n"
                           "    Top = 8;\n"
                           "    Width = 200;\n"
                           "    Height = 73;\n"
                           "    Caption = \"\";\n"
                           "    // the panel's own two\n"
                           "    Button1: TButton { Left = 16; Top = 16; Width = 75; Height = 25; Caption = \"One\"; }\n"
                           "    Button2: TButton { Left = 104; Top = 16; Width = 75; Height = 25; Caption = \"Two\"; }\n"
                           "  }\n"
                           "  GroupBox1: TGroupBox {\n"
                           "    Left = 8;\n"
                           "    Top = 88;\n"
                           "    Width = 200;\n"
                           "    Height = 96;\n"
                           "    Caption = \"Group\";\n"
                           "    RadioButton1: TRadioButton { Left = 8; Top = 8; Width = 113; Height = 17; Caption = \"a\"; Checked = true; }\n"
                           "    RadioButton2: TRadioButton { Left = 8; Top = 32; Width = 113; Height = 17; Caption = \"b\"; }\n"
                           "  }\n"
                           "  PageControl1: TPageControl {\n"
                           "    Left = 216;\n"
                           "    Top = 8;\n"
                           "    Width = 190;\n"
                           "    Height = 168;\n"
                           "    TabSheet1: TTabSheet {\n"
                           "      Caption = \"First\";\n"
                           "      Edit1: TEdit { Left = 8; Top = 8; Width = 121; Height = 21; }\n"
                           "    }\n"
                           "    TabSheet2: TTabSheet {\n"
                           "      Caption = \"Second\";\n"
                           "      Edit2: TEdit { Left = 8; Top = 40; Width = 121; Height = 21; }\n"
                           "    }\n"
                           "  }\n"
                           "  Panel2: TPanel { Left = 8; Top = 192; Width = 200; Height = 73; Caption = \"\"; }\n"
                           "  Button3: TButton { Left = 216; Top = 200; Width = 75; Height = 25; Caption = \"Three\"; TabOrder = 0; }\n"
                           "}\n";

// The layer changes only Form1's caption. layerWith adds a row's blocks after this caption line,
// inside the same change of Form1.
const QByteArray kLayer = "change Form1 {\n"
                          "  Caption = \"layered\";\n"
                          "}\n";

// Which file takes the edits.
enum class Into { Window, Layer };

}  // namespace

// Registers Into as a metatype, so it can be the type of a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Into)

namespace {

// A folder made before the session over it and removed after.
struct Folder {
    // Designing lists Folder before Session among its bases, so the directory is built before
    // Session's constructor reads files from it and is destroyed after Session is gone.
    QTemporaryDir dir;
};

// The window, and the layer when edits go into one, in a folder of their own, in design mode.
class Designing : private Folder, public Session {
public:
    // Writes the window, and for Into::Layer the layer too, into the folder. The paths go to
    // Session in that order, window first. The drop rows pass a layer of their own; every other
    // row uses kLayer.
    explicit Designing(Into into = Into::Window, const QByteArray& layer = kLayer)
        : Session(into == Into::Layer ? QStringList{written(dir, QStringLiteral("nest.window"), kWindow),
                                                    written(dir, QStringLiteral("nest.layer"), layer)}
                                      : QStringList{written(dir, QStringLiteral("nest.window"), kWindow)})
    {
    }

    Designer& d() const { return *designer; }
    // shown is the control's rectangle as the overlay's shownRect gives it. area is what areaOf
    // gives for the control. spot places a caption between the two tops, so for the group box the
    // area's top lies below the shown top.
    QRect shown(const QString& name) const { return overlay()->shownRect(name); }
    QRect area(const QString& name) const { return overlay()->areaOf(designer->control(name)); }
    // qobject_cast yields null if PageControl1's widget is not a QTabWidget, and every caller
    // dereferences the result straight away.
    QTabWidget* tabs() const { return qobject_cast<QTabWidget*>(designer->control(QStringLiteral("PageControl1"))->widget()); }
    // The middle of a page control's tab, in the pane's coordinates.
    QPoint tab(int index) const
    {
        // tabRect is in the tab bar's coordinates. mapTo needs the overlay's parent to be an
        // ancestor of the bar.
        const QTabBar* bar = tabs()->tabBar();
        return bar->mapTo(overlay()->parentWidget(), bar->tabRect(index).center());
    }
    // Near the bottom-right corner of a container's area, where none of its children lies.
    QPoint bare(const QString& name) const { return area(name).bottomRight() - QPoint(8, 8); }
    // Where a person would press on what each name says: a control at its middle, or a
    // container by what the name is followed by.
    QPoint spot(const QString& where) const
    {
        // Names of the form "<name> bare", "<name> caption" or "<name> tab N" pick a point by the
        // suffix. chopped(5) drops " bare" and chopped(8) drops " caption", so "GroupBox1 caption"
        // gives GroupBox1. Any other string is taken as a control's name.
        if (where.endsWith(QStringLiteral(" bare")))
            return bare(where.chopped(5));
        if (where.endsWith(QStringLiteral(" caption"))) {
            // Between the frame's top and its area, at the caption's height.
            const QString name = where.chopped(8);
            // x is 12 pixels into the area. y is halfway between the frame's top and the area's
            // top: a shown top of 88 and an area top of 102 would give 95.
            return QPoint(area(name).left() + 12, (shown(name).top() + area(name).top()) / 2);
        }
        // Only the suffix is read: whatever name comes before it, the tab is always taken from
        // PageControl1 by tab().
        if (where.endsWith(QStringLiteral(" tab 1")))
            return tab(1);
        if (where.endsWith(QStringLiteral(" tab 0")))
            return tab(0);
        // A bare control name falls through to the middle of its shown rectangle.
        return shown(where).center();
    }
    void press(const QString& where, Qt::KeyboardModifiers mods = {}) const
    {
        // The click always goes to the overlay, at the point spot works out, with any modifiers
        // passed on.
        QTest::mouseClick(overlay(), Qt::LeftButton, mods, spot(where));
    }
    // The tab-order tests match the start of this text against the mode's prompt and progress.
    QString status() const { return designer->panel()->statusLine()->text(); }
};

// The layer's text with `block` as the last thing its change of the window holds.
QByteArray layerWith(const QByteArray& block)
{
    // Replaces the caption line together with the closing brace of Form1's change. The block
    // therefore ends up inside that change, after the caption. For example, "  change Panel2
    // {...}\n" yields "change Form1 {\n  Caption = \"layered\";\n  change Panel2 {...}\n}\n".
    return replaced(kLayer, "  Caption = \"layered\";\n}\n", "  Caption = \"layered\";\n" + block + "}\n");
}

}  // namespace

class DesignerNestingTest : public QObject {
    Q_OBJECT

private slots:
    // Clears the focused form before each test function, so no form from an earlier function stays
    // focused.
    void init() { TApplication::instance()->setFocusedForm(nullptr); }

    // pressed is a spot string. selected is the selection after the click, then after each Esc in
    // turn.
    void aClickSelectsTheInnermostAndEscGoesUp_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QStringList>("selected");
        // What the click selects, then each Esc in turn; the window stays the last.
        QTest::newRow("a button in a panel") << "Button1" << QStringList{"Button1", "Panel1", "Form1", "Form1"};
        QTest::newRow("a radio button in a group box") << "RadioButton2" << QStringList{"RadioButton2", "GroupBox1", "Form1"};
        QTest::newRow("an edit on the page shown") << "Edit1" << QStringList{"Edit1", "TabSheet1", "PageControl1", "Form1"};
        QTest::newRow("a panel's bare area") << "Panel1 bare" << QStringList{"Panel1", "Form1"};
        QTest::newRow("a group box's caption") << "GroupBox1 caption" << QStringList{"GroupBox1", "Form1"};
        QTest::newRow("a page's bare area") << "TabSheet1 bare" << QStringList{"TabSheet1", "PageControl1", "Form1"};
        QTest::newRow("a page control's tab") << "PageControl1 tab 0" << QStringList{"PageControl1", "Form1"};
        QTest::newRow("a control of the window") << "Button3" << QStringList{"Button3", "Form1"};
    }

    // Clicks, checks the first name, then presses Esc once for each further name. Finally it
    // checks that the text is unchanged and that nothing can be undone, because selecting alone
    // writes nothing.
    void aClickSelectsTheInnermostAndEscGoesUp()
    {
        QFETCH(QString, pressed);
        QFETCH(QStringList, selected);
        Designing s;
        s.press(pressed);
        QCOMPARE(s.d().selection(), QStringList{selected.front()});
        for (qsizetype i = 1; i < selected.size(); ++i) {
            s.key(Qt::Key_Escape);
            QCOMPARE(s.d().selection(), QStringList{selected[i]});
        }
        QCOMPARE(s.text(), kWindow);
        QVERIFY(!s.d().canUndo());
    }

    // From Button3, 14 Tabs visit the 13 controls under Form1 and wrap back to Panel1. The order
    // is the file's order, each parent before its children, with Form1 left out. Button3 comes
    // last even though its TabOrder is 0.
    void tabWalksInsideContainersToo()
    {
        Designing s;
        s.d().select({QStringLiteral("Button3")});
        QStringList walked;
        for (int i = 0; i < 14; ++i) {
            s.key(Qt::Key_Tab);
            walked << s.d().selection();
        }
        QCOMPARE(walked, (QStringList{"Panel1", "Button1", "Button2", "GroupBox1", "RadioButton1", "RadioButton2", "PageControl1",
                                      "TabSheet1", "Edit1", "TabSheet2", "Edit2", "Panel2", "Button3", "Panel1"}));
        // A control on a page not shown is selected with its page in sight.
        s.d().select({QStringLiteral("Edit2")});
        // Showing Edit2 switches the page control to its second page, yet no ActivePage setting
        // appears and the file text stays as it was.
        QCOMPARE(s.tabs()->currentIndex(), 1);
        QCOMPARE(s.d().object(QStringLiteral("PageControl1"))->setting("ActivePage"), nullptr);
        QCOMPARE(s.text(), kWindow);
    }

    // at is an offset from the top-left of the container's area. from and to are the fragment of
    // the edited file before and after. The new control's place snaps to multiples of 8. Panel1 at
    // (17, 45) gives Left 16, Top 48, because (17+4)/8*8 = 16 and (45+4)/8*8 = 48. In the same way
    // (9, 46) gives 8, 48 and (7, 55) gives 8, 56.
    void addingGoesIntoTheContainerUnderTheClick_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("into");
        QTest::addColumn<QPoint>("at");  // from the corner of the container's area
        QTest::addColumn<Into>("file");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        // button4 carries no indent, so each row can prefix the depth its file needs. The new name
        // takes the next number, Button4, because Button1 to Button3 exist.
        const QByteArray button2 = "    Button2: TButton { Left = 104; Top = 16; Width = 75; Height = 25; Caption = \"Two\"; }\n";
        const QByteArray button4 = "Button4: TButton { Left = 16; Top = 48; Width = 75; Height = 25; Caption = \"Button4\"; }\n";
        QTest::newRow("a button into a panel, last of its children, on the grid")
            << "TButton" << "Panel1" << QPoint(17, 45) << Into::Window << button2 << button2 + "    " + button4;
        const QByteArray edit1 = "      Edit1: TEdit { Left = 8; Top = 8; Width = 121; Height = 21; }\n";
        QTest::newRow("an edit onto the page shown")
            << "TEdit" << "TabSheet1" << QPoint(9, 46) << Into::Window << edit1
            << edit1 + "      Edit3: TEdit { Left = 8; Top = 48; Width = 121; Height = 21; Text = \"Edit3\"; }\n";
        const QByteArray radio2 = "    RadioButton2: TRadioButton { Left = 8; Top = 32; Width = 113; Height = 17; Caption = \"b\"; }\n";
        QTest::newRow("a radio button into a group box")
            << "TRadioButton" << "GroupBox1" << QPoint(7, 55) << Into::Window << radio2
            << radio2 + "    RadioButton3: TRadioButton { Left = 8; Top = 56; Width = 113; Height = 17; Caption = \"RadioButton3\"; }\n";
        // The empty panel's one-line form is rewritten as a block, with its properties first and
        // the new child last.
        QTest::newRow("a button into an empty panel")
            << "TButton" << "Panel2" << QPoint(17, 9) << Into::Window
            << QByteArray("  Panel2: TPanel { Left = 8; Top = 192; Width = 200; Height = 73; Caption = \"\"; }\n")
            << QByteArray("  Panel2: TPanel {\n"
                          "    Left = 8;\n"
                          "    Top = 192;\n"
                          "    Width = 200;\n"
                          "    Height = 73;\n"
                          "    Caption = \"\";\n"
                          "    Button4: TButton { Left = 16; Top = 8; Width = 75; Height = 25; Caption = \"Button4\"; }\n"
                          "  }\n");

        // In a layer, into the change of the container, after its last child.
        QTest::newRow("a layer: a button into a panel of the window below")
            << "TButton" << "Panel1" << QPoint(17, 45) << Into::Layer << kLayer
            << layerWith("  change Panel1 {\n"
                         "    insert after Button2 {\n"
                         "      " + button4 + "    }\n"
                         "  }\n");
        // The layer reaches the page through nested changes, PageControl1 and then TabSheet1, and
        // inserts after that page's last child, Edit1.
        QTest::newRow("a layer: an edit onto a page of the window below")
            << "TEdit" << "TabSheet1" << QPoint(9, 46) << Into::Layer << kLayer
            << layerWith("  change PageControl1 {\n"
                         "    change TabSheet1 {\n"
                         "      insert after Edit1 {\n"
                         "        Edit3: TEdit { Left = 8; Top = 48; Width = 121; Height = 21; Text = \"Edit3\"; }\n"
                         "      }\n"
                         "    }\n"
                         "  }\n");
        // Panel2 has no children to insert after, so the button goes straight into the panel's
        // change.
        QTest::newRow("a layer: a button into an empty panel of the window below")
            << "TButton" << "Panel2" << QPoint(17, 9) << Into::Layer << kLayer
            << layerWith("  change Panel2 {\n"
                         "    Button4: TButton { Left = 16; Top = 8; Width = 75; Height = 25; Caption = \"Button4\"; }\n"
                         "  }\n");
    }

    // Arms the palette with a kind, clicks into the container, and compares the edited file's
    // text. It then checks that the new control alone is selected and that its parent is the
    // container, then undoes.
    void addingGoesIntoTheContainerUnderTheClick()
    {
        QFETCH(QString, kind);
        QFETCH(QString, into);
        QFETCH(QPoint, at);
        QFETCH(Into, file);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        Designing s(file);
        s.d().armAdding(kind);
        QTest::mouseClick(s.overlay(), Qt::LeftButton, {}, s.area(into).topLeft() + at);
        // In a layer session the edits land in the layer, so that is the text the fragments are
        // swapped in.
        const QByteArray before = file == Into::Layer ? kLayer : kWindow;
        QCOMPARE(s.text(), replaced(before, from, to));
        QCOMPARE(s.d().selection().size(), 1);
        const desc::Component* parent = nullptr;
        // object returns the control's description and sets parent through the out pointer, which
        // parent->name then dereferences.
        QVERIFY(s.d().object(s.d().selection().front(), &parent));
        QCOMPARE(QString::fromStdString(parent->name), into);
        QVERIFY(s.d().undo());
        // A single undo must bring every file back to its exact bytes.
        QVERIFY(s.allAsTheyWere());
    }

    // The click point is used as Form1's coordinates for Left and Top. The button goes in as the
    // window's last child, after Button3.
    void aClickOnTheTabsAddsBesideThePageControl()
    {
        // Not into a page: into what holds the page control, where the click was.
        Designing s;
        const QPoint at = s.tab(1);
        s.d().armAdding(QStringLiteral("TButton"));
        QTest::mouseClick(s.overlay(), Qt::LeftButton, {}, at);
        // Rounds to the nearest multiple of 8, with halves going up: 251 gives 248, and 252 gives
        // 256.
        const auto onGrid = [](int v) { return (v + 4) / 8 * 8; };
        QCOMPARE(s.text(), replaced(kWindow, "TabOrder = 0; }\n}\n",
                                    QStringLiteral("TabOrder = 0; }\n"
                                                   "  Button4: TButton { Left = %1; Top = %2; Width = 75; Height = 25; Caption = \"Button4\"; }\n"
                                                   "}\n")
                                        .arg(onGrid(at.x()))
                                        .arg(onGrid(at.y()))
                                        .toUtf8()));
    }

    // A tab click shows its page and selects the page control. It writes nothing and leaves
    // nothing to undo.
    void aTabShowsItsPageAndWritesNothing()
    {
        Designing s;
        QCOMPARE(s.tabs()->currentIndex(), 0);
        s.press(QStringLiteral("PageControl1 tab 1"));
        QCOMPARE(s.tabs()->currentIndex(), 1);
        QCOMPARE(s.d().selection(), QStringList{QStringLiteral("PageControl1")});
        QCOMPARE(s.text(), kWindow);
        QVERIFY(!s.d().canUndo());
        // What the page holds is there to click now, and the page stays shown while the window
        // is built anew for an edit on it.
        s.press(QStringLiteral("Edit2"));
        QCOMPARE(s.d().selection(), QStringList{QStringLiteral("Edit2")});
        s.d().armAdding(QStringLiteral("TButton"));
        // Eighty pixels down, below Edit2, which ends at 40 + 21 = 61 within its page.
        QTest::mouseClick(s.overlay(), Qt::LeftButton, {}, s.area(QStringLiteral("TabSheet2")).topLeft() + QPoint(8, 80));
        QCOMPARE(s.d().selection(), QStringList{QStringLiteral("Button4")});
        // Rebuilding the window after the add keeps the second page shown.
        QCOMPARE(s.tabs()->currentIndex(), 1);
        s.press(QStringLiteral("PageControl1 tab 0"));
        QCOMPARE(s.tabs()->currentIndex(), 0);
        QVERIFY(s.d().undo());
        QCOMPARE(s.text(), kWindow);
        // The undo leaves the page the person last chose, the first, shown.
        QCOMPARE(s.tabs()->currentIndex(), 0);
    }

    // over lists the controls whose shown rectangles, joined, set where the band ends. selected is
    // sorted by name, as the compare sorts the selection.
    void aBandIsDrawnInsideWhatItStartsOn_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("over");  // what the band reaches to the corner of
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("a panel's bare area: its children") << "Panel1 bare" << QStringList{"Button1"}
                                                          << QStringList{"Button1", "Button2"};
        // Starting on a container's bare area selects only that container's children that the band
        // touches, not the container itself.
        QTest::newRow("a page's bare area: its children") << "TabSheet1 bare" << QStringList{"Edit1"} << QStringList{"Edit1"};
        // From the window's bare area the band touches Button1 and RadioButton1 but selects their
        // containers instead.
        QTest::newRow("the bare window: its own controls, not theirs")
            << "Form1 bare" << QStringList{"Button1", "RadioButton1"} << QStringList{"GroupBox1", "Panel1", "Panel2"};
    }

    void aBandIsDrawnInsideWhatItStartsOn()
    {
        QFETCH(QString, from);
        QFETCH(QStringList, over);
        QFETCH(QStringList, selected);
        Designing s;
        // Starts 4 pixels right of Panel2 and 4 above its bottom. In kWindow Panel2's right edge
        // is at 8 + 200 - 1 = 207, which leaves the start at 211. That is clear of Button3 and
        // PageControl1, which both begin at 216.
        const QPoint start = from == QStringLiteral("Form1 bare") ? QPoint(s.shown(QStringLiteral("Panel2")).right() + 4,
                                                                           s.shown(QStringLiteral("Panel2")).bottom() - 4)
                                                                  : s.spot(from);
        QRect reach;
        for (const QString& name : over)
            reach |= s.shown(name);
        // drag takes an offset, not an end point, so the band ends 2 pixels inside the joined
        // rectangle's top-left.
        s.drag(start, reach.topLeft() + QPoint(2, 2) - start);
        QStringList got = s.d().selection();
        got.sort();
        QCOMPARE(got, selected);
        QCOMPARE(s.text(), kWindow);
    }

    // Each row moves by (16, 16), so 8 becomes 24, 88 becomes 104 and 216 becomes 232. Width and
    // Height stay in the fragments to show that they are unchanged.
    void aContainerMovesByItsFrameOrOnceSelected_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("selectedFirst");
        QTest::addColumn<QByteArray>("was");
        QTest::addColumn<QByteArray>("now");
        QTest::newRow("a group box by its caption") << "GroupBox1 caption" << false
                                                    << QByteArray("    Left = 8;\n    Top = 88;\n    Width = 200;\n    Height = 96;\n")
                                                    << QByteArray("    Left = 24;\n    Top = 104;\n    Width = 200;\n    Height = 96;\n");
        QTest::newRow("a panel by its bare area, selected") << "Panel1 bare" << true
                                                            << QByteArray("    Left = 8;\n    Top = 8;\n    Width = 200;\n    Height = 73;\n")
                                                            << QByteArray("    Left = 24;\n    Top = 24;\n    Width = 200;\n    Height = 73;\n");
        QTest::newRow("a page control by its page, selected")
            << "TabSheet1 bare" << true << QByteArray("    Left = 216;\n    Top = 8;\n    Width = 190;\n")
            << QByteArray("    Left = 232;\n    Top = 24;\n    Width = 190;\n");
    }

    void aContainerMovesByItsFrameOrOnceSelected()
    {
        QFETCH(QString, from);
        QFETCH(bool, selectedFirst);
        QFETCH(QByteArray, was);
        QFETCH(QByteArray, now);
        Designing s;
        if (selectedFirst) {
            // Dragging a page's bare area moves the page control once that control is selected.
            // For the other rows the name is the first word of from: "Panel1 bare" gives Panel1.
            const QString name = from == QStringLiteral("TabSheet1 bare") ? QStringLiteral("PageControl1") : from.section(QLatin1Char(' '), 0, 0);
            s.d().select({name});
        }
        // Without a prior selection, only the group box's caption, part of its frame, moves it.
        s.drag(s.spot(from), QPoint(16, 16));
        QCOMPARE(s.text(), replaced(kWindow, was, now));
        QVERIFY(s.d().undo());
        QVERIFY(s.allAsTheyWere());
    }

    // at is relative to the target area's top-left, and to the overlay's rectangle for Form1. An
    // empty after means the move must be refused.
    void aDropMovesTheControlIntoAnotherContainer_data()
    {
        QTest::addColumn<Into>("file");
        QTest::addColumn<QByteArray>("layer");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("into");
        QTest::addColumn<QPoint>("at");          // from the corner of its area
        QTest::addColumn<QByteArray>("after");  // the edited file's text; nothing for a move refused
        const QByteArray button2 = "    Button2: TButton { Left = 104; Top = 16; Width = 75; Height = 25; Caption = \"Two\"; }\n";
        // Button2 leaves Panel1, and Panel2's one-line form becomes a block holding the button at
        // (8, 8).
        QTest::newRow("a button from a panel into another")
            << Into::Window << QByteArray() << "Button2" << "Panel2" << QPoint(8, 8)
            << replaced(replaced(kWindow, button2, ""),
                        "  Panel2: TPanel { Left = 8; Top = 192; Width = 200; Height = 73; Caption = \"\"; }\n",
                        "  Panel2: TPanel {\n"
                        "    Left = 8;\n"
                        "    Top = 192;\n"
                        "    Width = 200;\n"
                        "    Height = 73;\n"
                        "    Caption = \"\";\n"
                        "    Button2: TButton { Left = 8; Top = 8; Width = 75; Height = 25; Caption = \"Two\"; }\n"
                        "  }\n");
        const QByteArray radio2 = "    RadioButton2: TRadioButton { Left = 8; Top = 32; Width = 113; Height = 17; Caption = \"b\"; }\n";
        const QByteArray button3 = "  Button3: TButton { Left = 216; Top = 200; Width = 75; Height = 25; Caption = \"Three\"; TabOrder = 0; }\n";
        // The radio button becomes the window's last child, at (216, 240).
        QTest::newRow("a radio button out onto the window")
            << Into::Window << QByteArray() << "RadioButton2" << "Form1" << QPoint(216, 240)
            << replaced(replaced(kWindow, radio2, ""), button3,
                        button3 + "  RadioButton2: TRadioButton { Left = 216; Top = 240; Width = 113; Height = 17; Caption = \"b\"; }\n");
        const QByteArray edit1 = "      Edit1: TEdit { Left = 8; Top = 8; Width = 121; Height = 21; }\n";
        // Button3 keeps its TabOrder when it moves onto the page, after Edit1.
        QTest::newRow("a button of the window onto a page")
            << Into::Window << QByteArray() << "Button3" << "TabSheet1" << QPoint(8, 48)
            << replaced(replaced(kWindow, button3, ""), edit1,
                        edit1 + "      Button3: TButton { Left = 8; Top = 48; Width = 75; Height = 25; Caption = \"Three\"; TabOrder = 0; }\n");

        // A layer cannot say that a control of the window below is elsewhere; one of its own, it can.
        QTest::newRow("a layer: a button of the window below is refused")
            << Into::Layer << kLayer << "Button2" << "Panel2" << QPoint(8, 8) << QByteArray();
        // Button9 belongs to the layer, so moving it drops Panel1's change altogether and places
        // the button, at (16, 16), in a new change of Panel2.
        QTest::newRow("a layer: a button of its own goes into the change of another panel")
            << Into::Layer
            << layerWith("  change Panel1 {\n"
                         "    insert after Button2 {\n"
                         "      Button9: TButton { Left = 16; Top = 48; Width = 75; Height = 25; Caption = \"Nine\"; }\n"
                         "    }\n"
                         "  }\n")
            << "Button9" << "Panel2" << QPoint(16, 16)
            << layerWith("  change Panel2 {\n"
                         "    Button9: TButton { Left = 16; Top = 16; Width = 75; Height = 25; Caption = \"Nine\"; }\n"
                         "  }\n");
    }

    void aDropMovesTheControlIntoAnotherContainer()
    {
        QFETCH(Into, file);
        QFETCH(QByteArray, layer);
        QFETCH(QString, moved);
        QFETCH(QString, into);
        QFETCH(QPoint, at);
        QFETCH(QByteArray, after);
        Designing s(file, layer);
        const QByteArray before = s.text();
        // The widget's geometry before the drop, checked again when the move is refused.
        const QRect was = s.designer->control(moved)->widget()->geometry();
        const QRect target = into == QStringLiteral("Form1") ? s.overlay()->rect() : s.area(into);
        s.d().select({moved});
        // Pressing at the middle and moving by this delta brings the control's top-left to
        // target.topLeft() + at: the delta is that point minus the shown top-left.
        s.drag(s.shown(moved).center(), target.topLeft() + at - s.shown(moved).topLeft());
        // A refused move leaves the text alone, sets a message and records no undo, and the widget
        // returns to its old geometry.
        if (after.isEmpty()) {
            QCOMPARE(s.text(), before);
            QVERIFY(!s.d().message().isEmpty());
            QVERIFY(!s.d().canUndo());
            QCOMPARE(s.designer->control(moved)->widget()->geometry(), was);
            return;
        }
        QCOMPARE(s.text(), after);
        const desc::Component* parent = nullptr;
        QVERIFY(s.d().object(moved, &parent));
        QCOMPARE(QString::fromStdString(parent->name), into);
        // One edit, exactly undone and redone.
        QVERIFY(s.d().undo());
        QVERIFY(!s.d().canUndo());
        QVERIFY(s.allAsTheyWere());
        QVERIFY(s.d().redo());
        QCOMPARE(s.text(), after);
        QVERIFY(s.d().undo());
        QVERIFY(s.allAsTheyWere());
    }

    // clicks are spot strings taken in tab-order mode. escape presses Esc after them. written is
    // the text of the edited file at the end.
    void theTabOrderModeWritesOneEdit_data()
    {
        QTest::addColumn<Into>("file");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QByteArray>("written");
        const QByteArray one = "Caption = \"One\"; }\n";
        const QByteArray two = "Caption = \"Two\"; }\n";
        // The last of a parent's controls ends the mode.
        QTest::newRow("a panel's two, the other way round")
            << Into::Window << QStringList{"Button2", "Button1"} << false
            << replaced(replaced(kWindow, one, "Caption = \"One\"; TabOrder = 1; }\n"), two, "Caption = \"Two\"; TabOrder = 0; }\n");
        // Esc leaves it, those not clicked following in their order: Button3 first, then
        // creation order for those with no TabOrder.
        QByteArray window = kWindow;
        // The tab click counts as PageControl1 (0), and RadioButton1 stands for its parent
        // GroupBox1 (1). Esc then appends the rest: Button3 (2), then Panel1 (3) and Panel2 (4).
        // Each fragment replaced occurs once in kWindow. The multi-line form is Panel1's caption,
        // and the one-line "Height = 73; Caption" form is Panel2's.
        window = replaced(window, "    Caption = \"\";\n", "    Caption = \"\";\n    TabOrder = 3;\n");
        window = replaced(window, "    Caption = \"Group\";\n", "    Caption = \"Group\";\n    TabOrder = 1;\n");
        window = replaced(window, "    Height = 168;\n", "    Height = 168;\n    TabOrder = 0;\n");
        window = replaced(window, "Height = 73; Caption = \"\"; }", "Height = 73; Caption = \"\"; TabOrder = 4; }");
        window = replaced(window, "TabOrder = 0; }", "TabOrder = 2; }");
        QTest::newRow("two of the window's, by a tab and by what a group box holds, then Esc")
            << Into::Window << QStringList{"PageControl1 tab 0", "RadioButton1"} << true << window;
        // Clicked in the order they already have, so nothing changes and nothing is written.
        QTest::newRow("in the order they have: nothing to write") << Into::Window << QStringList{"Button1", "Button2"} << false << kWindow;
        QTest::newRow("Esc before any click") << Into::Window << QStringList{} << true << kWindow;
        // In a layer, each new TabOrder goes into a change of its button, nested in Panel1's
        // change.
        QTest::newRow("a layer: a panel's two of the window below")
            << Into::Layer << QStringList{"Button2", "Button1"} << false
            << layerWith("  change Panel1 {\n"
                         "    change Button2 { TabOrder = 0; }\n"
                         "    change Button1 { TabOrder = 1; }\n"
                         "  }\n");
    }

    // The T key enters the mode, and the status line must show the prompt. Each click leaves the
    // file as it was while the mode lasts. The mode must be over at the end, by its last click or
    // by Esc. When written equals the starting text nothing may be undone; otherwise exactly one
    // undo restores all files.
    void theTabOrderModeWritesOneEdit()
    {
        QFETCH(Into, file);
        QFETCH(QStringList, clicks);
        QFETCH(bool, escape);
        QFETCH(QByteArray, written);
        Designing s(file);
        s.key(Qt::Key_T);
        QVERIFY(s.d().orderingTabs());
        QVERIFY2(s.status().startsWith(QStringLiteral("Tab order: click the controls of one parent")), qPrintable(s.status()));
        QVERIFY2(s.status().contains(QStringLiteral("Esc leaves")), qPrintable(s.status()));
        for (const QString& click : clicks) {
            // Each click is kept, none written till the last.
            QVERIFY(s.d().orderingTabs());
            s.press(click);
            // The last click may end the mode and write, so the unchanged text is checked only
            // while the mode still runs.
            if (s.d().orderingTabs())
                QCOMPARE(s.text(), file == Into::Layer ? kLayer : kWindow);
        }
        if (escape) {
            QVERIFY(s.d().orderingTabs());
            s.key(Qt::Key_Escape);
        }
        QVERIFY(!s.d().orderingTabs());
        QCOMPARE(s.text(), written);
        QVERIFY(!s.status().startsWith(QStringLiteral("Tab order")));
        if (written == (file == Into::Layer ? kLayer : kWindow)) {
            QVERIFY(!s.d().canUndo());
            return;
        }
        QVERIFY(s.d().undo());
        QVERIFY(!s.d().canUndo());
        QVERIFY(s.allAsTheyWere());
    }

    // After one click the mode's parent is Panel1, and the status line counts 1 of 2.
    void theStatusLineFollowsTheTabOrderMode()
    {
        Designing s;
        s.key(Qt::Key_T);
        s.press(QStringLiteral("Button1"));
        QCOMPARE(s.d().tabOrderParent(), QStringLiteral("Panel1"));
        QVERIFY2(s.status().startsWith(QStringLiteral("Tab order of Panel1: 1 of 2 clicked")), qPrintable(s.status()));
        // Another parent's control is not among them, nor a control clicked twice.
        s.press(QStringLiteral("Edit1"));
        s.press(QStringLiteral("Button1"));
        QCOMPARE(s.d().tabOrderClicked(), QStringList{QStringLiteral("Button1")});
        // The mode keeps the keys: the arrows move nothing.
        s.key(Qt::Key_Right);
        QCOMPARE(s.text(), kWindow);
        // An Esc with one click made ends the mode without writing, and leaves nothing to undo.
        s.key(Qt::Key_Escape);
        QVERIFY(!s.d().orderingTabs());
        QCOMPARE(s.text(), kWindow);
        QVERIFY(!s.d().canUndo());
    }

    // The new size is 420 + 40 by 300 + 30. In a layer it is written into Form1's change after the
    // caption.
    void resizingTheWindowWritesItsSizeOnly_data()
    {
        QTest::addColumn<Into>("file");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("the window's file") << Into::Window
                                           << replaced(kWindow, "  Width = 420;\n  Height = 300;\n", "  Width = 460;\n  Height = 330;\n");
        QTest::newRow("a layer") << Into::Layer
                                 << replaced(kLayer, "  Caption = \"layered\";\n", "  Caption = \"layered\";\n  Width = 460;\n  Height = 330;\n");
    }

    void resizingTheWindowWritesItsSizeOnly()
    {
        QFETCH(Into, file);
        QFETCH(QByteArray, written);
        Designing s(file);
        // The form pointer is kept so the same object can be checked after the undo, showing the
        // undo resizes the form rather than replacing it.
        TForm* form = s.preview->form();
        const QRect button1 = s.shown(QStringLiteral("Button1"));
        QCOMPARE(form->outerSize(), QSize(420, 300));
        // The outer size starts at 420 by 300, the file's Width and Height. Growing size() by (40,
        // 30) grows it to the 460 by 330 that is written.
        form->resize(form->size() + QSize(40, 30));
        // Written once the resize rests: the children keep the places they are stated at.
        QTRY_COMPARE(s.text(), written);
        QCOMPARE(s.shown(QStringLiteral("Button1")), button1);
        QVERIFY(s.d().undo());
        QVERIFY(s.allAsTheyWere());
        QCOMPARE(form, s.preview->form());
        QCOMPARE(form->outerSize(), QSize(420, 300));
        // The undo's own resize is no edit of the person's.
        QTest::qWait(600);
        QVERIFY(s.allAsTheyWere());
        QVERIFY(s.d().canRedo());
    }
};

WINDOW_TEST_MAIN(DesignerNestingTest)
#include "DesignerNestingTest.moc"
