// The designer's inspector driven from the keyboard, on copies of the project's descriptions:
// what each field shows, where the focus goes, what a field that cannot take an edit says, and
// whether the fields fit the panel as it first opens.

#include "DesignerFixture.h"

#include "tools/formview/DesignPanel.h"
#include "tools/formview/Designer.h"
#include "tools/formview/Preview.h"

#include "description/Blueprint.h"
#include "description/Kinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>

#include <functional>

using namespace designertest;
using namespace formview;

namespace {

constexpr int kPatienceMs = 10000;

const QString kGrid = QStringLiteral("gridwindow/fieldgrid.window");
const QString kTools = QStringLiteral("gridwindow/toolcolumn.layer");
const QString kNotes = QStringLiteral("gridwindow/noteline.layer");
const QString kBoard = QStringLiteral("boardwindow/board.window");

// A preview in design mode over copies of `sources` in `dir`, editing the file named `into`
// (the last by default), with its panel active.
class Inspecting : public Session {
public:
    Inspecting(const QTemporaryDir& dir, const QStringList& sources, const QString& into = {})
        : Session(dir, sources, into)
    {
        panel().activateWindow();
        if (!QTest::qWaitForWindowActive(&panel()))
            qWarning("the panel did not become active");
    }

    DesignPanel& panel() const { return *designer->panel(); }
    // The widget that has the panel's focus. The offscreen platform activates every window it
    // shows, the window built again after an edit too, where a window manager leaves the
    // keyboard with the panel; the panel's own focus is what the keys reach there.
    QWidget* focused() const { return panel().focusWidget(); }
    // The field the panel's focus is in, by its setting's path, a set's member after it; the
    // palette is "palette", and anything else of the panel its class.
    QString focusedField() const
    {
        QWidget* f = focused();
        if (!f)
            return QStringLiteral("(nothing)");
        if (f == panel().palette())
            return QStringLiteral("palette");
        QWidget* page = panel().findChild<QScrollArea*>()->widget();
        QStringList names;
        for (QWidget* w = f; w && w != page; w = w->parentWidget())
            if (page && w->parentWidget() && page->isAncestorOf(w) && !w->objectName().startsWith(QStringLiteral("qt_"))
                && !w->objectName().isEmpty())
                names.prepend(w->objectName());
        return names.isEmpty() ? QString::fromLatin1(f->metaObject()->className()) : names.join(QLatin1Char(' '));
    }
    // Keys go where the panel's focus is, not to the design pane.
    void key(int key, Qt::KeyboardModifiers mods = {}) const
    {
        QTest::keyClick(focused(), Qt::Key(key), mods);
    }
    void type(const QString& text) const { QTest::keyClicks(focused(), text); }
};

// What a field shows, spelled as the description would state it; empty for a widget that is
// not one of the inspector's fields.
QString shownIn(QWidget* field)
{
    if (auto* box = qobject_cast<QSpinBox*>(field))
        return QString::number(box->value());
    if (auto* box = qobject_cast<QCheckBox*>(field))
        return box->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->text();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(field))
        return lines->toPlainText();
    if (auto* box = qobject_cast<QComboBox*>(field))
        return box->currentText();
    // A set: its members ticked, in their order.
    QStringList ticked;
    for (QCheckBox* member : field->findChildren<QCheckBox*>())
        if (member->isChecked())
            ticked << member->text();
    return ticked.join(QStringLiteral(", "));
}

// A value as the field of its type shows it.
QString shownAs(const desc::Value& v, const desc::SettingRow& row)
{
    switch (row.type) {
    case desc::Type::Integer: return QString::number(v.integer);
    case desc::Type::Boolean: return v.boolean ? QStringLiteral("true") : QStringLiteral("false");
    case desc::Type::Color:
        return v.kind == desc::ValueKind::Integer ? QString::number(v.integer) : QString::fromStdString(v.text);
    case desc::Type::StringList: {
        QStringList lines;
        for (const std::string& item : v.items)
            lines << QString::fromStdString(item);
        return lines.join(QLatin1Char('\n'));
    }
    case desc::Type::Set: {
        QStringList ticked;
        for (std::string_view m : row.members)
            if (std::find(v.items.begin(), v.items.end(), m) != v.items.end())
                ticked << QString::fromUtf8(m.data(), qsizetype(m.size()));
        return ticked.join(QStringLiteral(", "));
    }
    case desc::Type::String:
    case desc::Type::Enum:
    case desc::Type::Reference:
    case desc::Type::Event: return QString::fromStdString(v.text);
    }
    return {};
}

