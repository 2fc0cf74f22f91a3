// The designer on the controls a dialog is made of: each kind put down from the palette at its
// default size, a status bar's panels added and edited, and the inspector's editors of item
// lists, enumerations, ranges, references to the control a label names and pictures. Each case
// compares the exact text written, on a dialog of its own.

#include "DesignerFixture.h"

#include "tools/formview/DesignOverlay.h"
#include "tools/formview/DesignPanel.h"
#include "tools/formview/Designer.h"
#include "tools/formview/Outline.h"
#include "tools/formview/Preview.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace designertest;
using namespace formview;

namespace {

// How long, in milliseconds, the QTRY checks wait for an edit or a rebuilt page that arrives only
// as events are processed.
constexpr int kPatienceMs = 10000;

// A window with no controls, so whatever the palette puts down is the first of its kind and
// numbered 1.
const QByteArray kEmpty = "Form1: TForm1 {\n"
                          "  Width = 480;\n"
                          "  Height = 360;\n"
                          "  TextHeight = 12;\n"
                          "}\n";

// Holds one of each control the inspector tests edit, with TabOrder 0 to 5 on those that take the
// focus; the label, progress bar, picture and status bar carry none. Expected texts are built by
// replacing lines of these bytes, so lines the tests match, such as TabOrder = 4;, must stay as
// written.
const QByteArray kDialog = "Form1: TForm1 {\n"
                           "  Width = 480;\n"
                           "  Height = 360;\n"
                           "  TextHeight = 12;\n"
                           "  Label1: TLabel {\n"
                           "    Left = 8;\n"
                           "    Top = 12;\n"
                           "    Width = 31;\n"
                           "    Height = 13;\n"
                           "    Caption = \"&Name\";\n"
                           "  }\n"
                           "  Edit1: TEdit {\n"
                           "    Left = 48;\n"
                           "    Top = 8;\n"
                           "    Width = 121;\n"
                           "    Height = 21;\n"
                           "    TabOrder = 0;\n"
                           "  }\n"
                           "  ComboBox1: TComboBox {\n"
                           "    Left = 48;\n"
                           "    Top = 40;\n"
                           "    Width = 145;\n"
                           "    Height = 21;\n"
                           "    TabOrder = 1;\n"
                           "  }\n"
                           "  ListBox1: TListBox {\n"
                           "    Left = 208;\n"
                           "    Top = 8;\n"
                           "    Width = 121;\n"
                           "    Height = 97;\n"
                           "    TabOrder = 2;\n"
                           "  }\n"
                           "  RadioGroup1: TRadioGroup {\n"
                           "    Left = 8;\n"
                           "    Top = 112;\n"
                           "    Width = 185;\n"
                           "    Height = 105;\n"
                           "    Caption = \"Size\";\n"
                           "    Items = [\"small\", \"large\"];\n"
                           "    TabOrder = 3;\n"
                           "  }\n"
                           "  TrackBar1: TTrackBar {\n"
                           "    Left = 208;\n"
                           "    Top = 112;\n"
                           "    Width = 150;\n"
                           "    Height = 45;\n"
                           "    TabOrder = 4;\n"
                           "  }\n"
                           "  ScrollBar1: TScrollBar {\n"
                           "    Left = 208;\n"
                           "    Top = 168;\n"
                           "    Width = 121;\n"
                           "    Height = 17;\n"
                           "    TabOrder = 5;\n"
                           "  }\n"
                           "  ProgressBar1: TProgressBar {\n"
                           "    Left = 208;\n"
                           "    Top = 192;\n"
                           "    Width = 150;\n"
                           "    Height = 17;\n"
                           "    Hint = \"done\";\n"
                           "  }\n"
                           "  Image1: TImage {\n"
                           "    Left = 360;\n"
                           "    Top = 8;\n"
                           "    Width = 105;\n"
                           "    Height = 105;\n"
                           "  }\n"
                           "  StatusBar1: TStatusBar {\n"
                           "    Left = 0;\n"
                           "    Top = 322;\n"
                           "    Width = 480;\n"
                           "    Height = 19;\n"
                           "    StatusPanel1: TStatusPanel {\n"
                           "      Text = \"Ready\";\n"
                           "    }\n"
                           "  }\n"
                           "}\n";

// A folder made before the session over it and removed after.
struct Folder {
    QTemporaryDir dir;
};

// A window of `text` in a folder of its own, in design mode, with the panel active.
class Dialog : private Folder, public Session {
public:
    // Folder is the first base, so the folder exists before Session writes dialog.window in it and
    // opens it.
    explicit Dialog(const QByteArray& text = kDialog)
        : Session(QStringList{written(dir, QStringLiteral("dialog.window"), text)})
    {
        // The panel is made the active window so that the keys sent to it and to its focus widget
        // arrive. If it does not become active, the test goes on with only a warning.
        panel().activateWindow();
        if (!QTest::qWaitForWindowActive(&panel()))
            qWarning("the panel did not become active");
    }

