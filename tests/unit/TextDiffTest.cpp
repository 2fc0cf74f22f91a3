// The splices between two versions of a text, and what undo does with them: two edits joined
// into one, and two edits of the same text each placed past the other. Each finding is checked
// against the text it must make, and the cases drawn at random against what the splices must
// make of them, since a place off by one still makes some text.

#include "Support.h"

#include "description/Splice.h"
#include "description/TextDiff.h"

#include <QtTest>

#include <random>

using desc::Splice;
using Splices = std::vector<Splice>;

namespace {

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos)
        qFatal("'%s' is not in the text exactly once", from.c_str());
    return text.replace(at, from.size(), to);
}

std::string shown(const Splices& splices)
{
    std::string out;
    for (const Splice& s : splices)
        out += std::to_string(s.offset) + ":'" + s.removed + "'>'" + s.inserted + "' ";
    return out;
}

// Lines alike enough that a search for one finds the others first.
const std::string kLines = "Form1: TForm1 {\n"
                           "  Edit1: TEdit { Left = 56; Top = 8; }\n"
                           "  Edit2: TEdit { Left = 56; Top = 48; }\n"
                           "  Edit3: TEdit { Left = 56; Top = 88; }\n"
                           "  Panel1: TPanel { Caption = \"Panel1\"; }\n"
                           "}\n";

// A text of lines, some alike, from the words of a description.
std::string randomText(std::mt19937& random)
{
    static const char* const pieces[] = {"Left", " = ", "56", ";", " ", "\n", "  ", "Edit1", "{", "}", "ＭＳ", "\"x\""};
    std::string out;
    const int n = int(random() % 40);
    for (int i = 0; i < n; ++i)
        out += pieces[random() % std::size(pieces)];
    return out;
}

// Splices in the order of `text`, none overlapping, some only inserting and some only removing.
Splices randomSplices(std::mt19937& random, const std::string& text)
{
    Splices out;
    std::size_t at = 0;
    while (at <= text.size() && out.size() < 4) {
        at += random() % 6;
        if (at > text.size())
            break;
        const std::size_t length = std::min<std::size_t>(random() % 4, text.size() - at);
        static const char* const put[] = {"", "", "a", "Top", "\n", " 7"};
        out.push_back({at, text.substr(at, length), put[random() % std::size(put)]});
        at += length + 1;
    }
    return out;
}

}  // namespace

class TextDiffTest : public QObject {
    Q_OBJECT

private slots:
    void theDifferenceNamesTheWordsThatChanged();
    void theDifferenceMakesOneTextOfTheOther();
    void twoEditsJoinedMakeWhatBothMake();
    void editsOfOneTextCrossWhereTheyDoNotMeet();
};

void TextDiffTest::theDifferenceNamesTheWordsThatChanged()
{
    const auto lineOf = [](const char* control) { return kLines.find(control); };
    struct Case {
        const char* name;
        std::string to;
        Splices expected;
    };
    const std::size_t edit3 = lineOf("  Edit3");
    const std::size_t panel = lineOf("  Panel1");
    const std::string edit1Line = "  Edit1: TEdit { Left = 56; Top = 8; }\n";
    const std::string edit2Line = "  Edit2: TEdit { Left = 56; Top = 48; }\n";
    const Case cases[] = {
        {"the same", kLines, {}},
        // Of three lines alike, the one that changed, not the first.
        {"one value", replaced(kLines, "Left = 56; Top = 88;", "Left = 64; Top = 88;"),
         {{edit3 + 24, "56", "64"}}},
        {"a word of a string", replaced(kLines, "\"Panel1\"", "\"Status\""), {{panel + 30, "Panel1", "Status"}}},
        {"two places on a line", replaced(kLines, "Left = 56; Top = 88;", "Left = 57; Top = 89;"),
         {{edit3 + 24, "56", "57"}, {edit3 + 34, "88", "89"}}},
        {"a line put in", replaced(kLines, edit2Line, edit2Line + "  // here\n"), {{edit3, "", "  // here\n"}}},
        {"a line taken out", replaced(kLines, edit2Line, ""), {{lineOf("  Edit2"), edit2Line, ""}}},
        // A block moved past two lines is taken out where it was and put in where it goes.
        {"a line moved", replaced(replaced(kLines, edit1Line, ""), "}\n  Panel1", "}\n" + edit1Line + "  Panel1"),
         {{lineOf("  Edit1"), edit1Line, ""}, {panel, "", edit1Line}}},
        // Of the characters past ASCII, none is cut in two.
        {"a wide character", replaced(kLines, "\"Panel1\"", "\"ＭＳ\""), {{panel + 30, "Panel1", "ＭＳ"}}},
        {"no last line end", kLines.substr(0, kLines.size() - 1), {{kLines.size() - 1, "\n", ""}}},
    };
    for (const Case& c : cases) {
        const Splices found = desc::difference(kLines, c.to);
        QVERIFY2(found == c.expected, (std::string(c.name) + ": " + shown(found)).c_str());
        QCOMPARE(desc::apply(kLines, found), c.to);
    }
}

