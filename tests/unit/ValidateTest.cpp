/*
 * Tests desc::validate, which takes a window read by desc::readWindowComponent and the set of
 * handler names the window's code defines, and returns diagnostics that each carry a message and a
 * file, line and column. Data slots pair a whole description with the fault it must yield, checked
 * by a substring of the message and the exact place, or with no fault at all. The helpers nested
 * and bevels build bodies at the limits of depth and of control count. The kRanges table drives
 * the boundary rows, and a last test ties that table back to the ranges desc::settings() declares,
 * so a newly ranged setting cannot go untested.
 */
#include "Support.h"

#include "description/Kinds.h"
#include "description/Validate.h"

#include <QtTest>

#include <limits>

using support::q;

namespace {

// The handlers the inline windows bind by default; a row that binds any other name, such as
// Button2Click, gets the fault for a handler the code does not define.
const std::set<std::string> kHandlers{"FormActivate", "Button1Click"};

// Reading may throw DescriptionError, so callers wrap this in NO_DESCRIPTION_ERROR and a read
// error fails the test instead of passing as a diagnostic. The file name "t.window" is the one
// expected messages quote, as in "t.window:2:3".
std::vector<desc::Diagnostic> faultsOf(const QByteArray& text, const std::set<std::string>& handlers = kHandlers)
{
    return desc::validate(desc::readWindowComponent(text.toStdString(), "t.window"), handlers);
}

// Puts each fault on its own indented line for failure output. With no faults it yields an empty
// string, so "expected one fault, got" is followed by nothing.
QString listed(const std::vector<desc::Diagnostic>& faults)
{
    QString out;
    for (const auto& f : faults)
        out += "\n  " + q(f.toString());
    return out;
}

// A window's body: `levels` containers, each inside the one before, each line indented two more,
// then `inner` in the innermost, indented as its children are. A level is a panel, a group box,
// or a page control and its page, which make two.
enum class Holder { Panel, GroupBox, Page };

QByteArray nested(const std::vector<Holder>& levels, const QByteArray& inner)
{
    QByteArray open;
    QByteArray close;
    int depth = 0;
    int n = 0;
    // Each call goes one level deeper. The closing brace is prepended, so braces close innermost
    // first and each matches the indent of its opener.
    const auto line = [&](const QByteArray& head) {
        ++depth;
        open += QByteArray(2 * depth, ' ') + head + " {\n";
        close.prepend(QByteArray(2 * depth, ' ') + "}\n");
    };
    for (Holder h : levels) {
        const QByteArray number = QByteArray::number(++n);
        switch (h) {
        case Holder::Panel: line("Panel" + number + ": TPanel"); break;
        case Holder::GroupBox: line("GroupBox" + number + ": TGroupBox"); break;
        case Holder::Page:
            line("PageControl" + number + ": TPageControl");
            line("TabSheet" + number + ": TTabSheet");
            break;
        }
    }
    // Every line of inner, an empty one included, gets the innermost children's indent, and
    // inner's own relative indent stays on top of it. An empty inner therefore leaves one line of
    // spaces.
    QByteArray body;
    for (const QByteArray& l : inner.split('\n'))
        body += QByteArray(2 * (depth + 1), ' ') + l + "\n";
    // Drops the newline after the outermost brace, because the callers' wrappers add "\n}\n" after
    // the body themselves.
    return open + body + close.chopped(1);
}

// Lines "Bevel1: TBevel {}" up to count, joined without a trailing newline so nested indents each
// one. Numbering always starts at 1, whatever containers lie around them; a count of 0 gives an
// empty body.
QByteArray bevels(int count)
{
    QByteArray out;
    for (int i = 1; i <= count; ++i)
        out += "Bevel" + QByteArray::number(i) + ": TBevel {}" + (i < count ? "\n" : "");
    return out;
}

// The integers each ranged setting takes, as the window system and Qt take them, stated here
// rather than read from the table, on the window and on a control that takes the setting.
struct RangedSetting {
    // May hold several heads joined by " { ", as in the menu item rows; the body then closes every
    // block these open plus the one the setting line opens.
    const char* object;  // the control's head, or null for the window's own setting
    // The setting as written in the description, dotted for nested settings, and the name quoted
    // in the expected message.
    const char* path;
    // Both ends are inclusive: least and most must pass, least - 1 and most + 1 must each give
    // exactly one fault.
    qint64 least;
    qint64 most;
    // The phrase the validator's range message must contain between "outside the" and the numbers.
    const char* what;
};

// Every ranged setting of the settings table must have a row here, matched by path alone, or
// everyRangeOfTheTableIsTakenToItsEnds fails. For the rows whose most is 2147483647, most + 1 lies
// past 32 bits and is skipped, so those rows yield three cases, not four.
constexpr RangedSetting kRanges[] = {
    {nullptr, "Left", -32768, 32767, "positions the window system takes"},
    {nullptr, "Top", -32768, 32767, "positions the window system takes"},
    {nullptr, "Width", 0, 32767, "sizes the window system takes"},
    {nullptr, "Height", 0, 32767, "sizes the window system takes"},
    {nullptr, "Font.Height", -32767, 32767, "font heights a window can show"},
    {"Edit1: TEdit", "Left", -32768, 32767, "positions the window system takes"},
    {"Edit1: TEdit", "Top", -32768, 32767, "positions the window system takes"},
    {"Edit1: TEdit", "Width", 0, 32767, "sizes the window system takes"},
    {"Edit1: TEdit", "Height", 0, 32767, "sizes the window system takes"},
    {"Chart1: TChart", "Foot.Font.Height", -32767, 32767, "font heights a window can show"},
    {nullptr, "Constraints.MinWidth", 0, 32767, "sizes the window system takes"},
    {nullptr, "Constraints.MinHeight", 0, 32767, "sizes the window system takes"},
    {nullptr, "Constraints.MaxWidth", 0, 32767, "sizes the window system takes"},
    {nullptr, "Constraints.MaxHeight", 0, 32767, "sizes the window system takes"},
    // Inside what holds it: the body closes each block the object opens.
    {"MainMenu1: TMainMenu { Item1: TMenuItem", "GroupIndex", 0, 255, "group indexes a menu item takes"},
    {"StatusBar1: TStatusBar { Panel1: TStatusPanel", "Width", 0, 32767, "sizes the window system takes"},
    {"Edit1: TEdit", "MaxLength", 0, 2147483647, "counts a control holds"},
    {"ComboBox1: TComboBox", "DropDownCount", 0, 2147483647, "counts a control holds"},
    {"ListBox1: TListBox", "Columns", 0, 2147483647, "counts a control holds"},
    {"ScrollBar1: TScrollBar", "SmallChange", 0, 2147483647, "counts a control holds"},
    {"ScrollBar1: TScrollBar", "LargeChange", 0, 2147483647, "counts a control holds"},
    {"ScrollBar1: TScrollBar", "PageSize", 0, 2147483647, "counts a control holds"},
    {"TrackBar1: TTrackBar", "Frequency", 0, 2147483647, "counts a control holds"},
    {"TrackBar1: TTrackBar", "LineSize", 0, 2147483647, "counts a control holds"},
};

}  // namespace

