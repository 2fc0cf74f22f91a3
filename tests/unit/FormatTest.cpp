// The layout of description files: what it writes for each thing a file may hold, that it never
// changes what a file means or loses a comment, that it is settled after one pass, and that the
// project's own files are already in it.

#include "Support.h"

#include "description/Format.h"
#include "description/Lexer.h"
#include "description/Writer.h"

#include <QtTest>

#include <algorithm>

namespace {

// The default name "t.window" is the one that starts every message expected in
// stopsAtTheFaultReadingFinds_data.
std::string formatted(const QByteArray& text, const std::string& name = "t.window")
{
    return desc::format(text.toStdString(), name);
}

// The comments of a text in order, as the layout keeps them: a line comment without the white
// space it ends in, a block comment with plain line breaks.
QByteArrayList commentsOf(const std::string& text)
{
    desc::Lexer lexer(text, std::make_shared<const std::string>("t"), desc::Lexer::Mode::Layout);
    QByteArrayList comments;
    // Walks every lexeme up to End and keeps only the comments. The list therefore compares the
    // comments' text and order, but not where they stand.
    for (desc::Lexeme lx = lexer.next(); lx.token != desc::Token::End; lx = lexer.next()) {
        if (lx.token != desc::Token::Comment)
            continue;
        QByteArray c = QByteArray::fromStdString(lx.text);
        // A line comment loses trailing spaces, tabs and CRs, and a block comment has CRLF turned
        // into LF, as the layout writes them. So a CRLF source and its layout give equal lists.
        if (c.startsWith("//")) {
            while (c.endsWith(' ') || c.endsWith('\t') || c.endsWith('\r'))
                c.chop(1);
        } else {
            c.replace("\r\n", "\n");
        }
        comments << c;
    }
    return comments;
}

// The text again with a comment between every two tokens, block and line comments in turn, and
// no other white space but the line comments' line breaks.
QByteArray commentBetweenEveryToken(const QByteArray& text)
{
    const std::string source = text.toStdString();
    desc::Lexer lexer(source, std::make_shared<const std::string>("t"), desc::Lexer::Mode::Layout);
    QByteArray out;
    int n = 0;
    // The source's own comments are dropped, so every comment in the result is one added here.
    for (desc::Lexeme lx = lexer.next(); lx.token != desc::Token::End; lx = lexer.next()) {
        if (lx.token == desc::Token::Comment)
            continue;
        if (!out.isEmpty())
            out += ++n % 2 ? "/* " + QByteArray::number(n) + " */" : "// " + QByteArray::number(n) + "\n";
        // Each token is sliced from the source by its begin and end offsets, so strings and
        // numbers keep their spelling. That is why the source is held in one named string for the
        // whole loop.
        out += QByteArray::fromStdString(source.substr(lx.begin, lx.end - lx.begin));
    }
    return out;
}

// A messy layer, and a window it applies to.
const QByteArray kMessyWindow = "Form1:TForm1{Left=1;Caption=\"a \\\"b\\\"\\u{3042}\";Font.Style={fsBold,fsItalic,};"
                                "Menu=@MainMenu1;OnActivate=Go();Font.Height=-12;"
                                "Edit1:TEdit{Left=56;Top=8;Text=\"\";}MainMenu1:TMainMenu{}"
                                "Memo1:TMemo{Lines=[\"x\",\"\",];Left=1;Top=2;Width=3;Height=4;Visible=false;TabOrder=5;}}";
// Holds a change nested two deep, an insertion before an object and one after, and an object
// appended to the change. It has no white space except what keeps words apart.
const QByteArray kMessyLayer = "change Form1{Caption=\"c\";change Edit1{Text=\"t\";}change Memo1{change Inner{}}"
                               "insert before Edit1{S1:TSpeedButton{Left=752;Enabled=false;}S2:TSpeedButton{}}"
                               "insert after Memo1{B:TButton{Caption=\"b\";}}N:TEdit{}}";

}  // namespace

