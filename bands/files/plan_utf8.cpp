#include "bands/files/plan_utf8.h"

#include "console/screen/cp437.h"

namespace tavrimon::plans {

namespace {

void toUtf8(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) appendUtf8(out, kCp437ToUnicode[static_cast<unsigned char>(c)]);
  text = std::move(out);
}

void toUtf8(std::vector<std::string>& texts) {
  for (std::string& text : texts) toUtf8(text);
}

}  // namespace

Plan planInUtf8(const Plan& plan) {
  Plan copy = plan;
  if (!plan.origin.builtIn()) return copy;
  for (std::string* text : {&copy.title, &copy.edition, &copy.source.document, &copy.source.address,
                            &copy.source.date, &copy.region, &copy.country, &copy.author})
    toUtf8(*text);
  for (Band& band : copy.bands) {
    toUtf8(band.name);
    for (Segment& segment : band.segments) {
      toUtf8(segment.use);
      toUtf8(segment.modes);
      toUtf8(segment.licenceClasses);
    }
    for (SingleFrequency& single : band.singles) {
      toUtf8(single.use);
      toUtf8(single.mode);
    }
  }
  for (Note& note : copy.notes) {
    toUtf8(note.heading);
    toUtf8(note.lines);
  }
  return copy;
}

}  // namespace tavrimon::plans