// Each *_data slot fills rows that its namesake runs once per row; QTEST_APPLESS_MAIN runs the
// slots without an application object.
class ValidateTest : public QObject {
    Q_OBJECT

private slots:
    void acceptsTheProjectsWindows_data();
    void acceptsTheProjectsWindows();
    void reportsEachFaultAtItsPlace_data();
    void reportsEachFaultAtItsPlace();
    void reportsEveryFaultInDescriptionOrder();
    void takesEveryKindAtItsDefaultSize();
    void takesEachRangeToItsEndsAndNoFurther_data();
    void takesEachRangeToItsEndsAndNoFurther();
    void everyRangeOfTheTableIsTakenToItsEnds();
};

// Rows name a base description relative to the source root, the layers applied to it in order, and
// the handler names the window's code defines. An empty base selects the inline window in the test
// itself.
void ValidateTest::acceptsTheProjectsWindows_data()
{
    // As the build compiles them: a fault here would stop the build, a false one too.
    QTest::addColumn<QString>("base");
    QTest::addColumn<QStringList>("layers");
    QTest::addColumn<QStringList>("handlers");
    QTest::newRow("board") << "boardwindow/board.window" << QStringList() << QStringList();
    QTest::newRow("field grid") << "gridwindow/fieldgrid.window" << QStringList() << QStringList();
    QTest::newRow("plain grid") << "gridwindow/fieldgrid.window" << QStringList{"gridwindow/plaingrid.layer"} << QStringList();
    QTest::newRow("tool column") << "gridwindow/fieldgrid.window" << QStringList{"gridwindow/toolcolumn.layer"}
                                 << QStringList{"FormActivate"};
    // Two layers stacked in the order given, which is the order mergedWindow applies them.
    QTest::newRow("note line") << "gridwindow/fieldgrid.window"
                               << QStringList{"gridwindow/toolcolumn.layer", "gridwindow/noteline.layer"}
                               << QStringList{"FormActivate"};
    // A small window that uses every kind of reference and binding.
    QTest::newRow("small") << "" << QStringList() << QStringList{"FormActivate", "Button1Click"};
}