void walk(const desc::Component& o, const std::function<void(const desc::Component&, bool isWindow)>& visit, bool isWindow = true)
{
    visit(o, isWindow);
    for (const desc::Component& child : o.children)
        walk(child, visit, false);
}

// The text selected in a field that holds a line of text: a line, a spin box, an editable list.
QString selectedIn(QWidget* field)
{
    auto* line = qobject_cast<QLineEdit*>(field);
    if (!line && field)
        line = field->findChild<QLineEdit*>();
    return line ? line->selectedText() : QStringLiteral("(no line of text)");
}

desc::Value handler(const char* name)
{
    desc::Value v;
    v.kind = desc::ValueKind::Handler;
    v.text = name;
    return v;
}

}  // namespace

class InspectorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void everyFieldShowsTheWindowsValueOrTheDefault_data();
    void everyFieldShowsTheWindowsValueOrTheDefault();
    void aTabStopByDefaultShowsTickedAndOneClickTurnsItOff_data();
    void aTabStopByDefaultShowsTickedAndOneClickTurnsItOff();
    void emptyingASettingAnotherFileGives_data();
    void emptyingASettingAnotherFileGives();
    void enterKeepsTheFocusOnTheFieldWithItsTextSelected_data();
    void enterKeepsTheFocusOnTheFieldWithItsTextSelected();
    void tabWalksTheFieldsInTheirOrderOnScreen_data();
    void tabWalksTheFieldsInTheirOrderOnScreen();
    void keysAfterAnEditGoWhereTheFocusShows();
    void theFieldsFitThePanelAsItOpens_data();
    void theFieldsFitThePanelAsItOpens();
    void aHandlerNameIsRefusedForWhatIsWrongWithIt_data();
    void aHandlerNameIsRefusedForWhatIsWrongWithIt();
    void aDockedControlShowsWhereItIsDrawn();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void InspectorTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    TApplication::instance()->setFocusedForm(nullptr);
}

void InspectorTest::everyFieldShowsTheWindowsValueOrTheDefault_data()
{
    QTest::addColumn<QStringList>("files");
    // Between them, every kind of the table, with settings stated and left out.
    QTest::newRow("the grid window with both its layers") << QStringList{kGrid, kTools, kNotes};
    QTest::newRow("the board") << QStringList{kBoard};
}

