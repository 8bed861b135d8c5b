#include "console/screen/ascii_fold.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/screen/cp437.h"

namespace tavrimon {

namespace {

// A plain-ASCII stand-in for each code-page-437 glyph outside printable
// ASCII: codes 0x00 to 0x1F, 0x7F and 0x80 to 0xFF, in that order. Shades
// and blocks are dropped; box lines become "-", "=", "|" and "+".
constexpr std::array<std::string_view, 32> kLowGlyphs = {
    " ", "",  "", "",   "", "", "",  "*", "",  "o", "",   "",   "", "",    "",  "",
    ">", "<", "", "!!", "", "", "-", "",  "^", "v", "->", "<-", "", "<->", "^", "v",
};
constexpr std::string_view kDeleteGlyph = "";
constexpr std::array<std::string_view, 128> kHighGlyphs = {
    "C",   "u",   "e",   "a",    "a",   "a", "a",   "c",   // 0x80
    "e",   "e",   "e",   "i",    "i",   "i", "A",   "A",   //
    "E",   "ae",  "AE",  "o",    "o",   "o", "u",   "u",   // 0x90
    "y",   "O",   "U",   "c",    "L",   "Y", "Pts", "f",   //
    "a",   "i",   "o",   "u",    "n",   "N", "a",   "o",   // 0xA0
    "?",   "-",   "-",   "1/2",  "1/4", "!", "<<",  ">>",  //
    "",    "",    "",    "|",    "|",   "|", "|",   "+",   // 0xB0
    "+",   "|",   "|",   "+",    "+",   "+", "+",   "+",   //
    "+",   "+",   "+",   "|",    "-",   "+", "|",   "|",   // 0xC0
    "+",   "+",   "+",   "+",    "|",   "=", "+",   "+",   //
    "+",   "+",   "+",   "+",    "+",   "+", "+",   "+",   // 0xD0
    "+",   "+",   "+",   "",     "",    "",  "",    "",    //
    "a",   "ss",  "G",   "pi",   "S",   "s", "u",   "t",   // 0xE0
    "F",   "Th",  "Ohm", "d",    "inf", "f", "e",   "n",   //
    "=",   "+/-", ">=",  "<=",   "",    "",  "/",   "~",   // 0xF0
    "deg", ".",   ".",   "sqrt", "n",   "2", "",    " ",   //
};

// Latin-1 letters beside code page 437's: U+00C0 to U+00FF, in order.
constexpr std::array<std::string_view, 64> kLatin1Letters = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",  // C0
    "D", "N", "O", "O", "O", "O", "O",  "x", "O", "U", "U", "U", "U", "Y", "Th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",  // E0
    "d", "n", "o", "o", "o", "o", "o",  "/", "o", "u", "u", "u", "u", "y", "th", "y",
};

// Latin Extended-A, U+0100 to U+017F, in order: each letter without its mark.
constexpr std::string_view kLatinExtendedA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi"  // 0100-0131
    "JjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// Russian, Ukrainian and Belarusian letters, U+0410 to U+044F and a few
// beyond, by a plain transliteration.
constexpr std::array<std::string_view, 32> kCyrillicCapitals = {
    "A", "B", "V", "G", "D", "E",  "Zh", "Z",  "I",  "Y",    "K", "L", "M", "N", "O",  "P",
    "R", "S", "T", "U", "F", "Kh", "Ts", "Ch", "Sh", "Shch", "",  "Y", "",  "E", "Yu", "Ya",
};
constexpr std::array<std::string_view, 32> kCyrillicSmall = {
    "a", "b", "v", "g", "d", "e",  "zh", "z",  "i",  "y",    "k", "l", "m", "n", "o",  "p",
    "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "",  "y", "",  "e", "yu", "ya",
};

struct Folded {
  char32_t c;
  std::string_view ascii;
};
constexpr Folded kOthers[] = {
    {U'Ё', "Yo"},  {U'Є', "Ye"}, {U'І', "I"},   {U'Ї', "Yi"},  {U'Ў', "U"},  {U'ё', "yo"},
    {U'є', "ye"},  {U'і', "i"},  {U'ї', "yi"},  {U'ў', "u"},   {U'Ґ', "G"},  {U'ґ', "g"},
    {U'‐', "-"},   {U'‑', "-"},  {U'‒', "-"},   {U'–', "-"},   {U'—', "-"},  {U'‘', "'"},
    {U'’', "'"},   {U'‚', ","},  {U'“', "\""},  {U'”', "\""},  {U'„', "\""}, {U'…', "..."},
    {U'€', "EUR"}, {U'×', "x"},  {U'©', "(c)"}, {U'®', "(R)"}, {U'™', "TM"}};

}  // namespace

std::optional<std::string_view> nearestAscii(char32_t c) {
  if (const std::optional<std::uint8_t> code = cp437FromUnicode(c)) {
    if (*code < 0x20) return kLowGlyphs[*code];
    if (*code == 0x7F) return kDeleteGlyph;
    if (*code >= 0x80) return kHighGlyphs[*code - 0x80U];
    return std::nullopt;  // printable ASCII
  }
  if (c >= 0xC0 && c <= 0xFF) return kLatin1Letters[c - 0xC0];
  if (c >= 0x100 && c < 0x100 + kLatinExtendedA.size()) return kLatinExtendedA.substr(c - 0x100, 1);
  if (c >= 0x410 && c <= 0x42F) return kCyrillicCapitals[c - 0x410];
  if (c >= 0x430 && c <= 0x44F) return kCyrillicSmall[c - 0x430];
  for (const Folded& folded : kOthers) {
    if (folded.c == c) return folded.ascii;
  }
  return std::nullopt;
}

}  // namespace tavrimon
