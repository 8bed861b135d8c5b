#include "app/watch/watch_view.h"

#include <algorithm>
#include <vector>

#include "app/answers/plan_answers.h"
#include "app/answers/plan_names.h"
#include "app/answers/plan_notes.h"
#include "app/answers/verdict_text.h"
#include "app/watch/band_scale.h"
#include "app/watch/big_digits.h"
#include "app/watch/watch_bands.h"
#include "bands/frequency_text.h"
#include "console/screen/cp437.h"
#include "console/screen/utf8.h"

namespace tavrimon {

namespace {

// The band pages' colours: titles, table text, notes; the lit segment on
// another background (reversed on a terminal without colour), its marker in
// yellow.
constexpr Attribute kTitle = attributeOf({15, 5});
constexpr Attribute kTable = attributeOf({10, 0});
constexpr Attribute kNotes = attributeOf({11, 0});
constexpr Attribute kTitleText = attributeOf({15, 0});
constexpr Attribute kLit = attributeOf({15, 1});
constexpr Attribute kMarker = attributeOf({14, 1});
constexpr Attribute kDigits = attributeOf({14, 0});
constexpr Attribute kPlain = attributeOf({15, 0});
// A stale frequency: its digits and marker dimmed.
constexpr Attribute kStale = attributeOf({8, 0});
constexpr Attribute kStaleMarker = attributeOf({7, 1});

// The guard's verdict: a fault in red, a warning in yellow, a note or none plain.
constexpr Attribute kFault = attributeOf({12, 0});
constexpr Attribute kWarning = attributeOf({14, 0});

constexpr int kDigitsRow = 2;
constexpr int kPlainRow = kDigitsRow + kBigDigitRows;
constexpr int kVerdictRow = kPlainRow + 1;  // with the guard on
// Below the box: the notes, the status row and the blank row.
constexpr int kRowsBelowBox = 3;

constexpr Cell kDoubleRule{*cp437FromUnicode(U'═'), kTable, U'═'};

constexpr std::string_view kKeysText = "Up/Down bands  Home radio  Q quit ";
constexpr std::string_view kQuitKeyText = "Q quit ";

// `text` in at most `width` cells: a longer one ends in an ellipsis.
std::string fitted(std::string_view text, int width) {
  if (width <= 0) return {};
  std::vector<std::size_t> starts;  // where each character begins
  for (std::size_t at = 0; at < text.size();) {
    starts.push_back(at);
    char32_t c = 0;
    const std::size_t length = decodeUtf8Character(text.substr(at), c);
    at += length == 0 ? 1 : length;
  }
  if (starts.size() <= static_cast<std::size_t>(width)) return std::string(text);
  return std::string(text.substr(0, starts[static_cast<std::size_t>(width - 1)])) + "…";
}

// The texts of `notes` from row `first` to `last`, a heading and its lines
// each, as far as the rows go.
void drawNoteTexts(CellGrid& grid, const plans::Plan& plan, std::span<const std::size_t> notes,
                   int first, int last) {
  int row = first;
  for (const std::size_t index : notes) {
    if (index >= plan.notes.size()) continue;
    const plans::Note& note = plan.notes[index];
    if (!note.heading.empty() && row <= last)
      grid.write(row++, 3, fitted(note.heading, grid.columns() - 4), kTitleText);
    for (const std::string& line : note.lines) {
      if (row > last) return;
      grid.write(row++, 3, fitted(line, grid.columns() - 4), kNotes);
    }
  }
}

// The title outside every band: the plans' own where only plan files are
// shown, else the built-in plans'.
std::string titleOutsideBands(std::span<const plans::Plan> plans) {
  std::string titles;
  for (const plans::Plan& plan : plans) {
    if (plan.origin.builtIn()) return "IARU Region 1 band plans";
    titles += (titles.empty() ? "" : "; ") + plan.title;
  }
  return titles.empty() ? std::string("IARU Region 1 band plans") : titles;
}

// One row of `columns` cells in `attribute`, `text` from its second cell.
void bar(CellGrid& grid, int row, std::string_view text, Attribute attribute) {
  grid.fill(row, 1, grid.columns(), {' ', attribute});
  grid.write(row, 2, text, attribute);
}

std::string titleOf(const plans::Plan& plan) {
  return plan.edition.empty() ? plan.title : plan.title + ", " + plan.edition;
}

// " (connection refused)", or nothing without a reason.
std::string because(const std::string& reason) {
  return reason.empty() ? std::string() : " (" + reason + ")";
}

std::string modeText(const std::optional<RigMode>& mode) {
  if (!mode) return {};
  std::string text = "; " + mode->name;
  if (mode->passbandHz != 0) text += " " + std::to_string(mode->passbandHz) + " Hz";
  return text;
}

std::string linkText(const WatchState& state) {
  const std::string rigctld = "rigctld " + state.where + ": ";
  if (state.stale && state.radioHz && state.link != LinkState::NotAnswering)
    return rigctld + "no frequency since " + state.frequencySince + because(state.reason);
  switch (state.link) {
    case LinkState::Connecting:
      return rigctld + "connecting since " + state.since + because(state.reason);
    case LinkState::Following:
      return rigctld + "following" + modeText(state.mode) + because(state.notice) +
             (state.planNote.empty() ? std::string() : "; " + state.planNote);
    case LinkState::NotAnswering:
      return rigctld + "not answering since " + state.since + because(state.reason) + ", retrying";
    case LinkState::AnsweringAgain:
      return rigctld + "answering again since " + state.since;
  }
  return rigctld;
}

// How far apart two frequencies are, in kHz below 1 MHz and in MHz from it.
// Rounded to the precision of the band it is measured to (the largest power
// of ten, up to 1 kHz, that all its edges are multiples of), so that a radio
// at 14.500001 MHz is "150 kHz" above 14.350 MHz; a distance below that
// precision stays exact.
std::string distanceText(Hertz hz, const plans::Band& band) {
  const auto multiple = [&band](Hertz of) {
    if (band.lowerHz % of != 0 || band.upperHz % of != 0) return false;
    return std::all_of(band.segments.begin(), band.segments.end(), [of](const plans::Segment& s) {
      return s.lowerHz % of == 0 && s.upperHz % of == 0;
    });
  };
  Hertz precision = 1;
  while (precision < 1'000 && multiple(precision * 10)) precision *= 10;
  const Hertz rounded = (hz + precision / 2) / precision * precision;
  if (rounded != 0) hz = rounded;
  const FrequencyUnit unit = hz < 1'000'000 ? FrequencyUnit::kHz : FrequencyUnit::MHz;
  return frequencyInUnit(hz, unit) + " " + std::string(unitName(unit));
}

// The cells a UTF-8 text takes, a character each: its lead bytes count them.
long cellCount(std::string_view text) {
  return std::count_if(text.begin(), text.end(), [](char b) { return (b & 0xC0) != 0x80; });
}

void drawBox(CellGrid& grid, int top, int bottom) {
  const int width = grid.columns();
  grid.write(top, 1, "╔", kTable);
  grid.fill(top, 2, width - 2, kDoubleRule);
  grid.write(top, width, "╗", kTable);
  for (int row = top + 1; row < bottom; ++row) {
    grid.write(row, 1, "║", kTable);
    grid.write(row, width, "║", kTable);
  }
  grid.write(bottom, 1, "╚", kTable);
  grid.fill(bottom, 2, width - 2, kDoubleRule);
  grid.write(bottom, width, "╝", kTable);
}

// The scale's rows inside the box, scrolled so that the marker stays in
// view, with `besideMarker` (the signal's span) after the marker's text.
void drawScale(CellGrid& grid, const BandScale& scale, int top, int bottom, bool stale,
               const std::string& besideMarker) {
  const int height = bottom - top - 1;
  const int count = static_cast<int>(scale.rows.size());
  int first = 0;
  if (scale.markerRow && count > height) {
    first = std::clamp(static_cast<int>(*scale.markerRow) - height / 2, 0, count - height);
  }
  for (int i = 0; i < height && first + i < count; ++i) {
    const ScaleRow& line = scale.rows[static_cast<std::size_t>(first + i)];
    const int row = top + 1 + i;
    const Attribute marker = stale ? kStaleMarker : kMarker;
    const Attribute attribute = line.marker ? marker : line.lit ? kLit : kTable;
    if (line.lit) grid.fill(row, 2, grid.columns() - 2, {' ', attribute});
    grid.write(row, 3, line.text, attribute, grid.columns() - 2);
    if (line.marker && !besideMarker.empty()) {
      const int after = 3 + static_cast<int>(cellCount(line.text)) + 2;
      if (after < grid.columns() - 2)
        grid.write(row, after, besideMarker, attribute, grid.columns() - 2);
    }
  }
  // Arrows in the frame where more of the band lies beyond it.
  if (first > 0) grid.write(top, grid.columns() - 3, "↑", kTable);
  if (first + height < count) grid.write(bottom, grid.columns() - 3, "↓", kTable);
}

// Outside every band: the nearest edges below and above, and how far they are.
void drawOutside(CellGrid& grid, std::span<const BandInPlan> bands, Hertz hz, int top) {
  const BandsAround around = bandsAround(bands, hz);
  int row = top + 1;
  if (around.below) {
    const BandInPlan& below = bands[*around.below];
    grid.write(row++, 3,
               "below: " + bandLabel(*below.plan, *below.band) + " ends at " +
                   scaleFrequency(below.band->upperHz) + ", " +
                   distanceText(hz - below.band->upperHz, *below.band) + " below",
               kTable);
  }
  grid.write(row++, 3, markedFrequency(hz) + "  " + std::string(kOutsideThePlansText), kDigits);
  if (around.above) {
    const BandInPlan& above = bands[*around.above];
    grid.write(row, 3,
               "above: " + bandLabel(*above.plan, *above.band) + " starts at " +
                   scaleFrequency(above.band->lowerHz) + ", " +
                   distanceText(above.band->lowerHz - hz, *above.band) + " above",
               kTable);
  }
}

// The guard's row: the signal, its heaviest finding and how many more.
void drawVerdict(CellGrid& grid, const WatchState& state) {
  if (!state.verdict) {
    grid.write(kVerdictRow, 3, "guard: no mode from the radio; give --mode", kPlain);
    return;
  }
  const WatchVerdict& verdict = *state.verdict;
  if (verdict.findings.empty()) {
    grid.write(kVerdictRow, 3, verdict.signal + "  verdict: no finding", kPlain,
               grid.columns() - 1);
    return;
  }
  const auto& [weight, text] = verdict.findings.front();
  const Attribute attribute = weight == FindingWeight::Fault     ? kFault
                              : weight == FindingWeight::Warning ? kWarning
                                                                 : kPlain;
  // How many more findings there are goes first: the row may cut the text.
  std::string line = verdict.signal + "  " + std::string(findingWeightName(weight));
  if (verdict.findings.size() > 1)
    line += " (+" + std::to_string(verdict.findings.size() - 1) + ")";
  line += ": " + text;
  grid.write(kVerdictRow, 3, line, attribute, grid.columns() - 1);
}

void drawFrequency(CellGrid& grid, std::optional<Hertz> hz, bool stale) {
  if (!hz) {
    grid.write(kDigitsRow + 1, 3, "waiting for the radio's frequency", kPlain);
    return;
  }
  const std::string plain = radioFrequency(*hz);
  std::array<std::string, kBigDigitRows> digits = bigDigits(radioDigits(*hz), true);
  if (cellCount(digits[0]) > grid.columns() - 4) digits = bigDigits(radioDigits(*hz), false);
  for (int i = 0; i < kBigDigitRows; ++i) {
    grid.write(kDigitsRow + i, 3, digits[static_cast<std::size_t>(i)], stale ? kStale : kDigits);
  }
  grid.write(kPlainRow, 3, plain, stale ? kStale : kPlain);
}

}  // namespace

WatchVerdict watchVerdict(const TransmitVerdict& verdict) {
  WatchVerdict words;
  const TransmitSignal& signal = verdict.signal;
  words.signal = std::string(signal.mode->name) + " " + widthText(signal.widthHz);
  const std::string_view arrow = signal.mode->side == SignalSide::Above   ? "► "
                                 : signal.mode->side == SignalSide::Below ? "◄ "
                                                                          : "◄► ";
  words.span = std::string(arrow) + words.signal + ": " + radioFrequency(verdict.span.lowerHz) +
               " - " + radioFrequency(verdict.span.upperHz);
  for (const Finding& finding : verdict.findings) {
    words.findings.emplace_back(findingWeight(finding.kind),
                                findingText(verdict, finding, OutputCharset::Utf8));
  }
  return words;
}

CellGrid watchView(std::span<const plans::Plan> plans, const WatchState& state, int rows,
                   int columns) {
  CellGrid grid(rows, columns, {' ', kTable});
  const std::vector<BandInPlan> bands = bandsInOrder(plans);
  std::optional<std::size_t> shown = state.lookedAt;
  if (!shown && state.radioHz) shown = bandsAround(bands, *state.radioHz).holding;
  if (shown && *shown >= bands.size()) shown.reset();
  const BandInPlan* band = shown ? &bands[*shown] : nullptr;

  bar(grid, 1, fitted(band ? titleOf(*band->plan) : titleOutsideBands(plans), columns - 2), kTitle);
  drawFrequency(grid, state.radioHz, state.stale);
  if (band) {
    std::string label = bandLabel(*band->plan, *band->band);
    if (state.lookedAt) {
      label = "looking at " + label + "; Home: the radio's band";
    } else if (state.radioHz) {
      // Every other plan that holds the frequency is named, for Up and Down to reach.
      for (const BandInPlan& other : bands) {
        if (&other == band || !plans::holds(*other.band, *state.radioHz)) continue;
        label += "; also " + other.plan->title + ": " + bandLabel(*other.plan, *other.band);
      }
    }
    const int labelColumn =
        state.radioHz ? 3 + static_cast<int>(radioFrequency(*state.radioHz).size()) + 3 : 3;
    grid.write(kPlainRow, labelColumn, fitted(label, columns - labelColumn), kTable);
  }

  // The guard's row goes under the digits; the box starts below it.
  const bool verdictShown = state.guardOn && state.radioHz;
  if (verdictShown) drawVerdict(grid, state);
  const int boxTop = kPlainRow + (state.guardOn ? 2 : 1);
  const std::string besideMarker = verdictShown && state.verdict ? state.verdict->span : "";
  int boxBottom = rows - kRowsBelowBox;
  // With rows to spare below the band's scale, the box ends under it and
  // the band's notes show their texts beneath.
  if (band && !band->band->notes.empty()) {
    const int scaleRows = static_cast<int>(bandScale(*band->band, state.radioHz).rows.size());
    const int scaleEnd = boxTop + scaleRows + 1;
    if (scaleEnd + 2 < boxBottom) {
      drawNoteTexts(grid, *band->plan, band->band->notes, scaleEnd + 1, boxBottom);
      boxBottom = scaleEnd;
    }
  }
  if (boxBottom > boxTop + 1) {
    drawBox(grid, boxTop, boxBottom);
    // The band's title on the box: whose plan it is.
    if (band) grid.write(boxTop, 4, fitted(" " + band->plan->title + " ", columns - 8), kTable);
    if (band) {
      drawScale(grid, bandScale(*band->band, state.radioHz), boxTop, boxBottom, state.stale,
                besideMarker);
    } else if (state.radioHz) {
      drawOutside(grid, bands, *state.radioHz, boxTop);
    }
  }
  if (band && !band->band->notes.empty()) {
    grid.write(rows - 2, 2, "Notes: " + noteNames(*band->plan, band->band->notes), kNotes);
  }
  const std::string link = linkText(state);
  // The keys on the right give way from their left, down to "Q quit"; the
  // link's state ends in an ellipsis where even then it is too long.
  const bool allKeys =
      static_cast<int>(link.size()) + 3 + static_cast<int>(kKeysText.size()) <= columns;
  const std::string_view keys = allKeys ? kKeysText : kQuitKeyText;
  const int keysColumn = columns - static_cast<int>(keys.size()) + 1;
  bar(grid, rows - 1, fitted(link, keysColumn - 3), kTitle);
  grid.write(rows - 1, keysColumn, keys, kTitle);
  return grid;
}

}  // namespace tavrimon
