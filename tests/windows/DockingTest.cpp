// Docking on every side and anchors, in the window and in containers, on small windows of their
// own resized to sizes chosen for each case; the constraints on the window's size; and
// load-time scaling inside containers. Every rectangle expected is written out here, for 96 dpi
// and for 120 dpi, where the text height 12 becomes 15 and every stated edge is scaled by 5 / 4
// and rounded half away from zero.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TGroupBox.h"
#include "toolkit/kinds/TPageControl.h"
#include "toolkit/kinds/TTabSheet.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <cmath>
#include <map>

namespace {

using Rects = std::map<QString, QRect>;

bool at120dpi()
{
    return std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInch()) == 120;
}

// The board's font and text height, so that at 96 dpi nothing is scaled.
std::string window(const char* settings, const char* controls)
{
    return std::string("Form1: TForm1 {\n  Font.Name = \"ＭＳ Ｐゴシック\";\n  Font.Height = -12;\n  ") + settings + "\n"
           + controls + "}\n";
}

// Two docks at the top, two at the bottom, two at the right, one at the left and a hidden one
// there, one in the client, and a button not docked, out to (68, 60), that the docks overlap.
constexpr char kEverySide[] = R"(
  Top1: TPanel { Left = 0; Top = 0; Width = 10; Height = 20; Align = alTop; }
  Bottom1: TPanel { Left = 0; Top = 0; Width = 10; Height = 30; Align = alBottom; }
  Top2: TPanel { Left = 0; Top = 0; Width = 10; Height = 10; Align = alTop; }
  Left1: TPanel { Left = 0; Top = 0; Width = 40; Height = 10; Align = alLeft; }
  Right1: TPanel { Left = 0; Top = 0; Width = 50; Height = 10; Align = alRight; }
  Bottom2: TBevel { Left = 0; Top = 0; Width = 10; Height = 12; Align = alBottom; }
  Right2: TPanel { Left = 0; Top = 0; Width = 20; Height = 10; Align = alRight; }
  Left2: TPanel { Left = 0; Top = 0; Width = 25; Height = 10; Align = alLeft; Visible = false; }
  Client1: TPanel { Left = 0; Top = 0; Width = 10; Height = 10; Align = alClient; }
  Button1: TButton { Left = 8; Top = 40; Width = 60; Height = 20; Caption = "b"; }
)";

// Panels anchored each way on a window of 400 × 300, whose client is 396 × 296 inside the
// offscreen platform's frame of 2 on each side.
constexpr char kAnchored[] = R"(
  Fixed: TPanel { Left = 8; Top = 8; Width = 50; Height = 20; }
  Stretch: TPanel { Left = 8; Top = 36; Width = 380; Height = 20; Anchors = {akLeft, akTop, akRight}; }
  Both: TPanel { Left = 8; Top = 64; Width = 200; Height = 150; Anchors = {akLeft, akTop, akRight, akBottom}; }
  Corner: TButton { Left = 313; Top = 263; Width = 75; Height = 25; Caption = "OK"; Anchors = {akRight, akBottom}; }
  Centre: TPanel { Left = 248; Top = 120; Width = 100; Height = 40; Anchors = {}; }
  TopOnly: TPanel { Left = 216; Top = 64; Width = 60; Height = 20; Anchors = {akTop}; }
)";

