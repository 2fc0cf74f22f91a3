#pragma once

// A window as plain data: what the plain-Qt program compiles in and the loader's .ui file holds.
// The generator fills it from a merged description; nothing here parses anything at run time.
//
// And the one place of the benchmark that knows the kinds: the plain-Qt peer of each kind of the
// table of kinds (description/Table.h), by its KindId. The generator, the two peers and the
// check of the three programs take a kind's peer from here, and a kind without a row fails the
// benchmark's build. The Qt half is compiled only where Qt Widgets is, as QtTest's widget
// helpers are: the generator stays a Qt-free tool.

#include "description/Kinds.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace layout {

// Panel bevel cuts, as the panel draws them.
enum class Cut { None, Lowered, Raised };

struct Control {
    desc::KindId kind;
    const char* name;
    int left, top, width, height;
    const char* text;  // caption, edit text, memo lines or chart title, lines joined by '\n'
    bool checked;
    bool enabled;
    bool visible;
    int dock;          // 0, or the place among the controls docked to the bottom, from 1
    bool firstFocus;   // the first tab stop, which takes the focus when the window first activates
    // Chart walls as 0xRRGGBB; panel cuts; bevel look.
    std::uint32_t leftWall, bottomWall;
    Cut outer, inner;
    bool raised, frame;
    // The index in kControls of the control this one lies in, or -1 for the window. A control
    // inside a group box is placed in its client area, below the caption, as the toolkit does.
    int parent;
    // Lists: items joined by '\n' (a status bar's are its panels' texts) and the chosen one.
    const char* items;
    int itemIndex;
    int columns;        // a radio group's
    const char* widths; // a status bar's panels' widths, joined by ','; -1 for the last that fills
    // Bars: range, position and steps, and which way they lie.
    int min, max, position, smallChange, largeChange, pageSize;
    bool vertical;
    bool listStyle;     // a combo box that only picks from its list
    bool isDefault, isCancel;
    const char* password;   // an edit box's character that shows in place of each one typed
    const char* buddy;      // the control a label's mnemonic focuses, by name
    const char* picture;    // an image's file, a resource path of the peers
    int fontPixels;         // 0 for the parent's font
    bool bold;
};

struct Form {
    const char* name;
    const char* caption;
    int left, top, width, height;
    const char* fontName;
    int fontPixels;
    int widenOnActivate;  // 0, or the outer width the window takes when it first activates
};

// The kinds the peers draw, by the names the generated tables and the check's dumps give them.
namespace Kind {
inline constexpr desc::KindId Radio = desc::KindId::TRadioButton;
inline constexpr desc::KindId Button = desc::KindId::TButton;
inline constexpr desc::KindId Edit = desc::KindId::TEdit;
inline constexpr desc::KindId Memo = desc::KindId::TMemo;
inline constexpr desc::KindId Chart = desc::KindId::TChart;
inline constexpr desc::KindId Panel = desc::KindId::TPanel;
inline constexpr desc::KindId Bevel = desc::KindId::TBevel;
inline constexpr desc::KindId Image = desc::KindId::TImage;
inline constexpr desc::KindId Speed = desc::KindId::TSpeedButton;
inline constexpr desc::KindId GroupBox = desc::KindId::TGroupBox;
inline constexpr desc::KindId Label = desc::KindId::TLabel;
inline constexpr desc::KindId CheckBox = desc::KindId::TCheckBox;
inline constexpr desc::KindId ComboBox = desc::KindId::TComboBox;
inline constexpr desc::KindId ListBox = desc::KindId::TListBox;
inline constexpr desc::KindId RadioGroup = desc::KindId::TRadioGroup;
inline constexpr desc::KindId ScrollBar = desc::KindId::TScrollBar;
inline constexpr desc::KindId TrackBar = desc::KindId::TTrackBar;
inline constexpr desc::KindId ProgressBar = desc::KindId::TProgressBar;
inline constexpr desc::KindId StatusBar = desc::KindId::TStatusBar;
// Drawn by the status bar's peer, not a widget of its own.
inline constexpr desc::KindId StatusPanel = desc::KindId::TStatusPanel;
}  // namespace Kind

