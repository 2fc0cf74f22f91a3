// The designer driven as a person drives it, with the mouse and the keys, on copies of the
// project's own descriptions: after each edit the files hold exactly the text a person would have
// typed, and undoing every edit gives back their bytes.

#include "DesignerFixture.h"

#include "tools/formview/DesignOverlay.h"
#include "tools/formview/DesignPanel.h"
#include "tools/formview/Designer.h"
#include "tools/formview/Preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace designertest;
using namespace formview;

namespace {

constexpr int kPatienceMs = 10000;

// The lines in which two texts differ, as (line of a, line of b) pairs; texts of the same number
// of lines only.
QList<QPair<QByteArray, QByteArray>> changedLines(const QByteArray& a, const QByteArray& b)
{
    const QList<QByteArray> la = a.split('\n');
    const QList<QByteArray> lb = b.split('\n');
    QList<QPair<QByteArray, QByteArray>> out;
    if (la.size() != lb.size())
        return {{"(lines differ in number)", QByteArray::number(la.size()) + " " + QByteArray::number(lb.size())}};
    for (qsizetype i = 0; i < la.size(); ++i)
        if (la[i] != lb[i])
            out.append({la[i], lb[i]});
    return out;
}

}  // namespace

class DesignerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void aDragOverTheBoardIsAOneLineEditOfTheLiveControl();
    void keysMoveAndResizeAndUndoGivesBackTheBytes();
    void aLiveMoveShowsWhatTheProgramWouldShow();
    void selectingWithTheMouseAndTheKeys();
    void addingAndRemovingInTheWindowsFile();
    void aLayerTakesTheEdits();
    void aNewLayerTakesItsFirstEdit();
    void theInspectorShowsDefaultsAndWritesSettings();
    void theInspectorHasAnEditorForEachType_data();
    void theInspectorHasAnEditorForEachType();
    void writesAreWholeAndKeepThePermissions();
    void aWriteThatFailsIsShownAndStaysUndoable();
    void anotherSaveIsReadBeforeTheNextEdit();
    void f12SwitchesDesignModeInARunningPreview();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void DesignerTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    TApplication::instance()->setFocusedForm(nullptr);
}

