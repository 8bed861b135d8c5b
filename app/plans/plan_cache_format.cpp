#include "app/plans/plan_cache_format.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "bands/files/plan_bytes.h"
#include "bands/files/plan_checks.h"
#include "bands/hertz.h"
#include "console/screen/utf8.h"

namespace tavrimon {

namespace {

// The entry's first bytes; a new layout takes a new one.
constexpr std::string_view kMagic = "tavrimon plan cache 5\n";

constexpr std::size_t kNumberBytes = sizeof(std::uint64_t);
// An index row: a band's lower and upper edges, its encoding's size and checksum.
constexpr std::size_t kIndexRowBytes = 4 * kNumberBytes;
// The index rows read at a time, and the bytes of a file compared at a time,
// so that a large entry is never held whole to be looked at.
constexpr std::size_t kIndexRowsAPiece = 2048;
constexpr std::size_t kComparedBytes = 64 * 1024;

// A 64-bit checksum of bytes added in any pieces, eight bytes at a step in
// four lanes, so that a large entry costs little more than reading it; not
// a defence against a forger (the folder's ownership is), only against damage.
class Checksum {
 public:
  void add(std::string_view bytes) {
    size_ += bytes.size();
    if (pendingSize_ > 0) {
      const std::size_t taken = std::min(bytes.size(), kBlock - pendingSize_);
      if (taken > 0) std::memcpy(pending_ + pendingSize_, bytes.data(), taken);
      pendingSize_ += taken;
      bytes.remove_prefix(taken);
      if (pendingSize_ < kBlock) return;
      block(pending_);
      pendingSize_ = 0;
    }
    for (; bytes.size() >= kBlock; bytes.remove_prefix(kBlock)) block(bytes.data());
    if (!bytes.empty()) std::memcpy(pending_, bytes.data(), bytes.size());
    pendingSize_ = bytes.size();
  }
  std::uint64_t value() const {
    std::uint64_t sum = size_;
    for (const std::uint64_t lane : lanes_) sum = (sum ^ lane) * kPrime;
    for (std::size_t i = 0; i < pendingSize_; ++i)
      sum = (sum ^ static_cast<unsigned char>(pending_[i])) * kPrime;
    return sum ^ (sum >> 31);
  }

 private:
  static constexpr std::uint64_t kPrime = 0x9E3779B97F4A7C15ull;
  static constexpr std::size_t kBlock = 32;
  void block(const char* at) {
    for (int lane = 0; lane < 4; ++lane) {
      std::uint64_t word = 0;
      std::memcpy(&word, at + 8 * lane, sizeof word);
      lanes_[lane] = (lanes_[lane] ^ word) * kPrime;
      lanes_[lane] ^= lanes_[lane] >> 29;
    }
  }
  std::uint64_t lanes_[4] = {1, 2, 3, 4};
  std::uint64_t size_ = 0;
  char pending_[kBlock] = {};
  std::size_t pendingSize_ = 0;
};

std::uint64_t checksum(std::string_view bytes) {
  Checksum sum;
  sum.add(bytes);
  return sum.value();
}

class Encoder {
 public:
  void number(std::uint64_t value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out_.append(bytes, sizeof value);
  }
  void text(std::string_view value) {
    number(value.size());
    out_.append(value);
  }
  void texts(const std::vector<std::string>& values) {
    number(values.size());
    for (const std::string& value : values) text(value);
  }
  void source(const plans::SourceLine& line) {
    number(line.line);
    number(line.column);
  }
  // Writes `value` over the number at `at`, once what it says is known.
  void patch(std::size_t at, std::uint64_t value) {
    std::memcpy(out_.data() + at, &value, sizeof value);
  }
  std::size_t size() const { return out_.size(); }
  std::string_view since(std::size_t at) const { return std::string_view(out_).substr(at); }
  std::string& out() { return out_; }

 private:
  std::string out_;
};

class Decoder {
 public:
  explicit Decoder(std::string_view bytes) : bytes_(bytes) {}
  bool failed() const { return failed_; }
  bool atEnd() const { return bytes_.empty(); }

