// The IARU Region 1 HF band plan (1996): five table pages of one or two bands
// each, then five pages of the plan's explanatory notes.
#include <span>
#include <string_view>

#include "bands/band_plans.h"
#include "console/screen/cp437.h"

namespace tavrimon {

namespace {

using std::span;

// The title, the subtitle and the column heads of the first page; the rule
// is printed above and below the heads.
constexpr std::string_view kTitle =
    " I A R U    R E G I O N    1    H F    B A N D    P L A N "_cp437;
// Goes into kTables under the Edition role, so this text serves both the screen and the plan's
// edition. Rewording it changes both.
constexpr std::string_view kSubtitle = "       (as adopted at the 1996 General Conference)"_cp437;
// Has no entry in kTables, as it is only drawn and carries no data.
constexpr std::string_view kRule =
    "──────────────────────────────────────────────────────────"_cp437;
// The second line gives the unit of all the numbers in the band tables below: 1810 there stands
// for 1,810,000 Hz in the plan data.
constexpr std::string_view kColumnHeads[] = {
    " FREQUENCY SEGMENT      T Y P E    O F    E M I S S I O N"_cp437,
    "       (KHZ)"_cp437,
};

// Each band's heading and then its table of segment lines, one line a
// segment: "lower  -  upper           use" (a calling frequency has no upper).
constexpr std::string_view k1800kHzHeading = " 1.8  MHz Band "_cp437;
// Each row starts where the one before it ends, and lookUp counts both edges as inside. At 1840
// kHz it therefore finds two segments, each 2 kHz wide, and puts the upper one, 1840-1842, before
// 1838-1840.
constexpr std::string_view k1800kHz[] = {
    " 1810  -  1838           CW"_cp437,
    " 1838  -  1840           Digimode except packet, CW"_cp437,
    " 1840  -  1842           Digimode except packet, Phone, CW"_cp437,
    " 1842  -  2000           Phone, CW"_cp437,
};
constexpr std::string_view k3500kHzHeading = " 3.5  MHz Band "_cp437;
// These rows overlap and are not a partition of the band. A lookup at 3735 kHz finds three of them
// and orders them by width: 3730-3740 (10 kHz), 3700-3800 (100 kHz), then 3650-3775 (125 kHz). The
// order here is only the printed one, by lower edge.
constexpr std::string_view k3500kHz[] = {
    " 3500  -  3510           Intercontinental DX CW"_cp437,
    " 3500  -  3560           CW, Contest preferred segment CW"_cp437,
    " 3560  -  3580           CW"_cp437,
    " 3580  -  3590           Digimode, CW"_cp437,
    " 3590  -  3600           Digimode (Packet preferred), CW"_cp437,
    " 3600  -  3620           Phone, Digimode, CW"_cp437,
    " 3600  -  3650           Phone, Contest preferred segment Phone, CW"_cp437,
    " 3650  -  3775           Phone, CW"_cp437,
    " 3700  -  3800           Phone, Contest preferred segment phone, CW"_cp437,
    " 3730  -  3740           SSTV & FAX, Phone, CW"_cp437,
    " 3775  -  3800           Intercontinental DX Phone, CW"_cp437,
};
// The blanks after the number pad it so that MHz starts in the same column in every band heading,
// whether the number is 7, 10 or 1.8.
constexpr std::string_view k7MHzHeading = " 7    MHz Band "_cp437;
// The two middle rows differ only in Phone, which starts at 7040. On that frequency both apply,
// and lookUp gives the upper row first.
constexpr std::string_view k7MHz[] = {
    " 7000  -  7035           CW"_cp437,
    " 7035  -  7040           Digimode except packet, SSTV, FAX, CW"_cp437,
    " 7040  -  7045           Digimode except packet, SSTV, FAX, Phone, CW"_cp437,
    " 7045  -  7100           Phone, CW"_cp437,
};
constexpr std::string_view k10MHzHeading = " 10   MHz Band "_cp437;
// Five-digit frequencies take one blank on each side of the dash where four-digit ones take two.
// Both forms fill 14 characters, so the use starts in the same column in all the tables.
constexpr std::string_view k10MHz[] = {
    " 10100 - 10140           CW"_cp437,
    " 10140 - 10150           Digimode except packet, CW"_cp437,
};
constexpr std::string_view k14MHzHeading = " 14   MHz Band "_cp437;
// The first two rows both start at 14000, and the wider is printed first. lookUp turns them round:
// at 14030 kHz the contest segment of 60 kHz comes before the CW segment of 70 kHz. The row for
// 14230 lies inside 14125-14300, so a lookup there gives the single frequency and also the segment
// around it.
constexpr std::string_view k14MHz[] = {
    " 14000 - 14070           CW"_cp437,
    " 14000 - 14060           CW, Contest preferred segment CW"_cp437,
    " 14070 - 14089           Digimode, CW"_cp437,
    " 14089 - 14099           Digimode (non-automatic packet preferred), CW"_cp437,
    " 14099 - 14101           IBP "_cp437,
    " 14101 - 14112           Digimode (store and forward preferred), Phone, CW"_cp437,
    " 14112 - 14125           Phone, CW"_cp437,
    " 14125 - 14300           Phone, Contest preferred segment Phone, CW"_cp437,
    " 14230                   Calling frequency SSTV & FAX"_cp437,
    " 14300 - 14350           Phone, CW"_cp437,
};
// On this page the blank line after the heading is printed before the colour goes back to 10 on 0;
// on the other table pages it comes after the change.
constexpr std::string_view k18MHzHeading = " 18   MHz Band "_cp437;
// Shows the shared edge rule of lookUp. At 18111 kHz the beacon row, 2 kHz wide, ends and the
// phone row, 57 kHz wide, starts. Both rank as 2 kHz wide, and then the one above goes first, so
// 18111-18168 precedes 18109-18111. Sorting by plain width would turn them round.
constexpr std::string_view k18MHz[] = {
    " 18068 - 18100           CW"_cp437,
    " 18100 - 18109           Digimode, CW"_cp437,
    " 18109 - 18111           IBP"_cp437,
    " 18111 - 18168           Phone, CW"_cp437,
};
constexpr std::string_view k21MHzHeading = " 21   MHz Band "_cp437;
// The calling frequency stands after the segment that holds it, 21151-21450, and repeats the
// 21.340 MHz of kSstvFaxNote. A change to one has to be made in the other.
constexpr std::string_view k21MHz[] = {
    " 21000 - 21080           CW"_cp437,
    " 21080 - 21100           Digimode, CW"_cp437,
    " 21100 - 21120           Digimode (packet preferred), CW"_cp437,
    " 21120 - 21149           CW"_cp437,
    " 21149 - 21151           IBP"_cp437,
    " 21151 - 21450           Phone, CW"_cp437,
    " 21340                   Calling frequency SSTV & FAX"_cp437,
};
constexpr std::string_view k24MHzHeading = " 24   MHz Band "_cp437;
constexpr std::string_view k24MHz[] = {
    " 24890 - 24920           CW"_cp437,
    " 24920 - 24929           Digimode, CW"_cp437,
    " 24921 - 24931           IBP"_cp437,
    " 24931 - 24990           Phone, CW"_cp437,
};
// Shares the last table page with 24 MHz. Two headings, 16 rows and three blank lines make 21
// lines before the pause, so a few more rows would push the top of the page off a 25-line screen.
constexpr std::string_view k28MHzHeading = " 28   MHz Band "_cp437;
// Apart from the 28680 row, the rows run without a gap or an overlap from 28000 to 29700, so
// moving one edge means moving its neighbour's as well. The calling frequency lies inside
// 28225-29200 and breaks no edge.
constexpr std::string_view k28MHz[] = {
    " 28000 - 28050           CW"_cp437,
    " 28050 - 28120           Digimode, CW"_cp437,
    " 28120 - 28150           Digimode (packet preferred), CW"_cp437,
    " 28150 - 28190           CW"_cp437,
    " 28190 - 28199           Regional time shared IBP"_cp437,
    " 28199 - 28201           World wide time shared IBP"_cp437,
    " 28201 - 28225           Continuous-duty IBP"_cp437,
    " 28225 - 29200           Phone, CW"_cp437,
    " 28680                   Calling frequency SSTV & FAX"_cp437,
    " 29200 - 29300           Digimode (NBFM packet), Phone, CW"_cp437,
    " 29300 - 29510           Satellite down-link"_cp437,
    " 29510 - 29700           Phone, CW"_cp437,
};

// The notes pages' title, and the expression row: its opening, the term
// printed in it, its closing, and the row after it.
constexpr std::string_view kNotesTitle = " N O T E S "_cp437;
// Ends in a blank, and the closing starts with one, because kScreen prints the three pieces
// straight after each other on one row.
constexpr std::string_view kExpressionOpening = "The expression "_cp437;
// Plain ASCII has the same bytes in code page 437, so no conversion is needed. kExpressionRow
// holds the other pieces of the sentence but not this one.
constexpr std::string_view kDigimodeTerm = "Digimode";
// Printed with steps::line where the two pieces before it use steps::text, so it is this piece
// that ends the row.
constexpr std::string_view kExpressionClosing =
    " includes all modes of this form of transmission"_cp437;
constexpr std::string_view kExpressionExamples =
    "(RTTY, Amtor, Pactor, Packet, etc)           "_cp437;

// The explanatory notes, one table per block: its heading (where it has one)
// and then its text lines.
constexpr std::string_view kPacketPreferredNote[] = {
    "The label \"Digimode (packet preferred)\" in the table marks the segments",
    "favoured for packet-radio work.",
};
// This makes the order of the modes in a row part of its meaning: "Phone, Digimode, CW" at
// 3600-3620 gives phone the priority. Modes must not be sorted or regrouped when a row is edited.
// The text has no heading line, so kTables gives it the Note role.
constexpr std::string_view kPrecedenceNote[] = {
    "Where a segment lists several modes, the mode named first has priority.",
};
// The first line is the heading, which the HeadedNote role in kTables marks; on the screen it is
// printed like the lines after it. The limit of 1840 kHz is where the table first lists Phone. The
// window from 1907.5 to 1912.5 has no row of its own and falls inside 1842-2000.
constexpr std::string_view kBand1800kHzNote[] = {
    "1.8 MHz band ** ",
    "Societies whose phone allocation already extends below 1840 kHz may keep",
    "using it, but they are asked to approach their licensing authority so that",
    "phone operation can be brought into line with this band plan.",
    "Stations in Region 1 are asked to keep the Japanese DX window, 1907.5 to",
    "1912.5 kHz, free of their own signals. Japanese stations transmit inside the",
    "window; to work them, Region 1 stations listen there and transmit outside",
    "it, working split frequency.",
};
// Both segments repeat rows of k3500kHz, those marked Intercontinental DX, so their limits have to
// be kept the same in both places.
constexpr std::string_view kBand3500kHzNote[] = {
    "3.5 MHz band **",
    "The segments 3500-3510 kHz and 3775-3800 kHz are to be used with priority",
    "for intercontinental contacts.",
    "Contest operation that does not involve DX traffic should keep out of both",
    "of these segments.",
};
// The segment 7035-7045 spans two rows of k7MHz, 7035-7040 and 7040-7045, which both exclude
// packet. The exception for southern Africa is stated only here.
constexpr std::string_view kBand7MHzNote[] = {
    "7 MHz band **",
    "Packet radio operation is not encouraged on this band.",
    "In Africa south of the equator the segment 7035-7045 kHz may be used for",
    "store-and-forward traffic during local daylight hours.",
    "Where digital modes are used, those that perform better than AX.25 packet",
    "radio are to be preferred.",
};
// Frequencies here are in MHz while the table counts in kHz: 10.120 to 10.140 is the upper half of
// the row 10100-10140. The rows of k10MHz list no phone, so the cases in which SSB is permitted
// can be read only in this note.
constexpr std::string_view kBand10MHzNote[] = {
    "10 MHz band **",
    "Packet radio operation is not encouraged on this band.",
    "Unattended, automatically operating digital stations should not use this",
    "band at all.",
    "SSB telephony is permitted only for stations that are handling emergency",
    "traffic involving the safety of human life and property.",
    "In Africa south of the equator SSB may also be used during local daylight",
    "hours in the segment 10.120 to 10.140 MHz.",
    "News bulletins must not be transmitted on this band, whatever the mode of",
    "transmission.",
};
// The two segments match the rows 14089-14099 and 14101-14112. The 2 kHz left between them is the
// IBP row.
constexpr std::string_view kBand14MHzNote[] = {
    "14 MHz band **",
    "The segment 14.089 to 14.099 MHz is intended for non-automatic Digimode",
    "traffic, and the segment 14.101 to 14.112 MHz for store-and-forward traffic.",
    "In both segments, digital modes that are more efficient than AX.25 packet",
    "radio are encouraged.",
};
// The three frequencies are those of the rows without an upper limit in k14MHz, k21MHz and k28MHz,
// written there as 14230, 21340 and 28680.
constexpr std::string_view kSstvFaxNote[] = {
    "SSTV/FAX **",
    "SSTV and FAX stations are asked to make their calls on 14.230, 21.340 or",
    "28.680 MHz.",
    "Once a contact has been established, both stations should move to a clear",
    "frequency within the phone segment of the band.",
};
// The limits repeat the row 29300-29510 of k28MHz, in MHz instead of kHz.
constexpr std::string_view kSatelliteNote[] = {
    "SATELLITE frequencies **",
    "The segment 29.300 to 29.510 MHz carries amateur satellite down-links. FM and",
    "other transmissions should be kept out of it, so that the down-links are not",
    "disturbed, and the national societies are asked to discourage such use.",
};
// From 29.210 to 29.290 in steps of 10 kHz makes nine channels. The outer two stand 10 kHz inside
// the edges of the row 29200-29300. By Carson's rule the signal takes about 2 x (2.5 + 2.5) = 10
// kHz, which is just the spacing.
constexpr std::string_view kNbfmPacketNote[] = {
    "EXPERIMENTATION with NBFM Packet Radio on 29 MHz Band **",
    "NBFM packet experiments use channels spaced 10 kHz apart from 29.210 up to",
    "29.290 MHz, with a deviation of +/- 2.5 kHz and a maximum modulating",
    "frequency of 2.5 kHz.",
};
// Closes the last page, the only one that ends in steps::pause and not steps::pauseClear.
constexpr std::string_view kObserveThePlanNote[] = {
    "National societies are asked to urge all their members to observe this plan.",
};

using steps::colour;
using steps::emptyLine;
using steps::line;
using steps::lines;

// Laid out by hand: each source row holds the steps of one stretch of the page.
// clang-format off
constexpr Step kScreen[] = {
    // Table page 1: title and the 1.8 MHz band.
    steps::clear(),
    colour(15, 5), line(kTitle),
    colour(10, 0), emptyLine(), line(kSubtitle), line(kRule), lines(kColumnHeads), line(kRule),
    colour(9, 15), emptyLine(), line(k1800kHzHeading),
    colour(10, 0), emptyLine(), lines(k1800kHz),
    steps::pauseClear(),

    // Table page 2: 3.5 and 7 MHz.
    colour(9, 15), line(k3500kHzHeading),
    colour(10, 0), emptyLine(), lines(k3500kHz),
    colour(9, 15), emptyLine(), line(k7MHzHeading),
    colour(10, 0), emptyLine(), lines(k7MHz),
    steps::pauseClear(),

    // Table page 3: 10 and 14 MHz.
    colour(9, 15), line(k10MHzHeading),
    colour(10, 0), emptyLine(), lines(k10MHz), emptyLine(),
    colour(9, 15), line(k14MHzHeading),
    colour(10, 0), emptyLine(), lines(k14MHz),
    steps::pauseClear(),

    // Table page 4: 18 and 21 MHz.
    colour(9, 15), line(k18MHzHeading), emptyLine(),
    colour(10, 0), lines(k18MHz), emptyLine(),
    colour(9, 15), line(k21MHzHeading),
    colour(10, 0), emptyLine(), lines(k21MHz),
    steps::pauseClear(),

    // Table page 5: 24 and 28 MHz.
    colour(9, 15), line(k24MHzHeading),
    colour(10, 0), emptyLine(), lines(k24MHz), emptyLine(),
    colour(9, 15), line(k28MHzHeading),
    colour(10, 0), emptyLine(), lines(k28MHz),
    steps::pauseClear(),

    // Notes page 1; the notes pages after it keep 11 on 0.
    colour(15, 5), line(kNotesTitle),
    colour(11, 0), emptyLine(), emptyLine(), lines(kPacketPreferredNote),
    emptyLine(), lines(kPrecedenceNote),
    steps::text(kExpressionOpening), steps::text(kDigimodeTerm), line(kExpressionClosing),
    line(kExpressionExamples),
    emptyLine(), lines(kBand1800kHzNote), emptyLine(),
    steps::pauseClear(),

    // Notes page 2.
    lines(kBand3500kHzNote), emptyLine(), lines(kBand7MHzNote), emptyLine(),
    steps::pauseClear(),

    // Notes page 3.
    lines(kBand10MHzNote), emptyLine(),
    steps::pauseClear(),

    // Notes page 4.
    lines(kBand14MHzNote), emptyLine(), lines(kSstvFaxNote), emptyLine(),
    lines(kSatelliteNote), emptyLine(),
    steps::pauseClear(),

    // Notes page 5.
    lines(kNbfmPacketNote), emptyLine(), lines(kObserveThePlanNote),
    steps::pause(),
};
// clang-format on

constexpr std::string_view kExpressionRow[] = {kExpressionOpening, kExpressionClosing,
                                               kExpressionExamples};

// Built from the same constants as kScreen and in the same order, so an edit to a text reaches the
// screen and the plan data together. A new table must be entered in both. Each band's heading
// stands directly before its rows. A table is a span of lines, so a single string is wrapped as a
// span of one. Of the texts on the screen only kRule and kDigimodeTerm have no entry.
constexpr plans::NamedTable kTables[] = {
    {"HF plan, title", plans::TableRole::Title, span(&kTitle, 1)},
    {"HF plan, edition", plans::TableRole::Edition, span(&kSubtitle, 1)},
    {"HF plan, column heads", plans::TableRole::Other, kColumnHeads},
    {"HF plan, 1.8 MHz heading", plans::TableRole::BandHeading, span(&k1800kHzHeading, 1)},
    {"HF plan, 1.8 MHz", plans::TableRole::BandRows, k1800kHz},
    {"HF plan, 3.5 MHz heading", plans::TableRole::BandHeading, span(&k3500kHzHeading, 1)},
    {"HF plan, 3.5 MHz", plans::TableRole::BandRows, k3500kHz},
    {"HF plan, 7 MHz heading", plans::TableRole::BandHeading, span(&k7MHzHeading, 1)},
    {"HF plan, 7 MHz", plans::TableRole::BandRows, k7MHz},
    {"HF plan, 10 MHz heading", plans::TableRole::BandHeading, span(&k10MHzHeading, 1)},
    {"HF plan, 10 MHz", plans::TableRole::BandRows, k10MHz},
    {"HF plan, 14 MHz heading", plans::TableRole::BandHeading, span(&k14MHzHeading, 1)},
    {"HF plan, 14 MHz", plans::TableRole::BandRows, k14MHz},
    {"HF plan, 18 MHz heading", plans::TableRole::BandHeading, span(&k18MHzHeading, 1)},
    {"HF plan, 18 MHz", plans::TableRole::BandRows, k18MHz},
    {"HF plan, 21 MHz heading", plans::TableRole::BandHeading, span(&k21MHzHeading, 1)},
    {"HF plan, 21 MHz", plans::TableRole::BandRows, k21MHz},
    {"HF plan, 24 MHz heading", plans::TableRole::BandHeading, span(&k24MHzHeading, 1)},
    {"HF plan, 24 MHz", plans::TableRole::BandRows, k24MHz},
    {"HF plan, 28 MHz heading", plans::TableRole::BandHeading, span(&k28MHzHeading, 1)},
    {"HF plan, 28 MHz", plans::TableRole::BandRows, k28MHz},
    {"HF plan, notes title", plans::TableRole::NotesTitle, span(&kNotesTitle, 1)},
    {"HF plan, packet preferred note", plans::TableRole::Note, kPacketPreferredNote},
    {"HF plan, precedence note", plans::TableRole::Note, kPrecedenceNote},
    {"HF plan, expression row", plans::TableRole::Note, kExpressionRow},
    {"HF plan, 1.8 MHz note", plans::TableRole::HeadedNote, kBand1800kHzNote},
    {"HF plan, 3.5 MHz note", plans::TableRole::HeadedNote, kBand3500kHzNote},
    {"HF plan, 7 MHz note", plans::TableRole::HeadedNote, kBand7MHzNote},
    {"HF plan, 10 MHz note", plans::TableRole::HeadedNote, kBand10MHzNote},
    {"HF plan, 14 MHz note", plans::TableRole::HeadedNote, kBand14MHzNote},
    {"HF plan, SSTV/FAX note", plans::TableRole::HeadedNote, kSstvFaxNote},
    {"HF plan, satellite note", plans::TableRole::HeadedNote, kSatelliteNote},
    {"HF plan, NBFM packet note", plans::TableRole::HeadedNote, kNbfmPacketNote},
    {"HF plan, closing note", plans::TableRole::Note, kObserveThePlanNote},
};

}  // namespace

// A const at namespace scope is local to its file unless declared extern, and the HF row of
// kBuiltInPlans takes this object's address from other files. The arrays it refers to can stay in
// the unnamed namespace, as they are reached only through it and last for the whole run.
extern const PlanScreen kHfPlanScreen = {kScreen, kTables};

}  // namespace tavrimon
