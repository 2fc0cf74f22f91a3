/*
 * Tests the description lexer and reader through QtTest data-driven slots: each `_data` slot
 * builds rows that its matching slot fetches and checks against what was read. Texts are read with
 * readWindowComponent or read, either plainly or with keepLayout. The results are compared field
 * by field, including each place's line, column and byte offset. Helper types walk a read tree in
 * a fixed order (an item's span, its braces, its settings, then nested items) so that the expected
 * lists in the data rows line up with that walk. Faults are caught as DescriptionError and checked
 * by message, place and the "file:line:column: error: " prefix.
 */
#include "Support.h"

#include "description/Lexer.h"
#include "description/Reader.h"

#include <QtTest>

#include <algorithm>

using desc::ValueKind;

// QtTest runs the private slots in declaration order; each slot ending in _data fills the row
// table for the slot of the same name without that suffix, which QFETCH then reads one row at a
// time.
class ReaderTest : public QObject {
    Q_OBJECT

private slots:
    void readsEveryValueKind_data();
    void readsEveryValueKind();
    void keepsCreationOrderAcrossComments();
    void readsALayer();
    void acceptsTheDeepestNestingAllowed();
    void reportsTheFirstFaultWithItsPlace_data();
    void reportsTheFirstFaultWithItsPlace();
    void layoutModeKeepsCommentsAndPlaces_data();
    void layoutModeKeepsCommentsAndPlaces();
    void placesSpanTheirText_data();
    void placesSpanTheirText();
    void keepsEachBlocksBraces_data();
    void keepsEachBlocksBraces();
    void keepsCommentsWithTheirItems_data();
    void keepsCommentsWithTheirItems();
    void reportsTheSameFaultKeepingTheLayout_data();
    void reportsTheSameFaultKeepingTheLayout();
};

void ReaderTest::readsEveryValueKind_data()
{
    // Columns that a value's kind does not use hold 0, false or empty in its row, and the test
    // compares every column, so reading one kind must leave the other fields of Value at those
    // defaults.
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("integer");
    QTest::addColumn<bool>("boolean");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("items");

    // items defaults to an empty list, so only set and string-list rows need to give it; the kind
    // is stored as int because the table column is int.
    const auto row = [](const char* tag, QByteArray written, ValueKind kind, qint64 integer, bool boolean,
                        QByteArray text, QByteArrayList items = {}) {
        QTest::newRow(tag) << written << int(kind) << integer << boolean << text << items;
    };
    row("negative integer", "-12", ValueKind::Integer, -12, false, {});
    row("zero", "0", ValueKind::Integer, 0, false, {});
    row("largest 32-bit", "2147483647", ValueKind::Integer, 2147483647, false, {});
    // The LL suffix keeps the expected value a 64-bit literal, because 2147483648 on its own does
    // not fit an int before the minus applies.
    row("smallest 32-bit", "-2147483648", ValueKind::Integer, -2147483648LL, false, {});
    row("identifier", "alBottom", ValueKind::Identifier, 0, false, "alBottom");
    row("true", "true", ValueKind::Boolean, 0, true, {});
    row("false", "false", ValueKind::Boolean, 0, false, {});
    row("wide characters", "\"ＭＳ Ｐゴシック\"", ValueKind::String, 0, false, "ＭＳ Ｐゴシック");
    // Raw string literal: the reader sees backslash escapes, while the expected column holds the
    // characters they stand for.
    row("simple escapes", R"("say \"hi\" C:\\ a\nb\rc\td")", ValueKind::String, 0, false, "say \"hi\" C:\\ a\nb\rc\td");
    // One code point for each length of UTF-8, and the last one there is.
    row("code point escapes", R"("\u{41}\u{e9}\u{3042}\u{1F600}\u{10FFFF}")", ValueKind::String, 0, false,
        "A\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
    // A tab written directly inside a string is accepted, unlike the control character in the "raw
    // control character" fault row.
    row("raw tab", "\"a\tb\"", ValueKind::String, 0, false, "a\tb");
    row("empty string", "\"\"", ValueKind::String, 0, false, "");
    // Comment markers inside quotes stay part of the string's text.
    row("comment markers in a string", "\"/* not */ // either\"", ValueKind::String, 0, false, "/* not */ // either");
    // The set keeps its names in the order written, not sorted.
    row("set keeps its order", "{fsItalic, fsBold}", ValueKind::Set, 0, false, {}, {"fsItalic", "fsBold"});
    row("empty set", "{}", ValueKind::Set, 0, false, {});
    // Escapes are decoded inside each list entry as well, and an empty string is kept as an entry.
    row("string list", "[\"a\", \"\\u{3042}\", \"\"]", ValueKind::StringList, 0, false, {}, {"a", "\xE3\x81\x82", ""});
    row("empty string list", "[]", ValueKind::StringList, 0, false, {});
    row("reference", "@MainMenu1", ValueKind::Reference, 0, false, "MainMenu1");
    // A handler binding keeps only the name in text, without its parentheses.
    row("handler binding", "FormActivate()", ValueKind::Handler, 0, false, "FormActivate");
}

