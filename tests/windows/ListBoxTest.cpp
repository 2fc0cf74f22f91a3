// List boxes on a window of their own: one that selects one item, one that selects several by
// Space and clicks, one that selects ranges by Shift and Ctrl, and one in columns. Their keys,
// the mouse, the focus, rows as high as the font at both dpis, the scroll bar, what screen
// readers are told, and their faces against Qt's own style.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TListBox.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QKeySequence>
#include <QScrollBar>
#include <QStyleFactory>

#include <memory>
#include <utility>

namespace {

// Twelve items in boxes of about six rows; Few has items that fit, and Off is turned off.
constexpr char kWindow[] = R"(Form1: TForm1 {
  Width = 560; Height = 320; Caption = "list";
  Font.Name = "ＭＳ Ｐゴシック"; Font.Height = -12;
  One: TListBox { Left = 8; Top = 8; Width = 121; Height = 97; TabOrder = 0;
    Items = ["Apple", "banana", "Cherry", "apricot", "date", "elder", "fig", "grape", "kiwi", "lemon", "mango", "nut"]; }
  Toggles: TListBox { Left = 136; Top = 8; Width = 121; Height = 97; TabOrder = 1; MultiSelect = true; ExtendedSelect = false;
    Items = ["Apple", "banana", "Cherry", "apricot", "date", "elder", "fig", "grape", "kiwi", "lemon", "mango", "nut"]; }
  Ranges: TListBox { Left = 264; Top = 8; Width = 121; Height = 97; TabOrder = 2; MultiSelect = true;
    Items = ["Apple", "banana", "Cherry", "apricot", "date", "elder", "fig", "grape", "kiwi", "lemon", "mango", "nut"]; }
  Columns: TListBox { Left = 8; Top = 120; Width = 250; Height = 60; TabOrder = 3; Columns = 2;
    Items = ["Apple", "banana", "Cherry", "apricot", "date", "elder", "fig", "grape", "kiwi", "lemon", "mango", "nut"]; }
  Few: TListBox { Left = 264; Top = 120; Width = 121; Height = 97; TabOrder = 4; Items = ["one", "two"]; ItemIndex = 1; }
  Off: TListBox { Left = 392; Top = 120; Width = 121; Height = 97; TabOrder = 5; Items = ["one", "two"]; ItemIndex = 0; Enabled = false; }
}
)";

// Presses each of `keys` as a person does: "Down", "Shift+End", "c".
void press(const QString& keys)
{
    // Each space-separated word is read as a portable key name, so "Shift+End" yields Key_End with
    // the Shift modifier, and a doubled space adds no empty key. Only the first combination of
    // each word's sequence is pressed.
    for (const QString& k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QKeyCombination c = QKeySequence::fromString(k, QKeySequence::PortableText)[0];
        // A word that comes out as Qt::Key_unknown ends the whole run with qFatal. A misspelt key
        // in a data row therefore cannot quietly press nothing and let the row pass.
        if (c.key() == Qt::Key_unknown)
            qFatal("no key %s", qPrintable(k));
        // The key goes to whichever widget holds the focus at that moment. If one key moves the
        // focus, the next key lands on the new holder, which is how Tab sequences behave.
        QTest::keyClick(QApplication::focusWidget(), c.key(), c.keyboardModifiers());
    }
}

// Walks every row from 0 to count()-1 and gathers the selected ones in ascending order. The
// expected lists in the data rows, such as {0, 2}, must be written in that order. A list with no
// selection gives an empty list.
QList<int> selectedRows(const TListBox& list)
{
    QList<int> rows;
    for (int i = 0; i < list.count(); ++i)
        if (list.Selected(i))
            rows << i;
    return rows;
}

