// The designer's edit session without a window: what it writes, what it refuses and why, and
// what it asks the window shown to do, on a small window's file in a folder of its own. A
// session stands in for the preview with the files' texts as last read and their merged window.

#include "tools/formview/editing/Commands.h"
#include "tools/formview/editing/EditSession.h"
#include "tools/formview/editing/Selection.h"

#include "description/Files.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <optional>
#include <random>

#include <sys/stat.h>

using namespace formview;

namespace {

const std::string kWindow = "Form1: TForm1 {\n"
                            "  TextHeight = 12;\n"
                            "  Panel1: TPanel { Left = 8; Top = 8; Width = 200; Height = 100; }\n"
                            "  Button1: TButton { Left = 16; Top = 16; Width = 75; Height = 25; }\n"
                            "  Timer1: TTimer {}\n"
                            "}\n";

// What the preview does for the session: shows the files' texts, and reads them again on demand.
class Shown final : public EditSession::Shown {
public:
    explicit Shown(std::vector<std::string> files, std::vector<std::optional<std::string>> standIns = {})
        : m_files(std::move(files))
        , m_standIns(std::move(standIns))
    {
        m_standIns.resize(m_files.size());
        readAgain();
    }

    const std::vector<std::string>& texts() const override { return m_texts; }
    const desc::Component* window() const override { return m_window ? &*m_window : nullptr; }
    bool readAgain() override
    {
        ++readings;
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < m_files.size(); ++i)
            texts.push_back(readOrStandIn(m_files[i], m_standIns[i]).value_or(std::string()));
        if (texts == m_read)
            return false;
        m_read = texts;
        m_texts = session ? session->wereRead(std::move(texts)) : std::move(texts);
        merge();
        return true;
    }
    void take(const std::vector<std::string>& texts, const std::vector<std::string>& disk, const BoundsByName* live) override
    {
        m_texts = texts;
        m_read = disk;
        this->disk = disk;
        shownLive = live ? std::optional<BoundsByName>(*live) : std::nullopt;
        merge();
    }
    void said(const std::string& message) override { messages.push_back(message); }
    void putBack(const BoundsByName& before) override { putBacks.push_back(before); }

    EditSession* session = nullptr;
    int readings = 0;
    std::vector<std::string> disk;
    std::optional<BoundsByName> shownLive;
    std::vector<std::string> messages;
    std::vector<BoundsByName> putBacks;

private:
    void merge()
    {
        desc::Component window;
        if (desc::checkWindowTexts(m_files, m_texts, nullptr, window).empty())
            m_window = std::move(window);
        else
            m_window.reset();
    }

    std::vector<std::string> m_files;
    std::vector<std::optional<std::string>> m_standIns;
    std::vector<std::string> m_texts;
    // What the files held when last read or written, as the preview keeps it: a reading that
    // finds them so shows nothing new.
    std::vector<std::string> m_read;
    std::optional<desc::Component> m_window;
};

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos)
        qFatal("'%s' is not in the text exactly once", from.c_str());
    return text.replace(at, from.size(), to);
}

bool save(const std::string& path, const std::string& text)
{
    return desc::replaceAtomically(path, text).empty();
}

desc::Value integer(int n)
{
    desc::Value v;
    v.kind = desc::ValueKind::Integer;
    v.integer = n;
    return v;
}

// A session over one copy of kWindow.
struct Fixture {
    Fixture()
        : file(dir.filePath(QStringLiteral("small.window")).toStdString())
        , written(save(file, kWindow))
        , shown({file})
        , session({file}, 0, shown.texts(), shown)
        , commands(session, selection)
    {
        shown.session = &session;
    }
    std::string text() const { return desc::readFile(file).text.value_or("(unreadable)"); }

    QTemporaryDir dir;
    std::string file;
    bool written;
    Shown shown;
    EditSession session;
    Selection selection;
    Commands commands;
};

}  // namespace

