/*
 * Turns text into a json value by letting the library's SAX parser call a Builder, which places
 * each value straight into the caller's out. A handler that returns false stops the parse at once,
 * leaving the reason behind and, for a syntax or number fault, a position. read_json then turns
 * that position into a line, or finds it by a second scan when the nesting was too deep, and
 * empties out so that no partial document reaches the caller.
 */
#include "engine/json_reader.hpp"

#include <algorithm>
#include <vector>

namespace engine {

using nlohmann::json;

namespace {

// Builds the document from the parser's events, refusing to go deeper or
// further than the limits allow.
class Builder {
 public:
  explicit Builder(const JsonLimits& limits, json& root) : limits_(limits), root_(root) {}

  bool null() { return add(nullptr); }
  bool boolean(bool v) { return add(v); }
  bool number_integer(json::number_integer_t v) { return add(v); }
  bool number_unsigned(json::number_unsigned_t v) { return add(v); }
  bool number_float(json::number_float_t v, const std::string&) { return add(v); }
  bool string(std::string& v) { return add(std::move(v)); }
  bool binary(json::binary_t& v) { return add(std::move(v)); }
  bool start_object(std::size_t) { return open(json::object()); }
  bool key(std::string& k) {
    // Held until the value that follows is placed. A nested object may overwrite it, since that
    // object's own slot exists by then.
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    position_ = position;
    // Id 406 is the library's number overflow, as for 1e999.
    why_ = e.id == 406 ? "a number is out of range" : "not valid JSON";
    return false;
  }

  const std::string& why() const { return why_; }
  std::size_t position() const { return position_; }
  bool too_deep() const { return too_deep_; }

 private:
  json* place(json&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    json& parent = *stack_.back();
    if (parent.is_object()) {
      // A repeated key finds its old slot, so the last value wins, though both were counted.
      json& slot = parent[key_];
      slot = std::move(v);
      return &slot;
    }
    parent.push_back(std::move(v));
    return &parent.back();
  }
  bool count() {
    if (++values_ <= limits_.values) return true;
    why_ = "holds more than " + std::to_string(limits_.values) + " values";
    return false;
  }
  bool add(json&& v) {
    if (!count()) return false;
    place(std::move(v));
    return true;
  }
  bool open(json&& container) {
    if (!count()) return false;
    // The new container is not on the stack yet: with depth 2, the third bracket of [[[ finds size
    // 2 and is refused before it is placed.
    if (static_cast<int>(stack_.size()) >= limits_.depth) {
      why_ = "nested more than " + std::to_string(limits_.depth) + " deep";
      too_deep_ = true;
      return false;
    }
    stack_.push_back(place(std::move(container)));
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }

  const JsonLimits& limits_;
  json& root_;
  std::vector<json*> stack_;  // the open containers; a child is placed last, so none moves
  std::string key_;
  std::size_t values_ = 0;
  std::string why_;
  std::size_t position_ = std::string::npos;
  bool too_deep_ = false;
};

// Where the nesting first goes past the limit (the parser's events carry no
// position): brackets outside strings, counted from the start.
std::size_t too_deep_at(const std::string& text, int depth) {
  int d = 0;
  bool in_string = false, escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // Agrees with the check in open(): with depth 2, the third open bracket makes d 3. The
      // parser accepted everything before it, so quotes and brackets pair up properly this far.
      if (++d > depth) return i;
    } else if (c == ']' || c == '}') {
      --d;
    }
  }
  return std::string::npos;
}

std::size_t line_of(const std::string& text, std::size_t position) {
  const std::size_t end = std::min(position, text.size());
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + end, '\n'));
}

}  // namespace

bool read_json(const std::string& text, const JsonLimits& limits, json& out, std::string& why,
               std::size_t& line) {
  out = json();
  line = 0;
  Builder b(limits, out);
  bool ok = false;
  try {
    ok = json::sax_parse(text, &b);
  } catch (const std::bad_alloc&) {
    why = "too big to read";
    out = json();
    return false;
  }
  if (ok) return true;
  why = b.why().empty() ? "not valid JSON" : b.why();
  // After too many values this is still npos, so line stays 0.
  std::size_t at = b.position();
  if (b.too_deep()) at = too_deep_at(text, limits.depth);
  if (at != std::string::npos) line = line_of(text, at);
  out = json();
  return false;
}

}  // namespace engine
