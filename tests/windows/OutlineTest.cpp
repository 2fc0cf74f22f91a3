// The designer's outline of a window with containers, pages, a timer and menus of items: its rows
// as the text nests the components, kept up after each edit and each save of another editor; the
// selection shared with the window; and menu items added, removed, put in order and edited there,
// each edit comparing the file's exact text, in the window's file and in a layer, and undone to
// the bytes.

#include "DesignerFixture.h"

#include "tools/formview/DesignPanel.h"
#include "tools/formview/Designer.h"
#include "tools/formview/Outline.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace designertest;
using namespace formview;

namespace {

// Upper bound, in milliseconds, for each QTRY wait below, where the outline, the text or the
// preview catch up with a change only after the event loop has run.
constexpr int kPatienceMs = 10000;

// Every test starts from these exact bytes, and each expected text is built from them with
// replaced(), so a change here must keep every substring those calls search for. The line comment
// inside MainMenu1's parent gets no row of its own in kRows. Form1's settings, such as Menu, get
// none either.
const QByteArray kWindow = "Form1: TForm1 {\n"
                           "  Width = 420;\n"
                           "  Height = 300;\n"
                           "  Caption = \"outline\";\n"
                           "  Menu = @MainMenu1;\n"
                           "\n"
                           "  Panel1: TPanel {\n"
                           "    Left = 8;\n"
                           "    Top = 8;\n"
                           "    Width = 200;\n"
                           "    Height = 60;\n"
                           "    Caption = \"\";\n"
                           "    Button1: TButton { Left = 10; Top = 10; Width = 75; Height = 25; Caption = \"&One\"; }\n"
                           "  }\n"
                           "  GroupBox1: TGroupBox {\n"
                           "    Left = 8;\n"
                           "    Top = 80;\n"
                           "    Width = 200;\n"
                           "    Height = 80;\n"
                           "    Caption = \"&Group\";\n"
                           "    RadioButton1: TRadioButton { Left = 8; Top = 4; Width = 113; Height = 17; Caption = \"a\"; Checked = true; }\n"
                           "    RadioButton2: TRadioButton { Left = 8; Top = 24; Width = 113; Height = 17; Caption = \"b\"; }\n"
                           "  }\n"
                           "  PageControl1: TPageControl {\n"
                           "    Left = 216;\n"
                           "    Top = 8;\n"
                           "    Width = 190;\n"
                           "    Height = 150;\n"
                           "    TabSheet1: TTabSheet {\n"
                           "      Caption = \"&First\";\n"
                           "      Edit1: TEdit { Left = 4; Top = 4; Width = 121; Height = 21; }\n"
                           "    }\n"
                           "    TabSheet2: TTabSheet { Caption = \"&Second\"; }\n"
                           "  }\n"
                           "  Timer1: TTimer {}\n"
                           "  // The window's menu bar.\n"
                           "  MainMenu1: TMainMenu {\n"
                           "    FileItem: TMenuItem {\n"
                           "      Caption = \"&File\";\n"
                           "      OpenItem: TMenuItem { Caption = \"&Open\"; ShortCut = \"Ctrl+O\"; }\n"
                           "      Separator1: TMenuItem { Caption = \"-\"; }\n"
                           "      QuitItem: TMenuItem { Caption = \"&Quit\"; }\n"
                           "    }\n"
                           "    HelpItem: TMenuItem { Caption = \"&Help\"; }\n"
                           "  }\n"
                           "  PopupMenu1: TPopupMenu {\n"
                           "    CopyItem: TMenuItem { Caption = \"&Copy\"; }\n"
                           "  }\n"
                           "}\n";

// Puts EditItem, with CutItem inside it, after FileItem in MainMenu1. In the layered outline these
// two rows therefore come after FileItem's whole subtree (after QuitItem) and before HelpItem.
const QByteArray kLayer = "change Form1 {\n"
                          "  change MainMenu1 {\n"
                          "    insert after FileItem {\n"
                          "      EditItem: TMenuItem {\n"
                          "        Caption = \"&Edit\";\n"
                          "        CutItem: TMenuItem { Caption = \"Cu&t\"; }\n"
                          "      }\n"
                          "    }\n"
                          "  }\n"
                          "}\n";

// One row per component, in document order, indented two spaces a level. Only TMenuItem rows add
// the caption in quotes. There are 19 rows here, and 21 once the layer's two items are added.
const QStringList kRows{
    "Form1: TForm1",
    "  Panel1: TPanel",
    "    Button1: TButton",
    "  GroupBox1: TGroupBox",
    "    RadioButton1: TRadioButton",
    "    RadioButton2: TRadioButton",
    "  PageControl1: TPageControl",
    "    TabSheet1: TTabSheet",
    "      Edit1: TEdit",
    "    TabSheet2: TTabSheet",
    "  Timer1: TTimer",
    "  MainMenu1: TMainMenu",
    "    FileItem: TMenuItem \"&File\"",
    "      OpenItem: TMenuItem \"&Open\"",
    "      Separator1: TMenuItem \"-\"",
    "      QuitItem: TMenuItem \"&Quit\"",
    "    HelpItem: TMenuItem \"&Help\"",
    "  PopupMenu1: TPopupMenu",
    "    CopyItem: TMenuItem \"&Copy\"",
};

// A folder made before the session over it and removed after.
struct Folder {
    // Folder is listed before Session among Outlining's bases, so this directory exists before
    // Session's constructor writes into it, and it is removed only after Session is gone.
    QTemporaryDir dir;
};

// The window, and the layer over it where `layered`, in a folder of their own, in design mode
// with the panel active, editing the last file.
class Outlining : private Folder, public Session {
public:
    // Writes kWindow, and kLayer when layered, into the folder's directory and hands the paths to
    // Session. Reading `dir` here is valid because the Folder base is built first.
    explicit Outlining(bool layered)
        : Session(layered ? QStringList{written(dir, "outline.window", kWindow), written(dir, "menus.layer", kLayer)}
                          : QStringList{written(dir, "outline.window", kWindow)})
    {
        // QTest's mouse and key events below need the panel to be the active window. A timeout
        // only warns, and the comparisons that follow then fail on their own.
        panel().activateWindow();
        if (!QTest::qWaitForWindowActive(&panel()))
            qWarning("the panel did not become active");
    }

