#include "EditSession.h"

#include "description/Error.h"
#include "description/Files.h"

#include <utility>

namespace formview {

namespace {

std::size_t hashOf(const std::string& text)
{
    return std::hash<std::string>{}(text);
}

const char* doneAs(bool backwards)
{
    return backwards ? "undone" : "redone";
}

}  // namespace

EditSession::EditSession(std::vector<std::string> files, std::size_t into, std::vector<std::string> disk, Shown& shown)
    : m_files(std::move(files))
    , m_into(into)
    , m_disk(std::move(disk))
    , m_shown(shown)
{
}

void EditSession::say(std::string message)
{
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
        const auto now = desc::readFile(m_files[i]);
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
    std::string text = before;
    Entry entry;
    try {
        for (const Step& step : edit.steps) {
            std::vector<desc::Splice> splices = step(text, file, *m_shown.window());
            if (splices.empty())
                continue;
            text = desc::apply(text, splices);
            entry.steps.push_back(std::move(splices));
        }
    } catch (const desc::EditRefused& e) {
        return made(edit, refuse(e.what()));
    } catch (const desc::DescriptionError& e) {
        return made(edit, refuse(e.diagnostic().toString()));
    }
    if (entry.steps.empty())
        return made(edit, Outcome::NoChange);
    entry.file = m_into;
    entry.textBefore = hashOf(before);
    entry.textAfter = hashOf(text);
    entry.live = edit.live;
    entry.before = edit.before;
    entry.after = edit.after;
    if (!commit(m_into, std::move(text), entry, edit.writing))
        return made(edit, Outcome::Refused);
    m_undo.push_back(std::move(entry));
    m_redo.clear();
    return Outcome::Committed;
}

bool EditSession::commit(std::size_t file, std::string text, const Entry& entry, Writing writing)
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
    if (const auto now = desc::readFile(m_files[file]); now && file < m_disk.size() && *now != m_disk[file]) {
        say(m_files[file] + " was saved by someone else just now; nothing was written. Make the edit again.");
        readAgain();
        return false;
    }
    if (writing == Writing::AtOnce) {
        const std::string failed = desc::replaceAtomically(m_files[file], texts[file]);
        if (failed.empty())
            m_disk[file] = texts[file];
        else
            say(failed + ". The edit is kept here, and can be undone.");
    }
    m_shown.take(texts, m_disk, entry.live ? &entry.after : nullptr);
    return true;
}

bool EditSession::unwritten() const
{
    return m_into < m_disk.size() && m_into < m_shown.texts().size() && text() != m_disk[m_into];
}

std::string EditSession::writeAgain()
{
    const std::string& path = file();
    if (const auto now = desc::readFile(path); now && m_into < m_disk.size() && *now != m_disk[m_into])
        return path + " was saved by someone else since; writing it would lose that save";
    const std::string failed = desc::replaceAtomically(path, text());
    if (!failed.empty())
        return failed;
    m_disk[m_into] = text();
    // What is shown stays: it is what was written.
    const BoundsByName none;
    m_shown.take(m_shown.texts(), m_disk, &none);
    return {};
}

bool EditSession::replay(const Entry& entry, Direction direction)
{
    const bool backwards = direction == Direction::Back;
    say({});
    if (!followDisk())
        return false;
    std::string text = m_shown.texts()[entry.file];
    // An insertion fits any place of a text, so the offsets alone would not notice another
    // save: the edit goes back or forth only on the very text it left or found.
    if (hashOf(text) != (backwards ? entry.textAfter : entry.textBefore)) {
        say(m_files[entry.file] + " was changed since this edit, so it cannot be " + doneAs(backwards) + ".");
        return false;
    }
    try {
        if (backwards) {
            for (auto it = entry.steps.rbegin(); it != entry.steps.rend(); ++it)
                text = desc::apply(text, desc::inverse(*it));
        } else {
            for (const auto& step : entry.steps)
                text = desc::apply(text, step);
        }
    } catch (const desc::EditRefused&) {
        say(m_files[entry.file] + " was changed where this edit was made, so it cannot be " + doneAs(backwards) + ".");
        return false;
    }
    Entry shown = entry;
    if (backwards)
        std::swap(shown.before, shown.after);
    return commit(entry.file, std::move(text), shown);
}

bool EditSession::replayLast(std::vector<Entry>& from, std::vector<Entry>& to, Direction direction)
{
    if (from.empty() || !replay(from.back(), direction))
        return false;
    to.push_back(std::move(from.back()));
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
