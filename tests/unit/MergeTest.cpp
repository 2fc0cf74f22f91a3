/*
 * Checks how a layer applies to a window description. desc::read parses the layer,
 * desc::applyLayer applies it and throws at the first fault, and desc::applyLayerReportingAll
 * gathers every fault and applies what it can. Windows come either from the kBase and kNested
 * texts or from the gridwindow fixtures through support::mergedWindow. Results are checked by
 * setting order, child order, fault positions in the layer, and whole trees through
 * support::treeDifference. The two merges are run on the same input so that each is held to the
 * other's result. The helpers walk a layer's change tree beside the window it applies to, to find
 * settings the layer repeats and objects it brings.
 */
#include "Support.h"

#include "description/Merge.h"
#include "description/Validate.h"

#include <QtTest>

#include <algorithm>
#include <set>

using support::q;

namespace {

// Form1 has two settings. A has two, B has one and C has none, so a test can count settings to
// tell a replaced setting from an added one.
const char kBase[] = "Form1: TForm1 {\n"
                     "  Left = 1;\n"
                     "  Caption = \"base\";\n"
                     "  A: TButton { Caption = \"a\"; TabOrder = 0; }\n"
                     "  B: TButton { Caption = \"b\"; }\n"
                     "  C: TButton {}\n"
                     "}\n";

// Controls in a panel, a group box and on the pages of a page control, for layers that change
// inside containers.
const char kNested[] = "Form1: TForm1 {\n"
                       "  Panel1: TPanel {\n"
                       "    Button1: TButton { Caption = \"one\"; }\n"
                       "    Button2: TButton {}\n"
                       "  }\n"
                       "  GroupBox1: TGroupBox {\n"
                       "    RadioButton1: TRadioButton {}\n"
                       "  }\n"
                       "  PageControl1: TPageControl {\n"
                       "    TabSheet1: TTabSheet {\n"
                       "      Edit1: TEdit {}\n"
                       "    }\n"
                       "    TabSheet2: TTabSheet {}\n"
                       "  }\n"
                       "}\n";

// The base is read as "base.window" and the layer as "l.layer", which are the file names the
// position checks expect. A DescriptionError from reading or from applying reaches the caller.
desc::Component merged(const char* base, const QByteArray& layer)
{
    desc::Component window = desc::readWindowComponent(base, "base.window");
    const desc::Document doc = desc::read(layer.toStdString(), "l.layer");
    desc::applyLayer(window, doc.layer);
    return window;
}

// Searches direct children only, not grandchildren, and gives the first of any children that share
// the name. The pointer is into o.children, so it holds only while that vector is unchanged.
const desc::Component* child(const desc::Component& o, const std::string& name)
{
    const auto it = std::find_if(o.children.begin(), o.children.end(), [&](const desc::Component& c) { return c.name == name; });
    return it == o.children.end() ? nullptr : &*it;
}

// Gives -1 for a null component, an unset path or a value that is not an integer. A check against
// -1 therefore cannot tell these three apart.
int integerOf(const desc::Component* o, const char* path)
{
    const desc::Setting* s = o ? o->setting(path) : nullptr;
    return s && s->value.kind == desc::ValueKind::Integer ? int(s->value.integer) : -1;
}

// Does not check the value's kind, so a handler's name reads as its text; toolColumnLayer relies
// on this for OnActivate.
QString textOf(const desc::Component* o, const char* path)
{
    const desc::Setting* s = o ? o->setting(path) : nullptr;
    return s ? q(s->value.text) : QString("<unset>");
}

// Adds the component's own name as well as every descendant's. The set drops repeated names.
void collectNames(const desc::Component& o, std::set<std::string>& names)
{
    names.insert(o.name);
    for (const auto& c : o.children)
        collectNames(c, names);
}

// What a layer brings of its own, and what it repeats of the window it applies to.
struct LayerContent {
    // Points into the layer document's objects, so it is valid only while that document lives.
    std::vector<const desc::Component*> introduced;
    // Each entry is "target.path", naming the change's target and the repeated setting.
    QStringList repeatedSettings;
};

// Counts the object and each of its descendants, so an inserted page holding one edit counts as
// two.
void collectIntroduced(const desc::Component& o, LayerContent& out)
{
    out.introduced.push_back(&o);
    for (const auto& c : o.children)
        collectIntroduced(c, out);
}

// Walks the change tree in step with the window. `under` is the component the change targets, or
// null where the window lacks it; below a null, no setting counts as repeated, but inserted and
// appended objects are still collected. The target's name is not compared with `under`'s name.
void walkLayer(const desc::Change& change, const desc::Component* under, LayerContent& out)
{
    for (const auto& s : change.settings) {
        const desc::Setting* old = under ? under->setting(s.path) : nullptr;
        // A setting counts as repeated only when the window already has the same path with an
        // equal value. A new path, or a new value, is a real difference.
        if (old && old->value == s.value)
            out.repeatedSettings << q(change.target + "." + s.path);
    }
    // A nested change's target is looked up among the direct children of `under`, as the merge
    // itself does.
    for (const auto& c : change.changes)
        walkLayer(c, under ? child(*under, c.target) : nullptr, out);
    for (const auto& ins : change.insertions)
        for (const auto& o : ins.objects)
            collectIntroduced(o, out);
    for (const auto& o : change.appended)
        collectIntroduced(o, out);
}

}  // namespace

