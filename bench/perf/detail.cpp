/*
 * Reports the bytes recorded on a walk through the screens, as a table set against their lower
 * bounds and as one file per output. Both functions take the first menu, then the presses marked
 * as a first pass, in script order, so file numbers follow the table's rows.
 */
#include "bench/perf/detail.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "bench/perf/byte_bound.h"
#include "bench/perf/output_analysis.h"

namespace tavrimon::perf {

void printDetail(const std::vector<Press>& script, const std::vector<TextScreen>& screens,
                 const Walk& walk) {
  std::printf(
      "\n| output | bytes | bound | ratio | cursor moves | SGR | erases | scrolling | other ESC | "
      "glyph bytes (cells, spaces) | controls |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
  const auto line = [](const std::string& label, const std::string& bytes, const Bound& bound) {
    const Breakdown b = breakdownOf(bytes);
    std::printf(
        "| %s | %zu | %zu (glyphs %zu, colours %zu, moves %zu, %zu cells in %zu runs) | %.2f | %zu "
        "(%zu) | %zu (%zu) | %zu (%zu) | %zu (%zu) | %zu (%zu) | %zu (%zu, %zu) | %zu |\n",
        label.c_str(), bytes.size(), bound.total(), bound.glyphs, bound.colours, bound.moves,
        bound.cells, bound.runs,
        static_cast<double>(bytes.size()) / static_cast<double>(bound.total()), b.moveBytes,
        b.moves, b.sgrBytes, b.sgrs, b.eraseBytes, b.erases, b.scrollBytes, b.scrolls, b.otherBytes,
        b.others, b.glyphBytes, b.glyphs, b.spaces, b.controls);
  };
  // The first menu has no screen before it, so it is measured against a fresh one.
  Bound firstBound = boundOf(TextScreen{}, screens[0]);
  // boundOf leaves this at zero; it must be set before line() takes the total for the ratio.
  firstBound.extra = 18;
  line("first menu", walk.firstMenuBytes, firstBound);
  // Press i leads from screens[i] to screens[i + 1]. The script's last press gets no row, and
  // writing i + 1 keeps an empty script from wrapping the unsigned size.
  for (std::size_t i = 0; i + 1 < script.size(); ++i) {
    if (!script[i].firstPass) continue;
    line(script[i].label, walk.steps[i].bytes, boundOf(screens[i], screens[i + 1]));
  }
}

void dumpBytes(const std::string& dir, const std::vector<Press>& script, const Walk& walk) {
  // The result is ignored, so a directory that already exists is reused.
  mkdir(dir.c_str(), 0755);
  const auto write = [&](int index, const std::string& label, const std::string& bytes) {
    std::string name = label;
    std::replace(name.begin(), name.end(), ' ', '_');
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d-", index);
    std::ofstream file(dir + "/" + prefix + name + ".bin", std::ios::binary);
    file << bytes;
  };
  write(0, "first_menu", walk.firstMenuBytes);
  // Counts written files rather than presses, so skipped presses leave no gaps after
  // 00-first_menu.bin.
  int index = 1;
  for (std::size_t i = 0; i + 1 < script.size(); ++i) {
    if (script[i].firstPass) write(index++, script[i].label, walk.steps[i].bytes);
  }
}

}  // namespace tavrimon::perf
