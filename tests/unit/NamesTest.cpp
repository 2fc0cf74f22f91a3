// Names a description gives that the window's generated C++ could not take: each is a fault at
// its place, and what compiles is taken.

#include "FormcRun.h"
#include "Support.h"

#include "description/HeaderNames.h"
#include "description/Names.h"
#include "description/Validate.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using support::q;

namespace {

QString listed(const std::vector<desc::Diagnostic>& faults)
{
    QString out;
    for (const auto& f : faults)
        out += "\n  " + q(f.toString());
    return out;
}

// Where a name stands in a small window, as the text that puts it there and the place of its
// fault: the window's kind and name at the window's head, a control's and a timer's name on the
// second line, a handler at its binding there.
enum class Where { WindowClass, Window, Control, Timer, Handler };

QByteArray windowWith(Where where, const QByteArray& name)
{
    switch (where) {
    case Where::WindowClass: return "Form1: " + name + " {\n}\n";
    case Where::Window: return name + ": TForm1 {\n}\n";
    case Where::Control: return "Form1: TForm1 {\n  " + name + ": TEdit {}\n}\n";
    case Where::Timer: return "Form1: TForm1 {\n  " + name + ": TTimer {}\n}\n";
    case Where::Handler: return "Form1: TForm1 {\n  Button1: TButton { OnClick = " + name + "(); }\n}\n";
    }
    return {};
}

std::pair<int, int> placeIn(Where where)
{
    switch (where) {
    case Where::WindowClass:
    case Where::Window: return {1, 1};
    case Where::Control:
    case Where::Timer: return {2, 3};
    case Where::Handler: return {2, 32};
    }
    return {};
}

bool reserved(std::string_view name)
{
    return name.find("__") != std::string_view::npos || (name.size() > 1 && name[0] == '_' && name[1] >= 'A' && name[1] <= 'Z');
}

using Run = FormcRun;

}  // namespace

Q_DECLARE_METATYPE(Where)

class NamesTest : public QObject {
    Q_OBJECT

private slots:
    void refusesWhatTheGeneratedCodeCannotTake_data();
    void refusesWhatTheGeneratedCodeCannotTake();
    void formcRefusesTheHandlersItIsGiven_data();
    void formcRefusesTheHandlersItIsGiven();
    void listsOfTheHeadersAreSortedAndHoldWhatTheyName();
};

