// The IARU Region 1 plan for 1240 to 1300 MHz: one box-drawn table cut across
// three pages, then two pages of the plan's notes.
#include <cstddef>
#include <string_view>

#include "bands/band_plans.h"
#include "console/screen/cp437.h"

namespace tavrimon {

namespace {

// The title, the table's lines and the notes' title and headings, in the
// order they are listed; entry n is line n. Entry 14, the separator between
// the rows of the one-column part, is printed wherever a row ends.
constexpr std::string_view kPlanLines[] = {
    // Title and a single blank.
    " -==IARU R1 1240-1300 MHz BAND PLAN==- "_cp437,
    " "_cp437,
    // Top edge, column heads and the first block with its narrow left column.
    "┌─────────────────────────────────────────────────────────────────────────────┐"_cp437,
    "│IARU Region 1 bandplan           Usage                                       │"_cp437,
    "├─────────┬───────────────────────────────────────────────────────────────────┤"_cp437,
    "│1240.000 │            1240.000 1241.000  Digital communications              │"_cp437,
    "│1243.250 │            1242.025 1242.250  Repeater output, ch. RS1-RS10       │"_cp437,
    "├─────────┤ ALL MODES  ───────────────────────────────────────────────────────┤"_cp437,
    "│1243.250 │            1242.250 1242.700  Repeater output, ch. RS11-RS28      │"_cp437,
    "│1260.000 │            1242.725 1243.250  Packet radio duplex, ch. RS29-RS50  │"_cp437,
    "│         │            1258.150 1259.350  Repeater output, ch. R20-R68        │"_cp437,
    "├─────────┴───────────────────────────────────────────────────────────────────┤"_cp437,
    // The one-column part; the separator is printed between its rows.
    "│ 1260.000 1270.000            SATELLITE SERVICE                              │"_cp437,
    "├─────────────────────────────────────────────────────────────────────────────┤"_cp437,
    "│ 1270.000  ALL MODES  1270.025 1270.700  Repeater input, ch. RS1-RS28        │"_cp437,
    "│ 1272.000             1270.725 1271.250  Packet Radio duplex, ch. RS29-RS50  │"_cp437,
    "│ 1272.000 1290.994            ATV                                            │"_cp437,
    "│ 1290.994 1291.481  NBFM REPEATER INPUT, 25 kHz spacing, ch. RM0 (1291.000)  │"_cp437,
    "│                    - RM19 (1291.475)                                        │"_cp437,
    "│ 1291.481 1291.494       (blank)                                             │"_cp437,
    "│ 1291.494  ALL MODES   1293.150 1294.350  Repeater input, ch. R20-R68        │"_cp437,
    "│ 1296.000                                                                    │"_cp437,
    "│ 1296.000 1296.150  TELEGRAPHY (a)       1296.000 1296.025  Moonbounce       │"_cp437,
    "│ 1296.150           TELEGRAPHY/SSB       1296.200  Narrow-band centre of     │"_cp437,
    "│ 1296.800                                activity                            │"_cp437,
    "│                                         1296.400 1296.600 Linear transponder│"_cp437,
    "│                                         input                               │"_cp437,
    "│                                         1296.500  SSTV                      │"_cp437,
    "│                                         1296.600  RTTY                      │"_cp437,
    "│                                         1296.700  FAX                       │"_cp437,
    "│                                         1296.600 1296.800 Linear transponder│"_cp437,
    "│                                         output                              │"_cp437,
    "│ 1296.800 1296.9875  BEACONS EXCLUSIVE (b)                                   │"_cp437,
    "│ 1296.9875 1296.994      (blank)                                             │"_cp437,
    "│ 1296.994 1297.481  NBFM REPEATER OUTPUT, ch. RM0 - RM19                     │"_cp437,
    "│ 1297.491 1297.494       (blank)                                             │"_cp437,
    "│ 1297.494 1297.981  NBFM SIMPLEX, ch. SM20 -- SM39 (c)  1297.500  NBFM       │"_cp437,
    "│                    activity centre                                          │"_cp437,
    "│ 1297.981 1300.00  ALL MODES     1298.025-1298.500  Repeater output channel  │"_cp437,
    "│                                                    freqs, ch. RS1-RS28      │"_cp437,
    "│                                 1298.500 1300.000  Digital communications   │"_cp437,
    "│                                 1298.725 1299.000  Packet-Radio duplex      │"_cp437,
    "│                                                    ch. freqs, ch. RS29-RS40 │"_cp437,
    // Bottom edge.
    "└─────────────────────────────────────────────────────────────────────────────┘"_cp437,
    // Notes title and headings.
    " -==NOTES ON THE 1240-1300 MHz BAND PLAN==- "_cp437,
    "1. IARU REGION 1 BANDPLAN"_cp437,
    "1.1. Footnotes"_cp437,
    "2. USAGE"_cp437,
    "2.1. General"_cp437,
};

// The notes, one table per block of text lines. The three footnotes open with
// their indented number.
constexpr std::string_view kStatusNote[] = {
    "These notes are part of the IARU Region 1 band plan for 1240-1300 MHz, first",
    "adopted at the Region 1 conference of 1987. Member societies are asked to",
    "promote the plan and its notes firmly among their members, so that the band",
    "can be shared efficiently by all its users.",
};
constexpr std::string_view kNbfmReferenceNote[] = {
    "The NBFM standards are set out in a separate section of the full band plan.",
};
constexpr std::string_view kTelegraphyFootnote[] = {
    "    1. Telegraphy may be used throughout the narrow-band DX section, and",
    "1296.000 to 1296.150 MHz is reserved for telegraphy alone.",
};
constexpr std::string_view kBeaconFootnote[] = {
    "    2. Beacons with an ERP of more than 50 W receive their frequencies from",
    "the IARU Region 1 beacon coordinator; see the section of the full band plan",
    "that deals with beacons.",
};
constexpr std::string_view kSimplexFootnote[] = {
    "    3. In countries that have no amateur allocation between 1298 and",
    "1300 MHz, digital communications may also be carried in the FM simplex",
    "segment.",
};
constexpr std::string_view kUsageNote[] = {
    "The entries of the Usage column are conventions agreed upon for the",
    "convenience of operators, and all operators are asked to respect them.",
    "Such an entry reserves no frequency for anyone: no station, group or service",
    "can claim a frequency for its own exclusive use because it is listed in that",
    "column.",
};
constexpr std::string_view kContestNote[] = {
    "During contests and band openings, local narrow-band traffic should move to",
    "the segment 1296.500 to 1296.800 MHz.",
};

constexpr Step planLine(std::size_t n) {
  return steps::lines(kPlanLines, n, n);
}
constexpr Step planLines(std::size_t first, std::size_t last) {
  return steps::lines(kPlanLines, first, last);
}

// The separator between the rows of the one-column part of the table.
constexpr Step kSeparator = planLine(14);

using steps::emptyLine;

// Laid out by hand: each source row holds the steps of one stretch of the page.
// clang-format off
constexpr Step kScreen[] = {
    // Table page 1: title, top edge, the first block and the first rows below it.
    steps::clear(),
    steps::colour(15, 5), planLine(1),
    steps::colour(10, 0), planLines(2, 16), kSeparator, planLine(17), kSeparator,
    steps::pauseClear(),

    // Table page 2: goes on without a top edge, stops before a separator.
    planLines(18, 19), kSeparator, planLine(20), kSeparator, planLines(21, 22), kSeparator,
    planLine(23), kSeparator, planLines(24, 32),
    steps::pauseClear(),

    // Table page 3: the rest of the table down to its bottom edge.
    kSeparator, planLine(33), kSeparator, planLine(34), kSeparator, planLine(35), kSeparator,
    planLine(36), kSeparator, planLines(37, 38), kSeparator, planLines(39, 44),
    steps::pauseClear(),

    // Notes page 1; the second notes page keeps 11 on 0.
    steps::colour(15, 5), planLine(45),
    steps::colour(11, 0), emptyLine(), planLine(46), emptyLine(), steps::lines(kStatusNote),
    emptyLine(), steps::lines(kNbfmReferenceNote), emptyLine(),
    planLine(47), emptyLine(), emptyLine(), steps::lines(kTelegraphyFootnote), steps::lines(kBeaconFootnote),
    steps::pauseClear(),

    // Notes page 2.
    steps::lines(kSimplexFootnote), planLine(48), emptyLine(), steps::lines(kUsageNote), emptyLine(),
    planLine(49), emptyLine(), steps::lines(kContestNote),
    steps::pause(),
};
// clang-format on

}  // namespace

std::span<const Step> band1200MHzPlan() {
  return kScreen;
}

}  // namespace tavrimon
