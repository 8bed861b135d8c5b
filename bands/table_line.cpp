// The lines a screen prints, each traced back to the table entry it came from.
#include "bands/table_line.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>

namespace tavrimon::plans {

namespace {

struct Origin {
  const NamedTable* table;
  std::size_t index;
};

// The tables' entries by where their text is stored: a step holds a view of
// its table's own constant text, so a printed piece is found by its address.
// Equal entries share their storage; the first of them, in table order,
// stands for them all.
class EntryIndex {
 public:
  explicit EntryIndex(std::span<const NamedTable> tables) {
    for (const NamedTable& table : tables) {
      for (std::size_t index = 0; index < table.lines.size(); ++index)
        entries_.push_back({table.lines[index], {&table, index}});
    }
    std::stable_sort(entries_.begin(), entries_.end(), before);
  }

  std::optional<Origin> originOf(std::string_view text) const {
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), Entry{text, {}}, before);
    if (found == entries_.end() || found->text.data() != text.data() ||
        found->text.size() != text.size()) {
      return std::nullopt;
    }
    return found->origin;
  }

 private:
  struct Entry {
    std::string_view text;
    Origin origin;
  };

  static bool before(const Entry& a, const Entry& b) {
    if (a.text.data() != b.text.data()) return std::less<>{}(a.text.data(), b.text.data());
    return a.text.size() < b.text.size();
  }

  std::vector<Entry> entries_;
};

}  // namespace

ScreenText screenLines(std::span<const Step> screen, std::span<const NamedTable> tables) {
  const EntryIndex index(tables);
  ScreenText text;
  std::size_t lineCount = 1;  // one more for a line left open at the end
  for (const Step& step : screen) {
    if (step.kind == StepKind::PrintLine) ++lineCount;
    if (step.kind == StepKind::PrintLines) lineCount += step.lines.size();
  }
  text.lines.reserve(lineCount);
  std::optional<ScreenLine> open;  // the line that printText pieces are building
  std::string joining;             // its text, once a second piece is printed on it
  bool inPieces = false;
  const auto endLine = [&] {
    if (inPieces) open->text = text.joined.emplace_back(std::move(joining));
    text.lines.push_back(*open);
    open.reset();
    joining.clear();
    inPieces = false;
  };
  const auto print = [&](std::string_view piece, bool endsLine) {
    if (!open) {
      open = ScreenLine{piece, {}, nullptr};
      if (const std::optional<Origin> origin = index.originOf(piece); origin && !piece.empty()) {
        open->source = {origin->table->name, origin->index};
        open->table = origin->table;
      }
    } else {
      if (!inPieces) joining = open->text;
      joining += piece;
      inPieces = true;
    }
    if (endsLine) endLine();
  };
  for (const Step& step : screen) {
    switch (step.kind) {
      case StepKind::PrintText:
        print(step.text, false);
        break;
      case StepKind::PrintLine:
        print(step.text, true);
        break;
      case StepKind::PrintLines:
        for (const std::string_view& entry : step.lines) print(entry, true);
        break;
      default:
        break;
    }
  }
  if (open) endLine();
  return text;
}

}  // namespace tavrimon::plans
