// What reading says of text it cannot take: the thing written, as the person wrote it but never
// longer than a message quotes, and what the format would take instead.

#include "Support.h"

#include "description/Lexer.h"
#include "description/Reader.h"

#include <QtTest>

using support::q;

namespace {

struct Fault {
    int line = 0;
    int column = 0;
    QString message;
};

// The fault reading `text` stops at, read as formc checks and as the formatter does, which must
// agree: the formatter's mode of the lexer takes its own path past comments and blanks.
Fault faultOf(const QByteArray& text, desc::ReadOptions options)
{
    try {
        desc::read(text.toStdString(), "t.window", options);
    } catch (const desc::DescriptionError& e) {
        const desc::Diagnostic& d = e.diagnostic();
        return {d.pos.line, d.pos.column, q(d.message)};
    }
    return {0, 0, "read without a fault"};
}

void checkFault(const QByteArray& text, int column, const QString& message)
{
    for (const bool keepLayout : {false, true}) {
        const Fault f = faultOf(text, desc::ReadOptions{.keepLayout = keepLayout});
        QCOMPARE(f.message, message);
        QCOMPARE(f.line, 2);
        QCOMPARE(f.column, column);
    }
}

QByteArray window(const QByteArray& line)
{
    return "Form1: TForm1 {\n" + line + "\n}\n";
}

}  // namespace

class ReadingMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void saysWhatANumberWasWritten_data();
    void saysWhatANumberWasWritten();
    void quotesAtMostTheCut_data();
    void quotesAtMostTheCut();
    void showsTheCharacterItself_data();
    void showsTheCharacterItself();
    void namesAByteThatIsNotUtf8();
};

void ReadingMessagesTest::saysWhatANumberWasWritten_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("message");

    // The value stands at column 10, after "  Left = ", and the fault at its first digit.
    const auto row = [](const char* value, const char* message) {
        QTest::newRow(value) << QByteArray(value) << QString::fromUtf8(message);
    };
    const char* const decimal = "; a number is written in decimal digits";
    const auto written = [&](const char* value, const char* what, const char* as = nullptr) {
        QString message = QStringLiteral("'%1' %2%3").arg(QString::fromUtf8(value), QString::fromUtf8(what),
                                                         QString::fromUtf8(decimal));
        if (as)
            message += QStringLiteral(", as ") + QString::fromUtf8(as);
        QTest::newRow(value) << QByteArray(value) << message;
    };
    written("0x10", "is hexadecimal", "16");
    written("0XfF", "is hexadecimal", "255");
    written("0x7FFFFFFF", "is hexadecimal", "2147483647");
    // Past what a value holds there is no number to offer.
    written("0x80000000", "is hexadecimal");
    written("0x10000000000000000", "is hexadecimal");
    written("1e3", "has an exponent", "1000");
    written("1E3", "has an exponent", "1000");
    written("1.5e3", "has an exponent", "1500");
    written("1500e-2", "has an exponent", "15");
    written("25e+1", "has an exponent", "250");
    written("0e5", "has an exponent", "0");
    written("2e-1", "has an exponent");
    written("1e10", "has an exponent");
    written("1e1000", "has an exponent");
    row("1.", "'1.' has a decimal point; a number is a whole one, written in decimal digits");
    row("1.5", "'1.5' has a decimal point; a number is a whole one, written in decimal digits");
    const char* const neither = "' is neither a number nor a name: a number is written in decimal digits alone, and a name "
                                "cannot start with a digit";
    for (const char* value : {"12abc", "1_000", "0b101", "0x", "0x1G", "1.2.3", "1e", "3Edit"})
        row(value, (std::string("'") + value + neither).c_str());
}

void ReadingMessagesTest::saysWhatANumberWasWritten()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, message);
    checkFault(window("  Left = " + value + ";"), 10, message);
    // After a sign the word is the same, and so is the message, at the word.
    checkFault(window("  Left = -" + value + ";"), 11, message);
}

void ReadingMessagesTest::quotesAtMostTheCut_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");

    // A message quotes 60 bytes of what was written and an ellipsis for the rest.
    const QByteArray nines(400, '9');
    const QString sixty = QString(60, '9') + QStringLiteral("\u2026");
    QTest::newRow("integer past 32 bits") << "  Left = " + nines + ";" << 10 << "integer " + sixty + " does not fit in 32 bits";
    QTest::newRow("negative integer past 32 bits")
        << "  Left = -" + nines + ";" << 10 << "integer -" + QString(59, '9') + QStringLiteral("\u2026 does not fit in 32 bits");
    QTest::newRow("integer where a token was expected")
        << "  Left " + nines + ";" << 8 << "expected '=' after the setting 'Left', found the integer " + sixty;
    QTest::newRow("name where digits were expected")
        << "  Left = -" + QByteArray(400, 'a') + ";" << 11 << "expected digits after '-', found '" + QString(60, 'a') + QStringLiteral("\u2026'");
    QTest::newRow("hexadecimal")
        << "  Left = 0x" + QByteArray(400, 'F') + ";" << 10
        << "'0x" + QString(58, 'F') + QStringLiteral("\u2026' is hexadecimal; a number is written in decimal digits");
    QTest::newRow("exponent") << "  Left = 1e" + nines + ";" << 10
                              << "'1e" + QString(58, '9') + QStringLiteral("\u2026' has an exponent; a number is written in decimal digits");
    QTest::newRow("decimal point")
        << "  Left = 1." + nines + ";" << 10
        << "'1." + QString(58, '9') + QStringLiteral("\u2026' has a decimal point; a number is a whole one, written in decimal digits");
    QTest::newRow("digits and letters")
        << "  Left = 1" + QByteArray(400, 'a') + ";" << 10
        << "'1" + QString(59, 'a')
               + QStringLiteral("\u2026' is neither a number nor a name: a number is written in decimal digits alone, and a "
                                "name cannot start with a digit");
}