class EditSessionTest : public QObject {
    Q_OBJECT

private slots:
    void anEditIsWrittenAndUndoneByteForByte();
    void aLiveEditShowsItsBoundsOrPutsThemBack();
    void anotherSaveIsNeverWrittenOver();
    void undoFollowsAnotherSave();
    void redoFollowsAnotherSave();
    void undoFollowsEverySaveAmongTheEdits();
    void anotherSaveTakesTheEditsNotWritten();
    void aLayerNotThereIsMadeByTheFirstEditAndGoesWithTheLast();
    void anUnreadableFileRefusesEveryEdit();
    void commandsKnowControlsFromTheTable();
    void theSelectionGoesRoundAndKeepsWhatRemains();
};

void EditSessionTest::anEditIsWrittenAndUndoneByteForByte()
{
    Fixture f;
    QVERIFY(f.written);
    f.selection.select({"Button1"});
    f.commands.moveSelection(3, 0);
    f.commands.resizeSelection(0, -5);
    const std::string both = replaced(kWindow, "Left = 16; Top = 16; Width = 75; Height = 25;",
                                      "Left = 19; Top = 16; Width = 75; Height = 20;");
    QCOMPARE(f.text(), both);
    QCOMPARE(f.shown.disk, std::vector<std::string>{both});
    // A stated size never goes below nothing.
    f.commands.resizeSelection(-100, 0);
    QVERIFY(f.text().find("Button1: TButton { Left = 19; Top = 16; Width = 0;") != std::string::npos);
    QVERIFY(f.session.undo());
    QCOMPARE(f.text(), both);
    QVERIFY(f.session.undo() && f.session.undo());
    QCOMPARE(f.text(), kWindow);
    QVERIFY(!f.session.canUndo());
    QVERIFY(f.session.redo());
    QCOMPARE(f.text(), replaced(kWindow, "Left = 16; Top = 16;", "Left = 19; Top = 16;"));
    // A setting that is one of the bounds goes the same way as a move.
    f.commands.setSetting("Button1", "Top", integer(40));
    QVERIFY(f.shown.shownLive);
    QCOMPARE(f.shown.shownLive->front().second, (StatedBounds{19, 40, 75, 25}));
    QVERIFY(!f.session.canRedo());
}

void EditSessionTest::aLiveEditShowsItsBoundsOrPutsThemBack()
{
    Fixture f;
    const BoundsByName to{{"Button1", {24, 16, 75, 25}}};
    QCOMPARE(f.commands.setBounds(to), EditSession::Outcome::Committed);
    QCOMPARE(f.shown.shownLive, std::optional<BoundsByName>(to));
    QVERIFY(f.shown.putBacks.empty());

    // Undone, the window shows the bounds before it again.
    QVERIFY(f.session.undo());
    QCOMPARE(f.shown.shownLive, std::optional<BoundsByName>(BoundsByName{{"Button1", {16, 16, 75, 25}}}));

    // A drop where the control already is changes nothing, and puts the dragged control back.
    QCOMPARE(f.commands.setBounds({{"Button1", {16, 16, 75, 25}}}), EditSession::Outcome::NoChange);
    QCOMPARE(f.shown.putBacks.size(), std::size_t(1));

    // Refused: the window would then be at fault.
    QCOMPARE(f.commands.setBounds({{"Button1", {40000, 16, 75, 25}}}), EditSession::Outcome::Refused);
    QVERIFY2(f.session.message().starts_with("Not done"), f.session.message().c_str());
    QCOMPARE(f.shown.putBacks.size(), std::size_t(2));
    QCOMPARE(f.shown.putBacks.back(), (BoundsByName{{"Button1", {16, 16, 75, 25}}}));
    QCOMPARE(f.text(), kWindow);

    // Another save came first and the window was built anew from it: it shows what the files
    // say, and nothing is put back over that.
    QVERIFY(save(f.file, replaced(kWindow, "Left = 16; Top = 16;", "Left = 32; Top = 16;")));
    QCOMPARE(f.commands.setBounds({{"Button1", {40000, 16, 75, 25}}}), EditSession::Outcome::Refused);
    QCOMPARE(f.shown.putBacks.size(), std::size_t(2));
}

