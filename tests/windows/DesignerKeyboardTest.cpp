// The designer without a mouse, and the grid as a switch: a kind put down from the palette with
// the keyboard lands at the first free place beside the selection, a highlighted kind is not an
// armed one, the grid switches with a key or a check box, and new controls are named and labelled
// as a person expects. Each case compares the exact text written, on a copy of the field-grid
// window.

#include "DesignerFixture.h"

#include "tools/formview/DesignOverlay.h"
#include "tools/formview/DesignPanel.h"
#include "tools/formview/Designer.h"
#include "tools/formview/Preview.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace designertest;
using namespace formview;

namespace {

// The window's text with `lines` added as its last children, as an edit of the designer adds them.
QByteArray withAdded(const QByteArray& original, const QByteArray& lines)
{
    const QByteArray end = "  PopupMenu1: TPopupMenu {}\n}\n";
    if (!original.endsWith(end))
        qFatal("the window does not end with its menus");
    return original.left(original.size() - 2) + lines + "}\n";
}

// Past the text both share, where a failure shows what differs rather than the file's first lines.
QByteArray pastCommon(const QByteArray& text, const QByteArray& other)
{
    qsizetype i = 0;
    while (i < text.size() && i < other.size() && text[i] == other[i])
        ++i;
    return text.mid(text.lastIndexOf('\n', i - 1) + 1);
}

#define COMPARE_TEXT(actual, expected) QCOMPARE(pastCommon(actual, expected), pastCommon(expected, actual))

// The field-grid window in design mode, over a copy of its description.
class Grid : public Session {
public:
    explicit Grid(const QTemporaryDir& dir)
        : Session(dir, {QStringLiteral("gridwindow/fieldgrid.window")})
    {
    }

    QListWidget* palette() const { return designer->panel()->palette(); }
    // The palette's highlight on `kind`, as the arrow keys move it.
    void highlight(const QString& kind) const
    {
        QListWidgetItem* item = palette()->findItems(kind, Qt::MatchExactly).value(0);
        if (!item)
            qFatal("no %s in the palette", qPrintable(kind));
        while (palette()->currentItem() != item)
            QTest::keyClick(palette(), palette()->row(item) > palette()->currentRow() ? Qt::Key_Down : Qt::Key_Up);
    }
};

}  // namespace

class DesignerKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void enterInThePalettePlacesBesideTheSelection_data();
    void enterInThePalettePlacesBesideTheSelection();
    void enterAgainGoesOnAlongTheRow();
    void aKindWithNoRoomIsRefusedWithAWord();
    void aHighlightedKindIsNotAnArmedOne();
    void theGridIsASwitch_data();
    void theGridIsASwitch();
    void escapeOrABareClickSelectsTheWindow();
    void newControlsShowTheirNamesAndNeverReuseANumber_data();
    void newControlsShowTheirNamesAndNeverReuseANumber();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void DesignerKeyboardTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    TApplication::instance()->setFocusedForm(nullptr);
}

void DesignerKeyboardTest::enterInThePalettePlacesBesideTheSelection_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("added");
    // The edits stand 20 high in rows 40 apart, four to a row with the fifth past the window's
    // edge; the buttons stand in a row of four at 392, with Button5 below the last.
    QTest::newRow("right of a button, in the gap before the next")
        << QStringList{"Button1"} << "TButton"
        << QByteArray("  Button6: TButton { Left = 136; Top = 392; Width = 75; Height = 25; Caption = \"Button6\"; }\n");
    QTest::newRow("below a button, when no gap in its row is wide enough")
        << QStringList{"Button1"} << "TRadioButton"
        << QByteArray("  RadioButton1: TRadioButton { Left = 56; Top = 424; Width = 113; Height = 17; Caption = \"RadioButton1\"; }\n");
    QTest::newRow("below an edit whose row is full")
        << QStringList{"Edit1"} << "TButton"
        << QByteArray("  Button6: TButton { Left = 56; Top = 152; Width = 75; Height = 25; Caption = \"Button6\"; }\n");
    QTest::newRow("below, past the edits in its column")
        << QStringList{"Edit9"} << "TEdit"
        << QByteArray("  Edit37: TEdit { Left = 240; Top = 152; Width = 121; Height = 21; Text = \"Edit37\"; }\n");
    QTest::newRow("below several, under the lowest, at the leftmost")
        << QStringList{"Edit34", "Edit33"} << "TButton"
        << QByteArray("  Button6: TButton { Left = 56; Top = 424; Width = 75; Height = 25; Caption = \"Button6\"; }\n");
    // Panel1 states a Top of 467, and shows docked to the bottom, lower.
    QTest::newRow("below a button, above a docked panel")
        << QStringList{"Button5"} << "TButton"
        << QByteArray("  Button6: TButton { Left = 624; Top = 464; Width = 75; Height = 25; Caption = \"Button6\"; }\n");
    QTest::newRow("nothing selected: from the top-left")
        << QStringList{} << "TEdit"
        << QByteArray("  Edit37: TEdit { Left = 0; Top = 152; Width = 121; Height = 21; Text = \"Edit37\"; }\n");
    QTest::newRow("the window selected: from the top-left")
        << QStringList{"Form1"} << "TButton"
        << QByteArray("  Button6: TButton { Left = 0; Top = 152; Width = 75; Height = 25; Caption = \"Button6\"; }\n");
    QTest::newRow("a timer selected, which has no place: from the top-left")
        << QStringList{"Timer3"} << "TButton"
        << QByteArray("  Button6: TButton { Left = 0; Top = 152; Width = 75; Height = 25; Caption = \"Button6\"; }\n");
    QTest::newRow("a kind with nothing to show has no place")
        << QStringList{"Button1"} << "TTimer" << QByteArray("  Timer37: TTimer {}\n");
}

