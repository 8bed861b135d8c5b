// OpenWebRX's modulations and OpenWebRX+'s, as one sorted list.
#include "bands/files/openwebrx_modulations.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tavrimon::plans {

namespace {

// The lookup depends on this order, which is by byte value and not by number: "sonde-dfm17" stands
// before "sonde-dfm9" because '1' is below '9'. The size is part of the type, so it changes with
// each name added or removed.
constexpr std::array<std::string_view, 73> kModulations = {
    "acars",       "adsb",        "ais",         "am",         "audio",        "bpsk31",
    "bpsk63",      "cw",          "cwdecoder",   "cwskimmer",  "dab",          "dmr",
    "drm",         "dsc",         "dstar",       "eas",        "elektro-lrit", "fax",
    "freedv",      "fst4",        "fst4w",       "ft4",        "ft8",          "hdr",
    "hfdl",        "ism",         "js8",         "jt65",       "jt9",          "lora-aprs",
    "lora-fanet",  "lora-wan",    "lsb",         "m17",        "meshcom",      "meshcore",
    "meshtastic",  "meteor-lrpt", "msk144",      "navtex",     "nfm",          "nxdn",
    "p25",         "packet",      "page",        "pocsag",     "q65",          "radel",
    "radeu",       "rtty170",     "rtty450",     "rtty85",     "rttyskimmer",  "sam",
    "selcall",     "sitorb",      "sonde-dfm17", "sonde-dfm9", "sonde-m10",    "sonde-m20",
    "sonde-mts01", "sonde-rs41",  "sstv",        "tetra",      "uat",          "usb",
    "usbd",        "vdl2",        "wfm",         "wmbus",      "wspr",         "ysf",
    "zvei",
};

}  // namespace

bool isOpenwebrxModulation(std::string_view key) {
  // A name put in the wrong place stops the build here, since binary search could miss names in an
  // unsorted list.
  static_assert(std::is_sorted(kModulations.begin(), kModulations.end()));
  // The match is exact and case-sensitive: "ft8" is found, "FT8" and an empty key are not.
  return std::binary_search(kModulations.begin(), kModulations.end(), key);
}

}  // namespace tavrimon::plans
