#include "bands/files/tomlpp_blind_spots.h"

#include <array>
#include <cstdio>

#include "console/screen/utf8.h"

namespace tavrimon::plans {
namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

constexpr std::array kMisjudged{CodePointRange{0x00A1, 0x0499}, CodePointRange{0x2C5E, 0x2FFF},
                                CodePointRange{0x3001, 0x3057}, CodePointRange{0xFB26, 0xFEFE}};

// What toml++ counts as horizontal whitespace beyond ASCII, which it skips
// after a line-ending backslash as it skips spaces.
constexpr std::array kWideWhitespace{
    CodePointRange{0x00A0, 0x00A0}, CodePointRange{0x1680, 0x1680}, CodePointRange{0x180E, 0x180E},
    CodePointRange{0x2000, 0x200B}, CodePointRange{0x202F, 0x202F}, CodePointRange{0x205F, 0x2060},
    CodePointRange{0x3000, 0x3000}, CodePointRange{0xFEFF, 0xFEFF}};

template <std::size_t N>
bool within(const std::array<CodePointRange, N>& ranges, char32_t c) {
  for (const CodePointRange& range : ranges)
    if (c >= range.first && c <= range.last) return true;
  return false;
}

// The code point at the front of `bytes` and its length; a byte that starts
// no valid sequence reads as U+FFFD of length 1 (toml++ refuses it anyway).
std::pair<char32_t, std::size_t> decode(std::string_view bytes) {
  char32_t c = 0;
  const std::size_t length = decodeUtf8Character(bytes, c);
  if (length == 0) return {0xFFFD, 1};
  return {c, length};
}

std::string codePointName(char32_t c) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

// Walks the file as toml++ lexes it: outside, in a comment, or in one of the
// four kinds of string.
class Walk {
 public:
  explicit Walk(std::string_view bytes) : bytes_(bytes) {
    if (bytes_.starts_with("\xEF\xBB\xBF")) at_ = 3;  // toml++ skips a byte order mark unseen
  }

  TomlppSafeText run() {
    while (at_ < bytes_.size() && !result_.refusal) {
      if (valueNext_ && startsBareValue(bytes_[at_])) {
        bareValue();
        continue;
      }
      switch (bytes_[at_]) {
        case '#':
          skipComment();
          break;
        case '"':
          startsWith(R"(""")") ? multiLineBasic() : basic();
          valueNext_ = false;
          break;
        case '\'':
          startsWith("'''") ? multiLineLiteral() : literal();
          valueNext_ = false;
          break;
        default:
          outside();
      }
    }
    if (!result_.refusal && !copied_.empty()) {
      copied_.append(bytes_.substr(copiedUpTo_));
      result_.rewritten = std::move(copied_);
    }
    return std::move(result_);
  }

 private:
  bool startsWith(std::string_view text) const { return bytes_.substr(at_).starts_with(text); }
  char32_t peek() const { return decode(bytes_.substr(at_)).first; }

  void step() {
    const auto [c, length] = decode(bytes_.substr(at_));
    at_ += length;
    if (c == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
  }

  void steps(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) step();
  }

  void refuse(std::string text) {
    result_.refusal = PlanMessage{PlanSeverity::Error, line_, column_, std::move(text)};
  }

  // Refuses a misjudged character at `at_`; true when it did.
  bool refusedHere() {
    if (!tomlppMisjudges(peek())) return false;
    const auto [c, length] = decode(bytes_.substr(at_));
    refuse("'" + std::string(bytes_.substr(at_, length)) + "' (" + codePointName(c) +
           ") stands outside a string or a comment");
    return true;
  }

  // A character outside strings and comments, with what it says of what
  // comes next: after '=', a value; in an array, after '[' or ',', a value.
  void outside() {
    if (refusedHere()) return;
    switch (bytes_[at_]) {
      case '=':
        valueNext_ = true;
        break;
      case '[':
        if (valueNext_) nesting_.push_back('[');
        break;
      case '{':
        if (valueNext_) nesting_.push_back('{');
        valueNext_ = false;
        break;
      case ']':
      case '}':
        if (!nesting_.empty() && nesting_.back() == (bytes_[at_] == ']' ? '[' : '{'))
          nesting_.pop_back();
        valueNext_ = false;
        break;
      case ',':
        valueNext_ = !nesting_.empty() && nesting_.back() == '[';
        break;
      default:
        break;
    }
    step();
  }

