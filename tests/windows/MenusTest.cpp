// Menus on a small window of their own: the bar along the top and the client area under it,
// the bar driven from the keyboard, shortcuts from anywhere but an open menu, checked and radio
// items, popup menus found up the parents, and what screen readers are told of the menus.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TEdit.h"
#include "toolkit/kinds/TMainMenu.h"
#include "toolkit/kinds/TMemo.h"
#include "toolkit/kinds/TMenuItem.h"
#include "toolkit/kinds/TPopupMenu.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QAccessibleInterface>
#include <QAction>
#include <QClipboard>
#include <QMenuBar>
#include <QWindow>

namespace {

// The board's font, so that nothing is scaled at 96 dpi. "&Fire" and "&File" share a mnemonic,
// which the menu has; Ctrl+C is the edit box's while it has the focus.
constexpr char kWindow[] = R"(Form1: TForm1 {
  Width = 400;
  Height = 300;
  Font.Name = "ＭＳ Ｐゴシック";
  Font.Height = -12;
  Menu = @MainMenu1;
  PopupMenu = @WindowPopup;
  Edit1: TEdit { Left = 8; Top = 8; Width = 121; Height = 21; Text = "some text"; TabOrder = 0; }
  Button1: TButton { Left = 8; Top = 40; Width = 75; Height = 25; Caption = "&Fire"; TabOrder = 1; }
  Panel1: TPanel { Left = 8; Top = 80; Width = 200; Height = 100; PopupMenu = @PanelPopup; TabOrder = 2;
    Button2: TButton { Left = 8; Top = 8; Width = 75; Height = 25; Caption = "Two"; TabOrder = 0; }
    Edit2: TEdit { Left = 8; Top = 40; Width = 121; Height = 21; TabOrder = 1; }
  }
  Memo1: TMemo { Left = 220; Top = 8; Width = 150; Height = 80; TabOrder = 3; }
  Button3: TButton { Left = 220; Top = 100; Width = 75; Height = 25; Caption = "Quiet"; PopupMenu = @QuietPopup; TabOrder = 4; }
  MainMenu1: TMainMenu {
    FileMenu: TMenuItem { Caption = "&File";
      NewItem: TMenuItem { Caption = "&New"; ShortCut = "Ctrl+N"; }
      SaveItem: TMenuItem { Caption = "&Save"; ShortCut = "Ctrl+S"; }
      Separator1: TMenuItem { Caption = "-"; }
      RecentMenu: TMenuItem { Caption = "&Recent";
        Recent1: TMenuItem { Caption = "&1 notes.txt"; }
        Recent2: TMenuItem { Caption = "&2 plans.txt"; }
      }
      ExitItem: TMenuItem { Caption = "E&xit"; }
    }
    EditMenu: TMenuItem { Caption = "&Edit";
      CopyItem: TMenuItem { Caption = "&Copy"; ShortCut = "Ctrl+C"; }
      WrapItem: TMenuItem { Caption = "&Wrap"; AutoCheck = true; Checked = true; }
      LockedItem: TMenuItem { Caption = "&Locked"; Enabled = false; ShortCut = "Ctrl+L"; }
      TitleItem: TMenuItem { Caption = "Title && case"; Checked = true; }
    }
    ViewMenu: TMenuItem { Caption = "&View";
      SmallItem: TMenuItem { Caption = "&Small"; RadioItem = true; GroupIndex = 1; AutoCheck = true; Checked = true; }
      LargeItem: TMenuItem { Caption = "&Large"; RadioItem = true; GroupIndex = 1; AutoCheck = true; }
      FixedItem: TMenuItem { Caption = "&Fixed"; RadioItem = true; GroupIndex = 1; }
      PlainItem: TMenuItem { Caption = "&Plain"; RadioItem = true; GroupIndex = 2; AutoCheck = true; Checked = true; }
      FancyItem: TMenuItem { Caption = "F&ancy"; RadioItem = true; GroupIndex = 2; AutoCheck = true; }
    }
  }
  WindowPopup: TPopupMenu { WindowItem: TMenuItem { Caption = "Window item"; ShortCut = "F5"; } }
  PanelPopup: TPopupMenu {
    PanelItem: TMenuItem { Caption = "Panel item"; }
    OtherSmallItem: TMenuItem { Caption = "Small"; RadioItem = true; GroupIndex = 1; Checked = true; }
  }
  QuietPopup: TPopupMenu { AutoPopup = false; QuietItem: TMenuItem { Caption = "Quiet item"; } }
}
)";