// Containers that grow with the window, each with docks and an anchored control inside.
constexpr char kContainers[] = R"(
  Panel1: TPanel { Left = 8; Top = 8; Width = 200; Height = 100; Anchors = {akLeft, akTop, akRight, akBottom};
    PTop: TPanel { Left = 0; Top = 0; Width = 10; Height = 20; Align = alTop; }
    PLeft: TPanel { Left = 0; Top = 0; Width = 30; Height = 10; Align = alLeft; }
    PClient: TPanel { Left = 0; Top = 0; Width = 10; Height = 10; Align = alClient; }
  }
  GroupBox1: TGroupBox { Left = 216; Top = 8; Width = 172; Height = 100; Caption = "g"; Anchors = {akTop, akRight};
    GBottom: TPanel { Left = 0; Top = 0; Width = 10; Height = 20; Align = alBottom; }
    GRight: TPanel { Left = 0; Top = 0; Width = 40; Height = 10; Align = alRight; }
    GButton: TButton { Left = 4; Top = 4; Width = 60; Height = 20; Caption = "b"; Anchors = {akLeft, akTop, akRight}; }
  }
  PageControl1: TPageControl { Left = 8; Top = 116; Width = 380; Height = 172; Anchors = {akLeft, akTop, akRight, akBottom};
    TabSheet1: TTabSheet { Caption = "one";
      STop: TPanel { Left = 0; Top = 0; Width = 10; Height = 24; Align = alTop; }
      SClient: TPanel { Left = 0; Top = 0; Width = 10; Height = 10; Align = alClient; }
    }
    TabSheet2: TTabSheet { Caption = "two";
      SCorner: TButton { Left = 200; Top = 100; Width = 75; Height = 25; Caption = "c"; Anchors = {akRight, akBottom}; }
    }
  }
)";

}  // namespace

class DockingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm> form;

    TControl* control(const QString& name) const { return dynamic_cast<TControl*>(form->findComponent(name)); }

    // Shows the window and waits until its frame is known and its client corrected for it.
    bool show(const std::string& text)
    {
        form = readForm(nullptr, text);
        bool framed = false;
        form->whenFrameKnown([&] { framed = true; });
        form->showWithState(ShowState::Normal);
        if (!QTest::qWaitForWindowExposed(form.get()) || !QTest::qWaitFor([&] { return framed; }))
            return false;
        QCoreApplication::processEvents();
        return form->TextHeight() == (at120dpi() ? 15 : 12);
    }

    void resizeClient(QSize client)
    {
        form->resize(client);
        QCoreApplication::processEvents();
    }

    void compareBounds(const Rects& expected) const
    {
        for (const auto& [name, r] : expected) {
            const TControl* c = control(name);
            QVERIFY2(c, qPrintable(name));
            QVERIFY2(c->bounds() == r && c->widget()->geometry() == r,
                     qPrintable(QStringLiteral("%1 at %2, %3 %4 × %5, expected %6, %7 %8 × %9")
                                    .arg(name)
                                    .arg(c->bounds().x())
                                    .arg(c->bounds().y())
                                    .arg(c->bounds().width())
                                    .arg(c->bounds().height())
                                    .arg(r.x())
                                    .arg(r.y())
                                    .arg(r.width())
                                    .arg(r.height())));
        }
    }

