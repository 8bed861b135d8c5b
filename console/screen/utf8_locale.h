// Whether the locale now in force (after setlocale(LC_ALL, "")) writes
// UTF-8: the one test the screens and the command-line modes share.
#pragma once

namespace tavrimon {

// True when the locale's codeset is UTF-8, spelt "UTF-8" or "utf8" in
// either case.
bool localeIsUtf8();

}  // namespace tavrimon
