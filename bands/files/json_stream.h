// A JSON plan file read as a stream of entries, each a small tree whose
// values know their line: the parse is the quick reader's (json_quick_reader.h)
// or, where it gives up, nlohmann-json's SAX parser, neither recursing, so
// a document nested 100,000 deep is refused at the depth limit, and only one
// entry is held at a time.
//
// What is handed on: each member of the top object, except that a member
// whose value is an array hands on each element instead; or each element of
// a top array. Numbers keep their text as written (an integer's digits, a
// decimal's characters), so that no binary fraction comes between the file
// and the hertz it means.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bands/files/plan_file.h"

namespace tavrimon::plans {

enum class JsonKind { Null, Boolean, Number, String, Array, Object };

struct JsonNode {
  JsonKind kind = JsonKind::Null;
  std::size_t line = 0;
  std::string text;               // a string's value, a number's text, "true" or "false"
  std::vector<JsonNode> items;    // an array's elements, an object's members' values
  std::vector<std::string> keys;  // an object's members' names, one per item
};

// The name of a kind for messages: "a string", "an object".
std::string_view jsonKindName(JsonKind kind);

// Where an entry stands: the top object's member it is (or belongs to, for an
// element of that member's array; empty inside a top array), and whether it
// is an array's element.
struct JsonPlace {
  std::string_view member;
  bool element;
};

// Returns false to stop reading (the reader has said why).
using JsonEntrySink = std::function<bool(const JsonPlace&, JsonNode&)>;

inline constexpr std::size_t kJsonDepthLimit = 32;
inline constexpr std::size_t kJsonEntryValueLimit = 100'000;

// The kind of the top value, once read; or the message why the bytes are not
// JSON (naming line and column), or nested past the depth limit, or an entry
// of more values than the limit. A sink that stops the reading leaves
// `stopped` set and no error of its own.
struct JsonStreamEnd {
  std::optional<JsonKind> top;
  std::optional<PlanMessage> error;
  bool stopped = false;
  std::set<std::string, std::less<>> topMembers;  // the top object's keys (the first 256)
  bool hasTopMember(std::string_view key) const;
};
// Where the top object gives a key twice, `restart` is called and the bytes
// read again, handing on only each key's last member.
JsonStreamEnd streamJson(std::string_view bytes, const JsonEntrySink& sink,
                         const std::function<void()>& restart);

// A JSON plan file read by a `Reader` of `take(place, node)` and
// `std::move(reader).finish(end)`, made afresh where the file is read again.
template <class Reader>
PlanFileReading readJsonPlan(std::string_view bytes) {
  Reader reader;
  const JsonStreamEnd end = streamJson(
      bytes, [&](const JsonPlace& place, JsonNode& node) { return reader.take(place, node); },
      [&] { reader = Reader{}; });
  return std::move(reader).finish(end);
}

}  // namespace tavrimon::plans