// A row's kind and its name, spelt once so that the two cannot part.
#define LAYOUT_PEER(name) Kind::name, #name

// How many kinds the table of kinds has.
inline constexpr std::size_t kKinds = 0
#define LAYOUT_COUNT_KIND(kind, ...) +1
    DESC_KINDS(LAYOUT_COUNT_KIND)
#undef LAYOUT_COUNT_KIND
    ;

// Rows written in any order, found by their kind. Evaluated where the tables below are made, so
// that a kind with no row, or with two, stops the build there.
template <class Row, std::size_t N>
constexpr std::array<Row, kKinds> byKind(const Row (&rows)[N])
{
    std::array<Row, kKinds> out{};
    std::array<bool, kKinds> given{};
    for (const Row& row : rows) {
        const auto at = static_cast<std::size_t>(row.kind);
        if (given[at])
            throw "a kind has two rows";
        given[at] = true;
        out[at] = row;
    }
    for (const bool g : given)
        if (!g)
            throw "a kind of description/Table.h has no row here";
    return out;
}

// The properties a .ui file sets on a widget, as the generator writes them.
class UiProperties {
public:
    virtual void text(const char* name, const std::string& value) = 0;
    virtual void boolean(const char* name, bool value) = 0;
    virtual void number(const char* name, long long value) = 0;
    virtual void enumeration(const char* name, const char* value) = 0;
    virtual void color(const char* name, std::uint32_t rgb) = 0;
    virtual void lines(const char* name, std::span<const std::string> lines) = 0;
    virtual void cstring(const char* name, const std::string& value) = 0;
    // A resource path's picture.
    virtual void pixmap(const char* name, const std::string& path) = 0;
    // A property Qt's class does not have, which the peers' rules read (benchmark/common/Rules.h).
    virtual void mark(const char* name, long long value) = 0;
    // A combo or list box's items, '\n' between them.
    virtual void items(const std::string& joined) = 0;
    // A radio group's buttons, in a grid of `columns` filled one column after the other.
    virtual void radios(const std::string& joined, int checked, int columns) = 0;

protected:
    ~UiProperties() = default;
};

// Whose class a peer's widget is: Qt's own, or one of the benchmark's custom-painted widgets
// (benchmark/common/Painted.h), which a .ui file lists as custom widgets.
enum class Widget { Qts, Painted };

struct Peer {
    desc::KindId kind;
    const char* name;  // as Kind names it; nullptr for the kinds the peers draw nothing for
    const char* uiClass;
    Widget widget;
    // What the .ui file sets beyond the place and the states every control has; `lines` are
    // the text's lines as the description gives them.
    void (*ui)(UiProperties& u, const Control& c, std::span<const std::string> lines);
};

