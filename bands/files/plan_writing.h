// What the writers of the foreign formats share: a plan's entries in the
// order a file lists them, text fit for one line, and the sentences that say
// what a format cannot hold.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "bands/plan_model.h"

namespace tavrimon::plans {

// A segment or a single frequency of a band (the other pointer null).
struct WrittenEntry {
  const Band* band;
  const Segment* segment;
  const SingleFrequency* single;
  Hertz lowerHz() const { return segment != nullptr ? segment->lowerHz : single->hz; }
};

// The entries of a plan for a format that keeps entries, not bands; `spans`
// holds the segments made for bands that have none of their own.
struct WrittenEntries {
  std::vector<Segment> spans;
  std::vector<WrittenEntry> entries;
};

// Every band's segments and single frequencies, band by band, each band's
// in frequency order (a segment before a single frequency at its edge). A
// band with no segment is an entry spanning it, named after it, so that a
// format of entries keeps it, unless a reader grouped it (assembled: it holds
// its single frequencies alone); so is a band of a file of bands (SDR++'s),
// whose one entry's use is only its type.
WrittenEntries entriesInOrder(const Plan& plan);

// `text` on one line: line ends, tabs and the other control characters made
// blanks; `changed` counts the texts that had any.
std::string oneLine(std::string_view text);
std::string oneLine(std::string_view text, std::size_t& changed);

// "gqrx CSV keeps no notes: 12 notes left out" into `lost`, when count is
// not 0; `noun` is the singular and `nouns` the plural.
void sayLost(std::vector<std::string>& lost, std::string_view keepsNo, std::size_t count,
             std::string_view noun, std::string_view nouns);

// "gqrx CSV keeps no bands: 3 band names left out, ..." for a format of
// entries: read back, its entries are grouped into bands anew, bands that
// touch as one (430-432, 432-438 and 438-440 MHz come back as one band).
void sayBandsLost(std::vector<std::string>& lost, std::string_view format, const Plan& plan);

// What the plan says of itself (title, edition, source, region, country,
// author) that `format` keeps none of: "gqrx CSV keeps no title or
// edition: 2 details left out". `kept` names the details the format holds.
void sayLostDetails(std::vector<std::string>& lost, std::string_view format, const Plan& plan,
                    std::initializer_list<std::string_view> kept);

// How many of the plan's segments `has` holds for, and its notes, bands and
// single frequencies.
std::size_t countSegments(const Plan& plan, bool (*has)(const Segment&));
std::size_t countSingles(const Plan& plan);

}  // namespace tavrimon::plans
