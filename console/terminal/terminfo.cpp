#include "console/terminal/terminfo.h"

#include <term.h>

namespace tavrimon::terminfo {

namespace {

// tputs hands each byte to a plain function; this is where it goes.
std::string* g_target = nullptr;

int appendByte(int byte) {
  g_target->push_back(static_cast<char>(byte));
  return byte;
}

}  // namespace

bool load(const std::string& term, int descriptor) {
  TERMINAL* previous = cur_term;
  int status = 0;
  const bool loaded = setupterm(term.c_str(), descriptor, &status) == 0 && status == 1;
  // setupterm replaces the current entry without freeing it.
  if (previous != nullptr && previous != cur_term) del_curterm(previous);
  return loaded;
}

std::string string(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

int number(const char* name) {
  const int value = tigetnum(name);
  return value < 0 ? -1 : value;
}

bool flag(const char* name) {
  return tigetflag(name) > 0;
}

void append(std::string& out, const std::string& capability) {
  if (capability.empty()) return;
  // Only padding ("$<5>") needs tputs; everything else goes out as it is.
  if (capability.find("$<") == std::string::npos) {
    out += capability;
    return;
  }
  g_target = &out;
  tputs(capability.c_str(), 1, appendByte);
  g_target = nullptr;
}

void append(std::string& out, const std::string& capability, int first, int second) {
  if (capability.empty()) return;
  const char* expanded = tiparm(capability.c_str(), first, second);
  if (expanded != nullptr) append(out, std::string(expanded));
}

}  // namespace tavrimon::terminfo