void InspectorTest::everyFieldShowsTheWindowsValueOrTheDefault()
{
    QFETCH(QStringList, files);
    Inspecting s(*m_dir, files);
    const desc::Component* window = s.designer->window();
    QVERIFY(window);
    QStringList wrong;
    QSet<QString> kinds;
    walk(*window, [&](const desc::Component& o, bool isWindow) {
        const desc::KindRow* kind = isWindow ? &desc::formKind() : desc::findKind(o.kind);
        // Of the board's 648 radio buttons, the first few stand for the rest.
        if (!kind || (o.kind == "TRadioButton" && o.name > "RadioButton3" && o.name.size() >= 12))
            return;
        kinds.insert(QString::fromLatin1(kind->name.data(), qsizetype(kind->name.size())));
        const QString name = QString::fromStdString(o.name);
        s.designer->select({name});
        for (const desc::SettingRow& row : kind->settings) {
            const QString path = QString::fromUtf8(row.path.data(), qsizetype(row.path.size()));
            const desc::Setting* stated = o.setting(row.path);
            QString expected = shownAs(stated ? stated->value : desc::defaultValue(row), row);
            // Docking places a docked control; aDockedControlShowsWhereItIsDrawn holds that.
            if (const QRect docked = s.designer->dockedBounds(name); !docked.isNull()) {
                if (row.id == desc::SettingId::Left)
                    expected = QString::number(docked.left());
                else if (row.id == desc::SettingId::Top)
                    expected = QString::number(docked.top());
                else if (row.id == desc::SettingId::Width)
                    expected = QString::number(docked.width());
            }
            QWidget* field = s.panel().editor(path);
            const QString shown = field ? shownIn(field) : QStringLiteral("(no field)");
            if (shown != expected)
                wrong << QStringLiteral("%1 %2: shows '%3', the window has '%4'").arg(name, path, shown, expected);
        }
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    QVERIFY2(kinds.size() > 5, qPrintable(QStringList(kinds.begin(), kinds.end()).join(QLatin1Char(' '))));
}

void InspectorTest::aTabStopByDefaultShowsTickedAndOneClickTurnsItOff_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::newRow("an edit box") << QStringList{kGrid} << "Edit1"
                                 << QByteArray("  Edit1: TEdit { Left = 56; Top = 8; Width = 121; Height = 20; Text = \"Edit1\"; TabOrder = 0; }\n")
                                 << QByteArray("  Edit1: TEdit {\n    Left = 56;\n    Top = 8;\n    Width = 121;\n    Height = 20;\n"
                                               "    Text = \"Edit1\";\n    TabOrder = 0;\n    TabStop = false;\n  }\n");
    QTest::newRow("a button") << QStringList{kGrid} << "Button2"
                              << QByteArray("  Button2: TButton { Left = 248; Top = 392; Width = 75; Height = 25; Caption = \"Button2\"; TabOrder = 37; }\n")
                              << QByteArray("  Button2: TButton {\n    Left = 248;\n    Top = 392;\n    Width = 75;\n    Height = 25;\n"
                                            "    Caption = \"Button2\";\n    TabOrder = 37;\n    TabStop = false;\n  }\n");
    QTest::newRow("a memo a layer adds") << QStringList{kGrid, kNotes} << "Memo1"
                                         << QByteArray("    Memo1: TMemo { Left = 88; Top = 432; Width = 529; Height = 25; Lines = [\"Memo1\"]; TabOrder = 43; }\n")
                                         << QByteArray("    Memo1: TMemo {\n      Left = 88;\n      Top = 432;\n      Width = 529;\n"
                                                       "      Height = 25;\n      Lines = [\"Memo1\"];\n      TabOrder = 43;\n"
                                                       "      TabStop = false;\n    }\n");
}

void InspectorTest::aTabStopByDefaultShowsTickedAndOneClickTurnsItOff()
{
    QFETCH(QStringList, files);
    QFETCH(QString, object);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    Inspecting s(*m_dir, files);
    s.designer->select({object});
    auto* tabStop = qobject_cast<QCheckBox*>(s.panel().editor(QStringLiteral("TabStop")));
    QVERIFY(tabStop);
    QVERIFY(tabStop->isChecked());
    QStyleOptionButton box;
    box.initFrom(tabStop);
    QTest::mouseClick(tabStop, Qt::LeftButton, {},
                      tabStop->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, tabStop).center());
    QTRY_COMPARE_WITH_TIMEOUT(s.text(), replaced(s.original.back(), from, to), kPatienceMs);
    QVERIFY2(s.designer->message().isEmpty(), qPrintable(s.designer->message()));
    QTRY_VERIFY_WITH_TIMEOUT(!s.designer->control(object)->isTabStop(), kPatienceMs);
}

void InspectorTest::emptyingASettingAnotherFileGives_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("into");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    // What the edited file holds afterwards, and what the message line says; no message for a
    // setting the file states itself, which goes.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("message");
    const QString layer = QStringLiteral("new.layer");
    QTest::newRow("a handler the layer below gives")
        << QStringList{kGrid, kTools, layer} << layer << "OnActivate" << "FormActivate" << QByteArray() << QByteArray()
        << "new.layer cannot take away Form1's OnActivate (FormActivate()), which a layer below it sets: a layer can give "
           "a setting another value, but not remove it.";
    QTest::newRow("a menu the window gives")
        << QStringList{kGrid, layer} << layer << "Menu" << "MainMenu1" << QByteArray() << QByteArray()
        << "new.layer cannot take away Form1's Menu (@MainMenu1), which the window below it sets: a layer can give a setting "
           "another value, but not remove it.";
    QTest::newRow("a handler a layer over the window's file gives")
        << QStringList{kGrid, kTools} << "fieldgrid.window" << "OnActivate" << "FormActivate" << QByteArray() << QByteArray()
        << "fieldgrid.window does not set Form1's OnActivate (FormActivate()): a layer over it does, and only that layer "
           "can take it away.";
    QTest::newRow("a handler the edited layer states itself")
        << QStringList{kGrid, kTools} << "toolcolumn.layer" << "OnActivate" << "" << QByteArray("  OnActivate = FormActivate();\n")
        << QByteArray() << QString();
}

