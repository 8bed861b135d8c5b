/*
 * Converts all the listed texts of a plan between code page 437 and UTF-8, and leaves a plan as it
 * is when its origin says its text is already in the encoding asked for. Both directions share one
 * walk over the plan, which is given the converter for a single string and changes a copy. A text
 * the walk does not visit stays in its old encoding, so a new text field of the model has to be
 * added there.
 */
#include "bands/files/plan_utf8.h"

#include "console/screen/cp437.h"
#include "console/screen/utf8.h"

namespace tavrimon::plans {

namespace {

std::string toUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  // Through unsigned char, as a byte above 0x7F would be a negative index where char is signed.
  for (const char c : cp437) appendUtf8(out, kCp437ToUnicode[static_cast<unsigned char>(c)]);
  return out;
}

std::string toCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    // The loader lets no invalid UTF-8 in; a byte that starts no character is "?".
    char32_t c = 0;
    const std::size_t length = decodeUtf8Character(utf8, c);
    out += length == 0 ? '?' : static_cast<char>(cp437FromUnicode(c).value_or('?'));
    // A byte that cannot be decoded is stepped over singly, so the loop always moves on.
    utf8.remove_prefix(length == 0 ? 1 : length);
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
