// Scroll bars, track bars and progress bars on a window of their own: each key's step, the
// mouse on the arrows and in the trough, which of them Tab stops at, their positions held to
// their ranges whatever sets them, what screen readers read of them, and their pixels against
// Qt's own bars set up as a person would, in the focused, pressed and disabled states.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TProgressBar.h"
#include "toolkit/kinds/TScrollBar.h"
#include "toolkit/kinds/TTrackBar.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionProgressBar>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Across reaches no further than 96: its thumb stands for 10 of 5..105. Upright has its least
// value at the top. Stated stands its position before the range that holds it.
constexpr char kWindow[] = R"(Form1: TForm1 {
  Width = 480; Height = 360; Caption = "bars";
  Font.Name = "ＭＳ Ｐゴシック"; Font.Height = -12;
  Start: TButton { Left = 8; Top = 8; Width = 75; Height = 25; Caption = "Start"; TabOrder = 0; }
  Across: TScrollBar { Left = 8; Top = 40; Width = 121; Height = 17; TabOrder = 1;
    Min = 5; Max = 105; Position = 50; SmallChange = 3; LargeChange = 20; PageSize = 10; }
  Down: TScrollBar { Kind = sbVertical; Left = 140; Top = 8; Width = 17; Height = 121; TabOrder = 2;
    Position = 40; SmallChange = 2; LargeChange = 15; }
  Blocks: TProgressBar { Left = 8; Top = 70; Width = 121; Height = 17; Position = 30; }
  Track: TTrackBar { Left = 8; Top = 100; Width = 150; Height = 45; TabOrder = 3;
    Max = 20; Position = 10; LineSize = 2; PageSize = 5; }
  Upright: TTrackBar { Orientation = trVertical; Left = 170; Top = 8; Width = 45; Height = 150; TabOrder = 4;
    Min = -10; Max = 10; LineSize = 1; PageSize = 3; Frequency = 5; TickMarks = tmBoth; }
  Plain: TTrackBar { Left = 230; Top = 8; Width = 150; Height = 30; TabOrder = 5; TickStyle = tsNone; TickMarks = tmTopLeft; }
  Rising: TProgressBar { Orientation = pbVertical; Left = 390; Top = 8; Width = 17; Height = 121; Min = 20; Max = 40; Position = 27; }
  Smooth: TProgressBar { Smooth = true; Left = 8; Top = 160; Width = 150; Height = 17; Position = 30; }
  Stated: TTrackBar { Position = 150; Min = 100; Max = 200; Left = 230; Top = 50; Width = 150; Height = 45; TabStop = false; }
  Empty: TProgressBar { Min = 0; Max = 0; Left = 8; Top = 190; Width = 121; Height = 17; }
  Last: TButton { Left = 8; Top = 300; Width = 75; Height = 25; Caption = "Last"; TabOrder = 6; }
}
)";

// A key as a person names it.
std::pair<Qt::Key, Qt::KeyboardModifiers> keyNamed(const QString& name)
{
    // Parses with PortableText, so names such as "PgUp" or "Ctrl+Right" read the same under any
    // locale. Only the first key of the sequence is kept, split into key and modifiers for
    // QTest::keyClick.
    const QKeyCombination k = QKeySequence::fromString(name, QKeySequence::PortableText)[0];
    return {k.key(), k.keyboardModifiers()};
}

// A setting as a description states it, with nothing it could name.
class NothingNamed : public SettingContext {
public:
    // Answers both lookups with nothing, which suits settings that hold plain integers and name no
    // handler or component.
    TNotifyEvent handler(const std::string&) const override { return {}; }
    TComponent* component(const std::string&) const override { return nullptr; }
};

// Builds an integer setting for applySetting in the shape the reader hands over; the third member
// is left empty.
desc::Setting integerSetting(const char* path, int value)
{
    desc::Value v;
    v.kind = desc::ValueKind::Integer;
    v.integer = value;
    return {path, v, {}};
}