void InspectorTest::emptyingASettingAnotherFileGives()
{
    QFETCH(QStringList, files);
    QFETCH(QString, into);
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, message);
    // As formview --into makes a layer that is not there yet.
    QFile layer(m_dir->filePath(QStringLiteral("new.layer")));
    QVERIFY(layer.open(QIODevice::WriteOnly) && layer.write("change Form1 {\n}\n") > 0);
    layer.close();
    Inspecting s(*m_dir, files, into);
    const qsizetype edited = s.files.indexOf(m_dir->filePath(into));
    s.designer->select({QStringLiteral("Form1")});
    QWidget* field = s.panel().editor(path);
    QVERIFY(field);
    field->setFocus(Qt::TabFocusReason);
    // Emptied as a person empties it: the text selected, taken out, and Enter.
    s.key(Qt::Key_A, Qt::ControlModifier);
    s.key(Qt::Key_Delete);
    if (auto* box = qobject_cast<QComboBox*>(field)) {
        box->setCurrentIndex(box->findText(QString()));
        emit box->activated(box->currentIndex());
    }
    s.key(Qt::Key_Return);
    if (message.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(s.text(edited), replaced(s.original[edited], from, to), kPatienceMs);
        QVERIFY2(s.designer->message().isEmpty(), qPrintable(s.designer->message()));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(s.panel().messageLine()->text(), m_dir->path() + QLatin1Char('/') + message, kPatienceMs);
        QVERIFY(s.allAsTheyWere());
        QVERIFY(!s.designer->canUndo());
    }
    QTRY_COMPARE_WITH_TIMEOUT(shownIn(s.panel().editor(path)), shown, kPatienceMs);
}

void InspectorTest::enterKeepsTheFocusOnTheFieldWithItsTextSelected_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::newRow("a bound, which moves the live control") << "Edit1" << "Left" << "60" << QByteArray("Edit1: TEdit { Left = 56;")
                                                            << QByteArray("Edit1: TEdit { Left = 60;");
    QTest::newRow("a text, which builds the window again") << "Edit1" << "Text" << "Name" << QByteArray("Text = \"Edit1\"")
                                                           << QByteArray("Text = \"Name\"");
    QTest::newRow("a number") << "Edit2" << "TabOrder" << "40" << QByteArray("Text = \"Edit2\"; TabOrder = 1;")
                              << QByteArray("Text = \"Edit2\"; TabOrder = 40;");
    QTest::newRow("a colour typed") << "Form1" << "Color" << "clRed" << QByteArray("  TextHeight = 12;\n")
                                    << QByteArray("  TextHeight = 12;\n  Color = clRed;\n");
    QTest::newRow("a handler") << "Button1" << "OnClick" << "Go"
                               << QByteArray("  Button1: TButton { Left = 56; Top = 392; Width = 75; Height = 25; "
                                             "Caption = \"Button1\"; TabOrder = 36; }\n")
                               << QByteArray("  Button1: TButton {\n    Left = 56;\n    Top = 392;\n    Width = 75;\n"
                                             "    Height = 25;\n    Caption = \"Button1\";\n    TabOrder = 36;\n"
                                             "    OnClick = Go();\n  }\n");
    QTest::newRow("the value the field had") << "Edit1" << "Text" << "Edit1" << QByteArray() << QByteArray();
}

