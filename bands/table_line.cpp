// The lines a screen prints, each traced back to the table entry it came from.
#include "bands/table_line.h"

#include <cstddef>
#include <optional>

namespace tavrimon::plans {

namespace {

struct Origin {
  const NamedTable* table;
  std::size_t index;
};

// The entry `text` is, found by where it is stored: the step holds a view of
// the table's own constant text.
std::optional<Origin> originOf(std::string_view text, std::span<const NamedTable> tables) {
  for (const NamedTable& table : tables) {
    for (std::size_t index = 0; index < table.lines.size(); ++index) {
      const std::string_view entry = table.lines[index];
      if (entry.data() == text.data() && entry.size() == text.size()) return Origin{&table, index};
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<ScreenLine> screenLines(std::span<const Step> screen,
                                    std::span<const NamedTable> tables) {
  std::vector<ScreenLine> lines;
  std::optional<ScreenLine> open;  // the line that printText pieces are building
  const auto print = [&](std::string_view text, bool endsLine) {
    if (!open) {
      open = ScreenLine{"", {}, nullptr};
      if (const std::optional<Origin> origin = originOf(text, tables); origin && !text.empty()) {
        open->source = {origin->table->name, origin->index};
        open->table = origin->table;
      }
    }
    open->text += text;
    if (endsLine) {
      lines.push_back(std::move(*open));
      open.reset();
    }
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
  if (open) lines.push_back(std::move(*open));
  return lines;
}

}  // namespace tavrimon::plans