void ReaderTest::readsEveryValueKind()
{
    QFETCH(QByteArray, written);
    QFETCH(int, kind);
    QFETCH(qint64, integer);
    QFETCH(bool, boolean);
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, items);

    desc::Component window;
    NO_DESCRIPTION_ERROR(window = desc::readWindowComponent("Form1: TForm1 {\n  X = " + written.toStdString() + ";\n}\n", "t.window"));
    QCOMPARE(window.settings.size(), 1u);
    const desc::Value& v = window.settings[0].value;
    QCOMPARE(int(v.kind), kind);
    QCOMPARE(qint64(v.integer), integer);
    QCOMPARE(v.boolean, boolean);
    QCOMPARE(QByteArray::fromStdString(v.text), text);
    // The items are converted to a QByteArrayList so that a mismatch prints both lists.
    QByteArrayList got;
    for (const auto& item : v.items)
        got << QByteArray::fromStdString(item);
    QCOMPARE(got, items);
    // Validation reports a wrong value at the value, so the value must know where it is.
    QCOMPARE(v.pos.line, 2);
    QCOMPARE(v.pos.column, 7);
}

void ReaderTest::keepsCreationOrderAcrossComments()
{
    // The text opens with a byte-order mark and mixes line and block comments before, inside and
    // after items, ending with a comment that has no trailing line break.
    const std::string text = "\xEF\xBB\xBF// a leading comment\n"
                             "/* a block\n"
                             "   comment */ Form1: TForm1 { // after the brace\n"
                             "  Left = 1; /* between */ Top = 2;/**/\n"
                             "  Zeta: TButton { Caption = \"z\"; } // trailing\n"
                             "  Font.Name = \"x\";\n"
                             "  Alpha: TEdit {}\n"
                             "  /* several\n"
                             "     lines */\n"
                             "  Height = 4;\n"
                             "  Mid: TTimer {}\n"
                             "}\n"
                             "// the end, with no line break";
    desc::Component window;
    NO_DESCRIPTION_ERROR(window = desc::readWindowComponent(text, "t.window"));
    QStringList paths;
    for (const auto& s : window.settings)
        paths << QString::fromStdString(s.path);
    // Settings and children go into two separate lists, each in the order written: Font.Name comes
    // after Zeta and before Alpha in the text, yet it is simply third among the settings.
    QCOMPARE(paths, QStringList({"Left", "Top", "Font.Name", "Height"}));
    QCOMPARE(support::childNames(window), QStringList({"Zeta", "Alpha", "Mid"}));
    // Zeta's own Caption stays in Zeta and is not counted among the window's settings.
    QCOMPARE(window.children[0].settings.size(), 1u);

    // Comments and the byte-order mark take no columns from what follows them.
    QCOMPARE(window.pos.line, 3);
    QCOMPARE(window.pos.column, 15);
    QCOMPARE(window.settings[1].pos.line, 4);
    QCOMPARE(window.settings[1].pos.column, 27);
    QCOMPARE(window.settings[3].pos.line, 10);
    QCOMPARE(window.children[2].pos.line, 11);
    QCOMPARE(window.children[2].pos.column, 3);
    // pos.file points to the file name given to the reader.
    QCOMPARE(support::q(*window.pos.file), QString("t.window"));
}

void ReaderTest::readsALayer()
{
    // A top-level "change" targets a window by name instead of declaring one. Inside it, a plain
    // declaration is an appended object, "change" nests a change, and "insert before/after" names
    // an anchor and holds the objects to place there.
    const std::string text = "change Form1 {\n"
                             "  Caption = \"new\";\n"
                             "  Last: TButton {}\n"
                             "  change Panel1 { Width = 788; }\n"
                             "  insert before Edit1 { S1: TSpeedButton {} S2: TSpeedButton {} }\n"
                             "  insert after Panel1 { M: TMemo {} }\n"
                             "}\n";
    // read decides from the text itself whether it is a window or a layer, and sets isLayer
    // accordingly.
    desc::Document doc;
    NO_DESCRIPTION_ERROR(doc = desc::read(text, "t.layer"));
    QVERIFY(doc.isLayer);
    const desc::Change& c = doc.layer;
    QCOMPARE(support::q(c.target), QString("Form1"));
    QCOMPARE(c.settings.size(), 1u);
    QCOMPARE(support::q(c.settings[0].path), QString("Caption"));
    QCOMPARE(c.appended.size(), 1u);
    QCOMPARE(support::q(c.appended[0].name), QString("Last"));
    QCOMPARE(c.changes.size(), 1u);
    QCOMPARE(support::q(c.changes[0].target), QString("Panel1"));
    QCOMPARE(c.changes[0].settings[0].value.integer, std::int64_t{788});
    // Both insertions are kept in written order, each with its own side and anchor, and the first
    // keeps its two objects in order.
    QCOMPARE(c.insertions.size(), 2u);
    QCOMPARE(int(c.insertions[0].where), int(desc::Insertion::Where::Before));
    QCOMPARE(support::q(c.insertions[0].anchor), QString("Edit1"));
    QCOMPARE(c.insertions[0].objects.size(), 2u);
    QCOMPARE(support::q(c.insertions[0].objects[1].name), QString("S2"));
    QCOMPARE(int(c.insertions[1].where), int(desc::Insertion::Where::After));
    QCOMPARE(support::q(c.insertions[1].objects[0].kind), QString("TMemo"));
}

