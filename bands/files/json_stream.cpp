// JSON streamed into one entry at a time: by the quick reader, or where it
// gives up, by nlohmann-json's SAX parser.
#include "bands/files/json_stream.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bands/files/json_quick_reader.h"

namespace tavrimon::plans {

namespace {

using Json = nlohmann::json;

// The line of the last character the parser took; the parser calls the
// handler right after a token's last character, so that is the token's line.
// Taking a character only notes where it is: the lines up to it are counted
// when a handler asks, once over the bytes in all.
class LineCount {
 public:
  explicit LineCount(const char* first) : counted_(first), last_(first) {}
  void took(const char* at) { last_ = at; }
  std::size_t lineOfLast() {
    while (const void* found =
               std::memchr(counted_, '\n', static_cast<std::size_t>(last_ - counted_))) {
      counted_ = static_cast<const char*>(found) + 1;
      ++line_;
    }
    counted_ = last_;
    return line_;
  }

 private:
  const char* counted_;  // the lines before it are counted in line_
  const char* last_;
  std::size_t line_ = 1;
};

// The bytes as the parser takes them, noting each one taken.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* at, LineCount* count) : at_(at), count_(count) {}
  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    count_->took(at_);
    ++at_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  LineCount* count_;
};

struct Frame {
  JsonKind kind;
  bool built;  // part of the entry being built
};

class EntryStream final : public nlohmann::json_sax<Json> {
 public:
  // `lastGiven`, where known, says of each member of the top object, in
  // order, whether it is its key's last: the others are read but not handed
  // on. Where it is not known, a key given twice stops the reading.
  EntryStream(std::string_view bytes, LineCount& lines, const JsonEntrySink& sink,
              const std::vector<bool>* lastGiven)
      : bytes_(bytes), lines_(lines), sink_(sink), lastGiven_(lastGiven) {}

  bool null() override { return value(JsonKind::Null, {}); }
  bool boolean(bool value) override {
    return this->value(JsonKind::Boolean, value ? "true" : "false");
  }
  bool number_integer(number_integer_t value) override {
    return this->value(JsonKind::Number, std::to_string(value));
  }
  bool number_unsigned(number_unsigned_t value) override {
    return this->value(JsonKind::Number, std::to_string(value));
  }
  bool number_float(number_float_t, const string_t& text) override {
    return value(JsonKind::Number, text);
  }
  bool string(string_t& value) override { return this->value(JsonKind::String, value); }
  // From the quick reader: a number's text, and each token's last character.
  bool number(std::string_view text) { return value(JsonKind::Number, text); }
  void took(const char* at) { lines_.took(at); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return start(JsonKind::Object); }
  bool end_object() override { return end(); }
  bool start_array(std::size_t) override { return start(JsonKind::Array); }
  bool end_array() override { return end(); }
  bool key(string_t& key) override {
    if (open_.size() == 1) {
      if (lastGiven_ == nullptr && !given_.insert(key).second) {
        keyGivenTwice_ = true;
        return false;
      }
      if (end_.topMembers.size() < 256) end_.topMembers.insert(key);
      passedOver_ =
          lastGiven_ != nullptr && members_ < lastGiven_->size() && !(*lastGiven_)[members_];
      ++members_;
      topKey_ = std::move(key);
    } else {
      pendingKey_ = std::move(key);
    }
    return true;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    const std::string_view read = bytes_.substr(0, std::min(position, bytes_.size()));
    const std::string_view before = read.empty() ? read : read.substr(0, read.size() - 1);
    const std::size_t lineStart =
        before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    const auto line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    std::string reason = ex.what();
    const std::size_t column = reason.find(", column ");
    const std::size_t colon =
        column == std::string::npos ? std::string::npos : reason.find(": ", column);
    if (colon != std::string::npos) reason.erase(0, colon + 2);
    const bool truncated =
        position > bytes_.size() || reason.find("unexpected end of input") != std::string::npos;
    fail(line, before.size() - lineStart + 1,
         truncated ? "the JSON ends before it is complete" : "not valid JSON: " + reason);
    return false;
  }

  JsonStreamEnd end_;
  bool keyGivenTwice_ = false;

 private:
  void fail(std::size_t line, std::size_t column, std::string text) {
    if (!end_.error) end_.error = PlanMessage{PlanSeverity::Error, line, column, std::move(text)};
  }

  bool start(JsonKind kind) { return value(kind, {}, true); }