void NamesTest::refusesWhatTheGeneratedCodeCannotTake_data()
{
    QTest::addColumn<Where>("where");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("message");  // empty where the name compiles

    const auto row = [](Where where, const QByteArray& name, const QString& message) {
        const char* const places[] = {"window's kind", "window", "control", "timer", "handler"};
        QTest::addRow("%s %s", places[int(where)], name.constData()) << where << name << message;
    };
    const QString keyword = "'%1' is a C++ keyword and cannot name %2";
    const QString member = "'%1' is a member the window's class has and cannot name %2";
    const QString macro = "'%1' is a macro of the headers the window's class includes and cannot name %2";
    const QString global = "'%1' is already declared at global scope by the headers the window's class includes and "
                           "cannot name the window";
    const QString globalKind = "the window's kind '%1' is already declared at global scope by the headers the window's "
                               "class includes; name the window's own class, such as TForm1";
    const QString toolkitKind = "the window's kind '%1' is a toolkit class; name the window's own class, such as TForm1";
    const QString own = "'TForm1' is the window's own class and cannot name %1";
    const QString generated = "'%1' is a name the generated code uses and cannot name %2";

    // The window's kind: a class at global scope that derives from the form.
    row(Where::WindowClass, "class", keyword.arg("class", "the window's class"));
    row(Where::WindowClass, "TEdit", toolkitKind.arg("TEdit"));
    row(Where::WindowClass, "TForm", toolkitKind.arg("TForm"));
    row(Where::WindowClass, "TApplication", globalKind.arg("TApplication"));
    row(Where::WindowClass, "TComponent", globalKind.arg("TComponent"));
    row(Where::WindowClass, "QWidget", globalKind.arg("QWidget"));
    row(Where::WindowClass, "bindFields", member.arg("bindFields", "the window's class"));
    row(Where::WindowClass, "makePart", generated.arg("makePart", "the window's class"));
    row(Where::WindowClass, "_TForm1",
        "'_TForm1' cannot name the window's class: C++ keeps names that start with an underscore and a capital for "
        "its implementation");
    row(Where::WindowClass, "_form1",
        "'_form1' cannot name the window's class: C++ keeps names at global scope that start with an underscore for "
        "its implementation");
    row(Where::WindowClass, "Q_OBJECT", macro.arg("Q_OBJECT", "the window's class"));
    row(Where::WindowClass, "TForm2", "");
    // The class's files are named after it: 251 bytes and ".cpp" are a file system's most.
    row(Where::WindowClass, "T" + QByteArray(250, 'x'), "");
    row(Where::WindowClass, "T" + QByteArray(251, 'x'),
        "the class name 'T" + QString(59, 'x')
            + "…' is 252 bytes, too long for a file name: a generated file's name may be at most 255 bytes");

    // The window's name: the global pointer to it.
    row(Where::Window, "TForm1", own.arg("the window"));
    row(Where::Window, "main", "'main' is the program's entry point and cannot name the window");
    row(Where::Window, "TButton", "'TButton' is a kind of component and cannot name the window");
    row(Where::Window, "QString", global.arg("QString"));
    // The program's entry sees the shell that runs the window as well as the window's header.
    row(Where::Window, "shell", global.arg("shell"));
    row(Where::Window, "kWindow", generated.arg("kWindow", "the window"));
    row(Where::Window, "not_eq", "'not_eq' is C++'s other spelling of the operator '!=' and cannot name the window");
    row(Where::Window, "_form1",
        "'_form1' cannot name the window: C++ keeps names at global scope that start with an underscore for its "
        "implementation");
    // A member of the form names something else in the class's scope; at global scope it is free.
    row(Where::Window, "show", "");

    // A control: a member of the window's class.
    for (const char* word : {"int", "delete", "this"})
        row(Where::Control, word, keyword.arg(word, "a control"));
    row(Where::Control, "and", "'and' is C++'s other spelling of the operator '&&' and cannot name a control");
    for (const char* name : {"bindFields", "show", "close", "width", "update", "handleEvent", "componentAt", "tr",
                             "staticMetaObject", "QWidget", "QObject", "TComponent", "TObject"})
        row(Where::Control, name, member.arg(name, "a control"));
    for (const char* name : {"emit", "signals", "slots", "foreach", "Q_EMIT", "Q_SIGNALS", "Q_SLOTS", "Q_FOREACH",
                             "forever", "errno"})
        row(Where::Control, name, macro.arg(name, "a control"));
    row(Where::Control, "TForm1", own.arg("a control"));
    row(Where::Control, "TButton", "'TButton' is a kind of component and cannot name a control");
    row(Where::Control, "kWindow", generated.arg("kWindow", "a control"));
    row(Where::Control, "Edit__1",
        "'Edit__1' cannot name a control: C++ keeps names with two underscores in a row for its implementation");
    row(Where::Control, "__edit",
        "'__edit' cannot name a control: C++ keeps names with two underscores in a row for its implementation");
    row(Where::Control, "_Edit",
        "'_Edit' cannot name a control: C++ keeps names that start with an underscore and a capital for its "
        "implementation");
    // A name of the headers' global scope, or one the form keeps private, is a member's own in the class.
    for (const char* name : {"_edit", "Show1", "main", "printf", "QString", "handler", "sender_", "final", "m_menu"})
        row(Where::Control, name, "");
    // A component that is no control is a member all the same.
    row(Where::Timer, "TForm1", own.arg("a component"));
    row(Where::Timer, "close", member.arg("close", "a component"));

    // A handler: a member function of the window's class, called by its number with the
    // dispatcher's parameters in scope.
    row(Where::Handler, "delete", keyword.arg("delete", "a handler"));
    row(Where::Handler, "xor", "'xor' is C++'s other spelling of the operator '^' and cannot name a handler");
    row(Where::Handler, "show", member.arg("show", "a handler"));
    row(Where::Handler, "update", member.arg("update", "a handler"));
    row(Where::Handler, "TForm1", own.arg("a handler"));
    row(Where::Handler, "handler", generated.arg("handler", "a handler"));
    row(Where::Handler, "Q_SLOTS", macro.arg("Q_SLOTS", "a handler"));
    row(Where::Handler, "Button1", "'Button1' is a component of the window and cannot name a handler");
    for (const char* name : {"Button1Click", "Sender", "Form1", "_click", "override"})
        row(Where::Handler, name, "");
}

void NamesTest::refusesWhatTheGeneratedCodeCannotTake()
{
    QFETCH(Where, where);
    QFETCH(QByteArray, name);
    QFETCH(QString, message);

    std::vector<desc::Diagnostic> faults;
    NO_DESCRIPTION_ERROR(
        faults = desc::validate(desc::readWindowComponent(windowWith(where, name).toStdString(), "t.window"),
                                {name.toStdString()}));
    if (message.isEmpty()) {
        QVERIFY2(faults.empty(), qPrintable(listed(faults)));
        return;
    }
    QVERIFY2(faults.size() == 1, qPrintable("expected one fault, got" + listed(faults)));
    QCOMPARE(q(faults[0].message), message);
    const auto [line, column] = placeIn(where);
    QCOMPARE(faults[0].pos.line, line);
    QCOMPARE(faults[0].pos.column, column);
}

