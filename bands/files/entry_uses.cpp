// The kinds of use and the mode names the foreign formats' programs know,
// as tables.
#include "bands/files/entry_uses.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "bands/ascii_case.h"

namespace tavrimon::plans {

namespace {

struct KindWords {
  std::string_view words;  // the words that name the kind, '|' between them
  UseKind kind;
};

// In the order of their precedence where two words start at one place. A
// word is matched whole, or as the start of a longer one where it ends in
// '*'. "SSB" is the sideband amateurs work at the frequency (lower below
// 10 MHz), for the demodulator and the modulation alike.
constexpr std::array kUseKinds = {
    KindWords{"beacon*|ibp", {"beacons", "#00B8D4", "CW", "amateur", "cw"}},
    KindWords{"satel*|sarex|transponder*|up & downlink|eme|moonbounce",
              {"satellites and moonbounce", "#8E44AD", "SSB", "amateur", "ssb"}},
    KindWords{"atv", {"television", "#E91E63", "WFM", "amateur", ""}},
    KindWords{"sstv|fax*|image", {"image", "#FF6F00", "SSB", "amateur", "ssb"}},
    KindWords{"repeater*|nbfm|fm|simplex|channel",
              {"FM and repeaters", "#009688", "NFM", "amateur", "nfm"}},
    KindWords{"digi*|rtty|narrow*|data|afsk|fsk|psk*",
              {"digital modes", "#C62828", "USB", "amateur", "usb"}},
    KindWords{"packet", {"packet radio", "#6D4C41", "NFM", "amateur", "packet"}},
    KindWords{"all mode*|ms|fai|amateur|ham", {"all modes", "#F9A825", "SSB", "amateur", "ssb"}},
    KindWords{"phone|ssb", {"phone", "#2E7D32", "SSB", "amateur", "ssb"}},
    KindWords{"cw|telegraph*|morse", {"CW", "#1E56D0", "CW", "amateur", "cw"}},
    KindWords{"broadcast*", {"broadcast", "#1A237E", "AM", "broadcast", "am"}},
    KindWords{"aviation|air|airband|aero*", {"aviation", "#43A047", "AM", "aviation", "am"}},
    KindWords{"marine|maritime", {"marine", "#00ACC1", "NFM", "marine", "nfm"}},
    KindWords{"military", {"military", "#FDD835", "AM", "military", "am"}},
};

constexpr UseKind kOtherUse = {"other", "#78909C", "USB", "amateur", ""};

// A mode name as files write it, the demodulator it is tuned with, and its
// OpenWebRX modulation (from OpenWebRX's own list; empty where it has none).
struct ModeName {
  std::string_view name;
  std::string_view demodulator;
  std::string_view modulation;
};

constexpr std::array kModeNames = {
    ModeName{"am", "AM", "am"},          ModeName{"cw", "CW", "cw"},
    ModeName{"cw-l", "CW", "cw"},        ModeName{"cw-u", "CW", "cw"},
    ModeName{"cwl", "CW", "cw"},         ModeName{"cwu", "CW", "cw"},
    ModeName{"lsb", "LSB", "lsb"},       ModeName{"usb", "USB", "usb"},
    ModeName{"ssb", "SSB", "ssb"},       ModeName{"nfm", "NFM", "nfm"},
    ModeName{"fm", "NFM", "nfm"},        ModeName{"nbfm", "NFM", "nfm"},
    ModeName{"wfm", "WFM", "wfm"},       ModeName{"dsb", "DSB", ""},
    ModeName{"raw", "RAW", ""},          ModeName{"dmr", "NFM", "dmr"},
    ModeName{"dstar", "NFM", "dstar"},   ModeName{"d-star", "NFM", "dstar"},
    ModeName{"nxdn", "NFM", "nxdn"},     ModeName{"ysf", "NFM", "ysf"},
    ModeName{"c4fm", "NFM", "ysf"},      ModeName{"m17", "NFM", "m17"},
    ModeName{"freedv", "USB", "freedv"}, ModeName{"drm", "AM", "drm"},
    ModeName{"bpsk31", "USB", "bpsk31"}, ModeName{"psk31", "USB", "bpsk31"},
    ModeName{"bpsk63", "USB", "bpsk63"}, ModeName{"psk63", "USB", "bpsk63"},
    ModeName{"ft8", "USB", "ft8"},       ModeName{"ft4", "USB", "ft4"},
    ModeName{"jt65", "USB", "jt65"},     ModeName{"jt9", "USB", "jt9"},
    ModeName{"wspr", "USB", "wspr"},     ModeName{"fst4", "USB", "fst4"},
    ModeName{"fst4w", "USB", "fst4w"},   ModeName{"q65", "USB", "q65"},
    ModeName{"js8", "USB", "js8"},       ModeName{"js8call", "USB", "js8"},
    ModeName{"packet", "NFM", "packet"}, ModeName{"pocsag", "NFM", "pocsag"},
    ModeName{"rtty", "USB", ""},         ModeName{"digi", "USB", ""},
    ModeName{"data", "USB", ""},
};

// The modulations OpenWebRX+ adds to OpenWebRX's (its Modes table): kept
// where a file's own mode is one, as a file of OpenWebRX+ has them; OpenWebRX
// passes them over.
constexpr std::array<std::string_view, 41> kOpenwebrxPlusModulations = {
    "acars",       "adsb",     "ais",        "audio",     "cwdecoder", "cwskimmer",  "dab",
    "dsc",         "eas",      "fax",        "hdr",       "hdradio",   "hfdl",       "ism",
    "meshcom",     "meshcore", "meshtastic", "mfrtty170", "mfrtty450", "msk144",     "navtex",
    "p25",         "page",     "radel",      "radeu",     "rtty170",   "rtty450",    "rtty85",
    "rttyskimmer", "sam",      "selcall",    "sitorb",    "sstv",      "tetra",      "uat",
    "usbd",        "vdl2",     "wmbus",      "zvei",      "lora-aprs", "meteor-lrpt"};

// The step a demodulator is usually tuned in where a file gives none.
struct DemodulatorStep {
  std::string_view demodulator;
  Hertz stepHz;
};

constexpr std::array kDemodulatorSteps = {
    DemodulatorStep{"CW", 10},      DemodulatorStep{"USB", 100},     DemodulatorStep{"LSB", 100},
    DemodulatorStep{"DSB", 100},    DemodulatorStep{"RAW", 100},     DemodulatorStep{"AM", 5'000},
    DemodulatorStep{"NFM", 12'500}, DemodulatorStep{"WFM", 100'000},
};

// Phone below this frequency is on the lower sideband.
constexpr Hertz kLowerSidebandBelowHz = 10'000'000;

bool isWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && sameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Whether `word` (ending in '*' for a prefix) is matched at the start of `text`.
bool matchesWord(std::string_view text, std::string_view word) {
  const bool prefix = word.ends_with('*');
  if (prefix) word.remove_suffix(1);
  if (!startsWithIgnoringCase(text, word)) return false;
  return prefix || text.size() == word.size() || !isWordCharacter(text[word.size()]);
}

// Where the first of `words` starts a word of `text`, or text.size().
std::size_t firstWordAt(std::string_view text, std::string_view words) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (at > 0 && isWordCharacter(text[at - 1])) continue;
    std::string_view rest = words;
    while (!rest.empty()) {
      const std::size_t bar = rest.find('|');
      if (matchesWord(text.substr(at), rest.substr(0, bar))) return at;
      rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
    }
  }
  return text.size();
}

const ModeName* modeNamed(std::string_view name) {
  for (const ModeName& mode : kModeNames)
    if (sameIgnoringCase(name, mode.name)) return &mode;
  return nullptr;
}

// The first of `text`'s words (split at anything but letters, digits and
// '-') that is a mode name with an OpenWebRX modulation.
const ModeName* firstModeWord(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && !isWordCharacter(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && (isWordCharacter(text[end]) || text[end] == '-')) ++end;
    const ModeName* mode = modeNamed(text.substr(at, end - at));
    if (mode != nullptr && !mode->modulation.empty()) return mode;
    at = end;
  }
  return nullptr;
}

