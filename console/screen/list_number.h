// A number as a list-format print shows it: a sign position, the digits to
// seven significant places, and one trailing blank.
#pragma once

#include <string>

namespace tavrimon {

// " 0 " for zero; " .5 ", "-12.25 ", " 1.234568E+07 " for others.
std::string formatListNumber(float value);

}  // namespace tavrimon