void NamesTest::formcRefusesTheHandlersItIsGiven_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("errors");

    const QString cli = "command line: error: --handler: ";
    QTest::newRow("check, a keyword") << QStringList{"--check", "--handler", "delete", "--handler", "Click",
                                                     "--handler", "Gone", "w.window"}
                                      << QStringList{cli + "'delete' is a C++ keyword and cannot name a handler"};
    QTest::newRow("out, a keyword") << QStringList{"--out", "out", "--handler", "delete", "w.window"}
                                    << QStringList{cli + "'delete' is a C++ keyword and cannot name a handler"};
    // Each fault of the command line, then those of the description, which a check goes on to.
    QTest::newRow("check, a member and a binding")
        << QStringList{"--check", "--handler", "show", "--handler", "Click", "w.window"}
        << QStringList{cli + "'show' is a member the window's class has and cannot name a handler",
                       "w.window:3:32: error: 'OnClick' is bound to 'Gone', which the window's code does not define"};
    // What the description's reader would not take as a name, the command line may hold.
    QTest::newRow("out, no name at all")
        << QStringList{"--out", "out", "--handler", "1x", "--handler", "", "--handler", "Clé", "w.window"}
        << QStringList{cli + "'' cannot name a handler: a C++ name is ASCII letters, digits and underscores, and does "
                             "not start with a digit",
                       cli + "'1x' cannot name a handler: a C++ name is ASCII letters, digits and underscores, and "
                             "does not start with a digit",
                       cli + "'Clé' cannot name a handler: a C++ name is ASCII letters, digits and underscores, "
                             "and does not start with a digit"};
    // The name is cut as every quote of input is.
    QTest::newRow("out, a long reserved name")
        << QStringList{"--out", "out", "--handler", "__" + QString(100, 'x'), "w.window"}
        << QStringList{cli + "'__" + QString(58, 'x') + "\u2026' cannot name a handler: C++ keeps names with two "
                             "underscores in a row for its implementation"};
}

void NamesTest::formcRefusesTheHandlersItIsGiven()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, errors);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile window(dir.filePath("w.window"));
    QVERIFY(window.open(QIODevice::WriteOnly));
    window.write("Form1: TForm1 {\n"
                 "  Button1: TButton { OnClick = Click(); }\n"
                 "  Button2: TButton { OnClick = Gone(); }\n"
                 "}\n");
    window.close();

    const Run run = runFormc(args, dir.path());
    QCOMPARE(run.errors, errors);
    QCOMPARE(run.exitCode, 1);
    // Nothing is written from a window whose code could not compile.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"w.window"});

    // The same run, its handlers all good, passes.
    QStringList good = args;
    for (qsizetype i = 0; i + 1 < good.size(); ++i)
        if (good[i] == "--handler")
            good[i + 1] = "Click";
    good.insert(good.size() - 1, "--handler");
    good.insert(good.size() - 1, "Gone");
    const Run passed = runFormc(good, dir.path());
    QCOMPARE(passed.errors, QStringList());
    QCOMPARE(passed.exitCode, 0);
}

void NamesTest::listsOfTheHeadersAreSortedAndHoldWhatTheyName()
{
    // Looked up by binary search; a name the implementation keeps is refused by a rule of its own.
    const struct {
        const char* what;
        std::span<const std::string_view> names;
        std::initializer_list<std::string_view> some;
    } lists[] = {
        {"members of the form", desc::formMemberNames(),
         {"bindFields", "handleEvent", "componentAt", "show", "close", "width", "update", "QWidget", "QObject",
          "QPaintDevice", "TForm", "TComponent", "TObject", "staticMetaObject", "DrawChildren"}},
        {"global names", desc::globalNames(), {"TForm", "TApplication", "TComponent", "QWidget", "QObject", "desc"}},
        {"macros", desc::macroNames(), {"emit", "signals", "slots", "foreach", "Q_EMIT", "Q_SIGNALS", "Q_SLOTS", "Q_FOREACH"}},
    };
    for (const auto& list : lists) {
        QVERIFY2(std::adjacent_find(list.names.begin(), list.names.end(), std::greater_equal<>()) == list.names.end(),
                 list.what);
        for (const auto name : list.names)
            QVERIFY2(!reserved(name), qPrintable(QString("%1: %2").arg(list.what, QString::fromUtf8(name.data(), name.size()))));
        for (const auto name : list.some)
            QVERIFY2(std::binary_search(list.names.begin(), list.names.end(), name),
                     qPrintable(QString("%1 lack %2").arg(list.what, QString::fromUtf8(name.data(), name.size()))));
    }
    // What the form keeps to itself is no member of the window's class.
    QVERIFY(!std::binary_search(desc::formMemberNames().begin(), desc::formMemberNames().end(), "m_menu"));
}

QTEST_GUILESS_MAIN(NamesTest)
#include "NamesTest.moc"
