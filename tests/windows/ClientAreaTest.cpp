// The client area on a small window of its own: the extent the controls need, docked heights
// included, the scroll bars it shows for each size of the window, a bar taking room from the
// other direction, and the docked controls along the bottom of what scrolls.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"

#include <QScrollBar>
#include <QStyle>

namespace {

// A button out to (208, 108), a panel 30 high and a bevel 12 high docked below it: the
// controls need 208 by 150. The board's font and text height, so that at 96 dpi nothing is
// scaled.
constexpr char kWindow[] = R"(Form1: TForm1 {
  Width = 300;
  Height = 200;
  Font.Name = "ＭＳ Ｐゴシック";
  Font.Height = -12;
  Button1: TButton { Left = 8; Top = 8; Width = 200; Height = 100; Caption = "Button1"; TabOrder = 0; }
  Panel1: TPanel { Left = 0; Top = 0; Width = 40; Height = 30; Align = alBottom; TabOrder = 1; }
  Bevel1: TBevel { Left = 0; Top = 0; Width = 40; Height = 12; Align = alBottom; }
}
)";
constexpr QSize kNeed(208, 150);

int barExtent()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

}  // namespace

class ClientAreaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm> form;

    TControl* control(const char* name) const { return dynamic_cast<TControl*>(form->findComponent(QString::fromLatin1(name))); }

private slots:
    void init()
    {
        form = readForm(nullptr, kWindow);
        form->showWithState(ShowState::Normal);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY2(form->TextHeight() == 12, "the display's font scales the window; the sizes below are for 96 dpi");
    }
    void cleanup() { form.reset(); }

    void extentHoldsTheDockedHeights()
    {
        QCOMPARE(form->extent(), kNeed);
        // A hidden control needs no room, docked or not.
        control("Panel1")->widget()->hide();
        QCOMPARE(form->extent(), QSize(208, 120));
        control("Button1")->widget()->hide();
        QCOMPARE(form->extent(), QSize(0, 12));
    }

    void scrollBarsForEachSize_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        const int bar = barExtent();
        const int w = kNeed.width();
        const int h = kNeed.height();
        QTest::newRow("room for all") << kNeed << false << false;
        QTest::newRow("a pixel narrow, room below for a bar") << QSize(w - 1, h + bar) << true << false;
        QTest::newRow("a pixel low, room beside for a bar") << QSize(w + bar, h - 1) << false << true;
        // One bar takes room from the other direction, where then the other is needed too.
        QTest::newRow("a pixel narrow, no room below for a bar") << QSize(w - 1, h) << true << true;
        QTest::newRow("a pixel narrow, a pixel short of room for a bar") << QSize(w - 1, h + bar - 1) << true << true;
        QTest::newRow("a pixel low, a pixel short of room beside for a bar") << QSize(w + bar - 1, h - 1) << true << true;
        QTest::newRow("a pixel low, no room beside for a bar") << QSize(w, h - 1) << true << true;
        QTest::newRow("small both ways") << QSize(100, 60) << true << true;
    }

    void scrollBarsForEachSize()
    {
        QFETCH(QSize, window);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        form->resize(window);
        QCoreApplication::processEvents();
        QCOMPARE(form->size(), window);
        QCOMPARE(!form->horizontalScrollBar()->isHidden(), horizontal);
        QCOMPARE(!form->verticalScrollBar()->isHidden(), vertical);

        // The room beside the bars shows the client, as large as the controls need or the room.
        const int bar = barExtent();
        const QSize view(window.width() - (vertical ? bar : 0), window.height() - (horizontal ? bar : 0));
        const QSize client = view.expandedTo(kNeed);
        QCOMPARE(form->clientWidget()->size(), client);
        if (horizontal)
            QCOMPARE(form->horizontalScrollBar()->maximum(), kNeed.width() - view.width());
        if (vertical)
            QCOMPARE(form->verticalScrollBar()->maximum(), kNeed.height() - view.height());
        // The first docked control lowest, each at its own height, across the client.
        QCOMPARE(control("Panel1")->widget()->geometry(), QRect(0, client.height() - 30, client.width(), 30));
        QCOMPARE(control("Bevel1")->widget()->geometry(), QRect(0, client.height() - 42, client.width(), 12));
        QCOMPARE(control("Button1")->widget()->geometry(), QRect(8, 8, 200, 100));
    }
};

WINDOW_TEST_MAIN(ClientAreaTest)
#include "ClientAreaTest.moc"
