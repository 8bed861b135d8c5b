// The 50 MHz band plan screen: its text as a table of lines and the steps that show it.
#include <span>
#include <string_view>

#include "bands/band_plans.h"
#include "console/screen/cp437.h"

namespace tavrimon {

namespace {

// The screen's text, entry n being line n. Lines 1 to 37 are the table, cut
// after line 17 to fit two pages; 38 is the notes title, 39 to 43 the notes.
constexpr std::string_view kLines[] = {
    "         ╔════════════════════════╤═════════════════════════════════╗"_cp437,  // 1
    "         ║ IARU Region 1 bandplan │             Usage               ║"_cp437,  // 2
    "         ╟────────────────────────┼─────────────────────────────────╢"_cp437,  // 3
    "         ║ 50.000 ┬─              │                                 ║"_cp437,  // 4
    "         ║        │               │ 50.020 ─┐                       ║"_cp437,  // 5
    "         ║        │ CW            │           Beacons               ║"_cp437,  // 6
    "         ║        │               │ 50.080 ─┘                       ║"_cp437,  // 7
    "         ║        │               │ 50.090 ── CW activity centre    ║"_cp437,  // 8
    "         ║ 50.100 ├─              │ 50.100 ─┐                       ║"_cp437,  // 9
    "         ║        │               │           Intercontinental      ║"_cp437,  // 10
    "         ║        │               │ 50.110    SSB                   ║"_cp437,  // 11
    "         ║        │ All narrow    │           calling frequency     ║"_cp437,  // 12
    "         ║        │ band modes    │ 50.130 ─┘                       ║"_cp437,  // 13
    "         ║        │ SSB, CW,      │ 50.185 ── X band working        ║"_cp437,  // 14
    "         ║        │ ect.          │ 50.200 ── SSB calling frequency ║"_cp437,  // 15
    "         ║        │               │ 50.300 ──  CW MS ref. frequency ║"_cp437,  // 16
    "         ║        │               │ 50.350 ── SSB MS ref. frequency ║"_cp437,  // 17
    "         ║ 50.500 ├─              │                                 ║"_cp437,  // 18
    "         ║        │               │ 50.510 ── AFSK SSTV             ║"_cp437,  // 19
    "         ║        │               │ 50.550 ── Faximille             ║"_cp437,  // 20
    "         ║        │               │ 50.600 ── RTTY FSK              ║"_cp437,  // 21
    "         ║        │ ALL MODE      │ 50.620 ─┐                       ║"_cp437,  // 22
    "         ║        │               │           Packet radio          ║"_cp437,  // 23
    "         ║        │               │ 50.750 ─┘                       ║"_cp437,  // 24
    "         ║ 51.000 ├─              │                                 ║"_cp437,  // 25
    "         ║        │ All mode      │ 51.110 ── ZL calling frequency  ║"_cp437,  // 26
    "         ║        │               │ 51.210 ─┐                       ║"_cp437,  // 27
    "         ║        │               │           Repeater input        ║"_cp437,  // 28
    "         ║        │               │ 51.350 ─┘                       ║"_cp437,  // 29
    "         ║        │               │ 51.410 ─┐                       ║"_cp437,  // 30
    "         ║        │ FM            │ 51.510 ── FM calling frequency  ║"_cp437,  // 31
    "         ║        │               │ 51.590 ─┘                       ║"_cp437,  // 32
    "         ║        │               │ 51.610 ─┐                       ║"_cp437,  // 33
    "         ║        │               │           Repeater output       ║"_cp437,  // 34
    "         ║        │               │ 51.950 ─┘                       ║"_cp437,  // 35
    "         ║ 52.000 ┴─              │                                 ║"_cp437,  // 36
    "         ╚════════════════════════╧═════════════════════════════════╝"_cp437,  // 37
    " N O T E S "_cp437,                                                            // 38
    "         1) 50.110 is the intercontinental DX calling frequency and"_cp437,    // 39
    "            should not be used for continental traffic at any time !"_cp437,   // 40
    "         2) Narrow bandwide is < 6 KHz."_cp437,                                // 41
    "         3) Repeaters on 50 MHz in Europe have a spacing og 600 KHz."_cp437,   // 42
    "            Chanals are spaced with 20 KHz."_cp437,                            // 43
};

// Two table pages in the colours the menu leaves, then the notes page.
constexpr Step kSteps[] = {
    steps::clear(),
    steps::lines(kLines, 1, 17),  // top edge and heading down to the 50.350 entry
    steps::pauseClear(),
    steps::lines(kLines, 18, 37),  // from the 50.500 edge to the bottom edge
    steps::pauseClear(),
    steps::colour(15, 5),
    steps::lines(kLines, 38, 38),
    steps::emptyLine(),
    steps::emptyLine(),
    steps::colour(11, 0),
    steps::lines(kLines, 39, 43),
    steps::pause(),
};

// A single entry with the Table role spans all 43 rows, the notes title and the notes among them.
// kSteps prints each row once, as 17 + 20 + 1 + 5 = 43. The cut after row 17 falls between the
// 50.350 entry and the 50.500 edge, outside any bracket; a cut between rows 9 and 13, for example,
// would tear the 50.100 to 50.130 bracket over two pages. Page 2 prints no top edge or heading
// again. Note 1 speaks of the 50.110 entry in row 11, so the two have to agree.
constexpr plans::NamedTable kTables[] = {{"50 MHz plan", plans::TableRole::Table, kLines}};

}  // namespace

// Gives the screen external linkage, which a const at namespace scope lacks unless it is declared
// extern; the arrays it is built from stay private to the file and live as long as the program.
// The order of the steps matters on the notes page: the title and the two empty lines after it
// come under colour(15, 5), and colour(11, 0) has to stand before rows 39 to 43 to apply to them.
// No later step sets another colour, and the closing pause() does not clear, so the notes are
// still on the screen when the steps end.
extern const PlanScreen k50MHzPlanScreen = {kSteps, kTables};

}  // namespace tavrimon