class MergeTest : public QObject {
    Q_OBJECT

private slots:
    void replacesSettingsInPlace();
    void placesNewChildrenInCreationOrder_data();
    void placesNewChildrenInCreationOrder();
    void reportsWhatTheWindowLacksAtTheLayersPlace_data();
    void reportsWhatTheWindowLacksAtTheLayersPlace();
    void reportsAllTheWindowLacksAndAppliesTheRest_data();
    void reportsAllTheWindowLacksAndAppliesTheRest();

    // These use kNested, to reach children inside a panel, a group box and the pages of a page
    // control.
    void changesAndInsertsInsideContainers_data();
    void changesAndInsertsInsideContainers();
    void reportsWhatAContainerLacksAtTheLayersPlace_data();
    void reportsWhatAContainerLacksAtTheLayersPlace();

    // These read the gridwindow fixtures, merged in the order the product applies its layers.
    void toolColumnLayer();
    void noteLineLayer();
    void plainGridLayer();
    void layersHoldOnlyTheirDifferences_data();
    void layersHoldOnlyTheirDifferences();
};

void MergeTest::replacesSettingsInPlace()
{
    desc::Component w;
    // Caption is replaced, Top is new, and B's Caption is replaced while Visible is added.
    NO_DESCRIPTION_ERROR(w = merged(kBase, "change Form1 {\n"
                                           "  Caption = \"layer\";\n"
                                           "  Top = 5;\n"
                                           "  change B { Caption = \"bb\"; Visible = false; }\n"
                                           "}\n"));
    QStringList paths;
    for (const auto& s : w.settings)
        paths << q(s.path);
    // Replaced where it was, so the written window reads in the base's order; new ones last.
    QCOMPARE(paths, QStringList({"Left", "Caption", "Top"}));
    QCOMPARE(textOf(&w, "Caption"), QString("layer"));
    QCOMPARE(integerOf(&w, "Left"), 1);
    // A later fault in a replaced setting must point into the layer, not the base.
    const desc::Setting* caption = w.setting("Caption");
    QVERIFY(caption && caption->pos.file);
    QCOMPARE(q(*caption->pos.file), QString("l.layer"));
    // The replacing Caption stands on the layer's second line.
    QCOMPARE(caption->pos.line, 2);

    QCOMPARE(support::childNames(w), QStringList({"A", "B", "C"}));
    const desc::Component* b = child(w, "B");
    QVERIFY(b);
    QCOMPARE(textOf(b, "Caption"), QString("bb"));
    // B's one setting is replaced and Visible is added, which gives two.
    QCOMPARE(b->settings.size(), std::size_t{2});
    const desc::Component* a = child(w, "A");
    QVERIFY(a);
    // A is untouched by the layer and keeps its own Caption and TabOrder.
    QCOMPARE(textOf(a, "Caption"), QString("a"));
    QCOMPARE(a->settings.size(), std::size_t{2});
}