// The order of the rows is the order of the .ui file's custom widgets.
inline constexpr Peer kPeerRows[] = {
    {LAYOUT_PEER(Radio), "QRadioButton", Widget::Qts,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         u.text("text", c.text);
         u.boolean("checked", c.checked);
         u.boolean("autoExclusive", false);
         u.enumeration("focusPolicy", "Qt::ClickFocus");
     }},
    {LAYOUT_PEER(Button), "QPushButton", Widget::Qts,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         u.text("text", c.text);
         u.boolean("autoDefault", false);
         if (c.isDefault)
             u.boolean("default", true);
         if (c.isCancel)
             u.mark("benchCancel", 1);
         u.enumeration("focusPolicy", "Qt::ClickFocus");
     }},
    {LAYOUT_PEER(Edit), "QLineEdit", Widget::Qts,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         u.text("text", c.text);
         u.number("maxLength", 2147483647);
         if (*c.password)
             u.enumeration("echoMode", "QLineEdit::Password");
         u.enumeration("focusPolicy", "Qt::ClickFocus");
     }},
    {LAYOUT_PEER(Memo), "QPlainTextEdit", Widget::Qts,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         const std::string text = c.text;
         u.text("plainText", text.empty() ? text : text + "\n");
         u.boolean("tabChangesFocus", true);
         u.enumeration("horizontalScrollBarPolicy", "Qt::ScrollBarAlwaysOff");
         u.enumeration("verticalScrollBarPolicy", "Qt::ScrollBarAlwaysOff");
         u.enumeration("focusPolicy", "Qt::ClickFocus");
     }},
    {LAYOUT_PEER(Chart), "BenchChart", Widget::Painted,
     [](UiProperties& u, const Control& c, std::span<const std::string> lines) {
         u.lines("title", lines);
         u.color("leftWall", c.leftWall);
         u.color("bottomWall", c.bottomWall);
     }},
    {LAYOUT_PEER(Panel), "BenchPanel", Widget::Painted,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         u.text("caption", c.text);
         u.number("outerCut", int(c.outer));
         u.number("innerCut", int(c.inner));
     }},
    {LAYOUT_PEER(Bevel), "BenchBevel", Widget::Painted,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         u.boolean("raised", c.raised);
         u.boolean("frame", c.frame);
     }},
    // A label that shows the picture, of a class of its own so that it is not taken for a
    // label of text; with no picture the window shows through it.
    {LAYOUT_PEER(Image), "BenchImage", Widget::Painted,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         if (*c.picture)
             u.pixmap("pixmap", c.picture);
     }},
    {LAYOUT_PEER(Speed), "BenchSpeedButton", Widget::Painted,
     [](UiProperties& u, const Control& c, std::span<const std::string>) { u.text("caption", c.text); }},
    {LAYOUT_PEER(Label), "QLabel", Widget::Qts,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         u.text("text", c.text);
         u.enumeration("alignment", "Qt::AlignLeft|Qt::AlignTop");
         if (*c.buddy)
             u.cstring("buddy", c.buddy);
     }},
    {LAYOUT_PEER(CheckBox), "QCheckBox", Widget::Qts,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         u.text("text", c.text);
         u.boolean("checked", c.checked);
     }},
    {LAYOUT_PEER(ComboBox), "QComboBox", Widget::Qts,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         u.boolean("editable", !c.listStyle);
         u.items(c.items);
         u.number("currentIndex", c.itemIndex);
     }},
    {LAYOUT_PEER(ListBox), "QListWidget", Widget::Qts,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         u.items(c.items);
         u.number("currentRow", c.itemIndex);
     }},
    // Before the group box: both are Qt's group box, and a radio group is the one that holds
    // its buttons itself.
    {LAYOUT_PEER(RadioGroup), "QGroupBox", Widget::Qts,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         u.text("title", c.text);
         u.radios(c.items, c.itemIndex, c.columns);
     }},
    {LAYOUT_PEER(GroupBox), "QGroupBox", Widget::Qts,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         u.text("title", c.text);
         u.mark("benchClient", 1);
     }},
    {LAYOUT_PEER(ScrollBar), "QScrollBar", Widget::Qts,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         u.enumeration("orientation", c.vertical ? "Qt::Vertical" : "Qt::Horizontal");
         u.number("minimum", c.min);
         u.number("maximum", c.max);
         u.number("value", c.position);
         u.number("singleStep", c.smallChange);
         u.number("pageStep", c.largeChange);
     }},
    {LAYOUT_PEER(TrackBar), "QSlider", Widget::Qts,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         u.enumeration("orientation", c.vertical ? "Qt::Vertical" : "Qt::Horizontal");
         u.number("minimum", c.min);
         u.number("maximum", c.max);
         u.number("value", c.position);
         u.number("singleStep", c.smallChange);
         u.number("pageStep", c.pageSize);
         u.enumeration("tickPosition", "QSlider::TicksBelow");
         u.number("tickInterval", 1);
     }},
    {LAYOUT_PEER(ProgressBar), "QProgressBar", Widget::Qts,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         u.number("minimum", c.min);
         u.number("maximum", c.max);
         u.number("value", c.position);
         u.boolean("textVisible", false);
     }},
    {LAYOUT_PEER(StatusBar), "BenchStatusBar", Widget::Painted,
     [](UiProperties& u, const Control& c, std::span<const std::string>) {
         u.text("panels", c.items);
         u.text("widths", c.widths);
     }},
    // The form is the window itself; the others show nothing a peer would draw as long as they
    // hold nothing (a menu with items shows a bar).
    {desc::KindId::TForm, nullptr, nullptr, Widget::Qts, nullptr},
    {desc::KindId::TTimer, nullptr, nullptr, Widget::Qts, nullptr},
    {desc::KindId::TMainMenu, nullptr, nullptr, Widget::Qts, nullptr},
    {desc::KindId::TPopupMenu, nullptr, nullptr, Widget::Qts, nullptr},
    // The kinds the peers have no widget for yet. bench_layout refuses a window that holds one,
    // or anything inside a component other than a group box, rather than measure a window with
    // parts left out.
    {desc::KindId::TPageControl, nullptr, nullptr, Widget::Qts, nullptr},
    {desc::KindId::TTabSheet, nullptr, nullptr, Widget::Qts, nullptr},
    {desc::KindId::TMenuItem, nullptr, nullptr, Widget::Qts, nullptr},
    // A status bar's panels are drawn by the status bar's peer, which bench_layout gives them.
    {Kind::StatusPanel, nullptr, nullptr, Widget::Qts, nullptr},
};
inline constexpr auto kPeers = byKind(kPeerRows);

