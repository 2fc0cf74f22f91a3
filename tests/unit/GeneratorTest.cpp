#include "Support.h"

#include "tools/formc/Generator.h"
#include "description/Kinds.h"
#include "description/Validate.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <set>

using support::q;

namespace {

const std::vector<std::string> kSources{"a.window", "b.layer"};

// One control of every kind the table has, named after its kind ("TButton" gives Button1),
// with two controls bound to one handler. A kind that belongs only in another is inside the
// first kind that holds it.
std::string everyKind()
{
    const auto object = [](const desc::KindRow& kind, const std::string& body) {
        const std::string k(kind.name);
        // Appended rather than added up: GCC 12 at -O3 warns falsely on a literal plus a string.
        std::string text = "  ";
        text.append(k, 1).append("1: ").append(k).append(" {");
        if (kind.setting("OnClick"))
            text += " OnClick = Shared();";
        if (kind.setting("OnTimer"))
            text += " OnTimer = TimerTick();";
        return text + body + " }\n";
    };
    const auto heldBy = [](desc::Holds holds) {
        switch (holds) {
        case desc::Holds::Pages: return desc::Belongs::Pages;
        case desc::Holds::MenuItems: return desc::Belongs::MenuItems;
        case desc::Holds::StatusPanels: return desc::Belongs::StatusPanels;
        default: return desc::Belongs::Controls;
        }
    };
    std::set<desc::Belongs> placed;
    std::string text = "Form1: TForm1 {\n  OnActivate = FormActivate();\n";
    for (const auto& kind : desc::kinds()) {
        if (kind.belongs == desc::Belongs::Pages || kind.belongs == desc::Belongs::MenuItems
            || kind.belongs == desc::Belongs::StatusPanels)
            continue;
        std::string inner;
        const desc::Belongs held = heldBy(kind.holds);
        if (held != desc::Belongs::Controls && placed.insert(held).second)
            for (const auto& child : desc::kinds())
                if (child.belongs == held)
                    inner.append(" ").append(object(child, ""));
        text += object(kind, inner);
    }
    return text + "}\n";
}

QStringList capturesOf(const QString& text, const QString& pattern)
{
    QStringList out;
    auto it = QRegularExpression(pattern, QRegularExpression::MultilineOption).globalMatch(text);
    while (it.hasNext())
        out << it.next().captured(1);
    return out;
}

// The text of a C++ string literal as the compiler reads it: the generator escapes with
// backslashes and three-digit octal only.
std::string unescaped(const QString& literal)
{
    const std::string in = literal.toStdString();
    std::string out;
    for (std::size_t i = 1; i + 1 < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
        } else if (in[i + 1] >= '0' && in[i + 1] <= '7') {
            out += char(std::stoi(in.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += in[++i];
        }
    }
    return out;
}

// The same whole files as the generator's kept output, or where they first part.
QString firstDifference(const QString& name, const QByteArray& kept, const QByteArray& written)
{
    const QList<QByteArray> a = kept.split('\n');
    const QList<QByteArray> b = written.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = i < a.size() ? a[i] : QByteArray("(the end of the file)");
        const QByteArray y = i < b.size() ? b[i] : QByteArray("(the end of the file)");
        if (x != y)
            return QString("%1:%2 differs\n   kept: %3\n  wrote: %4")
                .arg(name)
                .arg(i + 1)
                .arg(QString::fromUtf8(x), QString::fromUtf8(y));
    }
    return {};
}

}  // namespace

class GeneratorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void beginsWithTheMarker();
    void declaresOnePublicFieldPerControl_data();
    void declaresOnePublicFieldPerControl();
    void declaresBoundHandlersOnly();
    void tablesHoldTheWindowItWasGivenAndBindIt_data();
    void tablesHoldTheWindowItWasGivenAndBindIt();
    void createsOnlyTheKindsTheWindowHas();
    void writesTheKeptFiles_data();
    void writesTheKeptFiles();
    void keepsTheOutputOfEveryKind();

