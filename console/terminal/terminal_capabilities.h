// What a terminal can do, read once from its terminfo entry: the strings the
// screen output sends and the flags that decide how it sends them.
#pragma once

#include <cstdint>
#include <string>

namespace tavrimon {

// The capabilities sent with parameters, which the output expands once for each set of them.
enum class ParameterisedCapability : std::uint8_t {
  CursorAddress,
  CursorForward,
  Foreground,
  Background,
  ScrollRegion,
  ScrollForwardMany,
};

struct TerminalCapabilities {
  std::string cursorAddress;      // cup
  std::string cursorForward;      // cuf: the cursor right by a count of columns
  std::string hideCursor;         // civis
  std::string showCursor;         // cnorm, or the plain DECTCEM part of it
  std::string resetAttributes;    // sgr0
  std::string foreground;         // setaf (or setf)
  std::string background;         // setab (or setb)
  bool ansiColourOrder = true;    // setaf/setab number colours as ANSI; setf/setb as the PC does
  std::string bold;               // bold
  std::string reverse;            // rev
  std::string clearScreen;        // clear
  std::string clearToLineEnd;     // el
  std::string scrollRegion;       // csr
  std::string scrollForward;      // ind
  std::string scrollForwardMany;  // indn
  std::string lineDrawingOn;      // smacs
  std::string lineDrawingOff;     // rmacs
  std::string lineDrawingMap;     // acsc
  std::string lineDrawingEnable;  // enacs: makes smacs reach the set (screen, tmux, linux)
  std::string autoMarginsOff;     // rmam
  std::string autoMarginsOn;      // smam
  int colours = 0;                // colors; below 8 the terminal shows no colour
  bool backColourErase = false;   // bce: erasing fills with the current background
  bool autoMargins = false;       // am
  bool lateWrap = false;          // xenl: writing the last column does not wrap yet

  // Reads the entry that setupterm loaded for the current terminal.
  static TerminalCapabilities fromTerminfo();

  // The string of a capability sent with parameters.
  const std::string& operator[](ParameterisedCapability capability) const;
};

}  // namespace tavrimon
