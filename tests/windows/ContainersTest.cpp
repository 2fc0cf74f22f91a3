#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TGroupBox.h"
#include "toolkit/kinds/TMainMenu.h"
#include "toolkit/kinds/TMenuItem.h"
#include "toolkit/kinds/TPageControl.h"
#include "toolkit/kinds/TPanel.h"
#include "toolkit/kinds/TRadioButton.h"
#include "toolkit/kinds/TTabSheet.h"

#include <QtTest>

namespace {

// Controls in a panel, a group box of radio buttons, and a page control of three pages, the
// second one shown, with radio buttons of the window's own beside them.
constexpr const char* kWindow = R"(Form1: TForm1 {
  Width = 500;
  Height = 400;
  Menu = @MainMenu1;
  Panel1: TPanel {
    Left = 10; Top = 20; Width = 200; Height = 100;
    Button1: TButton { Left = 5; Top = 7; Width = 75; Height = 25; }
    Panel2: TPanel { Left = 90; Top = 40; Width = 100; Height = 50; Visible = false;
      Edit1: TEdit { Left = 3; Top = 4; Width = 60; Height = 21; }
    }
  }
  GroupBox1: TGroupBox {
    Left = 10; Top = 130; Width = 200; Height = 90; Caption = "&Group"; Enabled = false;
    Radio1: TRadioButton { Left = 8; Top = 2; Width = 100; Height = 17; Checked = true; }
    Radio2: TRadioButton { Left = 8; Top = 22; Width = 100; Height = 17; }
  }
  Radio3: TRadioButton { Left = 220; Top = 300; Width = 100; Height = 17; Checked = true; }
  PageControl1: TPageControl {
    Left = 220; Top = 20; Width = 260; Height = 200; ActivePage = @Sheet2;
    Sheet1: TTabSheet { Caption = "&One"; Edit2: TEdit { Left = 4; Top = 6; Width = 100; Height = 21; } }
    Sheet2: TTabSheet { Caption = "&Two"; Edit3: TEdit { Left = 8; Top = 10; Width = 100; Height = 21; } }
    Sheet3: TTabSheet { Caption = "Three"; TabVisible = false; }
  }
  MainMenu1: TMainMenu {
    File1: TMenuItem { Caption = "&File"; Open1: TMenuItem { Caption = "&Open"; } Line1: TMenuItem { Caption = "-"; } }
  }
}
)";

template <class T>
T* part(TForm& form, const char* name)
{
    return dynamic_cast<T*>(form.findComponent(QString::fromLatin1(name)));
}

}  // namespace

class ContainersTest : public QObject {
    Q_OBJECT

private slots:
    void childrenLieInTheirParentsClientArea()
    {
        const auto form = readForm(nullptr, kWindow);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto* panel = part<TPanel>(*form, "Panel1");
        auto* group = part<TGroupBox>(*form, "GroupBox1");
        auto* sheet2 = part<TTabSheet>(*form, "Sheet2");
        QVERIFY(panel && group && sheet2);

        // Each child's Left and Top count from its parent's client area: the panel's whole
        // face, the group box's inside its frame and below its caption, a page's area.
        const struct {
            const char* name;
            QWidget* area;
            QPoint at;
        } cases[] = {
            {"Button1", panel, {5, 7}},
            {"Panel2", panel, {90, 40}},
            {"Radio1", group->clientArea(), {8, 2}},
            {"Edit3", sheet2, {8, 10}},
        };
        for (const auto& c : cases) {
            auto* control = part<TControl>(*form, c.name);
            QVERIFY2(control, c.name);
            QCOMPARE(control->widget()->parentWidget(), c.area);
            QCOMPARE(control->widget()->pos(), c.at);
        }
        // The group box's client area is inside the frame and below the caption.
        const QRect area = group->clientArea()->geometry();
        QVERIFY2(area.top() >= group->fontMetrics().height() - 1 && area.left() > 0 && area.right() < group->width() - 1,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
        // Creation order is stacking order among one parent's children.
        QCOMPARE(panel->childControls().size(), std::size_t(2));
        QCOMPARE(panel->childControls()[0]->name(), QStringLiteral("Button1"));
        QCOMPARE(part<TControl>(*form, "Panel2")->parentControl(), panel);
        // The window's own controls are the ones not inside another.
        QStringList own;
        for (const TControl* c : form->ownControls())
            own << c->name();
        QCOMPARE(own, QStringList({"Panel1", "GroupBox1", "Radio3", "PageControl1"}));
    }

    void whatHoldsAControlHoldsItsStateToo()
    {
        const auto form = readForm(nullptr, kWindow);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // A hidden panel hides its children; a disabled group box disables its buttons.
        QVERIFY(!part<TControl>(*form, "Edit1")->widget()->isVisibleTo(form.get()));
        QVERIFY(!part<TControl>(*form, "Radio1")->widget()->isEnabled());
        // The radio buttons of one parent are one group: the group box's checked one and the
        // window's own are both checked.
        QVERIFY(part<TRadioButton>(*form, "Radio1")->Checked());
        QVERIFY(part<TRadioButton>(*form, "Radio3")->Checked());
        part<TRadioButton>(*form, "Radio2")->check();
        QVERIFY(!part<TRadioButton>(*form, "Radio1")->Checked());
        QVERIFY(part<TRadioButton>(*form, "Radio3")->Checked());
    }

    void aPageControlHoldsItsPages()
    {
        const auto form = readForm(nullptr, kWindow);
        auto* pages = part<TPageControl>(*form, "PageControl1");
        QVERIFY(pages);
        QCOMPARE(pages->pages().size(), std::size_t(3));
        QCOMPARE(pages->ActivePage(), part<TTabSheet>(*form, "Sheet2"));
        QCOMPARE(pages->tabText(0), QStringLiteral("&One"));
        QVERIFY(!pages->isTabVisible(2));
        // Without ActivePage, the first page shows.
        const auto plain = readForm(nullptr, "Form1: TForm1 { P: TPageControl { A: TTabSheet {} B: TTabSheet {} } }\n");
        QCOMPARE(part<TPageControl>(*plain, "P")->ActivePage(), part<TTabSheet>(*plain, "A"));
        // A page's bounds are its page control's page area.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QRect page = part<TTabSheet>(*form, "Sheet2")->bounds();
        QVERIFY(page.width() > 200 && page.width() < 260 && page.height() > 150 && page.height() < 200);
    }

    void menusHoldTheirItems()
    {
        const auto form = readForm(nullptr, kWindow);
        auto* menu = form->Menu();
        QVERIFY(menu);
        QCOMPARE(menu->itemCount(), 1);
        const TMenuItem* file = menu->items().front();
        QCOMPARE(file->Caption(), QStringLiteral("&File"));
        QCOMPARE(file->items().size(), std::size_t(2));
        QVERIFY(file->items()[1]->isSeparator());
        QVERIFY(!file->items()[0]->isSeparator());
    }
};

WINDOW_TEST_MAIN(ContainersTest)
#include "ContainersTest.moc"
