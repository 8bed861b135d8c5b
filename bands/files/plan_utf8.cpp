#include "bands/files/plan_utf8.h"

#include "console/screen/cp437.h"

namespace tavrimon::plans {

namespace {

std::string toUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (const char c : cp437) appendUtf8(out, kCp437ToUnicode[static_cast<unsigned char>(c)]);
  return out;
}

// The code point of the UTF-8 sequence at `text`'s start, and its length;
// U+FFFD for a byte that starts none (the loader lets no invalid UTF-8 in).
char32_t nextCodePoint(std::string_view text, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[0]);
  length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (length > text.size() || (lead >= 0x80 && lead < 0xC0)) {
    length = 1;
    return U'\uFFFD';
  }
  char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i)
    c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
  return c;
}

std::string toCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    std::size_t length = 0;
    const char32_t c = nextCodePoint(utf8, length);
    out += static_cast<char>(cp437FromUnicode(c).value_or('?'));
    utf8.remove_prefix(length);
  }
  return out;
}

// `plan` with every text it holds made over by `convert`.
Plan convertedText(const Plan& plan, std::string (*convert)(std::string_view)) {
  Plan copy = plan;
  const auto over = [convert](std::string& text) { text = convert(text); };
  const auto everyOne = [&over](std::vector<std::string>& texts) {
    for (std::string& text : texts) over(text);
  };
  for (std::string* text : {&copy.title, &copy.edition, &copy.source.document, &copy.source.address,
                            &copy.source.date, &copy.region, &copy.country, &copy.author})
    over(*text);
  for (Band& band : copy.bands) {
    over(band.name);
    for (Segment& segment : band.segments) {
      over(segment.use);
      everyOne(segment.modes);
      everyOne(segment.licenceClasses);
    }
    for (SingleFrequency& single : band.singles) {
      over(single.use);
      over(single.mode);
    }
  }
  for (Note& note : copy.notes) {
    over(note.heading);
    everyOne(note.lines);
  }
  return copy;
}

}  // namespace

Plan planInUtf8(const Plan& plan) {
  return plan.origin.builtIn() ? convertedText(plan, toUtf8) : plan;
}

Plan planInCp437(const Plan& plan) {
  return plan.origin.builtIn() ? plan : convertedText(plan, toCp437);
}

}  // namespace tavrimon::plans
