// XML read by a reader of the program's own, for speed, where a file keeps
// to the plain part of XML that plan files are written in: a declaration of
// version 1.0 (in UTF-8) or none, elements with ASCII names and attributes
// in quotes, text, comments, and the five predefined entities. It hands a
// handler the events expat hands (each element's start with its attributes
// in order, its end, its text, perhaps in other pieces), and gives up at the
// first thing outside that part: a byte order mark, a character
// reference, CDATA, a DOCTYPE, a processing instruction, a duplicate
// attribute, anything not well-formed. Line ends are read as XML reads
// them: CR LF and CR as one line feed. The bytes are then read again by
// expat, which says what is wrong and where, so that no message depends on
// this reader.
#pragma once

#include <cstddef>
#include <string_view>

namespace tavrimon::plans {

class XmlQuickHandler {
 public:
  virtual ~XmlQuickHandler() = default;
  // An element's start, where its '<' stands in the bytes, with its
  // attributes as expat hands them: name, value, ..., then null.
  virtual void start(std::string_view name, const char** attributes, std::size_t offset) = 0;
  virtual void end() = 0;
  virtual void text(std::string_view characters) = 0;
  // Whether the handler has ended the reading (as XML_StopParser would).
  virtual bool stopped() const = 0;
};

// XML's five predefined entities, read here and written by SDR#'s writer.
struct XmlEntity {
  char character;
  std::string_view reference;
};
inline constexpr XmlEntity kXmlPredefinedEntities[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"}};

enum class XmlQuickRead { Finished, GaveUp };  // finished: read whole, or stopped by the handler

XmlQuickRead readXmlQuickly(std::string_view bytes, XmlQuickHandler& handler);

}  // namespace tavrimon::plans