void DesignerTest::aDragOverTheBoardIsAOneLineEditOfTheLiveControl()
{
    Session s(*m_dir, {QStringLiteral("boardwindow/board.window")});
    QPointer<TForm> form = s.preview->form();
    QSignalSpy built(s.preview.get(), &Preview::built);

    s.click(QStringLiteral("RadioButton5"));
    QCOMPARE(s.designer->selection(), QStringList{QStringLiteral("RadioButton5")});
    const QString status = s.designer->panel()->statusLine()->text();
    QVERIFY2(status.startsWith(QStringLiteral("RadioButton5: TRadioButton")), qPrintable(status));
    QVERIFY2(status.contains(QStringLiteral("120, 24")) && status.contains(QStringLiteral("17 × 17")), qPrintable(status));

    // Over its neighbours; it lands on the grid, at 160 rather than 157.
    s.drag(s.cornerOf(QStringLiteral("RadioButton5")), QPoint(37, 3));
    const auto lines = changedLines(s.original[0], s.text());
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].second, replaced(lines[0].first, "RadioButton5: TRadioButton { Left = 120;",
                                       "RadioButton5: TRadioButton { Left = 160;"));
    // The live control moved, and nothing was built again.
    QCOMPARE(form.data(), s.preview->form());
    QCOMPARE(built.count(), 0);
    QCOMPARE(s.designer->control(QStringLiteral("RadioButton5"))->widget()->geometry(), QRect(160, 24, 17, 17));

    // Esc calls a drag off: the control goes back, and nothing is written.
    const QByteArray dropped = s.text();
    QTest::mousePress(s.overlay(), Qt::LeftButton, {}, s.cornerOf(QStringLiteral("RadioButton5")));
    QMouseEvent away(QEvent::MouseMove, QPointF(300, 300), s.overlay()->mapToGlobal(QPointF(300, 300)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(s.overlay(), &away);
    QVERIFY(s.designer->control(QStringLiteral("RadioButton5"))->widget()->x() > 200);
    s.key(Qt::Key_Escape);
    QTest::mouseRelease(s.overlay(), Qt::LeftButton, {}, QPoint(300, 300));
    QCOMPARE(s.designer->control(QStringLiteral("RadioButton5"))->widget()->geometry(), QRect(160, 24, 17, 17));
    QCOMPARE(s.text(), dropped);

    // With Alt held, where the mouse lets go.
    s.drag(s.cornerOf(QStringLiteral("RadioButton5")), QPoint(-13, 21), Qt::AltModifier);
    QCOMPARE(changedLines(s.original[0], s.text()).value(0).second,
             replaced(lines[0].first, "{ Left = 120; Top = 24;", "{ Left = 147; Top = 45;"));
    QCOMPARE(s.designer->control(QStringLiteral("RadioButton5"))->widget()->geometry(), QRect(147, 45, 17, 17));

    s.undoAll();
    QVERIFY(s.allAsTheyWere());
    QCOMPARE(s.designer->control(QStringLiteral("RadioButton5"))->widget()->geometry(), QRect(120, 24, 17, 17));
    QCOMPARE(built.count(), 0);
}

void DesignerTest::keysMoveAndResizeAndUndoGivesBackTheBytes()
{
    Session s(*m_dir, {QStringLiteral("boardwindow/board.window")});
    s.click(QStringLiteral("RadioButton1"));
    const QByteArray line = "RadioButton1: TRadioButton { Left = 24; Top = 24; Width = 17; Height = 17;";
    struct Press {
        int key;
        Qt::KeyboardModifiers mods;
        const char* becomes;
    };
    const Press presses[] = {
        {Qt::Key_Right, {}, "RadioButton1: TRadioButton { Left = 25; Top = 24; Width = 17; Height = 17;"},
        {Qt::Key_Down, Qt::ControlModifier, "RadioButton1: TRadioButton { Left = 25; Top = 32; Width = 17; Height = 17;"},
        {Qt::Key_Right, Qt::ShiftModifier, "RadioButton1: TRadioButton { Left = 25; Top = 32; Width = 18; Height = 17;"},
        {Qt::Key_Up, Qt::ShiftModifier, "RadioButton1: TRadioButton { Left = 25; Top = 32; Width = 18; Height = 16;"},
        {Qt::Key_Left, Qt::ControlModifier, "RadioButton1: TRadioButton { Left = 17; Top = 32; Width = 18; Height = 16;"},
    };
    QList<QByteArray> texts{s.text()};
    for (const Press& p : presses) {
        s.key(p.key, p.mods);
        QCOMPARE(s.text(), replaced(s.original[0], line, p.becomes));
        texts << s.text();
    }
    QCOMPARE(s.designer->control(QStringLiteral("RadioButton1"))->widget()->geometry(), QRect(17, 32, 18, 16));

    // Each undo and redo steps through the same texts exactly.
    for (qsizetype i = texts.size() - 2; i >= 0; --i) {
        s.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.text(), texts[i]);
    }
    QVERIFY(!s.designer->canUndo());
    s.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(s.text(), texts[1]);
    // A new edit after an undo leaves nothing to redo.
    s.key(Qt::Key_Left);
    QVERIFY(!s.designer->canRedo());
    s.undoAll();
    QVERIFY(s.allAsTheyWere());
}

void DesignerTest::aLiveMoveShowsWhatTheProgramWouldShow()
{
    // At any density: the designer moves the control it shows, and the window built from what it
    // wrote, as the program would build it, has the control in the same place.
    Session s(*m_dir, {QStringLiteral("boardwindow/board.window")});
    const QString name = QStringLiteral("RadioButton5");
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        s.click(name);
        s.drag(s.cornerOf(name), QPoint(37, 29), mods);
        s.key(Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(changedLines(s.original[0], s.text()).size(), 1);
        const QRect live = s.designer->control(name)->widget()->geometry();
        Preview fresh({s.files[0].toStdString()}, ShowState::Normal);
        fresh.start();
        QVERIFY(fresh.form());
        QCOMPARE(live, dynamic_cast<TControl*>(fresh.form()->findComponent(name))->widget()->geometry());
        QVERIFY(live != QRect(s.designer->toScreen(QRect(120, 24, 17, 17))));
        s.undoAll();
        QVERIFY(s.allAsTheyWere());
    }
}