namespace {

// `levels` objects, each inside the one before, one a line, so that the deepest one is on
// line `levels`, column 1.
std::string nested(int levels)
{
    std::string text;
    for (int i = 1; i <= levels; ++i) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal
        // prepended to a temporary string.
        text += 'O';
        text += std::to_string(i);
        text += ": TPanel {\n";
    }
    for (int i = 1; i <= levels; ++i)
        text += "}\n";
    return text;
}

}  // namespace

void ReaderTest::acceptsTheDeepestNestingAllowed()
{
    // The window and 64 levels of objects inside it.
    desc::Component window;
    // nested(65) gives the window plus 64 objects below it, so walking down from the window takes
    // 64 steps.
    NO_DESCRIPTION_ERROR(window = desc::readWindowComponent(nested(65), "t.window"));
    const desc::Component* o = &window;
    int depth = 0;
    // Every level has exactly one child, so following children[0] reaches the deepest object.
    while (!o->children.empty()) {
        o = &o->children[0];
        ++depth;
    }
    QCOMPARE(depth, 64);
}

void ReaderTest::reportsTheFirstFaultWithItsPlace_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");

    // The message column is a substring that the fault's message must contain, not the whole
    // message, so some rows give only the distinctive part.
    const auto row = [](const char* tag, QByteArray text, int line, int column, const char* message) {
        QTest::newRow(tag) << text << line << column << QString::fromUtf8(message);
    };
    // Syntax: the place is the token that could not be used, the message what was expected there.
    row("no ';' after a value", "Form1: TForm1 {\n  Left = 1\n  Top = 2;\n}\n", 3, 3,
        "expected ';' after the value of 'Left', found 'Top'");
    row("no ':' after a name", "Form1 TForm1 {}\n", 1, 7, "expected ':' and the object's kind after its name, found 'TForm1'");
    // In "  Left 1;" the integer 1 is the token that could not be used, at column 8.
    row("no '=' in a setting", "Form1: TForm1 {\n  Left 1;\n}\n", 2, 8, "expected '=' after the setting 'Left', found the integer 1");
    row("no value", "Form1: TForm1 {\n  Left = ;\n}\n", 2, 10, "expected a value, found ';'");
    row("set without commas", "Form1: TForm1 {\n  Font.Style = {fsBold fsItalic};\n}\n", 2, 24,
        "expected '}' to close the set, found 'fsItalic'");
    row("name in a string list", "Form1: TForm1 {\n  Lines = [\"a\", b];\n}\n", 2, 17, "expected a string in the list, found 'b'");
    row("handler binding not closed", "Form1: TForm1 {\n  OnActivate = FormActivate(;\n}\n", 2, 29,
        "expected ')' after the handler's name, found ';'");
    row("reference without a name", "Form1: TForm1 {\n  Menu = @;\n}\n", 2, 11, "expected a component's name after '@', found ';'");
    row("place after wide characters", "Form1: TForm1 {\n  Caption = \"ＭＳ\"; Left = ;\n}\n", 2, 26, "expected a value, found ';'");
    row("unusable character", "Form1: TForm1 {\n  Left = #;\n}\n", 2, 10, "unexpected character '#'");
    row("second top-level object", "Form1: TForm1 {}\nForm2: TForm1 {}\n", 2, 1,
        "expected the end of the file after the top-level object, found 'Form2'");
    // An empty file yields only the end token, which is reported at 1:1.
    row("empty file", "", 1, 1, "expected an object name, found the end of the file");
    row("keyword naming an object", "Form1: TForm1 {\n  true: TButton {}\n}\n", 2, 3, "'true' is a keyword and cannot name an object");
    row("change inside a window", "Form1: TForm1 {\n  change Edit1 {}\n}\n", 2, 3,
        "'change' belongs in a layer of changes, not in a window's own description");
    row("insert without a side", "change Form1 {\n  insert Edit1 {}\n}\n", 2, 10,
        "expected 'before' or 'after' after 'insert', found 'Edit1'");
    // The text is a well-formed layer; it is readWindowComponent that refuses it, at the start of
    // the text.
    row("layer where a window belongs", "change Form1 {}\n", 1, 1, "expected a window, found a layer of changes");

    // Strings.
    row("string not closed", "Form1: TForm1 { Caption = \"abc", 1, 27, "string is not closed with '\"'");
    // The opening quote is at column 13, but the fault is at 16, where the line break follows
    // "ab".
    row("string across lines", "Form1: TForm1 {\n  Caption = \"ab\ncd\";\n}\n", 2, 16, "a string cannot span lines");
    // The place is the escape's backslash at column 15, right after the quote at 13 and "a" at 14.
    row("unknown escape", "Form1: TForm1 {\n  Caption = \"a\\qb\";\n}\n", 2, 15, "unknown escape");
    // A bad code point is reported at the escape's backslash, column 14.
    row("escape past the last code point", "Form1: TForm1 {\n  Caption = \"\\u{110000}\";\n}\n", 2, 14,
        "is not a Unicode scalar value");
    row("escaped surrogate", "Form1: TForm1 {\n  Caption = \"\\u{D800}\";\n}\n", 2, 14, "is not a Unicode scalar value");
    row("escape without digits", "Form1: TForm1 {\n  Caption = \"\\u{}\";\n}\n", 2, 17, "expected one to six hex digits");
    // The backslash, "u" and "{" fill columns 14 to 16 and six digits fill 17 to 22, so the
    // seventh digit is at 23.
    row("escape with seven digits", "Form1: TForm1 {\n  Caption = \"\\u{1234567}\";\n}\n", 2, 23,
        "expected one to six hex digits and '}'");
    // The control byte follows the quote at 13 and "a" at 14, so it is at column 15.
    row("raw control character", "Form1: TForm1 {\n  Caption = \"a\x01\";\n}\n", 2, 15, "control character in a string");

    // Things left open: the place is where the open thing starts.
    row("comment not closed", "Form1: TForm1 {\n  /* Edit1: TEdit {}\n}\n", 2, 3, "comment is not closed with '*/'");
    row("child not closed", "Form1: TForm1 {\n  Button1: TButton {\n    Left = 1;\n", 2, 3, "object 'Button1' is not closed with '}'");
    row("window not closed", "Form1: TForm1 {\n  Left = 1;\n", 1, 1, "object 'Form1' is not closed with '}'");
    row("change not closed", "change Form1 {\n  change Panel1 {\n}\n", 1, 1, "change of 'Form1' is not closed with '}'");
    row("insertion not closed", "change Form1 {\n  insert after Panel1 {\n    B: TButton {}\n", 2, 3, "insertion is not closed with '}'");

    // Bytes that are not UTF-8: columns count the characters before the bad byte.
    row("stray continuation byte", "Form1: TForm1 {\n  Caption = \"ab\x80\";\n}\n", 2, 16, "the file is not valid UTF-8");
    // The valid character before the broken sequence takes one column, so the fault is at 15.
    row("truncated sequence after a wide character", "Form1: TForm1 {\n  Caption = \"\xC3\xA9\xE3\x81\";\n}\n", 2, 15,
        "the file is not valid UTF-8");
    row("overlong encoding", "Form1: TForm1 {\n  Caption = \"\xC0\xAF\";\n}\n", 2, 14, "the file is not valid UTF-8");
    row("encoded surrogate", "Form1: TForm1 {\n  Caption = \"\xED\xA0\x80\";\n}\n", 2, 14, "the file is not valid UTF-8");
    row("Latin-1 outside a string", "Form1: TForm1 {\n\xE9t\xE9\n}\n", 2, 1, "the file is not valid UTF-8");

    // Integers are 32-bit; the place is the value's first character, its sign included.
    row("2^31", "Form1: TForm1 {\n  Left = 2147483648;\n}\n", 2, 10, "integer 2147483648 does not fit in 32 bits");
    row("-2^31 - 1", "Form1: TForm1 {\n  Left = -2147483649;\n}\n", 2, 10, "integer -2147483649 does not fit in 32 bits");
    // A number too large even for 64 bits gets the same message, so only the common part is
    // matched.
    row("more digits than 64 bits hold", "Form1: TForm1 {\n  Left = 99999999999999999999999;\n}\n", 2, 10,
        "does not fit in 32 bits");

    // The place of a too-deep object is its name.
    row("nested one level too deep", QByteArray::fromStdString(nested(66)), 66, 1, "objects are nested more than 64 deep");
}