void EditSessionTest::anotherSaveIsNeverWrittenOver()
{
    Fixture f;
    f.selection.select({"Button1"});
    f.commands.moveSelection(1, 0);
    const std::string ours = f.text();

    // Saved elsewhere before the edit: read first, and the edit made on it.
    const std::string theirs = "// Saved elsewhere.\n" + ours;
    QVERIFY(save(f.file, theirs));
    f.commands.moveSelection(0, 1);
    QCOMPARE(f.text(), replaced(theirs, "Left = 17; Top = 16;", "Left = 17; Top = 17;"));
    // The first edit's undo follows its place past what the other save put above it.
    QVERIFY(f.session.undo());
    QVERIFY(f.session.undo());
    QCOMPARE(f.text(), "// Saved elsewhere.\n" + kWindow);

    // Saved while the edit is being made, after the files were read for it: nothing is written.
    const int readings = f.shown.readings;
    const std::string meanwhile = "// Saved meanwhile.\n" + theirs;
    EditSession::Edit edit;
    edit.steps.push_back([&](const std::string& text, const std::string& file, const desc::Component& window) {
        save(f.file, meanwhile);
        return desc::setSetting(text, file, window, "Timer1", "Interval", "500");
    });
    QCOMPARE(f.session.make(edit), EditSession::Outcome::Refused);
    QCOMPARE(f.text(), meanwhile);
    QVERIFY2(f.session.message().find("saved by someone else just now") != std::string::npos, f.session.message().c_str());
    // And what was saved is shown.
    QCOMPARE(f.shown.readings, readings + 1);
    QCOMPARE(f.shown.texts(), std::vector<std::string>{meanwhile});
}

namespace {

// A move of one control by the arrow keys, as the designer makes it, or with a hint its hint set.
struct Move {
    const char* control;
    int dx;
    int dy;
    const char* hint = nullptr;
};

void make(Fixture& f, const std::vector<Move>& moves)
{
    for (const Move& m : moves) {
        if (m.hint) {
            desc::Value hint;
            hint.kind = desc::ValueKind::String;
            hint.text = m.hint;
            f.commands.setSetting(m.control, "Hint", hint);
            continue;
        }
        f.selection.select({m.control});
        f.commands.moveSelection(m.dx, m.dy);
    }
}

}  // namespace