// "SSB" as the sideband at `hz`; any other name as it is.
std::string_view sidebandAt(std::string_view name, Hertz hz) {
  if (name == "SSB") return hz < kLowerSidebandBelowHz ? "LSB" : "USB";
  if (name == "ssb") return hz < kLowerSidebandBelowHz ? "lsb" : "usb";
  return name;
}

}  // namespace

const UseKind& useKindOf(std::string_view text) {
  const UseKind* found = &kOtherUse;
  std::size_t foundAt = text.size();
  for (const KindWords& row : kUseKinds) {
    const std::size_t at = firstWordAt(text, row.words);
    if (at < foundAt) found = &row.kind, foundAt = at;
  }
  return *found;
}

std::string_view demodulatorOf(const Segment& segment) {
  for (const std::string& mode : segment.modes)
    if (const ModeName* named = modeNamed(mode))
      return sidebandAt(named->demodulator, segment.lowerHz);
  return sidebandAt(useKindOf(segment.use).demodulator, segment.lowerHz);
}

std::string_view demodulatorOf(const SingleFrequency& single) {
  const ModeName* named = modeNamed(single.mode);
  if (named == nullptr) named = firstModeWord(single.use);
  return sidebandAt(named != nullptr ? named->demodulator : useKindOf(single.use).demodulator,
                    single.hz);
}

std::string_view colourOf(const Segment& segment) {
  return segment.colour.empty() ? useKindOf(segment.use).colour : segment.colour;
}

std::string_view colourOf(const SingleFrequency& single) {
  return useKindOf(single.use).colour;
}

Hertz usualStep(std::string_view demodulator) {
  for (const DemodulatorStep& row : kDemodulatorSteps)
    if (row.demodulator == demodulator) return row.stepHz;
  return 0;
}

std::string_view modulationOf(const SingleFrequency& single) {
  for (const std::string_view plus : kOpenwebrxPlusModulations)
    if (sameIgnoringCase(single.mode, plus)) return plus;
  const ModeName* named = modeNamed(single.mode);
  if (named == nullptr) named = firstModeWord(single.use);
  return sidebandAt(named != nullptr ? named->modulation : useKindOf(single.use).modulation,
                    single.hz);
}

std::string_view sdrppTypeOf(std::string_view text) {
  for (const KindWords& row : kUseKinds)
    if (sameIgnoringCase(text, row.kind.sdrppType)) return row.kind.sdrppType;
  return useKindOf(text).sdrppType;
}

}  // namespace tavrimon::plans
