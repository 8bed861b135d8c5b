// The writers' shared parts: entries in order, one-line text, what is lost.
#include "bands/files/plan_writing.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tavrimon::plans {

// The entries point into `plan` and into the result's own spans, so the plan must outlive the
// result, and a copy of the result would still point into the first one's spans.
WrittenEntries entriesInOrder(const Plan& plan) {
  WrittenEntries written;
  // A band adds at most one span, so this room is enough and push_back never moves the spans
  // already pointed to.
  written.spans.reserve(plan.bands.size());  // the entries point into it
  std::vector<WrittenEntry>& entries = written.entries;
  for (const Band& band : plan.bands) {
    const std::size_t first = entries.size();
    // True only where the one segment covers exactly the band; a narrower one is written as a
    // segment of its own.
    const bool typeOnly = plan.origin.format == "sdrpp" && band.segments.size() == 1 &&
                          band.segments[0].lowerHz == band.lowerHz &&
                          band.segments[0].upperHz == band.upperHz;
    // A band grouped from single frequencies holds them alone: a span would
    // hold the gaps between them too.
    const bool spanned = band.segments.empty() && !band.assembled;
    if (spanned || typeOnly) {
      Segment span{band.lowerHz, band.upperHz, band.name, band.source};
      // The segment's other fields are kept and only its use gives way to the band's name: a band
      // "40m" whose segment's use is "amateur" is written as "40m".
      if (typeOnly) span = band.segments[0], span.use = band.name;
      // A band with no width gets no span, but its single frequencies are still listed.
      if (span.lowerHz < span.upperHz) {
        written.spans.push_back(std::move(span));
        entries.push_back({&band, &written.spans.back(), nullptr});
      }
    } else {
      for (const Segment& segment : band.segments) entries.push_back({&band, &segment, nullptr});
    }
    for (const SingleFrequency& single : band.singles) entries.push_back({&band, nullptr, &single});
    // Sorts only the entries this band added, from `first` on, so the bands stay in the plan's
    // order.
    std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end(),
                     [](const WrittenEntry& a, const WrittenEntry& b) {
                       if (a.lowerHz() != b.lowerHz()) return a.lowerHz() < b.lowerHz();
                       return a.segment != nullptr && b.segment == nullptr;
                     });
  }
  return written;
}

std::string oneLine(std::string_view text, std::size_t& changed) {
  std::string line(text);
  const auto control = [](char c) {
    // Compared as unsigned: where char is signed, the bytes of a UTF-8 character above 0x7F would
    // be negative and be blanked as controls.
    return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F;
  };
  // Counted before the replacement, which leaves no control to find, and once for a text however
  // many it holds.
  if (std::any_of(line.begin(), line.end(), control)) ++changed;
  std::replace_if(line.begin(), line.end(), control, ' ');
  return line;
}

std::string oneLine(std::string_view text) {
  std::size_t changed = 0;
  return oneLine(text, changed);
}

void sayLost(std::vector<std::string>& lost, std::string_view keepsNo, std::size_t count,
             std::string_view noun, std::string_view nouns) {
  // Nothing lost adds no sentence, so callers may pass any count without testing it first.
  if (count == 0) return;
  lost.push_back(std::string(keepsNo) + ": " + std::to_string(count) + " " +
                 std::string(count == 1 ? noun : nouns) + " left out");
}

void sayBandsLost(std::vector<std::string>& lost, std::string_view format, const Plan& plan) {
  const std::size_t before = lost.size();
  sayLost(lost, std::string(format) + " keeps no bands", plan.bands.size(), "band name",
          "band names");
  // Only a sentence just added may be extended: for a plan without bands, back() would be an
  // earlier sentence, or nothing at all.
  if (lost.size() > before)
    lost.back() += ", and its entries are grouped into bands anew when read back";
}

void sayLostDetails(std::vector<std::string>& lost, std::string_view format, const Plan& plan,
                    std::initializer_list<std::string_view> kept) {
  // The names serve both as words in the message and as the keys looked for in `kept`, so a caller
  // must spell them exactly like this.
  const std::pair<std::string_view, bool> details[] = {
      {"title", !plan.title.empty()},
      {"edition", !plan.edition.empty()},
      {"source",
       !plan.source.document.empty() || !plan.source.address.empty() || !plan.source.date.empty()},
      {"region", !plan.region.empty()},
      {"country", !plan.country.empty()},
      {"author", !plan.author.empty()},
  };
  std::vector<std::string_view> left;
  for (const auto& [name, present] : details) {
    if (present && std::find(kept.begin(), kept.end(), name) == kept.end()) left.push_back(name);
  }
  if (left.empty()) return;
  std::string list;
  for (std::size_t i = 0; i < left.size(); ++i) {
    // Before the last of several comes " or ", before the others a comma: "title, edition or
    // region".
    if (i > 0) list += i + 1 == left.size() ? " or " : ", ";
    list += left[i];
  }
  sayLost(lost, std::string(format) + " keeps no " + list, left.size(), "detail", "details");
}

std::size_t countSegments(const Plan& plan, bool (*has)(const Segment&)) {
  std::size_t count = 0;
  for (const Band& band : plan.bands) {
    count +=
        static_cast<std::size_t>(std::count_if(band.segments.begin(), band.segments.end(), has));
  }
  return count;
}

// Counts the frequencies the bands hold themselves, not the entries entriesInOrder makes, which
// include segments and spans.
std::size_t countSingles(const Plan& plan) {
  std::size_t count = 0;
  for (const Band& band : plan.bands) count += band.singles.size();
  return count;
}

}  // namespace tavrimon::plans