void EditSessionTest::undoFollowsAnotherSave()
{
    // Edits made, then another editor's save of what they left, then every edit undone in turn:
    // which undos apply, and the text they leave. One that no longer applies is set aside with a
    // message, and the older ones still undo where they can.
    using Save = std::function<std::string(const std::string&)>;
    struct Case {
        const char* name;
        std::vector<Move> moves;
        Save saved;
        std::vector<bool> undone;
        std::string left;
    };
    const auto replacing = [](std::string from, std::string to) -> Save {
        return [=](const std::string& text) { return replaced(text, from, to); };
    };
    const std::string panel = "  Panel1: TPanel { Left = 8; Top = 8; Width = 200; Height = 100; }\n";
    const std::string timer = "  Timer1: TTimer {}\n";
    const std::string panelMoved = replaced(panel, "Top = 8;", "Top = 9;");
    const std::string above = "// Saved elsewhere.\nForm1: TForm1 {\n  TextHeight = 12;\n  Caption = \"Ten\";\n";
    const Case cases[] = {
        {"another line", {{"Panel1", 1, 0}, {"Button1", 0, 1}}, replacing("Timer1: TTimer {}", "Timer1: TTimer { Interval = 500; }"),
         {true, true}, replaced(kWindow, "Timer1: TTimer {}", "Timer1: TTimer { Interval = 500; }")},
        // Moved right and then down: the save changed what the move down wrote, and the older
        // edits, one of them on the same line, are undone all the same.
        {"the value the edit wrote", {{"Panel1", 1, 0}, {"Button1", 1, 0}, {"Button1", 0, 1}}, replacing("Top = 17;", "Top = 40;"),
         {false, true, true}, replaced(kWindow, "Left = 16; Top = 16;", "Left = 16; Top = 40;")},
        // The hint that cannot be undone stays, and the older move past it is undone where it
        // stands with the hint and the save's change in the text.
        {"the value a longer edit wrote", {{"Button1", 1, 0}, {"Panel1", 0, 0, "a hint of some length"}},
         replacing("a hint of some length", "their hint"), {false, true},
         replaced(kWindow, "Height = 100; }", "Height = 100; Hint = \"their hint\"; }")},
        // What counts is the characters, not the line: another setting on it is no hindrance.
        {"the same line elsewhere", {{"Button1", 1, 0}}, replacing("Width = 75; Height = 25;", "Width = 90; Height = 25;"),
         {true}, replaced(kWindow, "Width = 75; Height = 25;", "Width = 90; Height = 25;")},
        // Panel1's line taken to the end: a removal and an insertion, which the edit cannot follow.
        {"a block moved", {{"Panel1", 0, 1}, {"Button1", 1, 0}},
         [&](const std::string& text) { return replaced(replaced(text, panelMoved, ""), timer, timer + panelMoved); },
         {true, false}, replaced(replaced(kWindow, panel, ""), timer, timer + panelMoved)},
        // Text put in before it, on the lines above and on its own: the places shift.
        {"text inserted before the edit", {{"Button1", 1, 1}},
         [&](const std::string& text) {
             return replaced(replaced(text, "Form1: TForm1 {\n  TextHeight = 12;\n", above), "TButton {", "TButton { Hint = \"go\";");
         },
         {true}, replaced(replaced(kWindow, "Form1: TForm1 {\n  TextHeight = 12;\n", above), "TButton {", "TButton { Hint = \"go\";")},
    };
    for (const Case& c : cases) {
        Fixture f;
        make(f, c.moves);
        QVERIFY(save(f.file, c.saved(f.text())));
        std::vector<bool> undone;
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            undone.push_back(f.session.undo());
            const std::string& said = f.session.message();
            if (undone.back()) {
                QVERIFY2(said.empty(), said.c_str());
                continue;
            }
            const char* why = std::string(c.name) == "a block moved" ? "Another save moved the lines" : "was changed by another save";
            QVERIFY2(said.find(why) != std::string::npos, said.c_str());
            if (i + 1 < c.moves.size())
                QVERIFY2(said.find("the next undo goes to the edit before it") != std::string::npos, said.c_str());
        }
        QVERIFY2(undone == c.undone, c.name);
        QVERIFY2(!f.session.canUndo(), c.name);
        QVERIFY2(f.text() == c.left, (std::string(c.name) + ":\n" + f.text()).c_str());
    }
}

void EditSessionTest::redoFollowsAnotherSave()
{
    Fixture f;
    make(f, {{"Panel1", 1, 0}, {"Button1", 1, 0}});
    QVERIFY(f.session.undo() && f.session.undo());
    QCOMPARE(f.text(), kWindow);
    // The save changes what the second edit's redo would take out, and puts a line above both.
    const std::string saved = "// Saved elsewhere.\n" + replaced(kWindow, "Button1: TButton { Left = 16;", "Button1: TButton { Left = 20;");
    QVERIFY(save(f.file, saved));
    QVERIFY(f.session.redo());
    QCOMPARE(f.text(), replaced(saved, "Panel1: TPanel { Left = 8;", "Panel1: TPanel { Left = 9;"));
    QVERIFY(!f.session.redo());
    QVERIFY2(f.session.message().find("so it cannot be redone") != std::string::npos, f.session.message().c_str());
    QVERIFY(!f.session.canRedo());
    // And the edit redone is undone again where it is.
    QVERIFY(f.session.undo());
    QCOMPARE(f.text(), saved);
}