// Builds the window either from the inline text or from project files merged with their layers,
// failing on any read or merge error, then asks that validation report nothing and lists whatever
// it did report.
void ValidateTest::acceptsTheProjectsWindows()
{
    QFETCH(QString, base);
    QFETCH(QStringList, layers);
    QFETCH(QStringList, handlers);

    // Declared outside the macro because NO_DESCRIPTION_ERROR wraps its statement in its own do
    // and try scope.
    desc::Component window;
    if (base.isEmpty()) {
        // Binds both FormActivate and Button1Click, which is why its row lists both handlers.
        NO_DESCRIPTION_ERROR(window = desc::readWindowComponent("Form1: TForm1 {\n"
                                                       "  Menu = @MainMenu1;\n"
                                                       "  OnActivate = FormActivate();\n"
                                                       "  Color = 8454143;\n"
                                                       "  Font.Style = {fsBold, fsItalic};\n"
                                                       "  Button1: TButton { OnClick = Button1Click(); Align = alNone; }\n"
                                                       "  Memo1: TMemo { Lines = []; ScrollBars = ssBoth; }\n"
                                                       "  MainMenu1: TMainMenu {}\n"
                                                       "  PopupMenu1: TPopupMenu {}\n"
                                                       "}\n",
                                                       "t.window"));
    } else {
        NO_DESCRIPTION_ERROR(window = support::mergedWindow(base.toStdString(), support::toStd(layers)));
    }
    // Duplicate names in a row's list collapse into one entry here.
    std::set<std::string> names;
    for (const auto& h : handlers)
        names.insert(h.toStdString());
    // Faults go to the failure message through listed, so a failing row shows every fault at once.
    const auto faults = desc::validate(window, names);
    QVERIFY2(faults.empty(), qPrintable(listed(faults)));
}