void MergeTest::placesNewChildrenInCreationOrder_data()
{
    // Each row's body goes inside "change Form1"; `children` is Form1's children afterwards, in
    // creation order.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("children");
    QTest::newRow("before the first") << QByteArray("insert before A { N: TEdit {} }") << QStringList{"N", "A", "B", "C"};
    QTest::newRow("after the last") << QByteArray("insert after C { N: TEdit {} }") << QStringList{"A", "B", "C", "N"};
    QTest::newRow("several after a middle one")
        << QByteArray("insert after A { N: TEdit {} M: TEdit {} }") << QStringList{"A", "N", "M", "B", "C"};
    QTest::newRow("both sides of one")
        << QByteArray("insert before B { N: TEdit {} } insert after B { M: TEdit {} }") << QStringList{"A", "N", "B", "M", "C"};
    // An anchor may be a child that an earlier insertion of the same layer placed.
    QTest::newRow("next to an inserted one")
        << QByteArray("insert after A { N: TEdit {} } insert after N { M: TEdit {} }") << QStringList{"A", "N", "M", "B", "C"};
    QTest::newRow("appended") << QByteArray("N: TEdit {} M: TEdit {}") << QStringList{"A", "B", "C", "N", "M"};
    // The appended N lands last even though it is written before the insertion, while M goes
    // before A.
    QTest::newRow("appended and inserted")
        << QByteArray("N: TEdit {} insert before A { M: TEdit {} }") << QStringList{"M", "A", "B", "C", "N"};
}

void MergeTest::placesNewChildrenInCreationOrder()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, children);
    desc::Component w;
    NO_DESCRIPTION_ERROR(w = merged(kBase, "change Form1 {\n  " + body + "\n}\n"));
    QCOMPARE(support::childNames(w), children);
    // Every row brings N, which must keep the kind the layer gave it.
    const desc::Component* n = child(w, "N");
    QVERIFY(n);
    QCOMPARE(q(n->kind), QString("TEdit"));
}

void MergeTest::reportsWhatTheWindowLacksAtTheLayersPlace_data()
{
    // `line` and `column` locate the fault in the layer, both counted from 1, at the change or
    // insert that names what the window lacks.
    QTest::addColumn<QByteArray>("layer");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");
    QTest::newRow("child to change") << QByteArray("change Form1 {\n  change D { Caption = \"d\"; }\n}\n") << 2 << 3
                                     << QString("'Form1' has no child 'D' to change");
    QTest::newRow("grandchild to change") << QByteArray("change Form1 {\n  change A {\n    change X {}\n  }\n}\n") << 3 << 5
                                          << QString("'A' has no child 'X' to change");
    QTest::newRow("anchor before") << QByteArray("change Form1 {\n  insert before D { N: TEdit {} }\n}\n") << 2 << 3
                                   << QString("'Form1' has no child 'D' to insert before");
    QTest::newRow("anchor after") << QByteArray("change Form1 {\n  Left = 2;\n  insert after Form1 { N: TEdit {} }\n}\n") << 3 << 3
                                  << QString("'Form1' has no child 'Form1' to insert after");
    QTest::newRow("another window") << QByteArray("// for a window of another name\nchange Form2 {\n}\n") << 2 << 1
                                    << QString("the layer changes 'Form2', but the window is 'Form1'");
}

void MergeTest::reportsWhatTheWindowLacksAtTheLayersPlace()
{
    QFETCH(QByteArray, layer);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, message);
    try {
        // merged throws through applyLayer; reaching the next line means the layer applied without
        // a fault.
        merged(kBase, layer);
        QFAIL("the layer applied");
    } catch (const desc::DescriptionError& e) {
        const desc::Diagnostic& d = e.diagnostic();
        QVERIFY2(q(d.message).contains(message), e.what());
        // The fault points into the layer, not the base it was applied to.
        QCOMPARE(q(*d.pos.file), QString("l.layer"));
        QCOMPARE(d.pos.line, line);
        QCOMPARE(d.pos.column, column);
    }
}