  static bool startsBareValue(char c) {
    return std::string_view(" \t\n\r#\"'[]{},").find(c) == std::string_view::npos;
  }

  // A value that is no string, array or table (a number, a date, a boolean):
  // toml++ scans it up to what may end a value, asking its whitespace test
  // of each character, quotes among them; and a date may go on past a blank
  // to its time. So up to the end of the line, a ',', ']', '}' or '#', every
  // character is taken as outside a string.
  void bareValue() {
    valueNext_ = false;
    while (at_ < bytes_.size() &&
           std::string_view("\n,]}#").find(bytes_[at_]) == std::string_view::npos) {
      if (refusedHere()) return;
      step();
    }
  }

  void skipComment() {
    while (at_ < bytes_.size() && bytes_[at_] != '\n') step();
  }

  void basic() {
    step();
    while (at_ < bytes_.size() && bytes_[at_] != '"' && bytes_[at_] != '\n') {
      if (bytes_[at_] == '\\') step();
      if (at_ < bytes_.size()) step();
    }
    if (at_ < bytes_.size() && bytes_[at_] == '"') step();
  }

  void literal() {
    step();
    while (at_ < bytes_.size() && bytes_[at_] != '\'' && bytes_[at_] != '\n') step();
    if (at_ < bytes_.size() && bytes_[at_] == '\'') step();
  }

  // A run of three to five closing quotes ends a multi-line string: the ones
  // past three are its last characters.
  bool closes(char quote) {
    std::size_t run = 0;
    while (at_ + run < bytes_.size() && bytes_[at_ + run] == quote && run < 5) ++run;
    if (run < 3) {
      steps(run);
      return false;
    }
    steps(run);
    return true;
  }

  void multiLineLiteral() {
    steps(3);
    while (at_ < bytes_.size()) {
      if (bytes_[at_] == '\'') {
        if (closes('\'')) return;
      } else {
        step();
      }
    }
  }

  void multiLineBasic() {
    steps(3);
    while (at_ < bytes_.size() && !result_.refusal) {
      if (bytes_[at_] == '"') {
        if (closes('"')) return;
      } else if (bytes_[at_] == '\\') {
        step();
        afterBackslash();
      } else {
        step();
      }
    }
  }

  static bool skippedAfterBackslash(char32_t c) {
    return c == ' ' || c == '\t' || (c >= '\n' && c <= '\r') || within(kWideWhitespace, c);
  }

  // toml++ asks its whitespace test of the escaped character, and, after a
  // line-ending backslash, of everything up to the next other character.
  void afterBackslash() {
    bool skipped = false;
    while (at_ < bytes_.size() && skippedAfterBackslash(peek())) {
      step();
      skipped = true;
    }
    if (at_ >= bytes_.size()) return;
    const auto [c, length] = decode(bytes_.substr(at_));
    if (!tomlppMisjudges(c)) {
      if (!skipped) step();  // the escaped character, a backslash or a quote among them
      return;
    }
    if (!skipped) {
      refuse("unknown escape sequence '\\" + std::string(bytes_.substr(at_, length)) + "'");
      return;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
    copied_.append(bytes_.substr(copiedUpTo_, at_ - copiedUpTo_));
    copied_.append(escape);
    step();
    copiedUpTo_ = at_;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  std::size_t column_ = 1;
  bool valueNext_ = false;  // a value comes next
  std::string nesting_;     // the arrays ('[') and inline tables ('{') values stand in
  std::string copied_;      // the text rewritten so far, up to copiedUpTo_
  std::size_t copiedUpTo_ = 0;
  TomlppSafeText result_;
};

}  // namespace

bool tomlppMisjudges(char32_t codePoint) {
  return within(kMisjudged, codePoint);
}

TomlppSafeText makeSafeForTomlpp(std::string_view bytes) {
  return Walk(bytes).run();
}

}  // namespace tavrimon::plans
