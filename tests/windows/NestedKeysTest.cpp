// The keyboard across containers, on a window of its own: Tab, Shift+Tab and the arrow keys
// walk panels, group boxes and pages depth first, each parent's children by TabOrder; hidden
// and disabled containers hold back what is inside them; page controls switch pages by
// Ctrl+Tab and by the arrows on their tabs; Alt with a caption's mnemonic goes to the control
// that has it. Every expected walk is written out by name.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TButton.h"
#include "toolkit/kinds/TPageControl.h"
#include "toolkit/kinds/TRadioButton.h"
#include "toolkit/kinds/TTabSheet.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QTabBar>

namespace {

// Panel1 holds its buttons in a TabOrder other than their creation order, and Panel2 inside
// it; GroupBox1 holds radio buttons of its own group; PageControl1 has a page with no tab stop
// (TabSheet2) and one whose tab is not shown (TabSheetX); Panel3 is hidden and GroupBox2
// turned off. ButtonA and ButtonC share a mnemonic; the top menu and WinRadio share another.
constexpr char kWindow[] = R"(Form1: TForm1 {
  Width = 560; Height = 420; Caption = "nested";
  Font.Name = "ＭＳ Ｐゴシック"; Font.Height = -12;
  Menu = @MainMenu1;
  Start: TButton { Left = 8; Top = 8; Width = 75; Height = 25; Caption = "Start"; TabOrder = 0; }
  Panel1: TPanel { Left = 8; Top = 40; Width = 260; Height = 80; TabOrder = 1;
    ButtonB: TButton { Left = 90; Top = 8; Width = 75; Height = 25; Caption = "&Back"; TabOrder = 1; }
    ButtonA: TButton { Left = 8; Top = 8; Width = 75; Height = 25; Caption = "&Apply"; TabOrder = 0; }
    Panel2: TPanel { Left = 8; Top = 40; Width = 200; Height = 34; TabOrder = 2;
      Button2: TButton { Left = 4; Top = 4; Width = 75; Height = 25; Caption = "&Inner"; }
    }
  }
  GroupBox1: TGroupBox { Left = 280; Top = 8; Width = 120; Height = 70; Caption = "&Size"; TabOrder = 2;
    Small: TRadioButton { Left = 8; Top = 4; Width = 100; Height = 17; Caption = "S&mall"; Checked = true; }
    Large: TRadioButton { Left = 8; Top = 24; Width = 100; Height = 17; Caption = "&Large"; }
  }
  PageControl1: TPageControl { Left = 8; Top = 130; Width = 300; Height = 150; TabOrder = 3;
    TabSheet1: TTabSheet { Caption = "&General";
      Edit3: TEdit { Left = 8; Top = 40; Width = 121; Height = 21; TabOrder = 1; }
      ButtonC: TButton { Left = 8; Top = 8; Width = 75; Height = 25; Caption = "&Apply"; TabOrder = 0; }
    }
    TabSheet2: TTabSheet { Caption = "&Other";
      Bevel1: TBevel { Left = 8; Top = 8; Width = 100; Height = 50; }
    }
    TabSheetX: TTabSheet { Caption = "&Xtra"; TabVisible = false;
      EditX: TEdit { Left = 8; Top = 8; Width = 121; Height = 21; }
    }
    TabSheet3: TTabSheet { Caption = "&Third";
      GroupBox3: TGroupBox { Left = 8; Top = 8; Width = 200; Height = 60; Caption = "&Extra";
        Edit4: TEdit { Left = 8; Top = 4; Width = 121; Height = 21; }
      }
    }
  }
  Panel3: TPanel { Left = 320; Top = 130; Width = 200; Height = 40; Visible = false; TabOrder = 4;
    Button3: TButton { Left = 4; Top = 4; Width = 75; Height = 25; Caption = "&Hidden"; }
  }
  GroupBox2: TGroupBox { Left = 320; Top = 180; Width = 200; Height = 80; Caption = "&Disabled"; Enabled = false; TabOrder = 5;
    Radio3: TRadioButton { Left = 8; Top = 4; Width = 100; Height = 17; Caption = "&Radio"; Checked = true; }
    Button5: TButton { Left = 8; Top = 24; Width = 75; Height = 25; Caption = "&Under"; }
  }
  ButtonOK: TButton { Left = 320; Top = 300; Width = 75; Height = 25; Caption = "OK"; TabOrder = 6; }
  WinRadio: TRadioButton { Left = 8; Top = 300; Width = 100; Height = 17; Caption = "&Window"; Checked = true; TabOrder = 7; }
  MainMenu1: TMainMenu { Window1: TMenuItem { Caption = "&Window"; } }
}
)";

