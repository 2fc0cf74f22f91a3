// The designer's clipboard, its hidden controls and its resize, driven with the keys and the
// mouse on a small window of a few controls: the clipboard holds the description's text, pastes
// come back with free names off the controls they would hide, and every edit undoes to the bytes.

#include "DesignerFixture.h"

#include "tools/formview/DesignOverlay.h"
#include "tools/formview/Designer.h"
#include "tools/formview/Preview.h"

#include <QClipboard>
#include <QTemporaryDir>

#include <memory>

using namespace designertest;
using namespace formview;

namespace {

// The window every test here starts from unless it is given another. The comment line above
// Button1, the comment after it, the hidden Edit2 and the panel written over several lines with a
// comment inside are what the clipboard tests copy, cut and paste. Expected texts are built from
// these bytes by replaced(), so they must stay as written.
const QByteArray kWindow = "Form1: TForm1 {\n"
                           "  Width = 400;\n"
                           "  Height = 300;\n"
                           "  TextHeight = 12;\n"
                           "  // The one button\n"
                           "  Button1: TButton { Left = 16; Top = 16; Width = 75; Height = 25; Caption = \"Go\"; }  // goes\n"
                           "  Edit1: TEdit { Left = 16; Top = 56; Width = 121; Height = 21; }\n"
                           "  Edit2: TEdit { Left = 200; Top = 16; Width = 121; Height = 21; Visible = false; }\n"
                           "  Panel1: TPanel {\n"
                           "    Left = 16;\n"
                           "    Top = 96;\n"
                           "    Width = 185;\n"
                           "    Height = 41;\n"
                           "    Caption = \"\"; /* left blank */\n"
                           "  }\n"
                           "}\n";

// A folder made before the session over it and removed after.
struct Folder {
    QTemporaryDir dir;
};

// The small window in a folder of its own, in its preview in design mode.
class Designing : private Folder, public Session {
public:
    // Folder is the first base, so the temporary folder exists before Session is built. The text
    // is written there as small.window, and that one file is what the session opens.
    explicit Designing(const QByteArray& text = kWindow)
        : Session(QStringList{written(dir, QStringLiteral("small.window"), text)})
    {
    }

    // The rectangle the overlay marks for the named control. The tests use it both as the point to
    // click and as pixel positions in the grabbed client, and at the window's origin it matches
    // the stated Left and Top.
    QRect shown(const QString& name) const { return overlay()->shownRect(name); }
    // At the middle of the control, which nothing covers on this small window.
    void click(const QString& name, Qt::KeyboardModifiers mods = {}) const
    {
        // With Shift among the modifiers the click adds the control to the selection, as the cut
        // test does to take Button1 and Panel1 together.
        QTest::mouseClick(overlay(), Qt::LeftButton, mods, shown(name).center());
    }
};

// The system clipboard's plain text. init clears it before each test, so an empty result means
// nothing was copied.
QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}

}  // namespace

class DesignerClipboardTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function, so no test sees a focused form or clipboard
    // text left by the one before.
    void init()
    {
        TApplication::instance()->setFocusedForm(nullptr);
        QGuiApplication::clipboard()->clear();
    }

    // Copies Button1 with Ctrl+C and pastes it twice. Each paste lands a grid step further from
    // what it would hide and undoes as one edit.
    void copyAndPasteTwiceBesideTheOriginal()
    {
        Designing d;
        d.click(QStringLiteral("Button1"));
        d.key(Qt::Key_C, Qt::ControlModifier);
        // The copied line is the control's own text: no leading indent, its trailing comment kept
        // after one space, and a closing newline. The comment line above the button is not part of
        // it.
        QCOMPARE(clipboard(), QStringLiteral("Button1: TButton { Left = 16; Top = 16; Width = 75; Height = 25; Caption = \"Go\"; } // goes\n"));
        // Copying is not an edit, so the description keeps its bytes.
        QCOMPARE(d.text(), kWindow);

        d.key(Qt::Key_V, Qt::ControlModifier);
        // The paste goes in as the window's last child, after the panel. Button1 is taken, so the
        // copy is Button2. At 16, 16 it would hide the original, so it moves one grid step of 8
        // each way to 24, 24, and its trailing comment is not written.
        const QByteArray once = replaced(kWindow, "    Caption = \"\"; /* left blank */\n  }\n",
                                         "    Caption = \"\"; /* left blank */\n  }\n"
                                         "  Button2: TButton { Left = 24; Top = 24; Width = 75; Height = 25; Caption = \"Go\"; }\n");
        QCOMPARE(d.text(), once);
        // The paste selects only what it added.
        QCOMPARE(d.designer->selection(), QStringList{QStringLiteral("Button2")});
        QVERIFY(d.designer->control(QStringLiteral("Button2")));

        // Over the original and the first copy: a step further on.
        d.key(Qt::Key_V, Qt::ControlModifier);
        // The pattern ending in the window's closing brace matches only Button2's line, since
        // Button1's line ends in its comment. Button3 lands at 32, 32, because 24, 24 is now held
        // by Button2.
        QCOMPARE(d.text(), replaced(once, "Caption = \"Go\"; }\n}\n",
                                    "Caption = \"Go\"; }\n"
                                    "  Button3: TButton { Left = 32; Top = 32; Width = 75; Height = 25; Caption = \"Go\"; }\n}\n"));
        QCOMPARE(d.designer->selection(), QStringList{QStringLiteral("Button3")});

        // Each paste is one edit.
        QVERIFY(d.designer->undo());
        QCOMPARE(d.text(), once);
        QVERIFY(d.designer->undo());
        QCOMPARE(d.text(), kWindow);
    }

    void cutIsOneEditAndPastesBackWhereItWas()
    {
        Designing d;
        d.click(QStringLiteral("Button1"));
        // Shift adds Panel1 to the selection, so the one cut takes both controls.
        d.click(QStringLiteral("Panel1"), Qt::ShiftModifier);
        d.key(Qt::Key_X, Qt::ControlModifier);
        // Both go onto the clipboard in the order they stand in the text. The panel's lines are
        // taken out one level to the top, with its block comment kept.
        QCOMPARE(clipboard(), QStringLiteral("Button1: TButton { Left = 16; Top = 16; Width = 75; Height = 25; Caption = \"Go\"; } // goes\n"
                                             "Panel1: TPanel {\n"
                                             "  Left = 16;\n"
                                             "  Top = 96;\n"
                                             "  Width = 185;\n"
                                             "  Height = 41;\n"
                                             "  Caption = \"\"; /* left blank */\n"
                                             "}\n"));
        // The comment line above the button stays, while the button's trailing comment goes with
        // it.
        const QByteArray cut = "Form1: TForm1 {\n"
                               "  Width = 400;\n"
                               "  Height = 300;\n"
                               "  TextHeight = 12;\n"
                               "  // The one button\n"
                               "  Edit1: TEdit { Left = 16; Top = 56; Width = 121; Height = 21; }\n"
                               "  Edit2: TEdit { Left = 200; Top = 16; Width = 121; Height = 21; Visible = false; }\n"
                               "}\n";
        QCOMPARE(d.text(), cut);
        // What was cut was selected, so nothing remains to select.
        QVERIFY(d.designer->selection().isEmpty());
        QVERIFY(d.designer->undo());
        QCOMPARE(d.text(), kWindow);
        // The cut comes back as one step and goes again as one: one undo gives back every byte,
        // and one redo takes both controls away again.
        QVERIFY(d.designer->redo());
        QCOMPARE(d.text(), cut);

        // Nothing stands where they stood: they come back there, under their names, as the
        // designer writes a new control; the comment before the button stayed where it was.
        d.key(Qt::Key_V, Qt::ControlModifier);
        // Both come back after the last child, each on one line, and the panel's comment is
        // dropped.
        QCOMPARE(d.text(), replaced(cut, "Visible = false; }\n}\n",
                                    "Visible = false; }\n"
                                    "  Button1: TButton { Left = 16; Top = 16; Width = 75; Height = 25; Caption = \"Go\"; }\n"
                                    "  Panel1: TPanel { Left = 16; Top = 96; Width = 185; Height = 41; Caption = \"\"; }\n"
                                    "}\n"));
        // Each pasted control is selected, in clipboard order.
        QCOMPARE(d.designer->selection(), (QStringList{QStringLiteral("Button1"), QStringLiteral("Panel1")}));
        d.undoAll();
        // Undoing everything after the paste gives the starting bytes, the cut included.
        QCOMPARE(d.text(), kWindow);
    }

    void whatIsNotComponentsIsRefused_data()
    {
        // What is put on the clipboard, and the start of the message the designer must give for
        // it.
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("said");
        // Prose does not read at all. The message goes on to say where, so only its start is
        // fixed.
        QTest::newRow("prose") << "Dear designer,\nplease add a button."
                               << "The clipboard's text does not read as components: at line 1, ";
        QTest::newRow("a kind there is none of") << "Grid1: TStringGrid { Left = 8; }"
                                                 << "The clipboard's text does not read as components: 'TStringGrid' is no kind of control.";
        // This reads as components, but a button has no Lines setting, so it is refused for what
        // it would leave the window as.
        QTest::newRow("a setting a button lacks") << "Button1: TButton { Lines = [\"x\"]; }"
                                                  << "Not done, since the window would then be at fault: ";
    }

    void whatIsNotComponentsIsRefused()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, said);
        Designing d;
        // The text is set before the key, so the paste reads exactly this.
        QGuiApplication::clipboard()->setText(pasted);
        d.key(Qt::Key_V, Qt::ControlModifier);
        // The message is given as the failure text, so a mismatch shows what was said.
        QVERIFY2(d.designer->message().startsWith(said), qPrintable(d.designer->message()));
        QCOMPARE(d.text(), kWindow);
        // A refused paste leaves no step to undo.
        QVERIFY(!d.designer->canUndo());
    }

    void theWindowIsNotCopied()
    {
        Designing d;
        // Known text goes on the clipboard first, so both refusals can be seen to leave it alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("as it was"));
        d.designer->select({QStringLiteral("Form1")});
        d.key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(d.designer->message(), QStringLiteral("Select the controls to copy: the window itself is not copied."));
        // Cut is refused too: the clipboard keeps its text and the description its bytes.
        d.key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(clipboard(), QStringLiteral("as it was"));
        QCOMPARE(d.text(), kWindow);
    }

    // Checks the outline drawn for a control stated hidden, then selects it and moves it with the
    // mouse.
    void aHiddenControlIsAnOutlineToGrab()
    {
        Designing d;
        // Edit2 is stated Visible = false, yet the overlay still marks where it would stand.
        const QRect outline = d.shown(QStringLiteral("Edit2"));
        // An edit box's height follows its font.
        QCOMPARE(outline, QRect(200, 16, 121, 20));
        // Its widget stays hidden; only the overlay draws it.
        QVERIFY(!d.designer->control(QStringLiteral("Edit2"))->widget()->isVisible());
        const QImage drawn = windowtest::grabClient(*d.preview->form()->clientWidget());
        // The hidden control draws nothing at its centre, so the colour there is the window's face
        // that the dashes are measured against.
        const QColor face = drawn.pixelColor(outline.center());
        // Dashes along each side, the window's face between them and inside.
        const struct {
            // Where a side starts, the one-pixel step along it and how many pixels it runs. The
            // four sides below are top, bottom, left and right.
            QPoint from;
            QPoint step;
            int length;
        } sides[] = {{outline.topLeft(), {1, 0}, outline.width()},
                     {outline.bottomLeft(), {1, 0}, outline.width()},
                     {outline.topLeft(), {0, 1}, outline.height()},
                     {outline.topRight(), {0, 1}, outline.height()}};
        for (const auto& side : sides) {
            int dashed = 0;
            for (int i = 0; i < side.length; ++i)
                dashed += drawn.pixelColor(side.from + side.step * i) != face;
            // More than a third of the pixels must differ, but not all of them, so a solid line
            // and no line both fail. For the top, 121 long, that is 41 to 120.
            QVERIFY2(dashed > side.length / 3 && dashed < side.length, qPrintable(QString::number(dashed)));
        }
        // Five pixels above the centre is face too, so the inside is not filled.
        QCOMPARE(drawn.pixelColor(outline.center() - QPoint(0, 5)), face);

        d.click(QStringLiteral("Edit2"));
        QCOMPARE(d.designer->selection(), QStringList{QStringLiteral("Edit2")});
        // The drag by 37, 3 snaps to the grid of 8. 200 + 37 = 237 goes to 240, and 16 + 3 = 19
        // goes back to 16, so only Left changes.
        d.drag(outline.center(), QPoint(37, 3));
        QCOMPARE(d.text(), replaced(kWindow, "Edit2: TEdit { Left = 200;", "Edit2: TEdit { Left = 240;"));
        QCOMPARE(d.shown(QStringLiteral("Edit2")), QRect(240, 16, 121, 20));
        // Moved, the control is still hidden.
        QVERIFY(!d.designer->control(QStringLiteral("Edit2"))->widget()->isVisible());
    }

    void aResizeTurnsOverAtTheOppositeCorner_data()
    {
        QTest::addColumn<int>("handle");  // the edges, as the pane numbers them
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QRect>("bounds");
        // Button1 stands at 16, 16, 75 × 25 before; the handles follow the grid's steps of 8.
        QTest::newRow("bottom right past the top left") << (2 | 8) << QPoint(-83, -33) << QRect(8, 8, 8, 8);
        // Dragged exactly onto the opposite corner, the button keeps a size of 1 by 1 rather than
        // none.
        QTest::newRow("bottom right onto the top left") << (2 | 8) << QPoint(-75, -25) << QRect(16, 16, 1, 1);
        // The top left goes from 16, 16 by 120, 40 to 136, 56, past the bottom right at 91, 41.
        // The box runs from 91, 41 to there: 45 by 15.
        QTest::newRow("top left past the bottom right") << (1 | 4) << QPoint(120, 40) << QRect(91, 41, 45, 15);
        // The right edge goes from 91 by -90 to 1, which snaps to 0. Turned over, the box runs
        // from 0 to 16, and the height stays 25.
        QTest::newRow("right past the left, the height kept") << 2 << QPoint(-90, 0) << QRect(0, 16, 16, 25);
    }

    void aResizeTurnsOverAtTheOppositeCorner()
    {
        QFETCH(int, handle);
        QFETCH(QPoint, by);
        QFETCH(QRect, bounds);
        Designing d;
        d.click(QStringLiteral("Button1"));
        QPoint at;
        // Finds the handle whose edges match the row's. If none did, the drag would start at 0, 0.
        for (const DesignOverlay::Handle& h : d.overlay()->handles(d.shown(QStringLiteral("Button1"))))
            if (h.edges == handle)
                at = h.rect.center();
        d.drag(at, by);
        // What the text states and what the overlay shows must agree.
        QCOMPARE(d.designer->statedBounds(QStringLiteral("Button1")), bounds);
        QCOMPARE(d.shown(QStringLiteral("Button1")), bounds);
        // Only the four numbers change, in place on the button's line.
        QCOMPARE(d.text(), replaced(kWindow, "Button1: TButton { Left = 16; Top = 16; Width = 75; Height = 25;",
                                    QStringLiteral("Button1: TButton { Left = %1; Top = %2; Width = %3; Height = %4;")
                                        .arg(bounds.left()).arg(bounds.top()).arg(bounds.width()).arg(bounds.height())
                                        .toUtf8()));
        d.undoAll();
        QCOMPARE(d.text(), kWindow);
    }

    // A control stated as 0 by 0, as the keys may make it or a person may write it, keeps a
    // frame and handles to be seen by and grabbed, and a handle gives it a size again.
    void aControlOfNoSizeStaysToGrab()
    {
        const QByteArray text = replaced(kWindow, "Width = 75; Height = 25;", "Width = 0; Height = 0;");
        Designing d(text);
        // The overlay gives the control one pixel each way, so it has a centre to click.
        QCOMPARE(d.shown(QStringLiteral("Button1")), QRect(16, 16, 1, 1));
        d.click(QStringLiteral("Button1"));
        QCOMPARE(d.designer->selection(), QStringList{QStringLiteral("Button1")});
        const QImage drawn = windowtest::grabClient(*d.preview->form()->clientWidget());
        // The handles stand round the point, on the window's bare face.
        QVERIFY(drawn.pixelColor(QPoint(16 + 2, 16 + 2)) != drawn.pixelColor(QPoint(100, 200)));

        // The handles round the 1 by 1 box. The expected size shows that the last one listed moves
        // the right and bottom edges.
        const std::vector<DesignOverlay::Handle> handles = d.overlay()->handles(d.shown(QStringLiteral("Button1")));
        d.drag(handles.back().rect.center(), QPoint(40, 24));
        // Dragged by 40, 24, the button gets that size back. The new edges at 56 and 40 are
        // already on the grid of 8, so nothing snaps.
        QCOMPARE(d.designer->statedBounds(QStringLiteral("Button1")), QRect(16, 16, 40, 24));
        QCOMPARE(d.text(), replaced(text, "Width = 0; Height = 0;", "Width = 40; Height = 24;"));
    }
};

WINDOW_TEST_MAIN(DesignerClipboardTest)
#include "DesignerClipboardTest.moc"
