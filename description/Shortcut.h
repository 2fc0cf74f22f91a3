#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace desc {

// The modifiers a shortcut may hold, as bits of Shortcut::modifiers.
enum class Modifier : std::uint8_t {
    Ctrl = 1 << 0,
    Shift = 1 << 1,
    Alt = 1 << 2,
    Meta = 1 << 3,
};

// One key combination: the modifiers held and the key pressed. Key codes are those of the
// toolkit's key events, so a run-time rule compares them with no table of its own: a character
// key is its upper-case ASCII code ('S', '+', ','), every other key counts from 0x01000000
// (Esc, then Tab, ...).
struct Shortcut {
    std::uint8_t modifiers = 0;
    std::uint32_t key = 0;

    bool has(Modifier m) const { return (modifiers & static_cast<std::uint8_t>(m)) != 0; }
    friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

// A shortcut's text read: the shortcut, or what is wrong with the text as a message that quotes
// it ("unknown key \"Foo\" in \"Ctrl+Foo\"").
struct ShortcutReading {
    std::optional<Shortcut> shortcut;
    std::string fault;
};

// Reads a shortcut as a menu item's ShortCut gives it: modifiers and a key joined by '+'
// ("Ctrl+Shift+S", "Shift+F5", "Ctrl++", "Alt+Left"), with the key names of the toolkit's
// portable key text, in any case. Some texts that the toolkit would take are faults here, since
// in a description they are slips rather than shortcuts:
// - a modifier named twice ("Ctrl+Ctrl+S"), a '+' too many ("Ctrl+++"), spaces in a function
//   key's name ("F 1", "F1 ");
// - more than one key combination ("Ctrl+K, Ctrl+C");
// - modifiers with no key ("Ctrl+Shift"); "Alt" on its own is the key that highlights the menu
//   bar, so its fault says that rather than asking for a key;
// - the keypad modifier "Num": a shortcut's key is the same key wherever it is on the keyboard;
// - a key given by a character beyond ASCII (an accented letter), whose upper case follows
//   Unicode's tables; a control character; a space written as itself rather than as "Space".
// An empty text is a fault: it names no key.
ShortcutReading parseShortcut(std::string_view text);

// The one spelling of a shortcut, as the toolkit writes it in its portable key text: modifiers
// in the order Meta, Ctrl, Alt, Shift, then the key by its first name ("ctrl+alt+delete" is
// "Ctrl+Alt+Del"). Two texts are one shortcut when these agree.
std::string shortcutText(const Shortcut& shortcut);

// What the toolkit does with a key it keeps for itself, in words a fault can quote ("moves the
// focus"), or nothing where the key is free for a menu item: Tab and Shift+Tab move the focus,
// F10 highlights the menu bar, Shift+F10 and the Menu key open the popup menu. Alt alone is kept
// too, but no Shortcut holds it: parseShortcut refuses the text.
std::optional<std::string_view> toolkitUse(const Shortcut& shortcut);

// Whether an edit box that can be typed into takes the key itself while it has the focus, ahead
// of a menu item's shortcut: characters typed with or without Shift, moving and selecting with
// the arrows, Home and End, deleting, and the clipboard and undo keys.
bool editBoxTakes(const Shortcut& shortcut);

// What validation asks of a menu item's ShortCut: the shortcut, whose shortcutText is the key to
// find one used twice, or the fault of the text, a key the toolkit keeps for itself included.
// The empty text is ShortCut's default, no shortcut, which a layer may set to take a base's
// shortcut away: neither a shortcut nor a fault.
ShortcutReading menuShortcut(std::string_view text);

}  // namespace desc