void ReaderTest::reportsTheFirstFaultWithItsPlace()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, message);

    // Every row must fail; reaching QFAIL means the reader returned without a fault.
    try {
        desc::readWindowComponent(text.toStdString(), "t.window");
        QFAIL("read without a fault");
    } catch (const desc::DescriptionError& e) {
        const desc::Diagnostic& d = e.diagnostic();
        // QVERIFY2 prints e.what() on failure, so the whole message is shown.
        QVERIFY2(QString::fromStdString(d.message).contains(message), e.what());
        QCOMPARE(d.pos.line, line);
        QCOMPARE(d.pos.column, column);
        QVERIFY(d.pos.file);
        // The form the build log shows.
        const std::string prefix = "t.window:" + std::to_string(line) + ":" + std::to_string(column) + ": error: ";
        // For the row at 2:10 the prefix is "t.window:2:10: error: ", and what() must begin with
        // exactly that.
        QCOMPARE(support::q(std::string(e.what()).substr(0, prefix.size())), support::q(prefix));
    }
}

namespace {

// Collects lexemes up to and including the End token, so the vector is never empty when out.back()
// is read in the loop condition.
std::vector<desc::Lexeme> lexemes(const std::string& text, desc::Lexer::Mode mode)
{
    // The file name is passed as a shared pointer, which the lexemes' places carry.
    desc::Lexer lexer(text, std::make_shared<const std::string>("t.window"), mode);
    std::vector<desc::Lexeme> out;
    do
        out.push_back(lexer.next());
    while (out.back().token != desc::Token::End);
    return out;
}

}  // namespace

