/*
 * Turns mode names into sets of mode classes, and classes back into words, by linear search of two
 * constant tables. A set is a byte with one bit for each class, so names are joined by OR. One
 * table maps spellings to sets and serves reading; the other maps single classes to their printed
 * names and serves both text functions. Nothing here changes shared state, so calls may come in
 * any order.
 */
#include "bands/mode_classes.h"

#include <algorithm>
#include <array>

#include "bands/ascii_case.h"
namespace tavrimon::plans {

namespace {

struct ClassName {
  ModeClass modeClass;
  std::string_view name;
};

// The row order is the order of the words in modeClassesText. A class without a row would be left
// out of that text.
constexpr std::array<ClassName, 6> kClassNames = {{
    {ModeClass::Cw, "CW"},
    {ModeClass::Phone, "phone"},
    {ModeClass::Data, "data"},
    {ModeClass::Image, "image"},
    {ModeClass::Am, "AM"},
    {ModeClass::Fm, "FM"},
}};

// The mode names plan files use (the own format's modes, gqrx's and SDR#'s
// demodulators, OpenWebRX's modulations), upper case, and the classes each
// stands for.
struct NamedModes {
  std::string_view name;
  ModeClasses classes;
};

constexpr ModeClasses only(ModeClass c) {
  return ModeClasses{}.with(c);
}

// The size must match the rows: one row too many does not compile, one too few leaves an entry
// with an empty name and no classes.
constexpr std::array<NamedModes, 52> kModeNames = {{
    {"ALL", kAllModeClasses},
    {"ANY", kAllModeClasses},
    {"ALL MODES", kAllModeClasses},
    {"CW", only(ModeClass::Cw)},
    {"CWR", only(ModeClass::Cw)},
    {"CW-U", only(ModeClass::Cw)},
    {"CW-L", only(ModeClass::Cw)},
    {"CWU", only(ModeClass::Cw)},
    {"CWL", only(ModeClass::Cw)},
    {"MORSE", only(ModeClass::Cw)},
    {"SSB", only(ModeClass::Phone)},
    {"USB", only(ModeClass::Phone)},
    {"LSB", only(ModeClass::Phone)},
    {"PHONE", only(ModeClass::Phone)},
    {"VOICE", only(ModeClass::Phone)},
    {"DSB", only(ModeClass::Phone)},
    {"AM", only(ModeClass::Am)},
    {"SAM", only(ModeClass::Am)},
    {"FM", only(ModeClass::Fm)},
    {"NFM", only(ModeClass::Fm)},
    {"NBFM", only(ModeClass::Fm)},
    {"FMN", only(ModeClass::Fm)},
    {"WFM", only(ModeClass::Fm)},
    {"DATA", only(ModeClass::Data)},
    {"DIGI", only(ModeClass::Data)},
    {"DIGITAL", only(ModeClass::Data)},
    {"DIGIMODE", only(ModeClass::Data)},
    {"PKT", only(ModeClass::Data)},
    {"PACKET", only(ModeClass::Data)},
    {"PKTUSB", only(ModeClass::Data)},
    {"PKTLSB", only(ModeClass::Data)},
    {"PKTFM", only(ModeClass::Data)},
    {"FT8", only(ModeClass::Data)},
    {"FT4", only(ModeClass::Data)},
    {"JT65", only(ModeClass::Data)},
    {"JT9", only(ModeClass::Data)},
    {"JS8", only(ModeClass::Data)},
    {"WSPR", only(ModeClass::Data)},
    {"Q65", only(ModeClass::Data)},
    {"MSK144", only(ModeClass::Data)},
    {"PSK", only(ModeClass::Data)},
    {"PSK31", only(ModeClass::Data)},
    {"BPSK31", only(ModeClass::Data)},
    {"RTTY", only(ModeClass::Data)},
    {"OLIVIA", only(ModeClass::Data)},
    {"MFSK", only(ModeClass::Data)},
    {"DV", only(ModeClass::Data)},
    {"DMR", only(ModeClass::Data)},
    {"C4FM", only(ModeClass::Data)},
    {"SSTV", only(ModeClass::Image)},
    {"FAX", only(ModeClass::Image)},
    {"ATV", only(ModeClass::Image)},
}};

}  // namespace

std::string_view modeClassName(ModeClass c) {
  for (const ClassName& named : kClassNames) {
    if (named.modeClass == c) return named.name;
  }
  return {};
}

std::string modeClassesText(ModeClasses classes) {
  // Tested first, or the full set would be spelled out as six names.
  if (classes == kAllModeClasses) return "all modes";
  std::string text;
  for (const ClassName& named : kClassNames) {
    if (!classes.holds(named.modeClass)) continue;
    if (!text.empty()) text += ", ";
    text += named.name;
  }
  return text.empty() ? "no mode" : text;
}

std::optional<ModeClasses> classesOfModeNames(std::span<const std::string> names) {
  // Stays unset until a name is known, which keeps "nothing recognised" apart from a set without
  // classes.
  std::optional<ModeClasses> classes;
  for (const std::string& name : names) {
    for (const NamedModes& known : kModeNames) {
      if (!sameIgnoringCase(name, known.name)) continue;
      // Joins the sets: "USB" (2) and "ft8" (4) give 6, phone and data. The OR yields an int,
      // which the braces would refuse to narrow without the cast.
      classes = ModeClasses{
          static_cast<std::uint8_t>(classes.value_or(ModeClasses{}).bits | known.classes.bits)};
      break;
    }
  }
  return classes;
}

}  // namespace tavrimon::plans
