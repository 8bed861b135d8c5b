// The modulations OpenWebRX and OpenWebRX+ know (their owrx/modes.py): the
// keys of a band's "frequencies" they take; a bookmark under any other key
// is passed over by both.
#pragma once

#include <string_view>

namespace tavrimon::plans {

bool isOpenwebrxModulation(std::string_view key);

}  // namespace tavrimon::plans
