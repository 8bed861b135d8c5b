/*
 * Works out a SoundChoice from plain strings, apart from reading the environment or opening a
 * device, then builds the sink from that choice.
 */
#include "console/tunes/tone_sink_choice.h"

#include <cstdlib>
#include <string_view>

#include "console/tunes/alsa_tone_sink.h"
#include "console/tunes/silent_tone_sink.h"

namespace tavrimon {

namespace {
// A variable that is set but empty counts as unset, so an empty TAVRIMON_SOUND means "auto".
bool isSet(const char* value) {
  return value != nullptr && *value != '\0';
}
}  // namespace

SoundChoice soundChoiceFor(const char* tavrimonSound, const char* sshConnection,
                           const char* pulseServer) {
  const std::string_view value = isSet(tavrimonSound) ? tavrimonSound : "auto";
  if (value == "off") return {};
  if (value != "auto") return {true, std::string(value)};
  // Only "auto" gets this far; a device named outright is tried even in a remote login.
  if (isSet(sshConnection) && !isSet(pulseServer)) return {};
  return {true, "default"};
}

SoundChoice soundChoiceFromEnvironment() {
  return soundChoiceFor(std::getenv("TAVRIMON_SOUND"), std::getenv("SSH_CONNECTION"),
                        std::getenv("PULSE_SERVER"));
}

std::unique_ptr<ToneSink> makeToneSink(const SoundChoice& choice) {
  if (choice.device) {
    // A null from open falls through to the silent sink, so the caller never receives null.
    if (std::unique_ptr<AlsaToneSink> sink = AlsaToneSink::open(choice.deviceName)) return sink;
  }
  return std::make_unique<SilentToneSink>();
}

}  // namespace tavrimon