    DesignPanel& panel() const { return *designer->panel(); }
    QTreeWidget* tree() const { return panel().outline()->tree(); }

    // Each row's text, indented two spaces a level.
    QStringList rows() const
    {
        // QTreeWidgetItemIterator visits rows parent first, then children, which matches kRows'
        // order. Each row's depth is found by counting its parents: Edit1 has TabSheet1,
        // PageControl1 and Form1 above it, so depth 3 gives six spaces.
        QStringList out;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                ++depth;
            out << QString(2 * depth, QLatin1Char(' ')) + (*it)->text(0);
        }
        return out;
    }
    // Unindented texts of the selected rows, in tree order rather than the order they were
    // selected in.
    QStringList selectedRows() const
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(tree(), QTreeWidgetItemIterator::Selected); *it; ++it)
            out << (*it)->text(0);
        return out;
    }
    // Matches on "name: " rather than on the bare name, so "Edit1" cannot stop at an "EditItem"
    // row. A missing row ends the whole test run through qFatal, which does not return.
    QTreeWidgetItem* row(const QString& name) const
    {
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            if ((*it)->text(0).startsWith(name + QStringLiteral(": ")))
                return *it;
        qFatal("no row for %s", qPrintable(name));
    }
    // Scrolls first, because a row outside the viewport would have no usable rectangle. The click
    // lands at the row's centre in viewport coordinates.
    void clickRow(const QString& name, Qt::KeyboardModifiers mods = {}) const
    {
        QTreeWidgetItem* it = row(name);
        tree()->scrollToItem(it);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, mods, tree()->visualItemRect(it).center());
    }
    void keyInTree(int key, Qt::KeyboardModifiers mods = {}) const { QTest::keyClick(tree(), Qt::Key(key), mods); }
};

