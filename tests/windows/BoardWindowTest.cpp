// The board window built from its real description, on the offscreen platform: its layout,
// scaling, scroll bars, docking, drawing, and the lattice under the keyboard and the mouse.

#include "TForm1.h"
#include "WindowTest.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QWindow>

#include <cmath>

namespace {

// The lattice's rules, computed here independently of the description's data.
QPoint latticePosition(int n)
{
    // Numbers 1 to 324 form layer 0 and 325 to 648 layer 1; each layer splits into four 9 x 9
    // quadrants of 81, laid left to right then top to bottom into an 18 x 18 grid on a 24-pixel
    // pitch, and layer 1 sits 8 pixels right and down. For n = 648: layer 1, m = 323, q = 3, r =
    // 80, so column and row are both 17 and each coordinate is 24 + 408 + 8 = 440.
    const int layer = (n - 1) / 324;
    const int m = (n - 1) % 324;
    const int q = m / 81;
    const int r = m % 81;
    const int column = r % 9 + 9 * (q % 2);
    const int row = r / 9 + 9 * (q / 2);
    return {24 + 24 * column + 8 * layer, 24 + 24 * row + 8 * layer};
}

QString latticeCaption(int n)
{
    // The first 18 buttons carry no caption.
    if (n <= 18)
        return {};
    struct Range {
        int from, to, minus;
    };
    // Together the ranges cover every n from 19 to 648 with no gaps; each subtracts its offset
    // from n to give the caption's number, so n = 100 falls in {100, 162, 81} and reads
    // RadioButton19, and n = 648 falls in {586, 648, 567} and reads RadioButton81.
    static const Range ranges[] = {
        {19, 99, 0},    {163, 180, 0},  {325, 342, 0},  {100, 162, 81},  {181, 261, 162}, {262, 324, 243},
        {343, 423, 324}, {424, 486, 405}, {487, 504, 324}, {505, 585, 486}, {586, 648, 567},
    };
    for (const auto& r : ranges)
        if (n >= r.from && n <= r.to)
            return QStringLiteral("RadioButton%1").arg(n - r.minus);
    // Reached only for n above 648.
    return QStringLiteral("?");
}

TRadioButton* radio(TForm1& f, int n)
{
    // Null when no component has that name or it is not a radio button; checkedCount and most
    // tests dereference the result without checking.
    return dynamic_cast<TRadioButton*>(f.findComponent(QStringLiteral("RadioButton%1").arg(n)));
}

QRgb rgbAt(const QImage& img, int x, int y)
{
    // Forces the alpha byte to opaque so that colours compare equal whatever alpha the grab or the
    // palette carries.
    return img.pixel(x, y) | 0xFF000000u;
}

QRgb rgbAt(const QImage& img, QPoint p)
{
    return rgbAt(img, p.x(), p.y());
}

QRgb rgbOf(const QColor& c)
{
    // Made opaque the same way as rgbAt, so both sides of a comparison match.
    return c.rgb() | 0xFF000000u;
}

QWidget* focused()
{
    return QApplication::focusWidget();
}

void key(TForm1& f, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The key goes to the window handle, so it reaches whichever widget has the focus through Qt's
    // normal delivery.
    QTest::keyClick(f.windowHandle(), k, mods);
}

// A press or release at a point of the client area, found by Qt's own hit test as a pointer
// would be.
void mouse(TForm1& f, bool press, QPoint clientPos)
{
    // Client coordinates are turned into the form's own coordinates, which are those of its native
    // window, since the events are sent to windowHandle() and Qt picks the widget under that
    // point.
    const QPoint inWindow = f.clientWidget()->mapTo(&f, clientPos);
    if (press)
        QTest::mousePress(f.windowHandle(), Qt::LeftButton, {}, inWindow);
    else
        QTest::mouseRelease(f.windowHandle(), Qt::LeftButton, {}, inWindow);
}

int checkedCount(TForm1& f)
{
    int n = 0;
    // Expects every one of RadioButton1 to RadioButton648 to exist.
    for (int i = 1; i <= 648; ++i)
        n += radio(f, i)->isChecked();
    return n;
}

QList<QString> tabStops(TForm1& f)
{
    QList<QString> out;
    // Keeps the tab-sequence order and drops every control that is not a tab stop at the moment of
    // the call.
    for (TControl* c : f.tabSequence())
        if (c->isTabStop())
            out << c->name();
    return out;
}

}  // namespace

