// The field-grid windows built from the real base description and its layers, one build of this
// file per program: the field grid, the buttons and the status panel, the keyboard paths, and
// for the tool-column and note-line windows what their layers add.

#include "TForm1.h"
#include "WindowTest.h"

#include "toolkit/kinds/TMemo.h"
#include "toolkit/kinds/TSpeedButton.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace {

enum class Variant { FieldGrid, PlainGrid, ToolGrid, NoteGrid };
// The integer GRID_VARIANT is cast to the enum, so its value picks by position: 0 is FieldGrid, 1
// PlainGrid, 2 ToolGrid, 3 NoteGrid.
constexpr Variant kVariant = Variant(GRID_VARIANT);
// The note-line window counts as a tool-column window as well, so every tool-column check also
// runs for it.
constexpr bool kToolColumn = kVariant == Variant::ToolGrid || kVariant == Variant::NoteGrid;
constexpr bool kNoteLine = kVariant == Variant::NoteGrid;

// Gives the expected bounds of edit box n, for n from 1 to 36. Boxes 1 to 32 fill four columns of
// eight top to bottom. For n = 12, the column is (12-1)/8 = 1, so left is 240, and the row is
// (12-1)%8 = 3, so top is 128.
QRect editBounds(int n)
{
    static const int lefts[] = {56, 240, 432, 616};
    static const int tops[] = {8, 48, 88, 128, 192, 232, 272, 312};
    if (n <= 32)
        return {lefts[(n - 1) / 8], tops[(n - 1) % 8], 121, 20};
    // Boxes 33 to 36 form a fifth row at top 352, one per column. For n = 35 that gives left 432;
    // any n past 36 would index beyond the four lefts.
    return {lefts[n - 33], 352, 121, 20};
}

QRgb rgbAt(const QImage& img, int x, int y)
{
    // Forces alpha to opaque, so a grabbed pixel and a palette colour compare equal whatever alpha
    // either carries.
    return img.pixel(x, y) | 0xFF000000u;
}

QRgb rgbOf(const QColor& c)
{
    // Applies the same opaque alpha as rgbAt, so both sides of a colour comparison agree.
    return c.rgb() | 0xFF000000u;
}

template <class T = TControl>
T* control(TForm1& f, const QString& name)
{
    // Null when no component has that name or it is not a T, which the callers check with QVERIFY.
    return dynamic_cast<T*>(f.findComponent(name));
}

TEdit* edit(TForm1& f, int n)
{
    return control<TEdit>(f, QStringLiteral("Edit%1").arg(n));
}

QWidget* focused()
{
    return QApplication::focusWidget();
}

void key(TForm1& f, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // Sent to the window rather than a widget, so the key reaches whatever has the focus, as a
    // real key press would.
    QTest::keyClick(f.windowHandle(), k, mods);
}

// Tab stops in order. Panel1 is left out because it is no tab stop, and speed buttons take no
// focus. With the note line, Button6 and Memo1 follow Button5, giving 43 stops instead of 41.
QStringList tabCycle()
{
    QStringList names;
    for (int n = 1; n <= 36; ++n)
        names << QStringLiteral("Edit%1").arg(n);
    for (int n = 1; n <= 5; ++n)
        names << QStringLiteral("Button%1").arg(n);
    if (kNoteLine)
        names << QStringLiteral("Button6") << QStringLiteral("Memo1");
    return names;
}

// The bounding box of the pixels of one colour inside a rectangle of an image.
std::optional<QRect> pixelsOf(const QImage& img, const QRect& within, QRgb color)
{
    // A null QRect united with a one-pixel rect yields that pixel, so the box grows from the first
    // match. The loops are inclusive of bottom and right.
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (rgbAt(img, x, y) == color)
                box |= QRect(x, y, 1, 1);
    // No matching pixel leaves the box null, reported as no box at all rather than an empty
    // rectangle.
    if (box.isNull())
        return std::nullopt;
    return box;
}

// The bounding box of the dark pixels, text on a light face, inside a rectangle of an image.
std::optional<QRect> darkPixels(const QImage& img, const QRect& within)
{
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qGray(img.pixel(x, y)) < 96)
                box |= QRect(x, y, 1, 1);
    if (box.isNull())
        return std::nullopt;
    return box;
}

}  // namespace

// Every test function, and each data row, gets a freshly shown window from init and loses it in
// cleanup, so a resize or edit in one test never reaches the next.
class GridWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

