// A status bar docks at the window's bottom, draws its panels left to right with their bevels
// and texts, shows a simple text across itself instead where asked, resizes the window by its
// grip, is never focused, and is read out as a status bar of texts.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TEdit.h"
#include "toolkit/kinds/TStatusBar.h"
#include "toolkit/kinds/TStatusPanel.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QMouseEvent>
#include <QSizeGrip>
#include <QtTest>

#include <memory>

namespace {

// The bar made before a panel docked to the bottom too, so that it lies below the panel; an
// edit box as wide as the first panel, which scales as the panel's width does.
constexpr const char* kWindow = R"(Form1: TForm1 {
  Width = 420; Height = 300; Font.Name = "ＭＳ Ｐゴシック"; Font.Height = -12;
  Edit1: TEdit { Left = 8; Top = 8; Width = 100; Height = 21; }
  StatusBar1: TStatusBar { Height = 19;
    StatusPanel1: TStatusPanel { Text = "Ready"; Width = 100; }
    StatusPanel2: TStatusPanel { Text = "Mid"; Width = 100; Alignment = taCenter; Bevel = pbRaised; }
    StatusPanel3: TStatusPanel { Text = "End"; Alignment = taRightJustify; Bevel = pbNone; }
  }
  Panel1: TPanel { Align = alBottom; Height = 30; }
  Button1: TButton { Left = 8; Top = 40; Width = 75; Height = 25; }
}
)";

// The columns of `r` in which some pixel is as `wanted` says, from left to right.
template <class Wanted>
QList<int> columnsOf(const QImage& image, const QRect& r, Wanted wanted)
{
    QList<int> out;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (wanted(image.pixel(x, y))) {
                out << x;
                break;
            }
    return out;
}

// Colours are compared as the screen holds them, eight bits a channel, as the palette's may
// have more.
auto exactly(QColor colour)
{
    return [rgb = colour.rgb()](QRgb pixel) { return pixel == rgb; };
}

// Text is smoothed: its ink is what is clearly darker than `than`.
auto darkerThan(QColor than)
{
    return [gray = qGray(than.rgb())](QRgb pixel) { return qGray(pixel) < gray - 48; };
}

bool lineIs(const QImage& image, QPoint from, QPoint to, QColor colour)
{
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    for (QPoint p = from;; p += step) {
        if (image.pixel(p) != colour.rgb())
            return false;
        if (p == to)
            return true;
    }
}

}  // namespace

class StatusBarTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm> form;

    TStatusBar* bar() const { return dynamic_cast<TStatusBar*>(form->findComponent(QStringLiteral("StatusBar1"))); }
    TControl* control(const char* name) const { return dynamic_cast<TControl*>(form->findComponent(QString::fromLatin1(name))); }
    // The bar as the screen shows it.
    QImage barImage() const
    {
        return windowtest::onScreen(*form).copy(QRect(bar()->mapTo(form.get(), QPoint()), bar()->size()));
    }