void DesignerTest::selectingWithTheMouseAndTheKeys()
{
    Session s(*m_dir, {QStringLiteral("gridwindow/fieldgrid.window")});
    Designer& d = *s.designer;
    s.click(QStringLiteral("Edit2"));
    s.click(QStringLiteral("Edit10"), Qt::ShiftModifier);
    QCOMPARE(d.selection(), (QStringList{QStringLiteral("Edit2"), QStringLiteral("Edit10")}));
    QCOMPARE(d.panel()->statusLine()->text(), QStringLiteral("2 controls selected"));
    s.click(QStringLiteral("Edit2"), Qt::ShiftModifier);
    QCOMPARE(d.selection(), QStringList{QStringLiteral("Edit10")});

    // Tab goes by creation order, not by tab order, and round.
    s.key(Qt::Key_Tab);
    QCOMPARE(d.selection(), QStringList{QStringLiteral("Edit11")});
    s.key(Qt::Key_Backtab, Qt::ShiftModifier);
    s.key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(d.selection(), QStringList{QStringLiteral("Edit9")});
    // Past the controls to the components with nothing to show, which no click reaches, and round.
    d.select({QStringLiteral("Panel1")});
    s.key(Qt::Key_Tab);
    QCOMPARE(d.selection(), QStringList{QStringLiteral("Timer1")});
    QCOMPARE(d.panel()->statusLine()->text(), QStringLiteral("Timer1: TTimer"));
    d.select({QStringLiteral("PopupMenu1")});
    s.key(Qt::Key_Tab);
    QCOMPARE(d.selection(), QStringList{QStringLiteral("Edit1")});

    // A band from the bare window takes every control it touches.
    const QRect edit1 = s.overlay()->shownRect(QStringLiteral("Edit1"));
    const QRect edit10 = s.overlay()->shownRect(QStringLiteral("Edit10"));
    s.drag(edit1.topLeft() - QPoint(4, 4), edit10.center() - edit1.topLeft() + QPoint(4, 4));
    QStringList band = d.selection();
    band.sort();
    QCOMPARE(band, (QStringList{QStringLiteral("Edit1"), QStringLiteral("Edit10"), QStringLiteral("Edit2"), QStringLiteral("Edit9")}));

    // Esc goes up to the window, whose settings the status line then names.
    d.select({QStringLiteral("Edit1")});
    s.key(Qt::Key_Escape);
    QCOMPARE(d.selection(), QStringList{QStringLiteral("Form1")});
    QCOMPARE(d.panel()->statusLine()->text(), QStringLiteral("Form1: TForm1   at 200, 107   size 763 × 513"));
    QVERIFY(s.allAsTheyWere());
}

