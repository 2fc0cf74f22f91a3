// Edit boxes, memos and push buttons of a dialog: what ReadOnly, MaxLength, PasswordChar and
// CharCase do to what a person types and a program sets, how often OnChange is raised, a
// password that can be neither copied nor read out, the window's Enter and Esc with a default
// and a cancel button and without them, and the default button's face against Qt's own.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TButton.h"
#include "toolkit/kinds/TEdit.h"
#include "toolkit/kinds/TMemo.h"

#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// Name takes five characters; Upper and Lower turn what they get; Secret masks with '#', which is
// not Qt's own mask; Notes takes returns and ten characters, Single no returns.
constexpr char kDialog[] = R"(Form1: TForm1 {
  Width = 420; Height = 300; Caption = "dialog";
  Font.Name = "ＭＳ Ｐゴシック"; Font.Height = -12;
  Name: TEdit { Left = 8; Top = 8; Width = 121; Height = 21; TabOrder = 0; Text = "abc"; MaxLength = 5; }
  Secret: TEdit { Left = 8; Top = 36; Width = 121; Height = 21; TabOrder = 1; Text = "hunter"; PasswordChar = "#"; }
  Upper: TEdit { Left = 8; Top = 64; Width = 121; Height = 21; TabOrder = 2; Text = "Mixed"; CharCase = ecUpperCase; }
  Lower: TEdit { Left = 8; Top = 92; Width = 121; Height = 21; TabOrder = 3; CharCase = ecLowerCase; }
  Fixed: TEdit { Left = 8; Top = 120; Width = 121; Height = 21; TabOrder = 4; Text = "fixed"; ReadOnly = true; }
  Notes: TMemo { Left = 140; Top = 8; Width = 160; Height = 60; TabOrder = 5; Lines = []; MaxLength = 10; }
  Single: TMemo { Left = 140; Top = 76; Width = 160; Height = 40; TabOrder = 6; Lines = []; WantReturns = false; }
  Log: TMemo { Left = 140; Top = 124; Width = 160; Height = 40; TabOrder = 7; Lines = ["log"]; ReadOnly = true; }
  OK: TButton { Left = 8; Top = 200; Width = 75; Height = 25; TabOrder = 8; Caption = "OK"; Default = true; }
  Dismiss: TButton { Left = 90; Top = 200; Width = 75; Height = 25; TabOrder = 9; Caption = "Cancel"; Cancel = true; }
  Other: TButton { Left = 172; Top = 200; Width = 75; Height = 25; TabOrder = 10; Caption = "Other"; }
}
)";

// The same controls with no default and no cancel button, as the programs' windows are.
constexpr char kPlain[] = R"(Form1: TForm1 {
  Width = 420; Height = 300; Caption = "plain";
  Font.Name = "ＭＳ Ｐゴシック"; Font.Height = -12;
  Name: TEdit { Left = 8; Top = 8; Width = 121; Height = 21; TabOrder = 0; }
  Single: TMemo { Left = 140; Top = 76; Width = 160; Height = 40; TabOrder = 1; Lines = []; WantReturns = false; }
  OK: TButton { Left = 8; Top = 200; Width = 75; Height = 25; TabOrder = 2; Caption = "OK"; }
  Other: TButton { Left = 172; Top = 200; Width = 75; Height = 25; TabOrder = 3; Caption = "Other"; }
}
)";

}  // namespace

class EditButtonTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm> form;
    QStringList clicks;
    int changes = 0;

    template <class T = TControl>
    T* control(const QString& name) const
    {
        return dynamic_cast<T*>(form->findComponent(name));
    }

    // Builds a window, counts every button's clicks by name and every change of an edit's or a
    // memo's text, and shows it active.
    void open(const char* text)
    {
        form = readForm(TApplication::instance(), text);
        for (TControl* c : form->controls()) {
            if (auto* b = dynamic_cast<TButton*>(c))
                b->OnClick = [this, b](TObject*) { clicks << b->name(); };
            if (auto* e = dynamic_cast<TEdit*>(c))
                e->OnChange = [this](TObject*) { ++changes; };
            if (auto* m = dynamic_cast<TMemo*>(c))
                m->OnChange = [this](TObject*) { ++changes; };
        }
        form->showWithState(ShowState::Normal);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
        clicks.clear();
        changes = 0;
    }

    // The focus as Tab gives it, which selects an edit's text; "none" leaves no control with it.
    void focus(const QString& name)
    {
        if (TControl* c = control(name))
            c->widget()->setFocus(Qt::TabFocusReason);
        else if (QWidget* f = form->focusWidget())
            f->clearFocus();
        QCoreApplication::processEvents();
    }

    // Types the text through the window, as the window system sends keys; '\n' is Return.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            if (c == u'\n')
                QTest::keyClick(form->windowHandle(), Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::KeyAction::Click, form->windowHandle(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    static QString textOf(TControl* c)
    {
        if (auto* e = dynamic_cast<TEdit*>(c))
            return e->Text();
        return dynamic_cast<TMemo*>(c)->Text();
    }

private slots:
    void cleanup()
    {
        form.reset();
    }

    void settingsTakeWhatIsTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("changes");
        // The first key replaces the text Tab selected; each key that changes the text is one change.
        QTest::newRow("at most five characters") << "Name" << "1234567" << "12345" << 5;
        QTest::newRow("turned to upper case") << "Upper" << "mIx ß" << "MIX ß" << 5;
        QTest::newRow("turned to lower case") << "Lower" << "AbC" << "abc" << 3;
        QTest::newRow("read-only edit") << "Fixed" << "xyz" << "fixed" << 0;
        QTest::newRow("password kept as typed") << "Secret" << "pw" << "pw" << 2;
        // A line break is a character of the ten.
        QTest::newRow("memo of at most ten characters") << "Notes" << "hello\nworld!" << "hello\nworl" << 10;
        QTest::newRow("read-only memo") << "Log" << "x\n" << "log\n" << 0;
    }

    void settingsTakeWhatIsTyped()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, changes);
        open(kDialog);
        focus(name);
        type(typed);
        QCOMPARE(textOf(control(name)), text);
        QCOMPARE(this->changes, changes);
        // Nothing typed in an edit or a memo presses a button.
        QCOMPARE(clicks, QStringList{});
    }

    void settingsAsTheProgramReadsAndSetsThem()
    {
        open(kDialog);
        auto* name = control<TEdit>("Name");
        auto* upper = control<TEdit>("Upper");
        auto* secret = control<TEdit>("Secret");
        QCOMPARE(name->MaxLength(), 5);
        QCOMPARE(secret->PasswordChar(), QStringLiteral("#"));
        QVERIFY(control<TEdit>("Fixed")->ReadOnly());
        QVERIFY(!name->ReadOnly());
        QVERIFY(control<TMemo>("Log")->ReadOnly());
        QCOMPARE(control<TMemo>("Notes")->MaxLength(), 10);
        // The description's text is turned as well, whichever of the two it gives first.
        QCOMPARE(upper->CharCase(), desc::EditCharCase::ecUpperCase);
        QCOMPARE(upper->Text(), QStringLiteral("MIXED"));

        // What the program sets is turned, and a change of case turns what is there.
        upper->setText(QStringLiteral("once More"));
        QCOMPARE(upper->Text(), QStringLiteral("ONCE MORE"));
        upper->setCharCase(desc::EditCharCase::ecLowerCase);
        QCOMPARE(upper->Text(), QStringLiteral("once more"));
        upper->setCharCase(desc::EditCharCase::ecNormal);
        upper->setText(QStringLiteral("As Is"));
        QCOMPARE(upper->Text(), QStringLiteral("As Is"));
        QCOMPARE(changes, 3);

        // No limit is no limit: past the 32767 characters Qt would otherwise keep.
        name->setMaxLength(0);
        QCOMPARE(name->MaxLength(), 0);
        name->setText(QString(40000, u'a'));
        QCOMPARE(name->Text().size(), 40000);

        // A read-only memo still moves its caret by the keys.
        auto* log = control<TMemo>("Log");
        log->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->windowHandle(), Qt::Key_End);
        QCOMPARE(log->textCursor().position(), 3);
    }

    void pastedTextIsHeldToTheMemosLimit()
    {
        open(kDialog);
        auto* notes = control<TMemo>("Notes");
        focus("Notes");
        QGuiApplication::clipboard()->setText(QStringLiteral("0123456789abc"));
        QTest::keyClick(form->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(notes->Text(), QStringLiteral("0123456789"));
        // A selection leaves its room to what replaces it.
        QTest::keyClick(form->windowHandle(), Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(form->windowHandle(), Qt::Key_Left, Qt::ShiftModifier);
        QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
        QTest::keyClick(form->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(notes->Text(), QStringLiteral("01234567xy"));
        // What the program sets is not held to it.
        notes->setText(QStringLiteral("a longer text than ten"));
        QCOMPARE(notes->Text(), QStringLiteral("a longer text than ten"));
    }

    void passwordIsNeitherCopiedNorRead()
    {
        open(kDialog);
        auto* secret = control<TEdit>("Secret");
        QCOMPARE(secret->displayText(), QStringLiteral("######"));
        focus("Secret");
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(form->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form->windowHandle(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(form->windowHandle(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(secret->Text(), QStringLiteral("hunter"));

        // What a screen reader may ask of it: its value, its text and its state; an edit box
        // that masks nothing tells its text, as this one does once the program unmasks it.
        const auto told = [](QWidget* w) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QString all = a->text(QAccessible::Value) + u'|' + a->text(QAccessible::Name) + u'|' + a->text(QAccessible::Description);
            if (QAccessibleTextInterface* t = a->textInterface())
                all += u'|' + t->text(0, t->characterCount());
            return all;
        };
        QVERIFY2(!told(secret).contains(QStringLiteral("hunter")), qPrintable(told(secret)));
        QVERIFY(QAccessible::queryAccessibleInterface(secret)->state().passwordEdit);
        QVERIFY(told(control<TEdit>("Name")).contains(QStringLiteral("abc")));
        secret->setPasswordChar(QString());
        QCOMPARE(secret->displayText(), QStringLiteral("hunter"));
        QVERIFY(told(secret).contains(QStringLiteral("hunter")));
        QVERIFY(!QAccessible::queryAccessibleInterface(secret)->state().passwordEdit);
        // A character past 16 bits is refused, as the description's would be, not cut in half.
        secret->setPasswordChar(QStringLiteral("\U0001F511"));
        QCOMPARE(secret->PasswordChar(), QString());
        QCOMPARE(secret->displayText(), QStringLiteral("hunter"));
        // The mask comes from the application's style and leaves the edit's own sheet alone.
        secret->setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
        secret->setPasswordChar(QStringLiteral("#"));
        QCOMPARE(secret->displayText(), QStringLiteral("######"));
        QCOMPARE(secret->styleSheet(), QStringLiteral("QLineEdit { color: red; }"));
    }

    void passwordShowsItsOwnCharacter_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::newRow("as described") << QString();
        QTest::newRow("set by the program") << QStringLiteral("*");
    }

    void passwordShowsItsOwnCharacter()
    {
        // Against a line edit of Qt's that shows the mask characters as its text.
        QFETCH(QString, mask);
        QApplication::setCursorFlashTime(0);
        open(kDialog);
        auto* secret = control<TEdit>("Secret");
        if (!mask.isEmpty())
            secret->setPasswordChar(mask);
        const QString shown = mask.isEmpty() ? QStringLiteral("#") : mask;
        QLineEdit reference(secret->parentWidget());
        reference.setGeometry(secret->geometry());
        reference.setFont(secret->font());
        reference.setPalette(secret->palette());
        reference.setText(QString(secret->Text().size(), shown[0]));
        reference.show();
        QCOMPARE(windowtest::differingPixels(secret->grab().toImage(), reference.grab().toImage()), 0);
        // Qt's own mask would not pass.
        reference.setText(QString(secret->Text().size(), u'\u25CF'));
        QVERIFY(windowtest::differingPixels(secret->grab().toImage(), reference.grab().toImage()) > 0);
    }

    void enterAndEsc_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("off");  // a control turned off first, or none
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("pressed");
        QTest::addColumn<QString>("memo");  // what Single or Notes holds after, where focused

        const auto row = [](const char* tag, const char* window, const char* focused, const char* key, QStringList pressed,
                            const char* off = "", const char* memo = "") {
            QTest::newRow(tag) << window << focused << off << key << pressed << memo;
        };
        row("Enter on a button presses it", "dialog", "Other", "Return", {"Other"});
        row("Enter on the default button", "dialog", "OK", "Return", {"OK"});
        row("Enter on the cancel button presses it", "dialog", "Dismiss", "Return", {"Dismiss"});
        row("Enter in an edit presses the default", "dialog", "Name", "Return", {"OK"});
        row("keypad Enter in an edit", "dialog", "Name", "Enter", {"OK"});
        row("Enter with no control focused", "dialog", "none", "Return", {"OK"});
        row("Enter in a memo that takes returns", "dialog", "Notes", "Return", {}, "", "\n");
        row("Enter in a memo that takes none presses the default", "dialog", "Single", "Return", {"OK"}, "", "");
        row("Ctrl+Enter in a memo that takes none", "dialog", "Single", "Ctrl+Return", {}, "", "");
        row("Shift+Enter in an edit", "dialog", "Name", "Shift+Return", {});
        row("Enter with the default button off", "dialog", "Name", "Return", {}, "OK");
        row("Enter with the default button hidden", "dialog", "Name", "Return", {}, "hide OK");
        row("Esc in an edit presses cancel", "dialog", "Name", "Esc", {"Dismiss"});
        row("Esc in a memo that takes returns", "dialog", "Notes", "Esc", {"Dismiss"}, "", "");
        row("Esc on another button", "dialog", "Other", "Esc", {"Dismiss"});
        row("Esc with no control focused", "dialog", "none", "Esc", {"Dismiss"});
        row("Esc with the cancel button off", "dialog", "Name", "Esc", {}, "Dismiss");
        row("Space still presses the focused button", "dialog", "Other", "Space", {"Other"});
        // A window that loses its last default button while another has the focus.
        row("Enter on a button once no default is left", "dialog", "Other", "Return", {}, "undefault OK");
        // Without a default or a cancel button the keys stay as they were.
        row("no default: Enter on a button", "plain", "Other", "Return", {});
        row("no default: Enter in an edit", "plain", "Name", "Return", {});
        row("no default: Enter in a memo that takes none", "plain", "Single", "Return", {}, "", "");
        row("no default: Enter with no control focused", "plain", "none", "Return", {});
        row("no cancel: Esc on a button", "plain", "Other", "Esc", {});
    }

    void enterAndEsc()
    {
        QFETCH(QString, window);
        QFETCH(QString, focused);
        QFETCH(QString, off);
        QFETCH(QString, key);
        QFETCH(QStringList, pressed);
        QFETCH(QString, memo);
        open(window == u"dialog" ? kDialog : kPlain);
        if (off.startsWith(u"undefault ")) {
            focus(focused);
            control<TButton>(off.mid(10))->setDefault(false);
        } else if (off.startsWith(u"hide "))
            control(off.mid(5))->widget()->hide();
        else if (!off.isEmpty())
            control(off)->widget()->setEnabled(false);
        focus(focused);
        const QKeyCombination k = QKeySequence::fromString(key, QKeySequence::PortableText)[0];
        const Qt::KeyboardModifiers keypad = k.key() == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(form->windowHandle(), k.key(), k.keyboardModifiers() | keypad);
        QCOMPARE(clicks, pressed);
        if (auto* m = dynamic_cast<TMemo*>(form->focusedControl()))
            QCOMPARE(m->Text(), memo);
    }

    void defaultButtonIsQtsDefault_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("byProgram");  // made the default by the program rather than described
        QTest::newRow("described") << "OK" << false << false;
        QTest::newRow("described, focused") << "OK" << true << false;
        QTest::newRow("set by the program") << "Other" << false << true;
        // Enter presses the focused button, which shows it.
        QTest::newRow("another button focused") << "Other" << true << false;
    }

    void defaultButtonIsQtsDefault()
    {
        QFETCH(QString, name);
        QFETCH(bool, focused);
        QFETCH(bool, byProgram);
        QApplication::setCursorFlashTime(0);
        open(kDialog);
        auto* button = control<TButton>(name);
        auto* ok = control<TButton>("OK");
        if (byProgram) {
            ok->setDefault(false);
            button->setDefault(true);
        }
        QCOMPARE(button->Default(), button == ok || byProgram);
        const auto faceOf = [](QPushButton& w, bool focus) {
            if (focus)
                w.setFocus(Qt::TabFocusReason);
            return w.grab().toImage();
        };
        const auto reference = [&](bool asDefault) {
            auto b = std::make_unique<QPushButton>(button->text(), button->parentWidget());
            b->setGeometry(button->geometry());
            b->setFont(button->font());
            b->setPalette(button->palette());
            // As a dialog's buttons are, which may each become its default.
            b->setAutoDefault(asDefault);
            b->setDefault(asDefault);
            b->show();
            return b;
        };
        // The focus rectangle is drawn only while a button has the focus: each in its turn.
        const QImage qts = faceOf(*reference(true), focused);
        const QImage qtsPlain = faceOf(*reference(false), focused);
        QVERIFY(windowtest::differingPixels(qts, qtsPlain) > 0);
        QCOMPARE(windowtest::differingPixels(faceOf(*button, focused), qts), 0);
        // A screen reader is told of the button Enter presses as the default, and of no other.
        QVERIFY(QAccessible::queryAccessibleInterface(button)->state().defaultButton);
        if (button != ok)
            QCOMPARE(QAccessible::queryAccessibleInterface(ok)->state().defaultButton, false);
        // Once the window has no default button, it draws as any other.
        ok->setDefault(false);
        button->setDefault(false);
        QCOMPARE(windowtest::differingPixels(faceOf(*button, focused), qtsPlain), 0);
        // A default made while another button has the focus does not draw as one beside it.
        if (focused) {
            auto* dismiss = control<TButton>("Dismiss");
            dismiss->setDefault(true);
            QCOMPARE(QList<bool>({button->isDefault(), dismiss->isDefault()}), QList<bool>({true, false}));
        }
    }
};

WINDOW_TEST_MAIN(EditButtonTest)
#include "EditButtonTest.moc"