private:
    desc::Component m_window;
    formc::GeneratedForm m_generated;
};

void GeneratorTest::initTestCase()
{
    NO_DESCRIPTION_ERROR(m_window = desc::readWindowComponent(everyKind(), "a.window"));
    // A handler the window's code has but nothing binds.
    const auto faults = desc::validate(m_window, {"FormActivate", "Shared", "TimerTick", "Unbound"});
    QVERIFY2(faults.empty(), faults.empty() ? "" : faults[0].toString().c_str());
    m_generated = formc::generate(m_window, kSources);
}

void GeneratorTest::beginsWithTheMarker()
{
    // Tools tell generated files by their first line, and it names what to edit instead.
    const QString marker = "// Generated by formc from a.window, b.layer. Do not edit";
    QVERIFY2(q(m_generated.header).startsWith(marker), m_generated.header.substr(0, 120).c_str());
    QVERIFY2(q(m_generated.source).startsWith(marker), m_generated.source.substr(0, 120).c_str());
    QCOMPARE(q(m_generated.header).count("Generated by formc"), 1);
}

void GeneratorTest::declaresOnePublicFieldPerControl_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("header");
    for (const auto& kind : desc::kinds())
        QTest::newRow(kind.name.data()) << q(std::string(kind.name)) << q(std::string(kind.header));
}

void GeneratorTest::declaresOnePublicFieldPerControl()
{
    QFETCH(QString, kind);
    QFETCH(QString, header);
    const QString h = q(m_generated.header);
    // Window code names its controls as plain members: nothing may hide them.
    QVERIFY(!h.contains("private:") && !h.contains("protected:"));
    QVERIFY(h.indexOf("public:") < h.indexOf("* " + kind.mid(1) + "1 "));

    QCOMPARE(capturesOf(h, "^    (\\w+)\\* " + kind.mid(1) + "1 = nullptr;$"), QStringList{kind});
    QVERIFY2(h.contains("#include \"" + header + "\"\n"), qPrintable(header));
    // No more fields than controls, whatever the row.
    QCOMPARE(capturesOf(h, "^    \\w+\\* (\\w+) = nullptr;$").size(), qsizetype(desc::kinds().size()));
}

void GeneratorTest::declaresBoundHandlersOnly()
{
    const QStringList declared = capturesOf(q(m_generated.header), "^    void (\\w+)\\(TObject\\* Sender\\);$");
    // Once each, in the order the description first binds them.
    QCOMPARE(declared, QStringList({"FormActivate", "Shared", "TimerTick"}));
    QVERIFY(!q(m_generated.header).contains("Unbound"));
    QVERIFY(!q(m_generated.source).contains("Unbound"));
}

void GeneratorTest::tablesHoldTheWindowItWasGivenAndBindIt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("every kind") << QByteArray::fromStdString(everyKind());
    // Quotes, backslashes and line breaks must reach the program as the description states them.
    QTest::newRow("text that needs escapes")
        << QByteArray("Form1: TForm1 {\n  Caption = \"a\\\"b\\\\c\\nd\\te\";\n  Edit1: TEdit { Text = \"\\\"\"; }\n}\n");
    QTest::newRow("note line window") << QByteArray();
}

