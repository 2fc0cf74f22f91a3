#pragma once

#include "EditSession.h"
#include "Selection.h"

#include "description/Ast.h"
#include "description/Kinds.h"
#include "description/Move.h"

#include <string>
#include <string_view>
#include <vector>

namespace formview {

// An integer setting as `o` states it, or the table's default where it does not.
int statedInteger(const desc::Component& o, desc::SettingId id);
StatedBounds statedBounds(const desc::Component& o);
// The name a new component of `kind` takes: its base name (the kind's without the leading T) and
// one past the highest number the window, or `taken`, gives that base name, so that a name once
// given is not given again while the files hold a later one: Edit37 after Edit36, even with Edit6
// gone. `taken` holds names given out and not yet in the window, as several added in one edit are.
std::string nextFreeName(const desc::Component& window, std::string_view kind,
                         const std::vector<std::string>& taken = {});

// The designer's commands, each one edit of the files through the session: the bounds of
// controls, a setting of any object, and adding and removing. Each says in the session's
// message why it was refused.
class Commands {
public:
    Commands(EditSession& session, const Selection& selection);

    // Whether `name` is a control of the window, which has bounds to move and to show: not the
    // window itself, nor a component with nothing to show, nor a page, whose page control gives
    // its bounds.
    bool isControl(const std::string& name) const;
    // The control's bounds as its description states them; nothing for a name the window lacks.
    StatedBounds boundsOf(const std::string& name) const;
    // The same for each of `names` that the window has, looked up at once.
    BoundsByName boundsOf(const std::vector<std::string>& names) const;

    // The given controls at the given bounds, as one live edit: a drag's end.
    EditSession::Outcome setBounds(const BoundsByName& bounds);
    // The controls named into `parent`, each last among its children in the order given, at the
    // bounds given in the parent's coordinates, as one edit; those already in it only move.
    EditSession::Outcome moveInto(const std::string& parent, const BoundsByName& bounds);
    // The selected controls by so many of the description's pixels, from what the files say now.
    void moveSelection(int dx, int dy);
    void resizeSelection(int dw, int dh);
    // A setting of one of the bounds of a control is a live edit, as a move is.
    EditSession::Outcome setSetting(const std::string& object, const std::string& path, const desc::Value& value);
    // Refused where another of the window's files gives the setting, which this one cannot take away.
    EditSession::Outcome removeSetting(const std::string& object, const std::string& path);
    EditSession::Outcome removeSelection();
    // A control of `kind` at `bounds` in the parent's stated coordinates (their size for a kind
    // that has one), with the next free name, shown in its text where the kind has one; returns
    // its name, or an empty string.
    std::string addControl(std::string_view kind, const std::string& parent, const StatedBounds& bounds);
    // The controls of `parent` that have a place in its tab order, in the order Tab takes them
    // now: by TabOrder, those without one after the others in creation order.
    std::vector<std::string> tabOrderOf(const std::string& parent) const;
    // The controls of `parent` in the order Tab is to take them, `first` first and the others
    // after them in the order they have now, as one edit of their TabOrders.
    EditSession::Outcome setTabOrder(const std::string& parent, const std::vector<std::string>& first);
    // The components of a clipboard's text, each with a free name, into the parent of the first
    // selected component (the window when nothing or the window is selected), moved on the grid
    // off the controls they would hide, as one edit. Returns the names of the outermost ones.
    std::vector<std::string> paste(std::string_view text, int grid);
    // The object into `parent`, just before its child `before` (its last child where that is
    // empty), with `settings` given to it, as one edit.
    EditSession::Outcome moveObject(const std::string& object, const std::string& parent, const std::string& before,
                                    std::vector<desc::MovedSetting> settings = {});
    // The object one place later (Forward) or earlier among its parent's children, as one edit:
    // its place in creation order, which is a menu's order of items. No change at either end.
    EditSession::Outcome moveAmongSiblings(const std::string& object, Selection::Direction direction);

private:
    // The selected controls' bounds, each changed by `change`, as one edit.
    template <class Change>
    void changeSelected(const Change& change);

    EditSession& m_session;
    const Selection& m_selection;
};

}  // namespace formview