    // Where the description is written, and where the picture tests put their files.
    QString folder() const { return dir.path(); }
    // The designer's panel, which every helper below goes through.
    DesignPanel& panel() const { return *designer->panel(); }
    QListWidget* palette() const { return panel().palette(); }
    QListWidgetItem* kind(const QString& name) const
    {
        // Takes the first palette row whose text is exactly the kind's name. A missing kind stops
        // the run with its name rather than going on with no item.
        QListWidgetItem* item = palette()->findItems(name, Qt::MatchExactly).value(0);
        if (!item)
            qFatal("no %s in the palette", qPrintable(name));
        return item;
    }
    // The palette's highlight on `name`, as the arrow keys move it.
    void highlight(const QString& name) const
    {
        QListWidgetItem* item = kind(name);
        // Presses one arrow key at a time towards the row, as a person would move the highlight,
        // until the palette's current item is the kind's.
        while (palette()->currentItem() != item)
            QTest::keyClick(palette(), palette()->row(item) > palette()->currentRow() ? Qt::Key_Down : Qt::Key_Up);
    }
    void arm(const QString& name) const
    {
        // A click on the middle of the row arms the kind. The next click on the overlay puts one
        // down, and meanwhile adding() names the kind.
        QTest::mouseClick(palette()->viewport(), Qt::LeftButton, {}, palette()->visualItemRect(kind(name)).center());
    }
    // Keys go where the panel's focus is.
    void keyInPanel(int key, Qt::KeyboardModifiers mods = {}) const
    {
        // The key goes to the widget the panel's focus is on: the field the test gave focus to, or
        // wherever Tab has since moved it.
        QTest::keyClick(panel().focusWidget(), Qt::Key(key), mods);
    }
    // The outline's rows, indented by depth, from the window's row down.
    QStringList outlineRows() const
    {
        QStringList rows;
        // Walks depth first, each row after its parent and before its parent's next sibling, two
        // spaces a level. The window's row has no indent, a control on it two spaces, and a status
        // panel four.
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* it, int depth) {
            rows << QString(depth * 2, QLatin1Char(' ')) + it->text(0);
            for (int i = 0; i < it->childCount(); ++i)
                walk(it->child(i), depth + 1);
        };
        QTreeWidget* tree = panel().outline()->tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i), 0);
        return rows;
    }
};

// The window's text with `lines` added as its last children.
QByteArray withAdded(const QByteArray& original, const QByteArray& lines)
{
    // The last two bytes are the window's closing brace and newline, so the original must end in
    // "}\n". The lines go in just before it.
    return original.left(original.size() - 2) + lines + "}\n";
}

// Past the text both share, where a failure shows what differs rather than the file's first lines.
QByteArray pastCommon(const QByteArray& text, const QByteArray& other)
{
    // i counts the leading bytes both texts share. When the texts are equal it reaches the end of
    // both.
    qsizetype i = 0;
    while (i < text.size() && i < other.size() && text[i] == other[i])
        ++i;
    // Returns the text from the start of the line where the two first differ, found as the newline
    // before byte i. Equal texts leave nothing past their final newline, so both sides are empty
    // and compare equal.
    return text.mid(text.lastIndexOf('\n', i - 1) + 1);
}

// Each side is cut past the common part, so a failure prints only the lines from the first
// difference down.
#define COMPARE_TEXT(actual, expected) QCOMPARE(pastCommon(actual, expected), pastCommon(expected, actual))

