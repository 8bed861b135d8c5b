// The reader of the 1240-1300 MHz table; the grammar is in the header.
#include "bands/read_1200_table.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "bands/box_glyphs.h"
#include "bands/plan_read_error.h"
#include "bands/plan_text.h"

namespace tavrimon::plans {

namespace {

// The glyphs by their part in the grammar.
constexpr char kTop = box::kTopLeft;
constexpr char kBottom = box::kBottomLeft;
constexpr char kRule = box::kTeeRight;
constexpr char kSide = box::kVertical;
// In a rule, the tee pointing down starts the narrow column at the left of the first block, and
// the tee pointing up ends it.
constexpr char kNarrowOpen = box::kTeeDown;
constexpr char kNarrowClose = box::kTeeUp;

struct Word {
  std::string_view text;
  // Tells whether two words stand one blank apart, and orders the segments of one line.
  std::size_t at;  // offset in the cell
  bool frequency;  // a frequency word, as isFrequencyWord tells
};

std::vector<Word> wordsOf(std::string_view cell) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < cell.size()) {
    if (cell[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < cell.size() && cell[i] != ' ') ++i;
    const std::string_view text = cell.substr(start, i - start);
    words.push_back({text, start, isFrequencyWord(text)});
  }
  return words;
}

// The frequency in parentheses that `word` is, as in "(1291.000)".
std::optional<Hertz> bracketedFrequency(std::string_view word) {
  // Three characters are the least that leave something between the parentheses.
  if (word.size() < 3 || word.front() != '(' || word.back() != ')') return std::nullopt;
  const std::string_view inside = word.substr(1, word.size() - 2);
  if (!isFrequencyWord(inside)) return std::nullopt;
  return readFrequency(inside, kMegahertz);
}

// The text of a rule between its dashes and corners: the label it carries.
std::string ruleLabel(std::string_view line) {
  std::string label;
  for (const char c : line) {
    // Glyphs become blanks rather than vanish, so that words with a dash between them do not run
    // together.
    label += box::isBoxGlyph(c) ? ' ' : c;
  }
  return collapseBlanks(label);
}

// Reads the table line by line as a state machine. Rules move it on and end parts or rows; content
// lines add segments, single frequencies and text. What is still unfinished is kept in members
// between lines, so one reader serves for one table.
class TableReader {
 public:
  Table1200 read(std::span<const TableLine> lines) {
    if (lines.empty() || !trimBlanks(lines.front().text).starts_with(kTop)) {
      failAt(lines.empty() ? SourceLine{} : lines.front().source,
             "the table must begin with its top edge");
    }
    std::size_t printed = 1;
    for (; printed < lines.size(); ++printed) {
      const TableLine& line = lines[printed];
      const std::string_view text = trimBlanks(line.text);
      if (text.empty()) failAt(line.source, "an empty line inside the table");
      if (text.front() == kBottom) break;
      if (text.front() == kRule) {
        rule(line);
      } else if (text.front() == kSide && text.size() >= 2 && text.back() == kSide) {
        content(line, text.substr(1, text.size() - 2), printed);
      } else {
        failAt(line.source, "neither a rule nor a row of the table");
      }
    }
    if (printed >= lines.size()) failAt(lines.back().source, "the table has no bottom edge");
    if (printed + 1 != lines.size())
      failAt(lines[printed + 1].source, "a line after the bottom edge");
    // The bottom edge ends the last row as a rule would, so a segment still open there is an error
    // too.
    endRow(lines[printed]);
    if (state_ != State::Wide) failAt(lines[printed].source, "the first block is left open");
    return finish(lines[printed]);
  }