private slots:
    void init() { form = windowtest::showWindow(Form1); }
    void cleanup() { form.reset(); }

    void windowSettings()
    {
        // Each variant's caption is checked by name, so a wrong build selection fails here first.
        const char* caption = kVariant == Variant::FieldGrid ? "Form_40"
            : kVariant == Variant::PlainGrid                ? "Form1"
            : kVariant == Variant::ToolGrid                 ? "Form_80"
                                                            : "Form_8032";
        QCOMPARE(form->Caption(), QString::fromLatin1(caption));
        QCOMPARE(form->Left(), kToolColumn ? 127 : 200);
        QCOMPARE(form->Top(), kToolColumn ? 117 : 107);
        // The tool-column window has widened itself on its first activation.
        QCOMPARE(form->Width(), kToolColumn ? 842 : 763);
        QCOMPARE(form->Height(), 513);
        QVERIFY(form->Menu());
        QCOMPARE(form->Menu()->objectName(), QStringLiteral("MainMenu1"));
        // An empty main menu draws no bar: the client keeps the whole outer height.
        QVERIFY(form->findChildren<QMenuBar*>().isEmpty());
        const QMargins frame = form->windowHandle()->frameMargins();
        // The client height is the outer 513 less the frame's top and bottom margins, with nothing
        // taken for a menu bar.
        QCOMPARE(form->height(), 513 - frame.top() - frame.bottom());
        QVERIFY(!form->horizontalScrollBar()->isVisible());
        QVERIFY(!form->verticalScrollBar()->isVisible());
        // 737 is the right edge of the last edit column (616 + 121) and 777 that of the speed
        // buttons (752 + 25).
        QCOMPARE(form->extent(), kToolColumn ? QSize(777, 476) : QSize(737, 476));
    }

    void editBoxes()
    {
        for (int n = 1; n <= 36; ++n) {
            TEdit* e = edit(*form, n);
            QVERIFY2(e, qPrintable(QString::number(n)));
            QCOMPARE(e->bounds(), editBounds(n));
            QCOMPARE(e->widget()->geometry(), editBounds(n));
            QCOMPARE(e->Text(), QStringLiteral("Edit%1").arg(n));
            // Tab orders run from 0, so Edit36 holds 35 and Button1 follows with 36.
            QCOMPARE(e->TabOrder(), n - 1);
            QVERIFY(e->isTabStop());
            QVERIFY(e->hasFrame());
            // The limit is set far above anything typed, which the 500-character text later relies
            // on.
            QVERIFY(e->maxLength() > 1'000'000);
        }
        // The height follows the font: its full character height and eight.
        QCOMPARE(edit(*form, 1)->heightForTextHeight(form->TextHeight()), form->TextHeight() + 8);
    }

    void buttonsAndPanel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("tabOrder");
        QTest::newRow("Button1") << "Button1" << QRect(56, 392, 75, 25) << "Button1" << 36;
        QTest::newRow("Button2") << "Button2" << QRect(248, 392, 75, 25) << "Button2" << 37;
        QTest::newRow("Button3") << "Button3" << QRect(440, 392, 75, 25) << "Button3" << 38;
        // The tool-column layer renames Button4 but keeps its bounds.
        QTest::newRow("Button4") << "Button4" << QRect(624, 392, 75, 25) << (kToolColumn ? "bishop s.c." : "Button4") << 39;
        QTest::newRow("Button5") << "Button5" << QRect(624, 432, 75, 25) << "Button5" << 40;
        if (kNoteLine)
            QTest::newRow("Button6") << "Button6" << QRect(712, 392, 25, 25) << "cc." << 42;
    }

    void buttonsAndPanel()
    {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        QFETCH(QString, caption);
        QFETCH(int, tabOrder);
        auto* b = control<TButton>(*form, name);
        QVERIFY(b);
        QCOMPARE(b->bounds(), bounds);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->TabOrder(), tabOrder);

        // The panel checks repeat on every row, since each row runs with a fresh window.
        auto* panel = control<TPanel>(*form, QStringLiteral("Panel1"));
        QCOMPARE(panel->Caption(), QStringLiteral("Panel1"));
        QCOMPARE(panel->bevelOuter(), TPanel::Cut::Lowered);
        QCOMPARE(panel->bevelInner(), TPanel::Cut::None);
        QCOMPARE(panel->TabOrder(), 41);
        QVERIFY(!panel->isTabStop());
        // Docked at the bottom: full client width, 19 high, its top 19 above the client's bottom.
        QCOMPARE(panel->bounds(), QRect(0, form->height() - 19, form->width(), 19));
    }

    void componentsWithoutAPlace()
    {
        for (int n = 1; n <= 36; ++n) {
            auto* t = dynamic_cast<TTimer*>(form->findComponent(QStringLiteral("Timer%1").arg(n)));
            QVERIFY(t);
            QVERIFY(t->Enabled());
            QCOMPARE(t->Interval(), 1000);
            // No tick handler, so never armed.
            QVERIFY(!t->isArmed());
        }
        auto* popup = dynamic_cast<TPopupMenu*>(form->findComponent(QStringLiteral("PopupMenu1")));
        QVERIFY(popup);
        QCOMPARE(popup->itemCount(), 0);
    }

    void creationOrder()
    {
        QStringList names;
        for (TControl* c : form->controls())
            names << c->name();
        QStringList expected;
        // The tool-column layer's speed buttons are created before the base window's controls,
        // while the note line's Button6 and Memo1 come last, after Panel1.
        if (kToolColumn)
            for (int n = 1; n <= 10; ++n)
                expected << QStringLiteral("SpeedButton%1").arg(n);
        for (int n = 1; n <= 36; ++n)
            expected << QStringLiteral("Edit%1").arg(n);
        for (int n = 1; n <= 5; ++n)
            expected << QStringLiteral("Button%1").arg(n);
        expected << QStringLiteral("Panel1");
        if (kNoteLine)
            expected << QStringLiteral("Button6") << QStringLiteral("Memo1");
        QCOMPARE(names, expected);
    }

    void firstActivationSelectsEdit1()
    {
        // Focus on first activation lands on Edit1 with its whole text selected, before any key is
        // sent.
        QCOMPARE(focused(), edit(*form, 1));
        QCOMPARE(edit(*form, 1)->selectedText(), QStringLiteral("Edit1"));
    }

    void tabCyclesBothWays()
    {
        const QStringList cycle = tabCycle();
        // Starting on Edit1, which is cycle[0], Tab number i lands on cycle[i % size]. With 41
        // stops, the 41st Tab wraps back to Edit1.
        for (int i = 1; i <= cycle.size(); ++i) {
            key(*form, Qt::Key_Tab);
            QCOMPARE(focused()->objectName(), cycle[i % cycle.size()]);
        }
        QCOMPARE(focused(), edit(*form, 1));
        // From Edit1, the first Shift+Tab goes to the last stop, Button5 or Memo1, then back down
        // to cycle[0].
        for (int i = cycle.size() - 1; i >= 0; --i) {
            key(*form, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(focused()->objectName(), cycle[i]);
        }
    }

    void arrowPaths_data()
    {
        QTest::addColumn<QString>("from");
        // Keys are stored as int and cast back to Qt::Key when sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        // Left and Up from Button1 go back to the last edit box, Edit36.
        QTest::newRow("Button1 Left") << "Button1" << int(Qt::Key_Left) << "Edit36";
        QTest::newRow("Button1 Up") << "Button1" << int(Qt::Key_Up) << "Edit36";
        QTest::newRow("Button1 Right") << "Button1" << int(Qt::Key_Right) << "Button2";
        QTest::newRow("Button4 Down") << "Button4" << int(Qt::Key_Down) << "Button5";
        // Panel1 is reached by arrow keys even though Tab skips it.
        QTest::newRow("Button5 Right") << "Button5" << int(Qt::Key_Right) << "Panel1";
        QTest::newRow("Button5 Down") << "Button5" << int(Qt::Key_Down) << "Panel1";
        QTest::newRow("Panel1 Left") << "Panel1" << int(Qt::Key_Left) << "Button5";
        // Without the note line, arrows wrap from Panel1 to Edit1; with it, they go on to Button6
        // first.
        QTest::newRow("Panel1 Right") << "Panel1" << int(Qt::Key_Right) << (kNoteLine ? "Button6" : "Edit1");
        QTest::newRow("Panel1 Down") << "Panel1" << int(Qt::Key_Down) << (kNoteLine ? "Button6" : "Edit1");
        if (kNoteLine) {
            QTest::newRow("Button6 Right") << "Button6" << int(Qt::Key_Right) << "Memo1";
            QTest::newRow("Button6 Down") << "Button6" << int(Qt::Key_Down) << "Memo1";
            QTest::newRow("Button6 Left") << "Button6" << int(Qt::Key_Left) << "Panel1";
            QTest::newRow("Button6 Up") << "Button6" << int(Qt::Key_Up) << "Panel1";
        }
    }

    void arrowPaths()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        // Focus is placed directly, so each row starts from its own control and not from Edit1.
        control(*form, from)->widget()->setFocus(Qt::OtherFocusReason);
        QCOMPARE(focused()->objectName(), from);
        ::key(*form, Qt::Key(key));
        QCOMPARE(focused()->objectName(), to);
        // An edit box reached by an arrow key selects its whole text.
        if (auto* e = control<TEdit>(*form, to))
            QCOMPARE(e->selectedText(), e->Text());
    }

    void editsKeepTheirArrowKeys()
    {
        TEdit* e = edit(*form, 5);
        e->setFocus(Qt::TabFocusReason);
        // Inside an edit box, arrow keys move the caret and never the focus.
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
            key(*form, k);
        QCOMPARE(focused(), e);
        key(*form, Qt::Key_End);
        key(*form, Qt::Key_Left);
        // End puts the caret after "Edit5"; Left brings it back to 4, one short of the length.
        QCOMPARE(e->cursorPosition(), e->Text().size() - 1);
    }

    void keyboardFocusSelectsAClickPlacesTheCaret()
    {
        // Tab from Edit1 reaches Edit2 and selects its text.
        key(*form, Qt::Key_Tab);
        QCOMPARE(edit(*form, 2)->selectedText(), QStringLiteral("Edit2"));
        TEdit* e = edit(*form, 20);
        // Six pixels in from the left, halfway down Edit20, in form coordinates for the
        // window-level click.
        const QPoint at = e->mapTo(form.get(), QPoint(6, e->height() / 2));
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(focused(), e);
        QVERIFY(!e->hasSelectedText());
        // A click leaves no selection and puts the caret inside the text, not at its end.
        QVERIFY(e->cursorPosition() < e->Text().size());
        // Long text scrolls sideways rather than being cut.
        e->setText(QString(500, QLatin1Char('x')));
        QCOMPARE(e->text().size(), 500);
    }

    void rightClickShowsTheStandardEditMenu()
    {
        TEdit* e = edit(*form, 3);
        // The event goes straight to the edit box. The helper gathers the texts of the menu it
        // opens.
        const QStringList texts = windowtest::contextMenuOf([&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), e->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(e, &event);
        });
        QVERIFY2(texts.size() >= 4, qPrintable(texts.join(", ")));
        QVERIFY(texts.join(' ').contains(QStringLiteral("Copy")));
    }

    void panelDrawing()
    {
        auto* panel = control<TPanel>(*form, QStringLiteral("Panel1"));
        // The client is grabbed and cropped to the panel, so image coordinates start at the
        // panel's corner.
        const QImage img = windowtest::grabClient(*form).copy(panel->widget()->geometry());
        const QRgb shadow = rgbOf(windowtest::paletteColor(*form, QPalette::Dark));
        const QRgb light = rgbOf(windowtest::paletteColor(*form, QPalette::Light));
        const QRgb face = rgbOf(windowtest::paletteColor(*form, QPalette::Button));
        const int w = img.width();
        const int h = img.height();
        // A lowered outer bevel draws shadow on the top and left edges and light on the bottom and
        // right. Samples at x = 10 and mid-height keep clear of the corners where edges meet.
        QCOMPARE(rgbAt(img, 10, 0), shadow);
        QCOMPARE(rgbAt(img, 0, h / 2), shadow);
        QCOMPARE(rgbAt(img, 10, h - 1), light);
        QCOMPARE(rgbAt(img, w - 1, h / 2), light);
        // No inner bevel: the face starts right inside the outline.
        QCOMPARE(rgbAt(img, 10, 1), face);
        QCOMPARE(rgbAt(img, 1, h / 2), face);
        // The caption is centred both ways.
        const auto text = darkPixels(img, img.rect().adjusted(1, 1, -1, -1));
        QVERIFY(text);
        QVERIFY2(std::abs(text->center().x() - w / 2) <= 2, "centred across");
        QVERIFY2(std::abs(text->center().y() - h / 2) <= 2, "centred up and down");
    }

    void resizingMovesOnlyThePanel()
    {
        std::vector<QRect> before;
        for (TControl* c : form->controls())
            before.push_back(c->widget()->geometry());
        // before was filled in controls() order, so the index pairs each control with its old
        // geometry.
        form->resize(1000, 700);
        for (std::size_t i = 0; i < form->controls().size(); ++i) {
            TControl* c = form->controls()[i];
            if (c->name() == QStringLiteral("Panel1"))
                QCOMPARE(c->widget()->geometry(), QRect(0, 700 - 19, 1000, 19));
            else
                QCOMPARE(c->widget()->geometry(), before[i]);
        }
    }

    // The tool column.

    void toolColumn_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        // Row n describes SpeedButton n. SpeedButton8 sits at 352, below SpeedButton9 at 312, and
        // is the only enabled one.
        const struct {
            int top;
            const char* caption;
            bool enabled;
        } rows[] = {{8, "", false},   {48, "", false},  {88, "", false},    {128, "xx.", false}, {192, "", false},
                    {232, "", false}, {272, "", false}, {352, "tt.", true}, {312, "yy.", false}, {432, "zz.", false}};
        // Rows are added in every build; the test itself skips them where there is no tool column.
        for (int n = 1; n <= 10; ++n)
            QTest::addRow("SpeedButton%d", n) << n << rows[n - 1].top << rows[n - 1].caption << rows[n - 1].enabled;
    }

    void toolColumn()
    {
        if (!kToolColumn)
            QSKIP("only the tool-column windows have one");
        QFETCH(int, n);
        QFETCH(int, top);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        auto* b = control<TSpeedButton>(*form, QStringLiteral("SpeedButton%1").arg(n));
        QVERIFY(b);
        QCOMPARE(b->bounds(), QRect(752, top, 25, 25));
        QCOMPARE(b->Caption(), caption);
        QCOMPARE(b->Enabled(), enabled);
        // Not windowed and NoFocus, which is why speed buttons never appear among the tab stops.
        QVERIFY(!b->windowed());
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    }

    void speedButtonDrawing()
    {
        if (!kToolColumn)
            QSKIP("only the tool-column windows have speed buttons");
        const QRgb light = rgbOf(windowtest::paletteColor(*form, QPalette::Light));
        const QRgb shadow = rgbOf(windowtest::paletteColor(*form, QPalette::Dark));
        const QRgb text = rgbOf(windowtest::paletteColor(*form, QPalette::ButtonText));
        const auto image = [&](const char* name) {
            // Converted to RGB32 so pixel() reads colours the same way the palette values compare.
            return control<TSpeedButton>(*form, QString::fromLatin1(name))->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        // The 19-pixel square inside a three-pixel margin excludes the bevel, so only caption
        // pixels match.
        const QRect inside(3, 3, 19, 19);

        // Raised: highlight along the top and left.
        const QImage plain = image("SpeedButton1");
        QCOMPARE(rgbAt(plain, 12, 0), light);
        QCOMPARE(rgbAt(plain, 0, 12), light);

        // A disabled caption: once in highlight one pixel right and down, then in shadow in place.
        const QImage disabled = image("SpeedButton4");
        const auto etched = pixelsOf(disabled, inside, light);
        const auto inPlace = pixelsOf(disabled, inside, shadow);
        QVERIFY(etched && inPlace);
        // The highlight copy of "xx." sits one pixel right and down of the shadow copy, so their
        // bottom-right corners differ by (1, 1).
        QCOMPARE(etched->bottomRight(), inPlace->bottomRight() + QPoint(1, 1));
        // A disabled caption uses no pixel of the normal text colour.
        QVERIFY(!pixelsOf(disabled, inside, text));

        // The enabled one is pressed while the button is held on it, its caption one pixel lower.
        auto* tt = control<TSpeedButton>(*form, QStringLiteral("SpeedButton8"));
        const auto up = pixelsOf(image("SpeedButton8"), inside, text);
        QWindow* w = form->windowHandle();
        const QPoint centre = tt->mapTo(form.get(), QPoint(12, 12));
        QTest::mousePress(w, Qt::LeftButton, {}, centre);
        const QImage pressed = image("SpeedButton8");
        const auto down = pixelsOf(pressed, inside, text);
        QVERIFY(up && down);
        // Pressing shifts the caption down and right by one pixel, and the top edge loses its
        // highlight.
        QCOMPARE(down->topLeft(), up->topLeft() + QPoint(1, 1));
        QVERIFY(rgbAt(pressed, 12, 0) != light);
        // Forty pixels right is outside the 25-wide button, so while held off it the caption
        // returns to its raised place, and pressed again on moving back.
        QTest::mouseMove(w, centre + QPoint(40, 0));
        QCOMPARE(pixelsOf(image("SpeedButton8"), inside, text), up);
        QTest::mouseMove(w, centre);
        QCOMPARE(pixelsOf(image("SpeedButton8"), inside, text), down);
        QTest::mouseRelease(w, Qt::LeftButton, {}, centre);
        QCOMPARE(pixelsOf(image("SpeedButton8"), inside, text), up);
        // The click took no focus from the edit box.
        QCOMPARE(focused(), edit(*form, 1));
    }

    void activationWidensOnce()
    {
        if (!kToolColumn)
            QSKIP("only the tool-column windows widen");
        // 842 is the width set on first activation, which init's showWindow has already caused.
        QCOMPARE(form->Width(), 842);
        auto* panel = control<TPanel>(*form, QStringLiteral("Panel1"));
        QCOMPARE(panel->Width(), form->width());
        // A later width of the user's survives the window losing and regaining the focus.
        form->resize(900, form->height());
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(form->width(), 900);
    }

    void startedMinimisedWidensWhenRestored()
    {
        if (!kToolColumn)
            QSKIP("only the tool-column windows widen");
        // The window init showed is dropped first, so only the minimised one exists.
        form.reset();
        form = windowtest::showWindow(Form1, ShowState::Minimized);
        // Minimised, it has not yet been activated, so it has not widened.
        QVERIFY(form->Width() != 842);
        form->setWindowState(Qt::WindowNoState);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // QTRY polls because the widening follows activation, which arrives through the event
        // loop.
        QTRY_COMPARE(form->Width(), 842);
    }

    // The note line.

    void memo()
    {
        if (!kNoteLine)
            QSKIP("only the note-line window has a memo");
        auto* m = control<TMemo>(*form, QStringLiteral("Memo1"));
        QCOMPARE(m->bounds(), QRect(88, 432, 529, 25));
        QCOMPARE(m->TabOrder(), 43);
        // The trailing newline makes a second, empty block.
        QCOMPARE(m->toPlainText(), QStringLiteral("Memo1\n"));
        QCOMPARE(m->document()->blockCount(), 2);
        QCOMPARE(m->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(m->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(m->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        // Receiving the focus selects nothing.
        m->setFocus(Qt::TabFocusReason);
        QVERIFY(!m->textCursor().hasSelection());
        // Down reaches the empty second line and scrolls "Memo1" out of the one visible line.
        QCOMPARE(m->verticalScrollBar()->value(), 0);
        key(*form, Qt::Key_Down);
        QCOMPARE(m->textCursor().blockNumber(), 1);
        QCOMPARE(focused(), m);
        // The vertical scroll value counts lines here, so 1 means "Memo1" is above the single
        // visible line of the 25-pixel memo.
        QCOMPARE(m->verticalScrollBar()->value(), 1);
        key(*form, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(m->verticalScrollBar()->value(), 0);
        key(*form, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(m->textCursor().blockNumber(), 1);
        QCOMPARE(m->verticalScrollBar()->value(), 1);

        // Enter breaks the line; Tab moves the focus on, round to the first edit box.
        key(*form, Qt::Key_Return);
        // Return inserts a block instead of moving the focus, taking the count from 2 to 3.
        QCOMPARE(m->document()->blockCount(), 3);
        key(*form, Qt::Key_Tab);
        // Memo1 is the last tab stop, so Tab wraps to Edit1 and inserts no character, leaving the
        // count at 3.
        QCOMPARE(focused(), edit(*form, 1));
        QCOMPARE(m->document()->blockCount(), 3);

        const QStringList texts = windowtest::contextMenuOf([&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), m->mapToGlobal(QPoint(5, 5)));
            // Sent to the viewport, the widget of a plain text edit that receives its mouse
            // events.
            QApplication::sendEvent(m->viewport(), &event);
        });
        QVERIFY(texts.join(' ').contains(QStringLiteral("Copy")));
    }

    void memoWrapsAtItsWidth()
    {
        if (!kNoteLine)
            QSKIP("only the note-line window has a memo");
        auto* m = control<TMemo>(*form, QStringLiteral("Memo1"));
        // Forty copies of "word " make 200 characters in one block with spaces to break at, far
        // wider than the 529-pixel memo.
        m->setPlainText(QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("word ")));
        QVERIFY(m->document()->firstBlock().layout()->lineCount() > 1);
    }
};

WINDOW_TEST_MAIN(GridWindowTest)
#include "GridWindowTest.moc"
