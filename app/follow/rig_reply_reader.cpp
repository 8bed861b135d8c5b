#include "app/follow/rig_reply_reader.h"

#include <charconv>

namespace tavrimon {

namespace {

constexpr std::string_view kFrequencyRecord = "Frequency:";
constexpr std::string_view kEndRecord = "RPRT";
constexpr std::size_t kShownBytes = 40;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// The text as a message may show it: control and non-ASCII bytes as "?", cut short.
std::string shown(std::string_view text) {
  std::string out(text.substr(0, kShownBytes));
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) c = '?';
  }
  if (text.size() > kShownBytes) out += "...";
  return out;
}

// A whole number made of digits only, maybe with a fraction of zeros (some
// servers print "14074000.000000").
bool readHertz(std::string_view text, std::uint64_t& hz) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  if (whole.empty()) return false;
  if (point != std::string_view::npos) {
    const std::string_view fraction = text.substr(point + 1);
    if (fraction.find_first_not_of('0') != std::string_view::npos) return false;
  }
  const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), hz);
  return error == std::errc{} && end == whole.data() + whole.size();
}

bool readCode(std::string_view text, long& code) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

}  // namespace

void RigReplyReader::read(std::string_view bytes, std::vector<RigReply>& events) {
  for (const char c : bytes) {
    if (c == '\n') {
      endLine(events);
    } else if (dropping_) {
      continue;
    } else if (line_.size() == kMaxLineBytes) {
      dropping_ = true;
      line_.clear();
      if (!faulted_) events.push_back({RigReplyKind::LineTooLong, 0, 0, {}});
      faulted_ = true;
    } else {
      line_ += c;
    }
  }
}

void RigReplyReader::reset() {
  *this = RigReplyReader{};
}

void RigReplyReader::endLine(std::vector<RigReply>& events) {
  if (dropping_) {
    dropping_ = false;
    return;
  }
  const std::string_view line = trimmed(line_);
  if (line.starts_with(kEndRecord)) {
    long code = 0;
    RigReply reply;
    if (!readCode(trimmed(line.substr(kEndRecord.size())), code)) {
      reply = {RigReplyKind::NoNumber, 0, 0, shown(line)};
    } else if (code < 0) {
      reply = {RigReplyKind::ErrorReply, 0, code, {}};
    } else if (faulted_) {
      reply = {RigReplyKind::Skipped, 0, 0, {}};
    } else if (badRecord_ || !haveFrequency_) {
      reply = {RigReplyKind::NoNumber, 0, 0, badRecord_ ? badText_ : "a reply without a frequency"};
    } else {
      reply = {RigReplyKind::Frequency, hz_, 0, {}};
    }
    events.push_back(std::move(reply));
    haveFrequency_ = false;
    faulted_ = false;
    badRecord_ = false;
    badText_.clear();
  } else if (line.starts_with(kFrequencyRecord)) {
    const std::string_view value = trimmed(line.substr(kFrequencyRecord.size()));
    std::uint64_t hz = 0;
    if (readHertz(value, hz)) {
      haveFrequency_ = true;
      hz_ = hz;
    } else if (!badRecord_) {
      badRecord_ = true;
      badText_ = shown(value);
    }
  }
  // Other records (the echo "get_freq:", a "VFO: ..." some versions add) say nothing we need.
  line_.clear();
}

}  // namespace tavrimon