  std::uint64_t number() {
    std::uint64_t value = 0;
    if (bytes_.size() < sizeof value) return fail(), 0;
    std::memcpy(&value, bytes_.data(), sizeof value);
    bytes_.remove_prefix(sizeof value);
    return value;
  }
  // A count of items, each of which takes at least one number: a count past
  // what is left is damage, and so never makes a large allocation.
  std::size_t count() {
    const std::uint64_t value = number();
    if (value > bytes_.size() / sizeof value) return fail(), 0;
    return static_cast<std::size_t>(value);
  }
  std::string_view view() {
    const std::uint64_t size = number();
    if (size > bytes_.size()) return fail(), std::string_view();
    const std::string_view value = bytes_.substr(0, size);
    bytes_.remove_prefix(value.size());
    return value;
  }
  std::string text() { return std::string(view()); }
  std::vector<std::string> texts() {
    std::vector<std::string> values(count());
    for (std::string& value : values) value = text();
    return values;
  }
  plans::SourceLine source() {
    plans::SourceLine line;
    line.line = static_cast<std::size_t>(number());
    line.column = static_cast<std::size_t>(number());
    return line;
  }
  bool take(std::string_view expected) {
    if (!bytes_.starts_with(expected)) return fail(), false;
    bytes_.remove_prefix(expected.size());
    return true;
  }