 private:
  // The states are passed in this order and never go back: the heading's line leads to
  // BeforeBlock, the rule with the tee down to Narrow, the one with the tee up to Wide.
  enum class State { Heading, BeforeBlock, Narrow, Wide };
  // A segment with the line and offset it was printed at. finish sorts by these, since segments
  // are not added in the order they are printed.
  struct Placed {
    std::size_t printed;
    std::size_t at;
    Segment segment;
  };
  // Names the item that text belongs to, by its index in placed_ (segment true) or singles_
  // (false). A pointer would dangle once those vectors grow.
  struct Owner {
    bool segment;
    std::size_t index;
  };

  static bool isFrequency(const Word& word) { return word.frequency; }

  // A sub-segment written "1298.025-1298.500".
  static std::optional<std::pair<std::string_view, std::string_view>> hyphenPair(const Word& word) {
    const std::size_t hyphen = word.text.find('-');
    if (hyphen == std::string_view::npos) return std::nullopt;
    const std::string_view lower = word.text.substr(0, hyphen);
    const std::string_view upper = word.text.substr(hyphen + 1);
    // Both halves must be frequencies, so a channel range such as "RS29-RS50" stays text.
    if (!isFrequencyWord(lower) || !isFrequencyWord(upper)) return std::nullopt;
    return std::pair{lower, upper};
  }

  static bool startsEntry(const Word& word) {
    return isFrequency(word) || hyphenPair(word).has_value();
  }

  static bool pairFollows(const std::vector<Word>& words, std::size_t i) {
    // Two frequencies are a pair only with exactly one blank between them: after an
    // eight-character word at 0 the second must stand at 9. Set wider apart, they are entries of
    // their own.
    return i + 1 < words.size() && isFrequency(words[i + 1]) &&
           words[i + 1].at == words[i].at + words[i].text.size() + 1;
  }

  std::string& use(Owner owner) {
    return owner.segment ? placed_[owner.index].segment.use : singles_[owner.index].use;
  }

  // The text words from `i` up to the next entry, added to `owner`'s use.
  std::size_t text(const TableLine& line, const std::vector<Word>& words, std::size_t i,
                   Owner owner) {
    for (; i < words.size() && !startsEntry(words[i]); ++i) {
      if (const std::optional<Hertz> hz = bracketedFrequency(words[i].text)) {
        // The name is taken before the word itself is added to the use, while the use still ends
        // in the channel: at "(1291.000)" it ends in "ch. RM0", which gives "channel RM0". The
        // parentheses then go into the use as well.
        channels_.push_back({*hz, channelName(line, use(owner)), line.source});
      }
      continueText(use(owner), words[i].text);
    }
    return i;
  }

  // "channel RM0" for the frequency in parentheses after "... ch. RM0".
  static std::string channelName(const TableLine& line, std::string_view use) {
    // Where the use has no blank, rfind gives npos, and adding 1 wraps it to 0, so the whole use
    // is the name.
    const std::string_view name = use.substr(use.rfind(' ') + 1);
    if (name.empty()) failAt(line.source, "a frequency in parentheses names no channel");
    return "channel " + std::string(name);
  }

  Owner addSegment(Hertz lower, Hertz upper, const TableLine& line, std::size_t printed,
                   std::size_t at) {
    // An upper edge of 0 marks a segment whose upper edge comes on a later line; content checks it
    // then.
    if (upper != 0 && upper <= lower)
      failAt(line.source, "a segment's upper edge must be above its lower");
    placed_.push_back({printed, at, {lower, upper, "", line.source}});
    return {true, placed_.size() - 1};
  }