// A key as a person names it; Shift with Tab arrives as Backtab, as the window system sends it.
std::pair<Qt::Key, Qt::KeyboardModifiers> keyNamed(const QString& name)
{
    // Only the first key combination of the parsed sequence is used; every name pressed in this
    // file is a single combination such as "Ctrl+Shift+Tab".
    const QKeyCombination k = QKeySequence::fromString(name, QKeySequence::PortableText)[0];
    const Qt::KeyboardModifiers mods = k.keyboardModifiers();
    // Only Tab is changed to Backtab, and the modifiers are kept whole: "Ctrl+Shift+Tab" becomes
    // Backtab with Ctrl and Shift, which is what the page-key rows send.
    if (k.key() == Qt::Key_Tab && (mods & Qt::ShiftModifier))
        return {Qt::Key_Backtab, mods};
    return {k.key(), mods};
}

}  // namespace

// Before each test, init builds a fresh window from kWindow and hooks every button, radio button
// and the page control into the two logs. Each test then calls startAt, which sets the page and
// focus and empties the logs, so the logs hold only what that test's keys and clicks caused.
class NestedKeysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm> form;
    // Names of the buttons and radio buttons whose OnClick ran, in order.
    QStringList clicks;
    // The state() string read inside each OnChange, i.e. the page and focus as they stood when the
    // event was raised.
    QStringList changes;

    // Null when the component is not a TControl. startAt relies on a null here for the name
    // "none".
    TControl* control(const QString& name) const { return dynamic_cast<TControl*>(form->findComponent(name)); }
    // Looked up on each use because the form is replaced between tests. The windows built in
    // theFirstFocusIsTheFirstTabStopOfTheWalk have no PageControl1, so state() is never called
    // there.
    TPageControl* pages() const { return dynamic_cast<TPageControl*>(control(QStringLiteral("PageControl1"))); }

    // Returns "none" when no control has the focus; the data rows and startAt use the same word.
    QString focusName() const
    {
        const TControl* c = form->focusedControl();
        return c ? c->name() : QStringLiteral("none");
    }

    // The page shown and the control with the focus.
    QString state() const { return pages()->ActivePage()->name() + u' ' + focusName(); }

    // Sends the key to the window handle rather than to a widget, so the window routes it to the
    // focus as it would a real key press.
    void press(const QString& name)
    {
        const auto [key, mods] = keyNamed(name);
        QTest::keyClick(form->windowHandle(), key, mods);
    }

    // The page is set before the focus because switching pages moves the focus off a page, as
    // aClickOnATabTakesTheFocusOffThePageItHides shows. The other order would lose the focus just
    // set.
    void startAt(const QString& page, const QString& focus)
    {
        pages()->setActivePage(dynamic_cast<TTabSheet*>(control(page)));
        // "none": the window has the keys, with no control holding the focus.
        if (TControl* c = control(focus))
            c->widget()->setFocus(Qt::OtherFocusReason);
        else if (QWidget* f = form->focusWidget())
            f->clearFocus();
        // A start that did not take stops the test here, so a walk never begins from somewhere
        // else. A hidden or disabled control, for example, takes no focus.
        QCOMPARE(focusName(), focus);
        // The logs are cleared after the setup, so each expectation counts only the presses that
        // follow.
        clicks.clear();
        changes.clear();
    }