// QtTest runs each private slot as a test. A slot with a _data twin runs once for each row of that
// twin, and fetches the twin's columns by name.
class FormatTest : public QObject {
    Q_OBJECT

private slots:
    void laysOut_data();
    void laysOut();
    void keepsTheMeaningAndTheComments_data();
    void keepsTheMeaningAndTheComments();
    void keepsTheProjectsFiles_data();
    void keepsTheProjectsFiles();
    void stopsAtTheFaultReadingFinds_data();
    void stopsAtTheFaultReadingFinds();
};

// Each row pairs a source with the exact text the layout must write. laysOut also lays out the
// expected text again, so every expected text must be laid out already.
void FormatTest::laysOut_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    // Spaces go after ':' and ',' and around '='. No space goes inside braces, brackets or
    // parentheses, after '-' or '@', or around '.'. Each setting of the top-level object gets its
    // own line, indented by two spaces.
    QTest::newRow("spacing of every kind of value")
        << QByteArray("Form1 :TForm1{X=-  12;S={ fsItalic ,fsBold };E={ };L=[ \"a\" ,\"b\" ];N=[];R=@ Menu1;"
                      "H=Go ( );B=true;Font . Name=\"n\";}")
        << QByteArray("Form1: TForm1 {\n  X = -12;\n  S = {fsItalic, fsBold};\n  E = {};\n  L = [\"a\", \"b\"];\n"
                      "  N = [];\n  R = @Menu1;\n  H = Go();\n  B = true;\n  Font.Name = \"n\";\n}\n");
    QTest::newRow("strings and digits as they are spelt")
        << QByteArray("Form1: TForm1 { A = \"\\u{41}\\t\\\"q\\\" \xE3\x81\x82\"; B = 007; C = - 0; }")
        << QByteArray("Form1: TForm1 {\n  A = \"\\u{41}\\t\\\"q\\\" \xE3\x81\x82\";\n  B = 007;\n  C = -0;\n}\n");
    // A comma after the last member of a set or a list is dropped.
    QTest::newRow("a comma after the last member")
        << QByteArray("Form1: TForm1 { S = {fsBold,}; L = [\"a\",]; }")
        << QByteArray("Form1: TForm1 {\n  S = {fsBold};\n  L = [\"a\"];\n}\n");
    // A nested object with no children and at most six settings takes one line. A seventh setting
    // turns it into a block with one setting per line, and an empty one is written "{}".
    QTest::newRow("nested objects: one line up to six settings")
        << QByteArray("Form1: TForm1 {\n  T: TTimer { }\n  E: TEdit {\n    A = 1; B = 2; C = 3; D = 4; E = 5; F = 6;\n  }\n"
                      "  P: TPanel { A = 1; B = 2; C = 3; D = 4; E = 5; F = 6; G = 7; }\n}\n")
        << QByteArray("Form1: TForm1 {\n  T: TTimer {}\n  E: TEdit { A = 1; B = 2; C = 3; D = 4; E = 5; F = 6; }\n"
                      "  P: TPanel {\n    A = 1;\n    B = 2;\n    C = 3;\n    D = 4;\n    E = 5;\n    F = 6;\n"
                      "    G = 7;\n  }\n}\n");
    // A child object makes its parent a block, even with a single setting, while the child may
    // still take one line.
    QTest::newRow("a nested object with children is a block")
        << QByteArray("Form1: TForm1 { P: TPanel { Left = 1; B: TButton { Left = 2; } Q: TPanel { R: TTimer {} } } }")
        << QByteArray("Form1: TForm1 {\n  P: TPanel {\n    Left = 1;\n    B: TButton { Left = 2; }\n    Q: TPanel {\n"
                      "      R: TTimer {}\n    }\n  }\n}\n");
    // The top-level object never takes one line: even empty, its braces stand on two lines.
    QTest::newRow("the top-level object is a block, even empty") << QByteArray("Form1: TForm1 {}")
                                                                 << QByteArray("Form1: TForm1 {\n}\n");
    // A nested change follows the same one-line rule as a nested object. An insertion is always a
    // block, even when empty, while the objects inside it may take one line.
    QTest::newRow("a layer's changes, insertions and appended objects")
        << QByteArray("change Form1 { Left = 1; change P { Width = 2; } change Q { change R {} } change E {}\n"
                      "insert before A { B: TButton { Left = 1; } } insert after A {} N: TEdit { Text = \"n\"; } }")
        << QByteArray("change Form1 {\n  Left = 1;\n  change P { Width = 2; }\n  change Q {\n    change R {}\n  }\n"
                      "  change E {}\n  insert before A {\n    B: TButton { Left = 1; }\n  }\n  insert after A {\n  }\n"
                      "  N: TEdit { Text = \"n\"; }\n}\n");
    QTest::newRow("a top-level change is a block") << QByteArray("change Form1 { Caption = \"c\"; }")
                                                   << QByteArray("change Form1 {\n  Caption = \"c\";\n}\n");

    // A run of blank lines becomes one. Blank lines at the file's ends, right after '{' and right
    // before '}' are dropped. The nested object loses its blank lines along with its line breaks
    // when it becomes one line.
    QTest::newRow("blank lines: one for a run, none after '{' or before '}'")
        << QByteArray("\n\n// lead\n\n\n// second\n\n\nForm1: TForm1 {\n\n\n  A = 1;\n  B = 2;\n\n\n\n  C = 3;\n"
                      "  E: TEdit {\n\n    A = 1;\n\n    B = 2;\n\n  }\n\n  // own\n\n\n  D = 4;\n\n}\n\n\n// last\n\n\n")
        << QByteArray("// lead\n\n// second\n\nForm1: TForm1 {\n  A = 1;\n  B = 2;\n\n  C = 3;\n  E: TEdit { A = 1; B = 2; }\n\n"
                      "  // own\n\n  D = 4;\n}\n\n// last\n");
    QTest::newRow("no blank line where the source had none")
        << QByteArray("// lead\nForm1: TForm1 {\n  A = 1;\n  // own\n  B = 2;\n}\n// last")
        << QByteArray("// lead\nForm1: TForm1 {\n  A = 1;\n  // own\n  B = 2;\n}\n// last\n");

    // A comment that followed something on the same line stays there, after exactly one space.
    QTest::newRow("comments after something stay on its line")
        << QByteArray("Form1: TForm1 {   // header\n  A = 1;/* a */ /* b */   // c\n  E: TEdit { A = 1; }   // one line\n"
                      "  P: TPanel { // panel\n    A = 1;\n  } // panel's end\n}  // end")
        << QByteArray("Form1: TForm1 { // header\n  A = 1; /* a */ /* b */ // c\n  E: TEdit { A = 1; } // one line\n"
                      "  P: TPanel { // panel\n    A = 1;\n  } // panel's end\n} // end\n");
    QTest::newRow("a comment next to the next item keeps to the earlier one")
        << QByteArray("Form1: TForm1 { A = 1; /* between */ B = 2; E: TEdit {} /* after */ T: TTimer {} }")
        << QByteArray("Form1: TForm1 {\n  A = 1; /* between */\n  B = 2;\n  E: TEdit {} /* after */\n  T: TTimer {}\n}\n");
    // A comment on a line of its own takes the indent of the place where it stands, whatever its
    // indent in the source. Whatever followed it on that line moves to the next line.
    QTest::newRow("comments on lines of their own")
        << QByteArray("/* lead */ Form1: TForm1 {\n      // deep\n  /* a */ /* b */ A = 1;\n// shallow\n}\n")
        << QByteArray("/* lead */\nForm1: TForm1 {\n  // deep\n  /* a */ /* b */\n  A = 1;\n  // shallow\n}\n");
    // Comments inside a header or a setting move, in their order, to the end of the line where
    // that header or setting ends. A line comment moves there too, as "// 16" shows.
    QTest::newRow("comments inside a setting or a header go to its line's end")
        << QByteArray("Form1 /* 1 */ : /* 2 */ TForm1 /* 3 */ {\n"
                      "  Font /* 4 */ . /* 5 */ Style = /* 6 */ { /* 7 */ fsBold /* 8 */ , fsItalic /* 9 */ } /* 10 */ ; /* 11 */\n"
                      "  X = - /* 12 */ 1; Y = @ /* 13 */ M; Z = G /* 14 */ ( /* 15 */ );\n"
                      "  L = [\n    // 16\n    \"a\"\n  ];\n}\n")
        << QByteArray("Form1: TForm1 { /* 1 */ /* 2 */ /* 3 */\n"
                      "  Font.Style = {fsBold, fsItalic}; /* 4 */ /* 5 */ /* 6 */ /* 7 */ /* 8 */ /* 9 */ /* 10 */ /* 11 */\n"
                      "  X = -1; /* 12 */\n  Y = @M; /* 13 */\n  Z = G(); /* 14 */ /* 15 */\n  L = [\"a\"]; // 16\n}\n");
    // A comment anywhere inside a nested object makes it a block, where it would otherwise take
    // one line.
    QTest::newRow("any comment inside a nested object makes it a block")
        << QByteArray("Form1: TForm1 {\n  A: TEdit { // in\n  Left = 1; }\n  B: TEdit { Left = 1; /* in */ }\n"
                      "  C: TEdit { Left /* in */ = 1; }\n  D: TEdit { /* in */ }\n  E /* in */: TEdit {}\n}\n")
        << QByteArray("Form1: TForm1 {\n  A: TEdit { // in\n    Left = 1;\n  }\n  B: TEdit {\n    Left = 1; /* in */\n  }\n"
                      "  C: TEdit {\n    Left = 1; /* in */\n  }\n  D: TEdit { /* in */\n  }\n  E: TEdit { /* in */\n  }\n}\n");
    QTest::newRow("a nested change with a comment is a block")
        << QByteArray("change Form1 { change P { // in\n Width = 1; } }")
        << QByteArray("change Form1 {\n  change P { // in\n    Width = 1;\n  }\n}\n");
    // A line comment takes the rest of its line, so what came after it must not follow it there.
    QTest::newRow("a comment after a line comment gets a line of its own")
        << QByteArray("Form1: // 1\n TForm1 { /* 2 */\n  A = // 3\n  1; /* 4\n  more */\n  B = 2;\n}\n")
        << QByteArray("Form1: TForm1 { // 1\n  /* 2 */\n  A = 1; // 3\n  /* 4\n  more */\n  B = 2;\n}\n");
    // Only the start of a block comment is indented again. Its later lines are kept byte for byte,
    // trailing spaces and empty lines included.
    QTest::newRow("a block comment's lines as written")
        << QByteArray("Form1: TForm1 {\n      /* one\n   two  \n\n         three */\n}\n")
        << QByteArray("Form1: TForm1 {\n  /* one\n   two  \n\n         three */\n}\n");
    QTest::newRow("a line comment without its trailing white space")
        << QByteArray("// lead \t \nForm1: TForm1 { // brace  \n}\n")
        << QByteArray("// lead\nForm1: TForm1 { // brace\n}\n");
    // The byte-order mark is dropped, and every CRLF becomes LF, including those inside a block
    // comment.
    QTest::newRow("CRLF line ends and a byte-order mark")
        << QByteArray("\xEF\xBB\xBF// lead\r\n\r\nForm1: TForm1 {\r\n  A = 1; // a\r\n  /* b\r\n  c */\r\n}\r\n")
        << QByteArray("// lead\n\nForm1: TForm1 {\n  A = 1; // a\n  /* b\n  c */\n}\n");
    // Trailing spaces are dropped, and the written text ends in one line break.
    QTest::newRow("no line break at the end") << QByteArray("Form1: TForm1 {}  ") << QByteArray("Form1: TForm1 {\n}\n");
}

