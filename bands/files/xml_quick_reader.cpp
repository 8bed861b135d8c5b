#include "bands/files/xml_quick_reader.h"

#include <cstring>
#include <string>
#include <vector>

#include "bands/files/plan_bytes.h"
#include "console/screen/utf8.h"

namespace tavrimon::plans {

namespace {

// The declarations taken; any other is expat's to read.
constexpr std::string_view kDeclarations[] = {"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
                                              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                              "<?xml version=\"1.0\"?>"};

// Deeper than this, expat reads it (a plan file's handler stops far sooner).
constexpr std::size_t kDepthLimit = 64;

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

bool isNameCharacter(char c) {
  return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// How an element's reading went on: on, stopped by the handler, or given up.
enum class Went { On, Stopped, GaveUp };

class QuickReader {
 public:
  QuickReader(std::string_view bytes, XmlQuickHandler& handler)
      : begin_(bytes.data()),
        at_(bytes.data()),
        end_(bytes.data() + bytes.size()),
        handler_(handler) {}

  XmlQuickRead read() {
    for (const std::string_view declaration : kDeclarations) {
      if (rest().starts_with(declaration)) {
        at_ += declaration.size();
        break;
      }
    }
    if (!passMisc() || at_ == end_ || *at_ != '<') return XmlQuickRead::GaveUp;
    const Went root = element(1);
    if (root == Went::Stopped) return XmlQuickRead::Finished;
    if (root == Went::GaveUp || !passMisc() || at_ != end_) return XmlQuickRead::GaveUp;
    return XmlQuickRead::Finished;
  }

 private:
  std::string_view rest() const { return {at_, static_cast<std::size_t>(end_ - at_)}; }

  // Blanks and comments, as may stand around the root.
  bool passMisc() {
    for (;;) {
      while (at_ < end_ && isBlank(*at_)) ++at_;
      if (!rest().starts_with("<!--")) return true;
      if (!passComment()) return false;
    }
  }

  // A comment from its "<!--": no "--" in it but its end.
  bool passComment() {
    at_ += 4;
    const char* from = at_;
    for (;;) {
      const void* dash = std::memchr(at_, '-', static_cast<std::size_t>(end_ - at_));
      if (dash == nullptr) return false;
      at_ = static_cast<const char*>(dash);
      if (end_ - at_ >= 2 && at_[1] == '-') {
        if (end_ - at_ < 3 || at_[2] != '>' || !characters(from, at_)) return false;
        at_ += 3;
        return true;
      }
      ++at_;
    }
  }

  // Whether the bytes are characters XML holds: no control character but a
  // tab or a line end, well-formed UTF-8, neither U+FFFE nor U+FFFF.
  static bool characters(const char* from, const char* to) {
    while (from < to) {
      from += printableAsciiRun({from, static_cast<std::size_t>(to - from)});
      if (from == to) break;
      const auto c = static_cast<unsigned char>(*from);
      if (c < 0x80) {
        if (c != '\t' && c != '\n' && c != '\r' && c != 0x7F) return false;
        ++from;
        continue;
      }
      char32_t character = 0;
      const std::size_t length =
          decodeUtf8Character({from, static_cast<std::size_t>(to - from)}, character);
      if (length == 0 || character == 0xFFFE || character == 0xFFFF) return false;
      from += length;
    }
    return true;
  }

  // A name at `at_`, ASCII only.
  std::string_view name() {
    const char* from = at_;
    if (at_ == end_ || !isNameStart(*at_)) return {};
    while (at_ < end_ && isNameCharacter(*at_)) ++at_;
    return {from, static_cast<std::size_t>(at_ - from)};
  }

  // Characters up to `stop` or a '<' (not taken) into `out`, the predefined
  // entities read and each line end (CR LF, CR or LF) one line feed, as XML
  // reads them; where `blanks` (an attribute's value), tabs and line ends
  // made blanks. False at anything else after '&', or a character XML does
  // not hold.
  bool runInto(std::string& out, char stop, bool blanks) {
    out.clear();
    for (;;) {
      const char* from = at_;
      while (at_ < end_ && *at_ != stop && *at_ != '&' && *at_ != '<') ++at_;
      if (!characters(from, at_)) return false;
      out.append(from, at_);
      if (at_ == end_ || *at_ != '&') break;
      bool known = false;
      for (const XmlEntity& entity : kXmlPredefinedEntities) {
        if (rest().starts_with(entity.reference)) {
          out += entity.character;
          at_ += entity.reference.size();
          known = true;
          break;
        }
      }
      if (!known) return false;
    }
    if (out.find('\r') != std::string::npos) {
      std::size_t kept = 0;
      for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '\r') {
          out[kept++] = '\n';
          if (i + 1 < out.size() && out[i + 1] == '\n') ++i;
        } else {
          out[kept++] = out[i];
        }
      }
      out.resize(kept);
    }
    if (blanks) {
      for (char& c : out) c = c == '\t' || c == '\n' ? ' ' : c;
    }
    return true;
  }

