// A radio group is one control of many buttons: one tab stop, the arrows moving and checking
// round its items, a click checking and raising its event once, its items in columns filled top
// to bottom below its caption, read out as a group of radio buttons, and drawn as Qt's own group
// box of radio buttons draws.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TRadioGroup.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QGroupBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

namespace {

// Groups between two buttons: the first with its second item checked in two columns, the
// second with none checked, and an empty one.
constexpr const char* kWindow = R"(Form1: TForm1 {
  Width = 460; Height = 320; Font.Name = "ＭＳ Ｐゴシック"; Font.Height = -12;
  Button1: TButton { Left = 8; Top = 8; Width = 75; Height = 25; Caption = "Before"; }
  RadioGroup1: TRadioGroup { Left = 8; Top = 40; Width = 185; Height = 105; Caption = "&Size";
    Items = ["Small", "Medium", "Large", "Huge", "Vast"]; Columns = 2; ItemIndex = 1; }
  RadioGroup2: TRadioGroup { Left = 200; Top = 40; Width = 185; Height = 105; Caption = "&Colour";
    Items = ["Red", "Green", "Blue"]; }
  RadioGroup3: TRadioGroup { Left = 200; Top = 150; Width = 185; Height = 60; Caption = "Empty"; }
  Button2: TButton { Left = 8; Top = 220; Width = 75; Height = 25; Caption = "After"; }
}
)";

QString focusName(const TForm& form)
{
    const TControl* c = form.focusedControl();
    return c ? c->name() : QStringLiteral("none");
}

}  // namespace

class RadioGroupBoxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm> form;
    QStringList clicks;
    std::unique_ptr<QStyle> qtStyle{QStyleFactory::create(QStringLiteral("Windows"))};

    TRadioGroup* group(int n) const
    {
        return dynamic_cast<TRadioGroup*>(form->findComponent(QStringLiteral("RadioGroup%1").arg(n)));
    }
    TControl* control(const QString& name) const { return dynamic_cast<TControl*>(form->findComponent(name)); }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(form->windowHandle(), key, mods); }