private slots:
    void init()
    {
        // QtTest runs init before every test function and every data row, so no focus, page or
        // check state carries over.
        form = readForm(TApplication::instance(), kWindow);
        // Every click and every switch of pages, by whom and what it left.
        for (TControl* c : form->controls()) {
            // form->controls() must reach nested controls: the expected clicks include Button2
            // inside Panel2 and Large inside GroupBox1.
            if (auto* b = dynamic_cast<TButton*>(c))
                b->OnClick = [this, b](TObject*) { clicks << b->name(); };
            if (auto* r = dynamic_cast<TRadioButton*>(c))
                r->OnClick = [this, r](TObject*) { clicks << r->name(); };
        }
        // Every OnChange must come from this one page control.
        pages()->OnChange = [this](TObject* sender) {
            QCOMPARE(sender, static_cast<TObject*>(pages()));
            // The state is read at the moment OnChange runs. "TabSheet3 Edit4" in a changes list
            // therefore means the focus had already moved into the new page when the event was
            // raised.
            changes << state();
        };
        form->showWithState(ShowState::Normal);
        // The test waits for the window to be active and then processes the pending events, so the
        // first focus has settled before any test reads focusName.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        // Any open popup is closed before the form is destroyed, such as the top menu that Alt+W
        // may open in aTopMenusMnemonicComesFirst.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        form.reset();
    }

    // Each row gives the page shown, the starting focus, one key pressed as many times as the walk
    // is long, and the focus after each press.
    void walksOfTabAndTheArrows_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("walk");
        // ButtonA comes before ButtonB by TabOrder, although ButtonB is created first. GroupBox1
        // gives only its checked Small, Panel3 (hidden) and GroupBox2 (disabled) are skipped, and
        // after WinRadio the walk wraps to Start.
        QTest::newRow("Tab") << "TabSheet1" << "Start" << "Tab"
                             << QStringList{"ButtonA", "ButtonB", "Button2", "Small", "PageControl1", "ButtonC", "Edit3",
                                            "ButtonOK", "WinRadio", "Start"};
        QTest::newRow("Shift+Tab") << "TabSheet1" << "Start" << "Shift+Tab"
                                   << QStringList{"WinRadio", "ButtonOK", "Edit3", "ButtonC", "PageControl1", "Small", "Button2",
                                                  "ButtonB", "ButtonA", "Start"};
        // With TabSheet3 shown, the page's stop is Edit4 inside GroupBox3, one container deeper.
        QTest::newRow("Tab, the last page shown") << "TabSheet3" << "Small" << "Tab"
                                                  << QStringList{"PageControl1", "Edit4", "ButtonOK"};
        // TabSheet2 holds only a Bevel, so the walk goes from the page control straight to
        // ButtonOK.
        QTest::newRow("Tab, a page with no tab stop shown") << "TabSheet2" << "Small" << "Tab"
                                                            << QStringList{"PageControl1", "ButtonOK"};
        QTest::newRow("Shift+Tab, the last page shown") << "TabSheet3" << "ButtonOK" << "Shift+Tab"
                                                        << QStringList{"Edit4", "PageControl1", "Small"};
        // The arrows stop at panels that are no tab stops and at the group's other button, and
        // end at the page control, whose tabs then take them.
        QTest::newRow("Right") << "TabSheet1" << "Start" << "Right"
                               << QStringList{"Panel1", "ButtonA", "ButtonB", "Panel2", "Button2", "Small", "Large",
                                              "PageControl1"};
        // From ButtonOK the walk passes WinRadio, wraps to Start, then stops at Panel1, which the
        // arrows visit although Tab does not.
        QTest::newRow("Down, round past the end") << "TabSheet1" << "ButtonOK" << "Down"
                                                  << QStringList{"WinRadio", "Start", "Panel1"};
        // Back round past the start, over the hidden and the disabled, into an edit that keeps
        // the arrows.
        QTest::newRow("Left") << "TabSheet1" << "Button2" << "Left"
                              << QStringList{"Panel2", "ButtonB", "ButtonA", "Panel1", "Start", "WinRadio", "ButtonOK", "Edit3",
                                             "Edit3"};
        // Unlike Tab, the arrows stop at each radio button of the group, so Small comes before
        // Button2.
        QTest::newRow("Up") << "TabSheet1" << "Large" << "Up" << QStringList{"Small", "Button2", "Panel2"};
        // The second Up stays on the page control: on the tabs Up neither moves the focus nor
        // switches the page.
        QTest::newRow("Up onto the page control from a page") << "TabSheet1" << "ButtonC" << "Up"
                                                              << QStringList{"PageControl1", "PageControl1"};
    }

    void walksOfTabAndTheArrows()
    {
        QFETCH(QString, page);
        QFETCH(QString, from);
        QFETCH(QString, key);
        QFETCH(QStringList, walk);
        startAt(page, from);
        QStringList walked;
        // The key is pressed exactly walk.size() times, so a walk that overruns or falls short
        // shows as a mismatched list.
        for (qsizetype i = 0; i < walk.size(); ++i) {
            press(key);
            walked << focusName();
        }
        QCOMPARE(walked, walk);
        // Walking switches no page.
        QCOMPARE(pages()->ActivePage()->name(), page);
        QCOMPARE(changes, QStringList{});
    }

    // Down from Small both moves to Large and clicks it once.
    void theArrowsCheckTheRadioButtonsTheyReach()
    {
        startAt(QStringLiteral("TabSheet1"), QStringLiteral("Small"));
        press(QStringLiteral("Down"));
        QCOMPARE(clicks, QStringList{"Large"});
        // The group box's group only: the window's own button and the turned-off group keep theirs.
        const auto checked = [this](const char* name) { return dynamic_cast<TRadioButton*>(control(QLatin1String(name)))->Checked(); };
        // WinRadio belongs to the window's group and Radio3 to GroupBox2's, so checking Large
        // unchecks only Small.
        QVERIFY(checked("Large") && !checked("Small") && checked("WinRadio") && checked("Radio3"));
        // Tab now stops at the group's newly checked button, passing the other.
        startAt(QStringLiteral("TabSheet1"), QStringLiteral("Button2"));
        // From Button2, Tab enters GroupBox1 at its checked button, which is now Large.
        press(QStringLiteral("Tab"));
        QCOMPARE(focusName(), QStringLiteral("Large"));
    }

    // Each row is a whole window text, which replaces the fixture's window.
    void theFirstFocusIsTheFirstTabStopOfTheWalk_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("first");
        QTest::newRow("the nested window") << QString::fromUtf8(kWindow) << "Start";
        QTest::newRow("inside a panel first in order")
            << "Form1: TForm1 { Button1: TButton { TabOrder = 0; } Panel1: TPanel { TabOrder = 1; Button2: TButton {} } }\n"
            << "Button1";
        // Panel1 has TabOrder 0, so the button inside it comes first although Button1 is declared
        // first.
        QTest::newRow("inside a panel ordered first")
            << "Form1: TForm1 { Button1: TButton { TabOrder = 1; } Panel1: TPanel { TabOrder = 0; Button2: TButton {} } }\n"
            << "Button2";
        QTest::newRow("past a hidden panel")
            << "Form1: TForm1 { Panel1: TPanel { Visible = false; Button2: TButton {} } Button1: TButton {} }\n"
            << "Button1";
        QTest::newRow("past a disabled group box")
            << "Form1: TForm1 { GroupBox1: TGroupBox { Enabled = false; Button2: TButton {} } Button1: TButton {} }\n"
            << "Button1";
        // The group box is entered at R2, its checked button, rather than at R1, its first.
        QTest::newRow("a group box's checked radio button")
            << "Form1: TForm1 { GroupBox1: TGroupBox { R1: TRadioButton {} R2: TRadioButton { Checked = true; } } "
               "Button1: TButton {} }\n"
            << "R2";
        // With TabStop off, the page control is not a stop, and the first focus is inside the page
        // shown, P2, not in P1.
        QTest::newRow("on the page shown")
            << "Form1: TForm1 { PC: TPageControl { TabStop = false; ActivePage = @P2; P1: TTabSheet { B1: TButton {} } "
               "P2: TTabSheet { B2: TButton {} } } }\n"
            << "B2";
    }

    void theFirstFocusIsTheFirstTabStopOfTheWalk()
    {
        QFETCH(QString, window);
        QFETCH(QString, first);
        // The fixture's window is destroyed before the new one is read, so only one window
        // competes for activation.
        form.reset();
        form = readForm(TApplication::instance(), window.toStdString());
        form->showWithState(ShowState::Normal);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
        // No startAt here: the focus read is the one the window chose when it was shown.
        QCOMPARE(focusName(), first);
    }

    // Each key's page shown and focus after it, and what OnChange saw when it was raised.
    void pageKeys_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QStringList>("changes");
        // Ctrl+Tab goes from TabSheet1 to TabSheet2, which has no stop, so the focus lands on
        // PageControl1. It goes on to TabSheet3 at Edit4, skips the tab-hidden TabSheetX, and
        // wraps to TabSheet1 at ButtonC (TabOrder 0). Each press raises OnChange once, after the
        // focus has moved, so states and changes match.
        const QStringList round{"TabSheet2 PageControl1", "TabSheet3 Edit4", "TabSheet1 ButtonC", "TabSheet2 PageControl1"};
        QTest::newRow("Ctrl+Tab round the pages") << "TabSheet1" << "Edit3"
                                                  << QStringList{"Ctrl+Tab", "Ctrl+Tab", "Ctrl+Tab", "Ctrl+Tab"} << round << round;
        // Backwards from TabSheet1, the walk wraps to TabSheet3 and again skips TabSheetX.
        const QStringList back{"TabSheet3 Edit4", "TabSheet2 PageControl1", "TabSheet1 ButtonC"};
        QTest::newRow("Ctrl+Shift+Tab back round") << "TabSheet1" << "ButtonC"
                                                   << QStringList{"Ctrl+Shift+Tab", "Ctrl+Shift+Tab", "Ctrl+Shift+Tab"} << back
                                                   << back;
        QTest::newRow("Ctrl+Tab from the page control") << "TabSheet2" << "PageControl1" << QStringList{"Ctrl+Tab"}
                                                        << QStringList{"TabSheet3 Edit4"} << QStringList{"TabSheet3 Edit4"};
        // Ctrl+Tab works even from inside a group box on a page, and wraps from TabSheet3 to
        // TabSheet1.
        QTest::newRow("Ctrl+Tab inside a group box on a page") << "TabSheet3" << "Edit4" << QStringList{"Ctrl+Tab"}
                                                               << QStringList{"TabSheet1 ButtonC"}
                                                               << QStringList{"TabSheet1 ButtonC"};
        // The third Right stays on TabSheet3 with no wrap, and Up and Down do nothing. Only the
        // four presses that really switch a page appear in changes.
        QTest::newRow("the arrows on the page control")
            << "TabSheet1" << "PageControl1" << QStringList{"Right", "Right", "Right", "Up", "Down", "Left", "Left", "Left"}
            << QStringList{"TabSheet2 PageControl1", "TabSheet3 PageControl1", "TabSheet3 PageControl1",
                           "TabSheet3 PageControl1", "TabSheet3 PageControl1", "TabSheet2 PageControl1",
                           "TabSheet1 PageControl1", "TabSheet1 PageControl1"}
            << QStringList{"TabSheet2 PageControl1", "TabSheet3 PageControl1", "TabSheet2 PageControl1",
                           "TabSheet1 PageControl1"};
        // QTabWidget's default page keys are not honoured: six presses leave the state unchanged
        // and raise no OnChange.
        QTest::newRow("Qt's own page keys do nothing")
            << "TabSheet1" << "PageControl1" << QStringList{"Ctrl+PgDown", "Ctrl+PgUp", "Ctrl+Right", "Shift+Left", "Home", "End"}
            << QStringList(6, "TabSheet1 PageControl1") << QStringList{};
        QTest::newRow("Qt's own page keys from a page do nothing") << "TabSheet1" << "ButtonC"
                                                                   << QStringList{"Ctrl+PgDown", "Ctrl+PgUp"}
                                                                   << QStringList(2, "TabSheet1 ButtonC") << QStringList{};
        // Ctrl+Tab from a control outside the page control switches nothing.
        QTest::newRow("Ctrl+Tab outside the page control") << "TabSheet1" << "Start" << QStringList{"Ctrl+Tab", "Ctrl+Shift+Tab"}
                                                           << QStringList(2, "TabSheet1 Start") << QStringList{};
    }

    void pageKeys()
    {
        QFETCH(QString, page);
        QFETCH(QString, from);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, states);
        QFETCH(QStringList, changes);
        startAt(page, from);
        QStringList after;
        for (const QString& key : keys) {
            press(key);
            after << state();
        }
        QCOMPARE(after, states);
        // The fetched local `changes` shadows the member, so `this->` is needed to reach the log.
        QCOMPARE(this->changes, changes);
    }

    void mnemonics_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("changes");
        // While two reachable controls share a mnemonic, it only moves the focus between them in
        // walk order; nothing is clicked.
        QTest::newRow("a repeated one goes round the walk") << "TabSheet1" << "Start" << QStringList{"Alt+A", "Alt+A", "Alt+A"}
                                                            << QStringList{"TabSheet1 ButtonA", "TabSheet1 ButtonC", "TabSheet1 ButtonA"}
                                                            << QStringList{} << QStringList{};
        // From ButtonC, the last holder in the walk, the next Alt+A wraps to ButtonA.
        QTest::newRow("a repeated one from the last that has it") << "TabSheet1" << "ButtonC" << QStringList{"Alt+A"}
                                                                  << QStringList{"TabSheet1 ButtonA"} << QStringList{}
                                                                  << QStringList{};
        // With TabSheet2 shown, ButtonC is not reachable and ButtonA holds A alone, so each press
        // clicks it as a unique mnemonic would.
        QTest::newRow("a repeated one on a page not shown") << "TabSheet2" << "Start" << QStringList{"Alt+A", "Alt+A"}
                                                            << QStringList(2, "TabSheet2 ButtonA") << QStringList{"ButtonA", "ButtonA"}
                                                            << QStringList{};
        QTest::newRow("a button's own presses it") << "TabSheet1" << "Start" << QStringList{"Alt+B", "Alt+I"}
                                                   << QStringList{"TabSheet1 ButtonB", "TabSheet1 Button2"}
                                                   << QStringList{"ButtonB", "Button2"} << QStringList{};
        QTest::newRow("a radio button's own checks it") << "TabSheet1" << "Start" << QStringList{"Alt+L", "Alt+M"}
                                                        << QStringList{"TabSheet1 Large", "TabSheet1 Small"}
                                                        << QStringList{"Large", "Small"} << QStringList{};
        // A group box's mnemonic focuses its first tab stop, Small, without checking or clicking
        // anything.
        QTest::newRow("a group box's goes to its first tab stop") << "TabSheet1" << "Start" << QStringList{"Alt+S"}
                                                                  << QStringList{"TabSheet1 Small"} << QStringList{}
                                                                  << QStringList{};
        // A page's mnemonic shows that page, raising OnChange, and focuses its first stop, or the
        // page control when the page has none.
        QTest::newRow("a page's shows it") << "TabSheet1" << "Start" << QStringList{"Alt+T", "Alt+O", "Alt+G"}
                                           << QStringList{"TabSheet3 Edit4", "TabSheet2 PageControl1", "TabSheet1 ButtonC"}
                                           << QStringList{}
                                           << QStringList{"TabSheet3 Edit4", "TabSheet2 PageControl1", "TabSheet1 ButtonC"};
        // The page already shown raises no OnChange; the focus just moves to its first stop,
        // ButtonC.
        QTest::newRow("the page shown goes to its first tab stop") << "TabSheet1" << "Edit3" << QStringList{"Alt+G"}
                                                                   << QStringList{"TabSheet1 ButtonC"} << QStringList{}
                                                                   << QStringList{};
        // The first Alt+E switches to TabSheet3 and raises OnChange. The second finds the page
        // already shown, so only one change is logged.
        QTest::newRow("a group box's on a page not shown") << "TabSheet1" << "Edit3" << QStringList{"Alt+E", "Alt+E"}
                                                           << QStringList(2, "TabSheet3 Edit4") << QStringList{}
                                                           << QStringList{"TabSheet3 Edit4"};
        // Alt+H is Button3 in the hidden Panel3, D, R and U are GroupBox2 and its children, and X
        // is the tab-hidden page: none of them moves anything.
        QTest::newRow("hidden, turned off or off the tabs: nothing")
            << "TabSheet1" << "Edit3" << QStringList{"Alt+H", "Alt+D", "Alt+R", "Alt+U", "Alt+X"}
            << QStringList(5, "TabSheet1 Edit3") << QStringList{} << QStringList{};
        // Alt+B after the switch shows "TabSheet3 ButtonB": pressing ButtonB moves the focus to
        // Panel1 without switching the page back.
        QTest::newRow("from no control") << "TabSheet1" << "none" << QStringList{"Alt+E", "Alt+B"}
                                         << QStringList{"TabSheet3 Edit4", "TabSheet3 ButtonB"} << QStringList{"ButtonB"}
                                         << QStringList{"TabSheet3 Edit4"};
        // Shift held with Alt does not stop the mnemonic.
        QTest::newRow("Shift with Alt") << "TabSheet1" << "Start" << QStringList{"Alt+Shift+T"}
                                        << QStringList{"TabSheet3 Edit4"} << QStringList{} << QStringList{"TabSheet3 Edit4"};
    }

    void mnemonics()
    {
        QFETCH(QString, page);
        QFETCH(QString, from);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, states);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, changes);
        startAt(page, from);
        QStringList after;
        for (const QString& key : keys) {
            press(key);
            after << state();
        }
        QCOMPARE(after, states);
        QCOMPARE(this->clicks, clicks);
        QCOMPARE(this->changes, changes);
        // An edit the key was pressed in takes no letter from it.
        for (const char* edit : {"Edit3", "Edit4", "EditX"})
            QCOMPARE(qobject_cast<QLineEdit*>(control(QLatin1String(edit))->widget())->text(), QString());
    }

    // Alt+W may leave the menu's popup open; cleanup closes it.
    void aTopMenusMnemonicComesFirst()
    {
        // WinRadio is the only control with W; the main menu's top item has it too, and wins.
        startAt(QStringLiteral("TabSheet1"), QStringLiteral("Start"));
        press(QStringLiteral("Alt+W"));
        QVERIFY(form->focusedControl() != control(QStringLiteral("WinRadio")));
        QCOMPARE(clicks, QStringList{});
    }

    void hiddenAndDisabledContainersHoldBackWhatIsInside()
    {
        TControl* button5 = control(QStringLiteral("Button5"));
        TControl* radio3 = control(QStringLiteral("Radio3"));
        TControl* button3 = control(QStringLiteral("Button3"));
        // Both controls report disabled, although only their GroupBox2 has Enabled set to false.
        QVERIFY(!button5->widget()->isEnabled() && !radio3->widget()->isEnabled());
        // isVisibleTo is false through the hidden Panel3, although Button3 itself is not marked
        // hidden.
        QVERIFY(!button3->widget()->isVisibleTo(form.get()));
        // No mouse: a click on the turned-off group box's button focuses and raises nothing.
        startAt(QStringLiteral("TabSheet1"), QStringLiteral("Start"));
        // The centre of Button5 in window coordinates; the same point is clicked again once the
        // group box is turned on.
        const QPoint at = button5->widget()->mapTo(form.get(), button5->widget()->rect().center());
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(focusName(), QStringLiteral("Start"));
        QCOMPARE(clicks, QStringList{});

        // Shown and turned on again, they are walked inside their containers.
        control(QStringLiteral("Panel3"))->widget()->show();
        control(QStringLiteral("GroupBox2"))->widget()->setEnabled(true);
        // Shift+Tab from ButtonOK now walks GroupBox2 (TabOrder 5) backwards, Button5 then Radio3.
        // It then passes Panel3's Button3 (TabOrder 4) before reaching Edit3 on the page shown.
        startAt(QStringLiteral("TabSheet1"), QStringLiteral("ButtonOK"));
        QStringList walked;
        for (int i = 0; i < 4; ++i) {
            press(QStringLiteral("Shift+Tab"));
            walked << focusName();
        }
        QCOMPARE(walked, (QStringList{"Button5", "Radio3", "Button3", "Edit3"}));
        // The same click that did nothing before now reaches Button5 and raises its OnClick.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(clicks, QStringList{"Button5"});
    }

    void aClickOnATabTakesTheFocusOffThePageItHides()
    {
        startAt(QStringLiteral("TabSheet1"), QStringLiteral("Edit3"));
        QTabBar* tabs = pages()->tabBar();
        // The point is the centre of TabSheet3's tab, mapped from the tab bar into window
        // coordinates.
        const QPoint at = tabs->mapTo(form.get(), tabs->tabRect(pages()->indexOf(control(QStringLiteral("TabSheet3"))->widget())).center());
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
        // The click shows TabSheet3 and moves the focus from Edit3, on the page now hidden, to
        // PageControl1 rather than into the new page.
        QCOMPARE(state(), QStringLiteral("TabSheet3 PageControl1"));
        QCOMPARE(changes, QStringList{"TabSheet3 PageControl1"});
        // The window's own switch raises nothing, and leaves no focus on a page either.
        control(QStringLiteral("Edit4"))->widget()->setFocus(Qt::OtherFocusReason);
        // This switch by code moves the focus from Edit4 to PageControl1, and the changes list
        // stays at the one entry from the click.
        pages()->setActivePage(dynamic_cast<TTabSheet*>(control(QStringLiteral("TabSheet1"))));
        QCOMPARE(state(), QStringLiteral("TabSheet1 PageControl1"));
        QCOMPARE(changes, QStringList{"TabSheet3 PageControl1"});
    }
};

WINDOW_TEST_MAIN(NestedKeysTest)
#include "NestedKeysTest.moc"
