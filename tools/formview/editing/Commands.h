#pragma once

#include "EditSession.h"
#include "Selection.h"

#include "description/Ast.h"
#include "description/Kinds.h"

#include <string>
#include <string_view>

namespace formview {

// An integer setting as `o` states it, or the table's default where it does not.
int statedInteger(const desc::Component& o, desc::SettingId id);
StatedBounds statedBounds(const desc::Component& o);

// The designer's commands, each one edit of the files through the session: the bounds of
// controls, a setting of any object, and adding and removing. Each says in the session's
// message why it was refused.
class Commands {
public:
    Commands(EditSession& session, const Selection& selection);

    // Whether `name` is a control of the window, which has bounds to move and to show: not the
    // window itself, nor a component with nothing to show.
    bool isControl(const std::string& name) const;
    // The control's bounds as its description states them; nothing for a name the window lacks.
    StatedBounds boundsOf(const std::string& name) const;

    // The given controls at the given bounds, as one live edit: a drag's end.
    EditSession::Outcome setBounds(const BoundsByName& bounds);
    // The selected controls by so many of the description's pixels, from what the files say now.
    void moveSelection(int dx, int dy);
    void resizeSelection(int dw, int dh);
    // A setting of one of the bounds of a control is a live edit, as a move is.
    EditSession::Outcome setSetting(const std::string& object, const std::string& path, const desc::Value& value);
    // Refused where another of the window's files gives the setting, which this one cannot take away.
    EditSession::Outcome removeSetting(const std::string& object, const std::string& path);
    EditSession::Outcome removeSelection();
    // A control of `kind` at `bounds` in the parent's stated coordinates (their size for a kind
    // that has one), with the next free name; returns its name, or an empty string.
    std::string addControl(std::string_view kind, const std::string& parent, const StatedBounds& bounds);

private:
    // The selected controls' bounds, each changed by `change`, as one edit.
    template <class Change>
    void changeSelected(const Change& change);

    EditSession& m_session;
    const Selection& m_selection;
};

}  // namespace formview