private slots:
    void init()
    {
        form = readForm(TApplication::instance(), kWindow);
        form->showWithState(ShowState::Normal);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
    }

    void cleanup() { form.reset(); }

    void docksAtTheBottomBesideOthers()
    {
        for (int grow : {0, 80}) {
            form->resize(form->size() + QSize(grow, grow));
            QCoreApplication::processEvents();
            const QSize client = bar()->parentWidget()->size();
            const TControl* panel = control("Panel1");
            // Along the whole bottom, at its own height; the panel docked after it right above.
            QCOMPARE(bar()->geometry(), QRect(0, client.height() - bar()->height(), client.width(), bar()->height()));
            QCOMPARE(panel->widget()->geometry(), QRect(0, bar()->y() - panel->Height(), client.width(), panel->Height()));
            QVERIFY(std::abs(bar()->height() - 19 * control("Button1")->Height() / 25.0) <= 1);
            // The grip in the bar's bottom right corner.
            QCOMPARE(bar()->grip()->geometry().bottomRight(), bar()->rect().bottomRight());
        }
        // Hidden, the bar leaves the bottom to the panel.
        bar()->hide();
        QCoreApplication::processEvents();
        const QWidget* panel = control("Panel1")->widget();
        QCOMPARE(panel->geometry().bottom(), panel->parentWidget()->height() - 1);
    }

    void panelsLieLeftToRight()
    {
        // Each panel as wide as its Width stated at the window's scaling (the edit box's width,
        // stated the same), the last one to the bar's end.
        const int span = control("Edit1")->Width();
        QCOMPARE(bar()->panelCount(), 3);
        const QRect first = bar()->panelRect(bar()->Panels(0));
        const QRect second = bar()->panelRect(bar()->Panels(1));
        const QRect last = bar()->panelRect(bar()->Panels(2));
        QCOMPARE(first.left(), 0);
        QCOMPARE(second.left(), span);
        QCOMPARE(last.left(), 2 * span);
        QVERIFY(first.right() < second.left() && second.right() < last.left());
        QCOMPARE(last.right(), bar()->width() - 1);
        QCOMPARE(first.bottom(), bar()->height() - 1);
        QCOMPARE(bar()->Panels(3), nullptr);

        // A width set by the program is stated as the description states it.
        bar()->Panels(0)->setWidth(50);
        QVERIFY(std::abs(bar()->panelRect(bar()->Panels(1)).left() - span / 2.0) <= 1);
        // While the simple text shows there are no panels.
        bar()->setSimplePanel(true);
        QVERIFY(bar()->panelRect(bar()->Panels(0)).isNull());
    }

    void bevelsAndTextAreDrawn()
    {
        const QImage image = barImage();
        const QColor face = windowtest::paletteColor(*bar(), QPalette::Button);
        const QColor dark = windowtest::paletteColor(*bar(), QPalette::Dark);
        const QColor light = windowtest::paletteColor(*bar(), QPalette::Light);
        const QColor text = windowtest::paletteColor(*bar(), QPalette::WindowText);
        const struct {
            int panel;
            QColor topLeft;
            QColor bottomRight;
        } bevels[] = {{0, dark, light}, {1, light, dark}, {2, face, face}};
        for (const auto& b : bevels) {
            const QRect r = bar()->panelRect(bar()->Panels(b.panel));
            QVERIFY2(lineIs(image, r.bottomLeft(), r.topLeft(), b.topLeft), qPrintable(QStringLiteral("panel %1, left").arg(b.panel)));
            QVERIFY2(lineIs(image, r.topLeft(), r.topRight() - QPoint(1, 0), b.topLeft), qPrintable(QStringLiteral("panel %1, top").arg(b.panel)));
            // The grip lies over the last panel's bottom right corner.
            const QRect grip = bar()->grip()->geometry();
            const QPoint corner = grip.intersects(r) ? QPoint(std::min(r.right(), grip.left() - 1), std::min(r.bottom(), grip.top() - 1)) : r.bottomRight();
            QVERIFY2(lineIs(image, r.topRight(), QPoint(r.right(), corner.y()), b.bottomRight), qPrintable(QStringLiteral("panel %1, right").arg(b.panel)));
            QVERIFY2(lineIs(image, r.bottomLeft() + QPoint(1, 0), QPoint(corner.x(), r.bottom()), b.bottomRight), qPrintable(QStringLiteral("panel %1, bottom").arg(b.panel)));
        }
        // Above the bevels and between them, the bar's face.
        QVERIFY(lineIs(image, QPoint(0, 0), QPoint(image.width() - 1, 0), face));

        // Each text where its alignment puts it in its panel: the left one near its start, the
        // centred one about its middle, the right one near its end, short of the grip.
        const auto inked = [&](int panel) { return columnsOf(image, bar()->panelRect(bar()->Panels(panel)).adjusted(1, 1, -1, -1), darkerThan(face)); };
        const QList<int> left = inked(0), centre = inked(1);
        // The grip is drawn dark too: the last text is looked for left of it.
        const QList<int> right = columnsOf(image, bar()->panelRect(bar()->Panels(2)).adjusted(1, 1, -1, -1).intersected(QRect(0, 0, bar()->grip()->x(), image.height())), darkerThan(face));
        QVERIFY(!left.isEmpty() && !centre.isEmpty() && !right.isEmpty());
        const QRect second = bar()->panelRect(bar()->Panels(1));
        QVERIFY(left.first() - bar()->panelRect(bar()->Panels(0)).left() <= 4);
        QVERIFY(std::abs((centre.first() + centre.last()) / 2 - second.center().x()) <= 2);
        QVERIFY(bar()->grip()->x() - right.last() <= 4);

        // A text set by the program shows at once; the simple text replaces every panel.
        bar()->Panels(0)->setText(QStringLiteral("Working on it"));
        QVERIFY(inked(0).size() < columnsOf(barImage(), bar()->panelRect(bar()->Panels(0)).adjusted(1, 1, -1, -1), darkerThan(face)).size());
        bar()->setSimpleText(QStringLiteral("Simple"));
        bar()->setSimplePanel(true);
        const QImage simple = barImage();
        QVERIFY(columnsOf(simple, QRect(0, 1, 1, simple.height() - 2), exactly(dark)).isEmpty());
        QVERIFY(!columnsOf(simple, QRect(0, 0, simple.width() / 2, simple.height()), darkerThan(face)).isEmpty());
        QVERIFY(columnsOf(simple, QRect(second.left(), 0, second.width(), simple.height()), exactly(light)).isEmpty());

        // Turned off, the texts are drawn in the colour of text turned off, lighter than the
        // text's own.
        const QColor off = bar()->palette().color(QPalette::Disabled, QPalette::WindowText);
        QVERIFY(qGray(off.rgb()) > qGray(text.rgb()));
        const auto darkest = [](const QImage& image, const QRect& firstText) {
            int gray = 255;
            for (int x = firstText.left(); x <= firstText.right(); ++x)
                for (int y = firstText.top(); y <= firstText.bottom(); ++y)
                    gray = std::min(gray, qGray(image.pixel(x, y)));
            return gray;
        };
        bar()->setSimplePanel(false);
        const QRect firstText = bar()->panelRect(bar()->Panels(0)).adjusted(1, 1, -1, -1);
        const int on = darkest(barImage(), firstText);
        bar()->setEnabled(false);
        const QImage disabled = barImage();
        QVERIFY2(darkest(disabled, firstText) > on, qPrintable(QStringLiteral("%1, not above %2").arg(darkest(disabled, firstText)).arg(on)));
        // Still shown, however faint.
        QVERIFY(darkest(disabled, firstText) < qGray(face.rgb()));
    }

    void neverFocused()
    {
        QCOMPARE(bar()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(bar()->grip()->focusPolicy(), Qt::NoFocus);
        control("Edit1")->widget()->setFocus(Qt::OtherFocusReason);
        QStringList visited;
        for (const auto key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Right}) {
            if (key == Qt::Key_Down || key == Qt::Key_Right)
                control("Button1")->widget()->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(form->windowHandle(), key);
            visited << (form->focusedControl() ? form->focusedControl()->name() : QStringLiteral("none"));
        }
        QVERIFY2(!visited.contains(QStringLiteral("StatusBar1")), qPrintable(visited.join(u' ')));
        QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->panelRect(bar()->Panels(1)).center());
        QVERIFY(form->focusedControl() != static_cast<TControl*>(bar()));
    }

    void sizeGripResizesTheWindow()
    {
        QSizeGrip* grip = bar()->grip();
        QVERIFY(grip->isVisible());
        const QSize before = form->size();
        const QPoint at = grip->rect().center();
        const QPoint global = grip->mapToGlobal(at);
        const auto send = [&](QEvent::Type type, QPoint by, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at + by, global + by, Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(grip, &e);
        };
        send(QEvent::MouseButtonPress, {}, Qt::LeftButton);
        send(QEvent::MouseMove, {40, 30}, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, {40, 30}, Qt::NoButton);
        QTRY_COMPARE(form->size(), before + QSize(40, 30));
        // Still along the bottom of the larger window.
        QCOMPARE(bar()->geometry().bottom(), bar()->parentWidget()->height() - 1);

        // Not while the window is maximised, where it would resize nothing.
        form->showMaximized();
        QTRY_VERIFY(!grip->isVisible());
        form->showNormal();
        QTRY_VERIFY(grip->isVisible());
        bar()->setSizeGrip(false);
        QVERIFY(!grip->isVisible());
        bar()->setSizeGrip(true);
        QVERIFY(grip->isVisible());
    }

    void readOutAsAStatusBarOfTexts()
    {
        QAccessibleInterface* b = QAccessible::queryAccessibleInterface(bar());
        QVERIFY(b);
        QCOMPARE(b->role(), QAccessible::StatusBar);
        QVERIFY(!b->state().focusable);
        const auto texts = [&] {
            QStringList out;
            for (int i = 0; i < b->childCount(); ++i) {
                QAccessibleInterface* panel = b->child(i);
                if (!panel || panel->role() != QAccessible::StaticText || panel->parent() != b || b->indexOfChild(panel) != i)
                    return QStringList{QStringLiteral("fault at %1").arg(i)};
                out << panel->text(QAccessible::Name);
            }
            return out;
        };
        QCOMPARE(texts(), (QStringList{"Ready", "Mid", "End"}));
        // Where each is drawn, on the screen.
        const QRect second = bar()->panelRect(bar()->Panels(1));
        QCOMPARE(b->child(1)->rect(), QRect(bar()->mapToGlobal(second.topLeft()), second.size()));
        bar()->Panels(1)->setText(QStringLiteral("Busy"));
        QCOMPARE(texts(), (QStringList{"Ready", "Busy", "End"}));
        bar()->setSimpleText(QStringLiteral("All at once"));
        bar()->setSimplePanel(true);
        QCOMPARE(b->childCount(), 0);
        QCOMPARE(b->text(QAccessible::Name), QStringLiteral("All at once"));
    }
};

WINDOW_TEST_MAIN(StatusBarTest)
#include "StatusBarTest.moc"
