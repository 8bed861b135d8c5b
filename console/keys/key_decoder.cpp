#include "console/keys/key_decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "console/keys/key_sequences.h"
#include "console/screen/cp437.h"

namespace tavrimon {

namespace {

constexpr unsigned char kEscape = 0x1B;
// A sequence that has not ended within this many bytes is not a key; it is dropped.
constexpr std::size_t kMaxSequence = 32;
// Parameter numbers are capped here; every key's number is far below.
constexpr int kNumberCap = 10000;

using namespace key_sequences;

// ---- Keys from their parts

unsigned char byteAt(std::string_view bytes, std::size_t index) {
  return static_cast<unsigned char>(bytes[index]);
}

constexpr bool isParameterByte(unsigned char b) {
  return b >= 0x30 && b <= 0x3F;
}
constexpr bool isIntermediateByte(unsigned char b) {
  return b >= 0x20 && b <= 0x2F;
}
constexpr bool isFinalByte(unsigned char b) {
  return b >= 0x40 && b <= 0x7E;
}

// The key of a character, by its code-page-437 code; nothing if the code page lacks it.
std::string characterKey(char32_t c) {
  const auto code = cp437FromUnicode(c);
  if (!code) return {};
  return std::string(1, static_cast<char>(*code));
}

// A one-byte ASCII key: controls and printables as they are, DEL as Backspace,
// NUL (Ctrl+Space) as the PC's 0,3.
std::string asciiKey(unsigned char b) {
  if (b == 0) return scanKey(3);
  if (b == 0x7F) return std::string(1, '\b');
  return std::string(1, static_cast<char>(b));
}

// Alt with the key that types `b`; nothing for a byte without an Alt code.
std::string altKey(unsigned char b) {
  const auto lower = static_cast<char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
  const auto* row = std::find_if(kAltKeys.begin(), kAltKeys.end(),
                                 [lower](const AltKey& key) { return key.byte == lower; });
  return row == kAltKeys.end() ? std::string{} : scanKey(row->code);
}

// The key of held bytes that nothing completed: a lone Escape is the Escape key and
// ESC O is Alt+O; anything else (ESC [, an unfinished sequence or character) is dropped.
std::string unfinishedKey(std::string_view held) {
  if (held == "\x1b") return std::string(1, static_cast<char>(kEscape));
  if (held == "\x1bO") return altKey('O');
  return {};
}

// The numbers in a CSI sequence's parameter bytes: at most two, split by ';', an empty one
// counting as 1. Nothing for any other parameter text, as no key sends one.
struct Parameters {
  std::array<int, 2> values{1, 1};
  std::size_t count = 0;
};

std::optional<int> parseNumber(std::string_view digits) {
  if (digits.empty()) return 1;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min(value * 10 + (c - '0'), kNumberCap);
  }
  return value;
}

std::optional<Parameters> parseParameters(std::string_view text) {
  Parameters parameters;
  if (text.empty()) return parameters;
  for (;;) {
    if (parameters.count == parameters.values.size()) return std::nullopt;
    const std::size_t end = std::min(text.find(';'), text.size());
    const auto number = parseNumber(text.substr(0, end));
    if (!number) return std::nullopt;
    parameters.values[parameters.count++] = *number;
    if (end == text.size()) return parameters;
    text.remove_prefix(end + 1);
  }
}

// The modifier bits of xterm's modifier parameter m (1 for none); nothing if m is out of range.
std::optional<unsigned> modifiersOf(int m) {
  if (m < 1 || m > 16) return std::nullopt;
  return static_cast<unsigned>(m - 1);
}

const FinalKey* findFinalKey(std::span<const FinalKey> rows, unsigned char final,
                             TerminalFamily family) {
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const FinalKey& key) {
    return static_cast<unsigned char>(key.final) == final && sentBy(key.only, family);
  });
  return row == rows.end() ? nullptr : &*row;
}

// The key of a table row (none if null) with xterm's modifier parameter m,
// and `prefixMods` (Alt, when an Escape came before the sequence).
std::string modifiedKey(const FinalKey* row, int m, unsigned prefixMods) {
  const auto mods = modifiersOf(m);
  if (row == nullptr || !mods) return {};
  return namedKey(row->key, row->mods | *mods | prefixMods);
}

std::string finalKey(std::span<const FinalKey> rows, unsigned char final, int m,
                     TerminalFamily family, unsigned prefixMods) {
  return modifiedKey(findFinalKey(rows, final, family), m, prefixMods);
}

// CSI n[;m] followed by '~' or one of rxvt's endings.
std::string numberedKey(const Parameters& parameters, const Ending& ending, TerminalFamily family,
                        unsigned prefixMods) {
  if (parameters.count == 0) return {};
  const auto row =
      std::find_if(kNumberedKeys.begin(), kNumberedKeys.end(), [&](const NumberedKey& key) {
        return key.number == parameters.values[0] && sentBy(key.only, family);
      });
  const auto mods = modifiersOf(parameters.values[1]);
  if (row == kNumberedKeys.end() || !mods) return {};
  return namedKey(row->key, row->mods | ending.mods | *mods | prefixMods);
}