// Columns: the whole description, the expected 1-based line and column of the fault, and a
// substring its message must contain.
void ValidateTest::reportsEachFaultAtItsPlace_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");

    // Each window holds exactly one fault, on its second line unless the fault needs two objects.
    const auto row = [](const char* tag, const QByteArray& body, int line, int column, const char* message) {
        QTest::newRow(tag) << QByteArray("Form1: TForm1 {\n") + body + "\n}\n" << line << column << QString(message);
    };
    row("unknown kind", "  Thing1: TThing {}", 2, 3, "unknown kind 'TThing' for 'Thing1'");
    row("setting the kind lacks", "  Timer1: TTimer { Caption = \"x\"; }", 2, 20, "TTimer has no setting 'Caption'");
    row("dotted setting the kind lacks", "  Timer1: TTimer { Font.Name = \"x\"; }", 2, 20, "TTimer has no setting 'Font.Name'");
    row("setting the window lacks", "  Text = \"x\";", 2, 3, "a window has no setting 'Text'");

    // A value of the wrong kind is reported at the value.
    row("integer given a string", "  Left = \"10\";", 2, 10, "'Left' takes an integer, not a string");
    row("boolean given an identifier", "  Button1: TButton { Visible = yes; }", 2, 32, "'Visible' takes true or false, not an identifier");
    row("string given an integer", "  Caption = 5;", 2, 13, "'Caption' takes a string, not an integer");
    row("string list given a string", "  Memo1: TMemo { Lines = \"x\"; }", 2, 26, "'Lines' takes a list of strings, not a string");
    row("event given a string", "  Button1: TButton { OnClick = \"x\"; }", 2, 32, "'OnClick' takes a handler binding");
    // Without the @ the value is a plain identifier, not a reference, and is reported at that
    // identifier.
    row("reference given an identifier", "  Menu = MainMenu1;\n  MainMenu1: TMainMenu {}", 2, 10, "'Menu' takes a reference");
    row("enumeration given a set", "  Panel1: TPanel { Align = {alBottom}; }", 2, 28, "'Align' takes an identifier, not a set");
    row("set given an identifier", "  Font.Style = fsBold;", 2, 16, "'Font.Style' takes a set of identifiers, not an identifier");
    row("colour given a string", "  Color = \"red\";", 2, 11, "'Color' takes a colour");
    row("colour of no name", "  Color = clPink;", 2, 11, "unknown colour 'clPink'");
    row("negative colour", "  Color = -1;", 2, 11, "cannot be negative");

    // Members an enumeration or a set does not have, at the member.
    row("enumeration member not allowed", "  Panel1: TPanel { Align = alMiddle; }", 2, 28,
        "'alMiddle' is not one of alNone, alBottom, alTop, alLeft, alRight, alClient for 'Align'");
    row("set member not allowed", "  Font.Style = {fsBold, fsWavy};", 2, 25,
        "'fsWavy' is not one of fsBold, fsItalic, fsUnderline, fsStrikeOut for 'Font.Style'");
    row("set member twice", "  Font.Style = {fsBold, fsBold};", 2, 25, "'fsBold' is named twice in the set");

    // Doubles: the second is the fault, and the message says where the first is.
    row("duplicate name", "  Button1: TButton {}\n  Button1: TEdit {}", 3, 3, "the name 'Button1' is already used at t.window:2:3");
    // The window's own name takes part in the name check, so the control is reported against the
    // window's head at 1:1.
    row("control named like the window", "  Form1: TButton {}", 2, 3, "the name 'Form1' is already used at t.window:1:1");
    row("window setting twice", "  Left = 1;\n  Left = 2;", 3, 3, "'Left' of 'Form1' is already set at t.window:2:3");
    row("control setting twice", "  Button1: TButton { Caption = \"a\"; Caption = \"b\"; }", 2, 37,
        "'Caption' of 'Button1' is already set at t.window:2:22");

    // Names that must resolve.
    row("reference to nothing", "  Menu = @MainMenu9;\n  MainMenu1: TMainMenu {}", 2, 10,
        "'Menu' refers to 'MainMenu9', which the window does not have");
    row("reference to the wrong kind", "  Menu = @PopupMenu1;\n  PopupMenu1: TPopupMenu {}", 2, 10,
        "'Menu' must refer to a TMainMenu, but 'PopupMenu1' is a TPopupMenu");
    row("handler the code lacks", "  Button1: TButton { OnClick = Button2Click(); }", 2, 32,
        "'OnClick' is bound to 'Button2Click', which the window's code does not define");

    // Values that must agree, each from the kind's defaults where not given, at the later of
    // the two the description gives; a value of the wrong type is its own fault and no more.
    row("position past the kind's own most", "  TrackBar1: TTrackBar { Position = 11; }", 2, 37,
        "'Position' (11) of 'TrackBar1' is greater than its 'Max' (10, by default)");
    row("position below a least given after it", "  ScrollBar1: TScrollBar { Position = 5; Min = 10; }", 2, 48,
        "'Position' (5) of 'ScrollBar1' is less than its 'Min' (10)");
    row("least above the most", "  ProgressBar1: TProgressBar { Max = 5; Min = 6; }", 2, 47,
        "'Min' (6) of 'ProgressBar1' is greater than its 'Max' (5)");
    row("most below the least, on a later line", "  ProgressBar1: TProgressBar { Min = 6;\n    Max = 5; }", 3, 11,
        "'Min' (6) of 'ProgressBar1' is greater than its 'Max' (5)");
    row("least above the default position", "  ScrollBar1: TScrollBar { Min = 1; }", 2, 34,
        "'Position' (0, by default) of 'ScrollBar1' is less than its 'Min' (1)");
    // Worked numbers: with Max 50 and PageSize 10 the most Position is 50 - 10 + 1 = 41, so 50 is
    // reported as past 41.
    row("position past what the scroll bar's page leaves", "  ScrollBar1: TScrollBar { Max = 50; PageSize = 10; Position = 50; }", 2,
        64, "'Position' (50) of 'ScrollBar1' is past 41, the most its 'PageSize' (10) leaves of its 'Max' (50)");
    row("a track bar's page leaves all of its range; a scroll bar's one past it",
        "  TrackBar1: TTrackBar { PageSize = 5; Position = 10; }\n  ScrollBar1: TScrollBar { Max = 50; PageSize = 10; Position = 42; }", 3,
        64, "'Position' (42) of 'ScrollBar1' is past 41");
    row("position given a string is no relation", "  TrackBar1: TTrackBar { Position = \"11\"; }", 2, 37,
        "'Position' takes an integer, not a string");
    // Two items allow indexes 0 and 1; -1 is allowed too, as an agreeing row below shows.
    row("item index past the items", "  ListBox1: TListBox { Items = [\"a\", \"b\"]; ItemIndex = 2; }", 2, 56,
        "'ItemIndex' (2) of 'ListBox1' is past its 'Items' (2 items), which it counts from 0");
    row("item index where there are no items", "  ComboBox1: TComboBox { ItemIndex = 0; }", 2, 38,
        "'ItemIndex' (0) of 'ComboBox1' is past its 'Items' (0 items, by default)");
    row("items given after the index they miss", "  RadioGroup1: TRadioGroup { ItemIndex = 1; Items = [\"only\"]; }", 2, 53,
        "'ItemIndex' (1) of 'RadioGroup1' is past its 'Items' (1 item), which it counts from 0");
    row("item index below none", "  ListBox1: TListBox { ItemIndex = -2; }", 2, 36,
        "'ItemIndex' (-2) of 'ListBox1' is below -1, which chooses no item");
    row("grayed where not allowed", "  CheckBox1: TCheckBox { State = cbGrayed; }", 2, 34,
        "'State' (cbGrayed) of 'CheckBox1' needs its 'AllowGrayed' (false, by default) to be true");
    row("grayed, then not allowed", "  CheckBox1: TCheckBox { State = cbGrayed; AllowGrayed = false; }", 2, 58,
        "'State' (cbGrayed) of 'CheckBox1' needs its 'AllowGrayed' (false) to be true");
    row("checked and a state", "  CheckBox1: TCheckBox { Checked = true; State = cbChecked; }", 2, 50,
        "'Checked' and 'State' of 'CheckBox1' both say whether it is checked: give one of them");
    row("a state, then checked", "  CheckBox1: TCheckBox { State = cbUnchecked; Checked = false; }", 2, 57,
        "'Checked' and 'State' of 'CheckBox1' both say whether it is checked");
    row("label for a picture", "  Label1: TLabel { FocusControl = @Image1; }\n  Image1: TImage {}", 2, 35,
        "'FocusControl' of 'Label1' refers to 'Image1', a TImage, which cannot take the focus");
    row("label for a label", "  Label1: TLabel { FocusControl = @Label2; }\n  Label2: TLabel {}", 2, 35,
        "'FocusControl' of 'Label1' refers to 'Label2', a TLabel, which cannot take the focus");
    row("label for a group box", "  Label1: TLabel { FocusControl = @GroupBox1; }\n  GroupBox1: TGroupBox {}", 2, 35,
        "refers to 'GroupBox1', a TGroupBox, which cannot take the focus");
    row("label for a timer", "  Label1: TLabel { FocusControl = @Timer1; }\n  Timer1: TTimer {}", 2, 35,
        "refers to 'Timer1', a TTimer, which cannot take the focus");
    row("label for itself", "  Label1: TLabel { FocusControl = @Label1; }", 2, 35,
        "'Label1' cannot be its own 'FocusControl'");
    // Yes sets both Default and Cancel, but only Default is doubled, so one fault comes at the
    // value of Yes's Default, column 28.
    row("a second default button", "  OK: TButton { Default = true; }\n  Yes: TButton { Default = true; Cancel = true; }", 3, 28,
        "'Yes' is a second button of 'Default' = true, but a window has one, 'OK' at t.window:2:3");
    // Here Default is true only on Back, while Cancel is true on both No and Back, so the single
    // fault is Back's Cancel value at column 44.
    row("a second cancel button", "  No: TButton { Cancel = true; Default = false; }\n  Back: TButton { Default = true; Cancel = true; }", 3,
        44, "'Back' is a second button of 'Cancel' = true, but a window has one, 'No' at t.window:2:3");
    row("password of two characters", "  Edit1: TEdit { PasswordChar = \"**\"; }", 2, 33,
        "'PasswordChar' of 'Edit1' is '**', but it is one character or none");
    // A four-byte UTF-8 sequence; the three-byte one among the agreeing rows below passes.
    row("password past sixteen bits", "  Edit1: TEdit { PasswordChar = \"\xf0\x9f\x94\x91\"; }", 2, 33,
        "'PasswordChar' of 'Edit1' is '\xf0\x9f\x94\x91', which lies past the characters an edit box masks its text with");

    // What the window system cannot take: X11 keeps positions and sizes in 16 bits, and Qt
    // would clamp the window without a word.
    row("window wider than the window system takes", "  Width = 2000000000;", 2, 11,
        "'Width' is 2000000000, outside the sizes the window system takes, 0 to 32767");
    row("window left of the least position", "  Left = -32769;", 2, 10,
        "'Left' is -32769, outside the positions the window system takes, -32768 to 32767");
    // Worked numbers: 8192 * 8192 = 67,108,864 pixels. 32767 * 2048 = 67,106,816 fits, but 32767 *
    // 2049 = 67,139,583 does not, and the fault lands on Height, the later of the two settings.
    row("window of more pixels than its picture may take", "  Width = 32767;\n  Height = 2049;", 3, 12,
        "'Form1' is 32767 by 2049 pixels, but a window holds at most 8192 by 8192");
    row("control of negative height", "  Edit1: TEdit { Height = -1; }", 2, 27,
        "'Height' is -1, outside the sizes the window system takes, 0 to 32767");
    row("control below the greatest position", "  Edit1: TEdit { Top = 32768; }", 2, 24,
        "'Top' is 32768, outside the positions the window system takes, -32768 to 32767");
    row("font taller than a window", "  Font.Height = -2147483648;", 2, 17,
        "'Font.Height' is -2147483648, outside the font heights a window can show, -32767 to 32767");
    row("chart's footer font taller than a window", "  Chart1: TChart { Foot.Font.Height = 40000; }", 2, 39,
        "'Foot.Font.Height' is 40000, outside the font heights a window can show");
    // A quote of input is cut to a readable length: this path is 4,001 bytes long.
    row("setting of a very long path", "  Edit1: TEdit { " + QByteArray("Foo.").repeated(1000) + "x = 1; }", 2, 18,
        "TEdit has no setting '" + QByteArray("Foo.").repeated(15) + "\xe2\x80\xa6'");

    // Shape.
    row("child inside a control", "  Button1: TButton {\n    Edit1: TEdit {}\n  }", 3, 5, "'Button1' is a TButton, which holds no child objects");
    // As many controls as a window holds, and one more, which is the fault; timers are no controls.
    QByteArray many;
    // kMostControls + 1 bevels lie between two timers, so the last bevel is on line kMostControls
    // + 3. The message states 16384 and 16385 outright, so this row also holds kMostControls to
    // 16384.
    for (std::size_t i = 1; i <= desc::kMostControls + 1; ++i)
        many += "  Bevel" + QByteArray::number(qulonglong(i)) + ": TBevel {}\n";
    row("one control past the most a window holds", "  Timer1: TTimer {}\n" + many + "  Timer2: TTimer {}",
        int(desc::kMostControls) + 3, 3, "'Bevel16385' is the window's control number 16385, but a window holds at most 16384");
    // As deep as a window nests, and a level more, at the object that goes past; pages count as
    // levels of their own. The window's own controls lie one deep.
    row("control nested one past the most deep", nested(std::vector<Holder>(32, Holder::Panel), "Button1: TButton {}"), 34, 67,
        "'Button1' is nested 33 deep, but a window nests at most 32 deep");
    std::vector<Holder> mixed(15, Holder::Page);
    mixed.push_back(Holder::GroupBox);
    row("page nested one past the most deep",
        nested(mixed, "PageControl99: TPageControl {\n  TabSheet99: TTabSheet { Button1: TButton {} }\n}"), 34, 67,
        "'TabSheet99' is nested 33 deep, but a window nests at most 32 deep");
    // The count is the window's, wherever the controls lie: 31 panels and 16,353 bevels in the
    // innermost are as many as a window holds.
    row("one control past the most a window holds, deep inside",
        nested(std::vector<Holder>(31, Holder::Panel), bevels(int(desc::kMostControls) - 31 + 1)), 2 + 31 + 16353, 65,
        "'Bevel16354' is the window's control number 16385, but a window holds at most 16384");
    // A menu item's shortcut: a key that is no key, a key taken twice in one window however it
    // is spelt, popup menus included, and the keys the toolkit keeps; each at the text.
    const QByteArray item = "  MainMenu1: TMainMenu { Item1: TMenuItem { ShortCut = ";
    // The prefix item is 55 characters, so every shortcut value in these rows starts at column 56.
    row("shortcut of an unknown key", item + "\"Ctrl+Foo\"; } }", 2, 56,
        "'ShortCut' of 'Item1': unknown key \"Foo\" in \"Ctrl+Foo\"");
    row("shortcut of no key", item + "\"Ctrl+Shift\"; } }", 2, 56, "'ShortCut' of 'Item1': no key in \"Ctrl+Shift\"");
    // "ctrl+s" matches "Ctrl+S" whatever the letter case, and the message spells the key as the
    // first use gave it.
    row("shortcut twice in one menu", item + "\"Ctrl+S\"; }\n    Item2: TMenuItem { ShortCut = \"ctrl+s\"; } }", 3, 35,
        "the shortcut 'Ctrl+S' of 'Item2' is already used at t.window:2:56");
    row("shortcut of a submenu's item and a top item's",
        item + "\"Shift+F5\";\n    Item2: TMenuItem { ShortCut = \"Shift+F5\"; } } }", 3, 35,
        "the shortcut 'Shift+F5' of 'Item2' is already used at t.window:2:56");
    // Different spellings and orders of the same keys, one in the main menu and one in a popup
    // menu, still count as one shortcut.
    row("shortcut of the main menu's and of a popup menu's", item + "\"Ctrl+Alt+Del\"; } }\n"
        "  PopupMenu1: TPopupMenu { Item2: TMenuItem { ShortCut = \"Alt+Ctrl+Delete\"; } }", 3, 58,
        "the shortcut 'Ctrl+Alt+Del' of 'Item2' is already used at t.window:2:56");
    row("shortcut of two popup menus'", "  PopupMenu1: TPopupMenu { Item1: TMenuItem { ShortCut = \"F2\"; } }\n"
        "  PopupMenu2: TPopupMenu { Item2: TMenuItem { ShortCut = \"F2\"; } }", 3, 58,
        "the shortcut 'F2' of 'Item2' is already used at t.window:2:58");
    // Each entry is a key the toolkit keeps and the message its use as a shortcut must give.
    const struct {
        const char* key;
        const char* message;
    } kept[] = {
        {"Tab", "\"Tab\" is kept by the toolkit: it moves the focus"},
        {"Shift+Tab", "\"Shift+Tab\" is kept by the toolkit: it moves the focus back"},
        {"F10", "\"F10\" is kept by the toolkit: it highlights the menu bar"},
        {"Shift+F10", "\"Shift+F10\" is kept by the toolkit: it opens the popup menu"},
        {"Menu", "\"Menu\" is kept by the toolkit: it opens the popup menu"},
        {"Alt", "\"Alt\" alone highlights the menu bar and is no shortcut"},
    };
    for (const auto& k : kept)
        QTest::addRow("shortcut the toolkit keeps: %s", k.key)
            << "Form1: TForm1 {\n" + item + "\"" + k.key + "\"; } }\n}\n" << 2 << 56 << QString(k.message);
    // The fault here lies on the window's own head, at 1:1.
    QTest::newRow("window of a control kind") << QByteArray("Form1: TButton {\n}\n") << 1 << 1
                                              << QString("the window's kind 'TButton' is a toolkit class");
}