void DesignerTest::addingAndRemovingInTheWindowsFile()
{
    Session s(*m_dir, {QStringLiteral("gridwindow/fieldgrid.window")});
    Designer& d = *s.designer;
    // From the palette to where the click was, on the grid, with the next free name.
    QListWidget* palette = d.panel()->palette();
    QListWidgetItem* edit = palette->findItems(QStringLiteral("TEdit"), Qt::MatchExactly).value(0);
    QVERIFY(edit);
    QTest::mouseClick(palette->viewport(), Qt::LeftButton, {}, palette->visualItemRect(edit).center());
    QCOMPARE(d.adding(), QStringLiteral("TEdit"));
    QTest::mouseClick(s.overlay(), Qt::LeftButton, {}, QPoint(301, 443));
    QCOMPARE(d.selection(), QStringList{QStringLiteral("Edit37")});
    QCOMPARE(s.text(), replaced(s.original[0], "  PopupMenu1: TPopupMenu {}\n}\n",
                                "  PopupMenu1: TPopupMenu {}\n  Edit37: TEdit { Left = 304; Top = 440; Width = 121; Height = 21; Text = \"Edit37\"; }\n}\n"));
    QVERIFY(d.adding().isEmpty());
    QCOMPARE(s.designer->control(QStringLiteral("Edit37"))->widget()->pos(), QPoint(304, 440));

    // Delete takes the selection, lines and all.
    d.select({QStringLiteral("Edit37")});
    s.key(Qt::Key_Delete);
    QVERIFY(s.allAsTheyWere());
    QVERIFY(!s.designer->control(QStringLiteral("Edit37")));
    d.select({QStringLiteral("Button2"), QStringLiteral("Button3")});
    s.key(Qt::Key_Delete);
    QByteArray without = replaced(s.original[0], "  Button2: TButton { Left = 248; Top = 392; Width = 75; Height = 25; Caption = \"Button2\"; TabOrder = 37; }\n", "");
    without = replaced(without, "  Button3: TButton { Left = 440; Top = 392; Width = 75; Height = 25; Caption = \"Button3\"; TabOrder = 38; }\n", "");
    QCOMPARE(s.text(), without);
    QVERIFY(d.selection().isEmpty());
    // The window itself stays, with a word why.
    d.select({QStringLiteral("Form1")});
    s.key(Qt::Key_Delete);
    QVERIFY(!d.message().isEmpty());
    QCOMPARE(s.text(), without);

    s.undoAll();
    QVERIFY(s.allAsTheyWere());
    QVERIFY(s.designer->control(QStringLiteral("Button2")));
}

