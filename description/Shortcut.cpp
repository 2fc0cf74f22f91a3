/*
 * Reads and writes the text of a keyboard shortcut: modifiers and one key joined by '+', as in
 * "Ctrl+Shift+S". parseShortcut splits the text and matches each modifier against kModifiers. It
 * reads the key as one ASCII character, a function key counted from kF1, or a name from kKeyNames
 * or kOtherNames, and returns either a Shortcut or a fault message. shortcutText writes a Shortcut
 * back with modifiers in kModifiers order and each key's first name. toolkitUse and editBoxTakes
 * say which combinations the toolkit or an edit box keep for themselves, and menuShortcut refuses
 * the toolkit's ones after parsing.
 */
#include "Shortcut.h"

#include "Error.h"

#include <algorithm>
#include <vector>

namespace desc {

namespace {

// Codes of the keys the checks below test by name, each equal to that key's entry in kKeyNames.
// Function keys run consecutively from kF1, which makes kF10 kF1 + 9.
constexpr std::uint32_t kSpace = 0x20;
constexpr std::uint32_t kTab = 0x01000001;
constexpr std::uint32_t kBacktab = 0x01000002;
constexpr std::uint32_t kBackspace = 0x01000003;
constexpr std::uint32_t kIns = 0x01000006;
constexpr std::uint32_t kDel = 0x01000007;
constexpr std::uint32_t kHome = 0x01000010;
constexpr std::uint32_t kEnd = 0x01000011;
constexpr std::uint32_t kLeft = 0x01000012;
constexpr std::uint32_t kRight = 0x01000014;
constexpr std::uint32_t kF1 = 0x01000030;
constexpr std::uint32_t kF10 = kF1 + 9;
// F1 to F35, so the last function key is kF1 + 34.
constexpr unsigned kFunctionKeys = 35;
constexpr std::uint32_t kMenu = 0x01000055;

// A key may have several names across kKeyNames and kOtherNames, but each entry holds one name.
struct KeyName {
    std::uint32_t key;
    std::string_view name;
};

// Every key that the portable key text names, by the name it writes, in the order of their
// codes. The function keys are counted from F1 instead; the modifier keys themselves are no
// shortcut's key.
constexpr KeyName kKeyNames[] = {
    // The space bar, the editing and moving keys, the locks.
    {0x00000020, "Space"}, {0x01000000, "Esc"}, {0x01000001, "Tab"}, {0x01000002, "Backtab"},
    {0x01000003, "Backspace"}, {0x01000004, "Return"}, {0x01000005, "Enter"}, {0x01000006, "Ins"},
    {0x01000007, "Del"}, {0x01000008, "Pause"}, {0x01000009, "Print"}, {0x0100000A, "SysReq"},
    {0x0100000B, "Clear"}, {0x01000010, "Home"}, {0x01000011, "End"}, {0x01000012, "Left"},
    {0x01000013, "Up"}, {0x01000014, "Right"}, {0x01000015, "Down"}, {0x01000016, "PgUp"},
    {0x01000017, "PgDown"}, {0x01000024, "CapsLock"}, {0x01000025, "NumLock"},
    {0x01000026, "ScrollLock"},
    // Help and navigation, sound, media, launching and the keys of extended keyboards.
    {0x01000055, "Menu"}, {0x01000058, "Help"}, {0x01000061, "Back"}, {0x01000062, "Forward"},
    {0x01000063, "Stop"}, {0x01000064, "Refresh"}, {0x01000070, "Volume Down"},
    {0x01000071, "Volume Mute"}, {0x01000072, "Volume Up"}, {0x01000073, "Bass Boost"},
    {0x01000074, "Bass Up"}, {0x01000075, "Bass Down"}, {0x01000076, "Treble Up"},
    {0x01000077, "Treble Down"}, {0x01000080, "Media Play"}, {0x01000081, "Media Stop"},
    {0x01000082, "Media Previous"}, {0x01000083, "Media Next"}, {0x01000084, "Media Record"},
    {0x01000085, "Media Pause"}, {0x01000086, "Toggle Media Play/Pause"}, {0x01000090, "Home Page"},
    {0x01000091, "Favorites"}, {0x01000092, "Search"}, {0x01000093, "Standby"},
    {0x01000094, "Open URL"}, {0x010000A0, "Launch Mail"}, {0x010000A1, "Launch Media"},
    {0x010000A2, "Launch (0)"}, {0x010000A3, "Launch (1)"}, {0x010000A4, "Launch (2)"},
    {0x010000A5, "Launch (3)"}, {0x010000A6, "Launch (4)"}, {0x010000A7, "Launch (5)"},
    {0x010000A8, "Launch (6)"}, {0x010000A9, "Launch (7)"}, {0x010000AA, "Launch (8)"},
    {0x010000AB, "Launch (9)"}, {0x010000AC, "Launch (A)"}, {0x010000AD, "Launch (B)"},
    {0x010000AE, "Launch (C)"}, {0x010000AF, "Launch (D)"}, {0x010000B0, "Launch (E)"},
    {0x010000B1, "Launch (F)"}, {0x010000B2, "Monitor Brightness Up"},
    {0x010000B3, "Monitor Brightness Down"}, {0x010000B4, "Keyboard Light On/Off"},
    {0x010000B5, "Keyboard Brightness Up"}, {0x010000B6, "Keyboard Brightness Down"},
    {0x010000B7, "Power Off"}, {0x010000B8, "Wake Up"}, {0x010000B9, "Eject"},
    {0x010000BA, "Screensaver"}, {0x010000BB, "WWW"}, {0x010000BC, "Memo"}, {0x010000BD, "LightBulb"},
    {0x010000BE, "Shop"}, {0x010000BF, "History"}, {0x010000C0, "Add Favorite"},
    {0x010000C1, "Hot Links"}, {0x010000C2, "Adjust Brightness"}, {0x010000C3, "Finance"},
    {0x010000C4, "Community"}, {0x010000C5, "Media Rewind"}, {0x010000C6, "Back Forward"},
    {0x010000C7, "Application Left"}, {0x010000C8, "Application Right"}, {0x010000C9, "Book"},
    {0x010000CA, "CD"}, {0x010000CB, "Calculator"}, {0x010000CC, "To-do list"},
    {0x010000CD, "Clear Grab"}, {0x010000CE, "Close"}, {0x010000CF, "Copy"}, {0x010000D0, "Cut"},
    {0x010000D1, "Display"}, {0x010000D2, "DOS"}, {0x010000D3, "Documents"},
    {0x010000D4, "Spreadsheet"}, {0x010000D5, "Browser"}, {0x010000D6, "Game"}, {0x010000D7, "Go"},
    {0x010000D8, "iTouch"}, {0x010000D9, "Logoff"}, {0x010000DA, "Market"}, {0x010000DB, "Meeting"},
    {0x010000DC, "Keyboard Menu"}, {0x010000DD, "Menu PB"}, {0x010000DE, "My Sites"},
    {0x010000DF, "News"}, {0x010000E0, "Home Office"}, {0x010000E1, "Option"}, {0x010000E2, "Paste"},
    {0x010000E3, "Phone"}, {0x010000E4, "Calendar"}, {0x010000E5, "Reply"}, {0x010000E6, "Reload"},
    {0x010000E7, "Rotate Windows"}, {0x010000E8, "Rotation PB"}, {0x010000E9, "Rotation KB"},
    {0x010000EA, "Save"}, {0x010000EB, "Send"}, {0x010000EC, "Spellchecker"},
    {0x010000ED, "Split Screen"}, {0x010000EE, "Support"}, {0x010000EF, "Task Panel"},
    {0x010000F0, "Terminal"}, {0x010000F1, "Tools"}, {0x010000F2, "Travel"}, {0x010000F3, "Video"},
    {0x010000F4, "Word Processor"}, {0x010000F5, "XFer"}, {0x010000F6, "Zoom In"},
    {0x010000F7, "Zoom Out"}, {0x010000F8, "Away"}, {0x010000F9, "Messenger"}, {0x010000FA, "WebCam"},
    {0x010000FB, "Mail Forward"}, {0x010000FC, "Pictures"}, {0x010000FD, "Music"},
    {0x010000FE, "Battery"}, {0x010000FF, "Bluetooth"}, {0x01000100, "Wireless"},
    {0x01000101, "Ultra Wide Band"}, {0x01000102, "Media Fast Forward"}, {0x01000103, "Audio Repeat"},
    {0x01000104, "Audio Random Play"}, {0x01000105, "Subtitle"}, {0x01000106, "Audio Cycle Track"},
    {0x01000107, "Time"}, {0x01000108, "Hibernate"}, {0x01000109, "View"}, {0x0100010A, "Top Menu"},
    {0x0100010B, "Power Down"}, {0x0100010C, "Suspend"}, {0x0100010D, "Adjust contrast"},
    {0x0100010E, "Launch (G)"}, {0x0100010F, "Launch (H)"}, {0x01000110, "Touchpad Toggle"},
    {0x01000111, "Touchpad On"}, {0x01000112, "Touchpad Off"}, {0x01000113, "Microphone Mute"},
    {0x01000114, "Red"}, {0x01000115, "Green"}, {0x01000116, "Yellow"}, {0x01000117, "Blue"},
    {0x01000118, "Channel Up"}, {0x01000119, "Channel Down"}, {0x0100011A, "Guide"},
    {0x0100011B, "Info"}, {0x0100011C, "Settings"}, {0x0100011D, "Microphone Volume Up"},
    {0x0100011E, "Microphone Volume Down"}, {0x01000120, "New"}, {0x01000121, "Open"},
    {0x01000122, "Find"}, {0x01000123, "Undo"}, {0x01000124, "Redo"},
    // Input methods.
    {0x01001121, "Kanji"}, {0x01001122, "Muhenkan"}, {0x01001123, "Henkan"}, {0x01001124, "Romaji"},
    {0x01001125, "Hiragana"}, {0x01001126, "Katakana"}, {0x01001127, "Hiragana Katakana"},
    {0x01001128, "Zenkaku"}, {0x01001129, "Hankaku"}, {0x0100112A, "Zenkaku Hankaku"},
    {0x0100112B, "Touroku"}, {0x0100112C, "Massyo"}, {0x0100112D, "Kana Lock"},
    {0x0100112E, "Kana Shift"}, {0x0100112F, "Eisu Shift"}, {0x01001130, "Eisu toggle"},
    {0x01001131, "Hangul"}, {0x01001132, "Hangul Start"}, {0x01001133, "Hangul End"},
    {0x01001134, "Hangul Hanja"}, {0x01001135, "Hangul Jamo"}, {0x01001136, "Hangul Romaja"},
    {0x01001137, "Code input"}, {0x01001138, "Hangul Jeonja"}, {0x01001139, "Hangul Banja"},
    {0x0100113A, "Hangul PreHanja"}, {0x0100113B, "Hangul PostHanja"},
    {0x0100113D, "Multiple Candidate"}, {0x0100113E, "Previous Candidate"},
    {0x0100113F, "Hangul Special"},
    // Devices without a full keyboard: phones, remote controls, cameras.
    {0x01010000, "Select"}, {0x01010001, "Yes"}, {0x01010002, "No"}, {0x01020001, "Cancel"},
    {0x01020002, "Printer"}, {0x01020003, "Execute"}, {0x01020004, "Sleep"}, {0x01020005, "Play"},
    {0x01020006, "Zoom"}, {0x0102000A, "Exit"}, {0x01100000, "Context1"}, {0x01100001, "Context2"},
    {0x01100002, "Context3"}, {0x01100003, "Context4"}, {0x01100004, "Call"}, {0x01100005, "Hangup"},
    {0x01100006, "Flip"}, {0x01100007, "Toggle Call/Hangup"}, {0x01100008, "Voice Dial"},
    {0x01100009, "Last Number Redial"}, {0x01100020, "Camera Shutter"}, {0x01100021, "Camera Focus"},
};

// The other names the portable key text reads for some of those keys.
constexpr KeyName kOtherNames[] = {
    {0x01000000, "Escape"}, {kIns, "Insert"}, {kDel, "Delete"}, {0x01000009, "Print Screen"},
    {0x0100000A, "System Request"}, {0x01000016, "Page Up"}, {0x01000017, "Page Down"},
    {0x01000024, "Caps Lock"}, {0x01000025, "Num Lock"}, {0x01000025, "Number Lock"},
    {0x01000026, "Scroll Lock"},
};

struct ModifierName {
    Modifier modifier;
    std::string_view name;
};

// In the order the portable key text writes them.
constexpr ModifierName kModifiers[] = {
    {Modifier::Meta, "Meta"},
    {Modifier::Ctrl, "Ctrl"},
    {Modifier::Alt, "Alt"},
    {Modifier::Shift, "Shift"},
};

// The enum's value serves as its bit in a modifiers mask, so the repeat test in parseShortcut
// works only while each Modifier has a bit of its own.
constexpr std::uint8_t bit(Modifier m)
{
    return static_cast<std::uint8_t>(m);
}

// ASCII letters only; any other byte, including each byte of a non-ASCII character, is returned as
// it is.
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Key names and modifiers read in any case, as the toolkit reads them; all of them are ASCII.
bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

// Strips spaces only, not tabs, from both ends.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Wraps the text, as cut gives it, in double quotes for messages.
std::string inQuotes(std::string_view text)
{
    // Appended, not added to a literal in front: GCC 12 at -O3 warns falsely on that.
    std::string out = "\"";
    out += cut(text);
    out += '"';
    return out;
}

// A reading with no shortcut and the message as its fault.
ShortcutReading fault(std::string message)
{
    return {std::nullopt, std::move(message)};
}

// A fault's message: what is wrong, where, and what would be right where that helps.
ShortcutReading fault(std::string_view what, std::string_view text, std::string_view hint = {})
{
    // With "nothing follows the last '+'" and "Ctrl+", the message reads: nothing follows the last
    // '+' in "Ctrl+". A hint adds ": " and itself.
    std::string message(what);
    message += " in ";
    message += inQuotes(text);
    if (!hint.empty()) {
        message += ": ";
        message += hint;
    }
    return fault(std::move(message));
}

// The spelling from kModifiers, whatever case the text used, so "ctrl+CTRL+S" is faulted as "Ctrl
// is named twice".
std::string_view nameOf(Modifier m)
{
    const auto named = std::find_if(std::begin(kModifiers), std::end(kModifiers), [m](const ModifierName& n) { return n.modifier == m; });
    return named->name;
}

// Case is ignored: "SHIFT" gives Modifier::Shift.
std::optional<Modifier> modifierNamed(std::string_view name)
{
    for (const auto& m : kModifiers)
        if (sameName(m.name, name))
            return m.modifier;
    return std::nullopt;
}

// "Control" is the toolkit's name of the Ctrl key as a key of its own.
bool namesModifierKey(std::string_view name)
{
    return modifierNamed(name) || sameName(name, "Control");
}

// kKeyNames is searched before kOtherNames, so "escape" and "Esc" both give the key whose written
// name is "Esc".
std::optional<std::uint32_t> namedKey(std::string_view name)
{
    for (const auto& k : kKeyNames)
        if (sameName(k.name, name))
            return k.key;
    for (const auto& k : kOtherNames)
        if (sameName(k.name, name))
            return k.key;
    return std::nullopt;
}

// F and a number, in either case, leading zeros and all ("f01" is F1); the number, where it is
// one, even out of range, so that the fault can say which keys there are.
std::optional<unsigned> functionKeyNumber(std::string_view name)
{
    // The clamp at kFunctionKeys + 1 stops n from overflowing on long digit runs while keeping it
    // out of range: "F99999999999" gives 36 and "F0" gives 0, both refused by the caller. "F"
    // alone and "Fx" are no function key.
    if (name.size() < 2 || upper(name[0]) != 'F')
        return std::nullopt;
    unsigned n = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = std::min(n * 10 + static_cast<unsigned>(c - '0'), kFunctionKeys + 1);
    }
    return n;
}

bool hasNonAscii(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Printable ASCII other than the space, which is the named key Space: '!' to '~'.
bool isAsciiCharacterKey(std::uint32_t key)
{
    return key > kSpace && key < 0x7F;
}

}  // namespace

ShortcutReading parseShortcut(std::string_view text)
{
    // An empty text is a fault here; menuShortcut deals with empty text before calling this.
    if (text.empty())
        return fault("an empty shortcut names no key");

    // The key is what follows the last '+', and '+' itself where the text ends in two of them
    // or is one.
    std::size_t split = std::string_view::npos;
    // Trace: "Ctrl+S" splits at 4, leaving the key "S"; "Ctrl++" also splits at 4, leaving the key
    // "+"; "+" alone has no split and is its own key; "++" splits at 0, leaving an empty modifier
    // part that is faulted below.
    if (text.size() >= 2 && text.ends_with("++"))
        split = text.size() - 2;
    else if (text != "+")
        split = text.rfind('+');
    const std::string_view keyPart = split == std::string_view::npos ? text : text.substr(split + 1);
    std::vector<std::string_view> modifierParts;
    if (split != std::string_view::npos) {
        std::string_view rest = text.substr(0, split);
        // Each '+' before the key ends one modifier part, and the remainder is the last part, so
        // "Ctrl+Shift" gives two parts and a leading or doubled '+' gives an empty one.
        for (std::size_t plus; (plus = rest.find('+')) != std::string_view::npos; rest.remove_prefix(plus + 1))
            modifierParts.push_back(rest.substr(0, plus));
        modifierParts.push_back(rest);
    }

    // A comma before the key, or inside a key longer than the comma itself, means a list of
    // shortcuts: "Ctrl+S, Ctrl+Q" is refused, while "Ctrl+," is Ctrl with the comma key.
    const bool commaElsewhere = text.substr(0, text.size() - keyPart.size()).find(',') != std::string_view::npos;
    if (commaElsewhere || (keyPart != "," && keyPart.find(',') != std::string_view::npos))
        return fault(inQuotes(text) + " is more than one key combination: a shortcut is one, such as \"Ctrl+S\"");
    // As in "Ctrl+", where the last '+' ends the text.
    if (keyPart.empty())
        return fault("nothing follows the last '+'", text);

    std::uint8_t modifiers = 0;
    // Each part must be a modifier name exactly, with no spaces, and may appear once: "Ctrl +S"
    // fails on the space, "Ctrl+Ctrl+S" on the repeat.
    for (std::size_t i = 0; i < modifierParts.size(); ++i) {
        const std::string_view part = modifierParts[i];
        const std::string_view name = trimmed(part);
        if (name.empty())
            return fault(i == 0 ? "nothing before the first '+'" : "nothing between two '+'", text);
        if (name != part)
            return fault("spaces around " + inQuotes(name), text);
        const auto m = modifierNamed(name);
        if (!m) {
            if (sameName(name, "Num"))
                return fault("the keypad's modifier \"Num\"", text, "a shortcut's key is the same key wherever the keyboard has it");
            return fault(inQuotes(name) + " is no modifier", text, "the modifiers are Ctrl, Shift, Alt and Meta");
        }
        if (modifiers & bit(*m))
            return fault(std::string(nameOf(*m)) + " is named twice", text);
        modifiers |= bit(*m);
    }

    // A single printable ASCII character is its own key, with letters as capitals, so "ctrl+s" and
    // "Ctrl+S" read alike. A single non-ASCII byte falls through and is refused as an unknown key.
    if (keyPart.size() == 1) {
        const char c = keyPart[0];
        if (c == ' ')
            return fault("a space for a key", text, "the space bar is written \"Space\"");
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return fault("a control character for a key", text);
        if (static_cast<unsigned char>(c) < 0x80)
            return {Shortcut{modifiers, static_cast<std::uint32_t>(static_cast<unsigned char>(upper(c)))}, {}};
    }
    if (hasNonAscii(keyPart))
        return fault("unknown key " + inQuotes(keyPart), text, "a key given by its character is an ASCII one");
    // A modifier written as the key names no key: "Ctrl+Shift" fails, and "Alt" on its own gets
    // its own message.
    if (namesModifierKey(keyPart)) {
        if (modifierParts.empty() && sameName(keyPart, "Alt"))
            return fault(inQuotes(text) + " alone highlights the menu bar and is no shortcut");
        return fault("no key", text, "modifiers alone are no shortcut");
    }
    // Spaces around a longer key name are refused, not trimmed: "Ctrl+ Home" fails here.
    if (trimmed(keyPart) != keyPart)
        return fault("spaces around " + inQuotes(trimmed(keyPart)), text);
    // Function keys are tried before names; F1 maps to kF1 and F35 to kF1 + 34.
    if (const auto n = functionKeyNumber(keyPart)) {
        if (*n < 1 || *n > kFunctionKeys)
            return fault("unknown key " + inQuotes(keyPart), text, "the function keys are F1 to F35");
        return {Shortcut{modifiers, kF1 + *n - 1}, {}};
    }
    if (const auto key = namedKey(keyPart))
        return {Shortcut{modifiers, *key}, {}};
    return fault("unknown key " + inQuotes(keyPart), text);
}

// Modifiers come first, in kModifiers order and each followed by '+', whatever order the text
// used: Shift and Ctrl with the key 'S' give "Ctrl+Shift+S". Only kKeyNames is searched, so a key
// read as "Escape" is written "Esc".
std::string shortcutText(const Shortcut& shortcut)
{
    std::string out;
    for (const auto& m : kModifiers) {
        if (shortcut.has(m.modifier)) {
            out += m.name;
            out += '+';
        }
    }
    const auto named = std::find_if(std::begin(kKeyNames), std::end(kKeyNames), [&](const KeyName& k) { return k.key == shortcut.key; });
    if (named != std::end(kKeyNames))
        out += named->name;
    else if (shortcut.key >= kF1 && shortcut.key < kF1 + kFunctionKeys) {
        out += 'F';
        out += std::to_string(shortcut.key - kF1 + 1);
    }
    else if (isAsciiCharacterKey(shortcut.key))
        out += static_cast<char>(shortcut.key);
    return out;
}

// Combinations the toolkit uses itself, each with what it does. The modifiers must match exactly,
// so Ctrl+Tab is not among them.
std::optional<std::string_view> toolkitUse(const Shortcut& s)
{
    constexpr std::uint8_t shift = bit(Modifier::Shift);
    if (s.modifiers == 0 && s.key == kTab)
        return "moves the focus";
    // Shift+Tab comes from the keyboard as Backtab, with Shift held or not.
    if ((s.modifiers == shift && s.key == kTab) || ((s.modifiers == 0 || s.modifiers == shift) && s.key == kBacktab))
        return "moves the focus back";
    if (s.modifiers == 0 && s.key == kF10)
        return "highlights the menu bar";
    if ((s.modifiers == shift && s.key == kF10) || (s.modifiers == 0 && s.key == kMenu))
        return "opens the popup menu";
    return std::nullopt;
}

// Whether an edit box takes the combination itself: first by the exact set of modifiers held, then
// by key. Letters are compared as capitals, as parseShortcut stores them; any set not listed, such
// as Ctrl with Alt, gives false.
bool editBoxTakes(const Shortcut& s)
{
    constexpr std::uint8_t shift = bit(Modifier::Shift);
    constexpr std::uint8_t ctrl = bit(Modifier::Ctrl);
    constexpr std::uint8_t alt = bit(Modifier::Alt);
    const bool movesOrSelects = s.key == kHome || s.key == kEnd || s.key == kLeft || s.key == kRight;
    switch (s.modifiers) {
    case 0:
    case shift:
        // Typing, moving and selecting, deleting; Shift+Del cuts and Shift+Ins pastes.
        return s.key == kSpace || isAsciiCharacterKey(s.key) || movesOrSelects || s.key == kBackspace || s.key == kDel
            || (s.modifiers == shift && s.key == kIns);
    case ctrl:
        // By words and to the ends; select all, the clipboard, undo and redo.
        return movesOrSelects || s.key == kIns || s.key == 'A' || s.key == 'C' || s.key == 'V' || s.key == 'X' || s.key == 'Y' || s.key == 'Z';
    case ctrl | shift:
        return movesOrSelects || s.key == 'Z';
    case alt:
    case alt | shift:
        // Undo and redo, as the old keyboards had them.
        return s.key == kBackspace;
    default:
        return false;
    }
}

// Empty text means the item has no shortcut and is no fault, so the reading holds neither. A
// combination the toolkit keeps becomes a fault quoting its written form: "Tab" gives the fault
// "Tab" is kept by the toolkit: it moves the focus.
ShortcutReading menuShortcut(std::string_view text)
{
    if (text.empty())
        return {};
    ShortcutReading reading = parseShortcut(text);
    if (reading.shortcut) {
        if (const auto use = toolkitUse(*reading.shortcut)) {
            reading.fault = inQuotes(shortcutText(*reading.shortcut));
            reading.fault += " is kept by the toolkit: it ";
            reading.fault += *use;
            reading.shortcut.reset();
        }
    }
    return reading;
}

}  // namespace desc
