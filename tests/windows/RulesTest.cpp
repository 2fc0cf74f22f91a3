// The toolkit's rules on a small window of their own: events raised once and only when they
// should be, traversal past hidden and disabled controls, timers armed only with a handler,
// speed buttons under the mouse, and activation once per run.

#include "TForm1.h"
#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

namespace {

struct Counts {
    int activated = 0;
    int radio = 0;
    int button = 0;
    int speed = 0;
    int ticks = 0;
} counts;

QWidget* focused()
{
    return QApplication::focusWidget();
}

void click(TForm1& f, QWidget* w, QPoint local)
{
    const QPoint at = w->mapTo(&f, local);
    QTest::mousePress(f.windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(f.windowHandle(), Qt::LeftButton, {}, at);
}

}  // namespace

void TForm1::Activated(TObject*)
{
    ++counts.activated;
}

void TForm1::RadioClicked(TObject*)
{
    ++counts.radio;
}

void TForm1::ButtonClicked(TObject*)
{
    ++counts.button;
}

void TForm1::SpeedClicked(TObject*)
{
    ++counts.speed;
}

void TForm1::Ticked(TObject*)
{
    ++counts.ticks;
}

class RulesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

private slots:
    void init()
    {
        counts = {};
        form = windowtest::showWindow(Form1);
    }
    void cleanup() { form.reset(); }

    void recheckingRaisesNoClick()
    {
        click(*form, Form1->Radio1, {8, 8});
        QCOMPARE(counts.radio, 1);
        click(*form, Form1->Radio1, {8, 8});
        QVERIFY(Form1->Radio1->isChecked());
        QCOMPARE(counts.radio, 1);
        // Space on the checked button, and an arrow key back onto it, raise nothing either.
        QTest::keyClick(form->windowHandle(), Qt::Key_Space);
        QCOMPARE(counts.radio, 1);
        QTest::keyClick(form->windowHandle(), Qt::Key_Down);
        QCOMPARE(focused(), Form1->Radio2);
        QCOMPARE(counts.radio, 2);
        QVERIFY(!Form1->Radio1->isChecked());
    }

    void clickEventFollowsTheStateChange()
    {
        // The handler must see the group already settled.
        bool settled = false;
        Form1->Radio2->OnClick = [&](TObject*) { settled = Form1->Radio2->isChecked() && !Form1->Radio1->isChecked(); };
        Form1->Radio1->check();
        Form1->Radio2->check();
        QVERIFY(settled);
    }