void MergeTest::reportsAllTheWindowLacksAndAppliesTheRest_data()
{
    QTest::addColumn<QByteArray>("layer");
    // Each fault as "line:column: message".
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QString>("captionOfB");

    QTest::newRow("two children to change")
        << QByteArray("change Form1 {\n  change D { Caption = \"d\"; }\n  change B { Caption = \"bb\"; }\n  change E {}\n}\n")
        << QStringList{"2:3: 'Form1' has no child 'D' to change", "4:3: 'Form1' has no child 'E' to change"}
        << QStringList{"A", "B", "C"} << "bb";
    // Insertions apply after changes; their faults still come in the file's order.
    QTest::newRow("anchors and children, in the file's order")
        << QByteArray("change Form1 {\n  insert after X { N: TEdit {} }\n  change Y {}\n  insert before A { M: TEdit {} }\n"
                      "  change B { Caption = \"bb\"; }\n}\n")
        << QStringList{"2:3: 'Form1' has no child 'X' to insert after", "3:3: 'Form1' has no child 'Y' to change"}
        << QStringList{"M", "A", "B", "C"} << "bb";
    QTest::newRow("a grandchild, and the change around it applies")
        << QByteArray("change Form1 {\n  change B {\n    change X {}\n    Caption = \"bb\";\n  }\n  Z: TEdit {}\n}\n")
        << QStringList{"3:5: 'B' has no child 'X' to change"} << QStringList{"A", "B", "C", "Z"} << "bb";
    // A layer for another window applies nothing: B keeps "b" and Z is not added. Its one fault is
    // at the layer's first line.
    QTest::newRow("another window, of which nothing applies")
        << QByteArray("change Form2 {\n  change B { Caption = \"bb\"; }\n  Z: TEdit {}\n}\n")
        << QStringList{"1:1: the layer changes 'Form2', but the window is 'Form1'"} << QStringList{"A", "B", "C"} << "b";
    // With no fault, the change and the appended Z both apply.
    QTest::newRow("nothing lacking") << QByteArray("change Form1 {\n  change B { Caption = \"bb\"; }\n  Z: TEdit {}\n}\n")
                                     << QStringList{} << QStringList{"A", "B", "C", "Z"} << "bb";
}

void MergeTest::reportsAllTheWindowLacksAndAppliesTheRest()
{
    QFETCH(QByteArray, layer);
    QFETCH(QStringList, faults);
    QFETCH(QStringList, children);
    QFETCH(QString, captionOfB);

    desc::Component window = desc::readWindowComponent(kBase, "base.window");
    // A copy of the base, taken before the merge, so the throwing merge can later run on the same
    // input.
    const desc::Component base = window;
    desc::Document doc;
    NO_DESCRIPTION_ERROR(doc = desc::read(layer.toStdString(), "l.layer"));
    QStringList got;
    // The reporting merge changes `window` in place and returns every fault it met.
    for (const desc::Diagnostic& d : desc::applyLayerReportingAll(window, doc.layer)) {
        QCOMPARE(q(*d.pos.file), QString("l.layer"));
        got << q(std::to_string(d.pos.line) + ":" + std::to_string(d.pos.column) + ": " + d.message);
    }
    QCOMPARE(got, faults);
    QCOMPARE(support::childNames(window), children);
    QCOMPARE(textOf(child(window, "B"), "Caption"), captionOfB);

    // The throwing merge stops at one of the same faults, or, with none, makes the same window.
    desc::Component thrown = base;
    try {
        desc::applyLayer(thrown, doc.layer);
        // If applyLayer returns, the row must have no faults, and the window it made must match
        // the reporting merge's window.
        QVERIFY(faults.isEmpty());
        const QString d = support::treeDifference(thrown, window);
        QVERIFY2(d.isEmpty(), qPrintable(d));
    } catch (const desc::DescriptionError& e) {
        const desc::Diagnostic& d = e.diagnostic();
        const QString thrownFault = q(std::to_string(d.pos.line) + ":" + std::to_string(d.pos.column) + ": " + d.message);
        // Only membership is checked here. The throwing merge may stop at any of the listed
        // faults; reportsWhatAContainerLacksAtTheLayersPlace holds it to the first.
        QVERIFY2(faults.contains(thrownFault), e.what());
    }
}