void DesignerTest::aLayerTakesTheEdits()
{
    Session s(*m_dir, {QStringLiteral("gridwindow/fieldgrid.window"), QStringLiteral("gridwindow/toolcolumn.layer")});
    Designer& d = *s.designer;
    const QByteArray& layer = s.original[1];

    // A control of the window below gets a change block of its own, at the end of the window's.
    d.select({QStringLiteral("Edit1")});
    s.key(Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(s.text(0), s.original[0]);
    QByteArray expected = replaced(layer, "    SpeedButton10: TSpeedButton { Left = 752; Top = 432; Width = 25; Height = 25; Caption = \"zz.\"; Enabled = false; }\n  }\n",
                                   "    SpeedButton10: TSpeedButton { Left = 752; Top = 432; Width = 25; Height = 25; Caption = \"zz.\"; Enabled = false; }\n  }\n  change Edit1 { Left = 64; }\n");
    QCOMPARE(s.text(), expected);

    // One that has a block already gets the setting there.
    d.select({QStringLiteral("Button4")});
    s.key(Qt::Key_Down);
    expected = replaced(expected, "change Button4 { Caption = \"bishop s.c.\"; }", "change Button4 { Caption = \"bishop s.c.\"; Top = 393; }");
    QCOMPARE(s.text(), expected);

    // One the layer inserts is edited where it is. It is disabled, and lets the mouse through,
    // but a click picks it all the same.
    s.click(QStringLiteral("SpeedButton3"));
    QCOMPARE(d.selection(), QStringList{QStringLiteral("SpeedButton3")});
    s.key(Qt::Key_Up, Qt::ShiftModifier);
    expected = replaced(expected, "SpeedButton3: TSpeedButton { Left = 752; Top = 88; Width = 25; Height = 25;",
                        "SpeedButton3: TSpeedButton { Left = 752; Top = 88; Width = 25; Height = 24;");
    QCOMPARE(s.text(), expected);

    // The window's control cannot be taken out by a layer: refused, with a message, and nothing written.
    d.select({QStringLiteral("Edit2")});
    s.key(Qt::Key_Delete);
    QVERIFY2(d.message().contains(QStringLiteral("Edit2")), qPrintable(d.message()));
    QCOMPARE(s.text(), expected);
    QVERIFY(d.control(QStringLiteral("Edit2")));

    // A new control is inserted after the window's last.
    QVERIFY(!d.addControl(QStringLiteral("TButton"), QStringLiteral("Form1"), QPoint(16, 432)).isEmpty());
    QVERIFY2(s.text().contains("insert after PopupMenu1 {\n    Button6: TButton { Left = 16; Top = 432; Width = 75; Height = 25; Caption = \"Button6\"; }\n  }\n"),
             s.text().constData());
    QCOMPARE(s.text(0), s.original[0]);
    // Which the layer may then remove.
    d.select({QStringLiteral("Button6")});
    s.key(Qt::Key_Delete);
    QCOMPARE(s.text(), expected);

    s.undoAll();
    QVERIFY(s.allAsTheyWere());
}

void DesignerTest::aNewLayerTakesItsFirstEdit()
{
    // As formview --into makes a layer that is not there yet.
    QVERIFY(save(m_dir->filePath(QStringLiteral("new.layer")), "change Form1 {\n}\n"));
    Session s(*m_dir, {QStringLiteral("gridwindow/fieldgrid.window"), QStringLiteral("new.layer")});
    s.click(QStringLiteral("Edit1"));
    s.key(Qt::Key_Right);
    QCOMPARE(s.text(), QByteArray("change Form1 {\n  change Edit1 { Left = 57; }\n}\n"));
    s.key(Qt::Key_Escape);
    s.designer->setSetting(QStringLiteral("Form1"), QStringLiteral("Caption"), [] {
        desc::Value v;
        v.kind = desc::ValueKind::String;
        v.text = "Designed";
        return v;
    }());
    QCOMPARE(s.text(), QByteArray("change Form1 {\n  Caption = \"Designed\";\n  change Edit1 { Left = 57; }\n}\n"));
    QCOMPARE(s.preview->form()->Caption(), QStringLiteral("Designed"));
    QCOMPARE(s.text(0), s.original[0]);
    s.undoAll();
    QVERIFY(s.allAsTheyWere());
}

void DesignerTest::theInspectorShowsDefaultsAndWritesSettings()
{
    Session s(*m_dir, {QStringLiteral("gridwindow/fieldgrid.window")});
    Designer& d = *s.designer;
    s.click(QStringLiteral("Button1"));
    DesignPanel& panel = *d.panel();
    auto* caption = qobject_cast<QLineEdit*>(panel.editor(QStringLiteral("Caption")));
    auto* enabled = qobject_cast<QCheckBox*>(panel.editor(QStringLiteral("Enabled")));
    auto* left = qobject_cast<QSpinBox*>(panel.editor(QStringLiteral("Left")));
    QVERIFY(caption && enabled && left);
    QCOMPARE(caption->text(), QStringLiteral("Button1"));
    QCOMPARE(left->value(), 56);
    // Not in the text: the default, shown as one.
    QVERIFY(enabled->isChecked());

    caption->setText(QStringLiteral("Go \"on\""));
    emit caption->editingFinished();
    QTRY_COMPARE_WITH_TIMEOUT(s.text(), replaced(s.original[0], "Caption = \"Button1\"", "Caption = \"Go \\\"on\\\"\""), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(s.preview->form()->findChild<QWidget*>(QStringLiteral("Button1")) != nullptr, true, kPatienceMs);

    enabled = qobject_cast<QCheckBox*>(panel.editor(QStringLiteral("Enabled")));
    QVERIFY(enabled);
    enabled->setChecked(false);
    // A seventh setting: the block then takes a line a setting, as the project's layout has it.
    QTRY_VERIFY_WITH_TIMEOUT(s.text().contains("  Button1: TButton {\n    Left = 56;\n    Top = 392;\n    Width = 75;\n"
                                               "    Height = 25;\n    Caption = \"Go \\\"on\\\"\";\n    TabOrder = 36;\n"
                                               "    Enabled = false;\n  }\n"),
                             kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(!d.control(QStringLiteral("Button1"))->widget()->isEnabled(), kPatienceMs);

    // A value the window cannot take is refused before it is written.
    left = qobject_cast<QSpinBox*>(panel.editor(QStringLiteral("Left")));
    d.setSetting(QStringLiteral("Button1"), QStringLiteral("TabOrder"), [] {
        desc::Value v;
        v.kind = desc::ValueKind::String;
        v.text = "x";
        return v;
    }());
    QVERIFY(!d.message().isEmpty());
    QVERIFY(s.text().contains("    TabOrder = 36;\n    Enabled = false;\n  }\n"));

    s.undoAll();
    QVERIFY(s.allAsTheyWere());
}

void DesignerTest::theInspectorHasAnEditorForEachType_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("path");
    // What the person gives the editor: a number, a text, a member, the member of a set to tick,
    // lines, or nothing to take a reference or a handler out.
    QTest::addColumn<QString>("given");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    const QString grid = QStringLiteral("gridwindow/fieldgrid.window");
    const QString board = QStringLiteral("boardwindow/board.window");
    QTest::newRow("number") << grid << "Timer1" << "Interval" << "500" << QByteArray("  Timer1: TTimer {}\n")
                            << QByteArray("  Timer1: TTimer { Interval = 500; }\n");
    QTest::newRow("colour by name") << grid << "Form1" << "Color" << "clRed" << QByteArray("  TextHeight = 12;\n")
                                    << QByteArray("  TextHeight = 12;\n  Color = clRed;\n");
    QTest::newRow("colour by number") << board << "Chart1" << "LeftWall.Color" << "0xFF" << QByteArray("LeftWall.Color = 8454143;")
                                      << QByteArray("LeftWall.Color = 255;");
    QTest::newRow("enumeration") << grid << "Panel1" << "BevelOuter" << "bvRaised" << QByteArray("BevelOuter = bvLowered;")
                                 << QByteArray("BevelOuter = bvRaised;");
    QTest::newRow("set") << board << "Chart1" << "Foot.Font.Style" << "fsBold" << QByteArray("Foot.Font.Style = {fsItalic};")
                         << QByteArray("Foot.Font.Style = {fsBold, fsItalic};");
    QTest::newRow("reference taken out") << grid << "Form1" << "Menu" << "" << QByteArray("  Menu = @MainMenu1;\n") << QByteArray();
    QTest::newRow("handler") << board << "Button1" << "OnClick" << "StartClick"
                             << QByteArray("  Button1: TButton { Left = 720; Top = 488; Width = 75; Height = 25; "
                                           "Caption = \"let's start.\"; TabOrder = 325; }\n")
                             << QByteArray("  Button1: TButton {\n    Left = 720;\n    Top = 488;\n    Width = 75;\n"
                                           "    Height = 25;\n    Caption = \"let's start.\";\n    TabOrder = 325;\n"
                                           "    OnClick = StartClick();\n  }\n");
    QTest::newRow("lines") << board << "Chart1" << "Title.Text" << "one\ntwo" << QByteArray("Title.Text = [\"TChart\"];")
                           << QByteArray("Title.Text = [\"one\", \"two\"];");
}

void DesignerTest::theInspectorHasAnEditorForEachType()
{
    QFETCH(QString, file);
    QFETCH(QString, object);
    QFETCH(QString, path);
    QFETCH(QString, given);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    Session s(*m_dir, {file});
    s.designer->select({object});
    QWidget* editor = s.designer->panel()->editor(path);
    QVERIFY(editor && editor->isVisible());
    if (auto* box = qobject_cast<QSpinBox*>(editor)) {
        box->setValue(given.toInt());
        emit box->editingFinished();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(given);
        emit line->editingFinished();
    } else if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->isEditable()) {
        combo->setCurrentText(given);
        emit combo->lineEdit()->editingFinished();
    } else if (combo) {
        combo->setCurrentIndex(combo->findText(given));
        emit combo->activated(combo->currentIndex());
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(editor)) {
        // Taken when the person leaves the editor for another of the panel.
        s.designer->panel()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.designer->panel()));
        lines->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(lines));
        lines->setPlainText(given);
        s.designer->panel()->palette()->setFocus();
    } else {
        QCheckBox* member = nullptr;
        for (QCheckBox* box : editor->findChildren<QCheckBox*>())
            if (box->text() == given)
                member = box;
        QVERIFY(member);
        member->setChecked(!member->isChecked());
    }
    QTRY_COMPARE_WITH_TIMEOUT(s.text(), replaced(s.original[0], from, to), kPatienceMs);
    QVERIFY2(s.designer->message().isEmpty(), qPrintable(s.designer->message()));
    s.undoAll();
    QVERIFY(s.allAsTheyWere());
}