void ReadingMessagesTest::quotesAtMostTheCut()
{
    QFETCH(QByteArray, line);
    QFETCH(int, column);
    QFETCH(QString, message);
    checkFault(window(line), column, message);
}

void ReadingMessagesTest::showsTheCharacterItself_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");

    const QString nameRule = QStringLiteral(": a name is made of letters a to z and A to Z, digits and '_', not starting with a digit");
    const auto row = [](const char* tag, const char* line, int column, const QString& message) {
        QTest::newRow(tag) << QByteArray(line) << column << message;
    };
    // The whole character, however many bytes it takes, and the column counts it as one.
    row("two bytes, in a name", "  Edit\xC3\xA9: TEdit {}", 7, QStringLiteral("unexpected character '\u00E9' (U+00E9)") + nameRule);
    row("starting a name", "  \xC3\xA9t\xC3\xA9: TEdit {}", 3, QStringLiteral("unexpected character '\u00E9' (U+00E9)") + nameRule);
    row("three bytes, alone", "  Caption = \xE5\x90\x8D;", 13, QStringLiteral("unexpected character '\u540D' (U+540D)"));
    row("four bytes", "  Caption = \xF0\x9F\x98\x80;", 13, QStringLiteral("unexpected character '\U0001F600' (U+1F600)"));
    row("the last code point", "  Caption = \xF4\x8F\xBF\xBF;", 13, QStringLiteral("unexpected character '\U0010FFFF' (U+10FFFF)"));
    // What draws nothing, or turns the line around, is told by its code point alone.
    row("zero width space in a name", "  Left\xE2\x80\x8B = 1;", 7, QStringLiteral("unexpected character U+200B") + nameRule);
    row("right-to-left override", "  Caption = \xE2\x80\xAE;", 13, QStringLiteral("unexpected character U+202E"));
    row("C1 control", "  Caption = \xC2\x85;", 13, QStringLiteral("unexpected character U+0085"));
    // Blanks and quotes of other kinds than ASCII's are most often a word processor's.
    row("no-break space", "  Left =\xC2\xA0" "1;", 9,
        QStringLiteral("unexpected character U+00A0: white space is ASCII spaces, tabs and line breaks"));
    row("ideographic space", "  Left\xE3\x80\x80= 1;", 7,
        QStringLiteral("unexpected character U+3000: white space is ASCII spaces, tabs and line breaks"));
    row("typographic quote before digits", "  Caption = \xE2\x80\x9C" "1\xE2\x80\x9D;", 13,
        QStringLiteral("unexpected character '\u201C' (U+201C): a string is written between straight double quotes '\"'"));
    row("guillemet before a word", "  Caption = \xC2\xAB" "x\xC2\xBB;", 13,
        QStringLiteral("unexpected character '\u00AB' (U+00AB): a string is written between straight double quotes '\"'"));
    // ASCII as it was.
    row("ASCII", "  Left = #;", 10, "unexpected character '#'");
    row("control character", "  Left = \x01;", 10, "unexpected control character 1");
    row("delete", "  Left = \x7F;", 10, "unexpected control character 127");
    // Bytes that are not UTF-8 stop reading before the lexer sees them.
    row("Latin-1 in a name", "  Edit\xE9: TEdit {}", 7, "the file is not valid UTF-8: byte 0xE9");
    row("stray continuation byte", "  Caption = \"\x80\";", 14, "the file is not valid UTF-8: byte 0x80");
    row("sequence cut short", "  Caption = \"\xE5\x90\";", 14, "the file is not valid UTF-8: byte 0xE5");
    row("overlong form", "  Caption = \"\xC0\xAF\";", 14, "the file is not valid UTF-8: byte 0xC0");
    row("past the last code point", "  Caption = \"\xF4\x90\x80\x80\";", 14, "the file is not valid UTF-8: byte 0xF4");
}

void ReadingMessagesTest::showsTheCharacterItself()
{
    QFETCH(QByteArray, line);
    QFETCH(int, column);
    QFETCH(QString, message);
    checkFault(window(line), column, message);
}

void ReadingMessagesTest::namesAByteThatIsNotUtf8()
{
    // Reading stops at such a byte first; the lexer given text of its own says the same.
    for (const auto mode : {desc::Lexer::Mode::Tokens, desc::Lexer::Mode::Layout}) {
        desc::Lexer lexer("Left \xFF", std::make_shared<const std::string>("t.window"), mode);
        QCOMPARE(q(lexer.next().text), QString("Left"));
        try {
            lexer.next();
            QFAIL("read a byte that is not UTF-8");
        } catch (const desc::DescriptionError& e) {
            QCOMPARE(q(e.diagnostic().message), QString("unexpected byte 0xFF, which is not UTF-8 here"));
            QCOMPARE(e.diagnostic().pos.column, 6);
        }
    }
}

QTEST_APPLESS_MAIN(ReadingMessagesTest)
#include "ReadingMessagesTest.moc"