void InspectorTest::enterKeepsTheFocusOnTheFieldWithItsTextSelected()
{
    QFETCH(QString, object);
    QFETCH(QString, path);
    QFETCH(QString, typed);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    Inspecting s(*m_dir, {kGrid});
    s.designer->select({object});
    s.panel().editor(path)->setFocus(Qt::TabFocusReason);
    s.type(typed);
    // The field and its selection as the edit leaves them, the panel filled again. The offscreen
    // platform then activates the window built again, which takes the focus and the selection
    // from the panel: a window manager leaves the keyboard with the panel.
    QString fieldThen;
    QString selectedThen;
    QObject::connect(s.designer.get(), &Designer::edited, &s.panel(), [&] {
        fieldThen = s.focusedField();
        selectedThen = selectedIn(s.focused());
    });
    s.key(Qt::Key_Return);
    if (!from.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(s.text() != s.original[0], kPatienceMs);
    // Whatever the edit built again has settled.
    QTest::qWait(100);
    QCOMPARE(s.text(), from.isEmpty() ? s.original[0] : replaced(s.original[0], from, to));
    QVERIFY2(s.designer->message().isEmpty(), qPrintable(s.designer->message()));
    if (from.isEmpty()) {
        fieldThen = s.focusedField();
        selectedThen = selectedIn(s.focused());
    }
    QCOMPARE(fieldThen, path);
    QCOMPARE(selectedThen, typed);
    // The field that has the focus is the one the panel shows now, not one of the page it replaced.
    QCOMPARE(s.focusedField(), path);
    QWidget* field = s.panel().editor(path);
    QVERIFY(field->isVisible());
    QVERIFY(field == s.focused() || field->isAncestorOf(s.focused()));
    QCOMPARE(shownIn(field), typed);
}

void InspectorTest::tabWalksTheFieldsInTheirOrderOnScreen_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("object");
    QTest::newRow("an edit box") << QStringList{kGrid} << "Edit1";
    QTest::newRow("the window, with a set") << QStringList{kGrid} << "Form1";
    QTest::newRow("a memo") << QStringList{kGrid, kNotes} << "Memo1";
}

void InspectorTest::tabWalksTheFieldsInTheirOrderOnScreen()
{
    QFETCH(QStringList, files);
    QFETCH(QString, object);
    Inspecting s(*m_dir, files);
    s.designer->select({object});
    const desc::Component* parent = nullptr;
    const desc::Component* o = s.designer->object(object, &parent);
    const desc::KindRow& kind = parent ? *desc::findKind(o->kind) : desc::formKind();
    // The fields top to bottom, a set's members left to right.
    QStringList order;
    for (const desc::SettingRow& row : kind.settings) {
        const QString path = QString::fromUtf8(row.path.data(), qsizetype(row.path.size()));
        if (row.type != desc::Type::Set)
            order << path;
        for (std::string_view m : row.members)
            if (row.type == desc::Type::Set)
                order << path + QLatin1Char(' ') + QString::fromUtf8(m.data(), qsizetype(m.size()));
    }

    QScrollArea* area = s.panel().findChild<QScrollArea*>();
    QStringList unseen;
    // From the first field round to it again: what the focus reaches on the way.
    const auto round = [&](int key, Qt::KeyboardModifiers mods) {
        s.panel().editor(order.front())->setFocus(Qt::TabFocusReason);
        QStringList seen;
        do {
            s.key(key, mods);
            seen << s.focusedField();
            // Each field reached is scrolled into sight.
            QWidget* f = s.focused();
            if (f && area->viewport()->isAncestorOf(f)
                && !area->viewport()->rect().contains(QRect(f->mapTo(area->viewport(), QPoint(0, 0)), f->size())))
                unseen << seen.back();
        } while (seen.back() != order.front() && seen.size() < 2 * order.size() + 8);
        return seen;
    };
    // The panel's other stops, between the last field and the first: the palette among them, and
    // neither a field nor the area that scrolls them.
    const auto others = [&](const QStringList& stops) {
        return stops.contains(QStringLiteral("palette"))
               && std::none_of(stops.begin(), stops.end(), [&](const QString& stop) {
                      return order.contains(stop) || stop == QStringLiteral("QScrollArea") || stop == QStringLiteral("(nothing)");
                  });
    };
    const QStringList forth = round(Qt::Key_Tab, {});
    const qsizetype n = order.size();
    QCOMPARE(forth.back(), order.front());
    QCOMPARE(forth.mid(0, n - 1), order.mid(1));
    QVERIFY2(others(forth.mid(n - 1, forth.size() - n)), qPrintable(forth.join(QLatin1Char(' '))));

    const QStringList back = round(Qt::Key_Backtab, Qt::ShiftModifier);
    QStringList reversed = order;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(back.mid(back.size() - n), reversed);
    QVERIFY2(others(back.mid(0, back.size() - n)), qPrintable(back.join(QLatin1Char(' '))));
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char(' '))));
    QVERIFY(s.allAsTheyWere());
}

