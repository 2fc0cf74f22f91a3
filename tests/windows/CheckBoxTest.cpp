// Check boxes: Space and the mouse through the states, grayed where allowed, the click event,
// Tab and the arrows, what assistive technology hears, and the pixels against Qt's own check
// box in Qt's own style, focused, pressed, disabled and grayed.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TButton.h"
#include "toolkit/kinds/TCheckBox.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Two check boxes between two buttons: one that allows grayed, one that does not.
constexpr const char* kWindow = R"(Form1: TForm1 {
  Width = 400; Height = 200; Font.Name = "ＭＳ Ｐゴシック"; Font.Height = -12;
  Button1: TButton { Left = 8; Top = 8; Width = 75; Height = 25; Caption = "First"; }
  CheckBox1: TCheckBox { Left = 8; Top = 40; Width = 150; Height = 17; Caption = "&Two ways"; }
  CheckBox2: TCheckBox { Left = 8; Top = 64; Width = 150; Height = 17; Caption = "Three &ways"; AllowGrayed = true; State = cbGrayed; }
  Button2: TButton { Left = 8; Top = 90; Width = 75; Height = 25; Caption = "Last"; }
}
)";

template <class T>
T* part(TForm& form, const char* name)
{
    return dynamic_cast<T*>(form.findComponent(QString::fromLatin1(name)));
}

std::unique_ptr<TForm> shown(std::string_view text)
{
    auto form = readForm(nullptr, text);
    form->showWithState(ShowState::Normal);
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the window did not become active");
    return form;
}

// Where a widget lies in its window, as onScreen() pictures it.
QRect onWindow(const QWidget& w)
{
    return QRect(w.mapTo(w.window(), QPoint(0, 0)), w.size());
}

QString focusedName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

// Settings given by name, with no handlers and no parts.
class NoContext : public SettingContext {
public:
    TNotifyEvent handler(const std::string&) const override { return {}; }
    TComponent* component(const std::string&) const override { return nullptr; }
};

using State = desc::CheckBoxState;

}  // namespace

