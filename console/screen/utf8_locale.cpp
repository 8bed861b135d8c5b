/*
 * Asks the C library for the locale's codeset name and compares it ignoring case.
 */
#include "console/screen/utf8_locale.h"

#include <langinfo.h>
#include <strings.h>

namespace tavrimon {

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

}  // namespace tavrimon