 private:
  void fail() {
    failed_ = true;
    bytes_ = {};
  }
  std::string_view bytes_;
  bool failed_ = false;
};

void encodeBand(Encoder& out, const plans::Band& band) {
  out.text(band.name);
  out.number(band.lowerHz);
  out.number(band.upperHz);
  out.source(band.source);
  out.number(band.assembled ? 1 : 0);
  out.number(band.segments.size());
  for (const plans::Segment& segment : band.segments) {
    out.number(segment.lowerHz);
    out.number(segment.upperHz);
    out.text(segment.use);
    out.source(segment.source);
    out.texts(segment.modes);
    out.number(segment.maxBandwidthHz);
    out.texts(segment.licenceClasses);
    out.number(segment.stepHz);
    out.text(segment.colour);
  }
  out.number(band.singles.size());
  for (const plans::SingleFrequency& single : band.singles) {
    out.number(single.hz);
    out.text(single.use);
    out.source(single.source);
    out.text(single.mode);
  }
  out.number(band.notes.size());
  for (const std::size_t note : band.notes) out.number(note);
}

plans::Band decodeBand(Decoder& in) {
  plans::Band band{in.text(), in.number(), in.number(), {}, {}, {}, in.source()};
  band.assembled = in.number() == 1;
  band.segments.resize(in.count());
  for (plans::Segment& segment : band.segments) {
    segment.lowerHz = in.number();
    segment.upperHz = in.number();
    segment.use = in.text();
    segment.source = in.source();
    segment.modes = in.texts();
    segment.maxBandwidthHz = in.number();
    segment.licenceClasses = in.texts();
    segment.stepHz = in.number();
    segment.colour = in.text();
  }
  band.singles.resize(in.count());
  for (plans::SingleFrequency& single : band.singles) {
    single.hz = in.number();
    single.use = in.text();
    single.source = in.source();
    single.mode = in.text();
  }
  band.notes.resize(in.count());
  for (std::size_t& note : band.notes) note = static_cast<std::size_t>(in.number());
  return band;
}

// The plan's texts, each visited once, for the encoder and the checks alike.
template <typename PlanType, typename Visit>
void forEachPlanText(PlanType& plan, Visit visit) {
  for (auto* text : {&plan.id, &plan.title, &plan.edition, &plan.source.document,
                     &plan.source.address, &plan.source.date, &plan.region, &plan.country,
                     &plan.author, &plan.origin.file, &plan.origin.format})
    visit(*text);
}

// The plan without its bands, which follow it in the entry.
void encodePlanHead(Encoder& out, const plans::Plan& plan) {
  forEachPlanText(plan, [&](const std::string& text) { out.text(text); });
  out.number(plan.notes.size());
  for (const plans::Note& note : plan.notes) {
    out.text(note.heading);
    out.texts(note.lines);
  }
  out.number(plan.planNotes.size());
  for (const std::size_t note : plan.planNotes) out.number(note);
}

plans::Plan decodePlanHead(Decoder& in) {
  plans::Plan plan;
  forEachPlanText(plan, [&](std::string& text) { text = in.text(); });
  plan.notes.resize(in.count());
  for (plans::Note& note : plan.notes) {
    note.heading = in.text();
    note.lines = in.texts();
  }
  plan.planNotes.resize(in.count());
  for (std::size_t& note : plan.planNotes) note = static_cast<std::size_t>(in.number());
  return plan;
}

// The load's head: the format's name, the messages, and the plan without its bands.
void encodeLoadHead(Encoder& out, const plans::PlanLoad& load) {
  out.text(load.format == nullptr ? std::string_view() : load.format->name);
  out.number(load.reading.messages.size());
  for (const plans::PlanMessage& message : load.reading.messages) {
    out.number(static_cast<std::uint64_t>(message.severity));
    out.number(message.line);
    out.number(message.column);
    out.text(message.text);
    out.number(message.leftOutLowerHz);
    out.number(message.leftOutUpperHz);
  }
  out.number(load.reading.plan ? 1 : 0);
  if (load.reading.plan) encodePlanHead(out, *load.reading.plan);
}

std::optional<plans::PlanLoad> decodeLoadHead(std::string_view bytes) {
  Decoder in(bytes);
  plans::PlanLoad load;
  const std::string_view format = in.view();
  load.format = plans::findPlanFormat(format);
  if (load.format == nullptr && !format.empty()) return std::nullopt;
  load.reading.messages.resize(in.count());
  for (plans::PlanMessage& message : load.reading.messages) {
    const std::uint64_t severity = in.number();  // past the last: taken as an error
    message.severity = severity == 0   ? plans::PlanSeverity::Note
                       : severity == 1 ? plans::PlanSeverity::Warning
                                       : plans::PlanSeverity::Error;
    message.line = static_cast<std::size_t>(in.number());
    message.column = static_cast<std::size_t>(in.number());
    message.text = in.text();
    message.leftOutLowerHz = in.number();
    message.leftOutUpperHz = in.number();
  }
  if (in.number() == 1) load.reading.plan = decodePlanHead(in);
  if (in.failed() || !in.atEnd()) return std::nullopt;
  return load;
}

// Text a plan file can hold: well-formed UTF-8 without NUL or any control
// character but a tab (a text that a reader would keep with one is only a
// miss, read again from its file).
bool soundText(std::string_view text) {
  while (!text.empty()) {
    if (const std::size_t run = plans::printableAsciiRun(text); run > 0) {
      text.remove_prefix(run);
      continue;
    }
    char32_t c = 0;
    const std::size_t length = decodeUtf8Character(text, c);
    if (length == 0 || (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F)) return false;
    text.remove_prefix(length);
  }
  return true;
}

bool soundTexts(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    if (!soundText(text)) return false;
  }
  return true;
}

bool soundFrequency(Hertz hz) {
  return hz <= kHighestFrequencyHz;
}

bool soundBand(const plans::Band& band, std::size_t notes) {
  if (!soundText(band.name) || !soundFrequency(band.upperHz)) return false;
  for (const plans::Segment& segment : band.segments) {
    if (!soundText(segment.use) || !soundTexts(segment.modes) ||
        !soundTexts(segment.licenceClasses) || !soundText(segment.colour) ||
        !soundFrequency(segment.upperHz) || !soundFrequency(segment.lowerHz))
      return false;
  }
  for (const plans::SingleFrequency& single : band.singles) {
    if (!soundText(single.use) || !soundText(single.mode) || !soundFrequency(single.hz))
      return false;
  }
  for (const std::size_t note : band.notes) {
    if (note >= notes) return false;
  }
  return true;
}

// Whether the plan is one the loader could have made from `file` in
// `format`: its texts and frequencies as a plan file's, its note indexes in
// range, and no error from the checks every plan file gets.
bool soundPlan(const plans::Plan& plan, std::string_view file, const plans::PlanFormat& format) {
  if (plan.origin.file != file || plan.origin.format != format.name) return false;
  bool texts = true;
  forEachPlanText(plan, [&](const std::string& text) { texts = texts && soundText(text); });
  if (!texts) return false;
  for (const plans::Band& band : plan.bands) {
    if (!soundBand(band, plan.notes.size())) return false;
  }
  for (const plans::Note& note : plan.notes) {
    if (!soundText(note.heading) || !soundTexts(note.lines)) return false;
  }
  for (const std::size_t note : plan.planNotes) {
    if (note >= plan.notes.size()) return false;
  }
  for (const plans::PlanMessage& message : plans::checkPlan(plan)) {
    if (message.severity == plans::PlanSeverity::Error) return false;
  }
  return true;
}

bool soundLoad(const plans::PlanLoad& load, std::string_view file) {
  for (const plans::PlanMessage& message : load.reading.messages) {
    if (!soundText(message.text)) return false;
  }
  // A load holds a plan exactly when none of its messages is an error.
  if (load.reading.plan.has_value() == load.reading.hasErrors()) return false;
  return !load.reading.plan ||
         (load.format != nullptr && soundPlan(*load.reading.plan, file, *load.format));
}

// An entry read through its readAt, each piece into room kept from one
// read to the next (never zeroed: every byte of it is read into first).
class EntryReader {
 public:
  explicit EntryReader(const PlanCacheEntry& entry) : entry_(entry) {}
  const PlanCacheEntry& entry() const { return entry_; }
  std::uint64_t size() const { return entry_.size; }