// The bar's panels once one is added: the new one after the old, on one line, its text its own
// name.
const QByteArray kPanelAdded = "    StatusPanel1: TStatusPanel {\n"
                               "      Text = \"Ready\";\n"
                               "    }\n"
                               "    StatusPanel2: TStatusPanel { Text = \"StatusPanel2\"; }\n";

}  // namespace

class DesignerDialogTest : public QObject {
    Q_OBJECT

private slots:
    void eachKindGoesDownAtItsDefaultSize_data();
    void eachKindGoesDownAtItsDefaultSize();
    void aStatusPanelGoesIntoItsBar_data();
    void aStatusPanelGoesIntoItsBar();
    void aStatusPanelWithNoBarToGoIntoIsRefused();
    void enterPutsAPageOrAMenuItemIntoItsHolder_data();
    void enterPutsAPageOrAMenuItemIntoItsHolder();
    void eachNewTypeOfSettingIsEditedAsText_data();
    void eachNewTypeOfSettingIsEditedAsText();
    void aLabelNamesOnlyAControlThatTakesTheFocus();
    void aPictureIsChosenRelativeToTheFolder_data();
    void aPictureIsChosenRelativeToTheFolder();
};

void DesignerDialogTest::eachKindGoesDownAtItsDefaultSize_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("added");
    // A click at (101, 83) lands on the grid at (104, 80); each kind's size is its own, and those
    // with a text of their own show their names in it.
    QTest::newRow("label")
        << "TLabel" << QByteArray("  Label1: TLabel { Left = 104; Top = 80; Width = 31; Height = 13; Caption = \"Label1\"; }\n");
    QTest::newRow("check box")
        << "TCheckBox"
        << QByteArray("  CheckBox1: TCheckBox { Left = 104; Top = 80; Width = 97; Height = 17; Caption = \"CheckBox1\"; }\n");
    QTest::newRow("combo box")
        << "TComboBox"
        << QByteArray("  ComboBox1: TComboBox { Left = 104; Top = 80; Width = 145; Height = 21; Text = \"ComboBox1\"; }\n");
    QTest::newRow("list box: no text of its own")
        << "TListBox" << QByteArray("  ListBox1: TListBox { Left = 104; Top = 80; Width = 121; Height = 97; }\n");
    QTest::newRow("radio group")
        << "TRadioGroup"
        << QByteArray("  RadioGroup1: TRadioGroup { Left = 104; Top = 80; Width = 185; Height = 105; Caption = \"RadioGroup1\"; }\n");
    QTest::newRow("scroll bar")
        << "TScrollBar" << QByteArray("  ScrollBar1: TScrollBar { Left = 104; Top = 80; Width = 121; Height = 17; }\n");
    QTest::newRow("track bar")
        << "TTrackBar" << QByteArray("  TrackBar1: TTrackBar { Left = 104; Top = 80; Width = 150; Height = 45; }\n");
    QTest::newRow("progress bar")
        << "TProgressBar" << QByteArray("  ProgressBar1: TProgressBar { Left = 104; Top = 80; Width = 150; Height = 17; }\n");
    // The row keeps the point clicked in the text, even though the bar is docked below.
    QTest::newRow("status bar: where it is put, docked below all the same")
        << "TStatusBar" << QByteArray("  StatusBar1: TStatusBar { Left = 104; Top = 80; Width = 185; Height = 19; }\n");
}

// Arms the kind and clicks once on the overlay. It then checks the line written, the selection,
// the control built and its size on the overlay, and that undoing everything returns the empty
// window.
void DesignerDialogTest::eachKindGoesDownAtItsDefaultSize()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, added);
    // An empty window, so the control added is the first of its kind.
    Dialog g(kEmpty);
    g.arm(kind);
    // Once armed, the designer names the kind it is about to add.
    QCOMPARE(g.designer->adding(), kind);
    QTest::mouseClick(g.overlay(), Qt::LeftButton, {}, QPoint(101, 83));
    // No message means the control was put down, not refused.
    QVERIFY2(g.designer->message().isEmpty(), qPrintable(g.designer->message()));
    COMPARE_TEXT(g.text(), withAdded(kEmpty, added));
    // The name is the added line up to its colon, for example Label1.
    const QString name = QString::fromLatin1(added.trimmed().left(added.trimmed().indexOf(':')));
    QCOMPARE(g.designer->selection(), QStringList{name});
    // The window built again has the control, at its size where nothing docks it.
    TControl* c = g.designer->control(name);
    QVERIFY(c);
    // The overlay marks the control where it is: at the size the text states where nothing docks
    // it, or where its text or its font sizes it (a label's caption, a combo box's height).
    if (g.designer->dockedBounds(name).isNull())
        QCOMPARE(g.overlay()->shownRect(name).size(), c->widget()->size());
    // Undoing everything gives the empty window's bytes.
    g.undoAll();
    QCOMPARE(g.text(), kEmpty);
}

