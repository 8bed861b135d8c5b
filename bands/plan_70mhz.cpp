// The 70 MHz band plan screen: its text as a table of lines and the steps that show it.
#include <span>
#include <string_view>

#include "bands/band_plans.h"
#include "console/screen/cp437.h"

namespace tavrimon {

namespace {

// The one-page table, entry n being line n.
constexpr std::string_view kLines[] = {
    "        ╔════════════════════════╤═════════════════════════════════╗"_cp437,  // 1
    "        ║ IARU Region 1 bandplan │             Usage               ║"_cp437,  // 2
    "        ╟────────────────────────┼─────────────────────────────────╢"_cp437,  // 3
    "        ║ 70.000 ┬─              │                                 ║"_cp437,  // 4
    "        ║        │ Beacons       │ 70.030 ── Personal beacons      ║"_cp437,  // 5
    "        ║ 70.030 ├─              │                                 ║"_cp437,  // 6
    "        ║        │ All narrow    │ 70.150 ── MS calling frequency  ║"_cp437,  // 7
    "        ║        │ band modes    │ 70.185 ── X band working        ║"_cp437,  // 8
    "        ║        │ ect. SSB, CW  │ 70.200 ── SSB/CW calling freq.  ║"_cp437,  // 9
    "        ║ 70.250 ├─              │                                 ║"_cp437,  // 10
    "        ║        │ All modes     │ 70.260 ── FM/AM calling         ║"_cp437,  // 11
    "        ║ 70.300 ├─              │                                 ║"_cp437,  // 12
    "        ║        │ FM NB         │ 70.300 ─- RTTY/FAX              ║"_cp437,  // 13
    "        ║        │ 12.5 KHz ch.  │ 70.312.5  Packet radio          ║"_cp437,  // 14
    "        ║        │               │ 70.325 ─- Packet radio          ║"_cp437,  // 15
    "        ║        │               │ 70.450 ── FM calling frequency  ║"_cp437,  // 16
    "        ║        │               │ 70.462.5  Packet radio          ║"_cp437,  // 17
    "        ║        │               │ 70.475 ─- Packet radio          ║"_cp437,  // 18
    "        ║        │               │ 70.487.5  Packet radio          ║"_cp437,  // 19
    "        ║ 70.500 ┴─              │                                 ║"_cp437,  // 20
    "        ╚════════════════════════╧═════════════════════════════════╝"_cp437,  // 21
};

// Shown in the colours the menu leaves; the screen sets none.
constexpr Step kSteps[] = {
    steps::clear(),
    steps::lines(kLines, 1, 21),
    steps::pause(),
};

constexpr plans::NamedTable kTables[] = {{"70 MHz plan", plans::TableRole::Table, kLines}};

}  // namespace

// Marked extern because a const at namespace scope would otherwise be local to this file. The
// initialiser gives the steps first and the tables second. The whole table fits one page, so there
// is a single pause at the end, and it leaves the table on the screen.
extern const PlanScreen k70MHzPlanScreen = {kSteps, kTables};

}  // namespace tavrimon
