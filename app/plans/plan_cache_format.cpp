#include "app/plans/plan_cache_format.h"

#include <cstring>
#include <vector>

namespace tavrimon {

namespace {

// The entry's first bytes; a new layout takes a new one.
constexpr std::string_view kMagic = "tavrimon plan cache 2\n";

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
  std::string text() {
    const std::uint64_t size = number();
    if (size > bytes_.size()) return fail(), std::string();
    std::string value(bytes_.substr(0, size));
    bytes_.remove_prefix(value.size());
    return value;
  }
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

void encodeStamp(Encoder& out, const FileStamp& stamp) {
  for (const std::uint64_t value :
       {stamp.device, stamp.inode, stamp.size, static_cast<std::uint64_t>(stamp.modifiedNs),
        static_cast<std::uint64_t>(stamp.changedNs), stamp.programSize,
        static_cast<std::uint64_t>(stamp.programModifiedNs)})
    out.number(value);
}

FileStamp decodeStamp(Decoder& in) {
  FileStamp stamp;
  stamp.device = in.number();
  stamp.inode = in.number();
  stamp.size = in.number();
  stamp.modifiedNs = static_cast<std::int64_t>(in.number());
  stamp.changedNs = static_cast<std::int64_t>(in.number());
  stamp.programSize = in.number();
  stamp.programModifiedNs = static_cast<std::int64_t>(in.number());
  return stamp;
}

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

void encodePlan(Encoder& out, const plans::Plan& plan) {
  for (const std::string* text :
       {&plan.id, &plan.title, &plan.edition, &plan.source.document, &plan.source.address,
        &plan.source.date, &plan.region, &plan.country, &plan.author, &plan.origin.file,
        &plan.origin.format})
    out.text(*text);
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
  for (std::string* text : {&plan.id, &plan.title, &plan.edition, &plan.source.document,
                            &plan.source.address, &plan.source.date, &plan.region, &plan.country,
                            &plan.author, &plan.origin.file, &plan.origin.format})
    *text = in.text();
  const std::size_t bands = in.count();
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

// Whether every note index the plan holds names one of its notes.
bool notesInRange(const plans::Plan& plan) {
  const auto inRange = [&](std::size_t note) { return note < plan.notes.size(); };
  for (const plans::Band& band : plan.bands) {
    for (const std::size_t note : band.notes) {
      if (!inRange(note)) return false;
    }
  }
  for (const std::size_t note : plan.planNotes) {
    if (!inRange(note)) return false;
  }
  return true;
}

}  // namespace

std::string encodePlanLoad(const FileStamp& stamp, const plans::PlanLoad& load) {
  Encoder out;
  out.out() += kMagic;
  encodeStamp(out, stamp);
  out.text(load.format == nullptr ? std::string_view() : load.format->name);
  out.number(load.reading.messages.size());
  for (const plans::PlanMessage& message : load.reading.messages) {
    out.number(static_cast<std::uint64_t>(message.severity));
    out.number(message.line);
    out.number(message.column);
    out.text(message.text);
  }
  out.number(load.reading.plan ? 1 : 0);
  if (load.reading.plan) encodePlan(out, *load.reading.plan);
  return std::move(out.out());
}

std::optional<plans::PlanLoad> decodePlanLoad(std::string_view bytes, const FileStamp& stamp) {
  Decoder in(bytes);
  if (!in.take(kMagic) || decodeStamp(in) != stamp || in.failed()) return std::nullopt;
  plans::PlanLoad load;
  const std::string format = in.text();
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
  }
  if (in.number() == 1) load.reading.plan = decodePlan(in);
  if (in.failed() || !in.atEnd()) return std::nullopt;
  if (load.reading.plan && !notesInRange(*load.reading.plan)) return std::nullopt;
  return load;
}

}  // namespace tavrimon