// Every row must give exactly one diagnostic, with the expected text in its message, the exact
// line and column, and the file name the text was read under.
void ValidateTest::reportsEachFaultAtItsPlace()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, message);

    std::vector<desc::Diagnostic> faults;
    NO_DESCRIPTION_ERROR(faults = faultsOf(text));
    QVERIFY2(faults.size() == 1, qPrintable("expected one fault, got" + listed(faults)));
    const desc::Diagnostic& d = faults[0];
    QVERIFY2(q(d.message).contains(message), qPrintable(q(d.toString())));
    QCOMPARE(d.pos.line, line);
    QCOMPARE(d.pos.column, column);
    // Checked before the dereference in the next comparison.
    QVERIFY(d.pos.file);
    QCOMPARE(q(*d.pos.file), QString("t.window"));
}

void ValidateTest::reportsEveryFaultInDescriptionOrder()
{
    // The build log lists faults as they come; an editor walks them top to bottom.
    std::vector<desc::Diagnostic> faults;
    NO_DESCRIPTION_ERROR(faults = faultsOf("Form1: TForm1 {\n"
                                           "  Text = \"x\";\n"
                                           "  Button1: TButton {}\n"
                                           "  Button1: TButton {\n"
                                           "    Left = \"1\";\n"
                                           "  }\n"
                                           "  Timer1: TTimer { Interval = 10; OnTimer = Gone(); }\n"
                                           "  Panel1: TPanel {\n"
                                           "    Timer1: TTimer {}\n"
                                           "  }\n"
                                           "}\n"));
    QList<int> lines;
    for (const auto& f : faults)
        lines << f.pos.line;
    QVERIFY2(lines == QList<int>({2, 4, 5, 7, 9, 9}), qPrintable(listed(faults)));
    // Inside a control that may hold nothing, a double name is still a double.
    QVERIFY2(q(faults.back().message).contains("the name 'Timer1' is already used at t.window:7:3"), qPrintable(listed(faults)));
}