    void arrowsSkipHiddenAndDisabledButNotNonTabStops()
    {
        Form1->Button1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form->windowHandle(), Qt::Key_Left);
        // Hidden1 and Disabled1 are skipped; Radio2, no tab stop while unchecked, is not.
        QCOMPARE(focused(), Form1->Radio2);
        QVERIFY(Form1->Radio2->isChecked());
        QTest::keyClick(form->windowHandle(), Qt::Key_Right);
        QCOMPARE(focused(), Form1->Button1);
        // The edit box keeps its arrow keys.
        Form1->Edit1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->windowHandle(), Qt::Key_Left);
        QCOMPARE(focused(), Form1->Edit1);
    }

    void tabSkipsHiddenAndDisabled()
    {
        Form1->Button1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(focused(), Form1->Edit1);
        // Unchecked radio buttons, the hidden and the disabled button are all passed over.
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(focused(), Form1->Button1);
        QTest::keyClick(form->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), Form1->Edit1);
        QTest::keyClick(form->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), Form1->Button1);
        Form1->Disabled1->setEnabled(true);
        QTest::keyClick(form->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), Form1->Disabled1);
    }

    // A control turned off or hidden while it has the focus gives it up as Tab would; with no
    // other tab stop, no control keeps it, not even the one that can no longer take it.
    void focusLeavesAControlThatCannotHoldIt_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::addColumn<bool>("otherStop");
        QTest::newRow("disabled, another tab stop") << false << true;
        QTest::newRow("hidden, another tab stop") << true << true;
        QTest::newRow("disabled, the only tab stop") << false << false;
        QTest::newRow("hidden, the only tab stop") << true << false;
    }
    void focusLeavesAControlThatCannotHoldIt()
    {
        QFETCH(bool, hide);
        QFETCH(bool, otherStop);
        if (!otherStop)
            Form1->Edit1->setEnabled(false);
        Form1->Button1->setFocus(Qt::OtherFocusReason);
        QCOMPARE(focused(), Form1->Button1);
        if (hide)
            Form1->Button1->hide();
        else
            Form1->Button1->setEnabled(false);
        QCOMPARE(focused(), otherStop ? static_cast<QWidget*>(Form1->Edit1) : nullptr);
        QCOMPARE(form->focusWidget(), focused());
        QCOMPARE(form->focusedControl(), otherStop ? Form1->Edit1 : nullptr);
        QVERIFY(form->isActiveWindow());
        // Back on, the control is found again by Tab, from the other stop or from no control.
        if (hide)
            Form1->Button1->show();
        else
            Form1->Button1->setEnabled(true);
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(focused(), Form1->Button1);
    }

    void timersFireOnlyWithAHandler()
    {
        QVERIFY(Form1->Ticker->isArmed());
        QTRY_VERIFY(counts.ticks >= 2);
        QVERIFY(!Form1->Idle->isArmed());
        QCOMPARE(Form1->Idle->Interval(), 1000);
        QVERIFY(Form1->Idle->Enabled());
    }

    void speedButtonPressAndRelease()
    {
        QWindow* w = form->windowHandle();
        const QPoint inside = Form1->Speed1->mapTo(form.get(), QPoint(12, 12));
        const QPoint outside = Form1->Speed1->mapTo(form.get(), QPoint(60, 12));
        QTest::mousePress(w, Qt::LeftButton, {}, inside);
        QVERIFY(Form1->Speed1->isDown());
        QTest::mouseMove(w, outside);
        QVERIFY(!Form1->Speed1->isDown());
        QTest::mouseMove(w, inside);
        QVERIFY(Form1->Speed1->isDown());
        QTest::mouseRelease(w, Qt::LeftButton, {}, inside);
        QVERIFY(!Form1->Speed1->isDown());
        QCOMPARE(counts.speed, 1);
        // Released away from it: no click.
        QTest::mousePress(w, Qt::LeftButton, {}, inside);
        QTest::mouseMove(w, outside);
        QTest::mouseRelease(w, Qt::LeftButton, {}, outside);
        QCOMPARE(counts.speed, 1);
        // Speed buttons never take the focus.
        QVERIFY(focused() != Form1->Speed1);
    }

    void disabledSpeedButtonIgnoresTheMouse()
    {
        QWindow* w = form->windowHandle();
        const QPoint at = Form1->Speed2->mapTo(form.get(), QPoint(12, 12));
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QVERIFY(!Form1->Speed2->isDown());
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
        QCOMPARE(counts.speed, 0);
    }

    void activationOncePerRun()
    {
        QCOMPARE(counts.activated, 1);

        // Another top-level window takes the focus and gives it back.
        QWidget other;
        other.setWindowTitle(QStringLiteral("other"));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(counts.activated, 1);

        form->setWindowState(Qt::WindowMinimized);
        QTest::qWait(20);
        form->setWindowState(Qt::WindowNoState);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(counts.activated, 1);

        // A system message box comes and goes.
        QTimer::singleShot(50, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        QMessageBox::information(form.get(), QStringLiteral("note"), QStringLiteral("text"));
        // A window manager gives the focus back to the owner; the offscreen platform needs asking.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(counts.activated, 1);
    }

    void activationFollowsTheActiveForm()
    {
        QCOMPARE(TApplication::instance()->focusedForm(), form.get());
        // Another form of the program takes the focus and gives it back: the active form
        // changed twice, and the window's activation is raised again.
        auto other = readForm(TApplication::instance(), "Form2: TForm2 { Width = 200; Height = 100; }\n");
        other->showWithState(ShowState::Normal);
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
        QCOMPARE(TApplication::instance()->focusedForm(), other.get());
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTRY_COMPARE(counts.activated, 2);

        // A form that goes is no longer taken for the active one, whatever comes to its address.
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
        other.reset();
        QCOMPARE(TApplication::instance()->focusedForm(), nullptr);
    }

    void firstFocusIsTheFirstTabStop()
    {
        // No radio button is checked, so the first tab stop in tab order is the button.
        QCOMPARE(focused(), Form1->Button1);
    }
};

WINDOW_TEST_MAIN(RulesTest)
#include "RulesTest.moc"