  // `size` bytes from `offset`, good until the next read; none past the
  // entry's end or when they cannot be read.
  std::optional<std::string_view> read(std::uint64_t offset, std::uint64_t size) {
    if (offset > entry_.size || size > entry_.size - offset) return std::nullopt;
    if (size > roomSize_) {
      room_.reset(new char[static_cast<std::size_t>(size)]);
      roomSize_ = static_cast<std::size_t>(size);
    }
    if (size > 0 && !entry_.readAt(offset, static_cast<std::size_t>(size), room_.get()))
      return std::nullopt;
    return std::string_view(room_.get(), static_cast<std::size_t>(size));
  }
  // The two numbers from `offset` that go before each part: a size or a
  // count, and the part's checksum; read at once.
  struct SizeAndSum {
    std::uint64_t size;
    std::uint64_t sum;
  };
  std::optional<SizeAndSum> sizeAndSum(std::uint64_t offset) {
    const std::optional<std::string_view> bytes = read(offset, 2 * kNumberBytes);
    if (!bytes) return std::nullopt;
    SizeAndSum numbers{};
    std::memcpy(&numbers.size, bytes->data(), kNumberBytes);
    std::memcpy(&numbers.sum, bytes->data() + kNumberBytes, kNumberBytes);
    return numbers;
  }

