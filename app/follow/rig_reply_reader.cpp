/*
 * Takes a server's bytes apart into replies, whatever pieces they arrive in. expect sets the
 * question and dialect and clears what was gathered; read then collects a line and hands it to
 * endLine, which returns a reply once one is complete. In the plain dialect the lines' number and
 * place decide that, in the extended one the RPRT line does, and until then record stores the
 * named values in reply_. Faulty input becomes a reply of its own kind instead of an exception.
 */
#include "app/follow/rig_reply_reader.h"

#include <algorithm>
#include <charconv>

#include "bands/frequency_text.h"

namespace tavrimon {

namespace {

constexpr std::string_view kEndRecord = "RPRT";

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // A carriage return is dropped at the end only, which takes care of servers that end lines with
  // CR LF.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// The text cut short for a message, with "..." where it was.
std::string shortened(std::string_view text) {
  // The "..." comes on top of the limit, so a result can be kQuotedBytes + 3 bytes long.
  if (text.size() <= RigReplyReader::kQuotedBytes) return std::string(text);
  return std::string(text.substr(0, RigReplyReader::kQuotedBytes)) + "...";
}

// OutOfRange is kept apart from NoNumber so that digits too many for 64 bits are reported as a
// frequency out of range.
enum class NumberReading { Number, NoNumber, OutOfRange };

// A whole number made of digits only, maybe with a fraction of zeros (some
// servers print "14074000.000000").
NumberReading readWhole(std::string_view text, std::uint64_t& value) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  if (whole.empty()) return NumberReading::NoNumber;
  if (point != std::string_view::npos) {
    const std::string_view fraction = text.substr(point + 1);
    // "14074000." and "14074000.000" pass, "14074000.5" does not: a fraction is refused, not
    // rounded.
    if (fraction.find_first_not_of('0') != std::string_view::npos) return NumberReading::NoNumber;
  }
  const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
  // Tested before the overflow, since from_chars runs past all the digits even when they do not
  // fit: twenty-five digits and an "x" are no number, not one out of range. A minus sign fails
  // here too, as the type is unsigned.
  if (end != whole.data() + whole.size()) return NumberReading::NoNumber;
  if (error == std::errc::result_out_of_range) return NumberReading::OutOfRange;
  return error == std::errc{} ? NumberReading::Number : NumberReading::NoNumber;
}

// A frequency from 1 Hz to the highest --at takes, or what is wrong with it.
RigReply frequencyReply(std::string_view text) {
  std::uint64_t hz = 0;
  const NumberReading reading = readWhole(text, hz);
  if (reading == NumberReading::NoNumber) return {RigReplyKind::NoNumber, 0, 0, shortened(text)};
  // An overflow leaves hz at 0, so `reading` has to be asked as well; a plain "0" is out of range
  // too.
  if (reading == NumberReading::OutOfRange || hz == 0 || hz > kHighestFrequencyHz)
    return {RigReplyKind::OutOfRange, 0, 0, shortened(text)};
  return {RigReplyKind::Frequency, hz, 0, {}};
}

// A mode's name as servers give it: letters, digits and underscores.
bool isModeName(std::string_view text) {
  return !text.empty() && text.size() <= RigReplyReader::kMaxModeBytes &&
         std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '_';
         });
}

std::optional<long> readCode(std::string_view line) {
  if (!line.starts_with(kEndRecord)) return std::nullopt;
  const std::string_view text = trimmed(line.substr(kEndRecord.size()));
  long code = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  // The whole rest must be a number: "RPRT -5" gives -5, while "RPRT" and "RPRT 0 x" give none.
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return code;
}

}  // namespace

// Drops a half-read line along with the gathered records, so nothing from an earlier answer gets
// into the next.
void RigReplyReader::expect(RigQuestion question, RigDialect dialect) {
  question_ = question;
  dialect_ = dialect;
  line_.clear();
  dropping_ = false;
  replyBytes_ = 0;
  reply_ = {};
}

// Stops after one complete reply and returns how many bytes it used, so that the caller can set
// the next question with expect before passing on the rest. When no reply ends, all the bytes are
// used and the state waits for the next call.
std::size_t RigReplyReader::read(std::string_view bytes, std::vector<RigReply>& replies) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    ++replyBytes_;
    const char c = bytes[i];
    if (c == '\n') {
      std::optional<RigReply> ended = endLine();
      if (!ended) continue;
      replies.push_back(std::move(*ended));
      // The next reply has the same shape until told otherwise.
      expect(question_, dialect_);
      return i + 1;
    }
    if (dropping_) continue;
    // A line of exactly kMaxLineBytes is still whole; the next byte starts the dropping, which
    // lasts until the line feed. This bounds line_ however much a server sends without one.
    if (line_.size() == kMaxLineBytes) {
      dropping_ = true;
      reply_.lineTooLong = question_ != RigQuestion::CheckVfo && question_ != RigQuestion::Info;
    } else {
      line_ += c;
    }
  }
  return bytes.size();
}

// Holds finished lines only; the part of a line still in line_ is left out.
std::string RigReplyReader::unfinishedReply() const {
  return shortened(reply_.text);
}

