/*
 * Checks that desc::write produces text which readWindowComponent turns back into the same
 * component tree, that strings of any bytes survive the trip, and that the text already matches
 * desc::format and the spelling desc::setSetting uses. Each test builds a component from merged
 * description files, from inline text or field by field. It then writes the component, reads the
 * text back and compares the two trees with support::treeDifference, which yields an empty string
 * when they agree. spellsAsTheFormatterAndTheEditsDo runs over the same rows as
 * keepsTrickyStrings.
 */
#include "Support.h"

#include "description/Edit.h"
#include "description/Format.h"
#include "description/Writer.h"

#include <QtTest>

using support::q;

class WriterTest : public QObject {
    Q_OBJECT

private slots:
    void readsBackEqual_data();
    void readsBackEqual();
    void keepsTrickyStrings_data();
    void keepsTrickyStrings();
    void spellsAsTheFormatterAndTheEditsDo_data();
    void spellsAsTheFormatterAndTheEditsDo();
};

void WriterTest::readsBackEqual_data()
{
    // The generated window classes embed the written form and build from it at run time.
    QTest::addColumn<QString>("base");
    QTest::addColumn<QStringList>("layers");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("board") << "boardwindow/board.window" << QStringList() << QByteArray();
    QTest::newRow("field grid") << "gridwindow/fieldgrid.window" << QStringList() << QByteArray();
    QTest::newRow("note line") << "gridwindow/fieldgrid.window"
                               << QStringList{"gridwindow/toolcolumn.layer", "gridwindow/noteline.layer"} << QByteArray();
    // With no base file the row's own text is read instead. It mixes integers at both ends of the
    // 32-bit range and zero, an empty set, an enumeration name, a reference to a component
    // declared later, a handler, an empty list, a list holding an empty string, dotted paths two
    // deep and a child with no settings.
    QTest::newRow("every value kind") << QString() << QStringList()
                                      << QByteArray("Form1: TForm1 {\n"
                                                    "  Left = -2147483648; Top = 2147483647; Width = 0;\n"
                                                    "  Font.Style = {}; Font.Charset = SHIFTJIS_CHARSET;\n"
                                                    "  Menu = @MainMenu1; OnActivate = FormActivate();\n"
                                                    "  Memo1: TMemo { Lines = []; WordWrap = false; }\n"
                                                    "  Chart1: TChart { Title.Text = [\"a\", \"\", \"b\"]; Foot.Font.Style = {fsBold, fsItalic}; }\n"
                                                    "  Empty: TTimer {}\n"
                                                    "  MainMenu1: TMainMenu {}\n"
                                                    "}\n");
}

void WriterTest::readsBackEqual()
{
    QFETCH(QString, base);
    QFETCH(QStringList, layers);
    QFETCH(QByteArray, text);

    desc::Component window;
    // An empty base picks the inline text; otherwise the base file is merged with the listed
    // layers.
    if (base.isEmpty())
        NO_DESCRIPTION_ERROR(window = desc::readWindowComponent(text.toStdString(), "t.window"));
    else
        NO_DESCRIPTION_ERROR(window = support::mergedWindow(base.toStdString(), support::toStd(layers)));

    const std::string written = desc::write(window);
    desc::Component reread;
    NO_DESCRIPTION_ERROR(reread = desc::readWindowComponent(written, "written"));
    // Trees are compared rather than texts, since the written text need not match the description
    // it came from.
    const QString difference = support::treeDifference(reread, window);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // Canonical: writing what was read back gives the same text, so regenerating is stable.
    QCOMPARE(q(desc::write(reread)), q(written));
}

void WriterTest::keepsTrickyStrings_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("quote and backslash") << QByteArray("say \"hi\" to C:\\dir\\");
    QTest::newRow("line breaks and tab") << QByteArray("a\nb\r\nc\td");
    QTest::newRow("other control characters") << QByteArray("\x01\x1F\x7F" "end");
    QTest::newRow("comment markers") << QByteArray("/* // */");
    QTest::newRow("description syntax") << QByteArray("\"; Left = 1; X: TButton { }");
    QTest::newRow("wide characters") << QByteArray("ＭＳ Ｐ明朝");
    QTest::newRow("beyond the basic plane") << QByteArray("\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
    QTest::newRow("escape-like text") << QByteArray("\\u{41} \\n");
    QTest::newRow("empty") << QByteArray();
}

