// The reader of the box-drawn scale diagrams; the grammar is in the header.
#include "bands/read_scale_diagram.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "bands/box_glyphs.h"
#include "bands/plan_read_error.h"
#include "bands/plan_text.h"

namespace tavrimon::plans {

namespace {

// The glyphs by their part in the grammar.
constexpr char kTop = box::kDoubleTopLeft;
constexpr char kFrame = box::kDoubleVertical;
constexpr char kRule = box::kDoubleRuleLeft;
constexpr char kBottom = box::kDoubleBottomLeft;
constexpr char kDivider = box::kVertical;
constexpr char kTickFirst = box::kTeeDown;
constexpr char kTickInner = box::kTeeRight;
constexpr char kTickLast = box::kTeeUp;
constexpr char kDash = box::kHorizontal;
constexpr char kOpen = box::kTopRight;
constexpr char kClose = box::kBottomRight;

// A piece of a band in the making, with the place it was printed at so that
// the band lists its segments in the order the screen shows them.
struct Placed {
  // Index of the line in the span given to readScaleDiagram, used as the sort key in finish().
  std::size_t printed;
  Segment segment;
};

// Gathers one box: row() takes its rows in printed order, then finish() is called once and moves
// the results out. `heading` is held by reference and shared by the boxes of a diagram, so it must
// outlive the reader.
class BoxReader {
 public:
  BoxReader(std::span<const NameOfBracket> exceptions, std::string& heading)
      : exceptions_(exceptions), heading_(heading) {}

  // `text` is the line trimmed.
  void row(const TableLine& line, std::string_view text, std::size_t printed) {
    // The length test keeps a lone frame glyph from serving as both the left and the right end of
    // a row.
    if (text.size() < 2 || text.back() != kFrame)
      failAt(line.source, "a row must end with the frame");
    const std::string_view inner = text.substr(1, text.size() - 2);
    // The search runs from the right because a name line in the left cell starts with the same
    // glyph.
    const std::size_t divider = inner.rfind(kDivider);
    if (divider == std::string_view::npos) failAt(line.source, "a row needs the column divider");
    // The left cell goes first: a use on the right belongs to the segment opened by an edge on the
    // same row, and usage() knows the title row by the headingRow_ set here.
    left(line, trimBlanks(inner.substr(0, divider)), printed);
    right(line, trimBlanks(inner.substr(divider + 1)), printed);
  }

  Band finish(const TableLine& bottom) {
    if (bracket_) failAt(bracket_->segment.source, "a bracket is left open");
    if (edges_.size() < 2 || !closed_)
      failAt(bottom.source, "a box needs a scale from a first to a last edge");
    // closeBracket() removes the names it uses, so one left here points to a bracket that did not
    // open in this box, or that closed before the name was read.
    if (!bracketNames_.empty())
      failAt(bottom.source, "a name given to a bracket that does not open there");
    Band band{};
    // left() accepts rising edges only, so the first and last are the lowest and highest.
    band.lowerHz = edges_.front().hz;
    band.upperHz = edges_.back().hz;
    std::vector<Placed> placed;
    placed.reserve(edges_.size() + usages_.size() + brackets_.size());
    // Neighbouring edges make the scale's segments: edges 50.000, 50.100 and 50.500 give 50.000 to
    // 50.100 under names_[0] and 50.100 to 50.500 under names_[1].
    for (std::size_t i = 0; i + 1 < edges_.size(); ++i) {
      placed.push_back(
          {edges_[i].printed, {edges_[i].hz, edges_[i + 1].hz, names_[i], edges_[i].source}});
    }
    // The edge above exists for each usage, since usage() refuses text after the last edge and the
    // scale was found closed above.
    for (const auto& [segmentIndex, usage] : usages_) {
      placed.push_back({usage.printed,
                        {edges_[segmentIndex].hz, edges_[segmentIndex + 1].hz, usage.segment.use,
                         usage.segment.source}});
    }
    placed.insert(placed.end(), brackets_.begin(), brackets_.end());
    // Stable, so pieces printed on the same line keep the order they were added in: scale segment,
    // then its use, then a bracket.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.printed < b.printed; });
    for (Placed& piece : placed) {
      if (piece.segment.use.empty()) failAt(piece.segment.source, "a segment without a name");
      band.segments.push_back(std::move(piece.segment));
    }
    band.singles = std::move(singles_);
    return band;
  }