void DesignerDialogTest::aStatusPanelGoesIntoItsBar_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("selected");
    // How the panel is asked for, and what is selected when it is.
    QTest::newRow("Enter in the palette, the bar selected") << "enter" << "StatusBar1";
    QTest::newRow("Enter in the palette, a panel of it selected") << "enter" << "StatusPanel1";
    QTest::newRow("Insert in the outline, the bar selected") << "insert" << "StatusBar1";
    QTest::newRow("Insert in the outline, a panel of it selected") << "insert" << "StatusPanel1";
    // Armed and clicked on the bar, the click decides where the panel goes, not the Edit1 that is
    // selected.
    QTest::newRow("armed in the palette, a click on the bar") << "click" << "Edit1";
}

// Whichever of the three ways the panel is asked for, the text, the selection and the outline must
// come out the same.
void DesignerDialogTest::aStatusPanelGoesIntoItsBar()
{
    QFETCH(QString, how);
    QFETCH(QString, selected);
    Dialog g;
    // The selection is made through the designer, so every way starts from the same state.
    g.designer->select({selected});
    if (how == QLatin1String("enter")) {
        g.highlight(QStringLiteral("TStatusPanel"));
        QTest::keyClick(g.palette(), Qt::Key_Return);
    } else if (how == QLatin1String("insert")) {
        // Insert is sent to the outline's tree, not to the palette.
        QTest::keyClick(g.panel().outline()->tree(), Qt::Key_Insert);
    } else {
        g.arm(QStringLiteral("TStatusPanel"));
        QTest::mouseClick(g.overlay(), Qt::LeftButton, {}, g.centreOf(QStringLiteral("StatusBar1")));
    }
    QVERIFY2(g.designer->message().isEmpty(), qPrintable(g.designer->message()));
    // Whichever way is used, the new panel goes after StatusPanel1 inside the bar.
    COMPARE_TEXT(g.text(), replaced(g.original[0], "    StatusPanel1: TStatusPanel {\n      Text = \"Ready\";\n    }\n", kPanelAdded));
    QCOMPARE(g.designer->selection(), QStringList{QStringLiteral("StatusPanel2")});
    // The bar's panels are its children in the outline, each with what it shows.
    const QStringList rows = g.outlineRows();
    // A control of the window sits two spaces in, below the window's row.
    const qsizetype bar = rows.indexOf(QStringLiteral("  StatusBar1: TStatusBar"));
    QVERIFY2(bar >= 0, qPrintable(rows.join(QLatin1Char('\n'))));
    // The two rows after the bar are its panels, each followed by its text in quotes.
    QCOMPARE(rows.mid(bar + 1, 2), (QStringList{QStringLiteral("    StatusPanel1: TStatusPanel \"Ready\""),
                                                QStringLiteral("    StatusPanel2: TStatusPanel \"StatusPanel2\"")}));
    g.undoAll();
    QCOMPARE(g.text(), g.original[0]);
}

void DesignerDialogTest::aStatusPanelWithNoBarToGoIntoIsRefused()
{
    Dialog g;
    // Edit1 is neither a bar nor a panel of one, so there is nowhere for a status panel to go.
    g.designer->select({QStringLiteral("Edit1")});
    g.highlight(QStringLiteral("TStatusPanel"));
    QTest::keyClick(g.palette(), Qt::Key_Return);
    QCOMPARE(g.text(), g.original[0]);
    QCOMPARE(g.designer->message(), QStringLiteral("Select what a TStatusPanel goes into, or one beside it."));
    // The refusal keeps the selection as it was.
    QCOMPARE(g.designer->selection(), QStringList{QStringLiteral("Edit1")});
    // Nor does Insert make one where the selection holds none.
    QTest::keyClick(g.panel().outline()->tree(), Qt::Key_Insert);
    QCOMPARE(g.text(), g.original[0]);
}

