// The JSON formats told apart by their first character and their keys.
#include "bands/files/json_shape.h"

#include <cstring>
#include <string>
#include <string_view>

namespace tavrimon::plans {

char firstJsonCharacter(std::string_view bytes) {
  const std::size_t at = bytes.find_first_not_of(" \t\r\n");
  return at == std::string_view::npos ? '\0' : bytes[at];
}

// Searched for by memmem, which skips ahead by the key's bytes: a search
// led by a quote, the commonest byte of a JSON file, would stop at each one.
bool mentionsJsonKey(std::string_view bytes, std::string_view key) {
  const std::string quotedKey = "\"" + std::string(key) + "\"";
  for (std::size_t at = 0; at < bytes.size();) {
    const void* found =
        ::memmem(bytes.data() + at, bytes.size() - at, quotedKey.data(), quotedKey.size());
    if (found == nullptr) return false;
    at = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
    const std::size_t next = bytes.find_first_not_of(" \t\r\n", at + quotedKey.size());
    if (next != std::string_view::npos && bytes[next] == ':') return true;
    ++at;
  }
  return false;
}

}  // namespace tavrimon::plans
