#pragma once

#include "description/Ast.h"
#include "description/Edit.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace formview {

// A control's place and size as its description states them, in its parent's coordinates.
struct StatedBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const StatedBounds&) const = default;
};
// Controls by name, each at its stated bounds.
using BoundsByName = std::vector<std::pair<std::string, StatedBounds>>;

// What the file at `path` holds: its text; or `standIn`, when there is one, where nothing at all
// is at the path; or nothing where it cannot be read.
std::optional<std::string> readOrStandIn(const std::string& path, const std::optional<std::string>& standIn);

// The designer's session of edits over a window's files: what each file held on disk when it was
// last read or written, the edits made, undone and redone, each written at once. An edit goes
// into one file's text as a person would type it, only on the very text the window shown was made
// from, and a file someone else saved meanwhile is read again first and never written over.
//
// Another save does not stop undo: each edit kept follows what that save changed, by the
// difference between the text the session last knew and the text read, and is undone or redone
// where it then stands. One whose characters that save changed, or moved with the lines around
// them, can no longer be: the undo or redo that comes to it says so and sets it aside, and the
// next one goes on to the edit before it (after it, for a redo), which may well still apply.
class EditSession {
public:
    // One step of an edit: the splices it makes in `text`, the text of the file named `file`,
    // with `window` as every file merges to. Throws desc::EditRefused or desc::DescriptionError
    // where it cannot be made.
    using Step = std::function<std::vector<desc::Splice>(const std::string& text, const std::string& file,
                                                         const desc::Component& window)>;

    // Whether an edit is written as it is made, or only kept here as the edit a write that
    // failed is kept: a text brought back from elsewhere, which the person has yet to accept.
    enum class Writing { AtOnce, Kept };

    // An edit to make: its steps in turn, each on the text the one before made. A move or a
    // resize is live: the window shown takes the bounds after it on the controls it has, rather
    // than being built again.
    struct Edit {
        std::vector<Step> steps;
        bool live = false;
        BoundsByName before;
        BoundsByName after;
        Writing writing = Writing::AtOnce;
    };

    // What shows the files' window, built from their texts.
    class Shown {
    public:
        // The texts the window shown was made from, one for each file.
        virtual const std::vector<std::string>& texts() const = 0;
        // The window as those texts merge to, or null while they do not.
        virtual const desc::Component* window() const = 0;
        // The files hold something else on disk than what is shown: they are read and shown
        // again, what they hold given to wereRead() and shown as it returns, as whenever they
        // are read. Returns whether the window shown was built anew.
        virtual bool readAgain() = 0;
        // The files' texts are `texts` now, and `disk` is what they hold on disk (`texts` again
        // unless a write failed). `live` is the bounds to show on the live controls, or null
        // when the window is to be built again.
        virtual void take(const std::vector<std::string>& texts, const std::vector<std::string>& disk,
                          const BoundsByName* live) = 0;
        // What the session says of the edit being made: why it was refused or not written, or
        // nothing when a new one begins.
        virtual void said(const std::string& message) = 0;
        // A live edit was refused or changed nothing, and the window was not built anew meanwhile:
        // the controls go back to `before`, since a drag may have moved them already.
        virtual void putBack(const BoundsByName& before) = 0;

    protected:
        ~Shown() = default;
    };

    enum class Outcome { Refused, NoChange, Committed };

    // Edits go into the file `into` of `files`. `disk` is what the files held when they were read.
    // A file with a text in `standIns` is one that need not be there: until it is, it reads as
    // that text, and an edit that leaves it so takes the file away again rather than write it.
    EditSession(std::vector<std::string> files, std::size_t into, std::vector<std::string> disk, Shown& shown,
                std::vector<std::optional<std::string>> standIns = {});

    const std::vector<std::string>& files() const { return m_files; }
    const desc::Component* window() const { return m_shown.window(); }
    // What the last edit said, when it was refused or could not be written; empty otherwise.
    const std::string& message() const { return m_message; }

    // The files were read from disk and hold `texts`: the edits kept follow what changed. Edits
    // not written are carried onto what another save wrote, where they touch none of the
    // characters it changed, and stay unwritten: writing them is the person's to ask. Where
    // they do, their text goes to the file's recovery file, said in the message, and what the
    // file holds is shown. Returns the texts to show.
    std::vector<std::string> wereRead(std::vector<std::string> texts);
    // Reads every file, and shows what they hold when someone else saved one since. False, with
    // a message, when a file cannot be read or the files do not make a window.
    bool followDisk();