void DesignerDialogTest::enterPutsAPageOrAMenuItemIntoItsHolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    // Each case adds after the one child already in its holder. The new page is TabSheet2, because
    // TabSheet1 is taken.
    const QByteArray pages = "    TabSheet1: TTabSheet { Caption = \"One\"; }\n";
    const QByteArray items = "    Item1: TMenuItem { Caption = \"&File\"; }\n";
    QTest::newRow("a page, the page control selected")
        << "TTabSheet" << "PageControl1" << pages << pages + "    TabSheet2: TTabSheet { Caption = \"TabSheet2\"; }\n";
    QTest::newRow("a page, a page selected")
        << "TTabSheet" << "TabSheet1" << pages << pages + "    TabSheet2: TTabSheet { Caption = \"TabSheet2\"; }\n";
    // The new item is MenuItem1 whatever the existing item is called, since no MenuItem1 exists
    // yet.
    QTest::newRow("a menu item, the menu selected")
        << "TMenuItem" << "MainMenu1" << items << items + "    MenuItem1: TMenuItem { Caption = \"MenuItem1\"; }\n";
    // With an item selected, the new one goes into that item's own submenu. The item, until then
    // on one line, is written over several lines with its child inside.
    QTest::newRow("a menu item, an item selected: its submenu's")
        << "TMenuItem" << "Item1" << items
        << QByteArray("    Item1: TMenuItem {\n      Caption = \"&File\";\n      MenuItem1: TMenuItem { Caption = \"MenuItem1\"; }\n    }\n");
}

// Highlights the kind in the palette with the row's selection made, presses Enter, and compares
// the holder's block before undoing it all.
void DesignerDialogTest::enterPutsAPageOrAMenuItemIntoItsHolder()
{
    QFETCH(QString, kind);
    QFETCH(QString, selected);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    // A page control with one page and a main menu with one item, the window naming the menu by
    // @MainMenu1.
    const QByteArray window = "Form1: TForm1 {\n"
                              "  Width = 480;\n"
                              "  Height = 360;\n"
                              "  TextHeight = 12;\n"
                              "  Menu = @MainMenu1;\n"
                              "  PageControl1: TPageControl {\n"
                              "    Left = 8;\n"
                              "    Top = 8;\n"
                              "    Width = 289;\n"
                              "    Height = 193;\n"
                              "    TabSheet1: TTabSheet { Caption = \"One\"; }\n"
                              "  }\n"
                              "  MainMenu1: TMainMenu {\n"
                              "    Item1: TMenuItem { Caption = \"&File\"; }\n"
                              "  }\n"
                              "}\n";
    Dialog g(window);
    g.designer->select({selected});
    // Enter on the highlighted palette row adds the kind where the selection places it.
    g.highlight(kind);
    QTest::keyClick(g.palette(), Qt::Key_Return);
    QVERIFY2(g.designer->message().isEmpty(), qPrintable(g.designer->message()));
    COMPARE_TEXT(g.text(), replaced(window, from, to));
    g.undoAll();
    QCOMPARE(g.text(), window);
}

