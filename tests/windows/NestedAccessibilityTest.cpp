#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TPageControl.h"
#include "toolkit/kinds/TTabSheet.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QtTest>

namespace {

// A panel, a group box of radio buttons, and a page control of three pages: the second shown,
// the third with its tab hidden and a caption with a doubled '&'.
constexpr const char* kWindow = R"(Form1: TForm1 {
  Width = 500; Height = 300; Caption = "Nest";
  Panel1: TPanel { Left = 8; Top = 8; Width = 200; Height = 60; Caption = "Tools";
    Button1: TButton { Left = 10; Top = 10; Width = 75; Height = 25; Caption = "&Go"; }
  }
  GroupBox1: TGroupBox { Left = 8; Top = 80; Width = 200; Height = 80; Caption = "&Size";
    Radio1: TRadioButton { Left = 8; Top = 4; Width = 113; Height = 17; Caption = "&Small"; Checked = true; }
    Radio2: TRadioButton { Left = 8; Top = 24; Width = 113; Height = 17; Caption = "&Large"; }
  }
  PageControl1: TPageControl { Left = 216; Top = 8; Width = 260; Height = 200; ActivePage = @Sheet2;
    Sheet1: TTabSheet { Caption = "&First"; Radio3: TRadioButton { Left = 4; Top = 4; Width = 100; Height = 17; Caption = "On"; } }
    Sheet2: TTabSheet { Caption = "&Second"; Panel2: TPanel { Left = 4; Top = 4; Width = 100; Height = 40; Caption = "Inner"; } }
    Sheet3: TTabSheet { Caption = "Fish && &Chips"; TabVisible = false; }
  }
}
)";

QString roleName(QAccessible::Role role)
{
    static const struct {
        QAccessible::Role role;
        const char* name;
    } names[] = {
        {QAccessible::Window, "window"},       {QAccessible::Client, "client"},
        {QAccessible::Pane, "pane"},           {QAccessible::Grouping, "grouping"},
        {QAccessible::Button, "button"},       {QAccessible::RadioButton, "radio"},
        {QAccessible::PageTabList, "tabs"},    {QAccessible::PageTab, "tab"},
        {QAccessible::EditableText, "edit"},   {QAccessible::TitleBar, "title bar"},
    };
    for (const auto& n : names) {
        if (n.role == role)
            return QString::fromLatin1(n.name);
    }
    return QString::number(int(role));
}

// One line a node, indented by depth: role, name and the states a tab shows. Along the way each
// child must name its node as parent and be found at its own index, or the walk records a fault.
void walk(QAccessibleInterface* node, int depth, QStringList& lines, QStringList& faults)
{
    QString line = QString(depth * 2, u' ') + roleName(node->role()) + " \"" + node->text(QAccessible::Name) + '"';
    const QAccessible::State state = node->state();
    if (state.selected)
        line += " selected";
    if (node->role() == QAccessible::PageTab && state.invisible)
        line += " hidden";
    lines << line;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child) {
            faults << line + QStringLiteral(": no child %1").arg(i);
            continue;
        }
        if (child->parent() != node)
            faults << QStringLiteral("%1 \"%2\": parent is not %3").arg(roleName(child->role()), child->text(QAccessible::Name), line.trimmed());
        if (node->indexOfChild(child) != i)
            faults << QStringLiteral("%1 \"%2\": index %3, not %4").arg(roleName(child->role()), child->text(QAccessible::Name)).arg(node->indexOfChild(child)).arg(i);
        walk(child, depth + 1, lines, faults);
    }
}

}  // namespace

class NestedAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void treeFollowsTheControls()
    {
        const auto form = readForm(nullptr, kWindow);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        // From the node holding the window's own controls, which must lie within the window's.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
        QVERIFY(window);
        QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(dynamic_cast<TControl*>(form->findComponent(QStringLiteral("Panel1")))->widget());
        QVERIFY(panel);
        QAccessibleInterface* area = panel->parent();
        QAccessibleInterface* up = area;
        while (up && up != window)
            up = up->parent();
        QCOMPARE(up, window);
        QStringList lines, faults;
        walk(area, 0, lines, faults);
        // The group box's inner area, the page control's tab bar and page stack are no nodes:
        // the controls sit directly under their group box, and each page is a tab holding its
        // controls, named by its caption as read out.
        const QStringList expected = {
            "client \"\"",
            "  pane \"Tools\"",
            "    button \"Go\"",
            "  grouping \"Size\"",
            "    radio \"Small\"",
            "    radio \"Large\"",
            "  tabs \"\"",
            "    tab \"First\"",
            "      radio \"On\"",
            "    tab \"Second\" selected",
            "      pane \"Inner\"",
            "    tab \"Fish & Chips\" hidden",
        };
        QCOMPARE(lines.join('\n'), expected.join('\n'));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void selectedTabFollowsThePageShown()
    {
        const auto form = readForm(nullptr, kWindow);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto* pages = dynamic_cast<TPageControl*>(form->findComponent(QStringLiteral("PageControl1")));
        QVERIFY(pages);
        QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(pages);
        QVERIFY(tabs);
        QCOMPARE(tabs->childCount(), 3);
        const auto selected = [&] {
            QString out;
            for (int i = 0; i < tabs->childCount(); ++i)
                out += tabs->child(i)->state().selected ? '1' : '0';
            return out;
        };

        int changes = 0;
        pages->OnChange = [&](TObject*) { ++changes; };
        // The window's own switch, then a press on a tab as a screen reader makes it, which is
        // the person's choice and raises OnChange.
        pages->setActivePage(pages->pages()[0]);
        QCOMPARE(selected(), QStringLiteral("100"));
        QCOMPARE(changes, 0);
        QAccessibleInterface* second = tabs->child(1);
        QVERIFY(second->actionInterface());
        second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(pages->ActivePage(), pages->pages()[1]);
        QCOMPARE(selected(), QStringLiteral("010"));
        QCOMPARE(changes, 1);
    }
};

WINDOW_TEST_MAIN(NestedAccessibilityTest)
#include "NestedAccessibilityTest.moc"
