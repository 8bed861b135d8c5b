// JSON read by a parser of the program's own, for speed: it hands a handler
// the events nlohmann-json's SAX parser hands (the same events in the same
// order, each when the same character has been taken), and gives up at the
// first thing that is not plain, valid JSON: an error of any kind, a \u
// escape, a number a double cannot hold. The bytes are then read again by
// nlohmann-json, which says what is wrong and where, so that no message
// depends on this parser. It holds its nesting in a vector, not on the stack.
//
// The handler is one of nlohmann-json's SAX handlers (start_object(size),
// end_object(), start_array(size), end_array(), key(), string(), boolean(),
// null(), each false to stop) with number(std::string_view text) for its
// numbers: the text as written, but for -0, which nlohmann-json reads as
// the integer 0. `took(at)` is told each token's last character before its
// event.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen/utf8.h"

namespace tavrimon::plans {

enum class JsonQuickRead { Finished, GaveUp };  // finished: read whole, or stopped by the handler

namespace json_quick {

inline bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

inline bool isBlank(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// The string starting after its opening quote at `at`, into `text`; `at`
// left past its closing quote. False where the string is not plain JSON
// text this parser takes.
inline bool readString(const char*& at, const char* end, std::string& text) {
  text.clear();
  const char* run = at;
  while (at < end) {
    const auto c = static_cast<unsigned char>(*at);
    if (c == '"') {
      text.append(run, at);
      ++at;
      return true;
    }
    if (c < 0x20) return false;
    if (c == '\\') {
      text.append(run, at);
      if (++at == end) return false;
      switch (*at) {
        case '"':
        case '\\':
        case '/':
          text += *at;
          break;
        case 'b':
          text += '\b';
          break;
        case 'f':
          text += '\f';
          break;
        case 'n':
          text += '\n';
          break;
        case 'r':
          text += '\r';
          break;
        case 't':
          text += '\t';
          break;
        default:
          return false;  // \u and anything else: nlohmann-json's to read
      }
      run = ++at;
      continue;
    }
    if (c >= 0x80) {
      char32_t codePoint = 0;
      const std::size_t length =
          decodeUtf8Character(std::string_view(at, static_cast<std::size_t>(end - at)), codePoint);
      if (length == 0) return false;
      at += length;
      continue;
    }
    ++at;
  }
  return false;
}

}  // namespace json_quick

template <class Handler>
JsonQuickRead readJsonQuickly(std::string_view bytes, Handler& handler) {
  using namespace json_quick;
  const char* at = bytes.data();
  const char* const end = bytes.data() + bytes.size();
  std::vector<bool> inObject;  // the open containers, innermost last
  std::string text;
  const auto skipBlanks = [&] {
    while (at < end && isBlank(*at)) ++at;
  };
  // A key, its colon and the blanks after it.
  const auto readKey = [&](bool& go) {
    if (at == end || *at != '"') return false;
    ++at;
    if (!readString(at, end, text)) return false;
    handler.took(at - 1);
    go = handler.key(text);
    if (!go) return true;
    skipBlanks();
    if (at == end || *at != ':') return false;
    ++at;
    return true;
  };
  bool expectValue = true;
  while (true) {
    skipBlanks();
    bool go = true;
    if (!expectValue) {
      if (inObject.empty()) return at == end ? JsonQuickRead::Finished : JsonQuickRead::GaveUp;
      if (at == end) return JsonQuickRead::GaveUp;
      if (*at == ',') {
        ++at;
        skipBlanks();
        if (inObject.back() && !readKey(go)) return JsonQuickRead::GaveUp;
        if (!go) return JsonQuickRead::Finished;
        expectValue = true;
        continue;
      }
      if (*at != (inObject.back() ? '}' : ']')) return JsonQuickRead::GaveUp;
      handler.took(at);
      ++at;
      go = inObject.back() ? handler.end_object() : handler.end_array();
      inObject.pop_back();
      if (!go) return JsonQuickRead::Finished;
      continue;
    }
    if (at == end) return JsonQuickRead::GaveUp;
    const char c = *at;
    if (c == '{' || c == '[') {
      const bool object = c == '{';
      handler.took(at);
      ++at;
      constexpr auto kUnknownSize = static_cast<std::size_t>(-1);
      if (!(object ? handler.start_object(kUnknownSize) : handler.start_array(kUnknownSize)))
        return JsonQuickRead::Finished;
      skipBlanks();
      if (at < end && *at == (object ? '}' : ']')) {
        handler.took(at);
        ++at;
        if (!(object ? handler.end_object() : handler.end_array())) return JsonQuickRead::Finished;
        expectValue = false;
        continue;
      }
      if (object && !readKey(go)) return JsonQuickRead::GaveUp;
      if (!go) return JsonQuickRead::Finished;
      inObject.push_back(object);
      continue;
    }
    if (c == '"') {
      ++at;
      if (!readString(at, end, text)) return JsonQuickRead::GaveUp;
      handler.took(at - 1);
      go = handler.string(text);
    } else if (c == 't' || c == 'f' || c == 'n') {
      const std::string_view word = c == 't' ? "true" : c == 'f' ? "false" : "null";
      if (std::string_view(at, static_cast<std::size_t>(end - at)).substr(0, word.size()) != word)
        return JsonQuickRead::GaveUp;
      at += word.size();
      handler.took(at - 1);
      go = c == 'n' ? handler.null() : handler.boolean(c == 't');
    } else if (c == '-' || isDigit(c)) {
      const char* const start = at;
      if (*at == '-') ++at;
      if (at == end || !isDigit(*at)) return JsonQuickRead::GaveUp;
      const char* const digits = at;
      if (*at == '0') {
        ++at;
      } else {
        while (at < end && isDigit(*at)) ++at;
      }
      const std::string_view whole(digits, static_cast<std::size_t>(at - digits));
      bool integer = true;
      if (at < end && *at == '.') {
        ++at;
        if (at == end || !isDigit(*at)) return JsonQuickRead::GaveUp;
        while (at < end && isDigit(*at)) ++at;
        integer = false;
      }
      std::size_t exponentDigits = 0;
      bool exponentDown = false;
      if (at < end && (*at == 'e' || *at == 'E')) {
        ++at;
        if (at < end && (*at == '+' || *at == '-')) exponentDown = *at++ == '-';
        if (at == end || !isDigit(*at)) return JsonQuickRead::GaveUp;
        const char* const exponentStart = at;
        while (at < end && isDigit(*at)) ++at;
        exponentDigits = static_cast<std::size_t>(at - exponentStart);
        integer = false;
        // Up to 10^299 a double holds it; past that, nlohmann-json decides.
        std::size_t exponent = 0;
        for (const char* d = exponentStart; d < at && exponent < 1000; ++d)
          exponent = exponent * 10 + static_cast<std::size_t>(*d - '0');
        if (!exponentDown && whole.size() + exponent > 300) return JsonQuickRead::GaveUp;
      }
      if (exponentDigits == 0 && whole.size() > 300) return JsonQuickRead::GaveUp;
      const std::string_view written(start, static_cast<std::size_t>(at - start));
      handler.took(at - 1);
      go = handler.number(integer && written == "-0" ? std::string_view("0") : written);
    } else {
      return JsonQuickRead::GaveUp;
    }
    if (!go) return JsonQuickRead::Finished;
    expectValue = false;
  }
}

}  // namespace tavrimon::plans