// Each slot runs on a fresh window made by init and destroyed by cleanup, so checks, focus and
// sizes never carry over from one slot to the next.
class BoardWindowTest : public QObject {
    Q_OBJECT

    // Qt's own style, as a window drawn by hand would be; it outlives the windows that use it.
    std::unique_ptr<QStyle> qtStyle;
    // Declared after qtStyle, so it is destroyed first, while the style its buttons may have been
    // given still exists.
    std::unique_ptr<TForm1> form;

private slots:
    void init() { form = windowtest::showWindow(Form1); }
    void cleanup() { form.reset(); }

    void windowSettings()
    {
        QCOMPARE(form->Caption(), QStringLiteral("Form1"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(form->Left(), 189);
        QCOMPARE(form->Top(), 93);
        QCOMPARE(form->Width(), 821);
        QCOMPARE(form->Height(), 581);
        QCOMPARE(form->font().family(), QStringLiteral(u"ＭＳ Ｐゴシック"));
        QCOMPARE(form->Menu(), nullptr);
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        // The pixel font sizes are only fixed when the window loaded at 96 pixels per inch; at
        // other densities they are scaled.
        if (form->PixelsPerInch() == 96) {
            QCOMPARE(form->FontHeight(), -12);
            QCOMPARE(form->font().pixelSize(), 12);
            QCOMPARE(form->TextHeight(), 12);
            // The substitute must be the metric-compatible face, or the window would be rescaled.
            QCOMPARE(QFontInfo(form->font()).family(), QStringLiteral("IPAPGothic"));
        }
        // Every control takes the window's font.
        QCOMPARE(Form1->Button1->font(), form->font());
    }

    void layoutTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("Image1") << "Image1" << QRect(16, 16, 457, 457);
        QTest::newRow("Image2") << "Image2" << QRect(552, 272, 241, 201);
        QTest::newRow("Chart1") << "Chart1" << QRect(552, 16, 225, 250);
        QTest::newRow("Button1") << "Button1" << QRect(720, 488, 75, 25);
    }

    void layoutTable()
    {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        auto* c = dynamic_cast<TControl*>(form->findComponent(name));
        QVERIFY(c);
        QCOMPARE(c->bounds(), bounds);
        // Both the recorded bounds and the Qt geometry are checked, so a widget that has drifted
        // from its control's bounds fails here.
        QCOMPARE(c->widget()->geometry(), bounds);
        QCOMPARE(c->widget()->objectName(), name);
    }

    void controlSettings()
    {
        QCOMPARE(Form1->Button1->text(), QStringLiteral("let's start."));
        // Button1's tab order, 325, lies between RadioButton324 at 324 and RadioButton325 at 326;
        // the arrow-key slots depend on this.
        QCOMPARE(Form1->Button1->TabOrder(), 325);
        QCOMPARE(Form1->Chart1->TabOrder(), 0);
        QVERIFY(!Form1->Chart1->isTabStop());
        QCOMPARE(Form1->Chart1->titleText(), QStringList{QStringLiteral("TChart")});
        QCOMPARE(Form1->Chart1->leftWallColor(), QColor(0xFF, 0xFF, 0x80));
        QCOMPARE(Form1->Chart1->bottomWallColor(), QColor(Qt::white));
        QCOMPARE(Form1->Chart1->footColor(), QColor(Qt::red));
        QCOMPARE(Form1->Chart1->footFont().family(), QStringLiteral(u"ＭＳ Ｐ明朝"));
        QVERIFY(Form1->Chart1->footFont().italic());
        QCOMPARE(Form1->Chart1->titleFont().family(), QStringLiteral(u"ＭＳ Ｐ明朝"));
        QCOMPARE(Form1->Chart1->titleFont().pointSize(), 9);
        QCOMPARE(Form1->Bevel1->Align(), TAlign::Bottom);
        QVERIFY(!Form1->Bevel1->raised());
        // Asking for hints with no hint text shows none.
        QVERIFY(Form1->Bevel1->toolTip().isEmpty());
    }

    void creationOrderIsStackingOrder()
    {
        const auto controls = form->controls();
        // Four controls precede the lattice. RadioButton1 to RadioButton324 fill indices 4 to 327,
        // Button1 sits at 328, and RadioButton325 onward follow from 329.
        QCOMPARE(controls.size(), std::size_t(4 + 648 + 1));
        QCOMPARE(controls[0]->name(), QStringLiteral("Image1"));
        QCOMPARE(controls[3]->name(), QStringLiteral("Chart1"));
        QCOMPARE(controls[4]->name(), QStringLiteral("RadioButton1"));
        QCOMPARE(controls[328]->name(), QStringLiteral("Button1"));
        QCOMPARE(controls[329]->name(), QStringLiteral("RadioButton325"));
        // Qt stacks siblings in child order, bottom first.
        const auto children = form->clientWidget()->children();
        // So RadioButton325 stacks above Button1, and both stack above RadioButton1.
        QVERIFY(children.indexOf(radio(*form, 1)) < children.indexOf(Form1->Button1));
        QVERIFY(children.indexOf(Form1->Button1) < children.indexOf(radio(*form, 325)));
    }

    void latticeFromTheRules()
    {
        for (int n = 1; n <= 648; ++n) {
            TRadioButton* r = radio(*form, n);
            QVERIFY2(r, qPrintable(QString::number(n)));
            QCOMPARE(r->bounds(), QRect(latticePosition(n), QSize(17, 17)));
            // Tab orders skip 325, which Button1 holds, so a second-layer n maps to n + 1.
            QCOMPARE(r->TabOrder(), n <= 324 ? n : n + 1);
            QCOMPARE(r->text(), latticeCaption(n));
            QVERIFY(!r->isChecked());
            QVERIFY(!r->isTabStop());
        }
        // Two spot values pin the caption table without relying on the loop above.
        QCOMPARE(latticeCaption(100), QStringLiteral("RadioButton19"));
        QCOMPARE(latticeCaption(648), QStringLiteral("RadioButton81"));
    }

    void extentAndClientArea()
    {
        // 795 is Button1's right edge, 720 + 75, the furthest any control reaches. 541 is its
        // bottom edge, 488 + 25 = 513, plus the bevel's 28 rows.
        QCOMPARE(form->extent(), QSize(795, 541));
        const QMargins frame = form->windowHandle()->frameMargins();
        // Width and Height are the outer frame; size() is the client area, smaller by the frame
        // margins the platform reports.
        QCOMPARE(form->size(), QSize(821 - frame.left() - frame.right(), 581 - frame.top() - frame.bottom()));
        QVERIFY(!form->horizontalScrollBar()->isVisible());
        QVERIFY(!form->verticalScrollBar()->isVisible());
        // The bevel is docked along the bottom of the client area, across its width.
        QCOMPARE(Form1->Bevel1->bounds(), QRect(0, form->height() - 28, form->width(), 28));
    }

    void scrollBarsComeAndGo_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("fits") << QSize(900, 700) << false << false;
        // A client equal to the extent still fits, so a bar shows only when the client is strictly
        // smaller.
        QTest::newRow("exactly the extent") << QSize(795, 541) << false << false;
        QTest::newRow("one pixel narrow") << QSize(794, 700) << true << false;
        QTest::newRow("one pixel short") << QSize(900, 540) << false << true;
        // A horizontal bar eats into the height, which then no longer fits either.
        QTest::newRow("narrow and just tall enough") << QSize(700, 545) << true << true;
        QTest::newRow("small") << QSize(300, 200) << true << true;
    }