 private:
  const PlanCacheEntry& entry_;
  std::unique_ptr<char[]> room_;
  std::size_t roomSize_ = 0;
};

// Whether the entry holds, from `at`, exactly the file's content: compared a
// piece at a time, and the file giving nothing past its size.
bool holdsContent(EntryReader& entry, std::uint64_t at, const PlanFileContent& content) {
  const std::unique_ptr<char[]> piece(new char[kComparedBytes]);
  for (std::uint64_t done = 0; done < content.size;) {
    const std::size_t size =
        static_cast<std::size_t>(std::min<std::uint64_t>(kComparedBytes, content.size - done));
    const std::optional<std::string_view> kept = entry.read(at + done, size);
    if (!kept) return false;
    for (std::size_t got = 0; got < size;) {
      const std::size_t read = content.read(piece.get() + got, size - got);
      if (read == 0) return false;
      got += read;
    }
    if (std::memcmp(kept->data(), piece.get(), size) != 0) return false;
    done += size;
  }
  char past = 0;
  return content.read(&past, 1) == 0;
}

struct IndexRow {
  Hertz lowerHz = 0;
  Hertz upperHz = 0;
  std::uint64_t offset = 0;  // from the first band's encoding
  std::uint64_t size = 0;
  std::uint64_t sum = 0;
};

// A band from its encoding, when that is whole, its checksum right and its
// edges the index's.
std::optional<plans::Band> decodeBandAt(std::string_view bytes, const IndexRow& row,
                                        bool checkSums) {
  if (checkSums && checksum(bytes) != row.sum) return std::nullopt;
  Decoder in(bytes);
  plans::Band band = decodeBand(in);
  if (in.failed() || !in.atEnd() || band.lowerHz != row.lowerHz || band.upperHz != row.upperHz)
    return std::nullopt;
  return band;
}

struct DecodeRules {
  bool checkSums;
  const BandsWanted& wanted;
};

// The bands wanted, from the index at `at` (their count and its checksum
// first) and the encodings after it, which run to the entry's end. Every
// band is read in one go; some, one by one where the index places them.
bool decodeBands(EntryReader& entry, std::uint64_t at, DecodeRules rules,
                 std::vector<plans::Band>& bands) {
  const std::optional<EntryReader::SizeAndSum> index = entry.sizeAndSum(at);
  at += 2 * kNumberBytes;
  if (!index || index->size > (entry.size() - at) / kIndexRowBytes) return false;
  const std::uint64_t count = index->size;
  const std::uint64_t bandsAt = at + count * kIndexRowBytes;
  const std::uint64_t bandsBytes = entry.size() - bandsAt;
  EntryReader encodings(entry.entry());
  std::optional<std::string_view> every;
  if (rules.wanted.every()) {
    every = encodings.read(bandsAt, bandsBytes);
    if (!every) return false;
    bands.reserve(static_cast<std::size_t>(count));
  }
  Checksum sum;
  std::uint64_t offset = 0;
  std::vector<IndexRow> taken;
  std::optional<IndexRow> lowest;
  std::optional<IndexRow> highest;
  for (std::uint64_t first = 0; first < count; first += kIndexRowsAPiece) {
    const std::uint64_t rows = std::min<std::uint64_t>(kIndexRowsAPiece, count - first);
    const std::optional<std::string_view> piece =
        entry.read(at + first * kIndexRowBytes, rows * kIndexRowBytes);
    if (!piece) return false;
    sum.add(*piece);
    Decoder in(*piece);
    for (std::uint64_t i = 0; i < rows; ++i) {
      IndexRow row;
      row.lowerHz = in.number();
      row.upperHz = in.number();
      row.offset = offset;
      row.size = in.number();
      row.sum = in.number();
      if (row.size > bandsBytes - offset) return false;
      offset += row.size;
      if (every) {
        std::optional<plans::Band> band =
            decodeBandAt(every->substr(row.offset, row.size), row, rules.checkSums);
        if (!band) return false;
        bands.push_back(std::move(*band));
        continue;
      }
      if (!lowest || row.lowerHz < lowest->lowerHz) lowest = row;
      if (!highest || row.upperHz > highest->upperHz) highest = row;
      if (rules.wanted.holdsOneAsked(row.lowerHz, row.upperHz)) taken.push_back(row);
    }
  }
  if (offset != bandsBytes || (rules.checkSums && sum.value() != index->sum)) return false;
  if (every) return true;
  for (const std::optional<IndexRow>& edge : {lowest, highest}) {
    if (edge && std::none_of(taken.begin(), taken.end(),
                             [&](const IndexRow& row) { return row.offset == edge->offset; }))
      taken.push_back(*edge);
  }
  std::sort(taken.begin(), taken.end(),
            [](const IndexRow& a, const IndexRow& b) { return a.offset < b.offset; });
  bands.reserve(taken.size());
  for (const IndexRow& row : taken) {
    const std::optional<std::string_view> bytes = encodings.read(bandsAt + row.offset, row.size);
    if (!bytes) return false;
    std::optional<plans::Band> band = decodeBandAt(*bytes, row, rules.checkSums);
    if (!band) return false;
    bands.push_back(std::move(*band));
  }
  return true;
}

// The load from `at`, past the file's content: its head (its size and
// checksum first), then the bands.
std::optional<plans::PlanLoad> decodeLoadAt(EntryReader& entry, std::uint64_t at,
                                            std::string_view file, DecodeRules rules) {
  const std::optional<EntryReader::SizeAndSum> headPart = entry.sizeAndSum(at);
  if (!headPart) return std::nullopt;
  at += 2 * kNumberBytes;
  const std::optional<std::string_view> head = entry.read(at, headPart->size);
  if (!head || (rules.checkSums && checksum(*head) != headPart->sum)) return std::nullopt;
  std::optional<plans::PlanLoad> load = decodeLoadHead(*head);
  if (!load) return std::nullopt;
  std::vector<plans::Band> bands;
  if (!decodeBands(entry, at + headPart->size, rules, bands)) return std::nullopt;
  if (load->reading.plan) {
    load->reading.plan->bands = std::move(bands);
  } else if (!bands.empty()) {
    return std::nullopt;
  }
  if (!soundLoad(*load, file)) return std::nullopt;
  return load;
}

PlanCacheEntry entryInMemory(std::string_view bytes) {
  return {bytes.size(), [bytes](std::uint64_t offset, std::size_t size, char* into) {
            if (offset > bytes.size() || size > bytes.size() - offset) return false;
            std::memcpy(into, bytes.data() + offset, size);
            return true;
          }};
}

}  // namespace