 private:
  struct Edge {
    Hertz hz;
    SourceLine source;
    std::size_t printed;
  };

  const NameOfBracket* exceptionForName(std::size_t index) const {
    for (const NameOfBracket& exception : exceptions_) {
      if (exception.nameLine == index) return &exception;
    }
    return nullptr;
  }

  void left(const TableLine& line, std::string_view cell, std::size_t printed) {
    if (cell.empty()) return;
    if (cell.front() == kDivider) {
      if (edges_.empty() || closed_) failAt(line.source, "a segment name outside the scale");
      const std::string_view name = trimBlanks(cell.substr(1));
      if (name.empty()) return;
      // Such a name is set aside under its bracket's line until closeBracket() collects it, so it
      // may come before or after the opening but must come before the closing.
      if (const NameOfBracket* exception = exceptionForName(line.source.index)) {
        bracketNames_.push_back({exception->bracketLine, std::string(name)});
        return;
      }
      // names_ has an entry to extend here, because an edge that does not close the scale adds
      // one.
      continueText(names_.back(), name);
      return;
    }
    if (!isDigit(cell.front())) {
      if (!edges_.empty()) failAt(line.source, "text in the scale where an edge or a name belongs");
      heading_ = cell;
      headingRow_ = line.source.index;
      return;
    }
    const auto [word, rest] = splitLeadingNumber(cell);
    const Hertz hz = megahertzAt(line.source, word);
    // Exactly blank, tick and dash must remain after the number; in code page 437 each glyph is
    // one char, hence the length of 3.
    if (rest.size() != 3 || rest[0] != ' ' || rest[2] != kDash)
      failAt(line.source, "an edge needs a tick after it");
    const char tick = rest[1];
    const bool first = edges_.empty();
    // The opening tick must be on the first edge and on no other, and nothing may follow the
    // closing tick.
    if (closed_ || (first != (tick == kTickFirst)) ||
        (!first && tick != kTickInner && tick != kTickLast)) {
      failAt(line.source, "the tick does not fit the edge's place on the scale");
    }
    if (!first && hz <= edges_.back().hz) failAt(line.source, "the edges must rise");
    edges_.push_back({hz, line.source, printed});
    closed_ = tick == kTickLast;
    // Starts the still empty name of the segment above this edge. The last edge starts none, so a
    // closed scale has one name fewer than edges.
    if (!closed_) names_.emplace_back();
  }

  void right(const TableLine& line, std::string_view cell, std::size_t printed) {
    if (cell.empty()) return;
    if (!isDigit(cell.front())) {
      // An open bracket claims plain text before the scale does; with none open, the text is a use
      // of the current scale segment.
      if (bracket_) {
        continueText(bracket_->segment.use, cell);
        return;
      }
      usage(line, cell, printed);
      return;
    }
    const auto [word, rest] = splitLeadingNumber(cell);
    const Hertz hz = megahertzAt(line.source, word);
    // A bare frequency keeps an empty use even inside a bracket, unlike one followed by text.
    if (rest.empty()) {
      singles_.push_back({hz, "", line.source});
      return;
    }
    if (rest.size() >= 3 && rest[0] == ' ' && rest[1] == kDash) {
      const char leader = rest[2];
      const std::string_view use = trimBlanks(rest.substr(3));
      if (leader == kDash || leader == '-') {
        if (use.empty()) failAt(line.source, "a single frequency needs its use");
        singles_.push_back({hz, std::string(use), line.source});
      } else if (leader == kOpen) {
        if (bracket_ || !use.empty()) failAt(line.source, "a bracket opens alone, outside another");
        // The upper edge of 0 is a placeholder until closeBracket() fills it; the use builds up
        // from the lines between.
        bracket_ = Placed{printed, {hz, 0, "", line.source}};
      } else if (leader == kClose) {
        // The test for an open bracket must stand first, as the last condition reads its lower
        // edge.
        if (!bracket_ || !use.empty() || hz <= bracket_->segment.lowerHz) {
          failAt(line.source, "a bracket closes alone, above where it opened");
        }
        closeBracket(hz);
      } else {
        failAt(line.source, "an unknown leader after the frequency");
      }
      return;
    }
    if (rest.size() < 3 || rest[0] != ' ' || rest[1] != ' ')
      failAt(line.source, "a frequency needs a leader or blanks before its use");
    const std::string_view use = trimBlanks(rest);
    // The text beside the frequency is part of the bracket's use, which is complete only at the
    // closing. The frequency therefore waits in namedByBracket_ for its name.
    if (bracket_) {
      continueText(bracket_->segment.use, use);
      namedByBracket_.push_back({hz, "", line.source});
    } else {
      singles_.push_back({hz, std::string(use), line.source});
    }
  }