constexpr const Peer& peer(desc::KindId kind)
{
    return kPeers[static_cast<std::size_t>(kind)];
}

#undef LAYOUT_PEER

// The rows of the peers' widgets, found by their kind: the build fails here where a kind the
// peers draw has no row, or two, or a kind they do not draw has one.
template <class Row, std::size_t N>
constexpr std::array<Row, kKinds> byPeer(const Row (&rows)[N])
{
    std::array<Row, kKinds> out{};
    std::array<bool, kKinds> given{};
    for (const Row& row : rows) {
        const auto at = static_cast<std::size_t>(row.kind);
        if (given[at] || !kPeers[at].name)
            throw "a row for a kind the peers do not draw, or a second row";
        given[at] = true;
        out[at] = row;
    }
    for (std::size_t at = 0; at < kKinds; ++at)
        if (kPeers[at].name && !given[at])
            throw "a kind the peers draw has no row here";
    return out;
}

}  // namespace layout

#ifdef QT_WIDGETS_LIB

#include "benchmark/common/Painted.h"
#include "benchmark/common/Probe.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollBar>
#include <QShortcut>
#include <QSlider>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <optional>

namespace layout {

inline QColor rgb(std::uint32_t c)
{
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
}

// How the peers make each kind's widget. Only the peers use this, and only they link the
// custom-painted widgets.
struct Making {
    desc::KindId kind;
    // The plain program's, as a person writes it by hand: the class and what it sets beyond the
    // place, the name and the states every control has.
    QWidget* (*create)(const Control& c, const QString& text, QWidget* parent);
    // The loader's for the custom-painted widgets, which QUiLoader does not know.
    QWidget* (*custom)(QWidget* parent);
    // What the loader sets on a widget QUiLoader made that a .ui file cannot state.
    void (*loaded)(QWidget* w);
};

inline constexpr Making kMakingRows[] = {
    {Kind::Radio,
     [](const Control& c, const QString& text, QWidget* parent) -> QWidget* {
         auto* r = new QRadioButton(text, parent);
         r->setAutoExclusive(false);
         r->setFocusPolicy(Qt::ClickFocus);
         r->setChecked(c.checked);
         return r;
     },
     nullptr, nullptr},
    {Kind::Button,
     [](const Control& c, const QString& text, QWidget* parent) -> QWidget* {
         auto* b = new QPushButton(text, parent);
         b->setAutoDefault(false);
         b->setDefault(c.isDefault);
         if (c.isCancel)
             b->setProperty("benchCancel", 1);
         b->setFocusPolicy(Qt::ClickFocus);
         return b;
     },
     nullptr, nullptr},
    {Kind::Edit,
     [](const Control& c, const QString& text, QWidget* parent) -> QWidget* {
         auto* e = new QLineEdit(text, parent);
         e->setMaxLength(std::numeric_limits<int>::max());
         if (*c.password)
             e->setEchoMode(QLineEdit::Password);
         e->setFocusPolicy(Qt::ClickFocus);
         return e;
     },
     nullptr, nullptr},
    {Kind::Memo,
     [](const Control&, const QString& text, QWidget* parent) -> QWidget* {
         auto* m = new QPlainTextEdit(parent);
         m->setTabChangesFocus(true);
         m->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
         m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
         m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
         m->document()->setDocumentMargin(1);
         m->setFocusPolicy(Qt::ClickFocus);
         m->setPlainText(text.isEmpty() ? text : text + QLatin1Char('\n'));
         return m;
     },
     nullptr,
     // The two settings a .ui file cannot state.
     [](QWidget* w) {
         auto* memo = static_cast<QPlainTextEdit*>(w);
         memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
         memo->document()->setDocumentMargin(1);
     }},
    {Kind::Chart,
     [](const Control& c, const QString& text, QWidget* parent) -> QWidget* {
         auto* ch = new BenchChart(parent);
         ch->setTitle(text.split(QLatin1Char('\n')));
         ch->setWalls(rgb(c.leftWall), rgb(c.bottomWall));
         return ch;
     },
     [](QWidget* parent) -> QWidget* { return new BenchChart(parent); }, nullptr},
    {Kind::Panel,
     [](const Control& c, const QString& text, QWidget* parent) -> QWidget* {
         auto* p = new BenchPanel(parent);
         p->set(text, int(c.outer), int(c.inner));
         return p;
     },
     [](QWidget* parent) -> QWidget* { return new BenchPanel(parent); }, nullptr},
    {Kind::Bevel,
     [](const Control& c, const QString&, QWidget* parent) -> QWidget* {
         auto* b = new BenchBevel(parent);
         b->set(c.raised, c.frame);
         return b;
     },
     [](QWidget* parent) -> QWidget* { return new BenchBevel(parent); }, nullptr},
    {Kind::Image,
     [](const Control& c, const QString&, QWidget* parent) -> QWidget* {
         auto* i = new BenchImage(parent);
         if (*c.picture)
             i->setPixmap(QPixmap(QString::fromUtf8(c.picture)));
         return i;
     },
     [](QWidget* parent) -> QWidget* { return new BenchImage(parent); }, nullptr},
    {Kind::Label,
     [](const Control&, const QString& text, QWidget* parent) -> QWidget* {
         auto* l = new QLabel(text, parent);
         l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
         // The buddy is made later; the plain program names it once every control is made.
         return l;
     },
     nullptr, nullptr},
    {Kind::CheckBox,
     [](const Control& c, const QString& text, QWidget* parent) -> QWidget* {
         auto* b = new QCheckBox(text, parent);
         b->setChecked(c.checked);
         return b;
     },
     nullptr, nullptr},
    {Kind::ComboBox,
     [](const Control& c, const QString&, QWidget* parent) -> QWidget* {
         auto* b = new QComboBox(parent);
         b->setEditable(!c.listStyle);
         b->addItems(QString::fromUtf8(c.items).split(QLatin1Char('\n')));
         b->setCurrentIndex(c.itemIndex);
         return b;
     },
     nullptr, nullptr},
    {Kind::ListBox,
     [](const Control& c, const QString&, QWidget* parent) -> QWidget* {
         auto* l = new QListWidget(parent);
         l->addItems(QString::fromUtf8(c.items).split(QLatin1Char('\n')));
         l->setCurrentRow(c.itemIndex);
         return l;
     },
     nullptr, nullptr},
    {Kind::RadioGroup,
     [](const Control& c, const QString& text, QWidget* parent) -> QWidget* {
         auto* g = new QGroupBox(text, parent);
         auto* grid = new QGridLayout(g);
         const QStringList items = QString::fromUtf8(c.items).split(QLatin1Char('\n'));
         const int columns = std::max(c.columns, 1);
         const int rows = int((items.size() + columns - 1) / columns);
         for (int i = 0; i < int(items.size()); ++i) {
             auto* r = new QRadioButton(items[i], g);
             r->setChecked(i == c.itemIndex);
             grid->addWidget(r, i % rows, i / rows);
         }
         return g;
     },
     nullptr, nullptr},
    {Kind::GroupBox,
     [](const Control&, const QString& text, QWidget* parent) -> QWidget* {
         auto* g = new QGroupBox(text, parent);
         g->setProperty("benchClient", 1);
         return g;
     },
     nullptr, nullptr},
    {Kind::ScrollBar,
     [](const Control& c, const QString&, QWidget* parent) -> QWidget* {
         auto* b = new QScrollBar(c.vertical ? Qt::Vertical : Qt::Horizontal, parent);
         b->setRange(c.min, c.max);
         b->setValue(c.position);
         b->setSingleStep(c.smallChange);
         b->setPageStep(c.largeChange);
         return b;
     },
     nullptr, nullptr},
    {Kind::TrackBar,
     [](const Control& c, const QString&, QWidget* parent) -> QWidget* {
         auto* s = new QSlider(c.vertical ? Qt::Vertical : Qt::Horizontal, parent);
         s->setRange(c.min, c.max);
         s->setValue(c.position);
         s->setSingleStep(c.smallChange);
         s->setPageStep(c.pageSize);
         s->setTickPosition(QSlider::TicksBelow);
         s->setTickInterval(1);
         return s;
     },
     nullptr, nullptr},
    {Kind::ProgressBar,
     [](const Control& c, const QString&, QWidget* parent) -> QWidget* {
         auto* b = new QProgressBar(parent);
         b->setRange(c.min, c.max);
         b->setValue(c.position);
         b->setTextVisible(false);
         return b;
     },
     nullptr, nullptr},
    {Kind::StatusBar,
     [](const Control& c, const QString&, QWidget* parent) -> QWidget* {
         auto* s = new BenchStatusBar(parent);
         s->setPanels(QString::fromUtf8(c.items), QString::fromUtf8(c.widths));
         return s;
     },
     [](QWidget* parent) -> QWidget* { return new BenchStatusBar(parent); }, nullptr},
    {Kind::Speed,
     [](const Control&, const QString& text, QWidget* parent) -> QWidget* {
         auto* s = new BenchSpeedButton(parent);
         s->setCaption(text);
         return s;
     },
     [](QWidget* parent) -> QWidget* { return new BenchSpeedButton(parent); }, nullptr},
};
inline constexpr auto kMaking = byPeer(kMakingRows);

constexpr const Making& making(desc::KindId kind)
{
    return kMaking[static_cast<std::size_t>(kind)];
}

// How the check of the three programs reads a control of each kind: a peer's widget is of its
// row's class; the toolkit's control is a widget of that class where it is Qt's own, and tells
// screen readers `role` where the peer's is custom-painted. Reading links nothing of the peers'
// widgets, so that the toolkit's program measured links none of them.
struct Reading {
    desc::KindId kind;
    QString (*text)(QWidget* w);  // of the peer's widget; nullptr for kinds that show none
    bool (*checked)(QWidget* w);  // nullptr for kinds that are never checked
    QAccessible::Role role;
};

inline constexpr Reading kReadingRows[] = {
    {Kind::Radio, [](QWidget* w) { return static_cast<QRadioButton*>(w)->text(); },
     [](QWidget* w) { return static_cast<QRadioButton*>(w)->isChecked(); }, QAccessible::NoRole},
    {Kind::Button, [](QWidget* w) { return static_cast<QPushButton*>(w)->text(); }, nullptr, QAccessible::NoRole},
    {Kind::Edit, [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }, nullptr, QAccessible::NoRole},
    {Kind::Memo, [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }, nullptr, QAccessible::NoRole},
    {Kind::Chart, [](QWidget* w) { return static_cast<BenchChart*>(w)->title().join(QLatin1Char('\n')); }, nullptr,
     QAccessible::Chart},
    {Kind::Panel, [](QWidget* w) { return static_cast<BenchPanel*>(w)->caption(); }, nullptr, QAccessible::Pane},
    {Kind::Bevel, nullptr, nullptr, QAccessible::Separator},
    {Kind::Image, nullptr, nullptr, QAccessible::Graphic},
    {Kind::Speed, [](QWidget* w) { return static_cast<BenchSpeedButton*>(w)->caption(); }, nullptr, QAccessible::Button},
    {Kind::Label, [](QWidget* w) { return static_cast<QLabel*>(w)->text(); }, nullptr, QAccessible::NoRole},
    {Kind::CheckBox, [](QWidget* w) { return static_cast<QCheckBox*>(w)->text(); },
     [](QWidget* w) { return static_cast<QCheckBox*>(w)->isChecked(); }, QAccessible::NoRole},
    {Kind::ComboBox, [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }, nullptr, QAccessible::NoRole},
    {Kind::ListBox,
     [](QWidget* w) {
         const QListWidgetItem* item = static_cast<QListWidget*>(w)->currentItem();
         return item ? item->text() : QString();
     },
     nullptr, QAccessible::NoRole},
    // The checked button's text.
    {Kind::RadioGroup,
     [](QWidget* w) {
         for (const QRadioButton* r : w->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
             if (r->isChecked())
                 return static_cast<QGroupBox*>(w)->title() + QLatin1String(": ") + r->text();
         return static_cast<QGroupBox*>(w)->title();
     },
     nullptr, QAccessible::NoRole},
    {Kind::GroupBox, [](QWidget* w) { return static_cast<QGroupBox*>(w)->title(); }, nullptr, QAccessible::NoRole},
    {Kind::ScrollBar, [](QWidget* w) { return QString::number(static_cast<QScrollBar*>(w)->value()); }, nullptr,
     QAccessible::NoRole},
    {Kind::TrackBar, [](QWidget* w) { return QString::number(static_cast<QSlider*>(w)->value()); }, nullptr, QAccessible::NoRole},
    {Kind::ProgressBar, [](QWidget* w) { return QString::number(static_cast<QProgressBar*>(w)->value()); }, nullptr,
     QAccessible::NoRole},
    {Kind::StatusBar, [](QWidget* w) { return static_cast<BenchStatusBar*>(w)->panels(); }, nullptr, QAccessible::StatusBar},
};
inline constexpr auto kReading = byPeer(kReadingRows);

// Whether a widget of a row's class is of the row's kind: Qt's group box is both a group box
// and a radio group, and the radio group is the one whose buttons are its own children (a
// group box's controls lie in a client area of their own in the toolkit).
inline bool isOf(const Peer& p, QWidget* w)
{
    if (!p.name || !w->inherits(p.uiClass))
        return false;
    if (p.kind == Kind::RadioGroup)
        return w->findChild<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
    return true;
}

// A peer's widget as the check compares it; nothing for a widget that stands for no kind.
inline std::optional<bench::Described> describePeer(QWidget* w)
{
    for (const Peer& p : kPeerRows) {
        if (!isOf(p, w))
            continue;
        const Reading& r = kReading[static_cast<std::size_t>(p.kind)];
        return bench::Described{QLatin1String(p.name), w, r.text ? r.text(w) : QString(), r.checked && r.checked(w)};
    }
    return std::nullopt;
}

// The same for a control of the toolkit, told by the Qt widget it is or else by what it tells
// screen readers, so that naming the kinds here links none of the toolkit's kinds.
inline std::optional<bench::Described> describeToolkit(QWidget* w)
{
    for (const Peer& p : kPeerRows) {
        if (p.widget != Widget::Qts || !isOf(p, w))
            continue;
        const Reading& r = kReading[static_cast<std::size_t>(p.kind)];
        return bench::Described{QLatin1String(p.name), w, r.text ? r.text(w) : QString(), r.checked && r.checked(w)};
    }
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a)
        return std::nullopt;
    const QString name = a->text(QAccessible::Name);
    for (const Peer& p : kPeerRows) {
        const Reading& r = kReading[static_cast<std::size_t>(p.kind)];
        if (p.name && p.widget == Widget::Painted && r.role == a->role())
            return bench::Described{QLatin1String(p.name), w, r.text ? name : QString()};
    }
    return std::nullopt;
}

}  // namespace layout

#endif  // QT_WIDGETS_LIB