// Every kind that is visual and has a Width setting is placed at 0,0 with its default size. Every
// other kind must have a default size of 0 by 0. The whole window must then validate without a
// fault.
void ValidateTest::takesEveryKindAtItsDefaultSize()
{
    // What a designer places: a control of each visual kind at the size its row gives.
    std::string text = "Form1: TForm1 {\n  Width = 800;\n  Height = 600;\n";
    int placed = 0;
    for (const auto& kind : desc::kinds()) {
        const auto size = kind.defaultSize;
        // Pages take their bounds from their page control.
        if (!kind.visual() || !kind.setting(desc::SettingId::Width)) {
            QVERIFY2(size.width == 0 && size.height == 0, kind.name.data());
            continue;
        }
        QVERIFY2(size.width > 0 && size.height > 0, kind.name.data());
        const std::string name = "Placed" + std::to_string(++placed);
        text += "  " + name + ": " + std::string(kind.name) + " { Left = 0; Top = 0; Width = " + std::to_string(size.width)
            + "; Height = " + std::to_string(size.height) + "; }\n";
    }
    text += "}\n";
    // Guards against a kinds table that places nothing, which would pass with no faults by
    // default.
    QVERIFY(placed > 0);
    const auto faults = faultsOf(QByteArray::fromStdString(text));
    QVERIFY2(faults.empty(), qPrintable(listed(faults)));
}

