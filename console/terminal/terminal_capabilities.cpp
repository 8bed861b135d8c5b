/*
 * Fills a TerminalCapabilities from the terminfo entry already loaded, and finds its parameterised
 * strings by enumerator. The reading goes through the terminfo wrappers by short capability name,
 * with a few values adjusted on the way: the cursor-showing string, the colour pair and the colour
 * count. Lookup goes through a constant table of member pointers whose order is checked at compile
 * time, so it needs no search.
 */
#include "console/terminal/terminal_capabilities.h"

#include <array>
#include <cstddef>

#include "console/terminal/terminfo.h"

namespace tavrimon {

namespace {

// The member that holds each capability sent with parameters.
struct ParameterisedMember {
  ParameterisedCapability capability;
  std::string TerminalCapabilities::*member;
};
// Rows stand in the order of the enumerators, and a new enumerator needs its row at the same
// position, because operator[] indexes here without a bounds check.
constexpr auto kParameterisedMembers = std::to_array<ParameterisedMember>({
    {ParameterisedCapability::CursorAddress, &TerminalCapabilities::cursorAddress},
    {ParameterisedCapability::CursorForward, &TerminalCapabilities::cursorForward},
    {ParameterisedCapability::Foreground, &TerminalCapabilities::foreground},
    {ParameterisedCapability::Background, &TerminalCapabilities::background},
    {ParameterisedCapability::ScrollRegion, &TerminalCapabilities::scrollRegion},
    {ParameterisedCapability::ScrollForwardMany, &TerminalCapabilities::scrollForwardMany},
});

constexpr bool membersInCapabilityOrder() {
  for (std::size_t i = 0; i < kParameterisedMembers.size(); ++i) {
    if (kParameterisedMembers[i].capability != static_cast<ParameterisedCapability>(i))
      return false;
  }
  return true;
}
static_assert(membersInCapabilityOrder(),
              "kParameterisedMembers is indexed by ParameterisedCapability");

std::string stringCapability(const char* name) {
  return terminfo::string(name);
}
bool flagCapability(const char* name) {
  return terminfo::flag(name);
}

// xterm's cnorm also stops the cursor blinking (CSI ? 12 l); showing the
// cursor again must not change the shape the user had, so only CSI ? 25 h is sent.
std::string plainShowCursor(std::string cnorm) {
  constexpr std::string_view kShow = "\x1b[?25h";
  // A cnorm of CSI ? 12 l followed by CSI ? 25 h comes back as CSI ? 25 h alone; one without that
  // exact sequence, an empty one included, is returned unchanged.
  if (cnorm.find(kShow) != std::string::npos) return std::string(kShow);
  return cnorm;
}

}  // namespace

TerminalCapabilities TerminalCapabilities::fromTerminfo() {
  TerminalCapabilities caps;
  caps.cursorAddress = stringCapability("cup");
  caps.cursorForward = stringCapability("cuf");
  caps.hideCursor = stringCapability("civis");
  caps.showCursor = plainShowCursor(stringCapability("cnorm"));
  caps.resetAttributes = stringCapability("sgr0");
  caps.foreground = stringCapability("setaf");
  caps.background = stringCapability("setab");
  // The pair is replaced together even if only one is missing, since ansiColourOrder holds for
  // both and the two families number colours differently.
  if (caps.foreground.empty() || caps.background.empty()) {
    caps.foreground = stringCapability("setf");
    caps.background = stringCapability("setb");
    caps.ansiColourOrder = false;
  }
  caps.bold = stringCapability("bold");
  caps.reverse = stringCapability("rev");
  caps.clearScreen = stringCapability("clear");
  caps.clearToLineEnd = stringCapability("el");
  caps.scrollRegion = stringCapability("csr");
  caps.scrollForward = stringCapability("ind");
  caps.scrollForwardMany = stringCapability("indn");
  caps.lineDrawingOn = stringCapability("smacs");
  caps.lineDrawingOff = stringCapability("rmacs");
  caps.lineDrawingMap = stringCapability("acsc");
  caps.lineDrawingEnable = stringCapability("enacs");
  caps.autoMarginsOff = stringCapability("rmam");
  caps.autoMarginsOn = stringCapability("smam");
  const int colours = terminfo::number("colors");
  // Colours count only if both strings exist: a count of 8 with no background string gives 0, as
  // does a negative count.
  caps.colours = caps.foreground.empty() || caps.background.empty() || colours < 0 ? 0 : colours;
  caps.backColourErase = flagCapability("bce");
  caps.autoMargins = flagCapability("am");
  caps.lateWrap = flagCapability("xenl");
  return caps;
}

const std::string& TerminalCapabilities::operator[](ParameterisedCapability capability) const {
  // The reference is to this object's own member, so it lasts no longer than the object.
  return this->*kParameterisedMembers[static_cast<std::size_t>(capability)].member;
}

}  // namespace tavrimon