void DesignerDialogTest::eachNewTypeOfSettingIsEditedAsText_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("path");
    // What a person gives the field: lines of a list, a member or a name chosen, a number or a
    // text typed.
    QTest::addColumn<QStringList>("given");
    // The line the setting goes after, or the line it changes, and what that part reads once
    // edited.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::newRow("a combo box's items, a line each")
        << "ComboBox1" << "Items" << QStringList{"one", "two"} << QByteArray("    TabOrder = 1;\n")
        << QByteArray("    TabOrder = 1;\n    Items = [\"one\", \"two\"];\n");
    QTest::newRow("a list box's items")
        << "ListBox1" << "Items" << QStringList{"alpha", "beta", "gamma"} << QByteArray("    TabOrder = 2;\n")
        << QByteArray("    TabOrder = 2;\n    Items = [\"alpha\", \"beta\", \"gamma\"];\n");
    // The existing list line is written anew with all three items, the typed one in its place
    // between the others.
    QTest::newRow("a radio group's items, one put between")
        << "RadioGroup1" << "Items" << QStringList{"small", "medium", "large"} << QByteArray("    Items = [\"small\", \"large\"];\n")
        << QByteArray("    Items = [\"small\", \"medium\", \"large\"];\n");
    QTest::newRow("a combo box's style, of its own members")
        << "ComboBox1" << "Style" << QStringList{"csDropDownList"} << QByteArray("    TabOrder = 1;\n")
        << QByteArray("    TabOrder = 1;\n    Style = csDropDownList;\n");
    QTest::newRow("a label's layout") << "Label1" << "Layout" << QStringList{"tlCenter"} << QByteArray("    Caption = \"&Name\";\n")
                                      << QByteArray("    Caption = \"&Name\";\n    Layout = tlCenter;\n");
    QTest::newRow("a scroll bar's kind") << "ScrollBar1" << "Kind" << QStringList{"sbVertical"} << QByteArray("    TabOrder = 5;\n")
                                         << QByteArray("    TabOrder = 5;\n    Kind = sbVertical;\n");
    QTest::newRow("a track bar's tick marks")
        << "TrackBar1" << "TickMarks" << QStringList{"tmBoth"} << QByteArray("    TabOrder = 4;\n")
        << QByteArray("    TabOrder = 4;\n    TickMarks = tmBoth;\n");
    QTest::newRow("an edit box's case") << "Edit1" << "CharCase" << QStringList{"ecUpperCase"} << QByteArray("    TabOrder = 0;\n")
                                        << QByteArray("    TabOrder = 0;\n    CharCase = ecUpperCase;\n");
    QTest::newRow("a track bar's position") << "TrackBar1" << "Position" << QStringList{"7"} << QByteArray("    TabOrder = 4;\n")
                                            << QByteArray("    TabOrder = 4;\n    Position = 7;\n");
    QTest::newRow("a track bar's max, past its own default of 10")
        << "TrackBar1" << "Max" << QStringList{"20"} << QByteArray("    TabOrder = 4;\n") << QByteArray("    TabOrder = 4;\n    Max = 20;\n");
    QTest::newRow("a scroll bar's min, below nought")
        << "ScrollBar1" << "Min" << QStringList{"-5"} << QByteArray("    TabOrder = 5;\n") << QByteArray("    TabOrder = 5;\n    Min = -5;\n");
    QTest::newRow("a progress bar's position")
        << "ProgressBar1" << "Position" << QStringList{"40"} << QByteArray("    Hint = \"done\";\n")
        << QByteArray("    Hint = \"done\";\n    Position = 40;\n");
    QTest::newRow("the control a label names")
        << "Label1" << "FocusControl" << QStringList{"Edit1"} << QByteArray("    Caption = \"&Name\";\n")
        << QByteArray("    Caption = \"&Name\";\n    FocusControl = @Edit1;\n");
    QTest::newRow("a password's character") << "Edit1" << "PasswordChar" << QStringList{"*"} << QByteArray("    TabOrder = 0;\n")
                                            << QByteArray("    TabOrder = 0;\n    PasswordChar = \"*\";\n");
    // The brace in the pattern singles out the picture's block, because the radio group's Height =
    // 105 is followed by its Caption.
    QTest::newRow("a picture typed") << "Image1" << "Picture" << QStringList{"art/logo.png"} << QByteArray("    Height = 105;\n  }\n")
                                     << QByteArray("    Height = 105;\n    Picture = \"art/logo.png\";\n  }\n");
    // The panel's Text line is replaced in place, not added after.
    QTest::newRow("a status panel's text") << "StatusPanel1" << "Text" << QStringList{"Ready now"}
                                           << QByteArray("      Text = \"Ready\";\n") << QByteArray("      Text = \"Ready now\";\n");
    QTest::newRow("a status panel's width") << "StatusPanel1" << "Width" << QStringList{"120"} << QByteArray("      Text = \"Ready\";\n")
                                            << QByteArray("      Text = \"Ready\";\n      Width = 120;\n");
    QTest::newRow("a status panel's alignment")
        << "StatusPanel1" << "Alignment" << QStringList{"taCenter"} << QByteArray("      Text = \"Ready\";\n")
        << QByteArray("      Text = \"Ready\";\n      Alignment = taCenter;\n");
    QTest::newRow("a status panel's bevel") << "StatusPanel1" << "Bevel" << QStringList{"pbRaised"} << QByteArray("      Text = \"Ready\";\n")
                                            << QByteArray("      Text = \"Ready\";\n      Bevel = pbRaised;\n");
}

