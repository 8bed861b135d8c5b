// Fuzzes the JSON quick reader against nlohmann-json: wherever the quick
// reader reads bytes to their end, nlohmann-json's SAX parser must take them
// too and hand the same events, in the same order, with the same keys,
// strings and numbers (as the plan readers take them: an integer by its
// digits, any other number by its text as written).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bands/files/json_quick_reader.h"

namespace {

using Json = nlohmann::json;

// Every event as one line of text; the quick reader's and nlohmann-json's.
class EventLog final : public nlohmann::json_sax<Json> {
 public:
  std::vector<std::string> events;
  bool failed = false;

  bool null() override { return add("null"); }
  bool boolean(bool value) override { return add(value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return number(std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return number(std::to_string(value)); }
  bool number_float(number_float_t, const string_t& text) override { return number(text); }
  bool number(std::string_view text) { return add("number " + std::string(text)); }
  bool string(string_t& value) override { return add("string " + value); }
  bool binary(binary_t&) override { return add("binary"); }
  bool start_object(std::size_t) override { return add("{"); }
  bool end_object() override { return add("}"); }
  bool start_array(std::size_t) override { return add("["); }
  bool end_array() override { return add("]"); }
  bool key(string_t& key) override { return add("key " + key); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    failed = true;
    return false;
  }
  void took(const char*) {}

 private:
  bool add(std::string event) {
    events.push_back(std::move(event));
    return true;
  }
};

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "json_quick_fuzzer: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  EventLog quick;
  if (tavrimon::plans::readJsonQuickly(bytes, quick) != tavrimon::plans::JsonQuickRead::Finished)
    return 0;
  EventLog reference;
  const bool read = Json::sax_parse(bytes.begin(), bytes.end(), &reference);
  require(read && !reference.failed, "nlohmann-json refuses what the quick reader read whole");
  require(quick.events == reference.events, "the events differ");
  return 0;
}
