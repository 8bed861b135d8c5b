#include "app/follow/rig_reply_reader.h"

#include <charconv>

#include "bands/frequency_text.h"

namespace tavrimon {

namespace {

constexpr std::string_view kFrequencyRecord = "Frequency:";
constexpr std::string_view kEndRecord = "RPRT";

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// The text cut short for a message, with "..." where it was.
std::string shortened(std::string_view text) {
  if (text.size() <= RigReplyReader::kQuotedBytes) return std::string(text);
  return std::string(text.substr(0, RigReplyReader::kQuotedBytes)) + "...";
}

enum class HertzReading { Hertz, NoNumber, OutOfRange };

// A whole number made of digits only, maybe with a fraction of zeros (some
// servers print "14074000.000000"), from 1 Hz to the highest frequency --at takes.
HertzReading readHertz(std::string_view text, std::uint64_t& hz) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  if (whole.empty()) return HertzReading::NoNumber;
  if (point != std::string_view::npos) {
    const std::string_view fraction = text.substr(point + 1);
    if (fraction.find_first_not_of('0') != std::string_view::npos) return HertzReading::NoNumber;
  }
  const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), hz);
  if (end != whole.data() + whole.size()) return HertzReading::NoNumber;
  if (error == std::errc::result_out_of_range) return HertzReading::OutOfRange;
  if (error != std::errc{}) return HertzReading::NoNumber;
  return hz == 0 || hz > kHighestFrequencyHz ? HertzReading::OutOfRange : HertzReading::Hertz;
}

bool readCode(std::string_view text, long& code) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::size_t RigReplyReader::read(std::string_view bytes, std::vector<RigReply>& events) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\n') {
      if (endLine(events)) return i + 1;
    } else if (dropping_) {
      continue;
    } else if (line_.size() == kMaxLineBytes) {
      dropping_ = true;
      lineTooLong_ = !expectingLine_;
    } else {
      line_ += c;
    }
  }
  return bytes.size();
}

void RigReplyReader::reset() {
  *this = RigReplyReader{};
}

std::string RigReplyReader::unfinishedReply() const {
  return shortened(replyText_);
}

bool RigReplyReader::endLine(std::vector<RigReply>& events) {
  const bool dropped = dropping_;
  dropping_ = false;
  const std::string line(trimmed(line_));
  line_.clear();
  if (expectingLine_) {
    expectingLine_ = false;
    events.push_back({RigReplyKind::Line, 0, 0, shortened(line)});
    return true;
  }
  if (dropped) return false;
  // Kept only as far as a message quotes it.
  if (replyText_.size() <= kQuotedBytes) {
    if (!replyText_.empty()) replyText_ += '\n';
    replyText_ += line.substr(0, kQuotedBytes + 1);
  }
  if (line.starts_with(kEndRecord)) {
    events.push_back(replyEnd(line));
    reset();
    return true;
  }
  if (line.starts_with(kFrequencyRecord))
    recordFrequency(trimmed(line.substr(kFrequencyRecord.size())));
  // Other records (the echo "get_freq:", a "VFO: ..." some versions add) say nothing we need.
  return false;
}

RigReply RigReplyReader::replyEnd(std::string_view line) const {
  long code = 0;
  if (!readCode(trimmed(line.substr(kEndRecord.size())), code))
    return {RigReplyKind::NoCode, 0, 0, shortened(line)};
  if (code < 0) return {RigReplyKind::ErrorReply, 0, code, {}};
  if (lineTooLong_) return {RigReplyKind::LineTooLong, 0, 0, {}};
  if (badRecord_) return *badRecord_;
  if (!haveFrequency_) return {RigReplyKind::NoFrequency, 0, 0, shortened(replyText_)};
  return {RigReplyKind::Frequency, hz_, 0, {}};
}

void RigReplyReader::recordFrequency(std::string_view value) {
  std::uint64_t hz = 0;
  const HertzReading reading = readHertz(value, hz);
  if (reading == HertzReading::Hertz) {
    haveFrequency_ = true;
    hz_ = hz;
  } else if (!badRecord_) {
    const RigReplyKind kind =
        reading == HertzReading::OutOfRange ? RigReplyKind::OutOfRange : RigReplyKind::NoNumber;
    badRecord_ = {kind, 0, 0, shortened(value)};
  }
}

}  // namespace tavrimon