QWidget* focused()
{
    return QApplication::focusWidget();
}

// Yields null both when no popup is active and when the active popup is not a QMenu, so tests can
// check that nothing is open with a plain negation.
QMenu* openMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Where Qt sends a key: the open menu, else the focus, else the window.
QWidget* keyTarget(QWidget& window)
{
    // A popup's own focus widget is tried before the popup itself, so keys meant for an open menu
    // never reach the window behind it.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return focused() ? focused() : &window;
}

// Presses each of `keys` as a person does: "Alt+F", "Down", "Enter"; "Alt" is Alt pressed and
// released alone.
void press(QWidget& window, const QString& keys)
{
    // Splitting on spaces and skipping empty parts means an empty string presses nothing, which
    // the first step of the checked-items test relies on.
    for (const QString& k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (k == QLatin1String("Alt")) {
            // The release target is looked up again, because the press may have moved the focus or
            // activated the bar; the release carries no modifier, as after a real lone Alt.
            QTest::keyPress(keyTarget(window), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(keyTarget(window), Qt::Key_Alt, Qt::NoModifier);
            continue;
        }
        // PortableText parses names such as "Ctrl+S" or "Shift+F10"; the first combination gives
        // the key and its modifiers, e.g. F10 with ShiftModifier.
        const QKeyCombination c = QKeySequence::fromString(k, QKeySequence::PortableText)[0];
        // An unknown name stops the whole run instead of silently pressing nothing and letting a
        // test pass on an empty log.
        if (c.key() == Qt::Key_unknown)
            qFatal("no key %s", qPrintable(k));
        QTest::keyClick(keyTarget(window), c.key(), c.keyboardModifiers());
    }
}

// The captions of a menu's items as shown, without separators.
QStringList shownTexts(const QMenu* menu)
{
    // A null menu yields an empty list rather than a crash.
    QStringList texts;
    if (menu)
        for (const QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator())
                texts << a->text();
    return texts;
}

void closeMenus()
{
    // Loops because closing a submenu can leave its parent as the active popup; it ends only when
    // no popup remains.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

}  // namespace

// Each test gets a fresh window from kWindow in init, with handlers wired to append to the log, so
// every assertion compares the log against the events a row expects, in order.
class MenusTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm> form;
    // Names of fired items and popups in the order they happened; cleared in init and, in some
    // tests, between steps.
    QStringList log;

    // Looks up a component of the current form by name and casts it to T; a missing name or a
    // wrong kind aborts the run, so a typo in a test cannot pass as "nothing happened".
    template <class T = TComponent>
    T* part(const QString& name) const
    {
        auto* c = dynamic_cast<T*>(form->findComponent(name));
        if (!c)
            qFatal("no %s", qPrintable(name));
        return c;
    }
    TMenuItem* item(const QString& name) const { return part<TMenuItem>(name); }
    // Goes through TControl, so asking for a menu item or popup by this name aborts.
    QWidget* widget(const QString& name) const { return part<TControl>(name)->widget(); }

    // Every item and popup menu says what became of it into the log.
    void record()
    {
        // These are the three popup menus of kWindow; each gets its own handler capturing that
        // popup.
        for (const char* name : {"WindowPopup", "PanelPopup", "QuietPopup"}) {
            auto* popup = part<TPopupMenu>(QString::fromLatin1(name));
            popup->OnPopup = [this, popup](TObject* sender) {
                // Raised before the menu shows.
                log << (sender == popup && !popup->menu()->isVisible() ? "popup " : "popup shown ") + popup->name();
            };
        }
        // Every menu item found among the form's direct children logs its own name when clicked.
        for (const QString& name : itemNames())
            item(name)->OnClick = [this](TObject* sender) { log << dynamic_cast<TMenuItem*>(sender)->name(); };
        // Button1's clicks are logged too, so a row where Alt+F pressed the "&Fire" button instead
        // of opening the menu shows up as a wrong log.
        if (auto* button = dynamic_cast<QAbstractButton*>(widget(QStringLiteral("Button1"))))
            connect(button, &QAbstractButton::clicked, this, [this] { log << QStringLiteral("Button1"); });
    }
    // Walks only the form's direct QObject children and keeps those that are TMenuItem.
    QStringList itemNames() const
    {
        QStringList names;
        for (QObject* o : form->children())
            if (auto* i = dynamic_cast<TMenuItem*>(o))
                names << i->name();
        return names;
    }

private slots:
    void init()
    {
        log.clear();
        // The window is read anew for every test, so checked states and visibility changed by one
        // test never leak into the next.
        form = readForm(TApplication::instance(), kWindow);
        form->showWithState(ShowState::Normal);
        // Keys sent before the window is active could go elsewhere, so this waits until it is.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Lets pending show and layout events run before the geometry and focus are checked.
        QCoreApplication::processEvents();
        // The pixel sizes asserted later hold only when the text height is 12.
        QVERIFY2(form->TextHeight() == 12, "the display's font scales the window; the sizes below are for 96 dpi");
        // Handlers are set after reading, on the freshly made parts; the reader's own work raises
        // nothing into the log.
        record();
        // Edit1 has TabOrder 0, so it starts with the focus; the key tests expect the focus to
        // return there.
        QCOMPARE(focused(), widget(QStringLiteral("Edit1")));
    }
    void cleanup()
    {
        // Menus are closed before the form goes, so no popup outlives its window.
        closeMenus();
        form.reset();
    }

    void theBarLiesAlongTheTopAndTheClientUnderIt()
    {
        // The stored outer size stays; offscreen the frame is 2 pixels a side, and the bar takes
        // its height from the client.
        QCOMPARE(QSize(form->Width(), form->Height()), QSize(400, 300));
        // 400 minus 2 pixels on each side gives 396, and 300 minus 4 gives 296.
        QCOMPARE(form->size(), QSize(396, 296));
        QMenuBar* bar = form->Menu()->bar();
        QVERIFY(bar && bar->isVisible());
        // The client is 296 high and the bar takes 19 of it from the top, leaving 277.
        QCOMPARE(bar->geometry(), QRect(0, 0, 396, 19));
        QCOMPARE(form->clientWidget()->parentWidget()->geometry(), QRect(0, 19, 396, 277));
        // Edit1 sits at (8, 8) in the client, which starts 19 pixels down, so (8, 27) in the
        // window.
        QCOMPARE(widget(QStringLiteral("Edit1"))->mapTo(form.get(), QPoint(0, 0)), QPoint(8, 27));
        // Edit2 is at (8, 40) inside Panel1 at (8, 80): (16, 120) in the client, plus 19 for the
        // bar gives (16, 139).
        QCOMPARE(widget(QStringLiteral("Edit2"))->mapTo(form.get(), QPoint(0, 0)), QPoint(16, 139));
        // Without a shown top item the bar goes and the client has the whole height again.
        for (const char* name : {"FileMenu", "EditMenu", "ViewMenu"})
            item(QString::fromLatin1(name))->action()->setVisible(false);
        QVERIFY(!bar->isVisible());
        QCOMPARE(form->clientWidget()->parentWidget()->geometry(), QRect(0, 0, 396, 296));
        // Showing just one top item again is enough to bring the bar back with its 19 pixels.
        item(QStringLiteral("EditMenu"))->action()->setVisible(true);
        QVERIFY(bar->isVisible());
        QCOMPARE(form->clientWidget()->parentWidget()->geometry(), QRect(0, 19, 396, 277));
        // The outer size stays what was stored while the bar comes and goes.
        QCOMPARE(QSize(form->Width(), form->Height()), QSize(400, 300));
    }

    void aMenuOfNoShownItemsMakesNoBar_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("barMade");
        // An empty main menu makes no QMenuBar at all, while one whose only item is hidden makes a
        // bar that stays hidden.
        QTest::newRow("no items") << "MainMenu1: TMainMenu {}" << false;
        QTest::newRow("hidden items") << "MainMenu1: TMainMenu { Item1: TMenuItem { Caption = \"&File\"; Visible = false; } }" << true;
    }
    void aMenuOfNoShownItemsMakesNoBar()
    {
        QFETCH(QString, menu);
        QFETCH(bool, barMade);
        const QString text = QStringLiteral("Form1: TForm1 { Width = 300; Height = 200; Menu = @MainMenu1;\n"
                                            "  Edit1: TEdit { Left = 8; Top = 8; Width = 100; Height = 21; }\n  %1\n}\n").arg(menu);
        // No owner is given; the unique_ptr alone owns this window and destroys it at the end of
        // the test.
        std::unique_ptr<TForm> plain = readForm(nullptr, text.toStdString());
        plain->showWithState(ShowState::Normal);
        QVERIFY(QTest::qWaitForWindowExposed(plain.get()));
        // Counts QMenuBar children to tell a bar that was never made from one made and hidden.
        QCOMPARE(plain->findChildren<QMenuBar*>().size(), barMade ? 1 : 0);
        if (barMade)
            QVERIFY(!plain->Menu()->bar()->isVisible());
        // In both rows the client starts at the top and fills the whole window.
        QCOMPARE(plain->clientWidget()->parentWidget()->geometry(), QRect(QPoint(0, 0), plain->size()));
        // Where no popup menu is named anywhere, an edit box shows its standard menu.
        auto* edit = dynamic_cast<TEdit*>(plain->findComponent(QStringLiteral("Edit1")));
        const QStringList texts = windowtest::contextMenuOf([&] {
            QTest::mouseClick(plain->windowHandle(), Qt::RightButton, {}, edit->mapTo(plain.get(), QPoint(5, 5)));
        });
        // The captions are joined and searched for "Copy", so how the entry is spelt around that
        // word does not matter.
        QVERIFY2(texts.join(' ').contains(QStringLiteral("Copy")), qPrintable(texts.join(", ")));
    }

    void theKeysWalkTheMenus_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("chosen");
        // "&Fire" is a button's mnemonic too: the top menu has Alt+F.
        QTest::newRow("mnemonic, Enter") << "Alt+F Enter" << QStringList{"NewItem"};
        QTest::newRow("mnemonic, down, Enter") << "Alt+F Down Enter" << QStringList{"SaveItem"};
        // Down goes from New to Save, the next Down skips the separator to Recent, Right opens its
        // submenu at Recent1, and Down moves to Recent2.
        QTest::newRow("down past a separator into a submenu") << "Alt+F Down Down Right Down Enter" << QStringList{"Recent2"};
        QTest::newRow("right to the next menu") << "Alt+F Right Enter" << QStringList{"CopyItem"};
        // Left from File wraps to View, the last top menu, whose first item is Small.
        QTest::newRow("left from the first menu to the last") << "Alt+F Left Enter" << QStringList{"SmallItem"};
        QTest::newRow("another menu's mnemonic") << "Alt+E Down Enter" << QStringList{"WrapItem"};
        QTest::newRow("lower case mnemonic") << "Alt+V Down Enter" << QStringList{"LargeItem"};
        // F10 only highlights File on the bar; Right moves to Edit and Down opens it at Copy.
        QTest::newRow("F10, right, down, Enter") << "F10 Right Down Enter" << QStringList{"CopyItem"};
        QTest::newRow("Alt alone, right, down, Enter") << "Alt Right Down Enter" << QStringList{"CopyItem"};
        QTest::newRow("Esc backs out to the bar, then right") << "Alt+F Esc Right Down Enter" << QStringList{"CopyItem"};
        QTest::newRow("Esc twice leaves the bar") << "Alt+F Esc Esc" << QStringList();
        QTest::newRow("F10 twice") << "F10 F10" << QStringList();
        QTest::newRow("Alt alone, Esc") << "Alt Esc" << QStringList();
        // X is the mnemonic of E&xit inside the File menu, not of any top menu, so nothing opens
        // and nothing fires.
        QTest::newRow("no top menu has the key") << "Alt+X" << QStringList();
    }
    void theKeysWalkTheMenus()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, chosen);
        press(*form, keys);
        // The log also holds Button1 if the button took a mnemonic the menu should have had.
        QCOMPARE(log, chosen);
        // Every row, whether it chose or backed out, must leave no menu open.
        QVERIFY(!openMenu());
        // The focus comes back to where it was.
        QCOMPARE(focused(), widget(QStringLiteral("Edit1")));
    }

    void shortcutsFireFromAnywhere_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("copied");  // what the clipboard holds after, where it was emptied before
        // Each row focuses a control, presses one key and checks both the log and the clipboard.
        QTest::newRow("edit box, Ctrl+S") << "Edit1" << "Ctrl+S" << QStringList{"SaveItem"} << "";
        QTest::newRow("memo, Ctrl+N") << "Memo1" << "Ctrl+N" << QStringList{"NewItem"} << "";
        QTest::newRow("button inside a panel, Ctrl+S") << "Button2" << "Ctrl+S" << QStringList{"SaveItem"} << "";
        QTest::newRow("a popup menu's item") << "Button1" << "F5" << QStringList{"WindowItem"} << "";
        QTest::newRow("button, Ctrl+C is the menu's") << "Button1" << "Ctrl+C" << QStringList{"CopyItem"} << "";
        // Edit1 holds "some text", so its own copy fills the clipboard while the menu item stays
        // silent.
        QTest::newRow("edit box, Ctrl+C is the edit box's") << "Edit1" << "Ctrl+C" << QStringList() << "some text";
        // Memo1 is empty, so its copy leaves the empty clipboard as it was; only the empty log
        // shows the memo kept the key.
        QTest::newRow("memo, Ctrl+C is the memo's") << "Memo1" << "Ctrl+C" << QStringList() << "";
        QTest::newRow("a disabled item's") << "Button1" << "Ctrl+L" << QStringList() << "";
    }
    void shortcutsFireFromAnywhere()
    {
        QFETCH(QString, focus);
        QFETCH(QString, key);
        QFETCH(QStringList, chosen);
        QFETCH(QString, copied);
        // Emptying the clipboard first makes the copied column tell whether a control copied
        // anything.
        QApplication::clipboard()->setText(QString());
        widget(focus)->setFocus(Qt::OtherFocusReason);
        // Guards against a row passing only because the focus never moved.
        QCOMPARE(focused(), widget(focus));
        press(*form, key);
        QCOMPARE(log, chosen);
        QCOMPARE(QApplication::clipboard()->text(), copied);
    }

    void shortcutsWaitWhileAMenuIsOpen()
    {
        press(*form, "Alt+F");
        QVERIFY(openMenu());
        // With the File menu open neither the main menu's Ctrl+S nor the popup's F5 fires.
        press(*form, "Ctrl+S F5");
        QCOMPARE(log, QStringList());
        // The first Esc backs out to the bar and the second leaves it, so the right click below
        // starts from no menu.
        press(*form, "Esc Esc");
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, widget(QStringLiteral("Memo1"))->mapTo(form.get(), QPoint(5, 5)));
        // Memo1 has no popup of its own, so the window's popup opens.
        QCOMPARE(openMenu(), part<TPopupMenu>(QStringLiteral("WindowPopup"))->menu());
        press(*form, "Ctrl+S");
        // Only the popup's own event is logged; Ctrl+S did nothing while it was open.
        QCOMPARE(log, QStringList{"popup WindowPopup"});
        closeMenus();
        press(*form, "Ctrl+S");
        // With every menu closed, the same key now fires Save.
        QCOMPARE(log, (QStringList{"popup WindowPopup", "SaveItem"}));
    }

    void checkedAndRadioItems()
    {
        const QStringList all{"WrapItem", "TitleItem", "SmallItem", "LargeItem", "FixedItem", "PlainItem", "FancyItem", "OtherSmallItem"};
        // An item counts as checked only when the item and its action agree, so a state kept on
        // one side alone fails the step.
        const auto checked = [&] {
            QStringList out;
            for (const QString& name : all)
                if (item(name)->Checked() && item(name)->action()->isChecked())
                    out << name;
            return out;
        };
        const struct {
            const char* keys;
            const char* chosen;
            QStringList checked;
        } steps[] = {
            {"", "", {"WrapItem", "TitleItem", "SmallItem", "PlainItem", "OtherSmallItem"}},
            // AutoCheck turns an item over; an item without it stays as it is.
            {"Alt+E Down Enter", "WrapItem", {"TitleItem", "SmallItem", "PlainItem", "OtherSmallItem"}},
            {"Alt+E Down Enter", "WrapItem", {"WrapItem", "TitleItem", "SmallItem", "PlainItem", "OtherSmallItem"}},
            // A radio item checks itself and unchecks its group in its menu, not another group nor
            // another menu's item of the same group index.
            {"Alt+V Down Enter", "LargeItem", {"WrapItem", "TitleItem", "LargeItem", "PlainItem", "OtherSmallItem"}},
            {"Alt+V Down Enter", "LargeItem", {"WrapItem", "TitleItem", "LargeItem", "PlainItem", "OtherSmallItem"}},
            {"Alt+V Down Down Enter", "FixedItem", {"WrapItem", "TitleItem", "LargeItem", "PlainItem", "OtherSmallItem"}},
            {"Alt+V Up Enter", "FancyItem", {"WrapItem", "TitleItem", "LargeItem", "FancyItem", "OtherSmallItem"}},
        };
        for (const auto& step : steps) {
            log.clear();
            press(*form, QString::fromLatin1(step.keys));
            // Joined with spaces, so an empty log compares equal to the empty string of the first
            // step.
            QCOMPARE(log.join(' '), QString::fromLatin1(step.chosen));
            QCOMPARE(checked(), step.checked);
        }
        // A click on a checked item without AutoCheck leaves it checked.
        item(QStringLiteral("TitleItem"))->action()->trigger();
        QVERIFY(item(QStringLiteral("TitleItem"))->Checked());
        // Checked from code, a radio item unchecks its group too.
        item(QStringLiteral("FixedItem"))->setChecked(true);
        QCOMPARE(checked(), (QStringList{"WrapItem", "TitleItem", "FixedItem", "FancyItem", "OtherSmallItem"}));
    }

    void popupMenus_data()
    {
        QTest::addColumn<QString>("control");  // empty: the window's own area
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("menu");  // empty: none opens
        QTest::newRow("right click, the panel's own") << "Panel1" << "click" << "PanelPopup";
        // Button2 and Edit2 have no popup of their own, so the search goes up to Panel1's.
        QTest::newRow("right click, the panel's for a button in it") << "Button2" << "click" << "PanelPopup";
        QTest::newRow("right click, the panel's for an edit box in it") << "Edit2" << "click" << "PanelPopup";
        QTest::newRow("right click, the window's for a memo") << "Memo1" << "click" << "WindowPopup";
        // (300, 250) in window coordinates lies in the client below Panel1 and Button3, clear of
        // every control.
        QTest::newRow("right click, the window's own area") << "" << "click" << "WindowPopup";
        QTest::newRow("Menu key, the window's for an edit box") << "Edit1" << "Menu" << "WindowPopup";
        QTest::newRow("Menu key, the panel's") << "Button2" << "Menu" << "PanelPopup";
        QTest::newRow("Shift+F10, the panel's") << "Edit2" << "Shift+F10" << "PanelPopup";
        QTest::newRow("Shift+F10, the window's for a memo") << "Memo1" << "Shift+F10" << "WindowPopup";
        // QuietPopup has AutoPopup off, so neither a right click nor Shift+F10 opens it or raises
        // its event.
        QTest::newRow("right click, one that does not open by itself") << "Button3" << "click" << "";
        QTest::newRow("Shift+F10, one that does not open by itself") << "Button3" << "Shift+F10" << "";
    }
    void popupMenus()
    {
        QFETCH(QString, control);
        QFETCH(QString, how);
        QFETCH(QString, menu);
        if (how == QLatin1String("click")) {
            // The click goes to the window handle, so the control's point is mapped into the
            // window's coordinates, 5 pixels in from its corner.
            const QPoint at = control.isEmpty() ? QPoint(300, 250) : widget(control)->mapTo(form.get(), QPoint(5, 5));
            QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, at);
        } else {
            widget(control)->setFocus(Qt::OtherFocusReason);
            press(*form, how);
        }
        if (menu.isEmpty()) {
            QVERIFY(!openMenu());
            QCOMPARE(log, QStringList());
            return;
        }
        // Both the menu that opened and the single "popup" entry, raised before showing, must
        // match the row.
        QCOMPARE(openMenu(), part<TPopupMenu>(menu)->menu());
        QCOMPARE(log, QStringList{"popup " + menu});
        // Choosing any item adds its name after the popup's entry, giving two entries, and closes
        // the menu.
        press(*form, "Down Enter");
        QCOMPARE(log.size(), 2);
        QVERIFY(!openMenu());
    }

    void theMenuIsMeasuredAfterOnPopup()
    {
        auto* popup = part<TPopupMenu>(QStringLiteral("PanelPopup"));
        // Replacing OnPopup also drops the logging handler set in init, so this test checks only
        // what is shown.
        popup->OnPopup = [this](TObject*) { item(QStringLiteral("PanelItem"))->action()->setVisible(false); };
        widget(QStringLiteral("Button2"))->setFocus(Qt::OtherFocusReason);
        press(*form, "Menu");
        QCOMPARE(openMenu(), popup->menu());
        // Only "Small" is left, so the menu is built from its items after the handler has run, not
        // before.
        QCOMPARE(shownTexts(openMenu()), QStringList{"Small"});
    }

    void screenReadersSeeTheMenus_data()
    {
        QTest::addColumn<QList<int>>("path");  // child indexes from the bar down
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("checked");
        // A local int that shadows the member item() for the rest of this function.
        const int item = QAccessible::MenuItem;
        QTest::newRow("top menu") << QList<int>{0} << item << "File" << "Alt+F" << false << false;
        // Each top item has one child, its popup menu, which itself has no name and no keys.
        QTest::newRow("its menu") << QList<int>{0, 0} << int(QAccessible::PopupMenu) << "" << "" << false << false;
        QTest::newRow("an item with a shortcut") << QList<int>{0, 0, 1} << item << "Save" << "Ctrl+S" << false << false;
        // A separator keeps its "-" caption as its name.
        QTest::newRow("a separator") << QList<int>{0, 0, 2} << int(QAccessible::Separator) << "-" << "" << false << false;
        QTest::newRow("a submenu") << QList<int>{0, 0, 3} << item << "Recent" << "Alt+R" << false << false;
        // Path: Recent is child 3 of the File popup, its child 0 is its submenu, and child 1 of
        // that is the second recent file.
        QTest::newRow("a submenu's item") << QList<int>{0, 0, 3, 0, 1} << item << "2 plans.txt" << "Alt+2" << false << false;
        QTest::newRow("a checked item") << QList<int>{1, 0, 1} << item << "Wrap" << "Alt+W" << true << true;
        // The doubled ampersand becomes one literal "&" and gives no mnemonic, so the item has no
        // keys; being checked, it also counts as checkable.
        QTest::newRow("an ampersand") << QList<int>{1, 0, 3} << item << "Title & case" << "" << true << true;
        QTest::newRow("a checked radio item") << QList<int>{2, 0, 0} << item << "Small" << "Alt+S" << true << true;
        QTest::newRow("an unchecked radio item") << QList<int>{2, 0, 1} << item << "Large" << "Alt+L" << true << false;
    }
    void screenReadersSeeTheMenus()
    {
        QFETCH(QList<int>, path);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, keys);
        QFETCH(bool, checkable);
        QFETCH(bool, checked);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(form->Menu()->bar());
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::MenuBar);
        // Three children, one per top item of the main menu.
        QCOMPARE(a->childCount(), 3);
        for (int index : path) {
            // Each index steps one level down; a null child fails the row before the next step
            // dereferences it.
            a = a->child(index);
            QVERIFY(a);
        }
        QCOMPARE(int(a->role()), role);
        QCOMPARE(a->text(QAccessible::Name), name);
        QCOMPARE(a->text(QAccessible::Accelerator), keys);
        QCOMPARE(bool(a->state().checkable), checkable);
        QCOMPARE(bool(a->state().checked), checked);
    }
};

WINDOW_TEST_MAIN(MenusTest)
#include "MenusTest.moc"
