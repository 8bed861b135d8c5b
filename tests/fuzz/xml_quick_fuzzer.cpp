// Fuzzes the XML quick reader against expat: wherever the quick reader reads
// bytes to their end, expat must take them too and hand the same events
// (each start with its place and attributes, each end, the text between
// them), and SDR#'s reader must give the same plan and messages either way.
#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bands/files/sdrsharp_plan.h"
#include "bands/files/xml_quick_reader.h"

namespace {

// Every event as one line of text, text run together as it comes in pieces.
class EventLog final : public tavrimon::plans::XmlQuickHandler {
 public:
  std::vector<std::string> events;

  void start(std::string_view name, const char** attributes, std::size_t offset) override {
    std::string event = "start " + std::string(name) + " at " + std::to_string(offset);
    for (const char** at = attributes; *at != nullptr; at += 2)
      event += " " + std::string(at[0]) + "=" + std::string(at[1]);
    events.push_back(std::move(event));
  }
  void end() override { events.push_back("end"); }
  void text(std::string_view characters) override {
    if (!events.empty() && events.back().starts_with("text ")) {
      events.back() += characters;
    } else {
      events.push_back("text " + std::string(characters));
    }
  }
  bool stopped() const override { return false; }
};

struct ExpatLog {
  XML_Parser parser;
  EventLog log;
};

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "xml_quick_fuzzer: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // SDR#'s reader, which may stop the quick reader early (a wrong root, too
  // deep a nesting), gives what expat's reading gives wherever it finishes.
  const std::optional<tavrimon::plans::PlanFileReading> fast =
      tavrimon::plans::readSdrsharpPlanQuickly(bytes);
  if (fast) {
    const tavrimon::plans::PlanFileReading slow = tavrimon::plans::readSdrsharpPlanWithExpat(bytes);
    require(fast->plan == slow.plan, "the plans differ");
    require(fast->messages == slow.messages, "the messages differ");
  }
  EventLog quick;
  if (tavrimon::plans::readXmlQuickly(bytes, quick) != tavrimon::plans::XmlQuickRead::Finished)
    return 0;
  ExpatLog reference{XML_ParserCreate("UTF-8"), {}};
  XML_SetUserData(reference.parser, &reference);
  XML_SetElementHandler(
      reference.parser,
      [](void* user, const XML_Char* name, const XML_Char** attributes) {
        auto& expat = *static_cast<ExpatLog*>(user);
        expat.log.start(name, attributes,
                        static_cast<std::size_t>(XML_GetCurrentByteIndex(expat.parser)));
      },
      [](void* user, const XML_Char*) { static_cast<ExpatLog*>(user)->log.end(); });
  XML_SetCharacterDataHandler(reference.parser, [](void* user, const XML_Char* text, int length) {
    static_cast<ExpatLog*>(user)->log.text({text, static_cast<std::size_t>(length)});
  });
  const bool read = XML_Parse(reference.parser, bytes.data(), static_cast<int>(bytes.size()),
                              XML_TRUE) == XML_STATUS_OK;
  XML_ParserFree(reference.parser);
  require(read, "expat refuses what the quick reader read whole");
  require(quick.events == reference.log.events, "the events differ");
  require(fast.has_value(), "SDR#'s reader gave up where the quick reader did not");
  return 0;
}