void GeneratorTest::tablesHoldTheWindowItWasGivenAndBindIt()
{
    QFETCH(QByteArray, text);
    desc::Component window;
    if (text.isEmpty())
        NO_DESCRIPTION_ERROR(window = support::mergedWindow("gridwindow/fieldgrid.window",
                                                            {"gridwindow/toolcolumn.layer", "gridwindow/noteline.layer"}));
    else
        NO_DESCRIPTION_ERROR(window = desc::readWindowComponent(text.toStdString(), "a.window"));
    const formc::GeneratedForm generated = formc::generate(window, kSources);
    const QString source = q(generated.source);

    // One part per control, in creation order, each parent before its children, each with its
    // kind, its own table and, inside another, the index of its parent.
    QStringList parts, expectedParts, bindings, expectedBindings;
    auto it = QRegularExpression(R"re(^    \{desc::KindId::(\w+), "(\w+)", (\w+|\{\})(, \d+ /\* \w+ \*/)?\},$)re",
                                 QRegularExpression::MultilineOption)
                  .globalMatch(source);
    while (it.hasNext()) {
        const auto m = it.next();
        parts << m.captured(1) + " " + m.captured(2) + " " + m.captured(3) + m.captured(4);
    }
    std::vector<std::pair<const desc::Component*, int>> tree;
    const std::function<void(const desc::Component&, int)> walk = [&](const desc::Component& o, int parent) {
        for (const auto& child : o.children) {
            tree.emplace_back(&child, parent);
            walk(child, int(tree.size()) - 1);
        }
    };
    walk(window, -1);
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const auto& c = *tree[i].first;
        const int parent = tree[i].second;
        std::string inside;
        if (parent >= 0)
            inside.append(", ").append(std::to_string(parent)).append(" /* ").append(tree[std::size_t(parent)].first->name).append(" */");
        expectedParts << q(c.kind + " " + c.name + " " + (c.settings.empty() ? "{}" : "k" + c.name + "Settings") + inside);
        expectedBindings << q(c.name + " " + c.kind + " " + std::to_string(i));
        if (!c.settings.empty())
            QVERIFY2(source.contains(q("constexpr desc::ResolvedSetting k" + c.name + "Settings[] = {")), c.name.c_str());
    }
    QCOMPARE(parts, expectedParts);

    // Fields are bound by each component's place in that table, as the builder made them.
    it = QRegularExpression(R"re(^    (\w+) = static_cast<(\w+)\*>\(componentAt\((\d+)\)\);$)re", QRegularExpression::MultilineOption)
             .globalMatch(source);
    while (it.hasNext()) {
        const auto m = it.next();
        bindings << m.captured(1) + " " + m.captured(2) + " " + m.captured(3);
    }
    QCOMPARE(bindings, expectedBindings);

    // Handlers are called by their index, in the order the header declares them.
    QCOMPARE(capturesOf(source, R"re(^    case \d+: (\w+)\(sender\); break;$)re"),
             capturesOf(q(generated.header), "^    void (\\w+)\\(TObject\\* Sender\\);$"));
    QStringList indices = capturesOf(source, R"re(^    case (\d+): \w+\(sender\); break;$)re");
    for (qsizetype i = 0; i < indices.size(); ++i)
        QCOMPARE(indices[i], QString::number(i));

    // Every string, escaped for C++, still says what the description says.
    const QStringList captions = capturesOf(source, R"re(\{Caption, ("(?:[^"\\]|\\.)*")\})re");
    const QStringList texts = capturesOf(source, R"re(\{Text, ("(?:[^"\\]|\\.)*")\})re");
    QStringList expectedCaptions, expectedTexts;
    std::function<void(const desc::Component&)> collect = [&](const desc::Component& o) {
        if (const auto* s = o.setting("Caption"))
            expectedCaptions << q(s->value.text);
        if (const auto* s = o.setting("Text"))
            expectedTexts << q(s->value.text);
        for (const auto& c : o.children)
            collect(c);
    };
    collect(window);
    QStringList decodedCaptions, decodedTexts;
    for (const auto& c : captions)
        decodedCaptions << q(unescaped(c));
    for (const auto& t : texts)
        decodedTexts << q(unescaped(t));
    QCOMPARE(decodedCaptions, expectedCaptions);
    QCOMPARE(decodedTexts, expectedTexts);
}

