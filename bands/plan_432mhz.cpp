// The 432 MHz band plan screen: its text as a table of lines and the steps that show it.
#include <cstddef>
#include <span>
#include <string_view>

#include "bands/band_plans.h"
#include "console/screen/cp437.h"

namespace tavrimon {

namespace {

// The screen's text, entry n being line n. Lines 1 to 45 make the main table
// (19 and 42 are printed twice in it); 46 to 51 are the rows that differ in
// the two small boxes of the second page, which reuse 1, 45, 47 and 48.
constexpr std::string_view kLines[] = {
    "        ╔═════════════════════════╤═══════════════════════════════════╗"_cp437,  // 1
    "        ║ IARU Region 1 bandplan  │             Usage                 ║"_cp437,  // 2
    "        ╟─────────────────────────┼───────────────────────────────────╢"_cp437,  // 3
    "        ║ 432.000 ┬─              │                                   ║"_cp437,  // 4
    "        ║         │ EME           │ CW & SSB                          ║"_cp437,  // 5
    "        ║ 432.025 ├─              │                                   ║"_cp437,  // 6
    "        ║         │ CW            │ 432.050 ── CW activity centre     ║"_cp437,  // 7
    "        ║ 432.150 ├─              │                                   ║"_cp437,  // 8
    "        ║         │ SSB           │ 432.200 ── SSB calling frequency  ║"_cp437,  // 9
    "        ║         │               │ 432.350 ── Micro wave talkback    ║"_cp437,  // 10
    "        ║ 432.500 ├─              │                                   ║"_cp437,  // 11
    "        ║         │               │ 432.500 ── SSTV FSK               ║"_cp437,  // 12
    "        ║         │ Liniar trans- │                                   ║"_cp437,  // 13
    "        ║         │ ponder input  │                                   ║"_cp437,  // 14
    "        ║ 432.600 ├─              │                                   ║"_cp437,  // 15
    "        ║         │               │ 432.600 ── RTTY FSK               ║"_cp437,  // 16
    "        ║         │ Liniar trans- │ 432.700 ── FAX FSK                ║"_cp437,  // 17
    "        ║         │ ponder output │ 432.700 ─┐                        ║"_cp437,  // 18
    "        ║         │               │            Digital com. forward   ║"_cp437,  // 19
    "        ║         │               │ 432.775 ─┘                        ║"_cp437,  // 20
    "        ║ 432.800 ├─              │                                   ║"_cp437,  // 21
    "        ║         │ Beacons       │                                   ║"_cp437,  // 22
    "        ║ 433.000 ├─              │                                   ║"_cp437,  // 23
    "        ║         │ Repeater in   │ 433.000 ─┐                        ║"_cp437,  // 24
    "        ║         │ 25 KHz ch.    │            Repeater input         ║"_cp437,  // 25
    "        ║         │               │ 433.375 ─┘                        ║"_cp437,  // 26
    "        ║ 433.400 ├─              │                                   ║"_cp437,  // 27
    "        ║         │ FM Simplex    │ 433.400 ── SSTV AFSK              ║"_cp437,  // 28
    "        ║         │ 12.5 KHz ch.  │ 433.500 ── FM calling frequency   ║"_cp437,  // 29
    "        ║ 433.600 ├─              │                                   ║"_cp437,  // 30
    "        ║         │ All mode      │ 433.600 ── RTTY AFSK              ║"_cp437,  // 31
    "        ║         │               │ 433.625 ─┐                        ║"_cp437,  // 32
    "        ║         │               │            FM Packet radio 25 KHz ║"_cp437,  // 33
    "        ║         │               │ 433.775 ─┘                        ║"_cp437,  // 34
    "        ║         │               │ 434.400 ─┐                        ║"_cp437,  // 35
    "        ║         │               │ 434.575 ─┘                        ║"_cp437,  // 36
    "        ║ 434.600 ├─              │                                   ║"_cp437,  // 37
    "        ║         │ Repeater out  │ 434.600 ─┐                        ║"_cp437,  // 38
    "        ║         │ 25 KHz ch.    │            Repeater output        ║"_cp437,  // 39
    "        ║         │               │ 434.975 ─┘                        ║"_cp437,  // 40
    "        ║ 435.000 ├─              │                                   ║"_cp437,  // 41
    "        ║         │               │                                   ║"_cp437,  // 42
    "        ║         │ Satelite      │            Up & downlink          ║"_cp437,  // 43
    "        ║ 438.000 ┴─              │                                   ║"_cp437,  // 44
    "        ╚═════════════════════════╧═══════════════════════════════════╝"_cp437,  // 45
    "        ║ 430.000 ┬─              │                                   ║"_cp437,  // 46
    "        ║         │ Sub-regional  │            Repeaters &            ║"_cp437,  // 47
    "        ║         │ band          │            Digital                ║"_cp437,  // 48
    "        ║ 432.000 ┴─              │                                   ║"_cp437,  // 49
    "        ║ 438.000 ┬─              │                                   ║"_cp437,  // 50
    "        ║ 440.000 ┴─              │                                   ║"_cp437,  // 51
};

// Makes a step for one row by giving the same number as first and last of an inclusive range that
// counts from 1: tableLine(19) prints "Digital com. forward", which is kLines[18]. It lets kSteps
// repeat rows and print them out of order, as with row 19 between 35 and 36, where it becomes the
// middle of the bracket from 434.400 to 434.575. It checks nothing itself, so the number has to be
// from 1 to 51. Being constexpr, it can be used in the constant kSteps.
constexpr Step tableLine(std::size_t number) {
  return steps::lines(kLines, number, number);
}

// The main table as a listing in three stretches that scroll the text window,
// then the two sub-regional boxes on a fresh page. No colour is set.
constexpr Step kSteps[] = {
    steps::clear(),
    steps::lines(kLines, 1, 20),
    steps::pause(),
    steps::lines(kLines, 21, 35),
    tableLine(19),  // the use of the 434.400 to 434.575 sub-range
    tableLine(36),
    steps::pause(),
    steps::lines(kLines, 37, 42),
    tableLine(43),
    tableLine(42),
    steps::lines(kLines, 44, 45),
    steps::pauseClear(),
    // 430.000 to 432.000 MHz
    tableLine(1),
    steps::lines(kLines, 46, 49),
    tableLine(45),
    // 438.000 to 440.000 MHz
    tableLine(1),
    tableLine(50),
    steps::lines(kLines, 47, 48),
    tableLine(51),
    tableLine(45),
    steps::pause(),
};

// Lists the 51 stored rows once, although 59 are printed: 47 in the main table and six in each
// box. Rows 1 and 45 appear three times and rows 19, 42, 47 and 48 twice, so an edit to one of
// these shows in all its places. Add new rows at the end, since an insertion shifts the numbers
// used in kSteps: with a row added after 10, tableLine(19) would print the old row 18, the opening
// of the 432.700 bracket.
constexpr plans::NamedTable kTables[] = {{"432 MHz plan", plans::TableRole::Table, kLines}};

}  // namespace

// Exported with extern because a namespace-scope const is otherwise visible in its own file alone.
// The steps behind it print the main table in stretches of 20, 17 and 10 rows with a pause after
// each, and only the last pause clears the screen, so the boxes start on an empty page. Blank row
// 42 is printed above and below row 43 to set the satellite entry in the middle of its segment.
// The first box is rows 1, 46 to 49 and 45; the second takes its edges from rows 50 and 51 but
// shares the text in 47 and 48.
extern const PlanScreen k432MHzPlanScreen = {kSteps, kTables};

}  // namespace tavrimon