void DesignerKeyboardTest::enterInThePalettePlacesBesideTheSelection()
{
    QFETCH(QStringList, selection);
    QFETCH(QString, kind);
    QFETCH(QByteArray, added);
    Grid g(*m_dir);
    g.designer->select(selection);
    g.highlight(kind);
    QTest::keyClick(g.palette(), Qt::Key_Return);
    QVERIFY2(g.designer->message().isEmpty(), qPrintable(g.designer->message()));
    COMPARE_TEXT(g.text(), withAdded(g.original[0], added));
    const QString name = QString::fromLatin1(added.trimmed().left(added.trimmed().indexOf(':')));
    QCOMPARE(g.designer->selection(), QStringList{name});
    QVERIFY(g.designer->adding().isEmpty());
    // The window shown has it where the text says.
    if (TControl* c = g.designer->control(name)) {
        const QByteArray left = "Left = " + QByteArray::number(c->widget()->x()) + ";";
        const QByteArray top = "Top = " + QByteArray::number(c->widget()->y()) + ";";
        QVERIFY2(added.contains(left) && added.contains(top), added.constData());
    }
    g.undoAll();
    QCOMPARE(g.text(), g.original[0]);
}

void DesignerKeyboardTest::enterAgainGoesOnAlongTheRow()
{
    // Each new control is the selection the next one goes beside, so that Enter pressed again
    // fills the gaps of a row, past the buttons in the way, and then goes below at the row's end.
    Grid g(*m_dir);
    g.designer->select({QStringLiteral("Button1")});
    g.highlight(QStringLiteral("TButton"));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(g.palette(), Qt::Key_Enter, Qt::KeypadModifier);
    COMPARE_TEXT(g.text(), withAdded(g.original[0],
                                 "  Button6: TButton { Left = 136; Top = 392; Width = 75; Height = 25; Caption = \"Button6\"; }\n"
                                 "  Button7: TButton { Left = 328; Top = 392; Width = 75; Height = 25; Caption = \"Button7\"; }\n"
                                 "  Button8: TButton { Left = 520; Top = 392; Width = 75; Height = 25; Caption = \"Button8\"; }\n"
                                 "  Button9: TButton { Left = 520; Top = 424; Width = 75; Height = 25; Caption = \"Button9\"; }\n"));
    QCOMPARE(g.designer->selection(), QStringList{QStringLiteral("Button9")});
    g.undoAll();
    QCOMPARE(g.text(), g.original[0]);
}

void DesignerKeyboardTest::aKindWithNoRoomIsRefusedWithAWord()
{
    // A chart is larger than any free part of the window.
    Grid g(*m_dir);
    g.designer->select({QStringLiteral("Edit1")});
    g.highlight(QStringLiteral("TChart"));
    QTest::keyClick(g.palette(), Qt::Key_Return);
    QCOMPARE(g.text(), g.original[0]);
    QCOMPARE(g.designer->message(), QStringLiteral("There is no free place for a TChart in Form1: click where it goes, or make room."));
    QCOMPARE(g.designer->panel()->messageLine()->text(), g.designer->message());
    QCOMPARE(g.designer->selection(), QStringList{QStringLiteral("Edit1")});
}