void InspectorTest::keysAfterAnEditGoWhereTheFocusShows()
{
    // Enter in Left, then Shift+Tab, a space and Tab: the focus stayed on Left, so the space goes
    // to the stop before it, outside the fields, and no field that was not in sight took it for
    // its text.
    Inspecting s(*m_dir, {kGrid});
    s.designer->select({QStringLiteral("Edit1")});
    s.panel().editor(QStringLiteral("Left"))->setFocus(Qt::TabFocusReason);
    s.type(QStringLiteral("60"));
    s.key(Qt::Key_Return);
    const QByteArray moved = replaced(s.original[0], "Edit1: TEdit { Left = 56;", "Edit1: TEdit { Left = 60;");
    QTRY_COMPARE_WITH_TIMEOUT(s.text(), moved, kPatienceMs);
    QCOMPARE(s.focusedField(), QStringLiteral("Left"));
    s.key(Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget* before = s.focused();
    QVERIFY(before && !s.panel().findChild<QScrollArea*>()->isAncestorOf(before));
    s.key(Qt::Key_Space);
    s.key(Qt::Key_Tab);
    QCOMPARE(s.focusedField(), QStringLiteral("Left"));
    QTest::qWait(100);
    QCOMPARE(s.text(), moved);
    QCOMPARE(shownIn(s.panel().editor(QStringLiteral("Text"))), QStringLiteral("Edit1"));
}

void InspectorTest::theFieldsFitThePanelAsItOpens_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("object");
    // The menus have no settings, and no fields.
    for (const char* o : {"Form1", "Edit1", "Button1", "Panel1", "Timer1"})
        QTest::newRow(o) << QStringList{kGrid} << o;
    QTest::newRow("SpeedButton1") << QStringList{kGrid, kTools} << "SpeedButton1";
    QTest::newRow("Memo1") << QStringList{kGrid, kNotes} << "Memo1";
    for (const char* o : {"Chart1", "Image1", "Bevel1", "RadioButton1"})
        QTest::newRow(o) << QStringList{kBoard} << o;
}

void InspectorTest::theFieldsFitThePanelAsItOpens()
{
    QFETCH(QStringList, files);
    QFETCH(QString, object);
    Inspecting s(*m_dir, files);
    s.designer->select({object});
    QScrollArea* area = s.panel().findChild<QScrollArea*>();
    QWidget* page = area->widget();
    QVERIFY(page && !page->findChildren<QWidget*>().isEmpty());
    QTRY_VERIFY(page->isVisible());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    // Beside the window, or over its edge, but within the screen.
    const QRect screen = s.panel().screen()->availableGeometry();
    QVERIFY2(s.panel().x() >= screen.left() && s.panel().x() + s.panel().width() <= screen.right() + 1,
             qPrintable(QStringLiteral("%1 wide at %2 on a screen %3 wide").arg(s.panel().width()).arg(s.panel().x()).arg(screen.width())));
    // Each field, and each member of a set, whole within the width shown: as wide as it asks to
    // be, its arrows and its last member in sight.
    QStringList cut;
    const int shownWidth = area->viewport()->width();
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const bool field = w->parentWidget() == page && !qobject_cast<QLabel*>(w);
        const bool member = qobject_cast<QCheckBox*>(w) && w->parentWidget() != page;
        if (!field && !member)
            continue;
        const int right = w->mapTo(area->viewport(), QPoint(w->width(), 0)).x();
        if (right > shownWidth || w->width() < w->minimumSizeHint().width() || (member && w->width() < w->sizeHint().width()))
            cut << QStringLiteral("%1 %2: %3 wide, ends at %4 of %5")
                       .arg(w->objectName())
                       .arg(w->minimumSizeHint().width())
                       .arg(w->width())
                       .arg(right)
                       .arg(shownWidth);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void InspectorTest::aHandlerNameIsRefusedForWhatIsWrongWithIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString rule = QStringLiteral("a handler's name is letters a to z and A to Z, digits and '_', not starting with a digit.");
    QTest::newRow("a space and a mark") << "my handler!" << "'my handler!' cannot name a handler: " + rule;
    QTest::newRow("a digit first") << "2go" << "'2go' cannot name a handler: " + rule;
    QTest::newRow("a letter the format has not") << "Größe" << "'Größe' cannot name a handler: " + rule;
    QTest::newRow("a call's parentheses") << "Go()" << "'Go()' cannot name a handler: " + rule;
}