  // A value starting (a container) or read whole (a scalar).
  bool value(JsonKind kind, std::string_view text, bool container = false) {
    const std::size_t depth = open_.size();
    if (depth >= kJsonDepthLimit) {
      fail(lines_.lineOfLast(), 0,
           "JSON nested deeper than " + std::to_string(kJsonDepthLimit) + " levels");
      return false;
    }
    if (depth == 0) {
      end_.top = kind;
      if (container) open_.push_back({kind, false});
      return true;
    }
    if (building_.empty()) {
      const bool topObject = open_.front().kind == JsonKind::Object;
      if (depth == 1 && topObject && kind == JsonKind::Array) {
        open_.push_back({kind, false});
        return true;
      }
      place_ = {topObject ? std::string_view(topKey_) : std::string_view{},
                depth == 2 || !topObject};
      // The node of the last entry taken anew, so that its members' room serves again.
      entry_.kind = kind;
      entry_.line = lines_.lineOfLast();
      entry_.text.assign(text);
      entry_.items.clear();
      entry_.keys.clear();
      values_ = 1;
      if (!container) return finishEntry();
      building_.push_back(&entry_);
      open_.push_back({kind, true});
      return true;
    }
    if (++values_ > kJsonEntryValueLimit) {
      fail(lines_.lineOfLast(), 0,
           "an entry of more than " + std::to_string(kJsonEntryValueLimit) + " values");
      return false;
    }
    JsonNode* parent = building_.back();
    if (parent->kind == JsonKind::Object) parent->keys.push_back(std::move(pendingKey_));
    // Made in place: a node moved in would copy each short text again.
    JsonNode& node = parent->items.emplace_back();
    node.kind = kind;
    node.line = lines_.lineOfLast();
    node.text.assign(text);
    if (container) {
      building_.push_back(&parent->items.back());
      open_.push_back({kind, true});
    }
    return true;
  }

  bool end() {
    const Frame frame = open_.back();
    open_.pop_back();
    if (!frame.built) return true;
    building_.pop_back();
    return building_.empty() ? finishEntry() : true;
  }

  bool finishEntry() {
    const bool more = passedOver_ || sink_(place_, entry_);
    if (!more) end_.stopped = true;
    return more;
  }

  std::string_view bytes_;
  LineCount& lines_;
  const JsonEntrySink& sink_;
  const std::vector<bool>* lastGiven_;
  std::set<std::string, std::less<>> given_;
  std::size_t members_ = 0;
  bool passedOver_ = false;
  std::vector<Frame> open_;
  std::vector<JsonNode*> building_;
  std::string topKey_;
  std::string pendingKey_;
  JsonPlace place_{};
  JsonNode entry_;
  std::size_t values_ = 0;
};

// Of each member of the top object, in order, whether it is its key's last;
// read up to the depth limit, past which the reading proper stops anyway.
class LastGiven final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return ++depth_ <= kJsonDepthLimit; }
  bool end_object() override { return --depth_, true; }
  bool start_array(std::size_t) override { return ++depth_ <= kJsonDepthLimit; }
  bool end_array() override { return --depth_, true; }
  bool key(string_t& key) override {
    if (depth_ != 1) return true;
    const auto [at, first] = lastOf_.try_emplace(std::move(key), last_.size());
    if (!first) {
      last_[at->second] = false;
      at->second = last_.size();
    }
    last_.push_back(true);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

  std::vector<bool> last_;

 private:
  std::size_t depth_ = 0;
  std::map<std::string, std::size_t, std::less<>> lastOf_;
};

JsonStreamEnd streamOnce(std::string_view bytes, const JsonEntrySink& sink,
                         const std::vector<bool>* lastGiven, bool& keyGivenTwice) {
  LineCount lines(bytes.data());
  EntryStream stream(bytes, lines, sink, lastGiven);
  const CountingIterator first(bytes.data(), &lines);
  const CountingIterator last(bytes.data() + bytes.size(), &lines);
  Json::sax_parse(first, last, &stream);
  keyGivenTwice = stream.keyGivenTwice_;
  return std::move(stream.end_);
}

}  // namespace

std::string_view jsonKindName(JsonKind kind) {
  switch (kind) {
    case JsonKind::Null:
      return "null";
    case JsonKind::Boolean:
      return "a boolean";
    case JsonKind::Number:
      return "a number";
    case JsonKind::String:
      return "a string";
    case JsonKind::Array:
      return "an array";
    case JsonKind::Object:
      return "an object";
  }
  return "a value";
}

bool JsonStreamEnd::hasTopMember(std::string_view key) const {
  return topMembers.find(key) != topMembers.end();
}

JsonStreamEnd streamJson(std::string_view bytes, const JsonEntrySink& sink,
                         const std::function<void()>& restart) {
  bool keyGivenTwice = false;
  {
    LineCount lines(bytes.data());
    EntryStream stream(bytes, lines, sink, nullptr);
    if (readJsonQuickly(bytes, stream) == JsonQuickRead::Finished) {
      if (!stream.keyGivenTwice_) return std::move(stream.end_);
    } else {
      // Not plain, valid JSON: read again from the start by nlohmann-json,
      // whose reading and messages are the program's.
      restart();
      JsonStreamEnd end = streamOnce(bytes, sink, nullptr, keyGivenTwice);
      if (!keyGivenTwice) return end;
    }
  }
  // Rare: read once more, knowing each key's last, after the reader starts
  // afresh, so that no stream needs holding back.
  LastGiven lastGiven;
  Json::sax_parse(bytes.begin(), bytes.end(), &lastGiven);
  restart();
  return streamOnce(bytes, sink, &lastGiven.last_, keyGivenTwice);
}

}  // namespace tavrimon::plans