// Edits one setting through its field as a person would. It then checks the text, the page shown
// again and the undo.
void DesignerDialogTest::eachNewTypeOfSettingIsEditedAsText()
{
    QFETCH(QString, object);
    QFETCH(QString, path);
    QFETCH(QStringList, given);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    Dialog g;
    // A picture is read where it is named, so the file it names is there.
    if (path == QLatin1String("Picture")) {
        // The picture's path under the folder. Its art folder is made before the file is saved.
        const QString picture = QDir(g.folder()).filePath(given.front());
        QVERIFY(QDir(g.folder()).mkpath(QFileInfo(picture).path()));
        QImage dot(4, 4, QImage::Format_RGB32);
        dot.fill(Qt::red);
        // The image is saved in the format its suffix names.
        QVERIFY(dot.save(picture));
    }
    g.designer->select({object});
    // The page's field for the setting. It is a combo box, a list of lines or a single field, as
    // the branches below take it.
    QWidget* field = g.panel().editor(path);
    QVERIFY2(field, qPrintable(path));
    // With the focus on the field, the keys keyInPanel sends go to it.
    field->setFocus(Qt::TabFocusReason);
    QString shown;
    if (auto* box = qobject_cast<QComboBox*>(field)) {
        // Chosen from the list, as a click on its row does.
        const int at = box->findText(given.front());
        QVERIFY2(at >= 0, qPrintable(given.front()));
        box->setCurrentIndex(at);
        // Qt sends activated only for a person's choice, not for setCurrentIndex, so it is sent
        // here by hand.
        emit box->activated(at);
        shown = given.front();
    } else if (qobject_cast<QPlainTextEdit*>(field)) {
        // A line an item, taken as Tab leaves the field.
        g.keyInPanel(Qt::Key_A, Qt::ControlModifier);
        for (qsizetype i = 0; i < given.size(); ++i) {
            if (i > 0)
                g.keyInPanel(Qt::Key_Return);
            QTest::keyClicks(g.panel().focusWidget(), given[i]);
        }
        // Tab leaves the field, which takes the lines as they stand.
        g.keyInPanel(Qt::Key_Tab);
        shown = given.join(QLatin1Char('\n'));
    } else {
        g.keyInPanel(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(g.panel().focusWidget(), given.front());
        // Return takes the single line or the spin box's number.
        g.keyInPanel(Qt::Key_Return);
        shown = given.front();
    }
    // The edit can come after events are processed, so the check waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(g.text() != g.original[0], kPatienceMs);
    QVERIFY2(g.designer->message().isEmpty(), qPrintable(g.designer->message()));
    COMPARE_TEXT(g.text(), replaced(g.original[0], from, to));
    // The page filled again shows what the text now says.
    QTRY_VERIFY_WITH_TIMEOUT(g.panel().editor(path) && g.panel().editor(path) != field, kPatienceMs);
    QWidget* now = g.panel().editor(path);
    QString showing;
    // Reads each kind of field as text. A field of none of these kinds leaves showing empty.
    if (auto* box = qobject_cast<QComboBox*>(now))
        showing = box->currentText();
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(now))
        showing = lines->toPlainText();
    else if (auto* spin = qobject_cast<QSpinBox*>(now))
        showing = QString::number(spin->value());
    else if (auto* line = qobject_cast<QLineEdit*>(now))
        showing = line->text();
    // The page must show what was given: the list joined by newlines, the member's or control's
    // name, or the number.
    QCOMPARE(showing, shown);
    g.undoAll();
    QCOMPARE(g.text(), g.original[0]);
}