    void scrollBarsComeAndGo()
    {
        QFETCH(QSize, client);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        form->resize(client);
        QCOMPARE(form->horizontalScrollBar()->isVisible(), horizontal);
        QCOMPARE(form->verticalScrollBar()->isVisible(), vertical);
        // Growing back must hide both bars again, so a bar that has appeared once is not left
        // behind.
        form->resize(900, 700);
        QVERIFY(!form->horizontalScrollBar()->isVisible());
        QVERIFY(!form->verticalScrollBar()->isVisible());
    }

    void resizingMovesOnlyTheBevel()
    {
        // Geometries are stored by index in controls() order, and the comparison below assumes a
        // resize leaves that order unchanged.
        std::vector<QRect> before;
        for (TControl* c : form->controls())
            before.push_back(c->widget()->geometry());
        form->resize(1000, 760);
        const auto& controls = form->controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            // Only the docked bevel follows the client: it keeps its height and spans the new
            // 1000-pixel width along the bottom of the 760-pixel height.
            if (controls[i] == Form1->Bevel1)
                QCOMPARE(Form1->Bevel1->widget()->geometry(), QRect(0, 760 - Form1->Bevel1->Height(), 1000, Form1->Bevel1->Height()));
            else
                QCOMPARE(controls[i]->widget()->geometry(), before[i]);
        }
    }

    void loadTimeScaling()
    {
        // The form's density is expected to equal the screen's logical density, rounded.
        const int ppi = int(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
        QCOMPARE(form->PixelsPerInch(), ppi);
        QCOMPARE(form->Width(), 821);
        QCOMPARE(form->Height(), 581);
        if (ppi == 96) {
            QCOMPARE(Form1->Chart1->bounds(), QRect(552, 16, 225, 250));
            return;
        }
        // Only 96 and 120 are handled; any other density fails here.
        QCOMPARE(ppi, 120);
        QCOMPARE(form->FontHeight(), -15);
        const int th = form->TextHeight();
        QVERIFY2(th >= 15, "the text-height factor is at least 15 / 12");
        // s scales a coordinate by the text-height ratio. expect scales both edges and takes their
        // difference instead of scaling the size. With th = 15, Chart1's left edge 552 becomes 690
        // and its right edge 777 becomes 971. Its top 16 becomes 20 and its bottom 266 becomes
        // 333, so the rect is 281 by 313.
        const auto s = [th](int v) { return int(std::lround(double(v) * th / 12)); };
        const auto expect = [&](int l, int t, int w, int h) { return QRect(s(l), s(t), s(l + w) - s(l), s(t + h) - s(t)); };
        QCOMPARE(Form1->Chart1->bounds(), expect(552, 16, 225, 250));
        QCOMPARE(Form1->Button1->bounds(), expect(720, 488, 75, 25));
        QCOMPARE(radio(*form, 648)->bounds(), expect(440, 440, 17, 17));
        // The bevel's height is scaled the same way, through its edges 526 and 554 and not through
        // 28 alone.
        QCOMPARE(Form1->Bevel1->Height(), s(526 + 28) - s(526));
        // The outer size stays 821 x 581 while the controls grow, so the scaled extent no longer
        // fits and both bars show.
        QVERIFY(form->horizontalScrollBar()->isVisible());
        QVERIFY(form->verticalScrollBar()->isVisible());
    }

    void bevelDrawsASunkenOutline()
    {
        // Pixels are read at b's coordinates directly, so the grab is taken to start at the client
        // area's origin.
        const QImage img = windowtest::grabClient(*form);
        const QRect b = Form1->Bevel1->widget()->geometry();
        const QColor shadow = windowtest::paletteColor(*form, QPalette::Dark);
        const QColor light = windowtest::paletteColor(*form, QPalette::Light);
        const QColor face = windowtest::paletteColor(*form, QPalette::Button);
        const int midX = b.center().x();
        const int midY = b.center().y();
        // Each edge is sampled at its midpoint, away from the corners where the two colours meet.
        QCOMPARE(rgbAt(img, midX, b.top()), rgbOf(shadow));
        QCOMPARE(rgbAt(img, b.left(), midY), rgbOf(shadow));
        QCOMPARE(rgbAt(img, midX, b.bottom()), rgbOf(light));
        QCOMPARE(rgbAt(img, b.right(), midY), rgbOf(light));
        // No fill: the window's face shows inside.
        QCOMPARE(rgbAt(img, midX, midY), rgbOf(face));
        // The images paint nothing either.
        QCOMPARE(rgbAt(img, Form1->Image2->geometry().center()), rgbOf(face));
    }

    void chartDrawing()
    {
        const QImage full = windowtest::grabClient(*form);
        const QRect r = Form1->Chart1->widget()->geometry();
        // From here on, coordinates are relative to the chart's own top-left corner.
        const QImage img = full.copy(r);
        // plot() supplies the geometry the drawing used: the title band, the front and back
        // frames, and the depth between them.
        const auto g = Form1->Chart1->plot();
        const QColor light = windowtest::paletteColor(*form, QPalette::Light);
        const QColor shadow = windowtest::paletteColor(*form, QPalette::Dark);
        // A raised panel in the button face.
        QCOMPARE(rgbAt(img, r.width() / 2, 0), rgbOf(light));
        QCOMPARE(rgbAt(img, 0, r.height() / 2), rgbOf(light));
        QCOMPARE(rgbAt(img, r.width() / 2, r.height() - 1), rgbOf(shadow));
        QCOMPARE(rgbAt(img, r.width() - 1, r.height() / 2), rgbOf(shadow));
        QCOMPARE(rgbAt(img, 2, r.height() / 2), rgbOf(windowtest::paletteColor(*form, QPalette::Button)));

        // The title: blue text centred in its band at the top.
        int blue = 0;
        int minX = r.width();
        int maxX = 0;
        // Scans the full width of the title band for strongly blue pixels and records the leftmost
        // and rightmost of them.
        for (int y = g.title.top(); y <= g.title.bottom(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                const QColor c(rgbAt(img, x, y));
                if (c.blue() > 150 && c.red() < 120 && c.green() < 120) {
                    ++blue;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            }
        QVERIFY2(blue > 20, "the title is drawn in blue");
        // The midpoint of the blue run must lie within 2 pixels of the chart's horizontal centre.
        QVERIFY(std::abs((minX + maxX) / 2 - r.width() / 2) <= 2);

        // Walls: pale yellow on the left, white at the bottom, between the front and back planes.
        const QPoint leftWall((g.front.left() + g.back.left()) / 2, (g.front.top() + g.front.bottom()) / 2);
        QCOMPARE(rgbAt(img, leftWall), rgbOf(QColor(0xFF, 0xFF, 0x80)));
        const QPoint bottomWall((g.front.left() + g.front.right()) / 2, (g.front.bottom() + g.back.bottom()) / 2);
        QCOMPARE(rgbAt(img, bottomWall), rgbOf(QColor(Qt::white)));
        // The back frame has no fill: inside it is the panel's face.
        QCOMPARE(rgbAt(img, g.back.center()), rgbOf(windowtest::paletteColor(*form, QPalette::Button)));
        // Axes are black and two pixels wide.
        const int y = g.front.center().y();
        QCOMPARE(rgbAt(img, g.front.left(), y), rgbOf(QColor(Qt::black)));
        // Counts the black pixels in the axis column and its two neighbours; exactly one black
        // neighbour gives 2, while 1 or 3 fails.
        const int axisWidth = (rgbAt(img, g.front.left() - 1, y) == rgbOf(Qt::black)) + 1
            + (rgbAt(img, g.front.left() + 1, y) == rgbOf(Qt::black));
        QCOMPARE(axisWidth, 2);
        // The depth is 15 percent of the smaller of width and height, each taken as front plus
        // depth, rounded. With a front of 200 by 220 and a depth of 35, the smaller is 235, and
        // 235 x 0.15 = 35.25 rounds to 35.
        QCOMPARE(g.depth, int(std::lround(std::min(g.front.width() + g.depth, g.front.height() + g.depth) * 0.15)));
    }

    void firstActivationFocusesTheButton()
    {
        // Nothing in this slot moves the focus, so this is where showing the window put it.
        QCOMPARE(focused(), Form1->Button1);
    }

    void accessibleControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("accessibleName");
        QTest::newRow("chart") << "Chart1" << int(QAccessible::Chart) << "TChart";
        QTest::newRow("bevel") << "Bevel1" << int(QAccessible::Separator) << "Bevel1";
        QTest::newRow("image") << "Image1" << int(QAccessible::Graphic) << "Image1";
        QTest::newRow("button") << "Button1" << int(QAccessible::Button) << "let's start.";
        // The radio button's accessible name is its caption, RadioButton19, not its component
        // name.
        QTest::newRow("radio") << "RadioButton100" << int(QAccessible::RadioButton) << "RadioButton19";
    }

    void accessibleControls()
    {
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, accessibleName);
        auto* c = dynamic_cast<TControl*>(form->findComponent(name));
        // The interface is looked up from the widget Qt sees, as an assistive tool would do it.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c->widget());
        QVERIFY(a);
        QCOMPARE(int(a->role()), role);
        QCOMPARE(a->text(QAccessible::Name), accessibleName);
        // Only the size is compared, because rect() is in screen coordinates.
        QCOMPARE(a->rect().size(), c->widget()->size());
    }

    // The selection group.

    void checkingUnchecksEveryOther()
    {
        // Checking RadioButton325 after RadioButton1 must clear RadioButton1, even though the two
        // lie in different layers.
        radio(*form, 1)->check();
        radio(*form, 325)->check();
        QVERIFY(radio(*form, 325)->isChecked());
        QCOMPARE(checkedCount(*form), 1);
        // The checked radio button becomes a tab stop, and the list follows tab order: Button1 at
        // 325 comes before RadioButton325 at 326.
        QCOMPARE(tabStops(*form), (QList<QString>{"Button1", "RadioButton325"}));
    }

    void tabBeforeAndAfterACheck()
    {
        // Before any check the button is the only tab stop, so Tab stays on it.
        QCOMPARE(tabStops(*form), QList<QString>{"Button1"});
        // With a single tab stop, both directions wrap onto the same control.
        key(*form, Qt::Key_Tab);
        QCOMPARE(focused(), Form1->Button1);
        key(*form, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), Form1->Button1);

        // RadioButton500 has tab order 501, after Button1, so Tab reaches it next and a second Tab
        // wraps back.
        radio(*form, 500)->check();
        QCOMPARE(tabStops(*form), (QList<QString>{"Button1", "RadioButton500"}));
        key(*form, Qt::Key_Tab);
        QCOMPARE(focused(), radio(*form, 500));
        key(*form, Qt::Key_Tab);
        QCOMPARE(focused(), Form1->Button1);
    }

    // Tab passes a run of the group's buttons in one step; it lands where a walk past every
    // control in tab order, asking each whether it is a tab stop that can take the focus, lands.
    void tabLandsWhereAWalkOfEveryControlLands()
    {
        const auto walk = [&](const TControl* from, bool forward) -> const TControl* {
            // When from is not in the sequence, at stays -1 going forward or n going backward, so
            // the first step lands on the first or the last entry.
            const auto& order = form->tabSequence();
            const long n = long(order.size());
            long at = forward ? -1 : n;
            for (long i = 0; i < n; ++i)
                if (order[std::size_t(i)] == from)
                    at = i;
            for (long step = 1; step <= n; ++step) {
                // Adding n before the second modulo keeps a backward step valid: with at = 0 and a
                // step of -1, (-1 % n + n) % n is n - 1, the last entry.
                const TControl* c = order[std::size_t(((at + (forward ? step : -step)) % n + n) % n)];
                // A control qualifies if it is a tab stop, visible within the form and enabled.
                // After n steps the walk comes back to from itself, so it returns null only when
                // no control in the sequence qualifies.
                if (c->isTabStop() && c->widget()->isVisibleTo(form.get()) && c->widget()->isEnabled())
                    return c;
            }
            return nullptr;
        };
        struct Case {
            int checked;  // 0: none
            int focusedRadio;  // 0: the button has the focus
            bool disableChecked;
        };
        // The cases cover no check, and checks at either end of each layer. They also start with
        // the focus on a radio button that is no tab stop, with the focus on the checked one, and
        // with the checked one disabled.
        const Case cases[] = {{0, 0, false}, {0, 40, false}, {1, 0, false}, {324, 0, false}, {325, 0, false},
                              {648, 0, false}, {500, 0, false}, {500, 500, false}, {500, 12, false},
                              {500, 600, false}, {1, 1, false}, {648, 648, false}, {500, 0, true},
                              {325, 40, true}};
        for (const Case& c : cases) {
            for (bool forward : {true, false}) {
                // Every case and direction starts over on a new window, so checks and disabled
                // buttons from the previous round are gone.
                form = windowtest::showWindow(Form1);
                if (c.checked)
                    radio(*form, c.checked)->check();
                TControl* from = c.focusedRadio ? static_cast<TControl*>(radio(*form, c.focusedRadio)) : Form1->Button1;
                // The focus is set directly, so a radio button that is not a tab stop can still be
                // the starting point.
                from->widget()->setFocus(Qt::MouseFocusReason);
                // The button is disabled after the focus is set, so in {325, 40, true} both the
                // walk and Tab have to skip the checked button.
                if (c.disableChecked)
                    radio(*form, c.checked)->setEnabled(false);
                const TControl* expected = walk(from, forward);
                if (forward)
                    key(*form, Qt::Key_Tab);
                else
                    key(*form, Qt::Key_Backtab, Qt::ShiftModifier);
                // When no control qualifies, the focus is expected to stay where it was.
                const QWidget* landed = expected ? expected->widget() : from->widget();
                if (focused() != landed)
                    QFAIL(qPrintable(QStringLiteral("checked %1, from %2, %3: landed on %4, a walk on %5")
                                         .arg(c.checked)
                                         .arg(from->name())
                                         .arg(forward ? "Tab" : "Shift+Tab")
                                         .arg(focused() ? focused()->objectName() : "nothing")
                                         .arg(landed->objectName())));
            }
        }
    }

    void arrowKeysFromTheButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("lands");
        // Arrow keys move along tab order. Left and Up reach RadioButton324 at 324, just before
        // Button1's 325, while Right and Down reach RadioButton325 at 326.
        QTest::newRow("Left") << int(Qt::Key_Left) << 324;
        QTest::newRow("Up") << int(Qt::Key_Up) << 324;
        QTest::newRow("Right") << int(Qt::Key_Right) << 325;
        QTest::newRow("Down") << int(Qt::Key_Down) << 325;
    }

    void arrowKeysFromTheButton()
    {
        QFETCH(int, key);
        QFETCH(int, lands);
        ::key(*form, Qt::Key(key));
        QCOMPARE(focused(), radio(*form, lands));
        // Arriving by an arrow key checks an unchecked radio button.
        QVERIFY(radio(*form, lands)->isChecked());
        QCOMPARE(checkedCount(*form), 1);
    }

    void arrowKeysWalkTheTabOrderAndWrapOntoTheChart()
    {
        key(*form, Qt::Key_Right);  // RadioButton325
        // Button1 is not a radio button, so arriving on it leaves RadioButton325 checked.
        key(*form, Qt::Key_Left);   // back to Button1, which is no radio button
        QCOMPARE(focused(), Form1->Button1);
        QVERIFY(radio(*form, 325)->isChecked());
        key(*form, Qt::Key_Up);
        key(*form, Qt::Key_Up);
        // The first Up from Button1 checks RadioButton324 and the second checks RadioButton323,
        // each check replacing the last.
        QCOMPARE(focused(), radio(*form, 323));
        QCOMPARE(checkedCount(*form), 1);

        radio(*form, 648)->setFocus(Qt::OtherFocusReason);
        // RadioButton648 holds the last tab order, 649, so Down wraps to Chart1 at 0 even though
        // the chart is no tab stop.
        key(*form, Qt::Key_Down);
        QCOMPARE(focused(), Form1->Chart1);
        // The chart keeps the arrow keys and does nothing with them.
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
            key(*form, k);
        QCOMPARE(focused(), Form1->Chart1);
        QVERIFY(radio(*form, 323)->isChecked());
        // Tab leaves it for the next tab stop.
        key(*form, Qt::Key_Tab);
        // The next tab stop after order 0 is the checked RadioButton323 at 323, ahead of Button1
        // at 325.
        QCOMPARE(focused(), radio(*form, 323));

        radio(*form, 1)->setFocus(Qt::OtherFocusReason);
        key(*form, Qt::Key_Left);
        // From RadioButton1 at order 1, Left wraps back to order 0.
        QCOMPARE(focused(), Form1->Chart1);
        key(*form, Qt::Key_Backtab, Qt::ShiftModifier);
        // Going back from order 0 wraps to the end and passes the unchecked second layer, so it
        // reaches Button1 at 325 before RadioButton323.
        QCOMPARE(focused(), Form1->Button1);
    }

    void spaceChecksTheFocusedButton()
    {
        // Pressing gives the focus; releasing elsewhere leaves the button unchecked.
        mouse(*form, true, latticePosition(20) + QPoint(3, 3));
        QCOMPARE(focused(), radio(*form, 20));
        // (500, 500) is away from the lattice, which ends at 457, so the release there does not
        // count as a click on RadioButton20.
        mouse(*form, false, QPoint(500, 500));
        QVERIFY(!radio(*form, 20)->isChecked());
        key(*form, Qt::Key_Space);
        QVERIFY(radio(*form, 20)->isChecked());
        // A second Space leaves the button checked, because a radio button does not toggle off.
        key(*form, Qt::Key_Space);
        QVERIFY(radio(*form, 20)->isChecked());
    }

    void mousePressFocusesReleaseChecks()
    {
        const QPoint at = latticePosition(40) + QPoint(3, 3);
        mouse(*form, true, at);
        QCOMPARE(focused(), radio(*form, 40));
        // The press alone only gives the focus; the check comes on a release over the same button.
        QVERIFY(!radio(*form, 40)->isChecked());
        mouse(*form, false, at);
        QVERIFY(radio(*form, 40)->isChecked());
        // The whole 17 x 17 control is the target, corners included; these corners of the
        // first and the last button lie under no other button.
        const QPoint corners[] = {latticePosition(1) + QPoint(16, 0), latticePosition(1) + QPoint(0, 16),
                                  latticePosition(648) + QPoint(16, 16), latticePosition(648)};
        for (const QPoint& corner : corners) {
            mouse(*form, true, corner);
            mouse(*form, false, corner);
            // Each corner click hits the one of the two buttons it belongs to, and that button
            // then holds the check.
            QVERIFY(focused() == radio(*form, 1) || focused() == radio(*form, 648));
            QVERIFY(static_cast<TRadioButton*>(focused())->isChecked());
        }
        // Each click moved the single check, so exactly one button is checked at the end.
        QCOMPARE(checkedCount(*form), 1);
    }

    void overlapClickTakesTheLayerOnTop()
    {
        // RadioButton325 covers the bottom-right 9 x 9 pixels of RadioButton1.
        const QPoint overlap = latticePosition(1) + QPoint(12, 12);
        mouse(*form, true, overlap);
        mouse(*form, false, overlap);
        QVERIFY(radio(*form, 325)->isChecked());
        QVERIFY(!radio(*form, 1)->isChecked());
        // Outside the overlap the layer-A button is hit.
        const QPoint outside = latticePosition(1) + QPoint(3, 3);
        mouse(*form, true, outside);
        mouse(*form, false, outside);
        QVERIFY(radio(*form, 1)->isChecked());
    }

    void chartClickTakesNoFocus()
    {
        mouse(*form, true, Form1->Chart1->bounds().center());
        mouse(*form, false, Form1->Chart1->bounds().center());
        QCOMPARE(focused(), Form1->Button1);
    }

    // The faces the lattice repeats are drawn once and copied; what the window shows is what Qt's
    // own style draws, in every state a person brings and where the two layers overlap.
    void facesAreQtsOwnPixelForPixel()
    {
        // RadioButton1 checked, then the arrow key moves the check onto RadioButton2; the mouse
        // is held down on RadioButton325, which lies over RadioButton1: focused and pressed.
        // RadioButton3 and RadioButton326, which lies over RadioButton2, are disabled.
        mouse(*form, true, radio(*form, 1)->bounds().topLeft() + QPoint(3, 3));
        mouse(*form, false, radio(*form, 1)->bounds().topLeft() + QPoint(3, 3));
        key(*form, Qt::Key_Right);
        QVERIFY(radio(*form, 2)->isChecked());
        radio(*form, 3)->setEnabled(false);
        radio(*form, 326)->setEnabled(false);
        mouse(*form, true, radio(*form, 325)->bounds().topLeft() + QPoint(3, 3));
        QCOMPARE(focused(), radio(*form, 325));
        QVERIFY(radio(*form, 325)->isDown());
        // Drawn since the window was shown, partly by repaints of the changed buttons alone.
        const QImage live = windowtest::onScreen(*form);
        const QImage rendered = windowtest::grabClient(*form);

        // The style is kept in a member because setStyle does not take ownership, and the buttons
        // keep using it until the window is destroyed.
        qtStyle.reset(QStyleFactory::create(QStringLiteral("Windows")));
        for (int n = 1; n <= 648; ++n)
            radio(*form, n)->setStyle(qtStyle.get());
        // A full repaint makes every button draw itself again through Qt's style.
        form->repaint();
        const QImage byQt = windowtest::onScreen(*form);
        QCOMPARE(windowtest::differingPixels(live, byQt), 0);
        // A fresh grab after the switch must also match the full render taken before it.
        QCOMPARE(windowtest::differingPixels(rendered, windowtest::grabClient(*form)), 0);
        // Releases the held button, so the window is left with no press in progress.
        mouse(*form, false, radio(*form, 325)->bounds().topLeft() + QPoint(3, 3));
    }

    void resizingLeavesTheLattice()
    {
        // Shrinking below the extent and then growing past it must leave the lattice where it was
        // placed.
        form->resize(300, 300);
        form->resize(1200, 900);
        QCOMPARE(radio(*form, 1)->widget()->pos(), radio(*form, 1)->bounds().topLeft());
        QCOMPARE(radio(*form, 648)->bounds().topLeft(),
                 form->PixelsPerInch() == 96 ? QPoint(440, 440) : radio(*form, 648)->widget()->pos());
    }
};

WINDOW_TEST_MAIN(BoardWindowTest)
#include "BoardWindowTest.moc"