void EditSessionTest::undoFollowsEverySaveAmongTheEdits()
{
    // Moves and hints of various lengths, undos and redos, with other saves among them that put
    // comments in next to lines no edit touches (the line between the two that the edits change
    // among them), or change the height on one of those two, a few characters from what the
    // edits write: undoing all that is left to undo gives the window as it was with every one of
    // those changes in it.
    const char* const after[] = {"Form1: TForm1 {\n", "  TextHeight = 12;\n", "  Timer1: TTimer {}\n", ""};
    const std::string button = "  Button1: TButton {";
    const char* const controls[] = {"Panel1", "Button1"};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        Fixture f;
        std::string expected = kWindow;
        int saves = 0;
        int heights[] = {100, 25};
        for (int step = 0; step < 24; ++step) {
            switch (random() % 7) {
            case 6: {
                desc::Value hint;
                hint.kind = desc::ValueKind::String;
                hint.text = std::string(random() % 24, char('a' + random() % 26));
                f.commands.setSetting(controls[random() % 2], "Hint", hint);
                break;
            }
            case 5: {
                int& height = heights[random() % 2];
                const std::string was = " Height = " + std::to_string(height) + ";";
                height += 9;
                const std::string is = " Height = " + std::to_string(height) + ";";
                QVERIFY(save(f.file, replaced(f.text(), was, is)));
                expected = replaced(expected, was, is);
                break;
            }
            case 0: {
                const std::string line = after[random() % std::size(after)];
                const std::string comment = "// " + std::to_string(++saves) + "\n";
                // Put in after the line, or before Button1's.
                const std::string at = line.empty() ? button : line;
                const std::string with = line.empty() ? comment + button : line + comment;
                QVERIFY(save(f.file, replaced(f.text(), at, with)));
                expected = replaced(expected, at, with);
                break;
            }
            case 1:
                f.session.undo();
                break;
            case 2:
                f.session.redo();
                break;
            default:
                make(f, {{controls[random() % 2], int(random() % 7) - 3, int(random() % 7) - 3}});
            }
            QVERIFY2(f.session.message().empty(), f.session.message().c_str());
        }
        while (f.session.canUndo())
            QVERIFY2(f.session.undo(), f.session.message().c_str());
        QVERIFY2(f.text() == expected, ("seed " + std::to_string(seed) + ":\n" + f.text()).c_str());
    }
}