private slots:
    void init()
    {
        form = readForm(TApplication::instance(), kWindow);
        for (int n = 1; n <= 3; ++n)
            group(n)->OnClick = [this, n](TObject* sender) {
                QCOMPARE(sender, static_cast<TObject*>(group(n)));
                clicks << QStringLiteral("%1:%2").arg(n).arg(group(n)->ItemIndex());
            };
        form->showWithState(ShowState::Normal);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
        clicks.clear();
    }

    void cleanup() { form.reset(); }

    void tabStopsOnceOnEachGroup()
    {
        // Each group is one stop whatever its number of items; the focus shows on the checked
        // item, or else on the first, or on none in a group without items.
        control(QStringLiteral("Button1"))->widget()->setFocus(Qt::OtherFocusReason);
        const struct {
            Qt::KeyboardModifiers mods;
            const char* focus;
            int focusItem;
        } steps[] = {
            {Qt::NoModifier, "RadioGroup1", 1},    {Qt::NoModifier, "RadioGroup2", 0},
            {Qt::NoModifier, "RadioGroup3", -1},   {Qt::NoModifier, "Button2", -1},
            {Qt::NoModifier, "Button1", -1},       {Qt::ShiftModifier, "Button2", -1},
            {Qt::ShiftModifier, "RadioGroup3", -1}, {Qt::ShiftModifier, "RadioGroup2", 0},
            {Qt::ShiftModifier, "RadioGroup1", 1},
        };
        for (const auto& step : steps) {
            press(Qt::Key_Tab, step.mods);
            QCOMPARE(focusName(*form), QString::fromLatin1(step.focus));
            if (auto* g = dynamic_cast<TRadioGroup*>(form->focusedControl()))
                QCOMPARE(g->focusItem(), step.focusItem);
        }
        QCOMPARE(clicks, QStringList());
        QCOMPARE(group(1)->ItemIndex(), 1);
        QCOMPARE(group(2)->ItemIndex(), -1);
    }

    void arrowsMoveAndCheckRoundTheItems_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("indices");  // ItemIndex after each key
        const QList<int> down{Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down};
        QTest::newRow("forward, round past the end") << 1 << down << QList<int>{2, 3, 4, 0, 1};
        QTest::newRow("backward, round past the start")
            << 1 << QList<int>{Qt::Key_Up, Qt::Key_Left, Qt::Key_Up} << QList<int>{0, 4, 3};
        QTest::newRow("none checked: on from the first") << 2 << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}
                                                        << QList<int>{1, 2, 0};
        QTest::newRow("none checked: back from the first") << 2 << QList<int>{Qt::Key_Up} << QList<int>{2};
        QTest::newRow("Space checks the item the focus shows on") << 2 << QList<int>{Qt::Key_Space, Qt::Key_Space}
                                                                  << QList<int>{0, 0};
    }

    void arrowsMoveAndCheckRoundTheItems()
    {
        QFETCH(int, group);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, indices);
        TRadioGroup* g = this->group(group);
        g->setFocus(Qt::TabFocusReason);
        QStringList expected;
        for (int i = 0; i < keys.size(); ++i) {
            press(Qt::Key(keys[i]));
            // The focus stays in the group, on the item just checked, and no other is checked.
            QCOMPARE(focusName(*form), g->name());
            QCOMPARE(g->ItemIndex(), indices[i]);
            QCOMPARE(g->focusItem(), indices[i]);
            for (int b = 0; b < int(g->buttons().size()); ++b)
                QCOMPARE(g->buttons()[std::size_t(b)]->isChecked(), b == indices[i]);
            if (i == 0 || indices[i] != indices[i - 1])
                expected << QStringLiteral("%1:%2").arg(group).arg(indices[i]);
        }
        // Raised once for each change of the checked item, never for an item checked again.
        QCOMPARE(clicks, expected);
    }

    void aClickChecksFocusesAndRaisesOnce()
    {
        control(QStringLiteral("Button1"))->widget()->setFocus(Qt::OtherFocusReason);
        QRadioButton* large = group(1)->buttons()[2];
        // Beside the mark and its text, anywhere in the item's row.
        const QPoint far(large->width() - 2, large->height() / 2);
        QTest::mouseClick(large, Qt::LeftButton, {}, far);
        QCOMPARE(focusName(*form), QStringLiteral("RadioGroup1"));
        QCOMPARE(group(1)->ItemIndex(), 2);
        QVERIFY(large->isChecked());
        QVERIFY(!group(1)->buttons()[1]->isChecked());
        QTest::mouseClick(large, Qt::LeftButton, {}, far);
        QVERIFY(large->isChecked());
        QCOMPARE(clicks, QStringList{QStringLiteral("1:2")});

        // A group turned off takes neither the click nor the focus.
        group(2)->setEnabled(false);
        QTest::mouseClick(group(2)->buttons()[1], Qt::LeftButton);
        QCOMPARE(group(2)->ItemIndex(), -1);
        QCOMPARE(focusName(*form), QStringLiteral("RadioGroup1"));
        QCOMPARE(clicks.size(), 1);
    }

    void theProgramSetsTheChoice()
    {
        TRadioGroup* g = group(2);
        g->setItemIndex(2);
        QVERIFY(g->buttons()[2]->isChecked());
        g->setItemIndex(-1);
        for (QRadioButton* b : g->buttons())
            QVERIFY(!b->isChecked());
        // Outside the items nothing changes.
        g->setItemIndex(3);
        QCOMPARE(g->ItemIndex(), -1);
        QCOMPARE(clicks, (QStringList{QStringLiteral("2:2"), QStringLiteral("2:-1")}));

        // New items keep the checked one where it is still an item.
        group(1)->setItems({QStringLiteral("A"), QStringLiteral("B")});
        QCOMPARE(group(1)->ItemIndex(), 1);
        QVERIFY(group(1)->buttons()[1]->isChecked());
        group(1)->setItems({QStringLiteral("A")});
        QCOMPARE(group(1)->ItemIndex(), -1);
        QCOMPARE(int(group(1)->buttons().size()), 1);
    }

    void columnsFillTopToBottom_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("two columns of five items") << 2 << 3;
        QTest::newRow("one column") << 1 << 5;
        QTest::newRow("three columns") << 3 << 2;
        QTest::newRow("more columns than items") << 7 << 1;
    }

    void columnsFillTopToBottom()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        TRadioGroup* g = group(1);
        g->setColumns(columns);
        const QRect inside = g->contentsRect();
        // Inside the frame, below the caption, which the style puts in the contents' margins.
        QVERIFY(inside.top() >= g->fontMetrics().height());
        const auto& items = g->buttons();
        const int used = columns;
        for (int i = 0; i < int(items.size()); ++i) {
            const QRect r = items[std::size_t(i)]->geometry();
            QVERIFY2(inside.contains(r), qPrintable(QStringLiteral("item %1 lies outside").arg(i)));
            // As tall as the font needs, and the rows share the height.
            QVERIFY(r.height() >= items[std::size_t(i)]->fontMetrics().height());
            QVERIFY(r.height() * rows <= inside.height());
            const QRect first = items[std::size_t(i % rows)]->geometry();
            const QRect top = items[std::size_t((i / rows) * rows)]->geometry();
            QCOMPARE(r.top(), first.top());
            QCOMPARE(r.left(), top.left());
            if (i % rows)
                QCOMPARE(r.top(), items[std::size_t(i - 1)]->geometry().bottom() + 1);
            // Columns as wide as each other across the group.
            const int expected = (i / rows + 1) * inside.width() / used;
            QVERIFY2(std::abs(r.right() + 1 - inside.left() - expected) <= i / rows + 1,
                     qPrintable(QStringLiteral("item %1 ends at %2, not %3").arg(i).arg(r.right() + 1 - inside.left()).arg(expected)));
        }
        // The last column starts right of the middle of the group where there are two or more.
        if (used > 1)
            QVERIFY(items.back()->geometry().left() > inside.center().x() - inside.width() / used / 2);

        // The buttons are drawn in the group's font, and follow its size.
        QCOMPARE(items[0]->font(), g->font());
        const QRect before = items.back()->geometry();
        g->resize(g->width() + 60, g->height() + 30);
        QVERIFY(items.back()->geometry() != before);
        QVERIFY(g->contentsRect().contains(items.back()->geometry()));
    }

    void scaledWithTheWindow()
    {
        // The bounds are the description's, scaled as every control's are; the items are laid
        // out again in what the group then is.
        const TControl* before = control(QStringLiteral("Button1"));
        const double factor = before->Width() / 75.0;
        QVERIFY(std::abs(group(1)->width() - 185 * factor) <= 1);
        QVERIFY(std::abs(group(1)->height() - 105 * factor) <= 1);
        QVERIFY(group(1)->contentsRect().contains(group(1)->buttons().back()->geometry()));
        QVERIFY(group(1)->buttons()[0]->height() >= group(1)->buttons()[0]->fontMetrics().height());
    }

    void altWithTheCaptionsMnemonicFocusesTheGroup()
    {
        control(QStringLiteral("Button1"))->widget()->setFocus(Qt::OtherFocusReason);
        press(Qt::Key_C, Qt::AltModifier);
        QCOMPARE(focusName(*form), QStringLiteral("RadioGroup2"));
        press(Qt::Key_S, Qt::AltModifier);
        QCOMPARE(focusName(*form), QStringLiteral("RadioGroup1"));
        // Going there chooses nothing.
        QCOMPARE(clicks, QStringList());
    }

    void readOutAsAGroupOfRadioButtons()
    {
        QAccessibleInterface* g = QAccessible::queryAccessibleInterface(group(1));
        QVERIFY(g);
        QCOMPARE(g->role(), QAccessible::Grouping);
        QCOMPARE(g->text(QAccessible::Name), QStringLiteral("Size"));
        QCOMPARE(g->childCount(), 5);
        const QStringList names{"Small", "Medium", "Large", "Huge", "Vast"};
        const auto checked = [&] {
            QList<int> out;
            for (int i = 0; i < g->childCount(); ++i) {
                QAccessibleInterface* item = g->child(i);
                if (item->role() != QAccessible::RadioButton || item->text(QAccessible::Name) != names[i]
                    || item->parent() != g || g->indexOfChild(item) != i || !item->state().checkable)
                    return QList<int>{-2};
                if (item->state().checked)
                    out << i;
            }
            return out;
        };
        QCOMPARE(checked(), QList<int>{1});
        group(1)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Down);
        QCOMPARE(checked(), QList<int>{2});
        QCOMPARE(g->focusChild(), g->child(2));
        QVERIFY(g->state().focused);
        group(1)->setEnabled(false);
        QVERIFY(g->state().disabled);
        QVERIFY(g->child(0)->state().disabled);
    }

    void drawnAsQtsGroupBoxOfRadioButtons_data()
    {
        QTest::addColumn<QString>("state");
        for (const char* s : {"plain", "focused", "focused, none checked", "pressed", "disabled"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }

    void drawnAsQtsGroupBoxOfRadioButtons()
    {
        // The group drawn by the toolkit, then a group box of Qt's with radio buttons of Qt's
        // where it was, each in Qt's own style, in the same state.
        QFETCH(QString, state);
        TRadioGroup* g = group(state.contains(QLatin1String("none")) ? 2 : 1);
        const int focus = g->focusItem();
        if (state.startsWith(QLatin1String("focused"))) {
            control(QStringLiteral("Button1"))->widget()->setFocus(Qt::OtherFocusReason);
            while (form->focusedControl() != g)
                press(Qt::Key_Tab);
        }
        if (state == QLatin1String("pressed"))
            g->buttons()[3]->setDown(true);
        if (state == QLatin1String("disabled"))
            g->setEnabled(false);
        const QRect where = g->geometry().translated(g->parentWidget()->mapTo(form.get(), QPoint()));
        const QImage live = windowtest::onScreen(*form).copy(where);

        QGroupBox reference(g->title(), g->parentWidget());
        reference.setStyle(qtStyle.get());
        reference.setFont(g->font());
        reference.setGeometry(g->geometry());
        std::vector<QRadioButton*> buttons;
        for (QRadioButton* item : g->buttons()) {
            auto* b = new QRadioButton(item->text(), &reference);
            b->setStyle(qtStyle.get());
            b->setGeometry(item->geometry());
            b->setChecked(item->isChecked());
            b->setDown(item->isDown());
            buttons.push_back(b);
        }
        reference.setEnabled(g->isEnabled());
        g->hide();
        reference.show();
        if (state.startsWith(QLatin1String("focused")))
            buttons[std::size_t(focus)]->setFocus(Qt::TabFocusReason);
        form->repaint();
        QCOMPARE(windowtest::differingPixels(live, windowtest::onScreen(*form).copy(where)), 0);
    }
};

WINDOW_TEST_MAIN(RadioGroupBoxTest)
#include "RadioGroupBoxTest.moc"