void InspectorTest::aHandlerNameIsRefusedForWhatIsWrongWithIt()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    Inspecting s(*m_dir, {kGrid});
    s.designer->select({QStringLiteral("Button1")});
    auto* field = qobject_cast<QLineEdit*>(s.panel().editor(QStringLiteral("OnClick")));
    QVERIFY(field);
    field->setFocus(Qt::TabFocusReason);
    // As an input method gives it: the keys Qt Test types are ASCII alone.
    field->insert(name);
    s.key(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(s.panel().messageLine()->text(), message, kPatienceMs);
    QVERIFY(s.allAsTheyWere());
    // What was typed stays to be mended.
    QCOMPARE(shownIn(s.panel().editor(QStringLiteral("OnClick"))), name);

    s.designer->setSetting(QStringLiteral("Button1"), QStringLiteral("OnClick"), handler("_go2"));
    QVERIFY2(s.designer->message().isEmpty(), qPrintable(s.designer->message()));
    QVERIFY(s.text().contains("    OnClick = _go2();\n"));
}

void InspectorTest::aDockedControlShowsWhereItIsDrawn()
{
    Inspecting s(*m_dir, {kGrid});
    s.designer->select({QStringLiteral("Panel1")});
    // Docked along the client's bottom: where it is drawn, in the description's pixels.
    const QRect drawn = s.designer->control(QStringLiteral("Panel1"))->bounds();
    const QRect docked = s.designer->dockedBounds(QStringLiteral("Panel1"));
    QCOMPARE(s.designer->toScreen(docked), drawn);
    QCOMPARE(docked.left(), 0);
    QVERIFY(docked != s.designer->statedBounds(QStringLiteral("Panel1")));
    QCOMPARE(s.panel().statusLine()->text(), QStringLiteral("Panel1: TPanel   docked to the bottom   at 0, %1   size %2 × 19")
                                                  .arg(docked.top())
                                                  .arg(docked.width()));
    QStringList shown;
    for (const char* path : {"Left", "Top", "Width", "Height"}) {
        auto* box = qobject_cast<QSpinBox*>(s.panel().editor(QString::fromLatin1(path)));
        QVERIFY(box);
        shown << QStringLiteral("%1 %2%3").arg(QString::fromLatin1(path)).arg(box->value()).arg(box->isReadOnly() ? " docked" : "");
    }
    QCOMPARE(shown, (QStringList{QStringLiteral("Left 0 docked"), QStringLiteral("Top %1 docked").arg(docked.top()),
                                 QStringLiteral("Width %1 docked").arg(docked.width()), QStringLiteral("Height 19")}));

    // Not docked, it shows its own bounds again.
    auto* align = qobject_cast<QComboBox*>(s.panel().editor(QStringLiteral("Align")));
    QVERIFY(align);
    align->setCurrentIndex(align->findText(QStringLiteral("alNone")));
    emit align->activated(align->currentIndex());
    QTRY_VERIFY_WITH_TIMEOUT(s.text().contains("    Align = alNone;\n"), kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(s.panel().statusLine()->text().startsWith(QStringLiteral("Panel1: TPanel   at ")), kPatienceMs);
    const QRect stated = s.designer->statedBounds(QStringLiteral("Panel1"));
    QCOMPARE(s.panel().statusLine()->text(), QStringLiteral("Panel1: TPanel   at %1, %2   size %3 × %4")
                                                  .arg(stated.left())
                                                  .arg(stated.top())
                                                  .arg(stated.width())
                                                  .arg(stated.height()));
    auto* left = qobject_cast<QSpinBox*>(s.panel().editor(QStringLiteral("Left")));
    QVERIFY(left && !left->isReadOnly());
    QCOMPARE(left->value(), stated.left());
}

WINDOW_TEST_MAIN(InspectorTest)

#include "InspectorTest.moc"