  // A start tag's attributes, up to its ">" or "/>" (not taken).
  bool attributes() {
    used_ = 0;
    for (;;) {
      const char* before = at_;
      while (at_ < end_ && isBlank(*at_)) ++at_;
      if (at_ == end_) return false;
      if (*at_ == '>' || *at_ == '/') return true;
      if (at_ == before) return false;  // an attribute follows a blank
      const std::string_view attribute = name();
      if (attribute.empty()) return false;
      while (at_ < end_ && isBlank(*at_)) ++at_;
      if (at_ == end_ || *at_ != '=') return false;
      ++at_;
      while (at_ < end_ && isBlank(*at_)) ++at_;
      if (at_ == end_ || (*at_ != '"' && *at_ != '\'')) return false;
      const char quote = *at_++;
      if (used_ == names_.size()) {
        names_.emplace_back();
        values_.emplace_back();
      }
      for (std::size_t i = 0; i < used_; ++i) {
        if (names_[i] == attribute) return false;  // given twice: expat's error
      }
      names_[used_].assign(attribute);
      if (!runInto(values_[used_], quote, true) || at_ == end_ || *at_ != quote) return false;
      ++at_;
      ++used_;
    }
  }

  // The element whose '<' is at `at_`, with all it holds.
  Went element(std::size_t depth) {
    if (depth > kDepthLimit) return Went::GaveUp;
    const std::size_t offset = static_cast<std::size_t>(at_ - begin_);
    ++at_;
    const std::string_view tag = name();
    if (tag.empty() || !attributes()) return Went::GaveUp;
    const bool empty = *at_ == '/';
    if (empty && (end_ - at_ < 2 || at_[1] != '>')) return Went::GaveUp;
    at_ += empty ? 2 : 1;
    pointers_.clear();
    for (std::size_t i = 0; i < used_; ++i) {
      pointers_.push_back(names_[i].c_str());
      pointers_.push_back(values_[i].c_str());
    }
    pointers_.push_back(nullptr);
    handler_.start(tag, pointers_.data(), offset);
    if (handler_.stopped()) return Went::Stopped;
    if (empty) {
      handler_.end();
      return handler_.stopped() ? Went::Stopped : Went::On;
    }
    for (;;) {
      if (!runInto(text_, '<', false) || at_ == end_) return Went::GaveUp;
      if (text_.find("]]>") != std::string::npos) return Went::GaveUp;
      if (!text_.empty()) {
        handler_.text(text_);
        if (handler_.stopped()) return Went::Stopped;
      }
      if (rest().starts_with("</")) {
        at_ += 2;
        if (name() != tag) return Went::GaveUp;
        while (at_ < end_ && isBlank(*at_)) ++at_;
        if (at_ == end_ || *at_ != '>') return Went::GaveUp;
        ++at_;
        handler_.end();
        return handler_.stopped() ? Went::Stopped : Went::On;
      }
      if (rest().starts_with("<!--")) {
        if (!passComment()) return Went::GaveUp;
        continue;
      }
      if (rest().starts_with("<!") || rest().starts_with("<?")) return Went::GaveUp;
      const Went child = element(depth + 1);
      if (child != Went::On) return child;
    }
  }

  const char* begin_;
  const char* at_;
  const char* end_;
  XmlQuickHandler& handler_;
  // The attributes of the tag read last, in room kept from tag to tag.
  std::vector<std::string> names_;
  std::vector<std::string> values_;
  std::size_t used_ = 0;
  std::vector<const char*> pointers_;
  std::string text_;
};

}  // namespace

XmlQuickRead readXmlQuickly(std::string_view bytes, XmlQuickHandler& handler) {
  return QuickReader(bytes, handler).read();
}

}  // namespace tavrimon::plans