  // Reads entries from word i to the end of the line, each a frequency or a range followed by its
  // use. Ranges are tried before single frequencies, or the lower edge of a pair would be taken
  // for a single.
  void entries(const TableLine& line, const std::vector<Word>& words, std::size_t i,
               std::size_t printed) {
    while (i < words.size()) {
      const Word& word = words[i];
      Owner owner{};
      if (const auto pair = hyphenPair(word)) {
        owner = addSegment(megahertzAt(line.source, pair->first),
                           megahertzAt(line.source, pair->second), line, printed, word.at);
        ++i;
      } else if (pairFollows(words, i)) {
        owner = addSegment(megahertzAt(line.source, word.text),
                           megahertzAt(line.source, words[i + 1].text), line, printed, word.at);
        i += 2;
      } else if (isFrequency(word)) {
        singles_.push_back({megahertzAt(line.source, word.text), "", line.source});
        owner = {false, singles_.size() - 1};
        ++i;
      } else {
        failAt(line.source, "\"" + std::string(word.text) + "\" where a frequency belongs");
      }
      i = text(line, words, i, owner);
      // The use must begin on the entry's own line; only its continuation may stand on later ones,
      // through runOn.
      if (use(owner).empty()) failAt(line.source, "an entry needs its use");
      last_ = owner;
    }
  }

  // Text at the front of a line runs on from the use last written.
  std::size_t runOn(const TableLine& line, const std::vector<Word>& words, std::size_t i) {
    if (i >= words.size() || startsEntry(words[i])) return i;
    if (!last_) failAt(line.source, "text that runs on from nothing");
    return text(line, words, i, *last_);
  }

  void rule(const TableLine& line) {
    const std::string_view text = trimBlanks(line.text);
    const bool opens = text.find(kNarrowOpen) != std::string_view::npos;
    const bool closes = text.find(kNarrowClose) != std::string_view::npos;
    // The tee down must be there just when the state is BeforeBlock: a rule without it there
    // fails, and so does one with it in any later state.
    if (state_ == State::Heading || (state_ == State::BeforeBlock) != opens) {
      failAt(line.source, "the first block must follow the heading");
    }
    if (opens) {
      state_ = State::Narrow;
      return;
    }
    if (state_ == State::Narrow) {
      // Each rule within the block ends a part, the closing one too. The order matters: the last
      // part must be among blockSegments_, and a label on this very rule must be read, before
      // closeBlock hands the label out.
      endPart(line);
      const std::string label = ruleLabel(text);
      if (!label.empty()) {
        if (!label_.empty()) failAt(line.source, "the first block has one label");
        label_ = label;
      }
      if (closes) closeBlock(line);
      // Text below a rule must not run on from an entry above it.
      last_.reset();
      return;
    }
    if (closes) failAt(line.source, "a narrow column closes that is not open");
    endRow(line);
  }

  void content(const TableLine& line, std::string_view cell, std::size_t printed) {
    if (state_ == State::Heading) {
      const std::size_t gap = cell.find("  ");
      // The heading ends at the first two blanks in a row; without them the whole cell is taken.
      heading_ = trimBlanks(cell.substr(0, gap));
      state_ = State::BeforeBlock;
      return;
    }
    if (state_ == State::BeforeBlock) failAt(line.source, "a row before the first block");
    if (state_ == State::Narrow) {
      const std::size_t side = cell.find(kSide);
      if (side == std::string_view::npos)
        failAt(line.source, "a row of the first block needs its narrow column");
      const std::string_view edge = trimBlanks(cell.substr(0, side));
      // The narrow column holds nothing but edges; other text there throws. The line is kept with
      // the edge because the part's segment is made only at the next rule.
      if (!edge.empty()) partEdges_.push_back({megahertzAt(line.source, edge), line, printed});
      const std::vector<Word> words = wordsOf(cell.substr(side + 1));
      entries(line, words, runOn(line, words, 0), printed);
      return;
    }
    const std::vector<Word> words = wordsOf(cell);
    std::size_t i = 0;
    // A frequency at offset 0 or 1 is an edge of the row's own segment; one further in begins an
    // entry within the row.
    if (!words.empty() && words[0].at <= 1 && isFrequency(words[0])) {
      const Hertz lower = megahertzAt(line.source, words[0].text);
      if (pairFollows(words, 0)) {
        if (open_) failAt(line.source, "a segment opens while another is open");
        const Owner owner =
            addSegment(lower, megahertzAt(line.source, words[1].text), line, printed, 0);
        i = text(line, words, 2, owner);
        if (use(owner).empty()) failAt(line.source, "a segment needs its use");
        last_ = owner;
      } else if (open_) {
        // The second lone edge closes the segment the first one opened: a line beginning
        // "1260.000" adds it with upper edge 0, and a later one beginning "1270.000" sets that to
        // 1 270 000 000.
        Segment& segment = placed_[open_->index].segment;
        if (lower <= segment.lowerHz)
          failAt(line.source, "a segment's upper edge must be above its lower");
        segment.upperHz = lower;
        open_.reset();
        // Text after the upper edge goes on from the use last written, which may be that of an
        // entry inside the segment rather than the segment's own.
        i = runOn(line, words, 1);
      } else {
        const Owner owner = addSegment(lower, 0, line, printed, 0);
        i = text(line, words, 1, owner);
        if (use(owner).empty()) failAt(line.source, "a segment needs its use");
        open_ = owner;
        last_ = owner;
      }
    } else {
      i = runOn(line, words, 0);
    }
    entries(line, words, i, printed);
  }