void MergeTest::changesAndInsertsInsideContainers_data()
{
    QTest::addColumn<QByteArray>("layer");
    // The whole window the layer makes of kNested, as its text.
    QTest::addColumn<QByteArray>("window");

    // Builds the whole expected window text from the bodies of the panel, the group box and the
    // page control. Each row passes its own body for the container it changes and the defaults
    // below for the rest.
    const auto window = [](const char* panel, const char* groupBox, const char* pages) {
        return QByteArray("Form1: TForm1 {\n  Panel1: TPanel {\n") + panel + "  }\n  GroupBox1: TGroupBox {\n" + groupBox
            + "  }\n  PageControl1: TPageControl {\n" + pages + "  }\n}\n";
    };
    const char* panel = "Button1: TButton { Caption = \"one\"; } Button2: TButton {}\n";
    const char* groupBox = "RadioButton1: TRadioButton {}\n";
    const char* pages = "TabSheet1: TTabSheet { Edit1: TEdit {} } TabSheet2: TTabSheet {}\n";

    QTest::newRow("a control's settings in a panel")
        << QByteArray("change Form1 {\n  change Panel1 {\n    change Button1 { Caption = \"changed\"; Left = 4; }\n  }\n}\n")
        << window("Button1: TButton { Caption = \"changed\"; Left = 4; } Button2: TButton {}\n", groupBox, pages);
    // The container's own setting is added before its children, matching how the reader places
    // settings.
    QTest::newRow("the container's own settings, and a child's")
        << QByteArray("change Form1 {\n  change Panel1 {\n    Caption = \"p\";\n    change Button2 { Caption = \"two\"; }\n  }\n}\n")
        << window("Caption = \"p\"; Button1: TButton { Caption = \"one\"; } Button2: TButton { Caption = \"two\"; }\n", groupBox,
                  pages);
    QTest::newRow("inserted after a control in a panel")
        << QByteArray("change Form1 {\n  change Panel1 {\n    insert after Button1 { N: TEdit {} }\n  }\n}\n")
        << window("Button1: TButton { Caption = \"one\"; } N: TEdit {} Button2: TButton {}\n", groupBox, pages);
    // R3 is appended first in the text but lands last, after the two insertions around
    // RadioButton1.
    QTest::newRow("before, after and at the end of a group box")
        << QByteArray("change Form1 {\n  change GroupBox1 {\n    R3: TRadioButton {}\n"
                      "    insert before RadioButton1 { R1: TRadioButton {} }\n"
                      "    insert after RadioButton1 { R2: TRadioButton {} }\n  }\n}\n")
        << window(panel, "R1: TRadioButton {} RadioButton1: TRadioButton {} R2: TRadioButton {} R3: TRadioButton {}\n", pages);
    QTest::newRow("on a page, two levels down")
        << QByteArray("change Form1 {\n  change PageControl1 {\n    change TabSheet1 {\n"
                      "      change Edit1 { Text = \"x\"; }\n      insert before Edit1 { N: TEdit {} }\n    }\n  }\n}\n")
        << window(panel, groupBox, "TabSheet1: TTabSheet { N: TEdit {} Edit1: TEdit { Text = \"x\"; } } TabSheet2: TTabSheet {}\n");
    // An inserted page keeps its own setting and child, and goes between the existing pages.
    QTest::newRow("a page between pages, with a control of its own")
        << QByteArray("change Form1 {\n  change PageControl1 {\n"
                      "    insert after TabSheet1 { TabSheet3: TTabSheet { Caption = \"c\"; E: TEdit {} } }\n  }\n}\n")
        << window(panel, groupBox,
                  "TabSheet1: TTabSheet { Edit1: TEdit {} } TabSheet3: TTabSheet { Caption = \"c\"; E: TEdit {} }"
                  " TabSheet2: TTabSheet {}\n");
    QTest::newRow("in several containers at once")
        << QByteArray("change Form1 {\n  change Panel1 { insert before Button1 { N: TEdit {} } }\n"
                      "  change PageControl1 { change TabSheet2 { M: TEdit {} } }\n  change GroupBox1 { Caption = \"g\"; }\n}\n")
        << window("N: TEdit {} Button1: TButton { Caption = \"one\"; } Button2: TButton {}\n", "Caption = \"g\"; RadioButton1: TRadioButton {}\n",
                  "TabSheet1: TTabSheet { Edit1: TEdit {} } TabSheet2: TTabSheet { M: TEdit {} }\n");
}