// Each Window reads kWindow afresh, so every test function starts from the description's own
// state: no selection anywhere except Few at row 1 and Off at row 0.
struct Window {
    std::unique_ptr<TForm> form = readForm(nullptr, kWindow);
    // Yields null if the name is absent or names something other than a TListBox.
    TListBox* list(const char* name) const { return dynamic_cast<TListBox*>(form->findComponent(QString::fromLatin1(name))); }
    void show() const
    {
        form->showWithState(ShowState::Normal);
        // On failure, QVERIFY returns from show() only. The failure is recorded, but the calling
        // test function carries on.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
};

void click(TListBox* list, int row, Qt::KeyboardModifiers mods = {})
{
    // Item rectangles are in viewport coordinates, so the click goes to the viewport at the centre
    // of the row's rectangle rather than to the list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualItemRect(list->item(row)).center());
}

}  // namespace

// qtStyle is one Qt "Windows" style owned by the test object. It outlives every widget that
// facesAreQtsOwn restyles with it.
class ListBoxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QStyle> qtStyle{QStyleFactory::create(QStringLiteral("Windows"))};

private slots:
    // Each row gives a box name, keys to press after focusing it, the expected ItemIndex, and the
    // expected selected rows.
    void keysMoveAndSelect_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("selected");
        // The focus comes onto the first item, where nothing is selected yet.
        QTest::newRow("one: Down goes on from the first") << "One" << "Down" << 1 << QList<int>{1};
        QTest::newRow("one: Home") << "One" << "Home" << 0 << QList<int>{0};
        QTest::newRow("one: Home, Down, Down") << "One" << "Home Down Down" << 2 << QList<int>{2};
        QTest::newRow("one: End") << "One" << "End" << 11 << QList<int>{11};
        QTest::newRow("one: End, Up") << "One" << "End Up" << 10 << QList<int>{10};
        QTest::newRow("one: End, Home") << "One" << "End Home" << 0 << QList<int>{0};
        // One shows about six rows, so from row 0 a page down lands on 6. From row 11, a page up
        // lands on 5.
        QTest::newRow("one: PgDn goes a page on") << "One" << "Home PgDown" << 6 << QList<int>{6};
        QTest::newRow("one: PgUp goes a page back") << "One" << "End PgUp" << 5 << QList<int>{5};
        QTest::newRow("one: a letter") << "One" << "Home c" << 2 << QList<int>{2};
        // A letter finds the next item after the current one that starts with it, ignoring case.
        // From Apple at 0, 'a' reaches apricot at 3. A second 'a' passes nut and wraps back to
        // Apple at 0.
        QTest::newRow("one: a letter goes to its next item") << "One" << "Home a" << 3 << QList<int>{3};
        QTest::newRow("one: a letter again goes round") << "One" << "Home a a" << 0 << QList<int>{0};
        // The three letters are taken together as "apr", which only apricot at 3 begins with.
        QTest::newRow("one: more letters of one item") << "One" << "Home a p r" << 3 << QList<int>{3};
        QTest::newRow("one: Shift selects no more") << "One" << "Home Shift+Down" << 1 << QList<int>{1};
        QTest::newRow("one: Space leaves it selected") << "One" << "Home Space" << 0 << QList<int>{0};
        // With MultiSelect but not ExtendedSelect, arrows move only the focused row (ItemIndex)
        // and select nothing. Space toggles the focused row.
        QTest::newRow("toggles: the arrows only move") << "Toggles" << "Down Down" << 2 << QList<int>{};
        QTest::newRow("toggles: Space turns on") << "Toggles" << "Space Down Down Space" << 2 << QList<int>{0, 2};
        QTest::newRow("toggles: Space turns off") << "Toggles" << "Space Space" << 0 << QList<int>{};
        QTest::newRow("ranges: Shift+Down") << "Ranges" << "Home Shift+Down Shift+Down" << 2 << QList<int>{0, 1, 2};
        // End then Up puts the anchor on 10. Shift+End extends from there to 11, giving {10, 11}.
        QTest::newRow("ranges: Shift+End") << "Ranges" << "End Up Shift+End" << 11 << QList<int>{10, 11};
        QTest::newRow("ranges: a plain arrow starts again") << "Ranges" << "Home Shift+Down Down" << 2 << QList<int>{2};
        // Ctrl+arrows move the focus without touching the selection. Home's selection of row 0
        // therefore stays while Ctrl+Space adds row 2.
        QTest::newRow("ranges: Ctrl moves, Ctrl+Space adds")
            << "Ranges" << "Home Ctrl+Down Ctrl+Down Ctrl+Space" << 2 << QList<int>{0, 2};
    }

    // The final hasFocus check confirms that none of the pressed keys moved the focus out of the
    // box.
    void keysMoveAndSelect()
    {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(int, index);
        QFETCH(QList<int>, selected);
        Window w;
        w.show();
        TListBox* list = w.list(box.toLatin1());
        list->setFocus(Qt::TabFocusReason);
        press(keys);
        QVERIFY(list->hasFocus());
        QCOMPARE(list->ItemIndex(), index);
        QCOMPARE(selectedRows(*list), selected);
    }

    void theMouseSelects()
    {
        Window w;
        w.show();
        TListBox* one = w.list("One");
        int clicks = 0, doubles = 0;
        one->OnClick = [&](TObject*) { ++clicks; };
        one->OnDblClick = [&](TObject*) { ++doubles; };
        // The click both focuses One and selects row 2.
        click(one, 2);
        QVERIFY(one->hasFocus());
        QCOMPARE(one->ItemIndex(), 2);
        // In a single-select box, Ctrl+click still selects only the clicked row, replacing row 2.
        // Both clicks count in OnClick, giving 2.
        click(one, 4, Qt::ControlModifier);
        QCOMPARE(selectedRows(*one), QList<int>{4});
        QCOMPARE(clicks, 2);
        QTest::mouseDClick(one->viewport(), Qt::LeftButton, {}, one->visualItemRect(one->item(4)).center());
        QCOMPARE(doubles, 1);

        TListBox* toggles = w.list("Toggles");
        // In Toggles each click flips its own row: 1 and 3 go on, then clicking 1 again turns it
        // off, leaving {3}.
        click(toggles, 1);
        click(toggles, 3);
        QCOMPARE(selectedRows(*toggles), (QList<int>{1, 3}));
        click(toggles, 1);
        QCOMPARE(selectedRows(*toggles), QList<int>{3});

        TListBox* ranges = w.list("Ranges");
        click(ranges, 1);
        // Shift+click extends from the last plain click at 1 to 3. Ctrl+click adds 6 without
        // clearing. A plain click on 5 drops all the others.
        click(ranges, 3, Qt::ShiftModifier);
        QCOMPARE(selectedRows(*ranges), (QList<int>{1, 2, 3}));
        click(ranges, 6, Qt::ControlModifier);
        QCOMPARE(selectedRows(*ranges), (QList<int>{1, 2, 3, 6}));
        click(ranges, 5);
        QCOMPARE(selectedRows(*ranges), QList<int>{5});
    }

    // Changes made by the program fire no OnClick, whatever they do to the selection or the items.
    // Only the person's keys count.
    void eventsAreThePersonsOnly()
    {
        Window w;
        w.show();
        TListBox* one = w.list("One");
        int clicks = 0;
        one->OnClick = [&](TObject*) { ++clicks; };
        one->setItemIndex(3);
        QCOMPARE(one->ItemIndex(), 3);
        one->setSelected(5, true);
        one->setItems({QStringLiteral("x"), QStringLiteral("y")});
        one->setSorted(true);
        QCOMPARE(clicks, 0);
        // After the twelve items are replaced by two, nothing is chosen: the index is -1, not the
        // 3 set earlier.
        QCOMPARE(one->ItemIndex(), -1);
        one->setFocus(Qt::TabFocusReason);
        // Home moves from -1 to 0 and Down moves to 1. Each move fires OnClick once, giving 2.
        press("Home Down");
        QCOMPARE(clicks, 2);
    }

    // The description's properties must give the same result in any order. The sorted list is
    // "apple", "Fig", "pear", which orders without regard to case; a case-sensitive order would
    // put "Fig" first.
    void theDescriptionsSettingsInAnyOrder_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("index");
        const QStringList given{"pear", "Fig", "apple"};
        const QStringList sorted{"apple", "Fig", "pear"};
        QTest::newRow("nothing chosen") << R"(Items = ["pear", "Fig", "apple"];)" << given << -1;
        QTest::newRow("an index before its items") << R"(ItemIndex = 2; Items = ["pear", "Fig", "apple"];)" << given << 2;
        QTest::newRow("an index after its items") << R"(Items = ["pear", "Fig", "apple"]; ItemIndex = 1;)" << given << 1;
        QTest::newRow("sorted before the items") << R"(Sorted = true; Items = ["pear", "Fig", "apple"]; ItemIndex = 0;)" << sorted << 0;
        // With Sorted set last, ItemIndex 0 is counted in the sorted items and names "apple", not
        // "pear", which came first as given.
        QTest::newRow("sorted after the index: it counts in the sorted items")
            << R"(Items = ["pear", "Fig", "apple"]; ItemIndex = 0; Sorted = true;)" << sorted << 0;
        QTest::newRow("several: the index is the focused item")
            << R"(MultiSelect = true; Items = ["pear", "Fig", "apple"]; ItemIndex = 1;)" << given << 1;
    }

    void theDescriptionsSettingsInAnyOrder()
    {
        QFETCH(QString, settings);
        QFETCH(QStringList, items);
        QFETCH(int, index);
        // The row's settings are spliced in after the box's position, inside its braces.
        const std::string window = "Form1: TForm1 { Width = 300; Height = 200;\n  Box: TListBox { Left = 8; Top = 8; Width = 121; Height = 97; "
            + settings.toStdString() + " }\n}\n";
        // The form is read but never shown. Only the properties as left by reading are compared.
        auto form = readForm(nullptr, window);
        auto* list = dynamic_cast<TListBox*>(form->findComponent(QStringLiteral("Box")));
        QCOMPARE(list->Items(), items);
        QCOMPARE(list->ItemIndex(), index);
    }

    void aScrollBarWhereTheItemsDoNotFit()
    {
        Window w;
        w.show();
        // Twelve rows need more than One's 97 pixels, so it gets a vertical bar. Few's two rows
        // fit, so it has none.
        QVERIFY(w.list("One")->verticalScrollBar()->isVisible());
        QVERIFY(!w.list("One")->horizontalScrollBar()->isVisible());
        QVERIFY(!w.list("Few")->verticalScrollBar()->isVisible());
        // Scrolled to keep the focused item in sight.
        TListBox* one = w.list("One");
        one->setFocus(Qt::TabFocusReason);
        press("End");
        // After End, row 11 lies wholly inside the viewport and row 0 not at all.
        QVERIFY(one->viewport()->rect().contains(one->visualItemRect(one->item(11))));
        QVERIFY(!one->viewport()->rect().intersects(one->visualItemRect(one->item(0))));
    }

    void columnsRunDownAndOn()
    {
        Window w;
        w.show();
        TListBox* list = w.list("Columns");
        QCOMPARE(list->Columns(), 2);
        const QRect first = list->visualItemRect(list->item(0));
        const QRect second = list->visualItemRect(list->item(1));
        QCOMPARE(second.left(), first.left());
        // Rows touch: QRect's bottom is top + height - 1, so the second row starts one pixel past
        // the first's bottom.
        QCOMPARE(second.top(), first.bottom() + 1);
        // The column is full where the next item starts one at the top, half the box to the right.
        int perColumn = 1;
        // Counts the rows in the first column by stepping down until an item's left edge moves.
        while (list->visualItemRect(list->item(perColumn)).left() == first.left())
            ++perColumn;
        const QRect next = list->visualItemRect(list->item(perColumn));
        QCOMPARE(next.top(), first.top());
        // With two columns, each is half the viewport wide, rounded down. A viewport 245 wide
        // would put the second column 122 pixels to the right.
        QCOMPARE(next.left() - first.left(), list->viewport()->width() / 2);
        // Together with the next check, perColumn must be exactly the number of whole rows the
        // viewport height holds: n rows fit, n + 1 do not.
        QVERIFY(perColumn * first.height() <= list->viewport()->height());
        QVERIFY((perColumn + 1) * first.height() > list->viewport()->height());
        QVERIFY(list->horizontalScrollBar()->isVisible());
        QVERIFY(!list->verticalScrollBar()->isVisible());
        // Right goes to the next column, and the box scrolls sideways to show it.
        list->setFocus(Qt::TabFocusReason);
        press("Home Right");
        // Right from row 0 goes to the top of the next column, which is index perColumn.
        QCOMPARE(list->ItemIndex(), perColumn);
        press("End");
        QCOMPARE(list->ItemIndex(), 11);
        QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(11))));
    }

    void rowsAreAsHighAsTheFont()
    {
        Window w;
        w.show();
        TListBox* one = w.list("One");
        const int row = one->visualItemRect(one->item(0)).height();
        const int text = QFontMetrics(one->font()).height();
        // The text and the style's margin round it, no more, at either dpi.
        QVERIFY2(row >= text && row <= text + 4, qPrintable(QStringLiteral("row %1, text %2").arg(row).arg(text)));
        // The list takes the form's font, so its rows follow Font.Height = -12 as scaled for the
        // display's dpi.
        QCOMPARE(QFontMetrics(one->font()).height(), QFontMetrics(w.form->font()).height());
        // Each row's top must be the first row's top plus i whole rows, so every row is the same
        // height.
        for (int i = 1; i < one->count(); ++i)
            QCOMPARE(one->visualItemRect(one->item(i)).top(), one->visualItemRect(one->item(0)).top() + i * row);
    }

    void tabComesInAndTheArrowsStay()
    {
        Window w;
        w.show();
        w.list("One")->setFocus(Qt::TabFocusReason);
        // Sent to the form's QWindow, so the window routes Tab to whatever holds the focus, as a
        // real key press would be routed.
        QTest::keyClick(w.form->windowHandle(), Qt::Key_Tab);
        QVERIFY(w.list("Toggles")->hasFocus());
        press("Down Up Left Right");
        QVERIFY(w.list("Toggles")->hasFocus());
        // The turned-off box is passed over, back to the first.
        for (const char* next : {"Ranges", "Columns", "Few", "One"}) {
            QTest::keyClick(w.form->windowHandle(), Qt::Key_Tab);
            QVERIFY2(w.list(next)->hasFocus(), next);
        }
    }

    // Value is the selected items' text joined by ", ". multiSelectable follows MultiSelect, and
    // extSelectable follows ExtendedSelect as well.
    void screenReadersSeeTheSelection_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("several");
        QTest::addColumn<bool>("ranges");
        QTest::newRow("one") << "One" << "Home Down" << "banana" << false << false;
        QTest::newRow("toggles") << "Toggles" << "Space Down Down Space" << "Apple, Cherry" << true << false;
        QTest::newRow("ranges") << "Ranges" << "Home Shift+Down" << "Apple, banana" << true << true;
    }

    void screenReadersSeeTheSelection()
    {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, value);
        QFETCH(bool, several);
        QFETCH(bool, ranges);
        Window w;
        w.show();
        TListBox* list = w.list(box.toLatin1());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(a->role(), QAccessible::List);
        // The accessible name is the component's name, such as "One". Value stays empty until
        // something is selected.
        QCOMPARE(a->text(QAccessible::Name), box);
        QCOMPARE(a->text(QAccessible::Value), QString());
        QCOMPARE(bool(a->state().multiSelectable), several);
        QCOMPARE(bool(a->state().extSelectable), ranges);
        QVERIFY(!a->state().focused);
        list->setFocus(Qt::TabFocusReason);
        press(keys);
        QVERIFY(a->state().focused);
        QCOMPARE(a->text(QAccessible::Value), value);
        // Each item is a child, read out with its text, and says whether it is selected.
        QCOMPARE(a->childCount(), list->count());
        QStringList read;
        for (int i = 0; i < a->childCount(); ++i) {
            QAccessibleInterface* item = a->child(i);
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(item->parent(), a);
            QCOMPARE(a->indexOfChild(item), i);
            QCOMPARE(a->child(i), item);
            // Of all the children, only the item at currentRow reports focus.
            QCOMPARE(bool(item->state().focused), i == list->currentRow());
            if (item->state().selected)
                read << item->text(QAccessible::Name);
        }
        QCOMPARE(read.join(QStringLiteral(", ")), value);
        // New items are new children; the old ones are gone.
        QAccessibleInterface* last = a->child(list->count() - 1);
        list->setItems({QStringLiteral("x")});
        QVERIFY(!last->isValid());
        QCOMPARE(a->childCount(), 1);
        QCOMPARE(a->child(0)->text(QAccessible::Name), QStringLiteral("x"));
        QAccessibleInterface* off = QAccessible::queryAccessibleInterface(w.list("Off"));
        QVERIFY(off->state().disabled);
        // Though Off is disabled, it still reports its chosen item, "one" at ItemIndex 0, as its
        // Value.
        QCOMPARE(off->text(QAccessible::Value), QStringLiteral("one"));
    }

    void facesAreQtsOwn()
    {
        Window w;
        w.show();
        w.list("Few")->setFocus(Qt::TabFocusReason);
        w.list("Ranges")->setSelected(2, true);
        w.list("Ranges")->setSelected(4, true);
        // This picture holds the toolkit's own drawing. Every control is then given Qt's style and
        // repainted, and the two pictures must match to the pixel.
        const QImage live = windowtest::onScreen(*w.form);
        for (TControl* c : w.form->controls())
            c->widget()->setStyle(qtStyle.get());
        w.form->repaint();
        QCOMPARE(windowtest::differingPixels(live, windowtest::onScreen(*w.form)), 0);
        // The states show, so that the comparison covers them: focused against turned off,
        // the same items.
        QVERIFY(windowtest::differingPixels(live.copy(w.list("Few")->geometry()), live.copy(w.list("Off")->geometry())) > 0);
    }

    void theBorderIsAnEditBoxs()
    {
        auto form = readForm(nullptr, R"(Form1: TForm1 { Width = 300; Height = 200;
  Edit1: TEdit { Left = 8; Top = 8; Width = 121; Height = 21; }
  List1: TListBox { Left = 8; Top = 40; Width = 121; Height = 97; }
}
)");
        form->showWithState(ShowState::Normal);
        // Unlike Window::show, this waits only for the window to be exposed, not for it to become
        // active.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QImage shown = windowtest::onScreen(*form);
        const QRect edit = form->findComponent(QStringLiteral("Edit1"))->qobject()->property("geometry").toRect();
        const QRect list = form->findComponent(QStringLiteral("List1"))->qobject()->property("geometry").toRect();
        QCOMPARE(edit.width(), list.width());
        // Two pixels each side, sunken: the rows along the top and the bottom, and the columns
        // down the sides as far as the edit box goes.
        const auto ring = [&](const QRect& r, int sideRows) {
            QImage edges(r.width(), 4, QImage::Format_RGB32);
            const QImage box = shown.copy(r);
            for (int x = 0; x < r.width(); ++x)
                for (int i = 0; i < 2; ++i) {
                    edges.setPixel(x, i, box.pixel(x, i));
                    edges.setPixel(x, 2 + i, box.pixel(x, r.height() - 2 + i));
                }
            QImage sides(4, sideRows, QImage::Format_RGB32);
            for (int y = 0; y < sideRows; ++y)
                for (int i = 0; i < 2; ++i) {
                    sides.setPixel(i, y, box.pixel(i, 2 + y));
                    sides.setPixel(2 + i, y, box.pixel(r.width() - 2 + i, 2 + y));
                }
            return std::pair{edges, sides};
        };
        // Only the side rows between the edit box's two-pixel borders are compared, for example 21
        // - 4 = 17, because the list box is taller than the edit box.
        const int rows = edit.height() - 4;
        const auto [editEdges, editSides] = ring(edit, rows);
        const auto [listEdges, listSides] = ring(list, rows);
        QCOMPARE(windowtest::differingPixels(editEdges, listEdges), 0);
        QCOMPARE(windowtest::differingPixels(editSides, listSides), 0);
        // And it is a border: not the colour inside.
        QVERIFY(listEdges.pixel(0, 0) != shown.pixel(list.center()));
    }
};

WINDOW_TEST_MAIN(ListBoxTest)
#include "ListBoxTest.moc"