// A complete CSI sequence: its parameter and intermediate bytes, and its final byte.
std::string csiKey(std::string_view body, unsigned char final, TerminalFamily family,
                   unsigned prefixMods) {
  const auto parameters = parseParameters(body);
  if (!parameters) return {};
  const auto ending =
      std::find_if(kNumberedEndings.begin(), kNumberedEndings.end(), [&](const Ending& e) {
        return static_cast<unsigned char>(e.final) == final && sentBy(e.only, family);
      });
  if (ending != kNumberedEndings.end())
    return numberedKey(*parameters, *ending, family, prefixMods);
  const FinalKey* row = findFinalKey(kCsiFinalKeys, final, family);
  if (row == nullptr || parameters->values[0] != 1) return {};
  if (row->modifiedOnly && parameters->count < 2) return {};
  return modifiedKey(row, parameters->values[1], prefixMods);
}

// ---- Deciding held bytes

// What the first held bytes come to: `used` bytes make `key`, or are dropped when it is
// empty; `skipTail` when they began an over-long sequence whose rest is to be skipped.
struct Decision {
  std::size_t used;
  std::string key;
  bool skipTail = false;
};
// Nothing: the held bytes may yet become a key, and wait for more.
using MaybeDecision = std::optional<Decision>;

// The first `length` held bytes cannot go on: they are decided as unfinished, and what
// follows them is decoded afresh.
Decision cutShort(std::string_view held, std::size_t length) {
  return {length, unfinishedKey(held.substr(0, length))};
}

// ESC [ [ <final>.
MaybeDecision decideLinuxFunctionKey(std::string_view held, TerminalFamily family,
                                     unsigned prefixMods) {
  if (held.size() == 3) return std::nullopt;
  const unsigned char final = byteAt(held, 3);
  if (!isFinalByte(final)) return cutShort(held, 3);
  return Decision{4, finalKey(kLinuxFunctionKeys, final, 1, family, prefixMods)};
}

// ESC [ ...: the Linux console's function keys, or a CSI sequence up to its final byte.
MaybeDecision decideCsi(std::string_view held, TerminalFamily family, unsigned prefixMods = 0) {
  if (held.size() > 2 && held[2] == '[') return decideLinuxFunctionKey(held, family, prefixMods);
  bool intermediate = false;
  for (std::size_t i = 2; i < held.size(); ++i) {
    if (i == kMaxSequence) return Decision{i, {}, true};
    const unsigned char b = byteAt(held, i);
    // rxvt ends its Shift+key sequences with '$', an intermediate byte to other terminals.
    const bool rxvtEnding = b == '$' && family == TerminalFamily::Rxvt && !intermediate;
    if (isFinalByte(b) || rxvtEnding) {
      return Decision{i + 1, csiKey(held.substr(2, i - 2), b, family, prefixMods)};
    }
    if (isIntermediateByte(b)) {
      intermediate = true;
    } else if (!isParameterByte(b) || intermediate) {
      return cutShort(held, i);
    }
  }
  return std::nullopt;
}

// ESC O <final> or ESC O m <final>.
MaybeDecision decideSs3(std::string_view held, TerminalFamily family, unsigned prefixMods = 0) {
  if (held.size() == 2) return std::nullopt;
  const unsigned char b = byteAt(held, 2);
  if (isFinalByte(b)) return Decision{3, finalKey(kSs3Keys, b, 1, family, prefixMods)};
  if (b < '1' || b > '9') return cutShort(held, 2);
  if (held.size() == 3) return std::nullopt;
  const unsigned char final = byteAt(held, 3);
  if (!isFinalByte(final)) return cutShort(held, 3);
  return Decision{4, finalKey(kSs3Keys, final, b - '0', family, prefixMods)};
}

// ESC ESC: rxvt sends Alt with a key that has a sequence as Escape and that
// sequence; otherwise (and on other terminals) the first Escape is the Escape key.
MaybeDecision decideAltSequence(std::string_view held, TerminalFamily family) {
  if (family != TerminalFamily::Rxvt) return cutShort(held, 1);
  if (held.size() == 2) return std::nullopt;
  const unsigned char third = byteAt(held, 2);
  if (third != '[' && third != 'O') return cutShort(held, 1);
  // The limit on a sequence's length counts the leading Escape too.
  const std::string_view sequence = held.substr(1, kMaxSequence - 1);
  MaybeDecision inner =
      third == '[' ? decideCsi(sequence, family, kAlt) : decideSs3(sequence, family, kAlt);
  if (inner) {
    ++inner->used;
  } else if (held.size() >= kMaxSequence) {
    return Decision{kMaxSequence, {}, true};
  }
  return inner;
}