void MergeTest::changesAndInsertsInsideContainers()
{
    QFETCH(QByteArray, layer);
    QFETCH(QByteArray, window);
    desc::Component got;
    // Both sides are read from text with the same reader, so the tree comparison sees only what
    // the merge did.
    NO_DESCRIPTION_ERROR(got = merged(kNested, layer));
    desc::Component expected;
    NO_DESCRIPTION_ERROR(expected = desc::readWindowComponent(window.toStdString(), "expected.window"));
    const QString d = support::treeDifference(got, expected);
    QVERIFY2(d.isEmpty(), qPrintable(d));
}

void MergeTest::reportsWhatAContainerLacksAtTheLayersPlace_data()
{
    QTest::addColumn<QByteArray>("layer");
    // Each fault as "line:column: message".
    QTest::addColumn<QStringList>("faults");
    // What the rest of the layer did: Button1's caption, and the names in the panel.
    QTest::addColumn<QString>("captionOfButton1");
    // Panel1's children after the merge, to show that inserts elsewhere in the layer still
    // applied.
    QTest::addColumn<QStringList>("panel");

    QTest::newRow("a child the panel lacks")
        << QByteArray("change Form1 {\n  change Panel1 {\n    change Button9 {}\n    change Button1 { Caption = \"x\"; }\n  }\n}\n")
        << QStringList{"3:5: 'Panel1' has no child 'Button9' to change"} << "x" << QStringList{"Button1", "Button2"};
    // A container's children are its own: a control of another, or a grandchild, is not one.
    QTest::newRow("a control of another container")
        << QByteArray("change Form1 {\n  change GroupBox1 {\n    change Button1 { Caption = \"x\"; }\n  }\n}\n")
        << QStringList{"3:5: 'GroupBox1' has no child 'Button1' to change"} << "one" << QStringList{"Button1", "Button2"};
    // Edit1 sits on TabSheet1, a grandchild of PageControl1, so it is no anchor there. The later
    // insertion into Panel1 still applies and puts M after Button2.
    QTest::newRow("a grandchild as an anchor")
        << QByteArray("change Form1 {\n  change PageControl1 {\n    insert after Edit1 { N: TEdit {} }\n  }\n"
                      "  change Panel1 { insert after Button2 { M: TEdit {} } }\n}\n")
        << QStringList{"3:5: 'PageControl1' has no child 'Edit1' to insert after"} << "one" << QStringList{"Button1", "Button2", "M"};
    // Panel9 is missing, so its inner change of Button1 is never checked and yields no fault of
    // its own.
    QTest::newRow("two levels down, and a container the window lacks")
        << QByteArray("change Form1 {\n  change PageControl1 {\n    change TabSheet1 {\n      insert before Edit9 { N: TEdit {} }\n"
                      "    }\n  }\n  change Panel9 {\n    change Button1 {}\n  }\n}\n")
        << QStringList{"4:7: 'TabSheet1' has no child 'Edit9' to insert before", "7:3: 'Form1' has no child 'Panel9' to change"} << "one"
        << QStringList{"Button1", "Button2"};
}

void MergeTest::reportsWhatAContainerLacksAtTheLayersPlace()
{
    QFETCH(QByteArray, layer);
    QFETCH(QStringList, faults);
    QFETCH(QString, captionOfButton1);
    QFETCH(QStringList, panel);

    desc::Component window = desc::readWindowComponent(kNested, "base.window");
    desc::Document doc;
    NO_DESCRIPTION_ERROR(doc = desc::read(layer.toStdString(), "l.layer"));
    QStringList got;
    for (const desc::Diagnostic& d : desc::applyLayerReportingAll(window, doc.layer)) {
        QCOMPARE(q(*d.pos.file), QString("l.layer"));
        got << q(std::to_string(d.pos.line) + ":" + std::to_string(d.pos.column) + ": " + d.message);
    }
    QCOMPARE(got, faults);
    const desc::Component* panel1 = child(window, "Panel1");
    QVERIFY(panel1);
    QCOMPARE(support::childNames(*panel1), panel);
    QCOMPARE(textOf(child(*panel1, "Button1"), "Caption"), captionOfButton1);

    // The merge that stops at the first fault stops at the first of these.
    desc::Component thrown = desc::readWindowComponent(kNested, "base.window");
    try {
        desc::applyLayer(thrown, doc.layer);
        QFAIL("the layer applied");
    } catch (const desc::DescriptionError& e) {
        const desc::Diagnostic& d = e.diagnostic();
        // The throwing merge must stop at the first fault in the layer's order, not just any of
        // them.
        QCOMPARE(q(std::to_string(d.pos.line) + ":" + std::to_string(d.pos.column) + ": " + d.message), faults.front());
    }
}