void WriterTest::keepsTrickyStrings()
{
    QFETCH(QByteArray, text);
    const std::string s = text.toStdString();

    desc::Component window;
    window.name = "Form1";
    window.kind = "TForm1";
    desc::Setting caption;
    caption.path = "Caption";
    caption.value.kind = desc::ValueKind::String;
    caption.value.text = s;
    window.settings.push_back(caption);
    desc::Component memo;
    memo.name = "Memo1";
    memo.kind = "TMemo";
    desc::Setting lines;
    lines.path = "Lines";
    lines.value.kind = desc::ValueKind::StringList;
    // The tricky string appears twice around a plain item. An escape that swallowed a separator or
    // a closing quote would shift or merge the items and show in the tree comparison.
    lines.value.items = {s, "plain", s};
    memo.settings.push_back(lines);
    window.children.push_back(memo);

    const std::string written = desc::write(window);
    desc::Component reread;
    NO_DESCRIPTION_ERROR(reread = desc::readWindowComponent(written, "written"));
    // Checked before the next line dereferences the result.
    QVERIFY(reread.setting("Caption"));
    // Compared as raw bytes, so the empty row and the bytes outside the basic plane must come back
    // exactly.
    QCOMPARE(QByteArray::fromStdString(reread.setting("Caption")->value.text), text);
    const QString difference = support::treeDifference(reread, window);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void WriterTest::spellsAsTheFormatterAndTheEditsDo_data()
{
    // Reuses the string rows, so each tricky string is also checked for layout and spelling.
    keepsTrickyStrings_data();
}

// What the writer writes is in the project's layout already, and each value in it is as an edit
// would write it: formatting changes nothing, and setting a value again is no edit.
void WriterTest::spellsAsTheFormatterAndTheEditsDo()
{
    QFETCH(QByteArray, text);
    desc::Component window;
    // Parsed rather than built, so the window holds an integer, a set, a reference, a handler, a
    // boolean and an enumeration name before the two string settings are added.
    NO_DESCRIPTION_ERROR(window = desc::readWindowComponent("Form1: TForm1 { Left = -7; Font.Style = {fsBold, fsItalic}; Menu = @M;"
                                                   " OnClick = Go(); Visible = false; Align = alTop; }",
                                                   "t.window"));
    desc::Setting caption;
    caption.path = "Caption";
    caption.value.kind = desc::ValueKind::String;
    caption.value.text = text.toStdString();
    window.settings.push_back(caption);
    desc::Setting lines;
    lines.path = "Lines";
    lines.value.kind = desc::ValueKind::StringList;
    lines.value.items = {caption.value.text, "plain"};
    window.settings.push_back(lines);

    const std::string written = desc::write(window);
    std::string formatted;
    NO_DESCRIPTION_ERROR(formatted = desc::format(written, "written"));
    // Formatting the written text must leave it unchanged byte for byte.
    QCOMPARE(q(formatted), q(written));
    for (const desc::Setting& s : window.settings) {
        const std::string value = desc::spelled(s.value);
        // Each setting must sit on its own line, indented two spaces, in exactly the form
        // desc::spelled gives its value; the failure message shows that spelling.
        QVERIFY2(written.find("  " + s.path + " = " + value + ";\n") != std::string::npos, qPrintable(q(value)));
        std::vector<desc::Splice> edit;
        NO_DESCRIPTION_ERROR(edit = desc::setSetting(written, "written", window, "Form1", s.path, value));
        // Setting a value to its own spelling must yield no splices; a non-empty edit means the
        // writer and the edits disagree on how the value is written.
        QVERIFY2(edit.empty(), qPrintable(q(s.path)));
    }
}

QTEST_APPLESS_MAIN(WriterTest)
#include "WriterTest.moc"
