// Combo boxes on a window of their own, an editable one and a read-only one: the keys that open
// and close the list and those that choose while it is closed, the mouse, the focus, the height
// their font gives them, what screen readers are told, and their faces against Qt's own style.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TComboBox.h"
#include "toolkit/kinds/TEdit.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QFontInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QStyleFactory>

#include <memory>

namespace {

// Edit1 comes first in the tab order; Drop is editable, Pick read-only, and Off turned off.
// Tall is given a height its font does not make, as Edit2 is beside it.
constexpr char kWindow[] = R"(Form1: TForm1 {
  Width = 420; Height = 300; Caption = "combo";
  Font.Name = "ＭＳ Ｐゴシック"; Font.Height = -12;
  Edit1: TEdit { Left = 8; Top = 8; Width = 121; Height = 21; TabOrder = 0; }
  Drop: TComboBox { Left = 8; Top = 40; Width = 145; Height = 21; TabOrder = 1;
    Items = ["Apple", "banana", "Cherry", "apricot"]; ItemIndex = 1; }
  Pick: TComboBox { Left = 8; Top = 72; Width = 145; Height = 21; TabOrder = 2; Style = csDropDownList;
    Items = ["Apple", "banana", "Cherry", "apricot"]; ItemIndex = 1; }
  Off: TComboBox { Left = 8; Top = 104; Width = 145; Height = 21; TabOrder = 3; Style = csDropDownList;
    Items = ["Apple"]; ItemIndex = 0; Enabled = false; }
  Tall: TComboBox { Left = 200; Top = 8; Width = 145; Height = 40; TabOrder = 4; Items = ["one", "two"]; }
  Edit2: TEdit { Left = 200; Top = 60; Width = 145; Height = 40; TabOrder = 5; }
}
)";

// Chooses where a key goes, because QTest::keyClick delivers it straight to the widget it is
// given: while a list is open, its focused item view (or the popup) must get Down, Enter and Esc,
// or they would reach the box under it. With no popup, the focused widget takes the key, and the
// window takes it when nothing has focus.
QWidget* keyTarget(QWidget& window)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget() ? QApplication::focusWidget() : &window;
}

// Presses each of `keys` as a person does: "Alt+Down", "End", "c".
void press(QWidget& window, const QString& keys)
{
    // Splitting on spaces and skipping empty parts means a doubled space presses nothing extra.
    // Each word is read as portable text and only its first combination is used: "Alt+Down" gives
    // Key_Down with the Alt modifier, "Shift+C" gives Key_C with Shift.
    for (const QString& k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QKeyCombination c = QKeySequence::fromString(k, QKeySequence::PortableText)[0];
        // A misspelt key name in a data row aborts the run rather than silently pressing nothing
        // and letting the row pass.
        if (c.key() == Qt::Key_unknown)
            qFatal("no key %s", qPrintable(k));
        // The target is looked up again for every key, since one key can open or close the list
        // and so change where the next must go.
        QTest::keyClick(keyTarget(window), c.key(), c.keyboardModifiers());
    }
}

// Counts the Enter and Esc presses that reach the window, where its buttons would take them.
class WindowKeys : public QObject {
public:
    int count = 0;
    // Returning false lets every key go on to the window as before; the filter only counts.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            // The comparison adds 1 or 0, so both Return and keypad Enter count, as does Esc, and
            // any other key adds nothing.
            count += key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
        }
        return false;
    }
};

// Each test builds its own Window, so a choice, item list or style changed by one test never
// reaches the next; the form goes away with the Window when the test function returns.
struct Window {
    std::unique_ptr<TForm> form = readForm(nullptr, kWindow);
    // Yields null when the name is missing or is not a combo box, so a wrong name fails at its
    // first use.
    TComboBox* combo(const char* name) const { return dynamic_cast<TComboBox*>(form->findComponent(QString::fromLatin1(name))); }
    void show() const
    {
        form->showWithState(ShowState::Normal);
        // The window must be active, not just exposed, for setFocus and the key presses to land.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
};

// Closes popups one at a time until none is active. Run after each test, it keeps a list left open
// by a failed test from catching the next test's keys through keyTarget.
void closeLists()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

}  // namespace

class ComboBoxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QStyle> qtStyle{QStyleFactory::create(QStringLiteral("Windows"))};

private slots:
    void cleanup() { closeLists(); }

    // Both boxes start on banana (index 1) of Apple, banana, Cherry, apricot. The index column is
    // -1 when the text matches no item, and the text is what the box shows afterwards.
    void keysChooseWhileTheListIsClosed_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");  // in the editable box; -1 for the read-only one
        QTest::newRow("read-only: Down") << "Pick" << "Down" << 2 << "Cherry" << -1;
        QTest::newRow("read-only: Up") << "Pick" << "Up" << 0 << "Apple" << -1;
        QTest::newRow("read-only: Up past the first") << "Pick" << "Up Up Up" << 0 << "Apple" << -1;
        QTest::newRow("read-only: End") << "Pick" << "End" << 3 << "apricot" << -1;
        QTest::newRow("read-only: End, Home") << "Pick" << "End Home" << 0 << "Apple" << -1;
        // A letter searches after the chosen item: from banana (1), "a" skips Apple and lands on
        // apricot (3).
        QTest::newRow("read-only: a letter, after the chosen one") << "Pick" << "a" << 3 << "apricot" << -1;
        // The second "a" finds nothing after apricot and wraps round to Apple (0).
        QTest::newRow("read-only: a letter again, round to the first") << "Pick" << "a a" << 0 << "Apple" << -1;
        // Quick letters build one prefix, "apr", which only apricot starts with, so the row ends
        // on 3 rather than cycling.
        QTest::newRow("read-only: more letters of one item") << "Pick" << "a p r" << 3 << "apricot" << -1;
        QTest::newRow("read-only: a capital finds either case") << "Pick" << "Shift+C" << 2 << "Cherry" << -1;
        QTest::newRow("read-only: no item of that letter") << "Pick" << "z" << 1 << "banana" << -1;
        QTest::newRow("read-only: Space opens nothing, chooses nothing") << "Pick" << "Space" << 1 << "banana" << -1;
        // The caret ends after the chosen text: 6 for "Cherry", 5 for "Apple" in the next row.
        QTest::newRow("editable: Down") << "Drop" << "Down" << 2 << "Cherry" << 6;
        QTest::newRow("editable: Up") << "Drop" << "Up" << 0 << "Apple" << 5;
        QTest::newRow("editable: Home moves the caret") << "Drop" << "Home" << 1 << "banana" << 0;
        QTest::newRow("editable: End moves the caret") << "Drop" << "Home End" << 1 << "banana" << 6;
        // "bananax" is no item's text, so the index becomes -1 while the caret sits after the
        // typed x at 7.
        QTest::newRow("editable: a letter is typed") << "Drop" << "End x" << -1 << "bananax" << 7;
        QTest::newRow("editable: typed back to an item's text") << "Drop" << "End x Backspace" << 1 << "banana" << 6;
        // Down from a text of no item still moves on from banana, the last chosen item, to Cherry.
        QTest::newRow("editable: Down from a typed text") << "Drop" << "End x Down" << 2 << "Cherry" << 6;
    }

    void keysChooseWhileTheListIsClosed()
    {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, caret);
        Window w;
        w.show();
        TComboBox* combo = w.combo(box.toLatin1());
        combo->setFocus(Qt::MouseFocusReason);
        QVERIFY(combo->hasFocus());
        press(*w.form, keys);
        // Every row must end with the list closed, so none of these keys (Space included) may open
        // it.
        QVERIFY(!combo->listShown());
        QCOMPARE(combo->ItemIndex(), index);
        QCOMPARE(combo->Text(), text);
        // Rows for the read-only box carry -1 and skip the caret check, since that box has no line
        // edit to ask.
        if (caret >= 0)
            QCOMPARE(combo->lineEdit()->cursorPosition(), caret);
        QVERIFY(combo->hasFocus());
    }

    void keysOpenAndCloseTheList_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::addColumn<int>("index");  // chosen after the close
        // Builds 2 boxes × (3 opening keys × 4 closing keys + 1 Enter row) = 26 rows. Each of the
        // 24 open and close rows expects index 1: the Down pressed inside the list is thrown away
        // when those keys close it.
        for (const char* box : {"Pick", "Drop"}) {
            for (const char* open : {"Alt+Down", "Alt+Up", "F4"})
                for (const char* close : {"Alt+Down", "Alt+Up", "F4", "Esc"})
                    QTest::addRow("%s: %s, Down, %s", box, open, close) << box << open << close << 1;
            // Only Enter keeps the item Down moved to, so this row alone expects 2.
            QTest::addRow("%s: Enter takes the item moved to", box) << box << "Alt+Down" << "Enter" << 2;
        }
    }

    void keysOpenAndCloseTheList()
    {
        QFETCH(QString, box);
        QFETCH(QString, open);
        QFETCH(QString, close);
        QFETCH(int, index);
        Window w;
        w.show();
        WindowKeys reached;
        // The filter sees only key events that arrive at the form itself; a key the box or its
        // list accepts never gets there.
        w.form->installEventFilter(&reached);
        TComboBox* combo = w.combo(box.toLatin1());
        int selects = 0;
        combo->OnSelect = [&](TObject*) { ++selects; };
        combo->setFocus(Qt::MouseFocusReason);
        press(*w.form, open);
        QTRY_VERIFY(combo->listShown());
        // Opening the list alone chooses nothing.
        QCOMPARE(combo->ItemIndex(), 1);
        press(*w.form, "Down");
        // Down moves within the open list without closing it.
        QVERIFY(combo->listShown());
        press(*w.form, close);
        QTRY_VERIFY(!combo->listShown());
        QCOMPARE(combo->ItemIndex(), index);
        // OnSelect fires once, and only in the Enter rows, where the choice changed; a close that
        // keeps banana fires it never.
        QCOMPARE(selects, index == 1 ? 0 : 1);
        // The key that closed the list went no further: no button of the window saw it.
        QCOMPARE(reached.count, 0);
        // Focus comes back from the popup only after it closes, possibly a few event loop turns
        // later, hence the wait.
        QTRY_VERIFY(combo->hasFocus());
    }

    void enterAndEscGoOnWhileTheListIsClosed()
    {
        // The other half of the rule above, so that it can fail: with the list closed, a
        // read-only box leaves Enter and Esc to the window.
        Window w;
        w.show();
        WindowKeys reached;
        w.form->installEventFilter(&reached);
        w.combo("Pick")->setFocus(Qt::MouseFocusReason);
        // Both keys reach the window (count 2) and neither changes the choice.
        press(*w.form, "Enter Esc");
        QCOMPARE(reached.count, 2);
        QCOMPARE(w.combo("Pick")->ItemIndex(), 1);
    }

    void theMouseOpensTheListAndChooses()
    {
        Window w;
        w.show();
        TComboBox* combo = w.combo("Pick");
        int selects = 0, changes = 0;
        combo->OnSelect = [&](TObject*) { ++selects; };
        combo->OnChange = [&](TObject*) { ++changes; };
        // The click lands 6 pixels in from the right edge, at half the box's height.
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
        QTRY_VERIFY(combo->listShown());
        // While the list is open, focus may be held by the popup, so either case passes.
        QVERIFY(combo->hasFocus() || QApplication::activePopupWidget());
        QAbstractItemView* list = combo->view();
        const QRect cherry = list->visualRect(list->model()->index(2, 0));
        // The pointer moves onto row 2 (Cherry) before the click, as a person's would.
        QTest::mouseMove(list->viewport(), cherry.center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cherry.center());
        QTRY_VERIFY(!combo->listShown());
        QCOMPARE(combo->Text(), QStringLiteral("Cherry"));
        QCOMPARE(selects, 1);
        // One click on a new item gives exactly one OnSelect and one OnChange.
        QCOMPARE(changes, 1);
        QTRY_VERIFY(combo->hasFocus());
    }

    void eventsAreThePersonsOnly()
    {
        Window w;
        w.show();
        TComboBox* combo = w.combo("Drop");
        int selects = 0, changes = 0;
        combo->OnSelect = [&](TObject*) { ++selects; };
        combo->OnChange = [&](TObject*) { ++changes; };
        // Setting the index, text, items and style from code raises no OnChange, as the next check
        // requires.
        combo->setItemIndex(2);
        combo->setText(QStringLiteral("typed"));
        combo->setItems({QStringLiteral("one"), QStringLiteral("two")});
        combo->setStyle(desc::ComboBoxStyle::csDropDownList);
        combo->setStyle(desc::ComboBoxStyle::csDropDown);
        QCOMPARE(changes, 0);
        combo->setFocus(Qt::MouseFocusReason);
        press(*w.form, "x y");
        QCOMPARE(combo->Text(), QStringLiteral("xy"));
        // Each typed letter is one change, and typing is never a selection.
        QCOMPARE(changes, 2);
        QCOMPARE(selects, 0);
        press(*w.form, "Down");
        // Down from "xy", which is no item, takes the first of the items set above, and counts as
        // one change and one select.
        QCOMPARE(combo->Text(), QStringLiteral("one"));
        QCOMPARE(changes, 3);
        QCOMPARE(selects, 1);
    }

    void theDescriptionsSettingsInAnyOrder_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        const QStringList given{"pear", "Fig", "apple"};
        const QStringList sorted{"apple", "Fig", "pear"};
        QTest::newRow("nothing chosen") << R"(Items = ["pear", "Fig", "apple"];)" << given << -1 << "";
        QTest::newRow("an index before its items") << R"(ItemIndex = 2; Items = ["pear", "Fig", "apple"];)" << given << 2 << "apple";
        QTest::newRow("an index after its items") << R"(Items = ["pear", "Fig", "apple"]; ItemIndex = 1;)" << given << 1 << "Fig";
        QTest::newRow("an editable box's own text") << R"(Items = ["pear", "Fig", "apple"]; Text = "plum";)" << given << -1 << "plum";
        QTest::newRow("a text before the items") << R"(Text = "plum"; Items = ["pear", "Fig", "apple"];)" << given << -1 << "plum";
        // The read-only box's text "fig" finds "Fig" regardless of case and chooses index 1, even
        // with the text set before the items exist.
        QTest::newRow("a read-only box's text chooses its item")
            << R"(Style = csDropDownList; Text = "fig"; Items = ["pear", "Fig", "apple"];)" << given << 1 << "Fig";
        // A read-only box keeps no text that names no item: after the style comes, the index is -1
        // and the text empty.
        QTest::newRow("a read-only box's text of no item")
            << R"(Items = ["pear", "Fig", "apple"]; Text = "plum"; Style = csDropDownList;)" << given << -1 << "";
        QTest::newRow("sorted before the items") << R"(Sorted = true; Items = ["pear", "Fig", "apple"]; ItemIndex = 0;)" << sorted << 0 << "apple";
        // Sorting after the index keeps index 0 and counts it in the sorted list, so it names
        // apple, not pear.
        QTest::newRow("sorted after the index: it counts in the sorted items")
            << R"(Items = ["pear", "Fig", "apple"]; ItemIndex = 0; Sorted = true;)" << sorted << 0 << "apple";
    }

    void theDescriptionsSettingsInAnyOrder()
    {
        QFETCH(QString, settings);
        QFETCH(QStringList, items);
        QFETCH(int, index);
        QFETCH(QString, text);
        // The row's settings are placed inside a one-box window as written, in their order; the
        // form is never shown, since only the read values are checked.
        const std::string window = "Form1: TForm1 { Width = 300; Height = 200;\n  Box: TComboBox { Left = 8; Top = 8; Width = 145; Height = 21; "
            + settings.toStdString() + " }\n}\n";
        auto form = readForm(nullptr, window);
        auto* combo = dynamic_cast<TComboBox*>(form->findComponent(QStringLiteral("Box")));
        QCOMPARE(combo->Items(), items);
        QCOMPARE(combo->ItemIndex(), index);
        QCOMPARE(combo->Text(), text);
    }

    void lengthAndCountOfTheList()
    {
        auto form = readForm(nullptr, R"(Form1: TForm1 { Width = 300; Height = 200;
  Box: TComboBox { Left = 8; Top = 8; Width = 145; Height = 21; MaxLength = 3; DropDownCount = 3;
    Items = ["a", "b", "c", "d", "e", "f"]; }
  Wide: TComboBox { Left = 8; Top = 40; Width = 145; Height = 21; Items = ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j"]; }
}
)");
        form->showWithState(ShowState::Normal);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto* box = dynamic_cast<TComboBox*>(form->findComponent(QStringLiteral("Box")));
        auto* wide = dynamic_cast<TComboBox*>(form->findComponent(QStringLiteral("Wide")));
        box->setFocus(Qt::MouseFocusReason);
        // MaxLength 3 keeps "wxy" and drops the z.
        press(*form, "w x y z");
        QCOMPARE(box->Text(), QStringLiteral("wxy"));
        // A style change keeps the limit for the new edit.
        box->setStyle(desc::ComboBoxStyle::csDropDownList);
        box->setStyle(desc::ComboBoxStyle::csDropDown);
        box->setFocus(Qt::MouseFocusReason);
        press(*form, "p q r s");
        QCOMPARE(box->Text(), QStringLiteral("pqr"));
        // Three rows shown of six, eight of ten by default.
        const auto shownRows = [](TComboBox* c) {
            c->showPopup();
            QAbstractItemView* list = c->view();
            // The number of rows shown is the viewport height divided by the first row's height,
            // with integer division dropping any part row.
            const int rows = list->viewport()->height() / list->visualRect(list->model()->index(0, 0)).height();
            c->hidePopup();
            return rows;
        };
        QCOMPARE(shownRows(box), 3);
        QCOMPARE(shownRows(wide), 8);
    }

    void tabComesInAndTheArrowsStay()
    {
        Window w;
        w.show();
        auto* edit = dynamic_cast<TEdit*>(w.form->findComponent(QStringLiteral("Edit1")));
        edit->setFocus(Qt::MouseFocusReason);
        // Tab goes to the window handle, not to a widget, so Qt's own focus chain picks the next
        // control.
        QTest::keyClick(w.form->windowHandle(), Qt::Key_Tab);
        TComboBox* drop = w.combo("Drop");
        QVERIFY(drop->hasFocus());
        // As an edit box's, its text is selected when the focus comes by the keys.
        QCOMPARE(drop->lineEdit()->selectedText(), QStringLiteral("banana"));
        QTest::keyClick(w.form->windowHandle(), Qt::Key_Tab);
        QVERIFY(w.combo("Pick")->hasFocus());
        // QKeySequence turns each key into the name press reads back. Up and Down change the
        // read-only box's choice, but none of the four may move the focus away.
        for (const Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
            press(*w.form, QKeySequence(k).toString());
        QVERIFY(w.combo("Pick")->hasFocus());
        // The turned-off box is passed over.
        QTest::keyClick(w.form->windowHandle(), Qt::Key_Tab);
        // Off (TabOrder 3) is disabled, so Tab goes from Pick straight on to Tall (TabOrder 4).
        QVERIFY(w.combo("Tall")->hasFocus());
    }

    void heightFollowsTheFont()
    {
        Window w;
        w.show();
        TComboBox* tall = w.combo("Tall");
        const auto* edit = dynamic_cast<TEdit*>(w.form->findComponent(QStringLiteral("Edit2")));
        // Tall was given 40 but shows less: its height comes from the font, the same as the edit's
        // beside it.
        QVERIFY(tall->Height() < 40);
        QCOMPARE(tall->Height(), edit->Height());
        QCOMPARE(w.combo("Drop")->Height(), edit->Height());
        // The Height property and the widget's own height agree.
        QCOMPARE(tall->height(), tall->Height());
        // The font is the window's, in the list too.
        const QFont windowFont = w.form->font();
        tall->showPopup();
        // QFontInfo compares the fonts as resolved, not as requested, so a family or size that did
        // not actually apply still fails.
        QCOMPARE(QFontInfo(tall->view()->font()).family(), QFontInfo(windowFont).family());
        QCOMPARE(QFontInfo(tall->view()->font()).pixelSize(), QFontInfo(windowFont).pixelSize());
        QCOMPARE(QFontInfo(tall->font()).pixelSize(), QFontInfo(windowFont).pixelSize());
    }

    void screenReadersSeeTheChoice_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("editable");
        QTest::newRow("editable") << "Drop" << true;
        QTest::newRow("read-only") << "Pick" << false;
    }

    void screenReadersSeeTheChoice()
    {
        QFETCH(QString, box);
        QFETCH(bool, editable);
        Window w;
        w.show();
        TComboBox* combo = w.combo(box.toLatin1());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(combo);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::ComboBox);
        // The accessible name is the component's name.
        QCOMPARE(a->text(QAccessible::Name), box);
        QCOMPARE(a->text(QAccessible::Value), QStringLiteral("banana"));
        QCOMPARE(bool(a->state().editable), editable);
        QVERIFY(a->state().collapsed && !a->state().expanded);
        QVERIFY(!a->state().focused);
        // A screen reader finds the box under the window's client widget, not under the form
        // itself.
        QCOMPARE(a->parent()->object(), w.form->clientWidget());
        combo->setFocus(Qt::MouseFocusReason);
        // Down with the list closed changes the value at once, before any list is shown.
        press(*w.form, "Down");
        QCOMPARE(a->text(QAccessible::Value), QStringLiteral("Cherry"));
        QVERIFY(a->state().focused);
        press(*w.form, "Alt+Down");
        QTRY_VERIFY(combo->listShown());
        QVERIFY(a->state().expanded && !a->state().collapsed);
        // The list is the box's one child, and says so.
        QCOMPARE(a->childCount(), 1);
        QAccessibleInterface* list = a->child(0);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->parent(), a);
        QCOMPARE(a->indexOfChild(list), 0);
        press(*w.form, "Esc");
        QTRY_VERIFY(!combo->listShown());
        // The action a screen reader offers opens it too.
        a->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(combo->listShown());
        QAccessibleInterface* off = QAccessible::queryAccessibleInterface(w.combo("Off"));
        QVERIFY(off->state().disabled);
        // A disabled box still reports its chosen value.
        QCOMPARE(off->text(QAccessible::Value), QStringLiteral("Apple"));
    }

    void facesAreQtsOwn()
    {
        // A flash time of 0 keeps the caret from blinking, so the two captures cannot differ
        // because of it.
        QApplication::setCursorFlashTime(0);
        Window w;
        w.show();
        w.combo("Drop")->setFocus(Qt::TabFocusReason);
        w.combo("Tall")->showPopup();  // the arrow pressed while its list is shown
        QTRY_VERIFY(w.combo("Tall")->listShown());
        const QImage live = windowtest::onScreen(*w.form);
        // Every control gets Qt's plain Windows style and the window is repainted; a difference of
        // zero pixels means the toolkit painted each face exactly as that style does, open list
        // and focus included.
        for (TControl* c : w.form->controls())
            c->widget()->setStyle(qtStyle.get());
        w.form->repaint();
        QCOMPARE(windowtest::differingPixels(live, windowtest::onScreen(*w.form)), 0);
        // And the faces differ where the states do, so that the comparison shows them.
        const QImage drop = live.copy(w.combo("Drop")->geometry());
        const QImage pick = live.copy(w.combo("Pick")->geometry());
        const QImage off = live.copy(w.combo("Off")->geometry());
        // Pick and Off differ only in being enabled, and Drop and Pick in being editable and
        // focused; if these faces matched, the zero above could hide a state drawn wrongly by
        // both.
        QVERIFY(windowtest::differingPixels(pick, off) > 0);
        QVERIFY(windowtest::differingPixels(drop, pick) > 0);
    }
};

WINDOW_TEST_MAIN(ComboBoxTest)
#include "ComboBoxTest.moc"