void MergeTest::toolColumnLayer()
{
    // The fixture window with no layers, used below as the tree to undo back to.
    const desc::Component base = support::mergedWindow("gridwindow/fieldgrid.window");
    desc::Component w;
    NO_DESCRIPTION_ERROR(w = support::mergedWindow("gridwindow/fieldgrid.window", {"gridwindow/toolcolumn.layer"}));

    const QStringList names = support::childNames(w);
    QStringList column;
    // The names SpeedButton1 through SpeedButton10.
    for (int i = 1; i <= 10; ++i)
        column << QString("SpeedButton%1").arg(i);
    // Created before everything else: the speed buttons come first in focus and paint order.
    QCOMPARE(names.mid(0, 10), column);
    // The window's first control in the base follows directly after the ten buttons.
    QCOMPARE(names.at(10), QString("Edit1"));
    for (int i = 0; i < 10; ++i)
        QCOMPARE(q(w.children[std::size_t(i)].kind), QString("TSpeedButton"));
    QCOMPARE(integerOf(child(w, "SpeedButton8"), "Top"), 352);

    QCOMPARE(integerOf(&w, "Left"), 127);
    QCOMPARE(integerOf(&w, "Top"), 117);
    QCOMPARE(integerOf(&w, "Width"), 796);
    QCOMPARE(integerOf(&w, "Height"), 513);
    QCOMPARE(textOf(&w, "Caption"), QString("Form_80"));
    QCOMPARE(textOf(&w, "OnActivate"), QString("FormActivate"));
    // OnActivate must have the handler kind, not just the handler's name as text.
    QCOMPARE(int(w.setting("OnActivate")->value.kind), int(desc::ValueKind::Handler));
    QCOMPARE(integerOf(child(w, "Panel1"), "Width"), 788);
    QCOMPARE(integerOf(child(w, "Panel1"), "Top"), 467);
    QCOMPARE(textOf(child(w, "Button4"), "Caption"), QString("bishop s.c."));

    // Undo just what the layer says; anything else it changed shows as a difference.
    desc::Component undone = w;
    // Drops the ten speed buttons the layer inserted before everything else.
    undone.children.erase(undone.children.begin(), undone.children.begin() + 10);
    undone.setting("Left")->value.integer = 200;
    undone.setting("Top")->value.integer = 107;
    undone.setting("Width")->value.integer = 763;
    undone.setting("Caption")->value.text = "Form_40";
    // The layer added OnActivate as a new setting, so it is last and popping it removes just that
    // one.
    QCOMPARE(q(undone.settings.back().path), QString("OnActivate"));
    undone.settings.pop_back();
    // Panel1's Width and Button4's Caption are the only child settings the layer is held to have
    // changed.
    for (auto& c : undone.children) {
        if (c.name == "Panel1")
            c.setting("Width")->value.integer = 755;
        if (c.name == "Button4")
            c.setting("Caption")->value.text = "Button4";
    }
    const QString difference = support::treeDifference(undone, base);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void MergeTest::noteLineLayer()
{
    desc::Component w;
    NO_DESCRIPTION_ERROR(w = support::mergedWindow("gridwindow/fieldgrid.window",
                                                   {"gridwindow/toolcolumn.layer", "gridwindow/noteline.layer"}));
    const QStringList names = support::childNames(w);
    // indexOf gives -1 when the name is missing; requiring a value above 0 also rules out Panel1
    // being first.
    const auto panel = names.indexOf("Panel1");
    QVERIFY(panel > 0);
    QCOMPARE(names.mid(panel, 4), QStringList({"Panel1", "Button6", "Memo1", "Timer1"}));
    // The count of Form1's direct children after both layers.
    QCOMPARE(names.size(), 92);
    QCOMPARE(names.first(), QString("SpeedButton1"));
    QCOMPARE(textOf(&w, "Caption"), QString("Form_8032"));
    // The tool column's changes stay under the note line's.
    QCOMPARE(integerOf(&w, "Left"), 127);
    QCOMPARE(integerOf(child(w, "Panel1"), "Width"), 788);
    const desc::Component* memo = child(w, "Memo1");
    QVERIFY(memo);
    QCOMPARE(q(memo->kind), QString("TMemo"));
    const desc::Setting* lines = memo->setting("Lines");
    QVERIFY(lines);
    QCOMPARE(lines->value.items.size(), std::size_t{1});
    QCOMPARE(q(lines->value.items[0]), QString("Memo1"));
    QCOMPARE(textOf(child(w, "Button6"), "Caption"), QString("cc."));
}

void MergeTest::plainGridLayer()
{
    // Not const, because its Caption is set to what the layer gives before the comparison.
    desc::Component base = support::mergedWindow("gridwindow/fieldgrid.window");
    desc::Component w;
    NO_DESCRIPTION_ERROR(w = support::mergedWindow("gridwindow/fieldgrid.window", {"gridwindow/plaingrid.layer"}));
    QCOMPARE(textOf(&w, "Caption"), QString("Form1"));
    // With the caption matched, any other difference the layer made shows in the comparison below.
    base.setting("Caption")->value.text = "Form1";
    const QString difference = support::treeDifference(w, base);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void MergeTest::layersHoldOnlyTheirDifferences_data()
{
    QTest::addColumn<QString>("layer");
    QTest::addColumn<QStringList>("under");
    // `under` lists the layers applied before this one, and `objects` is how many objects the
    // layer brings, descendants included.
    QTest::addColumn<int>("objects");
    QTest::newRow("tool column") << "gridwindow/toolcolumn.layer" << QStringList() << 10;
    QTest::newRow("note line") << "gridwindow/noteline.layer" << QStringList{"gridwindow/toolcolumn.layer"} << 2;
    QTest::newRow("plain grid") << "gridwindow/plaingrid.layer" << QStringList() << 0;
}

void MergeTest::layersHoldOnlyTheirDifferences()
{
    // A layer that copied the base would drift from it unseen; it must say only what differs.
    QFETCH(QString, layer);
    QFETCH(QStringList, under);
    QFETCH(int, objects);

    desc::Component window;
    // The window is merged with the layers under this one, so repeated settings are judged against
    // what the layer actually applies to.
    NO_DESCRIPTION_ERROR(window = support::mergedWindow("gridwindow/fieldgrid.window", support::toStd(under)));
    desc::Document doc;
    NO_DESCRIPTION_ERROR(doc = desc::read(support::projectFile(layer.toStdString()), layer.toStdString()));
    // A window file here would leave doc.layer meaningless, so the document must be a layer.
    QVERIFY(doc.isLayer);

    LayerContent content;
    // The walk starts with the whole window as the target of the layer's top change.
    walkLayer(doc.layer, &window, content);
    QVERIFY2(content.repeatedSettings.isEmpty(), qPrintable("repeats " + content.repeatedSettings.join(", ")));
    QCOMPARE(int(content.introduced.size()), objects);
    std::set<std::string> existing;
    collectNames(window, existing);
    for (const desc::Component* o : content.introduced) {
        // Every edit box is held to belong to the base; a layer that brings one fails here.
        QVERIFY2(o->kind != "TEdit", qPrintable(q(o->name) + " is an edit box, which only the base holds"));
        // Each object a layer brings must be new, not a second one of a name the window already
        // has.
        QVERIFY2(!existing.count(o->name), qPrintable(q(o->name) + " is already in the window under the layer"));
    }
}

// Runs the tests without an application object, as none of them needs one.
QTEST_APPLESS_MAIN(MergeTest)
#include "MergeTest.moc"