void ReaderTest::layoutModeKeepsCommentsAndPlaces_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("comments");
    // The line breaks before each comment.
    QTest::addColumn<QList<int>>("breaks");

    // With no comments, layout mode must produce exactly the plain lexemes.
    QTest::newRow("no comments") << QByteArray("Form1: TForm1 {\n  Left = -1;\n}\n") << QByteArrayList{} << QList<int>{};
    QTest::newRow("every kind of place")
        << QByteArray("// lead\n\n/* block\n   two */ Form1: TForm1 { // brace\n"
                      "  Left /* inner */ = 1; /**/\n\n\n  // own line\n}")
        << QByteArrayList{"// lead", "/* block\n   two */", "// brace", "/* inner */", "/**/", "// own line"}
        << QList<int>{0, 2, 0, 0, 0, 3};
    // The line comment stops before the line break, its carriage return included.
    QTest::newRow("CRLF and a byte-order mark")
        << QByteArray("\xEF\xBB\xBF// lead \r\nForm1: TForm1 {\r\n  Caption = \"\\u{41}\\\"\"; /* a\r\nb */\r\n}\r\n")
        << QByteArrayList{"// lead \r", "/* a\r\nb */"} << QList<int>{0, 0};
    // Markers inside the string are not comments; only the trailing "// end" is.
    QTest::newRow("comment markers in a string") << QByteArray("Form1: TForm1 { Caption = \"// /*\"; } // end")
                                                 << QByteArrayList{"// end"} << QList<int>{0};
}

void ReaderTest::layoutModeKeepsCommentsAndPlaces()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, comments);
    QFETCH(QList<int>, breaks);
    const std::string source = text.toStdString();

    // Tokens mode drops comments, while Layout mode also yields them as Comment lexemes, so the
    // two streams must match once comments are skipped.
    const auto plain = lexemes(source, desc::Lexer::Mode::Tokens);
    const auto laidOut = lexemes(source, desc::Lexer::Mode::Layout);
    QByteArrayList gotComments;
    QList<int> gotBreaks;
    std::size_t token = 0;
    std::size_t previousEnd = 0;
    for (const desc::Lexeme& lx : laidOut) {
        // Lexemes come in text order and never overlap, and each lies within the source; begin and
        // end are byte offsets, with end exclusive.
        QVERIFY(lx.begin >= previousEnd && lx.end >= lx.begin && lx.end <= source.size());
        // Only white space lies between two lexemes, or before the first past a byte-order mark,
        // and the breaks are its line breaks.
        std::string gap = source.substr(previousEnd, lx.begin - previousEnd);
        if (previousEnd == 0 && gap.starts_with("\xEF\xBB\xBF"))
            gap.erase(0, 3);
        QVERIFY2(gap.find_first_not_of(" \t\r\n") == std::string::npos, gap.c_str());
        // Only '\n' is counted, so each CRLF counts as one break.
        QCOMPARE(lx.breaksBefore, int(std::count(gap.begin(), gap.end(), '\n')));
        previousEnd = lx.end;

        const std::string spelling = source.substr(lx.begin, lx.end - lx.begin);
        if (lx.token == desc::Token::Comment) {
            // A comment's text is its exact spelling, markers included, with nothing trimmed.
            QCOMPARE(QByteArray::fromStdString(spelling), QByteArray::fromStdString(lx.text));
            gotComments << QByteArray::fromStdString(lx.text);
            gotBreaks << lx.breaksBefore;
            continue;
        }
        // Apart from comments, the same lexemes as reading takes, at the same places.
        QVERIFY(token < plain.size());
        const desc::Lexeme& p = plain[token++];
        QCOMPARE(int(lx.token), int(p.token));
        QCOMPARE(support::q(lx.text), support::q(p.text));
        QCOMPARE(lx.pos.line, p.pos.line);
        QCOMPARE(lx.pos.column, p.pos.column);
        // A string's text is its decoded content, so only its quotes are checked against the
        // spelling; every other lexeme's text equals its spelling.
        if (lx.token == desc::Token::String)
            QVERIFY(spelling.size() >= 2 && spelling.front() == '"' && spelling.back() == '"');
        else
            QCOMPARE(support::q(spelling), support::q(lx.text));
    }
    // Every plain lexeme, End included, was matched, so layout mode adds nothing but comments.
    QCOMPARE(token, plain.size());
    QCOMPARE(gotComments, comments);
    QCOMPARE(gotBreaks, breaks);
}

namespace {

desc::Document readKeepingTheLayout(const std::string& text)
{
    desc::ReadOptions options;
    options.keepLayout = true;
    // Uses the same file name as the plain reads, so messages and places can be compared directly.
    return desc::read(text, "t.window", options);
}

// The texts a tree's places span, outermost first, a body's settings before its children; and
// where a place's line and column are not those of its offset, counted afresh.
struct Spans {
    // Holds a reference to the source, so the string must outlive the Spans; in forBothReads it
    // lives through both checks.
    explicit Spans(const std::string& source)
        : text(source)
    {
    }