// Each row is laid out twice: the source must give the expected text, and the expected text must
// give itself back unchanged.
void FormatTest::laysOut()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    std::string out;
    NO_DESCRIPTION_ERROR(out = formatted(text));
    QCOMPARE(QByteArray::fromStdString(out), expected);
    // What the layout writes is laid out already.
    NO_DESCRIPTION_ERROR(out = formatted(expected));
    QCOMPARE(QByteArray::fromStdString(out), expected);
}

// These rows have no fixed expected text. The test checks only that the meaning and the comments
// survive, so any text the reader accepts can be a row.
void FormatTest::keepsTheMeaningAndTheComments_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("isLayer");

    // Puts comments after a brace, between settings, inside a setting, inside a list, after a
    // nested object and on lines of their own. It mixes them with tabs, odd spacing and runs of
    // blank lines.
    const QByteArray lines = "// lead\n/* block\n   lead */\n\n\n"
                             "Form1 : TForm1 {  // brace\n"
                             "\tLeft = 1 ; /* a */ Top =\n2;\n"
                             "  Font.Name\n  = \"x\" // inner\n  ;\n\n\n\n"
                             "  Edit1 : TEdit { /* x */ Left = 1 ; }   Edit2:TEdit{Text=\"//\";}//after\n"
                             "  /* own */ Timer1 : TTimer { } Memo1: TMemo { Lines = [ // one\n\"a\", /* two */ \"b\" ] ; }\n"
                             "}\n// end   \n\n\n";
    QTest::newRow("window: odd spacing and comments in odd places") << lines << false;
    // Every LF is replaced, including the one inside the block comment.
    QTest::newRow("window: CRLF line ends") << QByteArray(lines).replace("\n", "\r\n") << false;
    QTest::newRow("window: a byte-order mark") << "\xEF\xBB\xBF" + lines << false;
    QTest::newRow("window: everything on one line") << kMessyWindow << false;
    // Every gap between two tokens gets a comment, so comments appear in every place a header,
    // setting or value allows.
    QTest::newRow("window: a comment between every two tokens") << commentBetweenEveryToken(kMessyWindow) << false;
    QTest::newRow("window: a comment between every two tokens, CRLF")
        << commentBetweenEveryToken(kMessyWindow).replace("\n", "\r\n") << false;
    QTest::newRow("window: deep nesting")
        << QByteArray("Form1:TForm1{A:TPanel{B:TPanel{C:TPanel{D:TEdit{Left=1;}/*d*/}//c\n}X=1;}}") << false;

    QTest::newRow("layer: everything on one line") << kMessyLayer << true;
    QTest::newRow("layer: a comment between every two tokens") << commentBetweenEveryToken(kMessyLayer) << true;
    QTest::newRow("layer: blank-line runs and comments at the ends")
        << QByteArray("\n\n\n/* lead */\n\n\nchange Form1 {\n\n\n  Left = 1;\n\n\n  // own\n\n\n  change Edit1 {\n\n  }\n\n\n"
                      "  insert after Edit1 {\n\n  // in the insertion\n\n  B: TButton {}\n\n  }\n\n\n}\n\n\n// end")
        << true;
    QTest::newRow("layer: CRLF and a byte-order mark")
        << "\xEF\xBB\xBF"
               + QByteArray("// lead\nchange Form1 {\n  insert before X { /* a\n  b */ Y: TEdit {} }\n}\n").replace("\n", "\r\n")
        << true;
}