void DesignerDialogTest::aLabelNamesOnlyAControlThatTakesTheFocus()
{
    // A reference of no fixed kind: the controls that can hold the focus, not what is drawn on
    // its parent (labels, bars, pictures) nor a bar's panels.
    Dialog g;
    g.designer->select({QStringLiteral("Label1")});
    // The field for a reference is a combo box of names.
    auto* box = qobject_cast<QComboBox*>(g.panel().editor(QStringLiteral("FocusControl")));
    QVERIFY(box);
    QStringList listed;
    for (int i = 0; i < box->count(); ++i)
        listed << box->itemText(i);
    // An empty row comes first, then the controls in the order the text states them.
    QCOMPARE(listed, (QStringList{QString(), "Edit1", "ComboBox1", "ListBox1", "RadioGroup1", "TrackBar1", "ScrollBar1"}));
}

void DesignerDialogTest::aPictureIsChosenRelativeToTheFolder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("written");
    // The file is put where it says under the folder, and written is what the description should
    // then state, relative to the folder.
    QTest::newRow("beside the description") << "logo.png" << true << QByteArray("logo.png");
    QTest::newRow("in a folder under it") << "art/logo.jpg" << true << QByteArray("art/logo.jpg");
    // When the dialog is cancelled, nothing is written.
    QTest::newRow("the dialog cancelled") << "logo.png" << false << QByteArray();
}

// Goes through the Choose button's file dialog, accepted or cancelled, and checks the name written
// relative to the description's folder.
void DesignerDialogTest::aPictureIsChosenRelativeToTheFolder()
{
    QFETCH(QString, file);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, written);
    Dialog g;
    // The art folder is made in every case, so the second row's file can be saved.
    QVERIFY(QDir(g.folder()).mkpath(QStringLiteral("art")));
    const QString picture = QDir(g.folder()).filePath(file);
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    // Saved in the format its suffix names, PNG or JPEG.
    QVERIFY(dot.save(picture));
    g.designer->select({QStringLiteral("Image1")});
    QWidget* field = g.panel().editor(QStringLiteral("Picture"));
    QVERIFY(qobject_cast<QLineEdit*>(field));
    // The Choose button sits beside the field in the same parent and is found by its object name.
    auto* choose = field->parentWidget()->findChild<QPushButton*>(QStringLiteral("choose"));
    QVERIFY(choose);
    QCOMPARE(choose->text(), QStringLiteral("Choose…"));
    QTest::mouseClick(choose, Qt::LeftButton);
    QFileDialog* dialog = nullptr;
    // After the click, the dialog is looked for among the panel's children and waited on until it
    // is shown.
    QTRY_VERIFY_WITH_TIMEOUT((dialog = g.panel().findChild<QFileDialog*>()) && dialog->isVisible(), kPatienceMs);
    QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Pictures (*.png *.jpg *.jpeg *.svg)")});
    // Canonical paths are compared, so a temporary folder reached through a link still compares
    // equal.
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(g.folder()).canonicalPath());
    if (!accepted) {
        dialog->reject();
        // A short wait lets anything the rejection sets off happen before the text is checked as
        // unchanged.
        QTest::qWait(50);
        QCOMPARE(g.text(), g.original[0]);
        return;
    }
    // The file is selected by its full path, yet the text must state it relative to the folder.
    dialog->selectFile(picture);
    // As its Open button does.
    static_cast<QDialog*>(dialog)->accept();
    QTRY_VERIFY_WITH_TIMEOUT(g.text() != g.original[0], kPatienceMs);
    // The picture line goes after Image1's height. The next control's name in the pattern pins it
    // to that block.
    COMPARE_TEXT(g.text(), replaced(g.original[0], "    Height = 105;\n  }\n  StatusBar1",
                                    "    Height = 105;\n    Picture = \"" + written + "\";\n  }\n  StatusBar1"));
    // The page, filled again, shows the relative name too.
    QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<QLineEdit*>(g.panel().editor(QStringLiteral("Picture")))->text(),
                              QString::fromUtf8(written), kPatienceMs);
    g.undoAll();
    QCOMPARE(g.text(), g.original[0]);
}

WINDOW_TEST_MAIN(DesignerDialogTest)

#include "DesignerDialogTest.moc"
