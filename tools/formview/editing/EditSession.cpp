#include "EditSession.h"
#include "RecoveryFile.h"

#include "description/Error.h"
#include "description/Files.h"
#include "description/TextDiff.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace formview {

namespace {

const char* doneAs(bool backwards)
{
    return backwards ? "undone" : "redone";
}

// The steps from `begin` to `end` as one edit, each half joined first, so that the thousand
// steps of a move of many controls cost about what their splices do rather than its square.
std::vector<desc::Splice> joined(std::vector<std::vector<desc::Splice>>& steps, std::size_t begin, std::size_t end)
{
    if (end - begin == 1)
        return std::move(steps[begin]);
    const std::size_t middle = begin + (end - begin) / 2;
    return desc::compose(joined(steps, begin, middle), joined(steps, middle, end));
}

// Whether `change` takes out whole lines over what `edit` touches and puts those lines in again
// elsewhere: a block moved, which a comparison of two texts sees as a removal and an insertion,
// with the blank lines at its ends on either side.
bool movesAround(const std::vector<desc::Splice>& edit, const std::vector<desc::Splice>& change)
{
    for (const desc::Splice& out : change) {
        if (!out.inserted.empty() || out.removed.find('\n') == std::string::npos)
            continue;
        for (const desc::Splice& e : edit) {
            if (e.offset < out.offset || e.offset + e.removed.size() > out.offset + out.removed.size())
                continue;
            const std::size_t from = e.offset - out.offset;
            const std::size_t begin = from == 0 ? 0 : out.removed.rfind('\n', from - 1) + 1;
            const std::size_t end = std::min(out.removed.find('\n', from + e.removed.size()), out.removed.size() - 1) + 1;
            const std::string lines = out.removed.substr(begin, end - begin);
            for (const desc::Splice& in : change)
                if (&in != &out && in.inserted.find(lines) != std::string::npos)
                    return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> readOrStandIn(const std::string& path, const std::optional<std::string>& standIn)
{
    if (desc::FileRead read = desc::readFile(path); read.text)
        return std::move(read.text);
    // Only where nothing at all is there: a folder, or a file that cannot be read, is not the
    // layer yet to be made.
    struct stat st {};
    if (standIn && ::lstat(path.c_str(), &st) != 0 && errno == ENOENT)
        return standIn;
    return std::nullopt;
}

EditSession::EditSession(std::vector<std::string> files, std::size_t into, std::vector<std::string> disk, Shown& shown,
                         std::vector<std::optional<std::string>> standIns)
    : m_files(std::move(files))
    , m_into(into)
    , m_disk(std::move(disk))
    , m_known(m_disk)
    , m_standIns(std::move(standIns))
    , m_shown(shown)
{
    m_standIns.resize(m_files.size());
}

std::vector<std::string> EditSession::wereRead(std::vector<std::string> texts)
{
    std::vector<std::string> shown = texts;
    std::vector<std::pair<std::size_t, Carried>> carriedOver;
    std::string said;
    const auto add = [&said](const std::string& part) { said += (said.empty() ? "" : " ") + part; };
    bool setAside = false;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const bool unwritten = i < m_disk.size() && i < m_known.size() && m_known[i] != m_disk[i];
        if (!unwritten || texts[i] == m_known[i]) {
            follow(i, texts[i]);
        } else if (texts[i] == m_disk[i]) {
            // Another of the files was saved: this one's edits stay as they are.
            shown[i] = m_known[i];
        } else if (auto carry = carried(i, texts[i])) {
            shown[i] = carry->text;
            carriedOver.emplace_back(i, std::move(*carry));
        } else {
            setAside = true;
            add(keepAside(i, texts[i], m_files[i] + " was saved by another editor, which changed what the edits "
                                                         "formview could not write changed too"));
        }
    }
    if (!carriedOver.empty()) {
        desc::Component merged;
        // Carried apart, they may still not go together: a name both gave a new control.
        const bool fault = !desc::checkWindowTexts(m_files, shown, nullptr, merged).empty()
                           && desc::checkWindowTexts(m_files, texts, nullptr, merged).empty();
        for (auto& [i, carry] : carriedOver) {
            if (fault) {
                setAside = true;
                shown[i] = texts[i];
                add(keepAside(i, texts[i], m_files[i] + " was saved by another editor, and the edits formview "
                                                         "could not write would not make a window with what it saved"));
                continue;
            }
            follow(i, carry.text, std::move(carry.change));
            add(m_files[i] + " was saved by another editor: what it saved is shown, with the edits formview could not "
                             "write carried into it. They are still not written.");
        }
    }
    m_disk = std::move(texts);
    if (!said.empty()) {
        say(said);
        m_saidCarried = !setAside;
    }
    return shown;
}

std::optional<EditSession::Carried> EditSession::carried(std::size_t file, const std::string& disk) const
{
    const std::vector<desc::Splice> ours = desc::difference(m_disk[file], m_known[file]);
    auto crossed = desc::cross(ours, desc::difference(m_disk[file], disk));
    if (!crossed)
        return std::nullopt;
    try {
        return Carried{desc::apply(disk, crossed->edit), std::move(crossed->other)};
    } catch (const desc::EditRefused&) {
        return std::nullopt;
    }
}

std::string EditSession::keepAside(std::size_t file, const std::string& disk, const std::string& why)
{
    const KeptRecovery kept = keepRecovery(m_files[file], m_known[file], stateFolder(), m_keptAside);
    if (!kept.path.empty())
        m_keptAside.push_back(kept.path);
    follow(file, disk);
    const std::string shown = ", and what it holds now is shown.";
    if (kept.path.empty())
        return why + "; those edits could not be kept either (" + kept.failed + ")" + shown;
    return why + ": those edits are kept in " + kept.path + shown;
}

void EditSession::follow(std::size_t file, const std::string& text)
{
    if (file >= m_known.size() || m_known[file] == text)
        return;
    follow(file, text, desc::difference(m_known[file], text));
}

void EditSession::follow(std::size_t file, const std::string& text, std::vector<desc::Splice> change)
{
    // Down each list from the edit replayed next: the change is carried past each edit to the
    // text that edit's replay would leave, which is where the next one down the list stands.
    for (std::vector<Entry>* kept : {&m_undo, &m_redo}) {
        std::vector<desc::Splice> left = change;
        for (auto it = kept->rbegin(); it != kept->rend() && !left.empty(); ++it) {
            if (it->file != file || it->stuck != Stuck::No)
                continue;
            if (auto crossed = desc::cross(it->splices, left)) {
                it->splices = std::move(crossed->edit);
                left = std::move(crossed->other);
                continue;
            }
            it->stuck = movesAround(it->splices, left) ? Stuck::Moved : Stuck::Changed;
            try {
                // It stays in the text as it is: the edits past it meet its change with the save's.
                left = desc::compose(desc::inverse(it->splices), left);
            } catch (const desc::EditRefused&) {
                // Never so when the edits kept agree with the texts; should they not, none of
                // those past it is replayed on a text it was not placed in.
                for (; it != kept->rend(); ++it)
                    if (it->file == file)
                        it->stuck = Stuck::Changed;
                break;
            }
        }
    }
    m_known[file] = text;
}

std::optional<std::string> EditSession::readNow(std::size_t file) const
{
    return readOrStandIn(m_files[file], m_standIns[file]);
}

std::string EditSession::write(std::size_t file, const std::string& text) const
{
    const std::string& path = m_files[file];
    if (!m_standIns[file] || text != *m_standIns[file])
        return desc::replaceAtomically(path, text);
    // Back to what it stood for while it was not there: as it was, it is not there.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return ec ? "cannot remove " + path + ": " + ec.message() : std::string();
}

void EditSession::say(std::string message)
{
    m_saidCarried = false;
    m_message = std::move(message);
    m_shown.said(m_message);
}

EditSession::Outcome EditSession::refuse(const std::string& message)
{
    say(message);
    return Outcome::Refused;
}

bool EditSession::readAgain()
{
    const bool built = m_shown.readAgain();
    m_builtAnew = m_builtAnew || built;
    return built;
}

bool EditSession::followDisk()
{
    bool changed = false;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        const auto now = readNow(i);
        // Gone, or between an editor's unlink and its write: never made again from what was.
        if (!now) {
            say(m_files[i] + " cannot be read now; nothing was written.");
            return false;
        }
        if (i >= m_disk.size() || *now != m_disk[i])
            changed = true;
    }
    // Someone else saved: the edit is made on what they saved, or refused if it no longer can be.
    if (changed)
        readAgain();
    if (!m_shown.window()) {
        say("The files do not make a window now; mend what formview shows first.");
        return false;
    }
    return true;
}

EditSession::Outcome EditSession::made(const Edit& edit, Outcome outcome)
{
    if (edit.live && outcome != Outcome::Committed && !m_builtAnew)
        m_shown.putBack(edit.before);
    return outcome;
}

EditSession::Outcome EditSession::make(Edit edit)
{
    say({});
    m_builtAnew = false;
    if (!followDisk())
        return made(edit, Outcome::Refused);
    const std::string& file = m_files[m_into];
    const std::string before = m_shown.texts()[m_into];
    follow(m_into, before);
    std::string text = before;
    std::vector<std::vector<desc::Splice>> steps;
    try {
        for (const Step& step : edit.steps) {
            std::vector<desc::Splice> splices = step(text, file, *m_shown.window());
            if (splices.empty())
                continue;
            text = desc::apply(text, splices);
            steps.push_back(std::move(splices));
        }
    } catch (const desc::EditRefused& e) {
        return made(edit, refuse(e.what()));
    } catch (const desc::DescriptionError& e) {
        return made(edit, refuse(e.diagnostic().toString()));
    }
    if (steps.empty() || text == before)
        return made(edit, Outcome::NoChange);
    Entry entry;
    entry.file = m_into;
    entry.splices = desc::inverse(joined(steps, 0, steps.size()));
    entry.live = edit.live;
    entry.before = edit.before;
    entry.after = edit.after;
    if (!commit(m_into, std::move(text), edit.live ? &entry.after : nullptr, edit.writing))
        return made(edit, Outcome::Refused);
    m_undo.push_back(std::move(entry));
    m_redo.clear();
    return Outcome::Committed;
}

bool EditSession::commit(std::size_t file, std::string text, const BoundsByName* live, Writing writing)
{
    std::vector<std::string> texts = m_shown.texts();
    texts[file] = std::move(text);
    desc::Component merged;
    const auto faults = desc::checkWindowTexts(m_files, texts, nullptr, merged);
    if (!faults.empty()) {
        say("Not done, since the window would then be at fault: " + faults.front().toString());
        return false;
    }
    // Once more right before the write: a save in between is never written over.
    if (const auto now = readNow(file); now && file < m_disk.size() && *now != m_disk[file]) {
        say(m_files[file] + " was saved by someone else just now; nothing was written. Make the edit again.");
        readAgain();
        return false;
    }
    if (writing == Writing::AtOnce) {
        const std::string failed = write(file, texts[file]);
        if (failed.empty() && m_saidCarried)
            say({});
        if (failed.empty())
            m_disk[file] = texts[file];
        else
            say(failed + ". The edit is kept here, and can be undone.");
    }
    m_known[file] = texts[file];
    m_shown.take(texts, m_disk, live);
    return true;
}

bool EditSession::unwritten() const
{
    return m_into < m_disk.size() && m_into < m_shown.texts().size() && text() != m_disk[m_into];
}

std::string EditSession::writeAgain()
{
    const std::string& path = file();
    if (const auto now = readNow(m_into); now && m_into < m_disk.size() && *now != m_disk[m_into])
        return path + " was saved by someone else since; writing it would lose that save";
    const std::string failed = write(m_into, text());
    if (!failed.empty())
        return failed;
    if (m_saidCarried)
        say({});
    m_disk[m_into] = text();
    m_known[m_into] = text();
    // What is shown stays: it is what was written.
    const BoundsByName none;
    m_shown.take(m_shown.texts(), m_disk, &none);
    return {};
}

bool EditSession::replayLast(std::vector<Entry>& from, std::vector<Entry>& to, Direction direction)
{
    if (from.empty())
        return false;
    const bool backwards = direction == Direction::Back;
    say({});
    if (!followDisk())
        return false;
    Entry& entry = from.back();
    const std::string& now = m_shown.texts()[entry.file];
    follow(entry.file, now);
    std::string text;
    if (entry.stuck == Stuck::No) {
        try {
            text = desc::apply(now, entry.splices);
        } catch (const desc::EditRefused&) {
            entry.stuck = Stuck::Changed;
        }
    }
    if (entry.stuck != Stuck::No) {
        // Set aside, so that the edits before it, which may still apply, are not stuck behind it.
        std::string why = entry.stuck == Stuck::Moved
                              ? "Another save moved the lines of " + m_files[entry.file] + " this edit was made in"
                              : m_files[entry.file] + " was changed by another save where this edit was made";
        why += std::string(", so it cannot be ") + doneAs(backwards) + ".";
        from.pop_back();
        if (!from.empty())
            why += backwards ? " It is set aside: the next undo goes to the edit before it."
                             : " It is set aside: the next redo goes to the edit after it.";
        say(why);
        return false;
    }
    const BoundsByName* live = entry.live ? (backwards ? &entry.before : &entry.after) : nullptr;
    if (!commit(entry.file, std::move(text), live))
        return false;
    entry.splices = desc::inverse(entry.splices);
    to.push_back(std::move(entry));
    from.pop_back();
    return true;
}

bool EditSession::undo()
{
    return replayLast(m_undo, m_redo, Direction::Back);
}

bool EditSession::redo()
{
    return replayLast(m_redo, m_undo, Direction::Forth);
}

}  // namespace formview
