// A window whose names only look as if C++ could not take them: its generated class compiles,
// each field is the component of its name, and each handler is the one its binding names.

#include "TForm1.h"
#include "WindowTest.h"

namespace {

struct Calls {
    int sender = 0;
    int override = 0;
    int click = 0;
} calls;

void click(TForm1& f, QWidget* w)
{
    const QPoint at = w->mapTo(&f, QPoint(8, 8));
    QTest::mousePress(f.windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(f.windowHandle(), Qt::LeftButton, {}, at);
}

}  // namespace

void TForm1::Sender(TObject* Sender)
{
    if (Sender == QString)
        ++calls.sender;
}

void TForm1::override(TObject*)
{
    ++calls.override;
}

void TForm1::_click(TObject*)
{
    ++calls.click;
}

class NamesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void fieldsAndHandlersAreTheNamedOnes();
};

void NamesWindowTest::fieldsAndHandlersAreTheNamedOnes()
{
    const auto form = windowtest::showWindow(show);
    const std::pair<TComponent*, const char*> fields[] = {
        {form->_edit, "_edit"},     {form->main, "main"},       {form->final, "final"},   {form->QString, "QString"},
        {form->printf, "printf"},   {form->handler, "handler"}, {form->m_menu, "m_menu"},
    };
    for (const auto& [field, name] : fields) {
        QVERIFY2(field, name);
        QCOMPARE(field->name(), QLatin1String(name));
        QCOMPARE(form->findComponent(QLatin1String(name)), field);
    }

    calls = {};
    click(*form, form->QString);
    QCOMPARE(calls.sender, 1);
    click(*form, form->printf);
    QCOMPARE(calls.override, 1);
    click(*form, form->handler);
    QCOMPARE(calls.click, 1);
    QCOMPARE(calls.sender + calls.override + calls.click, 3);
}

WINDOW_TEST_MAIN(NamesWindowTest)
#include "NamesWindowTest.moc"