class CheckBoxTest : public QObject {
    Q_OBJECT

private slots:
    void spaceAndClicksGoThroughTheStates_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("mouse");
        QTest::addColumn<std::vector<State>>("states");  // the first as stored, then after each press
        const std::vector<State> twoWays{State::cbUnchecked, State::cbChecked, State::cbUnchecked, State::cbChecked};
        const std::vector<State> threeWays{State::cbGrayed, State::cbUnchecked, State::cbChecked, State::cbGrayed, State::cbUnchecked};
        QTest::newRow("Space, not grayed") << "CheckBox1" << false << twoWays;
        QTest::newRow("click, not grayed") << "CheckBox1" << true << twoWays;
        QTest::newRow("Space, grayed allowed") << "CheckBox2" << false << threeWays;
        QTest::newRow("click, grayed allowed") << "CheckBox2" << true << threeWays;
    }

    void spaceAndClicksGoThroughTheStates()
    {
        QFETCH(QString, box);
        QFETCH(bool, mouse);
        QFETCH(std::vector<State>, states);
        const auto form = shown(kWindow);
        auto* check = part<TCheckBox>(*form, box.toLatin1().constData());
        std::vector<State> seen{check->State()};
        std::vector<State> clicked;
        check->OnClick = [&](TObject* sender) {
            QCOMPARE(sender, static_cast<TObject*>(check));
            clicked.push_back(check->State());
        };
        check->setFocus(Qt::TabFocusReason);
        for (std::size_t i = 1; i < states.size(); ++i) {
            if (mouse)  // far right of the caption, where Qt's own box would take no click
                QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(check->width() - 2, check->height() / 2));
            else
                QTest::keyClick(check, Qt::Key_Space);
            seen.push_back(check->State());
            QCOMPARE(check->Checked(), check->State() == State::cbChecked);
        }
        QCOMPARE(seen, states);
        QCOMPARE(clicked, std::vector<State>(states.begin() + 1, states.end()));
        QCOMPARE(focusedName(), box);
    }

    void theProgramsChangesRaiseTheClickEventAndStoredOnesDoNot()
    {
        const auto form = shown(kWindow);
        auto* check = part<TCheckBox>(*form, "CheckBox1");
        int clicks = 0;
        check->OnClick = [&](TObject*) { ++clicks; };
        // A state a description gives, as formview gives a changed one, raises nothing.
        desc::Value on;
        on.kind = desc::ValueKind::Boolean;
        on.boolean = true;
        QVERIFY(check->applySetting({"Checked", on, {}}, NoContext()));
        QVERIFY(check->Checked());
        QCOMPARE(clicks, 0);
        // The program's do, once for each change, and none where nothing changes.
        check->setChecked(true);
        QCOMPARE(clicks, 0);
        check->setChecked(false);
        QCOMPARE(clicks, 1);
        QCOMPARE(check->State(), State::cbUnchecked);
        // The program may gray a box that a person cannot.
        check->setState(State::cbGrayed);
        QCOMPARE(clicks, 2);
        QVERIFY(!check->Checked());
        QCOMPARE(check->checkState(), Qt::PartiallyChecked);
        check->setState(State::cbChecked);
        QVERIFY(check->Checked());
        QCOMPARE(clicks, 3);
        // From grayed, a person's click goes to unchecked, and then never through grayed again.
        check->setState(State::cbGrayed);
        check->click();
        QCOMPARE(check->State(), State::cbUnchecked);
        check->click();
        check->click();
        QCOMPARE(check->State(), State::cbUnchecked);
        QCOMPARE(clicks, 7);
    }

    void tabStopsAndTheArrowsMoveOn()
    {
        const auto form = shown(kWindow);
        part<TControl>(*form, "Button1")->widget()->setFocus(Qt::TabFocusReason);
        const struct {
            Qt::Key key;
            const char* focused;
        } steps[] = {
            {Qt::Key_Tab, "CheckBox1"}, {Qt::Key_Tab, "CheckBox2"}, {Qt::Key_Tab, "Button2"},  {Qt::Key_Up, "CheckBox2"},
            {Qt::Key_Left, "CheckBox1"}, {Qt::Key_Down, "CheckBox2"}, {Qt::Key_Right, "Button2"},
        };
        for (const auto& step : steps) {
            QTest::keyClick(QApplication::focusWidget(), step.key);
            QCOMPARE(focusedName(), QString::fromLatin1(step.focused));
        }
        // The arrows check nothing on their way.
        QCOMPARE(part<TCheckBox>(*form, "CheckBox1")->State(), State::cbUnchecked);
        QCOMPARE(part<TCheckBox>(*form, "CheckBox2")->State(), State::cbGrayed);
        // TabStop off: Tab passes it; Alt with its mnemonic, the only one, focuses and toggles it.
        part<TCheckBox>(*form, "CheckBox1")->setTabStop(false);
        part<TControl>(*form, "Button1")->widget()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("CheckBox2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        QCOMPARE(focusedName(), QStringLiteral("CheckBox1"));
        QVERIFY(part<TCheckBox>(*form, "CheckBox1")->Checked());
    }

    void assistiveTechnologyHearsTheState()
    {
        const auto form = shown(kWindow);
        auto* check = part<TCheckBox>(*form, "CheckBox2");
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(check);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::CheckBox);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Three ways"));
        QCOMPARE(a->parent()->object(), QAccessible::queryAccessibleInterface(part<TButton>(*form, "Button1"))->parent()->object());
        const struct {
            State state;
            bool checked;
            bool mixed;
        } cases[] = {{State::cbGrayed, false, true}, {State::cbChecked, true, false}, {State::cbUnchecked, false, false}};
        for (const auto& c : cases) {
            check->setState(c.state);
            QVERIFY(a->state().checkable);
            QCOMPARE(a->state().checked, c.checked);
            QCOMPARE(a->state().checkStateMixed, c.mixed);
        }
        QVERIFY(a->state().focusable);
        // Its toggle action is a person's click: through grayed, with the click event.
        int clicks = 0;
        check->OnClick = [&](TObject*) { ++clicks; };
        QVERIFY(a->actionInterface() && a->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(check->State(), State::cbChecked);
        a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(check->State(), State::cbGrayed);
        QCOMPARE(clicks, 2);
        // Without a caption it is named by its name.
        check->setCaption(QString());
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("CheckBox2"));
    }

    // Drawn by the toolkit, then Qt's own check box in Qt's own style beside it, in each state.
    void theBoxIsDrawnAsQtsOwn_data()
    {
        QTest::addColumn<QString>("state");
        for (const char* s : {"unchecked", "checked", "grayed", "focused", "pressed", "disabled", "caption left"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }

    void theBoxIsDrawnAsQtsOwn()
    {
        QFETCH(QString, state);
        const auto form = shown(R"(Form1: TForm1 {
  Width = 400; Height = 200; Font.Name = "ＭＳ Ｐゴシック"; Font.Height = -12;
  CheckBox1: TCheckBox { Left = 10; Top = 10; Width = 140; Height = 17; Caption = "&Keep the changes"; AllowGrayed = true; }
  Button1: TButton { Left = 10; Top = 100; Width = 75; Height = 25; Caption = "Elsewhere"; }
})");
        auto* check = part<TCheckBox>(*form, "CheckBox1");
        const std::unique_ptr<QStyle> qtStyle(QStyleFactory::create(QStringLiteral("Windows")));
        QCheckBox reference(check->text(), form->clientWidget());
        reference.setStyle(qtStyle.get());
        reference.setFocusPolicy(Qt::ClickFocus);
        reference.setGeometry(check->geometry().translated(0, 40));
        reference.show();
        const auto apply = [&](QCheckBox& box, TCheckBox* mine) {
            if (state == "checked")
                mine ? mine->setState(State::cbChecked) : box.setCheckState(Qt::Checked);
            else if (state == "grayed")
                mine ? mine->setState(State::cbGrayed) : box.setCheckState(Qt::PartiallyChecked);
            else if (state == "pressed")
                box.setDown(true);
            else if (state == "disabled")
                box.setEnabled(false);
            else if (state == "caption left")
                mine ? mine->setAlignment(desc::LeftRight::taLeftJustify) : box.setLayoutDirection(Qt::RightToLeft);
        };
        apply(*check, check);
        apply(reference, nullptr);
        // One holds the focus at a time: each is drawn with it, or neither.
        const auto drawn = [&](QWidget& box, bool focused) {
            if (focused)
                box.setFocus(Qt::TabFocusReason);
            else
                part<TControl>(*form, "Button1")->widget()->setFocus(Qt::TabFocusReason);
            form->repaint();
            return windowtest::onScreen(*form).copy(onWindow(box));
        };
        const QImage mine = drawn(*check, state == "focused");
        QCOMPARE(windowtest::differingPixels(mine, drawn(reference, state == "focused")), 0);
        if (state != "unchecked") {
            // The state shows: the unchecked, unfocused box, enabled, differs.
            QCheckBox plain(check->text(), form->clientWidget());
            plain.setStyle(qtStyle.get());
            plain.setGeometry(check->geometry().translated(180, 0));
            plain.show();
            QVERIFY(windowtest::differingPixels(mine, drawn(plain, false)) > 0);
        }
    }
};

WINDOW_TEST_MAIN(CheckBoxTest)
#include "CheckBoxTest.moc"
