// A window's own colour is its face and that of the controls that stand on it showing what lies
// under them; buttons, edit boxes and scroll bars keep the system's face whatever it is.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TMemo.h"

#include <QScrollBar>

#include <functional>

namespace {

// A red window too small for what it holds, so that it scrolls; a memo with a scroll bar of its own.
constexpr const char* kRedWindow = R"(Form1: TForm1 {
  Width = 400; Height = 300; Color = clRed;
  Button1: TButton { Left = 8; Top = 8; Width = 75; Height = 25; }
  Panel1: TPanel { Left = 8; Top = 40; Width = 185; Height = 41; Caption = ""; }
  RadioButton1: TRadioButton { Left = 8; Top = 88; Width = 113; Height = 17; }
  SpeedButton1: TSpeedButton { Left = 96; Top = 8; Width = 23; Height = 22; }
  Memo1: TMemo { Left = 200; Top = 40; Width = 185; Height = 89; ScrollBars = ssVertical; }
  Edit1: TEdit { Left = 600; Top = 8; Width = 121; Height = 21; }
}
)";

}  // namespace

class WindowColorTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowsColourStopsAtTheSystemsFaces_data()
    {
        // A point of each part's face, away from its bevel, caption and arrow, in the part's own
        // coordinates.
        using Part = std::function<QWidget*(TForm&)>;
        const auto named = [](const char* name) {
            return Part([name](TForm& f) { return dynamic_cast<TControl*>(f.findComponent(QString::fromLatin1(name)))->widget(); });
        };
        QTest::addColumn<Part>("part");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("red");
        QTest::newRow("window") << Part([](TForm& f) { return f.clientWidget(); }) << QPoint(150, 200) << true;
        QTest::newRow("panel") << named("Panel1") << QPoint(6, 6) << true;
        QTest::newRow("radio button") << named("RadioButton1") << QPoint(100, 8) << true;
        QTest::newRow("button") << named("Button1") << QPoint(6, 6) << false;
        QTest::newRow("speed button") << named("SpeedButton1") << QPoint(4, 4) << false;
        QTest::newRow("memo's scroll bar") << Part([](TForm& f) {
            return static_cast<QWidget*>(dynamic_cast<TMemo*>(f.findComponent(QStringLiteral("Memo1")))->verticalScrollBar());
        }) << QPoint(3, 3) << false;
        QTest::newRow("window's scroll bar")
            << Part([](TForm& f) { return static_cast<QWidget*>(f.horizontalScrollBar()); }) << QPoint(3, 3) << false;
    }

    void theWindowsColourStopsAtTheSystemsFaces()
    {
        QFETCH(std::function<QWidget*(TForm&)>, part);
        QFETCH(QPoint, at);
        QFETCH(bool, red);
        auto form = readForm(nullptr, kRedWindow);
        form->showWithState(ShowState::Normal);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QWidget* w = part(*form);
        QVERIFY(w->isVisible());
        const QImage drawn = windowtest::grabClient(*form);
        const QColor system = QApplication::palette().color(QPalette::Active, QPalette::Button);
        QVERIFY(system != QColor(Qt::red));
        QCOMPARE(drawn.pixelColor(w->mapTo(form.get(), at)), red ? QColor(Qt::red) : system);
    }
};

WINDOW_TEST_MAIN(WindowColorTest)
#include "WindowColorTest.moc"
