// The author's particulars and the block letters of the menu's banner, in one
// place. All of it is made up: Q is no country's call-sign prefix.
#pragma once

#include <array>
#include <string_view>

#include "console/screen/cp437.h"

namespace tavrimon {

struct AuthorDetails {
  std::string_view callSign;
  std::string_view fullName;
  std::string_view street;
  std::string_view postalCodeAndTown;
  std::string_view country;
  std::string_view mailboxAddress;
  std::string_view creditMark;
};

inline constexpr AuthorDetails kAuthor = {
    .callSign = "Q0DEMO"_cp437,
    .fullName = "Alex Example"_cp437,
    .street = "Sample Street 1"_cp437,
    .postalCodeAndTown = "00000 Exampleton"_cp437,
    .country = "EXAMPLELAND"_cp437,
    .mailboxAddress = "Q0BBS.#XMP.QQQ.EU"_cp437,
    .creditMark = "(c)"_cp437,
};

// The call sign in block letters: five rows of 76 cells for columns 3 to 78
// of screen rows 2 to 6. A stroke is two full blocks shaded on the right; the
// second row carries a double rule through every cell that holds no stroke.
inline constexpr std::array<std::string_view, 5> kBannerRows = {
    "    ██▒▀▀▀██▒   ██▒▀▀▀██▒  ██▒▀▀▀▄    ██▒▀▀▀▀▀  ██▒▀▀██▒▀▀██▒  ██▒▀▀▀██▒    "_cp437,
    "  ══██▒═══██▒═══██▒═══██▒══██▒═══██▒══██▒═══════██▒══██▒══██▒══██▒═══██▒══  "_cp437,
    "    ██▒   ██▒   ██▒  ▄██▒  ██▒   ██▒  ██▒▀▀▀    ██▒  ██▒  ██▒  ██▒   ██▒    "_cp437,
    "    ██▒ ▀▄██▒   ██▒▄▀ ██▒  ██▒   ██▒  ██▒       ██▒  ██▒  ██▒  ██▒   ██▒    "_cp437,
    "    ██▒▄▄▄██▄▄  ██▒▄▄▄██▒  ██▒▄▄▄▀    ██▒▄▄▄▄▄  ██▒  ██▒  ██▒  ██▒▄▄▄██▒    "_cp437,
};

}  // namespace tavrimon
