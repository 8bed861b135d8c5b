// The 144 MHz band plan screen: its text as a table of lines and the steps that show it.
#include <span>
#include <string_view>

#include "bands/band_plans.h"
#include "console/screen/cp437.h"

namespace tavrimon {

namespace {

// The table, entry n being line n, each printed once in this order.
constexpr std::string_view kLines[] = {
    "        ╔═════════════════════════╤═══════════════════════════════════╗"_cp437,  // 1
    "        ║ IARU Region 1 bandplan  │             Usage                 ║"_cp437,  // 2
    "        ╟─────────────────────────┼───────────────────────────────────╢"_cp437,  // 3
    "        ║ 144.000 ┬─              │                                   ║"_cp437,  // 4
    "        ║         │ EME           │ CW & SSB                          ║"_cp437,  // 5
    "        ║ 144.035 ├─              │                                   ║"_cp437,  // 6
    "        ║         │ CW            │ 144.100                           ║"_cp437,  // 7
    "        ║         │               │ 144.140 ── FAI activity centre    ║"_cp437,  // 8
    "        ║ 144.150 ├─              │                                   ║"_cp437,  // 9
    "        ║         │               │ 144.160 ── FAI activity centre    ║"_cp437,  // 10
    "        ║         │ SSB           │ 144.200 ── ± 5 KHz MS ref. freq.  ║"_cp437,  // 11
    "        ║         │               │ 144.300 ── SSB calling frequency  ║"_cp437,  // 12
    "        ║         │               │ 144.390 ── SSB MS ref. frequency  ║"_cp437,  // 13
    "        ║ 144.400 ├─              │                                   ║"_cp437,  // 14
    "        ║         │ Beacons       │                                   ║"_cp437,  // 15
    "        ║         │               │ 144.490 ── SAREX uplink           ║"_cp437,  // 16
    "        ║ 144.500 ├─              │                                   ║"_cp437,  // 17
    "        ║         │ All mode      │ 144.500 ── SSTV                   ║"_cp437,  // 18
    "        ║         │               │ 144.600 ── RTTY                   ║"_cp437,  // 19
    "        ║         │               │ 144.700 ── FAX                    ║"_cp437,  // 20
    "        ║         │               │ 144.750 ── ATV                    ║"_cp437,  // 21
    "        ║ 144.800 ├─              │                                   ║"_cp437,  // 22
    "        ║         │ Digital       │            Packet radio           ║"_cp437,  // 23
    "        ║ 145.000 ├─              │                                   ║"_cp437,  // 24
    "        ║         │ Repeater in   │ 145.000 ─┐                        ║"_cp437,  // 25
    "        ║         │ 12.5 KHz ch.  │            Repeater input         ║"_cp437,  // 26
    "        ║         │               │ 145.175 ─┘                        ║"_cp437,  // 27
    "        ║         │               │ 145.187.5  Experimental repeater  ║"_cp437,  // 28
    "        ║ 145.200 ├─              │                                   ║"_cp437,  // 29
    "        ║         │ FM Simplex    │ 145.300 ── RTTY AFSK              ║"_cp437,  // 30
    "        ║         │ 12.5 KHz ch.  │ 145.400 ── DX info                ║"_cp437,  // 31
    "        ║         │               │ 145.500 ── FM calling frequency   ║"_cp437,  // 32
    "        ║ 145.600 ├─              │                                   ║"_cp437,  // 33
    "        ║         │ Repeater out  │ 145.600 ─┐                        ║"_cp437,  // 34
    "        ║         │ 12.5 KHz ch.  │            Repeater output        ║"_cp437,  // 35
    "        ║         │               │ 145.775 ─┘                        ║"_cp437,  // 36
    "        ║         │               │ 145.787.5  Experimental repeater  ║"_cp437,  // 37
    "        ║ 145.800 ├─              │                                   ║"_cp437,  // 38
    "        ║         │ Satelite      │            Up & downlink          ║"_cp437,  // 39
    "        ║ 146.000 ┴─              │                                   ║"_cp437,  // 40
    "        ╚═════════════════════════╧═══════════════════════════════════╝"_cp437,  // 41
};

// A listing in three stretches: the screen is cleared once, and each stretch
// goes on below the last while the text window scrolls. No colour is set.
constexpr Step kSteps[] = {
    steps::clear(), steps::lines(kLines, 1, 17),  steps::pause(), steps::lines(kLines, 18, 33),
    steps::pause(), steps::lines(kLines, 34, 41), steps::pause(),
};

// One entry takes in the whole array, so a new row is covered here without any change. The ranges
// in kSteps are written as numbers and do not follow: 1 to 17, 18 to 33 and 34 to 41 add up to 17
// + 16 + 8 = 41 rows, and after an insertion the last row would be 42 and stay unprinted. The
// stretches end on the edges 144.500 and 145.600, so no bracketed range is split by a pause.
// Repeater outputs lie 600 kHz above the inputs: 145.000 gives 145.600, and 145.187.5, meaning
// 145.1875 MHz, gives 145.787.5.
constexpr plans::NamedTable kTables[] = {{"144 MHz plan", plans::TableRole::Table, kLines}};

}  // namespace

// Pairs the steps that print the screen with the list of the texts they print from. The definition
// stands outside the unnamed namespace and is marked extern so that other files can link to it;
// kLines, kSteps and kTables stay private, which lets the other plan files use the same names
// without a clash. The steps refer to rows by number, so kLines and kSteps have to be edited
// together. Rows keep one width of 71 columns, with the left margin of eight spaces counted in;
// the ± in row 11 is a single character there, although it takes two bytes in UTF-8.
extern const PlanScreen k144MHzPlanScreen = {kSteps, kTables};

}  // namespace tavrimon