// A window is compared by the text desc::write makes of each side. A layer is compared by
// support::changeDifference, which must be empty. Then the comments are compared, and a second
// layout must change nothing.
void FormatTest::keepsTheMeaningAndTheComments()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, isLayer);
    const std::string source = text.toStdString();

    std::string out;
    NO_DESCRIPTION_ERROR(out = formatted(text));
    desc::Document before;
    desc::Document after;
    NO_DESCRIPTION_ERROR(before = desc::read(source, "t.window"));
    NO_DESCRIPTION_ERROR(after = desc::read(out, "formatted"));
    // Both sides are checked, so a layout that turned a window into a layer, or a layer into a
    // window, fails here before either member is compared.
    QCOMPARE(after.isLayer, isLayer);
    QCOMPARE(before.isLayer, isLayer);
    if (isLayer) {
        const QString d = support::changeDifference(before.layer, after.layer);
        QVERIFY2(d.isEmpty(), qPrintable(d + "\n" + support::q(out)));
    } else {
        // Both windows go through the same writer, so equal texts mean the reader saw the same
        // window in both.
        QCOMPARE(support::q(desc::write(after.window)), support::q(desc::write(before.window)));
    }
    QCOMPARE(commentsOf(out), commentsOf(source));

    std::string again;
    NO_DESCRIPTION_ERROR(again = desc::format(out, "formatted"));
    QCOMPARE(support::q(again), support::q(out));
}