    void place(const desc::SourcePos& p)
    {
        // Recounts line and column from the byte offset. A '\n' starts a new line at column 1, and
        // each byte that is not a UTF-8 continuation byte (top bits 10) starts a character and one
        // column, so a three-byte wide character adds 1, not 3.
        int line = 1;
        int column = 1;
        // A byte-order mark takes no column.
        for (std::size_t i = text.starts_with("\xEF\xBB\xBF") ? 3 : 0; i < p.offset && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                ++column;
            }
        }
        // An offset past the text is also wrong; the loop stops at the text's size, so it never
        // reads beyond it. Mismatches are collected rather than failed at once, so every bad place
        // gets listed.
        if (p.offset > text.size() || line != p.line || column != p.column)
            wrong << QString("offset %1 is %2:%3, not %4:%5").arg(p.offset).arg(line).arg(column).arg(p.line).arg(p.column);
    }

    void span(const desc::SourcePos& from, const desc::SourcePos& to)
    {
        place(from);
        place(to);
        // Offsets are half-open: from.offset is the first byte and to.offset is the byte after the
        // last.
        texts << QByteArray::fromStdString(text.substr(from.offset, to.offset - from.offset));
    }

    void setting(const desc::Setting& s)
    {
        // A setting's span runs from its path through its ';', while its value's span covers only
        // the value.
        span(s.pos, s.end);
        span(s.value.pos, s.value.end);
    }

    // From a block's '{' to its '}', both included.
    template <typename Block>
    void body(const Block& b)
    {
        place(b.open);
        place(b.close);
        // close points at the '}' itself, hence the +1 that includes it.
        bodies << QByteArray::fromStdString(text.substr(b.open.offset, b.close.offset + 1 - b.open.offset));
    }

    void object(const desc::Component& o)
    {
        // Depth-first walk: the object's span, its braces, each setting with its value, then each
        // child in the same way; the data rows list spans in this order.
        span(o.pos, o.end);
        body(o);
        for (const auto& s : o.settings)
            setting(s);
        for (const auto& child : o.children)
            object(child);
    }

    void change(const desc::Change& c)
    {
        // A change's walk covers its span, braces, settings, nested changes, insertions (span,
        // braces, objects), and appended objects last, whatever their order in the text.
        span(c.pos, c.end);
        body(c);
        for (const auto& s : c.settings)
            setting(s);
        for (const auto& inner : c.changes)
            change(inner);
        for (const auto& ins : c.insertions) {
            span(ins.pos, ins.end);
            body(ins);
            for (const auto& o : ins.objects)
                object(o);
        }
        for (const auto& o : c.appended)
            object(o);
    }

    const std::string& text;
    // texts receives every span in walk order, bodies receives every block's brace-to-brace text,
    // and wrong receives one message for each place whose recount disagrees.
    QByteArrayList texts;
    QByteArrayList bodies;
    QStringList wrong;
};

Spans spansOf(const std::string& text, const desc::Document& doc)
{
    // Walks the layer if the document is one, and the window otherwise.
    Spans spans(text);
    if (doc.isLayer)
        spans.change(doc.layer);
    else
        spans.object(doc.window);
    return spans;
}

// Reads the text plainly and keeping its layout, which must place everything alike, and hands
// each tree's spans to `check`.
template <typename Check>
void forBothReads(const QByteArray& text, Check check)
{
    const std::string source = text.toStdString();
    desc::Document plain;
    desc::Document laidOut;
    NO_DESCRIPTION_ERROR(plain = desc::read(source, "t.window"));
    NO_DESCRIPTION_ERROR(laidOut = readKeepingTheLayout(source));
    for (const desc::Document* doc : {&plain, &laidOut}) {
        const Spans got = spansOf(source, *doc);
        // Any recount mismatch is printed, one per line, before the tree's own spans are checked.
        QVERIFY2(got.wrong.isEmpty(), qPrintable(got.wrong.join('\n')));
        check(got);
    }
}

}  // namespace

void ReaderTest::placesSpanTheirText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("spans");

    QTest::newRow("a window, comments and odd spacing")
        << QByteArray("// lead\nForm1: TForm1 {\n  Left = - /* c */ 12 ; /* d */\n  E: TEdit { Text = \"a\\\"b\"; }\n} // end\n")
        << QByteArrayList{"Form1: TForm1 {\n  Left = - /* c */ 12 ; /* d */\n  E: TEdit { Text = \"a\\\"b\"; }\n}",
                          "Left = - /* c */ 12 ;", "- /* c */ 12", "E: TEdit { Text = \"a\\\"b\"; }", "Text = \"a\\\"b\";",
                          "\"a\\\"b\""};
    // Wide characters take one column and three bytes each, the byte-order mark no column.
    QTest::newRow("every kind of value, wide characters, CRLF and a byte-order mark")
        << QByteArray("\xEF\xBB\xBF""F: T {\r\n  C = \"\xEF\xBC\xAD\xEF\xBC\xB3\"; S = {a, b}; L = [\"x\",\r\n \"y\",]; "
                      "H = Go ( ); R = @M; B = true; I = alTop;\r\n}")
        << QByteArrayList{"F: T {\r\n  C = \"\xEF\xBC\xAD\xEF\xBC\xB3\"; S = {a, b}; L = [\"x\",\r\n \"y\",]; "
                          "H = Go ( ); R = @M; B = true; I = alTop;\r\n}",
                          "C = \"\xEF\xBC\xAD\xEF\xBC\xB3\";", "\"\xEF\xBC\xAD\xEF\xBC\xB3\"", "S = {a, b};", "{a, b}",
                          "L = [\"x\",\r\n \"y\",];", "[\"x\",\r\n \"y\",]", "H = Go ( );", "Go ( )", "R = @M;", "@M",
                          "B = true;", "true", "I = alTop;", "alTop"};
    // A change's span starts at the "change" keyword and an insertion's at "insert".
    QTest::newRow("a layer")
        << QByteArray("change F {\n  W = 1;\n  change P { X = a; }\n  insert after Q { B: TButton {} }\n  N: TEdit {}\n}\n")
        << QByteArrayList{"change F {\n  W = 1;\n  change P { X = a; }\n  insert after Q { B: TButton {} }\n  N: TEdit {}\n}",
                          "W = 1;", "1", "change P { X = a; }", "X = a;", "a", "insert after Q { B: TButton {} }",
                          "B: TButton {}", "N: TEdit {}"};
    // With no line break at the end, the window's end offset equals the text's size, which place
    // still accepts.
    QTest::newRow("the end of the text") << QByteArray("F: T {}") << QByteArrayList{"F: T {}"};
}