void DesignerKeyboardTest::aHighlightedKindIsNotAnArmedOne()
{
    Grid g(*m_dir);
    Designer& d = *g.designer;
    QListWidget* palette = g.palette();
    // The arrows move the highlight and nothing more: nothing armed, nothing shown chosen.
    g.highlight(QStringLiteral("TPanel"));
    QTest::keyClick(palette, Qt::Key_Down);
    QCOMPARE(palette->currentItem()->text(), QStringLiteral("TChart"));
    QVERIFY(d.adding().isEmpty());
    QVERIFY(palette->selectedItems().isEmpty());

    // Space arms it, and shows it chosen; Esc in the palette disarms it.
    QTest::keyClick(palette, Qt::Key_Space);
    QCOMPARE(d.adding(), QStringLiteral("TChart"));
    QCOMPARE(palette->selectedItems().value(0)->text(), QStringLiteral("TChart"));
    QCOMPARE(d.panel()->statusLine()->text(), QStringLiteral("Click in the window where the TChart goes, or press Esc."));
    // Moving on does not carry the arming with it.
    QTest::keyClick(palette, Qt::Key_Up);
    QCOMPARE(d.adding(), QStringLiteral("TChart"));
    QCOMPARE(palette->selectedItems().size(), 1);
    QCOMPARE(palette->selectedItems().value(0)->text(), QStringLiteral("TChart"));
    QTest::keyClick(palette, Qt::Key_Escape);
    QVERIFY(d.adding().isEmpty());
    QVERIFY(palette->selectedItems().isEmpty());
    QCOMPARE(d.panel()->statusLine()->text(), d.status());

    // A click arms as well, and Esc in the window disarms.
    QListWidgetItem* edit = palette->findItems(QStringLiteral("TEdit"), Qt::MatchExactly).value(0);
    QTest::mouseClick(palette->viewport(), Qt::LeftButton, {}, palette->visualItemRect(edit).center());
    QCOMPARE(d.adding(), QStringLiteral("TEdit"));
    QCOMPARE(palette->selectedItems(), QList<QListWidgetItem*>{edit});
    g.key(Qt::Key_Escape);
    QVERIFY(d.adding().isEmpty());
    QVERIFY(palette->selectedItems().isEmpty());

    // Enter puts down the highlighted kind, whatever is armed, and leaves nothing armed.
    QTest::keyClick(palette, Qt::Key_Space);
    g.highlight(QStringLiteral("TButton"));
    QTest::keyClick(palette, Qt::Key_Return);
    QVERIFY(d.adding().isEmpty());
    QVERIFY(palette->selectedItems().isEmpty());
    QCOMPARE(d.selection(), QStringList{QStringLiteral("Button6")});
    COMPARE_TEXT(g.text(), withAdded(g.original[0], "  Button6: TButton { Left = 0; Top = 152; Width = 75; Height = 25; Caption = \"Button6\"; }\n"));
}

void DesignerKeyboardTest::theGridIsASwitch_data()
{
    QTest::addColumn<bool>("snapping");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QByteArray>("moved");
    // Button2 stands at 248, 392; the drag takes it by 13, 21.
    QTest::newRow("on: to the grid") << true << false << QByteArray("Button2: TButton { Left = 264; Top = 416;");
    QTest::newRow("on, Alt held: free") << true << true << QByteArray("Button2: TButton { Left = 261; Top = 413;");
    QTest::newRow("off: free") << false << false << QByteArray("Button2: TButton { Left = 261; Top = 413;");
    QTest::newRow("off, Alt held: to the grid") << false << true << QByteArray("Button2: TButton { Left = 264; Top = 416;");
}

void DesignerKeyboardTest::theGridIsASwitch()
{
    QFETCH(bool, snapping);
    QFETCH(bool, alt);
    QFETCH(QByteArray, moved);
    Grid g(*m_dir);
    Designer& d = *g.designer;
    QCheckBox* box = d.panel()->snapToGrid();
    QVERIFY(box && box->isVisible());
    QVERIFY(box->text().contains(QStringLiteral("(G)")));
    QVERIFY(d.snapsToGrid() && box->isChecked());
    if (!snapping) {
        // The key and the box are one switch.
        g.key(Qt::Key_G);
        QVERIFY(!d.snapsToGrid());
        QVERIFY(!box->isChecked());
        box->setChecked(true);
        QVERIFY(d.snapsToGrid());
        box->setChecked(false);
        QVERIFY(!d.snapsToGrid());
    }
    const QRect button = g.overlay()->shownRect(QStringLiteral("Button2"));
    g.drag(button.topLeft() + QPoint(5, 5), QPoint(13, 21), alt ? Qt::AltModifier : Qt::NoModifier);
    COMPARE_TEXT(g.text(), g.original[0].replace("Button2: TButton { Left = 248; Top = 392;", moved));
    // The switch outlasts the drag; Alt does not.
    QCOMPARE(d.snapsToGrid(), snapping);
}

