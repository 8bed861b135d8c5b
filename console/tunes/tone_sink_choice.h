// Which tone sink the program plays through, from TAVRIMON_SOUND: unset or
// "auto" the sound device "default", "off" none, anything else the ALSA
// device of that name. Sound belongs where the user sits: in a remote login
// "auto" stays silent unless PULSE_SERVER says where the user's sound is.
#pragma once

#include <memory>
#include <string>

#include "console/tunes/tone_sink.h"

namespace tavrimon {

struct SoundChoice {
  bool device = false;  // play through an ALSA device; else silently
  std::string deviceName;
  bool operator==(const SoundChoice&) const = default;
};

// The choice for these values of TAVRIMON_SOUND, SSH_CONNECTION and
// PULSE_SERVER (nullptr where a variable is unset).
SoundChoice soundChoiceFor(const char* tavrimonSound, const char* sshConnection,
                           const char* pulseServer);
// The choice for those variables as this process's environment has them.
SoundChoice soundChoiceFromEnvironment();

// The sink for `choice`: the device's, or the silent one where the device
// cannot be opened.
std::unique_ptr<ToneSink> makeToneSink(const SoundChoice& choice);

}  // namespace tavrimon
