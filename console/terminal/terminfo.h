// The one door to the terminfo library. Its header defines a macro for every
// capability name (lines, columns, ...), so no other file includes it.
#pragma once

#include <string>

namespace tavrimon::terminfo {

// Loads the entry of terminal type `term` for output on `descriptor`; false when terminfo lacks it.
bool load(const std::string& term, int descriptor);
// The string capability `name` of the loaded entry, or empty.
std::string string(const char* name);
// The numeric capability `name`, or -1.
int number(const char* name);
// Whether the loaded entry has the flag `name`.
bool flag(const char* name);
// Appends `capability` with its parameters filled in, and its padding, to `out`.
void append(std::string& out, const std::string& capability);
void append(std::string& out, const std::string& capability, int first, int second = 0);

}  // namespace tavrimon::terminfo