void DesignerKeyboardTest::escapeOrABareClickSelectsTheWindow()
{
    Grid g(*m_dir);
    Designer& d = *g.designer;
    QVERIFY(d.selection().isEmpty());
    g.key(Qt::Key_Escape);
    QCOMPARE(d.selection(), QStringList{QStringLiteral("Form1")});
    QCOMPARE(d.panel()->statusLine()->text(), QStringLiteral("Form1: TForm1   at 200, 107   size 763 × 513"));
    // And stays there.
    g.key(Qt::Key_Escape);
    QCOMPARE(d.selection(), QStringList{QStringLiteral("Form1")});

    // Between Edit1 and Edit9, where no control is.
    const QPoint bare(208, 16);
    QVERIFY(g.overlay()->controlAt(bare).isEmpty());
    d.select({QStringLiteral("Edit1")});
    QTest::mouseClick(g.overlay(), Qt::LeftButton, {}, bare);
    QCOMPARE(d.selection(), QStringList{QStringLiteral("Form1")});
    // A band that takes in nothing is no click, and selects nothing; Shift with a click keeps
    // the selection to add to.
    d.select({QStringLiteral("Edit1")});
    g.drag(bare, QPoint(16, 8));
    QVERIFY(d.selection().isEmpty());
    d.select({QStringLiteral("Edit1")});
    QTest::mouseClick(g.overlay(), Qt::LeftButton, Qt::ShiftModifier, bare);
    QCOMPARE(d.selection(), QStringList{QStringLiteral("Edit1")});
    QCOMPARE(g.text(), g.original[0]);
}

void DesignerKeyboardTest::newControlsShowTheirNamesAndNeverReuseANumber_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("added");
    // At 304, 440, below the last row of edits. A memo's one line is its name, as an edit's text
    // is; a chart keeps the title it has, and a speed button's face is too small for a name.
    QTest::newRow("edit: its text, one past Edit36 though Edit6 is gone")
        << "TEdit" << QByteArray("  Edit37: TEdit { Left = 304; Top = 440; Width = 121; Height = 21; Text = \"Edit37\"; }\n");
    QTest::newRow("button: its caption")
        << "TButton" << QByteArray("  Button6: TButton { Left = 304; Top = 440; Width = 75; Height = 25; Caption = \"Button6\"; }\n");
    QTest::newRow("radio button: its caption")
        << "TRadioButton"
        << QByteArray("  RadioButton1: TRadioButton { Left = 304; Top = 440; Width = 113; Height = 17; Caption = \"RadioButton1\"; }\n");
    QTest::newRow("panel: its caption, one past Panel1")
        << "TPanel" << QByteArray("  Panel2: TPanel { Left = 304; Top = 440; Width = 185; Height = 41; Caption = \"Panel2\"; }\n");
    QTest::newRow("memo: its one line")
        << "TMemo" << QByteArray("  Memo1: TMemo { Left = 304; Top = 440; Width = 185; Height = 89; Lines = [\"Memo1\"]; }\n");
    QTest::newRow("chart: no name in its title")
        << "TChart" << QByteArray("  Chart1: TChart { Left = 304; Top = 440; Width = 400; Height = 250; }\n");
    QTest::newRow("speed button: no caption")
        << "TSpeedButton" << QByteArray("  SpeedButton1: TSpeedButton { Left = 304; Top = 440; Width = 23; Height = 22; }\n");
}

void DesignerKeyboardTest::newControlsShowTheirNamesAndNeverReuseANumber()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, added);
    Grid g(*m_dir);
    Designer& d = *g.designer;
    d.select({QStringLiteral("Edit6")});
    g.key(Qt::Key_Delete);
    const QByteArray without = g.text();
    QVERIFY(!without.contains("Edit6:"));

    // Armed in the palette and put down with a click, as a person with a mouse does.
    QListWidget* palette = g.palette();
    QListWidgetItem* item = palette->findItems(kind, Qt::MatchExactly).value(0);
    QTest::mouseClick(palette->viewport(), Qt::LeftButton, {}, palette->visualItemRect(item).center());
    QTest::mouseClick(g.overlay(), Qt::LeftButton, {}, QPoint(301, 443));
    COMPARE_TEXT(g.text(), withAdded(without, added));
    const QString name = QString::fromLatin1(added.trimmed().left(added.trimmed().indexOf(':')));
    QCOMPARE(d.selection(), QStringList{name});
    // The window shown says it too.
    TControl* c = d.control(name);
    QVERIFY(c);
    const bool named = added.contains("Caption") || added.contains("Text = ") || added.contains("Lines");
    QString shown;
    if (auto* line = qobject_cast<QLineEdit*>(c->widget()))
        shown = line->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(c->widget()))
        shown = button->text();
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(c->widget()))
        shown = lines->toPlainText().section(QLatin1Char('\n'), 0, 0);
    else
        shown = named ? name : QString();
    QCOMPARE(shown, named ? name : QString());
    g.undoAll();
    QCOMPARE(g.text(), g.original[0]);
}

WINDOW_TEST_MAIN(DesignerKeyboardTest)

#include "DesignerKeyboardTest.moc"