void DesignerTest::writesAreWholeAndKeepThePermissions()
{
    Session s(*m_dir, {QStringLiteral("gridwindow/fieldgrid.window")});
    const QString path = s.files[0];
    QVERIFY(::chmod(path.toLocal8Bit().constData(), 0640) == 0);
    struct stat before {};
    QVERIFY(::stat(path.toLocal8Bit().constData(), &before) == 0);

    s.click(QStringLiteral("Edit3"));
    s.key(Qt::Key_Down);
    struct stat after {};
    QVERIFY(::stat(path.toLocal8Bit().constData(), &after) == 0);
    // A new file took the old one's name: a reader never sees it half written.
    QVERIFY(after.st_ino != before.st_ino);
    QCOMPARE(after.st_mode & 07777, mode_t(0640));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("fieldgrid.window")});
    QVERIFY(s.text().contains("Edit3: TEdit { Left = 56; Top = 89;"));

    // Its owner and group too, where the user may give them: root may, and the suite runs as root
    // on the build machines; anyone else keeps the file as an editor's save would.
    if (::geteuid() == 0) {
        QVERIFY(::chown(path.toLocal8Bit().constData(), 1234, 1235) == 0);
        s.key(Qt::Key_Down);
        QVERIFY(::stat(path.toLocal8Bit().constData(), &after) == 0);
        QCOMPARE(after.st_uid, uid_t(1234));
        QCOMPARE(after.st_gid, gid_t(1235));
        QCOMPARE(after.st_mode & 07777, mode_t(0640));
        QVERIFY(s.text().contains("Edit3: TEdit { Left = 56; Top = 90;"));
        QVERIFY(::chown(path.toLocal8Bit().constData(), 0, 0) == 0);
        s.key(Qt::Key_Up);
    }

    // A link stays a link, and the file it names takes the edit.
    const QString link = m_dir->filePath(QStringLiteral("link.window"));
    QVERIFY(QFile::link(path, link));
    {
        Session l(*m_dir, {QStringLiteral("gridwindow/link.window")});
        l.click(QStringLiteral("Edit3"));
        l.key(Qt::Key_Down);
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(contentOf(path).contains("Edit3: TEdit { Left = 56; Top = 90;"));
    }
}

