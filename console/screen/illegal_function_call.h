// The program's one error: an operation called outside its rules (a colour or
// position out of range, a malformed tune). It ends the program, and is
// reported once the terminal has been restored.
#pragma once

#include <stdexcept>

namespace tavrimon {

class IllegalFunctionCall : public std::logic_error {
 public:
  IllegalFunctionCall() : std::logic_error("Illegal function call") {}
};

}  // namespace tavrimon
