/*
 * Turns the wording of a segment's use into the set of mode classes it allows. A segment that
 * names its modes is judged by them; otherwise a built-in plan's segment is looked up by its use
 * in a constant table, and a plan file's gets no answer. The result has three kinds that callers
 * must keep apart: a set with classes in it, an empty set, which says that no emission belongs
 * there, and no value, which says that nothing is known. The lookup compares the text exactly, so
 * the table has to follow the use strings the plan readers produce, letter for letter.
 */
#include "bands/plan_uses.h"

#include <array>
#include <initializer_list>

namespace tavrimon::plans {

namespace {

// The table below is constexpr, so this has to run at compile time, along with the calls it makes.
// What with returns must be assigned back, or the class would be lost.
constexpr ModeClasses classes(std::initializer_list<ModeClass> list) {
  ModeClasses set;
  for (ModeClass c : list) set = set.with(c);
  return set;
}

using enum ModeClass;

// Beacons' segments: no emission of an operator's belongs there.
constexpr ModeClasses kNoMode{};

// One row of the table. The array's size is written out, so it must change with the rows: a row
// too many does not compile, while a size too large fills up with rows of empty use and no
// classes.
struct UseClasses {
  std::string_view use;
  // No value where the wording says nothing of modes, as for "(blank)"; kNoMode where it does say,
  // and allows none, as for "Beacons".
  std::optional<ModeClasses> classes;
};

// Every use the built-in plans give a segment, as the screens spell it, and
// the classes it stands for: a phone segment of these plans admits AM too;
// satellite and transponder segments, all modes; EME, the narrow ones.
// clang-format off
constexpr std::array<UseClasses, 76> kUseClasses = {{
    {"(blank)", std::nullopt},
    {"ALL MODE", kAllModeClasses},
    {"ALL MODES", kAllModeClasses},
    {"All mode", kAllModeClasses},
    {"All modes", kAllModeClasses},
    {"ATV", classes({Image})},
    {"All narrow band modes SSB, CW, ect.", classes({Cw, Phone, Data})},
    {"All narrow band modes ect. SSB, CW", classes({Cw, Phone, Data})},
    {"BEACONS EXCLUSIVE (b)", kNoMode},
    {"Beacons", kNoMode},
    {"Continuous-duty IBP", kNoMode},
    {"IBP", kNoMode},
    {"Regional time shared IBP", kNoMode},
    {"World wide time shared IBP", kNoMode},
    {"CW", classes({Cw})},
    {"CW, Contest preferred segment CW", classes({Cw})},
    {"Intercontinental DX CW", classes({Cw})},
    {"TELEGRAPHY (a)", classes({Cw})},
    {"CW & SSB", classes({Cw, Phone})},
    {"TELEGRAPHY/SSB", classes({Cw, Phone})},
    {"Digimode (NBFM packet), Phone, CW", classes({Data, Phone, Am, Cw})},
    {"Digimode (Packet preferred), CW", classes({Data, Cw})},
    {"Digimode (non-automatic packet preferred), CW", classes({Data, Cw})},
    {"Digimode (packet preferred), CW", classes({Data, Cw})},
    {"Digimode (store and forward preferred), Phone, CW", classes({Data, Phone, Am, Cw})},
    {"Digimode except packet, CW", classes({Data, Cw})},
    {"Digimode except packet, Phone, CW", classes({Data, Phone, Am, Cw})},
    {"Digimode except packet, SSTV, FAX, CW", classes({Data, Image, Cw})},
    {"Digimode except packet, SSTV, FAX, Phone, CW", classes({Data, Image, Phone, Am, Cw})},
    {"Digimode, CW", classes({Data, Cw})},
    {"Digital", classes({Data})},
    {"Digital com. forward", classes({Data})},
    {"Digital communications", classes({Data})},
    {"EME", classes({Cw, Phone, Data})},
    {"Moonbounce", classes({Cw, Phone, Data})},
    {"FM", classes({Fm})},
    {"FM NB 12.5 KHz ch.", classes({Fm})},
    {"FM Simplex 12.5 KHz ch.", classes({Fm})},
    {"FM Packet radio 25 KHz", classes({Data})},
    {"Intercontinental DX Phone, CW", classes({Phone, Am, Cw})},
    {"Intercontinental SSB calling frequency", classes({Phone})},
    {"Linear transponder input", kAllModeClasses},
    {"Linear transponder output", kAllModeClasses},
    {"Liniar transponder input", kAllModeClasses},
    {"Liniar transponder output", kAllModeClasses},
    {"NBFM REPEATER INPUT, 25 kHz spacing, ch. RM0 (1291.000) - RM19 (1291.475)", classes({Fm})},
    {"NBFM REPEATER OUTPUT, ch. RM0 - RM19", classes({Fm})},
    {"NBFM SIMPLEX, ch. SM20 -- SM39 (c)", classes({Fm})},
    {"Packet Radio duplex, ch. RS29-RS50", classes({Data})},
    {"Packet radio", classes({Data})},
    {"Packet radio duplex, ch. RS29-RS50", classes({Data})},
    {"Packet-Radio duplex ch. freqs, ch. RS29-RS40", classes({Data})},
    {"Phone, CW", classes({Phone, Am, Cw})},
    {"Phone, Contest preferred segment Phone, CW", classes({Phone, Am, Cw})},
    {"Phone, Contest preferred segment phone, CW", classes({Phone, Am, Cw})},
    {"Phone, Digimode, CW", classes({Phone, Am, Data, Cw})},
    {"Repeater in 12.5 KHz ch.", classes({Fm})},
    {"Repeater in 25 KHz ch.", classes({Fm})},
    {"Repeater input", classes({Fm})},
    {"Repeater input, ch. R20-R68", classes({Fm})},
    {"Repeater input, ch. RS1-RS28", classes({Fm})},
    {"Repeater out 12.5 KHz ch.", classes({Fm})},
    {"Repeater out 25 KHz ch.", classes({Fm})},
    {"Repeater output", classes({Fm})},
    {"Repeater output channel freqs, ch. RS1-RS28", classes({Fm})},
    {"Repeater output, ch. R20-R68", classes({Fm})},
    {"Repeater output, ch. RS1-RS10", classes({Fm})},
    {"Repeater output, ch. RS11-RS28", classes({Fm})},
    {"Repeaters & Digital", classes({Fm, Data})},
    {"SATELLITE SERVICE", kAllModeClasses},
    {"Satelite", kAllModeClasses},
    {"Satellite down-link", kAllModeClasses},
    {"Up & downlink", kAllModeClasses},
    {"SSB", classes({Phone})},
    {"SSTV & FAX, Phone, CW", classes({Image, Phone, Am, Cw})},
    {"Sub-regional band", kAllModeClasses},
}};
// clang-format on

}  // namespace

std::optional<ModeClasses> classesOfUse(std::string_view use) {
  for (const UseClasses& row : kUseClasses) {
    // Case, blanks and misspellings count, which is why "ALL MODES" and "All modes" have rows of
    // their own, as do "Linear" and "Liniar". A use whose spelling is changed in a screen's text
    // falls through to no value, without an error, until its row is changed too.
    if (row.use == use) return row.classes;
  }
  return std::nullopt;
}

std::optional<ModeClasses> segmentModeClasses(const Plan& plan, const Segment& segment) {
  // Named modes come first whatever the plan's origin, and the use is then not looked at.
  if (!segment.modes.empty()) return classesOfModeNames(segment.modes);
  // Only built-in plans go to the table, since its meanings are those of their screens: "SSB" in a
  // plan file that names no modes gives no value, though the table has a row for it.
  if (plan.origin.builtIn()) return classesOfUse(segment.use);
  return std::nullopt;
}

}  // namespace tavrimon::plans