PlanFileContent planFileContentOf(std::string_view bytes) {
  return {bytes.size(), [rest = bytes](char* into, std::size_t size) mutable {
            const std::size_t given = std::min(size, rest.size());
            if (given > 0) std::memcpy(into, rest.data(), given);
            rest.remove_prefix(given);
            return given;
          }};
}

bool writePlanLoad(const PlanCacheKey& key, const plans::PlanLoad& load,
                   const PlanCacheEntryWriter& writeAt) {
  // The key, its file's content written from where it is.
  Encoder out;
  out.out() += kMagic;
  out.text(key.program);
  out.text(key.file);
  out.number(key.bytes.size());
  if (!writeAt(0, out.out()) || !writeAt(out.size(), key.bytes)) return false;
  std::uint64_t at = out.size() + key.bytes.size();
  // The head, its size and checksum first.
  out.out().clear();
  out.number(0);
  out.number(0);
  encodeLoadHead(out, load);
  out.patch(0, out.size() - 2 * kNumberBytes);
  out.patch(kNumberBytes, checksum(out.since(2 * kNumberBytes)));
  if (!writeAt(at, out.out())) return false;
  at += out.size();
  // The bands, a piece at a time past the room for the index, which is
  // written once their sizes and checksums are known.
  static const std::vector<plans::Band> kNoBands;
  const std::vector<plans::Band>& bands = load.reading.plan ? load.reading.plan->bands : kNoBands;
  Encoder index;
  index.number(bands.size());
  index.number(0);
  index.out().resize(2 * kNumberBytes + bands.size() * kIndexRowBytes);
  std::uint64_t pieceAt = at + index.size();
  out.out().clear();
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const std::size_t bandAt = out.size();
    encodeBand(out, bands[i]);
    const std::size_t row = 2 * kNumberBytes + i * kIndexRowBytes;
    index.patch(row, bands[i].lowerHz);
    index.patch(row + kNumberBytes, bands[i].upperHz);
    index.patch(row + 2 * kNumberBytes, out.size() - bandAt);
    index.patch(row + 3 * kNumberBytes, checksum(out.since(bandAt)));
    if (out.size() >= kComparedBytes || i + 1 == bands.size()) {
      if (!writeAt(pieceAt, out.out())) return false;
      pieceAt += out.size();
      out.out().clear();
    }
  }
  index.patch(kNumberBytes, checksum(index.since(2 * kNumberBytes)));
  return writeAt(at, index.out());
}

std::string encodePlanLoad(const PlanCacheKey& key, const plans::PlanLoad& load) {
  std::string entry;
  writePlanLoad(key, load, [&entry](std::uint64_t offset, std::string_view bytes) {
    if (entry.size() < offset + bytes.size()) entry.resize(offset + bytes.size());
    if (!bytes.empty()) std::memcpy(entry.data() + offset, bytes.data(), bytes.size());
    return true;
  });
  return entry;
}

std::optional<plans::PlanLoad> decodePlanLoad(const PlanCacheEntry& entry, std::string_view program,
                                              std::string_view file, const PlanFileContent& content,
                                              const BandsWanted& wanted) {
  EntryReader in(entry);
  // The key: the layout, the program, the file's name and its content's size.
  const std::uint64_t keyBytes = kMagic.size() + program.size() + file.size() + 3 * kNumberBytes;
  const std::optional<std::string_view> key = in.read(0, keyBytes);
  if (!key) return std::nullopt;
  Decoder keyIn(*key);
  if (!keyIn.take(kMagic) || keyIn.view() != program || keyIn.view() != file ||
      keyIn.number() != content.size || keyIn.failed() || !keyIn.atEnd())
    return std::nullopt;
  if (content.size > entry.size || !holdsContent(in, keyBytes, content)) return std::nullopt;
  return decodeLoadAt(in, keyBytes + content.size, file, {true, wanted});
}

std::optional<plans::PlanLoad> decodePlanLoad(std::string_view entry, const PlanCacheKey& key,
                                              const BandsWanted& wanted) {
  return decodePlanLoad(entryInMemory(entry), key.program, key.file, planFileContentOf(key.bytes),
                        wanted);
}

std::optional<plans::PlanLoad> decodePlanLoadPayload(std::string_view payload,
                                                     std::string_view file,
                                                     const BandsWanted& wanted) {
  const PlanCacheEntry entry = entryInMemory(payload);
  EntryReader in(entry);
  return decodeLoadAt(in, 0, file, {false, wanted});
}

}  // namespace tavrimon
