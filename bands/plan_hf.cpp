// The IARU Region 1 HF band plan (1996): five table pages of one or two bands
// each, then five pages of the plan's explanatory notes.
#include <cstddef>
#include <string_view>

#include "bands/band_plans.h"
#include "console/screen/cp437.h"

namespace tavrimon {

namespace {

// The table pages' lines and the pieces of the notes pages that are not
// prose, in the order they are listed; entry n is line n. The rule (entry 3)
// is printed twice.
constexpr std::string_view kPlanLines[] = {
    // Title and column heads.
    " I A R U    R E G I O N    1    H F    B A N D    P L A N "_cp437,
    "       (as adopted at the 1996 General Conference)"_cp437,
    "──────────────────────────────────────────────────────────"_cp437,
    " FREQUENCY SEGMENT      T Y P E    O F    E M I S S I O N"_cp437,
    "       (KHZ)"_cp437,
    // 1.8 MHz.
    " 1.8  MHz Band "_cp437,
    " 1810  -  1838           CW"_cp437,
    " 1838  -  1840           Digimode except packet, CW"_cp437,
    " 1840  -  1842           Digimode except packet, Phone, CW"_cp437,
    " 1842  -  2000           Phone, CW"_cp437,
    // 3.5 MHz.
    " 3.5  MHz Band "_cp437,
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
    // 7 MHz.
    " 7    MHz Band "_cp437,
    " 7000  -  7035           CW"_cp437,
    " 7035  -  7040           Digimode except packet, SSTV, FAX, CW"_cp437,
    " 7040  -  7045           Digimode except packet, SSTV, FAX, Phone, CW"_cp437,
    " 7045  -  7100           Phone, CW"_cp437,
    // 10 MHz.
    " 10   MHz Band "_cp437,
    " 10100 - 10140           CW"_cp437,
    " 10140 - 10150           Digimode except packet, CW"_cp437,
    // 14 MHz.
    " 14   MHz Band "_cp437,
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
    // 18 MHz.
    " 18   MHz Band "_cp437,
    " 18068 - 18100           CW"_cp437,
    " 18100 - 18109           Digimode, CW"_cp437,
    " 18109 - 18111           IBP"_cp437,
    " 18111 - 18168           Phone, CW"_cp437,
    // 21 MHz.
    " 21   MHz Band "_cp437,
    " 21000 - 21080           CW"_cp437,
    " 21080 - 21100           Digimode, CW"_cp437,
    " 21100 - 21120           Digimode (packet preferred), CW"_cp437,
    " 21120 - 21149           CW"_cp437,
    " 21149 - 21151           IBP"_cp437,
    " 21151 - 21450           Phone, CW"_cp437,
    " 21340                   Calling frequency SSTV & FAX"_cp437,
    // 24 MHz.
    " 24   MHz Band "_cp437,
    " 24890 - 24920           CW"_cp437,
    " 24920 - 24929           Digimode, CW"_cp437,
    " 24921 - 24931           IBP"_cp437,
    " 24931 - 24990           Phone, CW"_cp437,
    // 28 MHz.
    " 28   MHz Band "_cp437,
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
    // Notes title and the two pieces of the expression row, and the row after it.
    " N O T E S "_cp437,
    "The expression "_cp437,
    " includes all modes of this form of transmission"_cp437,
    "(RTTY, Amtor, Pactor, Packet, etc)           "_cp437,
};

// Printed between the two pieces of the notes' expression row.
constexpr std::string_view kDigimodeTerm = "Digimode";

// The explanatory notes, one table per block: its heading (where it has one)
// and then its text lines.
constexpr std::string_view kPacketPreferredNote[] = {
    "The label \"Digimode (packet preferred)\" in the table marks the segments in",
    "which packet radio is given preference over the other digital modes.",
};
constexpr std::string_view kPrecedenceNote[] = {
    "Where a segment lists several modes, the mode named first has priority.",
};
constexpr std::string_view kBand1800kHzNote[] = {
    "1.8 MHz band ** ",
    "Societies whose phone allocation already extends below 1840 kHz may keep",
    "using it, but they are asked to approach their licensing authority so that",
    "phone operation can be brought into line with this band plan.",
    "Stations in Region 1 are asked to keep the Japanese DX window, 1907.5 to",
    "1912.5 kHz, clear of their own signals, and to work Japanese stations there",
    "split frequency: listening inside the window and transmitting outside it,",
    "never transmitting in the window themselves.",
};
constexpr std::string_view kBand3500kHzNote[] = {
    "3.5 MHz band **",
    "The segments 3500-3510 kHz and 3775-3800 kHz are to be used with priority",
    "for intercontinental contacts.",
    "Contest operation that does not involve DX traffic should keep out of both",
    "of these segments.",
};
constexpr std::string_view kBand7MHzNote[] = {
    "7 MHz band **",
    "Packet radio operation is not encouraged on this band.",
    "In the part of Africa south of the equator the segment 7035-7045 kHz may be",
    "used for store-and-forward traffic during local daylight hours.",
    "Where digital modes are used, those that perform better than AX.25 packet",
    "radio are to be preferred.",
};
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
constexpr std::string_view kBand14MHzNote[] = {
    "14 MHz band **",
    "The segment 14.089 to 14.099 MHz is intended for non-automatic digimode",
    "traffic, and the segment 14.101 to 14.112 MHz for store-and-forward traffic.",
    "In both segments, digital modes that are more efficient than AX.25 packet",
    "radio are encouraged.",
};
constexpr std::string_view kSstvFaxNote[] = {
    "SSTV/FAX **",
    "SSTV and FAX stations are asked to make their calls on 14.230, 21.340 or",
    "28.680 MHz.",
    "Once a contact has been established, both stations should move to a clear",
    "frequency within the phone segment of the band.",
};
constexpr std::string_view kSatelliteNote[] = {
    "SATELLITE frequencies **",
    "The segment 29.300 to 29.510 MHz carries amateur satellite down-links. FM and",
    "other transmissions that would disturb their reception should be kept out of",
    "it, and the national societies are asked to discourage such use.",
};
constexpr std::string_view kNbfmPacketNote[] = {
    "EXPERIMENTATION with NBFM Packet Radio on 29 MHz Band **",
    "NBFM packet experiments use channels spaced 10 kHz apart from 29.210 up to",
    "29.290 MHz, with a deviation of +/- 2.5 kHz and a highest modulating",
    "frequency of 2.5 kHz.",
};
constexpr std::string_view kObserveThePlanNote[] = {
    "National societies are asked to urge all their members to observe this plan.",
};

constexpr Step planLine(std::size_t n) {
  return steps::lines(kPlanLines, n, n);
}
constexpr Step planText(std::size_t n) {
  return steps::text(kPlanLines[n - 1]);
}
constexpr Step planLines(std::size_t first, std::size_t last) {
  return steps::lines(kPlanLines, first, last);
}

using steps::colour;
using steps::emptyLine;

// Laid out by hand: each source row holds the steps of one stretch of the page.
// clang-format off
constexpr Step kScreen[] = {
    // Table page 1: title and the 1.8 MHz band.
    steps::clear(),
    colour(15, 5), planLine(1),
    colour(10, 0), emptyLine(), planLine(2), planLine(3), planLine(4), planLine(5), planLine(3),
    colour(9, 15), emptyLine(), planLine(6),
    colour(10, 0), emptyLine(), planLines(7, 10),
    steps::pauseClear(),

    // Table page 2: 3.5 and 7 MHz.
    colour(9, 15), planLine(11),
    colour(10, 0), emptyLine(), planLines(12, 22),
    colour(9, 15), emptyLine(), planLine(23),
    colour(10, 0), emptyLine(), planLines(24, 27),
    steps::pauseClear(),

    // Table page 3: 10 and 14 MHz.
    colour(9, 15), planLine(28),
    colour(10, 0), emptyLine(), planLines(29, 30), emptyLine(),
    colour(9, 15), planLine(31),
    colour(10, 0), emptyLine(), planLines(32, 41),
    steps::pauseClear(),

    // Table page 4: 18 and 21 MHz.
    colour(9, 15), planLine(42), emptyLine(),
    colour(10, 0), planLines(43, 46), emptyLine(),
    colour(9, 15), planLine(47),
    colour(10, 0), emptyLine(), planLines(48, 54),
    steps::pauseClear(),

    // Table page 5: 24 and 28 MHz.
    colour(9, 15), planLine(55),
    colour(10, 0), emptyLine(), planLines(56, 59), emptyLine(),
    colour(9, 15), planLine(60),
    colour(10, 0), emptyLine(), planLines(61, 72),
    steps::pauseClear(),

    // Notes page 1; the notes pages after it keep 11 on 0.
    colour(15, 5), planLine(73),
    colour(11, 0), emptyLine(), emptyLine(), steps::lines(kPacketPreferredNote),
    emptyLine(), steps::lines(kPrecedenceNote),
    planText(74), steps::text(kDigimodeTerm), planLine(75),
    planLine(76),
    emptyLine(), steps::lines(kBand1800kHzNote), emptyLine(),
    steps::pauseClear(),

    // Notes page 2.
    steps::lines(kBand3500kHzNote), emptyLine(), steps::lines(kBand7MHzNote), emptyLine(),
    steps::pauseClear(),

    // Notes page 3.
    steps::lines(kBand10MHzNote), emptyLine(),
    steps::pauseClear(),

    // Notes page 4.
    steps::lines(kBand14MHzNote), emptyLine(), steps::lines(kSstvFaxNote), emptyLine(),
    steps::lines(kSatelliteNote), emptyLine(),
    steps::pauseClear(),

    // Notes page 5.
    steps::lines(kNbfmPacketNote), emptyLine(), steps::lines(kObserveThePlanNote),
    steps::pause(),
};
// clang-format on

}  // namespace

std::span<const Step> hfBandPlan() {
  return kScreen;
}

}  // namespace tavrimon