    // Makes `edit`, writes it, and keeps it to undo. A write that fails is said, and the edit is
    // kept all the same, so that the person may undo it or make the file writable and go on.
    Outcome make(Edit edit);
    // Says `message` and makes nothing: an edit the designer refuses before it reaches a file.
    Outcome refuse(const std::string& message);

    // The file edits go into, and its text here.
    const std::string& file() const { return m_files[m_into]; }
    const std::string& text() const { return m_shown.texts()[m_into]; }
    // Whether that text differs from what the file holds on disk: an edit is not written.
    bool unwritten() const;
    // Writes the text once more, unless someone else saved the file since, which that would
    // lose. Returns what failed, or an empty string.
    std::string writeAgain();

    // The recovery files that edits not written went to when another save could not take them:
    // they are the person's to look at, and nothing of formview's is written over them.
    const std::vector<std::string>& keptAside() const { return m_keptAside; }

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    bool undo();
    bool redo();

private:
    // Why an edit kept can no longer be undone or redone.
    enum class Stuck { No, Changed, Moved };
    // One edit as it went into its file, kept to undo or to redo.
    struct Entry {
        std::size_t file = 0;
        // What undoing it (on the undo list) or redoing it (on the redo list) makes, on the text
        // the file will hold when it comes to that: the one the session knows now, once every
        // edit after it on the list has been undone or redone.
        std::vector<desc::Splice> splices;
        Stuck stuck = Stuck::No;
        bool live = false;
        BoundsByName before;
        BoundsByName after;
    };
    enum class Direction { Back, Forth };

    bool readAgain();
    Outcome made(const Edit& edit, Outcome outcome);
    // The last edit of `from` replayed, and moved to `to` when it could be; dropped, and said,
    // when another save left it nothing to apply to.
    bool replayLast(std::vector<Entry>& from, std::vector<Entry>& to, Direction direction);
    // Writes `text` as file `file` (or keeps it unwritten, as `writing` says), and shows it with
    // `live` on the live controls, or built anew.
    bool commit(std::size_t file, std::string text, const BoundsByName* live, Writing writing = Writing::AtOnce);
    void say(std::string message);
    // File `file` holds `text` now, whoever wrote it: the edits kept on it follow the change.
    void follow(std::size_t file, const std::string& text);
    // The same, by `change`, the splices that make `text` from the text the session knew.
    void follow(std::size_t file, const std::string& text, std::vector<desc::Splice> change);
    // The text of file `file` with the edits not written to it carried onto `disk`, what another
    // save left in it, and that save's change as it stands past them; nothing where that save
    // changed what they did.
    struct Carried {
        std::string text;
        std::vector<desc::Splice> change;
    };
    std::optional<Carried> carried(std::size_t file, const std::string& disk) const;
    // Keeps the text of the edits not written to file `file` in its recovery file, since the
    // save that left `disk` in it cannot take them, and follows `disk`. Returns what to say of
    // it, after `why`.
    std::string keepAside(std::size_t file, const std::string& disk, const std::string& why);
    std::optional<std::string> readNow(std::size_t file) const;
    std::string write(std::size_t file, const std::string& text) const;

    std::vector<std::string> m_files;
    std::size_t m_into;
    // What each file held on disk when it was last read or written: a file that holds anything
    // else has been saved by someone else since.
    std::vector<std::string> m_disk;
    // The text each file holds as far as the session knows, which every edit kept is placed in:
    // what the last edit left in it (written or not), or what was last read.
    std::vector<std::string> m_known;
    std::vector<std::optional<std::string>> m_standIns;
    Shown& m_shown;
    std::string m_message;
    // Whether the window shown was built anew since the edit being made began.
    bool m_builtAnew = false;
    // Whether the message says no more than that edits not written were carried onto another
    // save: once they are written, it no longer holds.
    bool m_saidCarried = false;
    std::vector<Entry> m_undo;
    std::vector<Entry> m_redo;
    std::vector<std::string> m_keptAside;
};

}  // namespace formview