std::optional<RigReply> RigReplyReader::endLine() {
  const bool dropped = dropping_;
  dropping_ = false;
  const std::string line(trimmed(line_));
  line_.clear();
  // These two questions are answered by one line in either dialect, so it is returned as it is,
  // even when it was cut.
  if (question_ == RigQuestion::CheckVfo || question_ == RigQuestion::Info)
    return RigReply{RigReplyKind::Line, 0, 0, shortened(line)};
  // Kept only as far as a message quotes it.
  if (reply_.text.size() <= kQuotedBytes) {
    if (!reply_.text.empty()) reply_.text += '\n';
    // One byte more than is quoted, so that shortened can tell that the text went on and adds its
    // "...".
    reply_.text += line.substr(0, kQuotedBytes + 1);
  }
  if (dialect_ == RigDialect::Plain) {
    // Without a closing line there is nothing to wait for, so the reply ends here; in the extended
    // dialect the RPRT line is still to come.
    if (dropped) return RigReply{RigReplyKind::LineTooLong, 0, 0, {}};
    return plainLine(line);
  }
  if (dropped) return std::nullopt;
  return extendedLine(line);
}

std::optional<RigReply> RigReplyReader::plainLine(const std::string& line) {
  // A code counts only as the first line. After a mode's name, "RPRT 0" is taken as the passband
  // and makes the reply NoMode.
  if (const std::optional<long> code = readCode(line); code && reply_.lines.empty()) {
    if (*code != 0) return RigReply{RigReplyKind::ErrorReply, 0, *code, {}, true};
    const RigReplyKind none =
        question_ == RigQuestion::Frequency ? RigReplyKind::NoFrequency : RigReplyKind::NoMode;
    return RigReply{none, 0, 0, shortened(line)};
  }
  if (question_ == RigQuestion::Frequency) return frequencyReply(line);
  reply_.lines.push_back(line);
  // A mode takes two lines: "USB" only waits, then "2400" completes it. The passband travels in
  // the reply's number and the name in its text.
  if (reply_.lines.size() < 2) return std::nullopt;
  std::uint64_t passband = 0;
  if (!isModeName(reply_.lines[0]) || readWhole(reply_.lines[1], passband) != NumberReading::Number)
    return RigReply{RigReplyKind::NoMode, 0, 0, shortened(reply_.text)};
  return RigReply{RigReplyKind::Mode, passband, 0, reply_.lines[0]};
}

std::optional<RigReply> RigReplyReader::extendedLine(const std::string& line) {
  if (line.starts_with(kEndRecord)) return extendedEnd(line);
  const std::size_t colon = line.find(':');
  // Other records (the echo "get_freq:", a "VFO: ..." some versions add) say nothing we need.
  if (colon != std::string::npos)
    record(std::string_view(line).substr(0, colon),
           trimmed(std::string_view(line).substr(colon + 1)));
  return std::nullopt;
}

void RigReplyReader::record(std::string_view name, std::string_view value) {
  if (question_ == RigQuestion::Frequency && name == "Frequency") {
    RigReply reading = frequencyReply(value);
    if (reading.kind == RigReplyKind::Frequency) {
      reply_.hz = reading.hz;
    } else if (!reply_.badRecord) {
      // The first bad record is kept, and a good one after it does not clear it.
      reply_.badRecord = std::move(reading);
    }
  } else if (question_ == RigQuestion::Mode && name == "Mode") {
    // A bad name is not stored, so extendedEnd finds the mode absent and answers NoMode.
    if (isModeName(value)) reply_.mode = std::string(value);
  } else if (question_ == RigQuestion::Mode && name == "Passband") {
    std::uint64_t passband = 0;
    if (readWhole(value, passband) == NumberReading::Number) {
      reply_.passband = passband;
    } else if (!reply_.badRecord) {
      reply_.badRecord = RigReply{RigReplyKind::NoMode, 0, 0, shortened(value)};
    }
  }
}

// Judges the reply once its RPRT line is in. The order matters: an error code outranks whatever
// the records held, and a line too long or a bad record outranks values that were read well.
RigReply RigReplyReader::extendedEnd(std::string_view line) const {
  const std::optional<long> code = readCode(line);
  if (!code) return {RigReplyKind::NoCode, 0, 0, shortened(line)};
  // Only the RPRT line: the server did not take the request at all.
  const bool bare = reply_.text == line.substr(0, kQuotedBytes + 1);
  if (*code != 0) return {RigReplyKind::ErrorReply, 0, *code, {}, bare};
  if (reply_.lineTooLong) return {RigReplyKind::LineTooLong, 0, 0, {}};
  if (reply_.badRecord) return *reply_.badRecord;
  if (question_ == RigQuestion::Frequency) {
    if (!reply_.hz) return {RigReplyKind::NoFrequency, 0, 0, shortened(reply_.text)};
    return {RigReplyKind::Frequency, *reply_.hz, 0, {}};
  }
  // Both parts are needed: a mode without a passband is NoMode as well.
  if (!reply_.mode || !reply_.passband) return {RigReplyKind::NoMode, 0, 0, shortened(reply_.text)};
  return {RigReplyKind::Mode, *reply_.passband, 0, *reply_.mode};
}

}  // namespace tavrimon
