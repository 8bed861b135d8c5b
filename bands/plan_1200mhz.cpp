// The IARU Region 1 plan for 1240 to 1300 MHz: one box-drawn table cut across
// three pages, then two pages of the plan's notes.
#include <span>
#include <string_view>

#include "bands/band_plans.h"
#include "console/screen/cp437.h"

namespace tavrimon {

namespace {

using std::span;

// The title and the single blank below it.
constexpr std::string_view kTitle = " -==IARU R1 1240-1300 MHz BAND PLAN==- "_cp437;
// A single space sent through line() after colour(10, 0), so the title's colours have ended before
// this row is printed; the notes pages use emptyLine() for their blanks instead.
constexpr std::string_view kTitleSpacer = " "_cp437;

// The table's top edge, its column heads and the rule below them.
constexpr std::string_view kTableHead[] = {
    "┌─────────────────────────────────────────────────────────────────────────────┐"_cp437,
    "│IARU Region 1 bandplan           Usage                                       │"_cp437,
    "├─────────┬───────────────────────────────────────────────────────────────────┤"_cp437,
};

// The first part of the table, two segments of all modes whose edges stand in
// a narrow left column beside their usage lines: 1240.000 to 1243.250 and
// 1243.250 to 1260.000, with a rule between them; then the rule that closes
// the narrow column.
constexpr std::string_view kAllModesTo1243[] = {
    "│1240.000 │            1240.000 1241.000  Digital communications              │"_cp437,
    "│1243.250 │            1242.025 1242.250  Repeater output, ch. RS1-RS10       │"_cp437,
};
// The label " ALL MODES  " takes 12 columns, the same width the usage rows leave blank after the
// narrow column, so it stands in that gap and serves the segments above and below the rule.
constexpr std::string_view kNarrowColumnRule =
    "├─────────┤ ALL MODES  ───────────────────────────────────────────────────────┤"_cp437;
// Channels run in 25 kHz steps from RS1 at 1242.025: RS28 is 27 steps up at 1242.700, RS29 is
// 1242.725 and RS50 is 1243.250. The third row has no edge to show, so its left cell is blank.
constexpr std::string_view kAllModesTo1260[] = {
    "│1243.250 │            1242.250 1242.700  Repeater output, ch. RS11-RS28      │"_cp437,
    "│1260.000 │            1242.725 1243.250  Packet radio duplex, ch. RS29-RS50  │"_cp437,
    "│         │            1258.150 1259.350  Repeater output, ch. R20-R68        │"_cp437,
};
// The tee pointing up must stay in column 11, below the one pointing down in kTableHead. This rule
// already divides the two parts, so no kSeparator follows it.
constexpr std::string_view kNarrowColumnEnd =
    "├─────────┴───────────────────────────────────────────────────────────────────┤"_cp437;

// The one-column part, one table per segment (its edges lead its first line)
// in the order listed; the separator is printed between them.
constexpr std::string_view kRowSeparator =
    "├─────────────────────────────────────────────────────────────────────────────┤"_cp437;
// An array even for one row, so that lines() and kTables take it directly, without the span(&x, 1)
// that the bare views need.
constexpr std::string_view kSatelliteService[] = {
    "│ 1260.000 1270.000            SATELLITE SERVICE                              │"_cp437,
};
// These inputs lie 28 MHz above the outputs of the same channels: RS1 is 1270.025 here and
// 1242.025 there, RS50 is 1271.250 and 1243.250.
constexpr std::string_view kAllModesTo1272[] = {
    "│ 1270.000  ALL MODES  1270.025 1270.700  Repeater input, ch. RS1-RS28        │"_cp437,
    "│ 1272.000             1270.725 1271.250  Packet Radio duplex, ch. RS29-RS50  │"_cp437,
};
// Last segment of page 1. Its separator is printed before the page break, so page 2 must not open
// with another.
constexpr std::string_view kAtv[] = {
    "│ 1272.000 1290.994            ATV                                            │"_cp437,
};
// RM19 is 19 steps of 25 kHz above RM0: 1291.000 + 0.475 = 1291.475. The segment's edges lie 6 kHz
// outside these two channels. The second row continues the first, so no rule comes between them.
constexpr std::string_view kNbfmRepeaterInput[] = {
    "│ 1290.994 1291.481  NBFM REPEATER INPUT, 25 kHz spacing, ch. RM0 (1291.000)  │"_cp437,
    "│                    - RM19 (1291.475)                                        │"_cp437,
};
// Fills the 13 kHz between its neighbours. Both edges are repeated from them, so a change to
// either neighbour has to be made here as well.
constexpr std::string_view kBlankAboveNbfmInput[] = {
    "│ 1291.481 1291.494       (blank)                                             │"_cp437,
};
// The second row exists to hold the upper edge. R20 to R68 is 48 steps of 25 kHz, or 1.2 MHz, and
// the inputs lie 35 MHz above the outputs in kAllModesTo1260: 1258.150 becomes 1293.150.
constexpr std::string_view kAllModesTo1296[] = {
    "│ 1291.494  ALL MODES   1293.150 1294.350  Repeater input, ch. R20-R68        │"_cp437,
    "│ 1296.000                                                                    │"_cp437,
};
// The mark (a) belongs to the footnote numbered 1 on the notes pages; in the same way (b) belongs
// to 2 and (c) to 3.
constexpr std::string_view kTelegraphy[] = {
    "│ 1296.000 1296.150  TELEGRAPHY (a)       1296.000 1296.025  Moonbounce       │"_cp437,
};
// Six usage entries in nine rows, because three of them wrap. The edges stand in the first two
// rows. It ends page 2 without a separator; page 3 prints that one first.
constexpr std::string_view kTelegraphyAndSsb[] = {
    "│ 1296.150           TELEGRAPHY/SSB       1296.200  Narrow-band centre of     │"_cp437,
    "│ 1296.800                                activity                            │"_cp437,
    "│                                         1296.400 1296.600 Linear transponder│"_cp437,
    "│                                         input                               │"_cp437,
    "│                                         1296.500  SSTV                      │"_cp437,
    "│                                         1296.600  RTTY                      │"_cp437,
    "│                                         1296.700  FAX                       │"_cp437,
    "│                                         1296.600 1296.800 Linear transponder│"_cp437,
    "│                                         output                              │"_cp437,
};
// The upper edge has four decimals, which pushes the text one column right of that in the NBFM
// rows; the padding before the right border is what keeps the row at full width.
constexpr std::string_view kBeaconsExclusive[] = {
    "│ 1296.800 1296.9875  BEACONS EXCLUSIVE (b)                                   │"_cp437,
};
// Covers 6.5 kHz, from the upper edge of the beacons to the lower edge of the repeater outputs.
constexpr std::string_view kBlankAboveBeacons[] = {
    "│ 1296.9875 1296.994      (blank)                                             │"_cp437,
};
constexpr std::string_view kNbfmRepeaterOutput[] = {
    "│ 1296.994 1297.481  NBFM REPEATER OUTPUT, ch. RM0 - RM19                     │"_cp437,
};
constexpr std::string_view kBlankAboveNbfmOutput[] = {
    "│ 1297.491 1297.494       (blank)                                             │"_cp437,
};
// The segment is 487 kHz wide, like the repeater input: 19 steps of 25 kHz between 20 channels
// make 475, plus 6 at either end.
constexpr std::string_view kNbfmSimplex[] = {
    "│ 1297.494 1297.981  NBFM SIMPLEX, ch. SM20 -- SM39 (c)  1297.500  NBFM       │"_cp437,
    "│                    activity centre                                          │"_cp437,
};
// RS29 to RS40 is 11 steps of 25 kHz: 1298.725 + 0.275 = 1299.000. Wrapped entries continue below
// their text, not below their frequencies. The bottom edge follows directly, in place of a
// separator.
constexpr std::string_view kAllModesTo1300[] = {
    "│ 1297.981 1300.00  ALL MODES     1298.025-1298.500  Repeater output channel  │"_cp437,
    "│                                                    freqs, ch. RS1-RS28      │"_cp437,
    "│                                 1298.500 1300.000  Digital communications   │"_cp437,
    "│                                 1298.725 1299.000  Packet-Radio duplex      │"_cp437,
    "│                                                    ch. freqs, ch. RS29-RS40 │"_cp437,
};
// Table rows are 79 columns wide, borders included. Count characters when editing, not source
// bytes: a box character is one byte in CP437 but three in UTF-8.
constexpr std::string_view kBottomEdge =
    "└─────────────────────────────────────────────────────────────────────────────┘"_cp437;

// The notes' title and headings.
constexpr std::string_view kNotesTitle = " -==NOTES ON THE 1240-1300 MHz BAND PLAN==- "_cp437;
// Headings are bare views, so they are printed with line() and get a kTables entry of their own,
// apart from the text below them.
constexpr std::string_view kBandplanHeading = "1. IARU REGION 1 BANDPLAN"_cp437;
// Followed by two empty lines in kScreen, where the other headings have one.
constexpr std::string_view kFootnotesHeading = "1.1. Footnotes"_cp437;
// Printed directly below the last row of kSimplexFootnote, with no empty line between them.
constexpr std::string_view kUsageHeading = "2. USAGE"_cp437;
// Comes after the text of section 2, with an empty line on either side.
constexpr std::string_view kGeneralHeading = "2.1. General"_cp437;

// The notes, one table per block of text lines. The three footnotes open with
// their indented number.
constexpr std::string_view kStatusNote[] = {
    "These notes form part of the IARU Region 1 band plan for 1240-1300 MHz,",
    "which was first adopted at the Region 1 conference of 1987.",
    "Member societies are asked to promote the plan and its notes firmly among",
    "their members.",
};
// The note texts go without the _cp437 suffix because they are plain ASCII, which has the same
// codes in CP437. A line that gains a box character or a sign such as ± needs the suffix.
constexpr std::string_view kNbfmReferenceNote[] = {
    "The NBFM standards are set out in a separate section of the full band plan.",
};
// The range repeats the edges of kTelegraphy, so the two must change together.
constexpr std::string_view kTelegraphyFootnote[] = {
    "    1. Telegraphy may be used throughout the narrow-band DX section, and",
    "1296.000 to 1296.150 MHz may be used by telegraphy only.",
};
// Follows the first footnote without a gap and ends the first notes page; the third footnote opens
// the next.
constexpr std::string_view kBeaconFootnote[] = {
    "    2. Beacons with an ERP of more than 50 W receive their frequencies from",
    "the IARU Region 1 beacon coordinator; see the section of the full band plan",
    "that deals with beacons.",
};
// Opens the second notes page, where no colour step comes before it, so it depends on the colour
// set on the page before.
constexpr std::string_view kSimplexFootnote[] = {
    "    3. In countries that have no amateur allocation between 1298 and",
    "1300 MHz, digital communications may also be carried in the NBFM SIMPLEX",
    "segment.",
};
// Line breaks are set by hand. The longest row has 77 characters, which keeps it within the 79
// columns of the table.
constexpr std::string_view kUsageNote[] = {
    "The entries of the Usage column are conventions agreed upon for the",
    "convenience of operators, and all operators are asked to respect them.",
    "Such an entry reserves no frequency for anyone: no station or group of",
    "stations can claim a frequency for its own exclusive use because it is listed",
    "in that column.",
};
// The range is the upper part of the kTelegraphyAndSsb segment. After this note the screen ends
// with pause(), not pauseClear(), so the text is not cleared by these steps.
constexpr std::string_view kContestNote[] = {
    "During contests and band openings, local narrow-band traffic should move to",
    "the segment 1296.500 to 1296.800 MHz.",
};

using steps::emptyLine;
using steps::line;
using steps::lines;

// The separator between the segments of the one-column part of the table.
constexpr Step kSeparator = line(kRowSeparator);

// Laid out by hand: each source row holds the steps of one stretch of the page.
// clang-format off
constexpr Step kScreen[] = {
    // Table page 1: title, top edge, the first part and the first segments below it.
    steps::clear(),
    steps::colour(15, 5), line(kTitle),
    steps::colour(10, 0), line(kTitleSpacer), lines(kTableHead),
    lines(kAllModesTo1243), line(kNarrowColumnRule), lines(kAllModesTo1260), line(kNarrowColumnEnd),
    lines(kSatelliteService), kSeparator, lines(kAllModesTo1272), kSeparator, lines(kAtv), kSeparator,
    steps::pauseClear(),

    // Table page 2: goes on without a top edge, stops before a separator.
    lines(kNbfmRepeaterInput), kSeparator, lines(kBlankAboveNbfmInput), kSeparator,
    lines(kAllModesTo1296), kSeparator, lines(kTelegraphy), kSeparator, lines(kTelegraphyAndSsb),
    steps::pauseClear(),

    // Table page 3: the rest of the table down to its bottom edge.
    kSeparator, lines(kBeaconsExclusive), kSeparator, lines(kBlankAboveBeacons), kSeparator,
    lines(kNbfmRepeaterOutput), kSeparator, lines(kBlankAboveNbfmOutput), kSeparator,
    lines(kNbfmSimplex), kSeparator, lines(kAllModesTo1300), line(kBottomEdge),
    steps::pauseClear(),

    // Notes page 1; the second notes page keeps 11 on 0.
    steps::colour(15, 5), line(kNotesTitle),
    steps::colour(11, 0), emptyLine(), line(kBandplanHeading), emptyLine(), lines(kStatusNote),
    emptyLine(), lines(kNbfmReferenceNote), emptyLine(),
    line(kFootnotesHeading), emptyLine(), emptyLine(), lines(kTelegraphyFootnote), lines(kBeaconFootnote),
    steps::pauseClear(),

    // Notes page 2.
    lines(kSimplexFootnote), line(kUsageHeading), emptyLine(), lines(kUsageNote), emptyLine(),
    line(kGeneralHeading), emptyLine(), lines(kContestNote),
    steps::pause(),
};
// clang-format on

constexpr plans::NamedTable kTables[] = {
    {"1200 MHz plan, title", plans::TableRole::Title, span(&kTitle, 1)},
    {"1200 MHz plan, head", plans::TableRole::Table, kTableHead},
    {"1200 MHz plan, all modes to 1243.250", plans::TableRole::Table, kAllModesTo1243},
    {"1200 MHz plan, narrow column rule", plans::TableRole::Table, span(&kNarrowColumnRule, 1)},
    {"1200 MHz plan, all modes to 1260.000", plans::TableRole::Table, kAllModesTo1260},
    {"1200 MHz plan, narrow column end", plans::TableRole::Table, span(&kNarrowColumnEnd, 1)},
    {"1200 MHz plan, row separator", plans::TableRole::Table, span(&kRowSeparator, 1)},
    {"1200 MHz plan, satellite service", plans::TableRole::Table, kSatelliteService},
    {"1200 MHz plan, all modes to 1272.000", plans::TableRole::Table, kAllModesTo1272},
    {"1200 MHz plan, ATV", plans::TableRole::Table, kAtv},
    {"1200 MHz plan, NBFM repeater input", plans::TableRole::Table, kNbfmRepeaterInput},
    {"1200 MHz plan, blank above NBFM input", plans::TableRole::Table, kBlankAboveNbfmInput},
    {"1200 MHz plan, all modes to 1296.000", plans::TableRole::Table, kAllModesTo1296},
    {"1200 MHz plan, telegraphy", plans::TableRole::Table, kTelegraphy},
    {"1200 MHz plan, telegraphy and SSB", plans::TableRole::Table, kTelegraphyAndSsb},
    {"1200 MHz plan, beacons exclusive", plans::TableRole::Table, kBeaconsExclusive},
    {"1200 MHz plan, blank above beacons", plans::TableRole::Table, kBlankAboveBeacons},
    {"1200 MHz plan, NBFM repeater output", plans::TableRole::Table, kNbfmRepeaterOutput},
    {"1200 MHz plan, blank above NBFM output", plans::TableRole::Table, kBlankAboveNbfmOutput},
    {"1200 MHz plan, NBFM simplex", plans::TableRole::Table, kNbfmSimplex},
    {"1200 MHz plan, all modes to 1300", plans::TableRole::Table, kAllModesTo1300},
    {"1200 MHz plan, bottom edge", plans::TableRole::Table, span(&kBottomEdge, 1)},
    {"1200 MHz plan, notes title", plans::TableRole::NotesTitle, span(&kNotesTitle, 1)},
    {"1200 MHz plan, band plan heading", plans::TableRole::NoteHeading, span(&kBandplanHeading, 1)},
    {"1200 MHz plan, footnotes heading", plans::TableRole::NoteHeading,
     span(&kFootnotesHeading, 1)},
    {"1200 MHz plan, usage heading", plans::TableRole::NoteHeading, span(&kUsageHeading, 1)},
    {"1200 MHz plan, general heading", plans::TableRole::NoteHeading, span(&kGeneralHeading, 1)},
    {"1200 MHz plan, status note", plans::TableRole::NoteText, kStatusNote},
    {"1200 MHz plan, NBFM reference note", plans::TableRole::NoteText, kNbfmReferenceNote},
    {"1200 MHz plan, telegraphy footnote", plans::TableRole::NoteText, kTelegraphyFootnote},
    {"1200 MHz plan, beacon footnote", plans::TableRole::NoteText, kBeaconFootnote},
    {"1200 MHz plan, simplex footnote", plans::TableRole::NoteText, kSimplexFootnote},
    {"1200 MHz plan, usage note", plans::TableRole::NoteText, kUsageNote},
    {"1200 MHz plan, contest note", plans::TableRole::NoteText, kContestNote},
};

}  // namespace

// The one name this file gives to the rest of the program. A const at namespace scope is local to
// its file by default, hence the extern. Both arrays have static storage, so references to them
// stay valid for the whole run. A new segment needs its array, a place in kScreen with its
// separator, and an entry in kTables.
extern const PlanScreen k1200MHzPlanScreen = {kScreen, kTables};

}  // namespace tavrimon