// Rows from kRanges at their four ends, the window area at its limit, pairs of settings that agree
// at their edges, and depth and count at the greatest a window takes.
void ValidateTest::takesEachRangeToItsEndsAndNoFurther_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("fault");  // empty where the window is valid

    const auto window = [](const QByteArray& body) { return "Form1: TForm1 {\n" + body + "\n}\n"; };
    for (const RangedSetting& r : kRanges) {
        // Used only in the row's tag: the text before the first colon, such as "MainMenu1" for the
        // nested menu item head, or Form1 for the window.
        const QString where = r.object ? QString(r.object).section(':', 0, 0) : QStringLiteral("Form1");
        const struct {
            qint64 value;
            bool inside;
        } ends[] = {{r.least, true}, {r.least - 1, false}, {r.most, true}, {r.most + 1, false}};
        for (const auto& end : ends) {
            const QByteArray setting = QByteArray(r.path) + " = " + QByteArray::number(end.value) + ";";
            const QByteArray object(r.object);
            // Closes each "{" inside the object's head plus the one this setting line opens.
            // "MainMenu1: TMainMenu { Item1: TMenuItem" holds one, so two " }" follow.
            const QByteArray body =
                r.object ? "  " + object + " { " + setting + QByteArray(" }").repeated(object.count('{') + 1) : "  " + setting;
            // Past 32 bits the reader refuses the number before any range is asked (ReaderTest).
            if (end.value < std::numeric_limits<qint32>::min() || end.value > std::numeric_limits<qint32>::max())
                continue;
            // Built from the table, so the range and phrase in the message are checked in full;
            // for Left at -32769 it reads "'Left' is -32769, outside the positions the window
            // system takes, -32768 to 32767".
            const QString fault = end.inside ? QString()
                                             : QStringLiteral("'%1' is %2, outside the %3, %4 to %5")
                                                   .arg(r.path).arg(end.value).arg(r.what).arg(r.least).arg(r.most);
            // Tags such as "Left of Form1 at 32768", unique because each path, object and end
            // value differ.
            QTest::addRow("%s of %s at %lld", r.path, qPrintable(where), static_cast<long long>(end.value)) << window(body) << fault;
        }
    }

    // The window's area: as many pixels as a square of 8192, in any shape, and not one more.
    const auto area = [&](int width, int height, bool inside) {
        const QString fault = inside ? QString()
                                     : QStringLiteral("'Form1' is %1 by %2 pixels, but a window holds at most 8192 by 8192").arg(width).arg(height);
        QTest::addRow("a window of %d by %d", width, height)
            << window("  Width = " + QByteArray::number(width) + ";\n  Height = " + QByteArray::number(height) + ";") << fault;
    };
    area(8192, 8192, true);
    area(8192, 8193, false);
    area(8193, 8192, false);
    area(32767, 2048, true);
    area(32767, 2049, false);
    // A zero width with the greatest height has an area of zero and passes.
    area(0, 32767, true);

    // Values that agree, at the ends of what they allow each other (their faults above).
    const auto agree = [&](const char* tag, const QByteArray& body) { QTest::newRow(tag) << window(body) << QString(); };
    agree("position at the kind's own most", "  TrackBar1: TTrackBar { Position = 10; }");
    agree("position at a negative least", "  ScrollBar1: TScrollBar { Min = -5; Position = -5; }");
    agree("least at the most", "  ProgressBar1: TProgressBar { Min = 7; Max = 7; Position = 7; }");
    agree("item index at the last item", "  ListBox1: TListBox { Items = [\"a\", \"b\"]; ItemIndex = 1; }");
    agree("item index of none without items", "  ComboBox1: TComboBox { ItemIndex = -1; }");
    agree("grayed where allowed", "  CheckBox1: TCheckBox { AllowGrayed = true; State = cbGrayed; }");
    agree("checked alone", "  CheckBox1: TCheckBox { Checked = true; }");
    agree("label for an edit box", "  Label1: TLabel { FocusControl = @Edit1; }\n  Edit1: TEdit {}");
    // Passes where the four-byte character of the fault rows does not.
    agree("password of one character of three bytes", "  Edit1: TEdit { PasswordChar = \"\xe2\x80\xa2\"; }");
    agree("password of none", "  Edit1: TEdit { PasswordChar = \"\"; }");

    // How deep a window nests, with each kind that holds controls, and as many controls as a
    // window holds along the way; a level deeper is a fault at its place (above).
    const auto deep = [&](const char* tag, const std::vector<Holder>& levels, const QByteArray& inner) {
        QTest::newRow(tag) << window(nested(levels, inner)) << QString();
    };
    deep("panels as deep as a window nests", std::vector<Holder>(31, Holder::Panel), "Button1: TButton {}");
    deep("group boxes as deep as a window nests", std::vector<Holder>(31, Holder::GroupBox), "Button1: TButton {}");
    // Sixteen pages make 32 levels, and the empty inner leaves only a line of spaces in the
    // innermost page.
    deep("pages as deep as a window nests", std::vector<Holder>(16, Holder::Page), "");
    // Thirty-one group boxes and 16384 - 31 = 16,353 bevels make exactly kMostControls controls.
    deep("as many controls as a window holds, as deep as it nests", std::vector<Holder>(31, Holder::GroupBox),
         bevels(int(desc::kMostControls) - 31));
}