void DesignerTest::aWriteThatFailsIsShownAndStaysUndoable()
{
    Session s(*m_dir, {QStringLiteral("gridwindow/fieldgrid.window")});
    QVERIFY(QFile(s.files[0]).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    s.click(QStringLiteral("Edit3"));
    s.key(Qt::Key_Right);
    QVERIFY2(s.designer->message().contains(QStringLiteral("cannot write")), qPrintable(s.designer->message()));
    QCOMPARE(s.designer->panel()->messageLine()->text(), s.designer->message());
    QVERIFY(s.allAsTheyWere());
    // Shown, and kept, so that the person may undo it or make the file writable and go on.
    QCOMPARE(s.designer->control(QStringLiteral("Edit3"))->widget()->x(), 57);
    QVERIFY(s.designer->canUndo());
    s.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.designer->control(QStringLiteral("Edit3"))->widget()->x(), 56);

    QVERIFY(QFile(s.files[0]).setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    s.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(s.designer->message().isEmpty());
    QVERIFY(s.text().contains("Edit3: TEdit { Left = 57;"));
}

void DesignerTest::anotherSaveIsReadBeforeTheNextEdit()
{
    Session s(*m_dir, {QStringLiteral("gridwindow/fieldgrid.window")});
    Designer& d = *s.designer;
    s.click(QStringLiteral("Edit5"));
    s.key(Qt::Key_Right);
    const QByteArray ours = s.text();

    // An editor's save: a comment above, the caption changed. The next edit is made on it.
    QByteArray theirs = replaced(ours, "Form1: TForm1 {\n", "// Saved elsewhere.\nForm1: TForm1 {\n");
    theirs = replaced(theirs, "Caption = \"Form_40\";", "Caption = \"Form_41\";");
    QVERIFY(save(s.files[0], theirs));
    s.key(Qt::Key_Down);
    QCOMPARE(s.text(), replaced(theirs, "Edit5: TEdit { Left = 57; Top = 192;", "Edit5: TEdit { Left = 57; Top = 193;"));
    QCOMPARE(s.preview->form()->Caption(), QStringLiteral("Form_41"));
    // Kept by name across the window built anew.
    QCOMPARE(d.selection(), QStringList{QStringLiteral("Edit5")});

    // The second edit's characters are as it left them, and it is undone in what was saved; the
    // first edit's were changed since, and its undo is refused rather than merged blindly.
    const QByteArray moved = replaced(s.text(), "Edit5: TEdit { Left = 57; Top = 193;", "Edit5: TEdit { Left = 300; Top = 193;");
    QVERIFY(save(s.files[0], moved));
    QVERIFY(d.undo());
    const QByteArray secondUndone = replaced(moved, "Left = 300; Top = 193;", "Left = 300; Top = 192;");
    QCOMPARE(s.text(), secondUndone);
    QVERIFY(!d.undo());
    QVERIFY(!d.message().isEmpty());
    QCOMPARE(s.text(), secondUndone);

    // An undo that puts lines back puts them where they were, past what another save put above.
    const QByteArray beforeRemoval = s.text();
    d.select({QStringLiteral("Button2")});
    d.removeSelection();
    QVERIFY(!s.text().contains("Button2"));
    const QByteArray above = "// Saved elsewhere once more.\n" + s.text();
    QVERIFY(save(s.files[0], above));
    QVERIFY(d.undo());
    QCOMPARE(s.text(), "// Saved elsewhere once more.\n" + beforeRemoval);
    QVERIFY(save(s.files[0], beforeRemoval));
    QVERIFY(s.preview->readNow());

    // An edit of a control another save took away is refused, and writes nothing.
    const QByteArray gone = replaced(moved, "  Edit5: TEdit { Left = 300; Top = 193; Width = 121; Height = 20; Text = \"Edit5\"; TabOrder = 4; }\n", "");
    QVERIFY(save(s.files[0], gone));
    d.select({QStringLiteral("Edit6")});
    d.select({QStringLiteral("Edit5")});
    d.moveSelection(1, 0);
    QCOMPARE(s.text(), gone);
    QVERIFY(d.selection().isEmpty() || !d.message().isEmpty());
}

void DesignerTest::f12SwitchesDesignModeInARunningPreview()
{
    Session s(*m_dir, {QStringLiteral("gridwindow/fieldgrid.window")});
    QVERIFY(s.overlay());
    // The keys are the pane's, even once the window has given the focus to a control of its own.
    // (Offscreen, the window shown last is made active whatever it asks: here the panel.)
    s.preview->form()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.preview->form()));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(s.overlay()), kPatienceMs);
    s.designer->control(QStringLiteral("Edit2"))->widget()->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(s.overlay()), kPatienceMs);
    QTest::keyClick(s.preview->form(), Qt::Key_F12);
    QVERIFY(!s.designer->editing());
    QTRY_VERIFY_WITH_TIMEOUT(!s.overlay(), kPatienceMs);
    QVERIFY(!s.designer->panel()->isVisible());
    // Without the pane the window takes the keys as the program does.
    QTest::keyClick(s.preview->form(), Qt::Key_F12);
    QVERIFY(s.designer->editing());
    QVERIFY(s.overlay());
    QVERIFY(s.designer->panel()->isVisible());
    QVERIFY(s.allAsTheyWere());
}

WINDOW_TEST_MAIN(DesignerTest)

#include "DesignerTest.moc"