private slots:
    void cleanup() { form.reset(); }

    void docksOnEverySide_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("extent");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<Rects>("expected");
        if (!at120dpi()) {
            // The docks need 110 across (40 + 50 + 20) and 72 down (20 + 10 + 30 + 12), beside
            // and below the button's 68 × 60.
            QTest::newRow("room for all") << QSize(300, 200) << QSize(178, 132) << false
                                          << Rects{{"Top1", {0, 0, 300, 20}},     {"Top2", {0, 20, 300, 10}},
                                                   {"Bottom1", {0, 170, 300, 30}}, {"Bottom2", {0, 158, 300, 12}},
                                                   {"Left1", {0, 30, 40, 128}},    {"Right1", {250, 30, 50, 128}},
                                                   {"Right2", {230, 30, 20, 128}}, {"Client1", {40, 30, 190, 128}},
                                                   {"Button1", {8, 40, 60, 20}}};
            QTest::newRow("wider and lower") << QSize(500, 260) << QSize(178, 132) << false
                                             << Rects{{"Top1", {0, 0, 500, 20}},     {"Top2", {0, 20, 500, 10}},
                                                      {"Bottom1", {0, 230, 500, 30}}, {"Bottom2", {0, 218, 500, 12}},
                                                      {"Left1", {0, 30, 40, 188}},    {"Right1", {450, 30, 50, 188}},
                                                      {"Right2", {430, 30, 20, 188}}, {"Client1", {40, 30, 390, 188}},
                                                      {"Button1", {8, 40, 60, 20}}};
            // Scrolled both ways, the docks lie along the edges of the whole extent.
            QTest::newRow("smaller than the extent") << QSize(100, 60) << QSize(178, 132) << true
                                                     << Rects{{"Top1", {0, 0, 178, 20}},     {"Top2", {0, 20, 178, 10}},
                                                              {"Bottom1", {0, 102, 178, 30}}, {"Bottom2", {0, 90, 178, 12}},
                                                              {"Left1", {0, 30, 40, 60}},     {"Right1", {128, 30, 50, 60}},
                                                              {"Right2", {108, 30, 20, 60}},  {"Client1", {40, 30, 68, 60}},
                                                              {"Button1", {8, 40, 60, 20}}};
        } else {
            // Heights 25, 13, 38 and 15; widths 50, 63 and 25; the button 75 × 25 at (10, 50).
            QTest::newRow("room for all") << QSize(300, 200) << QSize(223, 166) << false
                                          << Rects{{"Top1", {0, 0, 300, 25}},     {"Top2", {0, 25, 300, 13}},
                                                   {"Bottom1", {0, 162, 300, 38}}, {"Bottom2", {0, 147, 300, 15}},
                                                   {"Left1", {0, 38, 50, 109}},    {"Right1", {237, 38, 63, 109}},
                                                   {"Right2", {212, 38, 25, 109}}, {"Client1", {50, 38, 162, 109}},
                                                   {"Button1", {10, 50, 75, 25}}};
            QTest::newRow("smaller than the extent") << QSize(100, 60) << QSize(223, 166) << true
                                                     << Rects{{"Top1", {0, 0, 223, 25}},     {"Top2", {0, 25, 223, 13}},
                                                              {"Bottom1", {0, 128, 223, 38}}, {"Bottom2", {0, 113, 223, 15}},
                                                              {"Left1", {0, 38, 50, 75}},     {"Right1", {160, 38, 63, 75}},
                                                              {"Right2", {135, 38, 25, 75}},  {"Client1", {50, 38, 85, 75}},
                                                              {"Button1", {10, 50, 75, 25}}};
        }
    }

    void docksOnEverySide()
    {
        QFETCH(QSize, client);
        QFETCH(QSize, extent);
        QFETCH(bool, scrolls);
        QFETCH(Rects, expected);
        QVERIFY(show(window("Width = 400; Height = 300;", kEverySide)));
        resizeClient(client);
        QCOMPARE(form->size(), client);
        QCOMPARE(form->extent(), extent);
        QCOMPARE(!form->horizontalScrollBar()->isHidden(), scrolls);
        QCOMPARE(!form->verticalScrollBar()->isHidden(), scrolls);
        compareBounds(expected);
        QCOMPARE(control("Left2")->widget()->isHidden(), true);
    }

    // A dock shown, hidden or resized by the program lays its parent out again at once.
    void docksFollowWhatTheProgramDoes()
    {
        QVERIFY(show(window("Width = 400; Height = 300;", kEverySide)));
        resizeClient(QSize(300, 200));
        const bool big = at120dpi();
        control("Top1")->widget()->hide();
        compareBounds({{"Top2", {0, 0, 300, big ? 13 : 10}},
                       {"Left1", big ? QRect(0, 13, 50, 134) : QRect(0, 10, 40, 148)},
                       {"Client1", big ? QRect(50, 13, 162, 134) : QRect(40, 10, 190, 148)}});
        control("Left2")->widget()->show();
        const int left2 = big ? 31 : 25;
        compareBounds({{"Left2", big ? QRect(50, 13, left2, 134) : QRect(40, 10, left2, 148)},
                       {"Client1", big ? QRect(81, 13, 131, 134) : QRect(65, 10, 165, 148)}});
        // The program makes the lowest dock taller: the one above it and the middle give way.
        TControl* bottom = control("Bottom1");
        bottom->setBounds(QRect(0, 0, 10, 50));
        compareBounds({{"Bottom1", {0, 150, 300, 50}},
                       {"Bottom2", big ? QRect(0, 135, 300, 15) : QRect(0, 138, 300, 12)},
                       {"Right1", big ? QRect(237, 13, 63, 122) : QRect(250, 10, 50, 128)}});
        QCOMPARE(form->extent(), big ? QSize(31 + 50 + 63 + 25 + 85, 75 + 13 + 50 + 15) : QSize(25 + 40 + 50 + 20 + 68, 60 + 10 + 50 + 12));
    }

    void anchorsInTheWindow_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("extent");
        QTest::addColumn<Rects>("expected");
        if (!at120dpi()) {
            const Rects stored{{"Fixed", {8, 8, 50, 20}},    {"Stretch", {8, 36, 380, 20}},  {"Both", {8, 64, 200, 150}},
                               {"Corner", {313, 263, 75, 25}}, {"Centre", {248, 120, 100, 40}}, {"TopOnly", {216, 64, 60, 20}}};
            // The least size each needs: Fixed 58 × 28; Stretch 16 × 56 (shrunk to nothing at
            // 16); Both 196 × 146; Corner 83 × 33; Centre 203 × 43; TopOnly 80 × 84.
            const QSize extent(203, 146);
            QTest::newRow("as framed") << QSize(396, 296) << extent << stored;
            QTest::newRow("grown") << QSize(496, 396) << extent
                                   << Rects{{"Fixed", {8, 8, 50, 20}},     {"Stretch", {8, 36, 480, 20}},
                                            {"Both", {8, 64, 300, 250}},    {"Corner", {413, 363, 75, 25}},
                                            {"Centre", {323, 167, 100, 40}}, {"TopOnly", {278, 64, 60, 20}}};
            QTest::newRow("shrunk") << QSize(296, 246) << extent
                                    << Rects{{"Fixed", {8, 8, 50, 20}},    {"Stretch", {8, 36, 280, 20}},
                                             {"Both", {8, 64, 100, 100}},   {"Corner", {213, 213, 75, 25}},
                                             {"Centre", {173, 96, 100, 40}}, {"TopOnly", {154, 64, 60, 20}}};
            // Below the extent the client area is the extent, and scrolls.
            QTest::newRow("below the extent") << QSize(150, 100) << extent
                                              << Rects{{"Fixed", {8, 8, 50, 20}},    {"Stretch", {8, 36, 187, 20}},
                                                       {"Both", {8, 64, 7, 0}},       {"Corner", {120, 113, 75, 25}},
                                                       {"Centre", {103, 49, 100, 40}}, {"TopOnly", {96, 64, 60, 20}}};
            // Back where it was framed, everything is back where it was.
            QTest::newRow("back as framed") << QSize(396, 296) << extent << stored;
        } else {
            // Scaled, the layout reaches 485 × 360 and does not fit 396 × 296: the client area
            // is that large when the places are taken, and never smaller.
            const Rects stored{{"Fixed", {10, 10, 63, 25}},    {"Stretch", {10, 45, 475, 25}},  {"Both", {10, 80, 250, 188}},
                               {"Corner", {391, 329, 94, 31}}, {"Centre", {310, 150, 125, 50}}, {"TopOnly", {270, 80, 75, 25}}};
            const QSize extent(485, 360);
            QTest::newRow("as framed") << QSize(396, 296) << extent << stored;
            QTest::newRow("shrunk") << QSize(300, 250) << extent << stored;
            QTest::newRow("grown past the extent") << QSize(600, 500) << extent
                                                   << Rects{{"Fixed", {10, 10, 63, 25}},    {"Stretch", {10, 45, 590, 25}},
                                                            {"Both", {10, 80, 365, 328}},    {"Corner", {506, 469, 94, 31}},
                                                            {"Centre", {398, 218, 125, 50}}, {"TopOnly", {343, 80, 75, 25}}};
            QTest::newRow("back as framed") << QSize(396, 296) << extent << stored;
        }
    }

    void anchorsInTheWindow()
    {
        QFETCH(QSize, client);
        QFETCH(QSize, extent);
        QFETCH(Rects, expected);
        QVERIFY(show(window("Width = 400; Height = 300;", kAnchored)));
        QVERIFY2(form->size() == QSize(396, 296), "the sizes below are for the offscreen platform's frame");
        // Framing is no resize: everything is where the description puts it.
        compareBounds(at120dpi() ? Rects{{"Fixed", {10, 10, 63, 25}}, {"Corner", {391, 329, 94, 31}}}
                                 : Rects{{"Fixed", {8, 8, 50, 20}}, {"Corner", {313, 263, 75, 25}}});
        // Through a size of its own first, so that each row comes from elsewhere.
        resizeClient(QSize(640, 480));
        resizeClient(client);
        QCOMPARE(form->size(), client);
        QCOMPARE(form->extent(), extent);
        compareBounds(expected);
    }

    // Moved by the program, a control keeps its distances from where it was put.
    void movedByTheProgram()
    {
        QVERIFY(show(window("Width = 400; Height = 300;", kAnchored)));
        resizeClient(QSize(496, 396));
        TControl* corner = control(QStringLiteral("Corner"));
        corner->setBounds(QRect(300, 300, 75, 25));
        form->layOutClient();
        compareBounds({{"Corner", {300, 300, 75, 25}}});
        resizeClient(QSize(596, 446));
        compareBounds({{"Corner", {400, 350, 75, 25}}});
        resizeClient(QSize(546, 396));
        compareBounds({{"Corner", {350, 300, 75, 25}}});
    }

    // A container grows with the window and lays its docks out again; a page not shown when
    // the window grew is laid out when it is.
    void containersLayOutTheirOwn()
    {
        QVERIFY(show(window("Width = 400; Height = 300;", kContainers)));
        QVERIFY2(form->size() == QSize(396, 296), "the sizes below are for the offscreen platform's frame");
        auto* group = dynamic_cast<TGroupBox*>(control(QStringLiteral("GroupBox1")));
        auto* pages = dynamic_cast<TPageControl*>(control(QStringLiteral("PageControl1")));
        auto* sheet = dynamic_cast<TTabSheet*>(control(QStringLiteral("TabSheet1")));
        QVERIFY(group && pages && sheet);
        // The style's frame and caption, and its tabs, as Qt's Windows style draws them here.
        const QSize groupArea = group->clientArea()->size();
        const QSize pageArea = sheet->size();
        QCOMPARE(group->clientArea()->geometry(), group->contentsRect());
        QCOMPARE(pageArea, QSize(376, 149));
        QCOMPARE(groupArea, QSize(168, 83));
        compareBounds({{"PTop", {0, 0, 200, 20}},
                       {"PLeft", {0, 20, 30, 80}},
                       {"PClient", {30, 20, 170, 80}},
                       {"GBottom", {0, 63, 168, 20}},
                       {"GRight", {128, 0, 40, 63}},
                       {"GButton", {4, 4, 60, 20}},
                       {"STop", {0, 0, 376, 24}},
                       {"SClient", {0, 24, 376, 125}}});

        resizeClient(QSize(496, 346));
        compareBounds({{"Panel1", {8, 8, 300, 150}},
                       {"GroupBox1", {316, 8, 172, 100}},
                       {"PageControl1", {8, 116, 480, 222}},
                       {"PTop", {0, 0, 300, 20}},
                       {"PLeft", {0, 20, 30, 130}},
                       {"PClient", {30, 20, 270, 130}},
                       {"GBottom", {0, 63, 168, 20}},
                       {"GRight", {128, 0, 40, 63}},
                       {"STop", {0, 0, 476, 24}},
                       {"SClient", {0, 24, 476, 175}}});
        // The second page was never laid out; shown, its button is as far from the corner of
        // the page area as the description puts it from the page area it was made for.
        pages->setActivePage(dynamic_cast<TTabSheet*>(control(QStringLiteral("TabSheet2"))));
        QCoreApplication::processEvents();
        compareBounds({{"SCorner", {300, 150, 75, 25}}});
        resizeClient(QSize(396, 296));
        compareBounds({{"SCorner", {200, 100, 75, 25}}, {"PClient", {30, 20, 170, 80}}, {"GButton", {4, 4, 60, 20}}});
    }

    // Scaled inside containers as in the window, each control's edges from its own parent's
    // client area; the group box's client area and the page area are the style's, from the
    // scaled bounds of their container, not scaled again.
    void scaledInsideContainers()
    {
        QVERIFY(show(window("Width = 400; Height = 300;", R"(
  Panel1: TPanel { Left = 8; Top = 8; Width = 200; Height = 60;
    Button1: TButton { Left = 10; Top = 10; Width = 75; Height = 25; Caption = "a"; }
  }
  GroupBox1: TGroupBox { Left = 8; Top = 80; Width = 200; Height = 80; Caption = "g";
    Radio1: TRadioButton { Left = 8; Top = 4; Width = 113; Height = 17; Caption = "r"; }
  }
  PageControl1: TPageControl { Left = 216; Top = 8; Width = 170; Height = 150;
    TabSheet1: TTabSheet { Caption = "p"; Button2: TButton { Left = 5; Top = 30; Width = 75; Height = 25; Caption = "b"; } }
  }
)")));
        const bool big = at120dpi();
        compareBounds({{"Panel1", big ? QRect(10, 10, 250, 75) : QRect(8, 8, 200, 60)},
                       {"Button1", big ? QRect(13, 13, 93, 31) : QRect(10, 10, 75, 25)},
                       {"GroupBox1", big ? QRect(10, 100, 250, 100) : QRect(8, 80, 200, 80)},
                       {"Radio1", big ? QRect(10, 5, 141, 21) : QRect(8, 4, 113, 17)},
                       {"PageControl1", big ? QRect(270, 10, 213, 188) : QRect(216, 8, 170, 150)},
                       {"Button2", big ? QRect(6, 38, 94, 31) : QRect(5, 30, 75, 25)}});
        auto* group = dynamic_cast<TGroupBox*>(control(QStringLiteral("GroupBox1")));
        QVERIFY(group);
        QCOMPARE(group->clientArea()->geometry(), group->contentsRect());
        QCOMPARE(control(QStringLiteral("Radio1"))->widget()->parentWidget(), group->clientArea());
        auto* sheet = dynamic_cast<TTabSheet*>(control(QStringLiteral("TabSheet1")));
        QVERIFY(sheet);
        QCOMPARE(control(QStringLiteral("Button2"))->widget()->parentWidget(), sheet);
        QVERIFY(sheet->width() < control(QStringLiteral("PageControl1"))->Width());
    }

    void constraintsHold_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QSize>("least");  // clients, inside the offscreen frame of 2 each side
        QTest::addColumn<QSize>("most");
        const QSize none(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        QTest::newRow("none") << QByteArray() << QSize(0, 0) << none;
        QTest::newRow("least both ways") << QByteArray("Constraints.MinWidth = 300; Constraints.MinHeight = 200;")
                                         << QSize(296, 196) << none;
        QTest::newRow("most both ways") << QByteArray("Constraints.MaxWidth = 600; Constraints.MaxHeight = 500;")
                                        << QSize(0, 0) << QSize(596, 496);
        QTest::newRow("least across, most down") << QByteArray("Constraints.MinWidth = 350; Constraints.MaxHeight = 320;")
                                                 << QSize(346, 0) << QSize(QWIDGETSIZE_MAX, 316);
        QTest::newRow("the stored size as least and most")
            << QByteArray("Constraints.MinWidth = 400; Constraints.MinHeight = 300; Constraints.MaxWidth = 400; Constraints.MaxHeight = 300;")
            << QSize(396, 296) << QSize(396, 296);
    }

    void constraintsHold()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QSize, least);
        QFETCH(QSize, most);
        QVERIFY(show(window(("Width = 400; Height = 300; " + settings).constData(), kAnchored)));
        // Framed at its stored size, whatever the limits.
        QCOMPARE(form->size(), QSize(396, 296));
        QCOMPARE(form->Width(), 400);
        QCOMPARE(form->minimumSize(), least);
        QCOMPARE(form->maximumSize(), most);
        for (const QSize asked : {QSize(50, 40), QSize(2000, 1500), QSize(320, 250)}) {
            resizeClient(asked);
            QCOMPARE(form->size(), asked.expandedTo(least).boundedTo(most));
        }
        // As the program asks for it, in outer pixels.
        form->setWidth(200);
        QTRY_COMPARE(form->width(), std::max(196, least.width()));
        QCOMPARE(form->Width(), form->width() + 4);
    }
};

WINDOW_TEST_MAIN(DockingTest)
#include "DockingTest.moc"