// A read error fails through the macro. An empty fault demands no diagnostics; otherwise exactly
// one whose message contains the expected text, with the place left unchecked.
void ValidateTest::takesEachRangeToItsEndsAndNoFurther()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, fault);

    std::vector<desc::Diagnostic> faults;
    NO_DESCRIPTION_ERROR(faults = faultsOf(text));
    if (fault.isEmpty()) {
        QVERIFY2(faults.empty(), qPrintable(listed(faults)));
        return;
    }
    QVERIFY2(faults.size() == 1, qPrintable("expected one fault, got" + listed(faults)));
    QVERIFY2(q(faults[0].message).contains(fault), qPrintable(listed(faults)));
}

// Every setting with a range in desc::settings() must have a row in kRanges with the same path.
// Any object's row counts, so a path given once covers every kind that takes it.
void ValidateTest::everyRangeOfTheTableIsTakenToItsEnds()
{
    // A setting given a range later is held to its ends above too.
    for (const desc::SettingRow& setting : desc::settings()) {
        if (!setting.range)
            continue;
        const bool held = std::any_of(std::begin(kRanges), std::end(kRanges), [&](const RangedSetting& r) { return r.path == setting.path; });
        QVERIFY2(held, qPrintable(q(std::string(setting.path)) + " has a range that no case takes to its ends"));
    }
}

QTEST_APPLESS_MAIN(ValidateTest)
#include "ValidateTest.moc"
