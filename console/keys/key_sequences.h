// What terminals send for keys without a character, as data: the sequence
// tables by terminal family, the PC scan codes the keys stand for, the Alt
// letters and the UTF-8 lead bytes. The framing and timing grammar that reads
// bytes against these tables is the key decoder's.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/keys/terminal_family.h"

namespace tavrimon::key_sequences {

// ---- PC scan codes

// The scan codes a key text may carry: those a PC keyboard gives that the program knows.
struct CodeRange {
  int first;
  int last;
};
inline constexpr auto kValidScanCodes = std::to_array<CodeRange>(
    {{3, 3}, {15, 25}, {30, 38}, {44, 50}, {59, 68}, {71, 73}, {75, 75}, {77, 77}, {79, 140}});

constexpr bool isValidScanCode(int code) {
  return std::any_of(kValidScanCodes.begin(), kValidScanCodes.end(),
                     [code](CodeRange range) { return code >= range.first && code <= range.last; });
}

// The two-byte text of a key without a character; nothing for a code outside the valid set.
std::string scanKey(int code);

// Keys without a character, as terminal sequences name them.
enum class Key : std::uint8_t {
  Up,
  Down,
  Right,
  Left,
  Home,
  End,
  Insert,
  Delete,
  PageUp,
  PageDown,
  BackTab,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

// Modifier bits as xterm numbers them; its modifier parameter is these plus one.
inline constexpr unsigned kShift = 1;
inline constexpr unsigned kAlt = 2;
inline constexpr unsigned kCtrl = 4;
inline constexpr unsigned kMeta = 8;  // the PC has no Meta key; it counts as Alt

// A key's PC scan codes: plain, and with Shift, Ctrl or Alt held. Codes the
// PC gives outside the valid set (Ctrl+Up, Alt+Home, ...) drop out in scanKey.
struct KeyCodes {
  Key key;
  int plain;
  int shift;
  int ctrl;
  int alt;
};
inline constexpr auto kKeyCodes = std::to_array<KeyCodes>({
    {Key::Up, 72, 72, 141, 152},      {Key::Down, 80, 80, 145, 160},
    {Key::Right, 77, 77, 116, 157},   {Key::Left, 75, 75, 115, 155},
    {Key::Home, 71, 71, 119, 151},    {Key::End, 79, 79, 117, 159},
    {Key::Insert, 82, 82, 146, 162},  {Key::Delete, 83, 83, 147, 163},
    {Key::PageUp, 73, 73, 132, 153},  {Key::PageDown, 81, 81, 118, 161},
    {Key::BackTab, 15, 15, 148, 165},  // Shift+Tab; with Ctrl or Alt it is Ctrl/Alt+Tab
    {Key::F1, 59, 84, 94, 104},       {Key::F2, 60, 85, 95, 105},
    {Key::F3, 61, 86, 96, 106},       {Key::F4, 62, 87, 97, 107},
    {Key::F5, 63, 88, 98, 108},       {Key::F6, 64, 89, 99, 109},
    {Key::F7, 65, 90, 100, 110},      {Key::F8, 66, 91, 101, 111},
    {Key::F9, 67, 92, 102, 112},      {Key::F10, 68, 93, 103, 113},
    {Key::F11, 133, 135, 137, 139},   {Key::F12, 134, 136, 138, 140},
});

constexpr bool keyCodesInKeyOrder() {
  for (std::size_t i = 0; i < kKeyCodes.size(); ++i) {
    if (kKeyCodes[i].key != static_cast<Key>(i)) return false;
  }
  return true;
}
static_assert(keyCodesInKeyOrder(), "kKeyCodes is indexed by Key");

// The scan code of `key` with the modifier bits `mods`; like the PC, Alt wins over Ctrl, Ctrl over
// Shift.
int scanCodeOf(Key key, unsigned mods);

// The key text of `key` with the modifier bits `mods`.
std::string namedKey(Key key, unsigned mods);

// ---- Sequence tables

// The families that send a sequence; nullopt for all of them.
using Families = std::optional<TerminalFamily>;

constexpr bool sentBy(Families only, TerminalFamily family) {
  return !only || *only == family;
}

// A key named by the final byte of a sequence, with the modifiers that byte itself implies.
struct FinalKey {
  char final;
  Key key;
  unsigned mods = 0;
  Families only = std::nullopt;
  bool modifiedOnly = false;  // sent this way only with a modifier parameter
};

// CSI <final>, bare or as CSI 1;m <final>.
inline constexpr auto kCsiFinalKeys = std::to_array<FinalKey>({
    {'A', Key::Up},
    {'B', Key::Down},
    {'C', Key::Right},
    {'D', Key::Left},
    {'H', Key::Home},
    {'F', Key::End},
    {'Z', Key::BackTab},
    // xterm sends F1-F4 this way only when modified; bare they come as SS3.
    {'P', Key::F1, 0, std::nullopt, true},
    {'Q', Key::F2, 0, std::nullopt, true},
    {'R', Key::F3, 0, std::nullopt, true},
    {'S', Key::F4, 0, std::nullopt, true},
    // rxvt: Shift with a cursor key.
    {'a', Key::Up, kShift, TerminalFamily::Rxvt},
    {'b', Key::Down, kShift, TerminalFamily::Rxvt},
    {'c', Key::Right, kShift, TerminalFamily::Rxvt},
    {'d', Key::Left, kShift, TerminalFamily::Rxvt},
});

// ESC O <final>, and the old xterm form ESC O m <final> with a modifier digit.
inline constexpr auto kSs3Keys = std::to_array<FinalKey>({
    {'A', Key::Up},
    {'B', Key::Down},
    {'C', Key::Right},
    {'D', Key::Left},
    {'H', Key::Home},
    {'F', Key::End},
    {'P', Key::F1},
    {'Q', Key::F2},
    {'R', Key::F3},
    {'S', Key::F4},
    // rxvt: Ctrl with a cursor key.
    {'a', Key::Up, kCtrl, TerminalFamily::Rxvt},
    {'b', Key::Down, kCtrl, TerminalFamily::Rxvt},
    {'c', Key::Right, kCtrl, TerminalFamily::Rxvt},
    {'d', Key::Left, kCtrl, TerminalFamily::Rxvt},
});

// ESC [ [ <final>: the Linux console's F1-F5.
inline constexpr auto kLinuxFunctionKeys = std::to_array<FinalKey>({
    {'A', Key::F1},
    {'B', Key::F2},
    {'C', Key::F3},
    {'D', Key::F4},
    {'E', Key::F5},
});

// CSI n ~ (or one of rxvt's other endings): editing and function keys by number.
struct NumberedKey {
  int number;
  Key key;
  unsigned mods = 0;
  Families only = std::nullopt;
};
inline constexpr auto kNumberedKeys = std::to_array<NumberedKey>({
    {1, Key::Home},
    {2, Key::Insert},
    {3, Key::Delete},
    {4, Key::End},
    {5, Key::PageUp},
    {6, Key::PageDown},
    {7, Key::Home},
    {8, Key::End},
    {11, Key::F1},
    {12, Key::F2},
    {13, Key::F3},
    {14, Key::F4},
    {15, Key::F5},
    {17, Key::F6},
    {18, Key::F7},
    {19, Key::F8},
    {20, Key::F9},
    {21, Key::F10},
    {23, Key::F11},
    {24, Key::F12},
    // The Linux console: Shift+F1-F8.
    {25, Key::F1, kShift, TerminalFamily::Linux},
    {26, Key::F2, kShift, TerminalFamily::Linux},
    {28, Key::F3, kShift, TerminalFamily::Linux},
    {29, Key::F4, kShift, TerminalFamily::Linux},
    {31, Key::F5, kShift, TerminalFamily::Linux},
    {32, Key::F6, kShift, TerminalFamily::Linux},
    {33, Key::F7, kShift, TerminalFamily::Linux},
    {34, Key::F8, kShift, TerminalFamily::Linux},
    // rxvt: the same numbers are Shift+F3-F10 (its Shift+F1/F2 send F11/F12's numbers).
    {25, Key::F3, kShift, TerminalFamily::Rxvt},
    {26, Key::F4, kShift, TerminalFamily::Rxvt},
    {28, Key::F5, kShift, TerminalFamily::Rxvt},
    {29, Key::F6, kShift, TerminalFamily::Rxvt},
    {31, Key::F7, kShift, TerminalFamily::Rxvt},
    {32, Key::F8, kShift, TerminalFamily::Rxvt},
    {33, Key::F9, kShift, TerminalFamily::Rxvt},
    {34, Key::F10, kShift, TerminalFamily::Rxvt},
});

// The final bytes of a numbered key: '~', or rxvt's '$', '^' and '@' for Shift, Ctrl and both.
struct Ending {
  char final;
  unsigned mods;
  Families only = std::nullopt;
};
inline constexpr auto kNumberedEndings = std::to_array<Ending>({
    {'~', 0},
    {'$', kShift, TerminalFamily::Rxvt},
    {'^', kCtrl, TerminalFamily::Rxvt},
    {'@', kCtrl | kShift, TerminalFamily::Rxvt},
});

// ESC <byte>: Alt with a letter, a digit, '-' or '=', as the scan code of that key.
struct AltKey {
  char byte;
  int code;
};
inline constexpr auto kAltKeys = std::to_array<AltKey>({
    {'q', 16},  {'w', 17},  {'e', 18},  {'r', 19},  {'t', 20},  {'y', 21},  {'u', 22},  {'i', 23},
    {'o', 24},  {'p', 25},  {'a', 30},  {'s', 31},  {'d', 32},  {'f', 33},  {'g', 34},  {'h', 35},
    {'j', 36},  {'k', 37},  {'l', 38},  {'z', 44},  {'x', 45},  {'c', 46},  {'v', 47},  {'b', 48},
    {'n', 49},  {'m', 50},  {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123}, {'5', 124}, {'6', 125},
    {'7', 126}, {'8', 127}, {'9', 128}, {'0', 129}, {'-', 130}, {'=', 131},
});

// UTF-8 lead bytes: the character's length and the range its second byte must fall in,
// which rules out over-long forms, surrogates and code points above U+10FFFF.
struct Utf8Lead {
  unsigned char first;
  unsigned char last;
  std::size_t length;
  unsigned char secondLow;
  unsigned char secondHigh;
};
inline constexpr auto kUtf8Leads = std::to_array<Utf8Lead>({
    {0xC2, 0xDF, 2, 0x80, 0xBF},
    {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x80, 0x8F},
});

}  // namespace tavrimon::key_sequences