void EditSessionTest::anotherSaveTakesTheEditsNotWritten()
{
    // Button1 moved a pixel on a file locked against writing, and then the file saved by another
    // editor: the edit not written goes onto what it saved where that save left its characters
    // alone, and is still not written; where it did not, the edit's text is kept in the recovery
    // file beside the file, and what the file holds is shown.
    struct Case {
        const char* name;
        std::string saved;
        // What is shown after the save: the save with the edit in it, or the save alone.
        std::optional<std::string> carried;
        // Why, as the message says it.
        const char* because;
        // The edit, when it is not the move.
        std::function<void(Fixture&)> edit = {};
    };
    const std::string timer = replaced(kWindow, "Timer1: TTimer {}", "Timer1: TTimer { Interval = 500; }");
    const std::string width = replaced(kWindow, "Width = 75;", "Width = 90;");
    const std::string button = "  Button1: TButton { Left = 16; Top = 16; Width = 75; Height = 25; }\n";
    const char* carriedInto = "carried into it. They are still not written.";
    const char* changedToo = "which changed what the edits formview could not write changed too: ";
    const Case cases[] = {
        {"another line", timer, replaced(timer, "Left = 16; Top = 16;", "Left = 17; Top = 16;"), carriedInto},
        {"the same line, other characters", width, replaced(width, "Left = 16; Top = 16;", "Left = 17; Top = 16;"), carriedInto},
        {"the same characters", replaced(kWindow, "Left = 16; Top = 16;", "Left = 40; Top = 16;"), std::nullopt, changedToo},
        {"the edit's line moved", replaced(replaced(kWindow, button, ""), "  Timer1: TTimer {}\n", "  Timer1: TTimer {}\n" + button),
         std::nullopt, changedToo},
        // Apart in the text, but a window with two controls of one name.
        {"a control of the same name added elsewhere",
         replaced(kWindow, "  TextHeight = 12;\n", "  TextHeight = 12;\n  Button2: TButton { Left = 300; Top = 8; }\n"),
         std::nullopt, "the edits formview could not write would not make a window with what it saved: ",
         [](Fixture& f) { f.commands.addControl("TButton", "Form1", {40, 48, 75, 25}); }},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Never the machine's own state folder, should the recovery not go beside the file.
        qputenv("XDG_STATE_HOME", QFile::encodeName(f.dir.filePath(QStringLiteral("state"))));
        const QByteArray path = QFile::encodeName(QString::fromStdString(f.file));
        QVERIFY(::chmod(path.constData(), 0440) == 0);
        if (c.edit)
            c.edit(f);
        else
            make(f, {{"Button1", 1, 0}});
        QVERIFY2(f.session.unwritten(), c.name);
        const std::string ours = f.session.text();
        QVERIFY(::chmod(path.constData(), 0640) == 0 && save(f.file, c.saved) && ::chmod(path.constData(), 0440) == 0);
        QVERIFY(f.session.followDisk());

        const std::string recovery = QFileInfo(QString::fromStdString(f.file)).canonicalFilePath().toStdString() + ".recovered";
        const std::string& said = f.session.message();
        QVERIFY2(said.find(c.because) != std::string::npos, said.c_str());
        QVERIFY2(f.text() == c.saved, c.name);
        if (c.carried) {
            QVERIFY2(f.session.text() == *c.carried, (std::string(c.name) + ":\n" + f.session.text()).c_str());
            QVERIFY2(f.session.unwritten(), c.name);
            QVERIFY2(!QFile::exists(QString::fromStdString(recovery)), c.name);
            // Written at the person's word, and undone through both saves.
            QVERIFY(::chmod(path.constData(), 0640) == 0);
            QVERIFY2(f.session.writeAgain().empty(), c.name);
            QVERIFY2(f.text() == *c.carried, c.name);
            QVERIFY2(f.session.message().empty(), f.session.message().c_str());
            QVERIFY2(f.session.undo(), f.session.message().c_str());
            QVERIFY2(f.text() == c.saved, c.name);
        } else {
            QVERIFY2(f.session.text() == c.saved, (std::string(c.name) + ":\n" + f.session.text()).c_str());
            QVERIFY2(!f.session.unwritten(), c.name);
            QVERIFY2(said.find("those edits are kept in " + recovery + ", and what it holds now is shown.") != std::string::npos,
                     said.c_str());
            QVERIFY2(desc::readFile(recovery).text == std::optional<std::string>(ours), c.name);
            // What the save changed is not the edit's to undo.
            QVERIFY2(!f.session.undo(), c.name);
            QVERIFY2(f.text() == c.saved, c.name);
        }
        QVERIFY(::chmod(path.constData(), 0640) == 0);
    }
    qunsetenv("XDG_STATE_HOME");

    // Another of the files saved: the edits not written to the layer stay as they are.
    QTemporaryDir dir;
    const std::string window = dir.filePath(QStringLiteral("small.window")).toStdString();
    const std::string layer = dir.filePath(QStringLiteral("edits.layer")).toStdString();
    const std::string empty = "change Form1 {\n}\n";
    QVERIFY(save(window, kWindow) && save(layer, empty));
    QVERIFY(::chmod(QFile::encodeName(QString::fromStdString(layer)).constData(), 0440) == 0);
    Shown shown({window, layer});
    EditSession session({window, layer}, 1, shown.texts(), shown);
    shown.session = &session;
    Selection selection;
    Commands commands(session, selection);
    selection.select({"Button1"});
    commands.moveSelection(1, 0);
    const std::string ours = "change Form1 {\n  change Button1 { Left = 17; }\n}\n";
    QCOMPARE(session.text(), ours);
    QVERIFY(save(window, "// Saved elsewhere.\n" + kWindow));
    QVERIFY(session.followDisk());
    QCOMPARE(shown.texts(), (std::vector<std::string>{"// Saved elsewhere.\n" + kWindow, ours}));
    QVERIFY(session.unwritten());
    QCOMPARE(desc::readFile(layer).text, std::optional<std::string>(empty));
    QVERIFY(::chmod(QFile::encodeName(QString::fromStdString(layer)).constData(), 0640) == 0);
}