void ReaderTest::placesSpanTheirText()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, spans);
    forBothReads(text, [&](const Spans& got) { QCOMPARE(got.texts, spans); });
}

// Braces in comments and strings are not the block's, and neither are a nested block's.
void ReaderTest::keepsEachBlocksBraces_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("bodies");

    QTest::newRow("a window") << QByteArray("F /* { */ : T // {\n{ S = \"}{\"; C: U /*}*/ {} }")
                              << QByteArrayList{"{ S = \"}{\"; C: U /*}*/ {} }", "{}"};
    // The braces of the set {a} and of the string "{" are not block braces, so change P's body is
    // the whole "{X = {a};}".
    QTest::newRow("a layer")
        << QByteArray("change F /*{*/ {\r\n  change P {X = {a};}\r\n  insert before Q /* } */ { B: T {L = [\"{\"];} }\r\n}")
        << QByteArrayList{"{\r\n  change P {X = {a};}\r\n  insert before Q /* } */ { B: T {L = [\"{\"];} }\r\n}",
                          "{X = {a};}", "{ B: T {L = [\"{\"];} }", "{L = [\"{\"];}"};
}

void ReaderTest::keepsEachBlocksBraces()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, bodies);
    forBothReads(text, [&](const Spans& got) { QCOMPARE(got.bodies, bodies); });
}

namespace {

// Each comment a read kept, as "<item> <place>: <comment>", and each item with a blank line before
// it, in the order of Spans.
struct CommentsKept {
    static const char* placeName(desc::Comment::Place p)
    {
        // Maps each place to the word used in the expected lines; "nowhere" is returned only for a
        // value outside the listed cases.
        switch (p) {
        case desc::Comment::Place::Before: return "before";
        case desc::Comment::Place::Inside: return "inside";
        case desc::Comment::Place::After: return "after";
        case desc::Comment::Place::BeforeClose: return "before '}'";
        case desc::Comment::Place::AfterClose: return "after '}'";
        case desc::Comment::Place::End: return "at the end";
        }
        return "nowhere";
    }

    void comments(const QByteArray& item, const std::vector<desc::Comment>& comments)
    {
        // A comment "// brace" that follows Form1's '{' on the same line gives "Form1 after: //
        // brace (not first on its line)".
        for (const auto& c : comments) {
            QByteArray line = item + " " + placeName(c.place) + ": " + QByteArray::fromStdString(c.text);
            if (c.blankBefore)
                line += " (a blank line before)";
            if (!c.startsLine)
                line += " (not first on its line)";
            out << line;
        }
    }

    void notes(const QByteArray& item, const desc::Notes& n)
    {
        // The item's own blank line becomes a separate line, placed before its comments.
        if (n.blankBefore)
            out << item + ": a blank line before";
        comments(item, n.comments);
    }

    void object(const desc::Component& o)
    {
        // Settings are named by their path and objects by their name; only items with a blank line
        // or comments produce lines.
        notes(QByteArray::fromStdString(o.name), o.notes);
        for (const auto& s : o.settings)
            notes(QByteArray::fromStdString(s.path), s.notes);
        for (const auto& child : o.children)
            object(child);
    }

    void change(const desc::Change& c)
    {
        notes("change " + QByteArray::fromStdString(c.target), c.notes);
        for (const auto& s : c.settings)
            notes(QByteArray::fromStdString(s.path), s.notes);
        // Nested changes are walked before insertions, so in the layer row "change Z before '}'"
        // comes before "insert next to X", although Z is written after the insertion.
        for (const auto& inner : c.changes)
            change(inner);
        for (const auto& ins : c.insertions) {
            notes("insert next to " + QByteArray::fromStdString(ins.anchor), ins.notes);
            for (const auto& o : ins.objects)
                object(o);
        }
        for (const auto& o : c.appended)
            object(o);
    }