  void endPart(const TableLine& line) {
    // A part has exactly two edges, the lower printed first; addSegment turns down a pair in the
    // wrong order. The segment takes its source and place from the lower edge's line.
    if (partEdges_.size() != 2)
      failAt(line.source, "a part of the first block needs a lower and an upper edge");
    const PartEdge& lower = partEdges_[0];
    const PartEdge& upper = partEdges_[1];
    const Owner owner = addSegment(lower.hz, upper.hz, lower.line, lower.printed, 0);
    // The part has no use yet, as the label may stand on a later rule; closeBlock fills it in
    // through these indices.
    blockSegments_.push_back(owner.index);
    partEdges_.clear();
  }

  void closeBlock(const TableLine& line) {
    if (label_.empty()) failAt(line.source, "the first block needs its label");
    for (const std::size_t index : blockSegments_) placed_[index].segment.use = label_;
    state_ = State::Wide;
  }

  void endRow(const TableLine& line) {
    // This is what keeps the upper edge of 0 out of the finished band.
    if (open_) failAt(line.source, "a segment is left without its upper edge");
    last_.reset();
  }

  Table1200 finish(const TableLine& bottom) {
    // The channels follow all the other single frequencies, whatever line they were printed on.
    singles_.insert(singles_.end(), channels_.begin(), channels_.end());
    std::stable_sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) {
      return a.printed != b.printed ? a.printed < b.printed : a.at < b.at;
    });
    Table1200 table{heading_, {}};
    Band& band = table.band;
    for (Placed& piece : placed_) band.segments.push_back(std::move(piece.segment));
    // This check must stay ahead of spanSegments, which reads the first segment without looking
    // whether there is one.
    if (band.segments.empty()) failAt(bottom.source, "the table has no segment");
    spanSegments(band);
    band.singles = std::move(singles_);
    return table;
  }

  struct PartEdge {
    Hertz hz;
    TableLine line;
    std::size_t printed;
  };

  State state_ = State::Heading;
  std::string heading_;
  std::vector<Placed> placed_;
  std::vector<SingleFrequency> singles_;
  std::vector<SingleFrequency> channels_;  // named by a frequency in parentheses
  std::vector<PartEdge> partEdges_;
  // Indices into placed_ of the first block's parts, which all get the one label as their use.
  std::vector<std::size_t> blockSegments_;
  std::string label_;
  // The wide segment still waiting for its upper edge; at most one at a time, and none across a
  // rule.
  std::optional<Owner> open_;
  // The item whose use a line of plain text continues; empty after a rule, where such text is an
  // error.
  std::optional<Owner> last_;
};

}  // namespace

Table1200 read1200Table(std::span<const TableLine> lines) {
  return TableReader().read(lines);
}

}  // namespace tavrimon::plans
