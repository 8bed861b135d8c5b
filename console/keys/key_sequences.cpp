/*
 * Looks up a key's scan code by its strongest modifier, then checks and packs it as text.
 */
#include "console/keys/key_sequences.h"

namespace tavrimon::key_sequences {

std::string scanKey(int code) {
  if (!isValidScanCode(code)) return {};
  // Codes above 127 turn negative where char is signed.
  return std::string{'\0', static_cast<char>(code)};
}

int scanCodeOf(Key key, unsigned mods) {
  const KeyCodes& codes = kKeyCodes[static_cast<std::size_t>(key)];
  // Ctrl+Alt+F1 (mods 6) stops here with 104, not Ctrl's 94.
  if ((mods & (kAlt | kMeta)) != 0) return codes.alt;
  if ((mods & kCtrl) != 0) return codes.ctrl;
  if ((mods & kShift) != 0) return codes.shift;
  return codes.plain;
}

std::string namedKey(Key key, unsigned mods) {
  return scanKey(scanCodeOf(key, mods));
}

}  // namespace tavrimon::key_sequences