// Takes `rows` by value so kRows stays untouched, and `after` must match a row's full text,
// indentation included. The added rows go in order right after it. For example, with QuitItem at
// index 15, EditItem lands at 16 and CutItem at 17, which pushes HelpItem to 18.
QStringList withRows(QStringList rows, const QString& after, const QStringList& added)
{
    const qsizetype at = rows.indexOf(after);
    if (at < 0)
        qFatal("no row %s", qPrintable(after));
    for (qsizetype i = 0; i < added.size(); ++i)
        rows.insert(at + 1 + i, added[i]);
    return rows;
}

}  // namespace

class OutlineTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so no form focused by an earlier test carries over into the
    // next.
    void init() { TApplication::instance()->setFocusedForm(nullptr); }

    void rowsNestAsTheFilesDo_data()
    {
        QTest::addColumn<bool>("layered");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("the window") << false << kRows;
        QTest::newRow("with the layer's items in their places")
            << true
            << withRows(kRows, "      QuitItem: TMenuItem \"&Quit\"",
                        {"    EditItem: TMenuItem \"&Edit\"", "      CutItem: TMenuItem \"Cu&t\""});
    }

    // Compares the whole list, so order, nesting and captions are all checked together.
    void rowsNestAsTheFilesDo()
    {
        QFETCH(bool, layered);
        QFETCH(QStringList, expected);
        Outlining o(layered);
        QCOMPARE(o.rows(), expected);
    }

    // The outline learns of the save only asynchronously, hence the QTRY. AboutItem appears one
    // level below HelpItem, at six spaces.
    void anotherEditorsSaveIsShown()
    {
        Outlining o(false);
        QVERIFY(saveAsAnEditorDoes(o.files[0], replaced(kWindow, "    HelpItem: TMenuItem { Caption = \"&Help\"; }\n",
                                                        "    HelpItem: TMenuItem {\n"
                                                        "      Caption = \"&Help\";\n"
                                                        "      AboutItem: TMenuItem { Caption = \"&About\"; }\n"
                                                        "    }\n")));
        QTRY_COMPARE_WITH_TIMEOUT(o.rows(),
                                  withRows(kRows, "    HelpItem: TMenuItem \"&Help\"", {"      AboutItem: TMenuItem \"&About\""}),
                                  kPatienceMs);
    }

    void theSelectionIsOneWithTheWindows()
    {
        Outlining o(false);
        // A row of a component the window shows nothing of to click, and its settings to edit.
        o.clickRow("OpenItem");
        // A row click alone sets the designer's selection, even for a menu item that has nothing
        // in the window to click.
        QCOMPARE(o.designer->selection(), QStringList{"OpenItem"});
        // The null check guards the dereference on the next line. The ShortCut editor after it is
        // used without one.
        auto* caption = qobject_cast<QLineEdit*>(o.panel().editor("Caption"));
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral("&Open"));
        QCOMPARE(qobject_cast<QLineEdit*>(o.panel().editor("ShortCut"))->text(), QStringLiteral("Ctrl+O"));

        // Ctrl adds rows, in the order of the rows whatever the order of the clicks.
        o.clickRow("Timer1", Qt::ControlModifier);
        // OpenItem was clicked first, but Timer1's row (index 10) comes before OpenItem's (index
        // 13), so Timer1 leads.
        QCOMPARE(o.designer->selection(), (QStringList{"Timer1", "OpenItem"}));

        // What is selected in the window is selected here, nested or not.
        o.designer->select({"Edit1"});
        QCOMPARE(o.selectedRows(), QStringList{"Edit1: TEdit"});
        // Selecting from the designer also moves the tree's current item, which the arrow keys
        // start from.
        QCOMPARE(o.tree()->currentItem(), o.row("Edit1"));
        // Clicks go to the window here, not to the tree; Shift adds GroupBox1 to Panel1.
        o.click("Panel1");
        QCOMPARE(o.selectedRows(), QStringList{"Panel1: TPanel"});
        o.click("GroupBox1", Qt::ShiftModifier);
        QCOMPARE(o.selectedRows(), (QStringList{"Panel1: TPanel", "GroupBox1: TGroupBox"}));

        // The arrows walk the rows, and the selection with them.
        o.designer->select({"Form1"});
        // From Form1, Down enters its first child and then Panel1's child, so the walk follows the
        // expanded tree rather than staying among siblings.
        o.keyInTree(Qt::Key_Down);
        QCOMPARE(o.designer->selection(), QStringList{"Panel1"});
        o.keyInTree(Qt::Key_Down);
        QCOMPARE(o.designer->selection(), QStringList{"Button1"});
        QVERIFY(o.allAsTheyWere());
    }

    // Tab from the palette lands on the tree, and Backtab returns to the palette.
    void tabReachesTheOutlineFromThePalette()
    {
        Outlining o(false);
        QListWidget* palette = o.panel().palette();
        palette->setFocus(Qt::TabFocusReason);
        QTest::keyClick(palette, Qt::Key_Tab);
        QCOMPARE(o.panel().focusWidget(), o.tree());
        QTest::keyClick(o.tree(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(o.panel().focusWidget(), palette);
        // Going through selects nothing.
        QVERIFY(o.designer->selection().isEmpty());
    }

    // Each row clicks `selected`, sends `key` with `mods`, and gives the exact text expected
    // afterwards, the message shown (empty when none) and the rows selected once the edit has
    // landed.
    void menuItemsAreEditedThere_data()
    {
        QTest::addColumn<bool>("layered");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("selectedAfter");

        // Modifiers are stored as a plain int and turned back into Qt::KeyboardModifiers when the
        // key is sent.
        const int alt = int(Qt::AltModifier);
        // The text and the row that a newly inserted item gets.
        const QByteArray added = "MenuItem1: TMenuItem { Caption = \"MenuItem1\"; }";
        const QString addedRow = "MenuItem1: TMenuItem \"MenuItem1\"";

        // Insert on a menu appends the new item as its last child, on its own line at the
        // indentation of the menu's children.
        QTest::newRow("an item into a menu")
            << false << "MainMenu1" << int(Qt::Key_Insert) << 0
            << replaced(kWindow, "    HelpItem: TMenuItem { Caption = \"&Help\"; }\n",
                        "    HelpItem: TMenuItem { Caption = \"&Help\"; }\n    " + added + "\n")
            << QString() << QStringList{addedRow};
        // QuitItem is written on one line, so giving it a child rewrites it as a block, with its
        // caption on its own line and then the new item.
        QTest::newRow("a submenu's first item")
            << false << "QuitItem" << int(Qt::Key_Insert) << 0
            << replaced(kWindow, "      QuitItem: TMenuItem { Caption = \"&Quit\"; }\n",
                        "      QuitItem: TMenuItem {\n"
                        "        Caption = \"&Quit\";\n"
                        "        " + added + "\n"
                        "      }\n")
            << QString() << QStringList{addedRow};
        QTest::newRow("an item into a popup menu")
            << false << "PopupMenu1" << int(Qt::Key_Insert) << 0
            << replaced(kWindow, "    CopyItem: TMenuItem { Caption = \"&Copy\"; }\n",
                        "    CopyItem: TMenuItem { Caption = \"&Copy\"; }\n    " + added + "\n")
            << QString() << QStringList{addedRow};
        // Delete drops the item's whole line and leaves nothing selected.
        QTest::newRow("a separator removed")
            << false << "Separator1" << int(Qt::Key_Delete) << 0
            << replaced(kWindow, "      Separator1: TMenuItem { Caption = \"-\"; }\n", "") << QString() << QStringList();
        // Alt+Up swaps QuitItem with the sibling before it, Separator1, moving whole lines.
        QTest::newRow("an item up")
            << false << "QuitItem" << int(Qt::Key_Up) << alt
            << replaced(kWindow,
                        "      Separator1: TMenuItem { Caption = \"-\"; }\n      QuitItem: TMenuItem { Caption = \"&Quit\"; }\n",
                        "      QuitItem: TMenuItem { Caption = \"&Quit\"; }\n      Separator1: TMenuItem { Caption = \"-\"; }\n")
            << QString() << QStringList{"QuitItem: TMenuItem \"&Quit\""};
        // Alt+Down carries FileItem's whole block, its items included, past HelpItem.
        QTest::newRow("a menu down, with its items")
            << false << "FileItem" << int(Qt::Key_Down) << alt
            << replaced(kWindow,
                        "    FileItem: TMenuItem {\n"
                        "      Caption = \"&File\";\n"
                        "      OpenItem: TMenuItem { Caption = \"&Open\"; ShortCut = \"Ctrl+O\"; }\n"
                        "      Separator1: TMenuItem { Caption = \"-\"; }\n"
                        "      QuitItem: TMenuItem { Caption = \"&Quit\"; }\n"
                        "    }\n"
                        "    HelpItem: TMenuItem { Caption = \"&Help\"; }\n",
                        "    HelpItem: TMenuItem { Caption = \"&Help\"; }\n"
                        "    FileItem: TMenuItem {\n"
                        "      Caption = \"&File\";\n"
                        "      OpenItem: TMenuItem { Caption = \"&Open\"; ShortCut = \"Ctrl+O\"; }\n"
                        "      Separator1: TMenuItem { Caption = \"-\"; }\n"
                        "      QuitItem: TMenuItem { Caption = \"&Quit\"; }\n"
                        "    }\n")
            << QString() << QStringList{"FileItem: TMenuItem \"&File\""};
        QTest::newRow("the first item up is no edit")
            << false << "OpenItem" << int(Qt::Key_Up) << alt << kWindow << QString()
            << QStringList{"OpenItem: TMenuItem \"&Open\""};
        // The refusals leave the text unchanged, show this message and keep the clicked row
        // selected.
        QTest::newRow("no item into a panel")
            << false << "Panel1" << int(Qt::Key_Insert) << 0 << kWindow
            << "Select a menu or a status bar to add an item or a panel to, or an item to add a submenu's item to." << QStringList{"Panel1: TPanel"};
        QTest::newRow("the window stays")
            << false << "Form1" << int(Qt::Key_Delete) << 0 << kWindow << "The window itself cannot be removed."
            << QStringList{"Form1: TForm1"};

        // HelpItem belongs to the window below, so the new item goes into a "change HelpItem"
        // block added after the insert block. The pattern is the closing lines at the end of
        // kLayer.
        QTest::newRow("an item into an item of the window below")
            << true << "HelpItem" << int(Qt::Key_Insert) << 0
            << replaced(kLayer, "    }\n  }\n}\n",
                        "    }\n"
                        "    change HelpItem {\n"
                        "      " + added + "\n"
                        "    }\n"
                        "  }\n"
                        "}\n")
            << QString() << QStringList{addedRow};
        // EditItem is defined in the layer itself, so the new item is written straight inside it,
        // after CutItem.
        QTest::newRow("an item into the layer's own")
            << true << "EditItem" << int(Qt::Key_Insert) << 0
            << replaced(kLayer, "        CutItem: TMenuItem { Caption = \"Cu&t\"; }\n",
                        "        CutItem: TMenuItem { Caption = \"Cu&t\"; }\n        " + added + "\n")
            << QString() << QStringList{addedRow};
        // EditItem sits between FileItem and HelpItem, so moving it down rewrites its anchor to
        // follow HelpItem. Moving it up (the next row) anchors it before FileItem instead.
        QTest::newRow("the layer's item after the last of the window below")
            << true << "EditItem" << int(Qt::Key_Down) << alt
            << replaced(kLayer, "insert after FileItem", "insert after HelpItem") << QString()
            << QStringList{"EditItem: TMenuItem \"&Edit\""};
        QTest::newRow("the layer's item before the first of the window below")
            << true << "EditItem" << int(Qt::Key_Up) << alt
            << replaced(kLayer, "insert after FileItem", "insert before FileItem") << QString()
            << QStringList{"EditItem: TMenuItem \"&Edit\""};
        // With its only child gone, EditItem is written back on one line.
        QTest::newRow("the layer's item removed")
            << true << "CutItem" << int(Qt::Key_Delete) << 0
            << replaced(kLayer, "      EditItem: TMenuItem {\n        Caption = \"&Edit\";\n        CutItem: TMenuItem { Caption = \"Cu&t\"; }\n      }\n",
                        "      EditItem: TMenuItem { Caption = \"&Edit\"; }\n")
            << QString() << QStringList();
        QTest::newRow("an item of the window below stays in its place")
            << true << "HelpItem" << int(Qt::Key_Up) << alt << kLayer
            << "'HelpItem' is part of the window below this layer, and a layer can change a control but has no way to put "
               "it elsewhere among its siblings"
            << QStringList{"HelpItem: TMenuItem \"&Help\""};
        QTest::newRow("an item of the window below stays")
            << true << "OpenItem" << int(Qt::Key_Delete) << 0 << kLayer
            << "'OpenItem' is part of the window below this layer, and a layer can change a control but has no way to "
               "remove it"
            << QStringList{"OpenItem: TMenuItem \"&Open\""};
    }

    // The same steps for every data row: click, send the key, compare the exact text and message,
    // wait for the rows, check that each component still has one row, then undo back to the
    // original bytes.
    void menuItemsAreEditedThere()
    {
        QFETCH(bool, layered);
        QFETCH(QString, selected);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QByteArray, expected);
        QFETCH(QString, message);
        QFETCH(QStringList, selectedAfter);

        Outlining o(layered);
        // Taken before any edit, so the undo at the end can be checked byte for byte.
        const QByteArray before = o.text();
        o.clickRow(selected);
        QCOMPARE(o.designer->selection(), QStringList{selected});
        o.keyInTree(key, Qt::KeyboardModifiers(mods));
        QCOMPARE(o.text(), expected);
        QCOMPARE(o.designer->message(), message);
        // The message must reach both the designer and the panel's message line.
        QCOMPARE(o.panel().messageLine()->text(), message);
        // The rows follow the edit, what it made or moved selected there.
        QTRY_COMPARE_WITH_TIMEOUT(o.selectedRows(), selectedAfter, kPatienceMs);
        // Counts every component in the designer's window model, nested ones included, and
        // requires exactly one row for each. After a removal, both counts drop by one.
        const desc::Component* window = o.designer->window();
        QVERIFY(window);
        qsizetype shown = 0;
        std::function<void(const desc::Component&)> count = [&](const desc::Component& c) {
            ++shown;
            for (const desc::Component& child : c.children)
                count(child);
        };
        count(*window);
        QCOMPARE(o.rows().size(), shown);
        // Something is left to undo only when the text actually changed, so refused or no-op keys
        // must leave no undo step.
        QCOMPARE(o.designer->canUndo(), expected != before);

        o.undoAll();
        QCOMPARE(o.text(), before);
        // After undoing, the rows come back to 19, or to 21 with the layer's two items.
        QTRY_COMPARE_WITH_TIMEOUT(o.rows().size(), layered ? kRows.size() + 2 : kRows.size(), kPatienceMs);
        QVERIFY(o.allAsTheyWere());
    }

    // Each row gives the item to edit, the exact text after setting its Caption, ShortCut and
    // Checked, and the row that must then show the new caption.
    void anItemsSettingsAreEditedInTheInspector_data()
    {
        QTest::addColumn<bool>("layered");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("row");

        // In the window's file, the item's own line is rewritten, with Checked added after the
        // existing settings.
        QTest::newRow("in the window's file")
            << false << "OpenItem"
            << replaced(kWindow, "OpenItem: TMenuItem { Caption = \"&Open\"; ShortCut = \"Ctrl+O\"; }",
                        "OpenItem: TMenuItem { Caption = \"&Open...\"; ShortCut = \"Ctrl+Shift+O\"; Checked = true; }")
            << "      OpenItem: TMenuItem \"&Open...\"";
        // OpenItem belongs to the window below, so the layer gains a change block nested under
        // FileItem, holding only the three settings that changed.
        QTest::newRow("an item of the window below, in a layer")
            << true << "OpenItem"
            << replaced(kLayer, "    }\n  }\n}\n",
                        "    }\n"
                        "    change FileItem {\n"
                        "      change OpenItem { Caption = \"&Open...\"; ShortCut = \"Ctrl+Shift+O\"; Checked = true; }\n"
                        "    }\n"
                        "  }\n"
                        "}\n")
            << "      OpenItem: TMenuItem \"&Open...\"";
        // CutItem is defined in the layer, so its own line is rewritten in place, and its caption
        // is replaced outright.
        QTest::newRow("the layer's own item")
            << true << "CutItem"
            << replaced(kLayer, "CutItem: TMenuItem { Caption = \"Cu&t\"; }",
                        "CutItem: TMenuItem { Caption = \"&Open...\"; ShortCut = \"Ctrl+Shift+O\"; Checked = true; }")
            << "      CutItem: TMenuItem \"&Open...\"";
    }

    void anItemsSettingsAreEditedInTheInspector()
    {
        QFETCH(bool, layered);
        QFETCH(QString, item);
        QFETCH(QByteArray, expected);
        QFETCH(QString, row);

        Outlining o(layered);
        const QByteArray before = o.text();
        o.clickRow(item);
        // Selecting all before typing replaces the whole old value, and Return commits it. A
        // QVERIFY failure here returns only from the lambda.
        const auto type = [&](const char* path, const QString& value) {
            auto* field = qobject_cast<QLineEdit*>(o.panel().editor(path));
            QVERIFY(field);
            field->setFocus(Qt::TabFocusReason);
            field->selectAll();
            QTest::keyClicks(field, value);
            QTest::keyClick(field, Qt::Key_Return);
        };
        // Each edit is waited for until the text has changed before the next one starts, so the
        // three edits reach the text one by one and in order.
        const QByteArray was = o.text();
        type("Caption", "&Open...");
        QTRY_VERIFY_WITH_TIMEOUT(o.text() != was, kPatienceMs);
        const QByteArray captioned = o.text();
        type("ShortCut", "Ctrl+Shift+O");
        QTRY_VERIFY_WITH_TIMEOUT(o.text() != captioned, kPatienceMs);
        const QByteArray shortcut = o.text();
        auto* checked = qobject_cast<QCheckBox*>(o.panel().editor("Checked"));
        QVERIFY(checked);
        // OpenItem and CutItem start with no Checked, so one click gives the "Checked = true" that
        // the expected text holds.
        checked->click();
        QTRY_VERIFY_WITH_TIMEOUT(o.text() != shortcut, kPatienceMs);
        QCOMPARE(o.text(), expected);
        QVERIFY(o.rows().contains(row));
        // Editing settings in the inspector leaves the selection on the item.
        QCOMPARE(o.designer->selection(), QStringList{item});

        // Every edit step is undone, and the text must come back to the exact original bytes.
        o.undoAll();
        QCOMPARE(o.text(), before);
        QVERIFY(o.allAsTheyWere());
    }
};

WINDOW_TEST_MAIN(OutlineTest)
#include "OutlineTest.moc"