// Hides the text so only the groove and the filled part are drawn. The range is set before the
// value so the value is not judged against the old range, because a QProgressBar ignores a value
// outside its range.
QWidget* makeProgress(QWidget* parent, Qt::Orientation orientation, int min, int max, int value)
{
    auto* bar = new QProgressBar(parent);
    bar->setOrientation(orientation);
    bar->setTextVisible(false);
    bar->setRange(min, max);
    bar->setValue(value);
    return bar;
}

// One of Qt's own bars, made as a person would make it to look as the window's bar of that name.
QWidget* referenceOf(const QString& name, QWidget* parent)
{
    if (name == "Across" || name == "Down") {
        const bool across = name == "Across";
        auto* bar = new QScrollBar(across ? Qt::Horizontal : Qt::Vertical, parent);
        // The thumb of Across stands for 10 of the 101 positions 5..105.
        bar->setRange(across ? 5 : 0, across ? 96 : 100);
        // Qt's page step sizes the thumb, so it takes PageSize, not LargeChange; Down states no
        // PageSize and gets 0.
        bar->setPageStep(across ? 10 : 0);
        bar->setSingleStep(across ? 3 : 2);
        bar->setValue(across ? 50 : 40);
        // Given strong focus, as the window's scroll bars take the focus from Tab and clicks, so
        // the focused state can be drawn.
        bar->setFocusPolicy(Qt::StrongFocus);
        return bar;
    }
    if (name == "Track" || name == "Upright" || name == "Plain") {
        auto* bar = new QSlider(name == "Upright" ? Qt::Vertical : Qt::Horizontal, parent);
        if (name == "Track") {
            bar->setRange(0, 20);
            bar->setValue(10);
            bar->setSingleStep(2);
            bar->setPageStep(5);
            // Track states no tick settings, so its reference draws ticks below at every position,
            // as a track bar without tick settings is expected to.
            bar->setTickPosition(QSlider::TicksBelow);
            bar->setTickInterval(1);
        } else if (name == "Upright") {
            // Inverted so the least value sits at the top, as Upright's does; a plain vertical
            // QSlider has its least value at the bottom.
            bar->setInvertedAppearance(true);
            bar->setRange(-10, 10);
            bar->setPageStep(3);
            bar->setTickPosition(QSlider::TicksBothSides);
            bar->setTickInterval(5);
        } else {
            // Plain states no range, so it is drawn over the default 0..10.
            bar->setRange(0, 10);
            bar->setTickPosition(QSlider::NoTicks);
        }
        return bar;
    }
    if (name == "Blocks")
        return makeProgress(parent, Qt::Horizontal, 0, 100, 30);
    if (name == "Rising")
        return makeProgress(parent, Qt::Vertical, 20, 40, 27);
    // An empty range draws as a bar with nothing done, not as Qt's busy one.
    return makeProgress(parent, Qt::Horizontal, 0, 1, 0);
}

}  // namespace

// Each test function gets a fresh window read from kWindow in init and destroyed in cleanup, so
// positions and focus changed by one row never reach the next; the helpers look controls up by
// name in that window.
class BarsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm> form;
    // A Windows style owned here, which each reference bar is set to draw with.
    std::unique_ptr<QStyle> qtStyle{QStyleFactory::create(QStringLiteral("Windows"))};

    // Yields null when the named component is not a control.
    TControl* control(const QString& name) const { return dynamic_cast<TControl*>(form->findComponent(name)); }
    template <class Kind>
    Kind* bar(const QString& name) const
    {
        return dynamic_cast<Kind*>(control(name));
    }
    QString focusName() const
    {
        // "none" when nothing has the focus, so a comparison fails with a readable value instead
        // of dereferencing null.
        const TControl* c = form->focusedControl();
        return c ? c->name() : QStringLiteral("none");
    }
    int positionOf(const QString& name) const
    {
        // Tries each bar kind in turn. The last cast is not checked, so the name must be one of
        // the window's bars.
        if (auto* s = bar<TScrollBar>(name))
            return s->Position();
        if (auto* t = bar<TTrackBar>(name))
            return t->Position();
        return bar<TProgressBar>(name)->Position();
    }
    void press(const QString& key)
    {
        const auto [k, mods] = keyNamed(key);
        // Sent to the window, so the key reaches whichever control has the focus.
        QTest::keyClick(form->windowHandle(), k, mods);
    }