// ESC and what follows it: a sequence, Alt with a key, or a second Escape that starts afresh.
MaybeDecision decideEscape(std::string_view held, TerminalFamily family) {
  if (held.size() == 1) return std::nullopt;
  switch (byteAt(held, 1)) {
    case '[':
      return decideCsi(held, family);
    case 'O':
      return decideSs3(held, family);
    case kEscape:
      return decideAltSequence(held, family);
    case '\t':
      // The Linux console sends Shift+Tab as Escape and Tab.
      if (family == TerminalFamily::Linux) return Decision{2, namedKey(Key::BackTab, 0)};
      return Decision{2, {}};
    default:
      return Decision{2, altKey(byteAt(held, 1))};
  }
}

// A UTF-8 character; a malformed byte is dropped alone, an unfinished character when a
// byte comes that cannot continue it.
MaybeDecision decideUtf8(std::string_view held) {
  const unsigned char lead = byteAt(held, 0);
  const auto row = std::find_if(kUtf8Leads.begin(), kUtf8Leads.end(), [lead](const Utf8Lead& l) {
    return lead >= l.first && lead <= l.last;
  });
  if (row == kUtf8Leads.end()) return Decision{1, {}};
  auto c = static_cast<char32_t>(lead & (0x7F >> row->length));
  for (std::size_t i = 1; i < row->length; ++i) {
    if (i == held.size()) return std::nullopt;
    const unsigned char b = byteAt(held, i);
    const unsigned char low = i == 1 ? row->secondLow : 0x80;
    const unsigned char high = i == 1 ? row->secondHigh : 0xBF;
    if (b < low || b > high) return Decision{i, {}};
    c = (c << 6) | static_cast<char32_t>(b & 0x3F);
  }
  return Decision{row->length, characterKey(c)};
}

// What the held bytes, starting with the first undecided one, come to.
MaybeDecision decide(std::string_view held, const KeyDecoderOptions& options) {
  const unsigned char lead = byteAt(held, 0);
  if (lead == kEscape) return decideEscape(held, options.family);
  if (lead < 0x80) return Decision{1, asciiKey(lead)};
  if (options.utf8) return decideUtf8(held);
  return Decision{1, characterKey(lead)};  // Latin-1: the byte is the code point
}

// While the tail of an over-long sequence is skipped: the byte is skipped up to and
// including a final byte; any other byte ends the skipping and is decoded.
MaybeDecision skipTail(unsigned char b) {
  if (isParameterByte(b) || isIntermediateByte(b)) return Decision{1, {}, true};
  if (isFinalByte(b)) return Decision{1, {}};
  return std::nullopt;
}

}  // namespace

KeyDecoder::KeyDecoder(KeyDecoderOptions options) : options_(options) {}

void KeyDecoder::feed(std::string_view bytes, KeyClock::time_point now) {
  expire(now);
  std::string held = std::move(pending_);
  std::size_t earlier = held.size();  // held bytes that came before `now`
  held.append(bytes);
  std::string_view rest = held;
  while (!rest.empty()) {
    MaybeDecision decision = skippingTail_ ? skipTail(byteAt(rest, 0)) : std::nullopt;
    if (!decision) {
      skippingTail_ = false;
      decision = decide(rest, options_);
    }
    if (!decision) break;
    if (!decision->key.empty()) ready_.push_back(std::move(decision->key));
    skippingTail_ = decision->skipTail;
    if (skippingTail_) skippedAt_ = now;
    rest.remove_prefix(decision->used);
    earlier -= std::min(earlier, decision->used);
  }
  if (earlier == 0) pendingSince_ = now;
  pending_.assign(rest);
}

std::string KeyDecoder::next(KeyClock::time_point now) {
  expire(now);
  if (ready_.empty()) return {};
  std::string key = std::move(ready_.front());
  ready_.pop_front();
  return key;
}

std::optional<KeyClock::time_point> KeyDecoder::deadline() const {
  if (pending_.empty()) return std::nullopt;
  return pendingSince_ + options_.escapeDelay;
}

// Once the delay has passed without the bytes that would complete them, decides the held
// bytes as they are, and stops skipping the tail of an over-long sequence.
void KeyDecoder::expire(KeyClock::time_point now) {
  if (skippingTail_ && now >= skippedAt_ + options_.escapeDelay) skippingTail_ = false;
  if (pending_.empty() || now < pendingSince_ + options_.escapeDelay) return;
  // Escape typed twice: two Escape keys, whatever the second one began.
  std::string_view held = pending_;
  while (held.size() > 1 && byteAt(held, 0) == kEscape && byteAt(held, 1) == kEscape) {
    ready_.push_back(std::string(1, static_cast<char>(kEscape)));
    held.remove_prefix(1);
  }
  if (std::string key = unfinishedKey(held); !key.empty()) ready_.push_back(std::move(key));
  pending_.clear();
}

}  // namespace tavrimon
