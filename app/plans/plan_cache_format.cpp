#include "app/plans/plan_cache_format.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "bands/files/plan_bytes.h"
#include "bands/files/plan_checks.h"
#include "bands/hertz.h"
#include "console/screen/utf8.h"

namespace tavrimon {

namespace {

// The entry's first bytes; a new layout takes a new one.
constexpr std::string_view kMagic = "tavrimon plan cache 4\n";

// A 64-bit checksum of `bytes`, eight bytes at a step in four lanes, so that
// a large entry costs little more than reading it; not a defence against a
// forger (the folder's ownership is), only against damage.
std::uint64_t checksum(std::string_view bytes) {
  constexpr std::uint64_t kPrime = 0x9E3779B97F4A7C15ull;
  std::uint64_t lanes[4] = {1, 2, 3, 4};
  std::size_t i = 0;
  for (; i + 32 <= bytes.size(); i += 32) {
    for (int lane = 0; lane < 4; ++lane) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes.data() + i + 8 * lane, sizeof word);
      lanes[lane] = (lanes[lane] ^ word) * kPrime;
      lanes[lane] ^= lanes[lane] >> 29;
    }
  }
  std::uint64_t sum = bytes.size();
  for (const std::uint64_t lane : lanes) sum = (sum ^ lane) * kPrime;
  for (; i < bytes.size(); ++i) sum = (sum ^ static_cast<unsigned char>(bytes[i])) * kPrime;
  return sum ^ (sum >> 31);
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
  std::string& out() { return out_; }

 private:
  std::string out_;
};

class Decoder {
 public:
  explicit Decoder(std::string_view bytes) : bytes_(bytes) {}
  bool failed() const { return failed_; }
  bool atEnd() const { return bytes_.empty(); }
  std::string_view rest() const { return bytes_; }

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

// The fewest bytes a band takes: its name's length, edges, source,
// assembled flag and three counts.
constexpr std::size_t kLeastBandBytes = 9 * sizeof(std::uint64_t);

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

void encodePlan(Encoder& out, const plans::Plan& plan) {
  forEachPlanText(plan, [&](const std::string& text) { out.text(text); });
  out.number(plan.bands.size());
  for (const plans::Band& band : plan.bands) encodeBand(out, band);
  out.number(plan.notes.size());
  for (const plans::Note& note : plan.notes) {
    out.text(note.heading);
    out.texts(note.lines);
  }
  out.number(plan.planNotes.size());
  for (const std::size_t note : plan.planNotes) out.number(note);
}

plans::Plan decodePlan(Decoder& in) {
  plans::Plan plan;
  forEachPlanText(plan, [&](std::string& text) { text = in.text(); });
  const std::size_t bands = in.count();
  // Room for them all at once, within what the bytes left can hold.
  plan.bands.reserve(std::min(bands, in.rest().size() / kLeastBandBytes));
  for (std::size_t i = 0; i < bands && !in.failed(); ++i) plan.bands.push_back(decodeBand(in));
  plan.notes.resize(in.count());
  for (plans::Note& note : plan.notes) {
    note.heading = in.text();
    note.lines = in.texts();
  }
  plan.planNotes.resize(in.count());
  for (std::size_t& note : plan.planNotes) note = static_cast<std::size_t>(in.number());
  return plan;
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

}  // namespace

std::string encodePlanLoad(const PlanCacheKey& key, const plans::PlanLoad& load) {
  // The key, a place for the checksum, then the load written after it in
  // the same string, so that no part is copied again. A plan's encoding
  // takes a few times its file's bytes: the room is reserved, not touched,
  // so that generous room costs no memory and the entry is never moved.
  Encoder out;
  out.out().reserve(kMagic.size() + key.program.size() + key.file.size() + 8 * key.bytes.size() +
                    4096);
  out.out() += kMagic;
  out.text(key.program);
  out.text(key.file);
  out.text(key.bytes);
  const std::size_t sumAt = out.out().size();
  out.number(0);
  const std::size_t payloadAt = out.out().size();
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
  if (load.reading.plan) encodePlan(out, *load.reading.plan);
  const std::uint64_t sum = checksum(std::string_view(out.out()).substr(payloadAt));
  std::memcpy(out.out().data() + sumAt, &sum, sizeof sum);
  return std::move(out.out());
}

std::optional<plans::PlanLoad> decodePlanLoad(std::string_view entry, const PlanCacheKey& key) {
  Decoder in(entry);
  if (!in.take(kMagic) || in.view() != key.program || in.view() != key.file ||
      in.view() != key.bytes)
    return std::nullopt;
  const std::uint64_t sum = in.number();
  if (in.failed() || checksum(in.rest()) != sum) return std::nullopt;
  return decodePlanLoadPayload(in.rest(), key.file);
}

std::optional<plans::PlanLoad> decodePlanLoadPayload(std::string_view payload,
                                                     std::string_view file) {
  Decoder in(payload);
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
  if (in.number() == 1) load.reading.plan = decodePlan(in);
  if (in.failed() || !in.atEnd() || !soundLoad(load, file)) return std::nullopt;
  return load;
}

}  // namespace tavrimon