// The program links only the kinds its window has, so the generated window creates those
// alone, each once, whatever the window's order.
void GeneratorTest::createsOnlyTheKindsTheWindowHas()
{
    const char* text = "Form1: TForm1 {\n"
                       "  Edit1: TEdit {}\n  Button1: TButton {}\n  Edit2: TEdit {}\n  Timer1: TTimer {}\n"
                       "}\n";
    desc::Component window;
    NO_DESCRIPTION_ERROR(window = desc::readWindowComponent(text, "a.window"));
    const QString source = q(formc::generate(window, kSources).source);
    QCOMPARE(capturesOf(source, R"re(^    case desc::KindId::(\w+): return makeComponent<\w+>\(form\);$)re"),
             QStringList({"TEdit", "TButton", "TTimer"}));
    QVERIFY(source.contains("    : TForm(owner, kWindow, &makePart)\n"));

    const QString every = q(m_generated.source);
    QCOMPARE(capturesOf(every, R"re(^    case desc::KindId::(\w+): return makeComponent<\1>\(form\);$)re").size(),
             qsizetype(desc::kinds().size()));
}

void GeneratorTest::writesTheKeptFiles_data()
{
    QTest::addColumn<QString>("folder");
    const QDir cases(GENERATOR_CASES);
    const QStringList names = cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << cases.filePath(name);
    if (names.isEmpty())
        QTest::newRow("no case") << QString();
}

// Each folder of tests/fixtures/generator holds a window, its layers and formc.args, the
// arguments formc is given there, and beside them the files formc writes from those, kept in
// the tree: a change of the generator shows in review as the change of those files.
void GeneratorTest::writesTheKeptFiles()
{
    QFETCH(QString, folder);
    QVERIFY2(!folder.isEmpty(), "no case in " GENERATOR_CASES);
    const QString update = "If the change is meant, write the kept files anew with "
                           "'cmake --build <build folder> --target update_generator_baselines' and review their diff.";

    QFile argsFile(folder + "/formc.args");
    QVERIFY2(argsFile.open(QIODevice::ReadOnly), qPrintable(argsFile.fileName()));
    const QStringList args = QString::fromUtf8(argsFile.readAll()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    QVERIFY(!args.isEmpty());

    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess formc;
    formc.setWorkingDirectory(folder);
    formc.start(FORMC, QStringList{"--out", out.path()} + args);
    QVERIFY(formc.waitForFinished(-1));
    QCOMPARE(QString::fromUtf8(formc.readAllStandardError()), QString());
    QCOMPARE(formc.exitStatus(), QProcess::NormalExit);
    QCOMPARE(formc.exitCode(), 0);

    const QStringList generated{"*.h", "*.cpp"};
    const QStringList written = QDir(out.path()).entryList(generated, QDir::Files, QDir::Name);
    QVERIFY2(written == QDir(folder).entryList(generated, QDir::Files, QDir::Name),
             qPrintable("formc wrote " + written.join(", ") + ", not the files kept in " + folder + ". " + update));
    for (const QString& name : written) {
        QFile kept(folder + "/" + name);
        QFile wrote(out.filePath(name));
        QVERIFY(kept.open(QIODevice::ReadOnly) && wrote.open(QIODevice::ReadOnly));
        const QString difference = firstDifference(folder + "/" + name, kept.readAll(), wrote.readAll());
        QVERIFY2(difference.isEmpty(), qPrintable(difference + "\n" + update));
    }
}

// So that a new kind's generated code shows in review with the kind.
void GeneratorTest::keepsTheOutputOfEveryKind()
{
    const std::string file = GENERATOR_CASES "/every-kind/every-kind.window";
    desc::Component window;
    NO_DESCRIPTION_ERROR(window = desc::readWindowComponent(support::fileText(file), file));
    QStringList kept, table;
    const std::function<void(const desc::Component&)> collect = [&](const desc::Component& o) {
        for (const auto& child : o.children)
            kept << q(child.kind), collect(child);
    };
    collect(window);
    for (const auto& kind : desc::kinds())
        table << q(std::string(kind.name));
    kept.removeDuplicates();
    kept.sort();
    table.sort();
    QVERIFY2(kept == table, qPrintable(q(file) + " holds controls of the kinds " + kept.join(", ") + "; the table's kinds are "
                                       + table.join(", ")));
}

QTEST_APPLESS_MAIN(GeneratorTest)
#include "GeneratorTest.moc"