void TextDiffTest::theDifferenceMakesOneTextOfTheOther()
{
    std::mt19937 random(29);
    for (int round = 0; round < 2000; ++round) {
        const std::string from = randomText(random);
        const std::string to = random() % 3 == 0 ? randomText(random) : desc::apply(from, randomSplices(random, from));
        const Splices found = desc::difference(from, to);
        QCOMPARE(desc::apply(from, found), to);
        for (std::size_t i = 0; i < found.size(); ++i) {
            QVERIFY2(found[i].removed != found[i].inserted, shown(found).c_str());
            // In order, apart, and never both ends of one alike.
            if (i > 0)
                QVERIFY2(found[i - 1].offset + found[i - 1].removed.size() < found[i].offset, shown(found).c_str());
        }
    }

    // A change too wide to compare word by word is one splice over it, and still exact.
    std::string wide;
    std::string other;
    for (int i = 0; i < 3000; ++i) {
        wide += "  Line" + std::to_string(i) + ";\n";
        other += "  Line" + std::to_string(i * 7 % 3001) + ";\n";
    }
    QCOMPARE(desc::apply(wide, desc::difference(wide, other)), other);
}

void TextDiffTest::twoEditsJoinedMakeWhatBothMake()
{
    const std::string text = "Left = 56; Top = 8;";
    struct Case {
        const char* name;
        Splices first;
        Splices then;
        Splices expected;
    };
    const Case cases[] = {
        {"apart", {{7, "56", "57"}}, {{17, "8", "9"}}, {{7, "56", "57"}, {17, "8", "9"}}},
        // The second changes what the first put in: one splice from what was to what is.
        {"over it", {{7, "56", "57"}}, {{7, "57", "58"}}, {{8, "6", "8"}}},
        {"touching", {{7, "56", "57"}}, {{9, "; Top", ";Top"}}, {{8, "6; ", "7;"}}},
        // The second takes back what the first did: nothing is left of either.
        {"undone", {{7, "56", "57"}}, {{7, "57", "56"}}, {}},
        {"past a growth", {{0, "", "  "}}, {{9, "56", "60"}}, {{0, "", "  "}, {7, "56", "60"}}},
    };
    for (const Case& c : cases) {
        const Splices joined = desc::compose(c.first, c.then);
        QCOMPARE(desc::apply(text, joined), desc::apply(desc::apply(text, c.first), c.then));
        QVERIFY2(joined == c.expected, (std::string(c.name) + ": " + shown(joined)).c_str());
    }

    std::mt19937 random(18);
    for (int round = 0; round < 3000; ++round) {
        const std::string x = randomText(random);
        const Splices first = randomSplices(random, x);
        const std::string y = desc::apply(x, first);
        const Splices then = randomSplices(random, y);
        const Splices joined = desc::compose(first, then);
        QCOMPARE(desc::apply(x, joined), desc::apply(y, then));
        // And it comes undone as one.
        QCOMPARE(desc::apply(desc::apply(x, joined), desc::inverse(joined)), x);
    }
}

void TextDiffTest::editsOfOneTextCrossWhereTheyDoNotMeet()
{
    // "Left = 56; Top = 8;" with the undo of a move that made 56 of 55, against another save.
    const std::string text = "Left = 56; Top = 8;";
    const Splices undo{{7, "56", "55"}};
    struct Case {
        const char* name;
        Splices other;
        bool crosses;
        // The text the other save and then the undo make.
        std::string after;
    };
    const Case cases[] = {
        {"elsewhere", {{17, "8", "9"}}, true, "Left = 55; Top = 9;"},
        {"before, growing", {{0, "", "// x\n"}}, true, "// x\nLeft = 55; Top = 8;"},
        {"right before it", {{6, " ", "  "}}, true, "Left =  55; Top = 8;"},
        {"right after it", {{9, ";", ","}}, true, "Left = 55, Top = 8;"},
        // Put in where its characters begin: the other's text comes first.
        {"in front of it", {{7, "", "+"}}, true, "Left = +55; Top = 8;"},
        {"its characters", {{7, "56", "60"}}, false, ""},
        {"one of them", {{8, "6", ""}}, false, ""},
        {"in among them", {{8, "", "0"}}, false, ""},
        {"over them", {{5, "= 56;", ""}}, false, ""},
    };
    for (const Case& c : cases) {
        const auto crossed = desc::cross(undo, c.other);
        QVERIFY2(crossed.has_value() == c.crosses, c.name);
        if (!crossed)
            continue;
        QCOMPARE(desc::apply(desc::apply(text, c.other), crossed->edit), c.after);
        QCOMPARE(desc::apply(desc::apply(text, undo), crossed->other), c.after);
    }

    // An edit that only removed comes back where its place is, unless that place was taken out.
    const Splices putBack{{10, "", " Width = 75;"}};
    QVERIFY(desc::cross(putBack, {{0, "Left", "Top"}}).has_value());
    QVERIFY(desc::cross(putBack, {{10, " Top", ""}}).has_value());
    QVERIFY(!desc::cross(putBack, {{9, "; ", ";"}}).has_value());
    // Two put in at one place: the other's first.
    const auto both = desc::cross(putBack, {{10, "", " Height = 5;"}});
    QVERIFY(both);
    QCOMPARE(desc::apply(desc::apply(text, {{10, "", " Height = 5;"}}), both->edit),
             std::string("Left = 56; Height = 5; Width = 75; Top = 8;"));

    std::mt19937 random(20);
    int crossings = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string x = randomText(random);
        const Splices edit = randomSplices(random, x);
        const Splices other = randomSplices(random, x);
        const auto crossed = desc::cross(edit, other);
        if (!crossed)
            continue;
        ++crossings;
        QCOMPARE(desc::apply(desc::apply(x, other), crossed->edit), desc::apply(desc::apply(x, edit), crossed->other));
    }
    QVERIFY(crossings > 500);
}

QTEST_APPLESS_MAIN(TextDiffTest)
#include "TextDiffTest.moc"