void EditSessionTest::aLayerNotThereIsMadeByTheFirstEditAndGoesWithTheLast()
{
    QTemporaryDir dir;
    const std::string window = dir.filePath(QStringLiteral("small.window")).toStdString();
    const std::string layer = dir.filePath(QStringLiteral("new.layer")).toStdString();
    QVERIFY(save(window, kWindow));
    const std::vector<std::string> files{window, layer};
    const std::vector<std::optional<std::string>> standIns{std::nullopt, "change Form1 {\n}\n"};
    Shown shown(files, standIns);
    EditSession session(files, 1, shown.texts(), shown, standIns);
    shown.session = &session;
    Selection selection;
    Commands commands(session, selection);
    const auto there = [&] { return QFileInfo::exists(QString::fromStdString(layer)); };
    QVERIFY(session.window());
    QVERIFY(!there());

    // Nothing is written until an edit is.
    QVERIFY(session.followDisk());
    QVERIFY(!there());
    selection.select({"Button1"});
    commands.moveSelection(1, 0);
    const std::string made = "change Form1 {\n  change Button1 { Left = 17; }\n}\n";
    QCOMPARE(desc::readFile(layer).text, std::optional<std::string>(made));
    QCOMPARE(desc::readFile(window).text, std::optional<std::string>(kWindow));

    // Every edit undone: the disk is as it was.
    QVERIFY(session.undo());
    QVERIFY(!there());
    QVERIFY(session.message().empty());
    QVERIFY(session.redo());
    QCOMPARE(desc::readFile(layer).text, std::optional<std::string>(made));
    commands.setSetting("Timer1", "Interval", integer(500));
    QVERIFY(session.undo() && session.undo());
    QVERIFY(!there());
    QCOMPARE(desc::readFile(window).text, std::optional<std::string>(kWindow));
}

void EditSessionTest::anUnreadableFileRefusesEveryEdit()
{
    Fixture f;
    QVERIFY(QFile::remove(QString::fromStdString(f.file)));
    QVERIFY(QDir().mkdir(QString::fromStdString(f.file)));
    f.commands.setSetting("Timer1", "Interval", integer(500));
    QVERIFY2(f.session.message().find("cannot be read now") != std::string::npos, f.session.message().c_str());
    QVERIFY(!f.session.canUndo());
    // Never made again from what was read before.
    QVERIFY(QFileInfo(QString::fromStdString(f.file)).isDir());
}