private slots:
    void init()
    {
        form = readForm(TApplication::instance(), kWindow);
        // Waiting for activation lets key clicks and focus changes take effect, and processing
        // events afterwards lets pending work from showing finish before the test looks at the
        // window.
        form->showWithState(ShowState::Normal);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
    }

    void cleanup() { form.reset(); }

    void theDescriptionSetsThemUp()
    {
        auto* across = bar<TScrollBar>("Across");
        QCOMPARE(across->Kind(), desc::ScrollBarKind::sbHorizontal);
        QCOMPARE(across->orientation(), Qt::Horizontal);
        // Max reads back as stated, 105, though the key and screen reader tests find 96 as the
        // last position.
        QCOMPARE(QList<int>({across->Min(), across->Max(), across->Position(), across->SmallChange(), across->LargeChange(),
                             across->PageSize()}),
                 QList<int>({5, 105, 50, 3, 20, 10}));
        QCOMPARE(bar<TScrollBar>("Down")->orientation(), Qt::Vertical);
        auto* upright = bar<TTrackBar>("Upright");
        QCOMPARE(upright->Orientation(), desc::TrackBarOrientation::trVertical);
        QCOMPARE(QList<int>({upright->Min(), upright->Max(), upright->Position(), upright->LineSize(), upright->PageSize(),
                             upright->Frequency()}),
                 QList<int>({-10, 10, 0, 1, 3, 5}));
        QCOMPARE(upright->TickMarks(), desc::TickMark::tmBoth);
        QCOMPARE(bar<TTrackBar>("Plain")->tickPosition(), QSlider::NoTicks);
        // The table's own defaults of a track bar: ten positions, ticks below, pages of two.
        QCOMPARE(bar<TTrackBar>("Plain")->Max(), 10);
        QCOMPARE(bar<TTrackBar>("Plain")->PageSize(), 2);
        QCOMPARE(bar<TTrackBar>("Plain")->TickStyle(), desc::TickStyle::tsNone);
        auto* rising = bar<TProgressBar>("Rising");
        QCOMPARE(rising->Orientation(), desc::ProgressBarOrientation::pbVertical);
        // Rising states no Step, so it holds 10.
        QCOMPARE(QList<int>({rising->Min(), rising->Max(), rising->Position(), rising->Step()}), QList<int>({20, 40, 27, 10}));
        QVERIFY(!rising->isTextVisible());
        QVERIFY(bar<TProgressBar>("Smooth")->Smooth());
        // A position stated before the range that holds it is not cut to the range it had then.
        QCOMPARE(bar<TTrackBar>("Stated")->Position(), 150);
    }

    void eachKeyMovesByItsStep_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("to");
        // most is the last position a key can reach. For Across this is 96, since 105 less a thumb
        // of 10, plus one, leaves 96.
        const struct {
            const char* name;
            int from, small, large, least, most;
        } bars[] = {
            {"Across", 50, 3, 20, 5, 96},
            {"Down", 40, 2, 15, 0, 100},
            {"Track", 10, 2, 5, 0, 20},
            {"Upright", 0, 1, 3, -10, 10},
        };
        for (const auto& b : bars) {
            // Towards the least value and towards the most, whichever way the bar lies.
            QTest::addRow("%s Left", b.name) << b.name << b.from << "Left" << b.from - b.small;
            QTest::addRow("%s Up", b.name) << b.name << b.from << "Up" << b.from - b.small;
            QTest::addRow("%s Right", b.name) << b.name << b.from << "Right" << b.from + b.small;
            QTest::addRow("%s Down", b.name) << b.name << b.from << "Down" << b.from + b.small;
            QTest::addRow("%s PgUp", b.name) << b.name << b.from << "PgUp" << b.from - b.large;
            QTest::addRow("%s PgDown", b.name) << b.name << b.from << "PgDown" << b.from + b.large;
            QTest::addRow("%s Home", b.name) << b.name << b.from << "Home" << b.least;
            QTest::addRow("%s End", b.name) << b.name << b.from << "End" << b.most;
            // From one short of the end a whole page clamps to the end; for example Track from 19
            // with PgDown stops at 20, not 24.
            QTest::addRow("%s PgDown at the end", b.name) << b.name << b.most - 1 << "PgDown" << b.most;
            // At the least value Left moves nothing, so the expected change count is 0.
            QTest::addRow("%s Left at the start", b.name) << b.name << b.least << "Left" << b.least;
            // Ctrl+Right is no step key for a bar and leaves the position and the count as they
            // were.
            QTest::addRow("%s Ctrl+Right", b.name) << b.name << b.from << "Ctrl+Right" << b.from;
        }
    }

    void eachKeyMovesByItsStep()
    {
        QFETCH(QString, name);
        QFETCH(int, from);
        QFETCH(QString, key);
        QFETCH(int, to);
        TControl* c = control(name);
        // Set on Qt's slider before the handler is attached, so setting the start position counts
        // no change.
        auto* slider = qobject_cast<QAbstractSlider*>(c->widget());
        slider->setValue(from);
        int changes = 0;
        const TNotifyEvent counted = [&](TObject* sender) {
            // Each change must come from the control itself.
            QCOMPARE(sender, static_cast<TObject*>(c));
            ++changes;
        };
        // OnChange is a separate member of each class, so the handler is attached through the kind
        // actually found.
        if (auto* s = dynamic_cast<TScrollBar*>(c))
            s->OnChange = counted;
        else
            dynamic_cast<TTrackBar*>(c)->OnChange = counted;
        // The key goes to the focused control, so the bar must hold the focus first.
        c->widget()->setFocus(Qt::TabFocusReason);
        press(key);
        QCOMPARE(positionOf(name), to);
        // Exactly one OnChange per moving key, none for a key that leaves the position.
        QCOMPARE(changes, to == from ? 0 : 1);
        // The bar keeps the arrows: the focus stays.
        QCOMPARE(focusName(), name);
    }

    void tabStopsAtTheMovableBarsOnly()
    {
        control("Start")->widget()->setFocus(Qt::TabFocusReason);
        QStringList walked;
        // Seven presses from Start cover the six stops after it and wrap back to Start. The
        // progress bars and Stated, which has TabStop false, are passed over.
        for (int i = 0; i < 7; ++i) {
            press("Tab");
            walked << focusName();
        }
        QCOMPARE(walked, QStringList({"Across", "Down", "Track", "Upright", "Plain", "Last", "Start"}));
        // A click gives a movable bar the focus, and a progress bar never.
        QTest::mouseClick(control("Blocks")->widget(), Qt::LeftButton);
        // After the Tab walk the focus is back on Start, and the click on Blocks must leave it
        // there.
        QCOMPARE(focusName(), "Start");
        QCOMPARE(control("Blocks")->widget()->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(control("Plain")->widget(), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(focusName(), "Plain");
    }

    void theMouseStepsAndPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPointF>("at");  // as a share of the bar's width and height
        QTest::addColumn<int>("to");
        // The arrows step by SmallChange, the trough on either side of the thumb pages by
        // LargeChange; the track on either side of the slider pages by PageSize.
        QTest::newRow("Across, its right arrow") << "Across" << QPointF(0.97, 0.5) << 53;
        QTest::newRow("Across, its left arrow") << "Across" << QPointF(0.03, 0.5) << 47;
        // From 50 the arrows give 50 ± 3 and the trough 50 ± 20. Down from 40 gives 40 + 15 = 55
        // and 40 - 2 = 38, and Track from 10 pages by 5.
        QTest::newRow("Across, the trough right of the thumb") << "Across" << QPointF(0.8, 0.5) << 70;
        QTest::newRow("Across, the trough left of the thumb") << "Across" << QPointF(0.2, 0.5) << 30;
        QTest::newRow("Down, the trough below the thumb") << "Down" << QPointF(0.5, 0.8) << 55;
        QTest::newRow("Down, its up arrow") << "Down" << QPointF(0.5, 0.03) << 38;
        QTest::newRow("Track, right of the slider") << "Track" << QPointF(0.9, 0.5) << 15;
        QTest::newRow("Track, left of the slider") << "Track" << QPointF(0.1, 0.5) << 5;
        // Upright's least value is at the top.
        QTest::newRow("Upright, below the slider") << "Upright" << QPointF(0.5, 0.9) << 3;
        QTest::newRow("Upright, above the slider") << "Upright" << QPointF(0.5, 0.1) << -3;
    }

    void theMouseStepsAndPages()
    {
        QFETCH(QString, name);
        QFETCH(QPointF, at);
        QFETCH(int, to);
        QWidget* w = control(name)->widget();
        // Fractions become pixels by truncation; 0.97 of a 121-pixel-wide bar lands on pixel 117.
        const QPoint point(int(at.x() * w->width()), int(at.y() * w->height()));
        QTest::mouseClick(w, Qt::LeftButton, {}, point);
        QCOMPARE(positionOf(name), to);
    }

    void positionsKeepToTheirRanges()
    {
        auto* across = bar<TScrollBar>("Across");
        // With a thumb of 10, 500 is held to 96, the last start of the thumb.
        across->setPosition(500);
        QCOMPARE(across->Position(), 96);
        // Dropping the page does not move the position, though 105 becomes reachable.
        across->setPageSize(0);
        QCOMPARE(across->Position(), 96);
        across->setPosition(500);
        QCOMPARE(across->Position(), 105);
        // Lowering Max below the position pulls the position down with it.
        across->setMax(60);
        QCOMPARE(across->Position(), 60);
        // A Min above Max raises Max to meet it, and the position follows.
        across->setMin(80);
        QCOMPARE(QList<int>({across->Min(), across->Max(), across->Position()}), QList<int>({80, 80, 80}));

        auto* track = bar<TTrackBar>("Track");
        // The track bar clamps to both ends and follows a lowered Max in the same way.
        track->setPosition(-4);
        QCOMPARE(track->Position(), 0);
        track->setPosition(30);
        QCOMPARE(track->Position(), 20);
        track->setMax(12);
        QCOMPARE(track->Position(), 12);

        // Where Qt's own bar would ignore a value outside its range, or forget its value when
        // the range moves past it, the progress bar takes the nearer end.
        auto* blocks = bar<TProgressBar>("Blocks");
        blocks->setPosition(130);
        QCOMPARE(blocks->Position(), 100);
        blocks->setPosition(-1);
        QCOMPARE(blocks->Position(), 0);
        blocks->setPosition(40);
        // Raising Min past the position pulls it up: 40 becomes 60.
        blocks->setMin(60);
        QCOMPARE(blocks->Position(), 60);
        // For the progress bar a Max below Min lowers Min to meet it, the opposite way round from
        // the scroll bar above.
        blocks->setMax(50);
        QCOMPARE(QList<int>({blocks->Min(), blocks->Max(), blocks->Position()}), QList<int>({50, 50, 50}));
    }

    void theWidestRangesDraw_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("page");  // PageSize of a scroll bar, Frequency of a track bar
        constexpr int least = std::numeric_limits<int>::min();
        constexpr int most = std::numeric_limits<int>::max();
        // Spans every int, a width that does not fit in an int, with a page of one and of a
        // thousand.
        QTest::newRow("scroll bar over all of int, page 1") << "Across" << least << most << 1;
        QTest::newRow("scroll bar over all of int, page 1000") << "Down" << least << most << 1000;
        // Two billion positions with a tick at each, far more ticks than the bar has pixels.
        QTest::newRow("track bar to two billion, a tick each") << "Track" << 0 << 2000000000 << 1;
        QTest::newRow("track bar over all of int") << "Upright" << least << most << 1;
    }

    // Each is drawn, its range reads back as stated, and a track bar still shows its ticks.
    void theWidestRangesDraw()
    {
        QFETCH(QString, name);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, page);
        if (auto* s = bar<TScrollBar>(name)) {
            s->setMin(min);
            s->setMax(max);
            s->setPageSize(page);
            // Set to max, which the bar holds below max when the page takes room at the end.
            s->setPosition(max);
            QVERIFY(!s->grab().isNull());
            QCOMPARE(QList<int>({s->Min(), s->Max(), s->PageSize()}), QList<int>({min, max, page}));
            // Any position from max - page - 1 up passes, allowing for the room the thumb takes at
            // the end.
            QVERIFY(s->Position() > max - page - 2);
            return;
        }
        auto* t = bar<TTrackBar>(name);
        t->setMin(min);
        t->setMax(max);
        t->setFrequency(page);
        // Ticks are forced on and the bar is grabbed, then ticks are turned off. The two images
        // must differ, which shows that some tick was drawn.
        t->setTickStyle(desc::TickStyle::tsAuto);
        const QImage ticked = t->grab().toImage();
        QCOMPARE(QList<int>({t->Min(), t->Max(), t->Frequency()}), QList<int>({min, max, page}));
        t->setTickStyle(desc::TickStyle::tsNone);
        QVERIFY(windowtest::differingPixels(ticked, t->grab().toImage()) > 0);
    }

    void storedValuesRaiseNoChange()
    {
        auto* down = bar<TScrollBar>("Down");
        int changes = 0;
        down->OnChange = [&](TObject*) { ++changes; };
        // Settings applied as a description applies them are stored values: Position 70, then Max
        // 60 clamping it to 60, raise no OnChange.
        QVERIFY(down->applySetting(integerSetting("Position", 70), NothingNamed()));
        QVERIFY(down->applySetting(integerSetting("Max", 60), NothingNamed()));
        QCOMPARE(down->Position(), 60);
        QCOMPARE(changes, 0);
        // A position set through the setter does raise one.
        down->setPosition(20);
        QCOMPARE(changes, 1);
    }

    void stepItWrapsAndStepByStops_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("step");  // for StepIt, or else
        QTest::addColumn<int>("by");    // for StepBy where not 0
        QTest::addColumn<int>("to");
        // StepIt adds Step and wraps past either end. 95 + 10 = 105 is over 100, so the bar starts
        // again at 0, and -40 - 20 = -60 is under -50, so it goes to 50. Reaching an end exactly,
        // as 90 + 10 = 100 does, stays there.
        QTest::newRow("StepIt") << 0 << 100 << 30 << 10 << 0 << 40;
        QTest::newRow("StepIt up to Max") << 0 << 100 << 90 << 10 << 0 << 100;
        QTest::newRow("StepIt past Max starts at Min") << 0 << 100 << 95 << 10 << 0 << 0;
        QTest::newRow("StepIt down past Min starts at Max") << -50 << 50 << -40 << -20 << 0 << 50;
        // StepBy adds its own amount and stops at the ends: 95 + 10 clamps to 100 and 5 - 10 to 0.
        QTest::newRow("StepBy") << 0 << 100 << 30 << 10 << 25 << 55;
        QTest::newRow("StepBy stops at Max") << 0 << 100 << 95 << 10 << 10 << 100;
        QTest::newRow("StepBy stops at Min") << 0 << 100 << 5 << 10 << -10 << 0;
    }

    void stepItWrapsAndStepByStops()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, from);
        QFETCH(int, step);
        QFETCH(int, by);
        QFETCH(int, to);
        auto* blocks = bar<TProgressBar>("Blocks");
        blocks->setMin(min);
        blocks->setMax(max);
        blocks->setPosition(from);
        blocks->setStep(step);
        // A by of 0 selects StepIt, so StepBy is never tried with 0 here.
        if (by)
            blocks->StepBy(by);
        else
            blocks->StepIt();
        QCOMPARE(blocks->Position(), to);
    }

    void loadTimeScaling()
    {
        const int th = form->TextHeight();
        // Scales a stated coordinate by the window's text height over the design height of 12,
        // rounding to the nearest pixel.
        const auto s = [th](int v) { return int(std::lround(double(v) * th / 12)); };
        // Right and bottom edges are scaled on their own and the size taken as the difference, so
        // neighbouring controls keep meeting. At a text height of 15, Across's 8 and 8 + 121 = 129
        // become 10 and 161, a width of 151.
        const auto expect = [&](int l, int t, int w, int h) { return QRect(s(l), s(t), s(l + w) - s(l), s(t + h) - s(t)); };
        const struct {
            const char* name;
            QRect stated;
        } bars[] = {
            {"Across", {8, 40, 121, 17}}, {"Down", {140, 8, 17, 121}},   {"Track", {8, 100, 150, 45}},
            {"Upright", {170, 8, 45, 150}}, {"Blocks", {8, 70, 121, 17}}, {"Rising", {390, 8, 17, 121}},
        };
        for (const auto& b : bars) {
            const QRect r = b.stated;
            QCOMPARE(control(b.name)->bounds(), expect(r.left(), r.top(), r.width(), r.height()));
            // The Qt widget must sit exactly where the control says it is.
            QCOMPARE(control(b.name)->widget()->geometry(), control(b.name)->bounds());
        }
        // At the design height no scaling happens and the stated rectangle comes back unchanged.
        if (th == 12)
            QCOMPARE(control("Across")->bounds(), QRect(8, 40, 121, 17));
    }

    void screenReadersReadTheValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("focusable");
        QTest::addColumn<QList<int>>("values");  // current, least, most
        // The reader's most for Across is 96, the widget's last position, not the stated 105; a
        // progress bar is not focusable.
        QTest::newRow("scroll bar") << "Across" << int(QAccessible::ScrollBar) << true << QList<int>({50, 5, 96});
        QTest::newRow("track bar") << "Upright" << int(QAccessible::Slider) << true << QList<int>({0, -10, 10});
        QTest::newRow("progress bar") << "Rising" << int(QAccessible::ProgressBar) << false << QList<int>({27, 20, 40});
    }

    void screenReadersReadTheValues()
    {
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(bool, focusable);
        QFETCH(QList<int>, values);
        QWidget* w = control(name)->widget();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        QCOMPARE(int(a->role()), role);
        QCOMPARE(bool(a->state().focusable), focusable);
        QVERIFY(!a->state().focused);
        QAccessibleValueInterface* value = a->valueInterface();
        QVERIFY(value);
        const auto read = [&] {
            return QList<int>({value->currentValue().toInt(), value->minimumValue().toInt(), value->maximumValue().toInt()});
        };
        QCOMPARE(read(), values);
        // The value read follows the bar's, and a label that names the bar names it to the reader.
        auto* slider = qobject_cast<QAbstractSlider*>(w);
        // Moved to one above the least value, through Qt's slider for the movable bars and through
        // the toolkit's setter for the progress bar.
        if (slider)
            slider->setValue(values[1] + 1);
        else
            bar<TProgressBar>(name)->setPosition(values[1] + 1);
        QCOMPARE(value->currentValue().toInt(), values[1] + 1);
        if (focusable) {
            // Only focusable bars are then focused and must report it.
            w->setFocus(Qt::TabFocusReason);
            QVERIFY(a->state().focused);
        }
        // The ampersand marks the mnemonic and is dropped from the name; the label lives in the
        // bar's parent only until the end of this function.
        QLabel label(QStringLiteral("&Volume"), w->parentWidget());
        label.setBuddy(w);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Volume"));
    }

    void facesAreQtsOwn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("state");
        // Every movable bar is drawn in four states; progress bars take no focus or press, so only
        // normal and disabled.
        for (const char* name : {"Across", "Down", "Track", "Upright", "Plain"})
            for (const char* state : {"normal", "focused", "pressed", "disabled"})
                QTest::addRow("%s %s", name, state) << name << state;
        for (const char* name : {"Blocks", "Rising", "Empty"})
            for (const char* state : {"normal", "disabled"})
                QTest::addRow("%s %s", name, state) << name << state;
    }

    void facesAreQtsOwn()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QWidget* toolkit = control(name)->widget();
        // The reference is made beside the toolkit's bar with the same geometry and drawn with the
        // Windows style.
        QWidget* qts = referenceOf(name, toolkit->parentWidget());
        qts->setStyle(qtStyle.get());
        qts->setGeometry(toolkit->geometry());
        qts->show();
        // Owned here so the reference is gone before the form, and with it the parent, is reset in
        // cleanup.
        const std::unique_ptr<QWidget> owned(qts);
        // Both widgets go through the same steps, so any difference in the grabs is in how they
        // draw.
        const auto drawn = [&](QWidget* w) {
            if (state == "disabled")
                w->setEnabled(false);
            if (state == "focused")
                w->setFocus(Qt::TabFocusReason);
            // On the arrow at the far end, or on the slider at the start of a track bar.
            const bool slider = qobject_cast<QSlider*>(w) != nullptr;
            // Track bars are set to their minimum first, so the press three pixels from the start
            // lands on the slider; for Upright the start is the top, its least value.
            if (slider)
                qobject_cast<QSlider*>(w)->setValue(qobject_cast<QSlider*>(w)->minimum());
            const bool horizontal = qobject_cast<QAbstractSlider*>(w) && qobject_cast<QAbstractSlider*>(w)->orientation() == Qt::Horizontal;
            const int thickness = horizontal ? w->height() : w->width();
            // For a scroll bar the press is half a thickness from the far end, the middle of that
            // end's arrow; a 121-by-17 Across is pressed at 121 - 8 = 113.
            const int along = slider ? 3 : (horizontal ? w->width() : w->height()) - thickness / 2;
            const QPoint at = horizontal ? QPoint(along, w->height() / 2) : QPoint(w->width() / 2, along);
            // The button is held while grabbing, so the pressed look is captured, and released
            // after.
            if (state == "pressed")
                QTest::mousePress(w, Qt::LeftButton, {}, at);
            // Both grabs are converted to one format so the comparison looks at colours only.
            const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
            if (state == "pressed")
                QTest::mouseRelease(w, Qt::LeftButton, {}, at);
            return image;
        };
        const QImage ours = drawn(toolkit);
        const QImage theirs = drawn(qts);
        QCOMPARE(windowtest::differingPixels(ours, theirs), 0);
    }

    void aSmoothBarIsOneRun_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("position");
        // Covers the empty and full ends and a single unit from each of them, horizontally and
        // upright.
        for (const bool vertical : {false, true})
            for (const int position : {0, 1, 30, 99, 100})
                QTest::addRow("%s at %d", vertical ? "vertical" : "horizontal", position) << vertical << position;
    }

    // Qt's style has blocks only: the smooth bar is Qt's empty groove, with the highlight over the
    // contents as far as the position is along the range, from the left or the bottom.
    void aSmoothBarIsOneRun()
    {
        QFETCH(bool, vertical);
        QFETCH(int, position);
        auto* smooth = bar<TProgressBar>("Smooth");
        if (vertical) {
            smooth->setOrientation(desc::ProgressBarOrientation::pbVertical);
            // Upright it is given a tall narrow size, 17 by 121.
            smooth->setBounds(QRect(smooth->Left(), smooth->Top(), 17, 121));
        }
        smooth->setPosition(position);
        // The same groove at zero, made by Qt in the same orientation and place, gives every pixel
        // outside the filled part.
        QWidget* empty = makeProgress(smooth->parentWidget(), smooth->orientation(), 0, 100, 0);
        const std::unique_ptr<QWidget> owned(empty);
        empty->setStyle(qtStyle.get());
        empty->setGeometry(smooth->geometry());
        empty->show();

        QStyleOptionProgressBar option;
        option.initFrom(empty);
        option.minimum = 0;
        option.maximum = 100;
        option.progress = position;
        // The contents rectangle depends on the orientation, which the option carries only through
        // State_Horizontal.
        if (!vertical)
            option.state |= QStyle::State_Horizontal;
        const QRect contents = qtStyle->subElementRect(QStyle::SE_ProgressBarContents, &option, empty);
        const int length = vertical ? contents.height() : contents.width();
        // Integer division truncates: if the contents were 146 pixels long, 30 would fill 30 * 146
        // / 100 = 43 pixels.
        const int filled = position * length / 100;
        QRect done = contents;
        if (vertical)
            done.setTop(contents.bottom() + 1 - filled);
        else
            done.setWidth(filled);

        const QImage ours = smooth->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage groove = empty->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(ours.size(), groove.size());
        const QRgb highlight = smooth->palette().color(QPalette::Highlight).rgb();
        int wrong = 0;
        // A pixel inside the filled part must be the palette's highlight, and every other pixel
        // must match the empty groove.
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x)
                wrong += ours.pixel(x, y) != (done.contains(x, y) ? highlight : groove.pixel(x, y));
        QCOMPARE(wrong, 0);
    }
};

WINDOW_TEST_MAIN(BarsTest)
#include "BarsTest.moc"