  // Completes the open bracket in a fixed order: names set aside by left() are added after the
  // text from the right column, an empty use is refused, and only then is the use copied to the
  // waiting frequencies. These join singles_ here, so they follow any single with a leader that
  // was printed inside the bracket.
  void closeBracket(Hertz upperHz) {
    Placed piece = std::move(*bracket_);
    bracket_.reset();
    piece.segment.upperHz = upperHz;
    for (auto& [bracketLine, name] : bracketNames_) {
      if (bracketLine == piece.segment.source.index) continueText(piece.segment.use, name);
    }
    std::erase_if(bracketNames_,
                  [&](const auto& entry) { return entry.first == piece.segment.source.index; });
    if (piece.segment.use.empty()) failAt(piece.segment.source, "a bracket without a use");
    for (SingleFrequency& single : namedByBracket_) {
      single.use = piece.segment.use;
      singles_.push_back(std::move(single));
    }
    namedByBracket_.clear();
    brackets_.push_back(std::move(piece));
  }

  void usage(const TableLine& line, std::string_view text, std::size_t printed) {
    if (edges_.empty() && headingRow_ == line.source.index) return;  // the column's title
    if (edges_.empty() || closed_) failAt(line.source, "a use outside the scale");
    const std::size_t segment = edges_.size() - 1;
    // A scale segment has at most one usage: later text beside it extends the first, even with
    // other rows between, and it keeps the place of its first line.
    if (!usages_.empty() && usages_.back().first == segment) {
      continueText(usages_.back().second.segment.use, text);
      return;
    }
    // The edges stay 0 because the upper one has not been read yet; finish() takes both from the
    // segment index.
    usages_.push_back({segment, Placed{printed, {0, 0, std::string(text), line.source}}});
  }

  std::span<const NameOfBracket> exceptions_;
  std::string& heading_;
  std::optional<std::size_t> headingRow_;
  std::vector<Edge> edges_;
  std::vector<std::string> names_;  // names_[i]: the segment from edge i up
  bool closed_ = false;
  std::optional<Placed> bracket_;
  std::vector<Placed> brackets_;
  std::vector<std::pair<std::size_t, std::string>> bracketNames_;
  std::vector<SingleFrequency> namedByBracket_;
  std::vector<std::pair<std::size_t, Placed>> usages_;  // scale segment index and its use
  std::vector<SingleFrequency> singles_;
};

}  // namespace

ScaleDiagram readScaleDiagram(std::span<const TableLine> lines,
                              std::span<const NameOfBracket> exceptions) {
  ScaleDiagram diagram;
  std::optional<BoxReader> box;
  for (std::size_t printed = 0; printed < lines.size(); ++printed) {
    const TableLine& line = lines[printed];
    const std::string_view text = trimBlanks(line.text);
    // An empty line stands as a blank, which matches no glyph and so fails both inside and outside
    // a box; callers must leave such lines out.
    const char first = text.empty() ? ' ' : text.front();
    if (first == kTop) {
      if (box) failAt(line.source, "a box opens inside another");
      // A new reader for each box keeps edges, names and brackets from leaking into the next one.
      box.emplace(exceptions, diagram.heading);
    } else if (!box) {
      failAt(line.source, "a line outside a box");
    } else if (first == kFrame) {
      box->row(line, text, printed);
    } else if (first == kRule) {
      continue;
    } else if (first == kBottom) {
      diagram.bands.push_back(box->finish(line));
      box.reset();
    } else {
      failAt(line.source, "a line that is no part of a box");
    }
  }
  // A box can be open only after some line was read, so back() is valid here even though `lines`
  // may be empty.
  if (box) failAt(lines.back().source, "a box is left open");
  return diagram;
}

}  // namespace tavrimon::plans