void FormatTest::keepsTheProjectsFiles_data()
{
    QTest::addColumn<QString>("file");
    for (const char* file : {"boardwindow/board.window", "gridwindow/fieldgrid.window", "gridwindow/plaingrid.layer",
                             "gridwindow/toolcolumn.layer", "gridwindow/noteline.layer"})
        QTest::newRow(file) << QString(file);
}

// Each project file must already be its own layout, byte for byte.
void FormatTest::keepsTheProjectsFiles()
{
    QFETCH(QString, file);
    const std::string text = support::projectFile(file.toStdString());
    QVERIFY(!text.empty());
    std::string out;
    NO_DESCRIPTION_ERROR(out = desc::format(text, file.toStdString()));
    // Byte for byte, so that the first differing line shows.
    const QStringList got = support::q(out).split('\n');
    const QStringList want = support::q(text).split('\n');
    // The loop stops at the shorter list. The final comparison is what catches a missing or extra
    // line, or a difference in the final line break.
    for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
        QVERIFY2(got[i] == want[i], qPrintable(QString("line %1:\n%2\nlaid out as\n%3").arg(i + 1).arg(want[i], got[i])));
    QCOMPARE(QByteArray::fromStdString(out), QByteArray::fromStdString(text));
}

// Each row is a text the reader refuses, paired with the one message, with name, line and column,
// that the layout must throw instead of writing.
void FormatTest::stopsAtTheFaultReadingFinds_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("syntax") << QByteArray("Form1: TForm1 {\n  Left = 1\n}\n")
                            << "t.window:3:1: error: expected ';' after the value of 'Left', found '}'";
    QTest::newRow("comment not closed") << QByteArray("Form1: TForm1 {\n  A = 1; /* open\n}\n")
                                        << "t.window:2:10: error: comment is not closed with '*/'";
    // "// caf" is six bytes, so the faulty byte stands in column 7.
    QTest::newRow("not UTF-8") << QByteArray("// caf\xE9\nForm1: TForm1 {}\n")
                               << "t.window:1:7: error: the file is not valid UTF-8: byte 0xE9";
    QTest::newRow("a second top-level block") << QByteArray("change Form1 {}\nchange Form1 {}\n")
                                              << "t.window:2:1: error: expected the end of the file after the top-level "
                                                 "object, found 'change'";
    QTest::newRow("only comments") << QByteArray("// nothing else\n")
                                   << "t.window:2:1: error: expected an object name, found the end of the file";
}

// A layout that returns instead of throwing fails the row and shows what it wrote. Only a
// DescriptionError is caught here.
void FormatTest::stopsAtTheFaultReadingFinds()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    try {
        const std::string out = formatted(text);
        QFAIL(qPrintable("laid out as\n" + support::q(out)));
    } catch (const desc::DescriptionError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), error);
    }
}

// Builds main without an application object; nothing here needs an event loop.
QTEST_APPLESS_MAIN(FormatTest)
#include "FormatTest.moc"