    QByteArrayList out;
};

QByteArrayList commentsKept(const desc::Document& doc)
{
    CommentsKept kept;
    if (doc.isLayer)
        kept.change(doc.layer);
    else
        kept.object(doc.window);
    // End-of-text comments come last, under the name "the text".
    kept.comments("the text", doc.endComments);
    return kept.out;
}

}  // namespace

void ReaderTest::keepsCommentsWithTheirItems_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("kept");

    // A comment between the name and the kind is inside Form1, and the last comment before the
    // window's '}' is before '}'. The "// tail" line after everything is kept at the end of the
    // text.
    QTest::newRow("a window")
        << QByteArray("// lead\n\n/* b */ Form1: /* h */ TForm1 { // brace\n  Left /* i */ = 1; // after\n\n  // own\n"
                      "  Top = 2;\n\n  E: TEdit {} // closing\n  // last\n} // end\n// tail")
        << QByteArrayList{"Form1 before: // lead",
                          "Form1 before: /* b */ (a blank line before)",
                          "Form1 inside: /* h */ (not first on its line)",
                          "Form1 after: // brace (not first on its line)",
                          "Form1 before '}': // last",
                          "Form1 after '}': // end (not first on its line)",
                          "Left inside: /* i */ (not first on its line)",
                          "Left after: // after (not first on its line)",
                          "Top before: // own (a blank line before)",
                          "E: a blank line before",
                          "E after '}': // closing (not first on its line)",
                          "the text at the end: // tail"};
    // A comment next to the next item on its line goes with the one before; one on a line of its
    // own after another goes with what follows.
    QTest::newRow("a layer")
        << QByteArray("change F {\n  A = 1; /* a */ /* b */\n\n  B = 2;\n  insert before X { // x\n    Y: TEdit {}\n  }\n"
                      "  change Z {\n    /* in */ }\n  /* c */ /* d */ N: TEdit {}\n}\n")
        << QByteArrayList{"A after: /* a */ (not first on its line)",
                          "A after: /* b */ (not first on its line)",
                          "B: a blank line before",
                          "change Z before '}': /* in */",
                          "insert next to X after: // x (not first on its line)",
                          "N before: /* c */",
                          "N before: /* d */ (not first on its line)"};
    // Blank lines before the first item count as a blank line before it, even though no item
    // precedes it.
    QTest::newRow("blank lines before the first item of a text") << QByteArray("\n\nF: T {}")
                                                                  << QByteArrayList{"F: a blank line before"};
    // A line comment's text keeps its carriage return, just as the lexer's does.
    QTest::newRow("a comment first in the text, a line comment's carriage return")
        << QByteArray("/* a */F: T {\r\n  A = 1; // b \r\n}")
        << QByteArrayList{"F before: /* a */", "A after: // b \r (not first on its line)"};
}

void ReaderTest::keepsCommentsWithTheirItems()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, kept);
    const std::string source = text.toStdString();
    desc::Document doc;
    NO_DESCRIPTION_ERROR(doc = readKeepingTheLayout(source));
    QCOMPARE(commentsKept(doc), kept);
    // Each comment's places span it.
    std::vector<desc::Comment> all = doc.endComments;
    const auto gather = [&](const desc::Notes& n) { all.insert(all.end(), n.comments.begin(), n.comments.end()); };
    gather(doc.isLayer ? doc.layer.notes : doc.window.notes);
    Spans spans(source);
    // Each kept comment's start and end recount to its stored line and column, and the bytes
    // between them are exactly its text.
    for (const auto& c : all) {
        spans.place(c.pos);
        spans.place(c.end);
        QCOMPARE(support::q(source.substr(c.pos.offset, c.end.offset - c.pos.offset)), support::q(c.text));
    }
    QVERIFY2(spans.wrong.isEmpty(), qPrintable(spans.wrong.join('\n')));

    // Reading for any other use keeps none of it.
    NO_DESCRIPTION_ERROR(doc = desc::read(source, "t.window"));
    // A read without keepLayout fills no notes and no end comments, so the walk yields no lines at
    // all.
    QCOMPARE(commentsKept(doc), QByteArrayList{});
}

void ReaderTest::reportsTheSameFaultKeepingTheLayout_data()
{
    // Reuses every fault row, but only the text column is fetched here.
    reportsTheFirstFaultWithItsPlace_data();
}

void ReaderTest::reportsTheSameFaultKeepingTheLayout()
{
    QFETCH(QByteArray, text);
    const std::string source = text.toStdString();
    QString plain;
    QString laidOut;
    // A read that does not fail leaves its string empty, so two reads that both succeed also
    // compare equal.
    try {
        desc::read(source, "t.window");
    } catch (const desc::DescriptionError& e) {
        plain = QString::fromUtf8(e.what());
    }
    try {
        readKeepingTheLayout(source);
    } catch (const desc::DescriptionError& e) {
        laidOut = QString::fromUtf8(e.what());
    }
    // A layer where a window belongs reads; the fault is readWindowComponent's.
    QCOMPARE(laidOut, plain);
}

// Builds main without an application object and runs every private slot of ReaderTest.
QTEST_APPLESS_MAIN(ReaderTest)
#include "ReaderTest.moc"