void EditSessionTest::commandsKnowControlsFromTheTable()
{
    Fixture f;
    struct Case {
        const char* name;
        bool control;
    };
    const Case cases[] = {{"Panel1", true}, {"Button1", true}, {"Form1", false}, {"Timer1", false}, {"Nothing1", false}};
    for (const Case& c : cases)
        QVERIFY2(f.commands.isControl(c.name) == c.control, c.name);
    QCOMPARE(f.commands.boundsOf("Panel1"), (StatedBounds{8, 8, 200, 100}));

    // Only controls move; the window and the timer stay as they are.
    f.selection.select({"Form1", "Timer1", "Panel1"});
    f.commands.moveSelection(0, 8);
    QCOMPARE(f.text(), replaced(kWindow, "Panel1: TPanel { Left = 8; Top = 8;", "Panel1: TPanel { Left = 8; Top = 16;"));
    QCOMPARE(f.commands.removeSelection(), EditSession::Outcome::Refused);
    QCOMPARE(f.session.message(), std::string("The window itself cannot be removed."));

    // Added with the next free name, in its parent; a kind of nothing to show has no bounds.
    QCOMPARE(f.commands.addControl("TButton", "Form1", {40, 48, 75, 25}), std::string("Button2"));
    QVERIFY(f.text().find("  Button2: TButton { Left = 40; Top = 48; Width = 75; Height = 25; Caption = \"Button2\"; }\n") != std::string::npos);
    QCOMPARE(f.commands.addControl("TTimer", "Form1", {1, 2, 3, 4}), std::string("Timer2"));
    QVERIFY(f.text().find("  Timer2: TTimer {}\n") != std::string::npos);
    QCOMPARE(f.commands.addControl("TForm", "Form1", {}), std::string());
    QCOMPARE(f.commands.addControl("TNoSuchKind", "Form1", {}), std::string());
    QCOMPARE(f.session.message(), std::string("There is no kind TNoSuchKind to add."));
    while (f.session.canUndo())
        QVERIFY(f.session.undo());
    QCOMPARE(f.text(), kWindow);
}

void EditSessionTest::theSelectionGoesRoundAndKeepsWhatRemains()
{
    Fixture f;
    Selection& s = f.selection;
    const desc::Component* window = f.session.window();
    QVERIFY(window);
    using D = Selection::Direction;
    // Among the window's own components, in creation order and round.
    const struct {
        std::vector<std::string> from;
        D direction;
        std::string to;
    } steps[] = {
        {{}, D::Forward, "Panel1"},         {{}, D::Backward, "Timer1"},       {{"Panel1"}, D::Forward, "Button1"},
        {{"Timer1"}, D::Forward, "Panel1"}, {{"Panel1"}, D::Backward, "Timer1"}, {{"Panel1", "Button1"}, D::Forward, "Timer1"},
    };
    for (const auto& step : steps) {
        s.select(step.from);
        s.selectNext(window, step.direction);
        QCOMPARE(s.names(), std::vector<std::string>{step.to});
    }
    s.select({"Button1"});
    QVERIFY(s.selectParent(window));
    QCOMPARE(s.names(), std::vector<std::string>{"Form1"});
    QVERIFY(!s.selectParent(window));

    QVERIFY(s.toggle("Button1"));
    QVERIFY(s.toggle("Timer1"));
    QVERIFY(s.toggle("Form1"));
    QCOMPARE(s.names(), (std::vector<std::string>{"Button1", "Timer1"}));
    f.commands.addControl("TEdit", "Form1", {0, 0, 121, 21});
    QCOMPARE(s.names(), (std::vector<std::string>{"Button1", "Timer1"}));
    // Taken out by another save: it drops out, and the rest stay in their order.
    QVERIFY(save(f.file, replaced(f.text(), "  Timer1: TTimer {}\n", "")));
    QVERIFY(f.session.followDisk());
    QVERIFY(s.keepWhatRemains(f.session.window()));
    QCOMPARE(s.names(), std::vector<std::string>{"Button1"});
    QVERIFY(!s.keepWhatRemains(f.session.window()));
}

QTEST_APPLESS_MAIN(EditSessionTest)
#include "EditSessionTest.moc"
