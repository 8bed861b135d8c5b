// The JSON formats told apart by their first character and their keys.
#include "bands/files/json_shape.h"

#include <string>
#include <string_view>

namespace tavrimon::plans {

char firstJsonCharacter(std::string_view bytes) {
  const std::size_t at = bytes.find_first_not_of(" \t\r\n");
  return at == std::string_view::npos ? '\0' : bytes[at];
}

bool mentionsJsonKey(std::string_view bytes, std::string_view key) {
  const std::string quotedKey = "\"" + std::string(key) + "\"";
  for (std::size_t at = bytes.find(quotedKey); at != std::string_view::npos;
       at = bytes.find(quotedKey, at + 1)) {
    const std::size_t next = bytes.find_first_not_of(" \t\r\n", at + quotedKey.size());
    if (next != std::string_view::npos && bytes[next] == ':') return true;
  }
  return false;
}

}  // namespace tavrimon::plans
