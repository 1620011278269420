/*
 * Reads and writes XML property lists as Value trees, using pugixml for the XML itself. Reading
 * goes through parseRoot, which loads the document, steps inside the optional plist element and
 * lets a PlistReader turn the elements into Values recursively. The first failure ends the read
 * and its description travels up to the public functions, which log it and return an empty result.
 * Writing builds a new document with appendDict and appendValue, which call each other for nested
 * containers, with dict entries sorted by key.
 */
#include "eng/io/plist.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "eng/base/log.h"
#include "eng/base/utf8.h"
#include "eng/io/file_utils.h"
#include "io/base64.h"
#include "io/resource_text.h"

namespace eng {
namespace {

constexpr const char* kTag = "Plist";
// Deeper nesting is refused rather than risking the stack.
constexpr int kMaxDepth = 512;

// Text of nothing but white space must return early: find_first_not_of then gives npos, and substr
// would throw for that position.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// All character data of an element, CDATA sections included.
std::string textOf(const pugi::xml_node& node) {
  std::string text;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += child.value();
    }
  }
  return text;
}

// Leaves out text and other nodes between the elements, so that readDict can pair keys and values
// by position. The returned nodes are handles into the document and are valid only while it lives.
std::vector<pugi::xml_node> elementsOf(const pugi::xml_node& node) {
  std::vector<pugi::xml_node> elements;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_element) elements.push_back(child);
  }
  return elements;
}

// The number must fill the whole text apart from surrounding white space: " +12 " gives 12, while
// "12px", an empty text or a number out of range gives nothing. The plus sign is removed by hand
// because from_chars does not accept one.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// Reads one value element; on failure leaves a description in error().
class PlistReader {
 public:
  // Chooses by element name and returns to itself through readDict and readArray with depth + 1.
  // Every failure passes through fail() or comes from a nested read that did, so error() is set
  // whenever nothing is returned.
  std::optional<Value> read(const pugi::xml_node& node, int depth = 0) {
    if (depth > kMaxDepth) return fail(node, "nested too deeply");
    const std::string_view name = node.name();
    if (name == "dict") return readDict(node, depth);
    if (name == "array") return readArray(node, depth);
    // A date stays plain text, so writing it again gives a string element.
    if (name == "string" || name == "date") return Value(textOf(node));
    if (name == "true" || name == "false") return Value(name == "true");
    if (name == "integer") return readInteger(node);
    if (name == "real") {
      if (const auto real = parseNumber<double>(textOf(node))) return Value(*real);
      return fail(node, "not a real number");
    }
    if (name == "data") {
      // The decoded bytes are held in a string Value; appendValue turns such a string back into
      // data when XML cannot carry it.
      if (auto bytes = decodeBase64(textOf(node))) return Value(std::move(*bytes));
      return fail(node, "data is not base64");
    }
    return fail(node, "unknown element");
  }

  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  // Elements must alternate between key and value. With key, integer, key, the first pair is read
  // at i = 0, and at i = 2 the last key has no partner, which fails the whole dict.
  std::optional<Value> readDict(const pugi::xml_node& node, int depth) {
    ValueMap dict;
    const std::vector<pugi::xml_node> elements = elementsOf(node);
    for (std::size_t i = 0; i < elements.size(); i += 2) {
      if (std::string_view(elements[i].name()) != "key") return fail(elements[i], "expected key");
      if (i + 1 == elements.size()) return fail(elements[i], "key without a value");
      auto value = read(elements[i + 1], depth + 1);
      // The nested read has already described the failure; calling fail() here would replace its
      // more exact place.
      if (!value) return std::nullopt;
      // When a key is repeated, the last value wins.
      dict.insert_or_assign(textOf(elements[i]), std::move(*value));
    }
    return Value(std::move(dict));
  }

  std::optional<Value> readArray(const pugi::xml_node& node, int depth) {
    ValueVector items;
    for (const pugi::xml_node& element : elementsOf(node)) {
      auto value = read(element, depth + 1);
      if (!value) return std::nullopt;
      items.push_back(std::move(*value));
    }
    return Value(std::move(items));
  }

  // An integer beyond 64 bits is a failure, not a rounded value. One that fits an int is stored as
  // int, otherwise as int64.
  std::optional<Value> readInteger(const pugi::xml_node& node) {
    const auto integer = parseNumber<std::int64_t>(textOf(node));
    if (!integer) return fail(node, "not an integer");
    const bool fitsInt =
        *integer >= std::numeric_limits<int>::min() && *integer <= std::numeric_limits<int>::max();
    return fitsInt ? Value(static_cast<int>(*integer)) : Value(*integer);
  }

  // Builds messages such as "expected key at <string> (offset 120)" and returns nothing, so that
  // callers can report and leave in one statement.
  std::optional<Value> fail(const pugi::xml_node& node, const char* what) {
    error_ = std::string(what) + " at <" + node.name() + "> (offset " +
             std::to_string(node.offset_debug()) + ")";
    return std::nullopt;
  }

  std::string error_;
};

// The root value, or nothing with the reason in `error`.
std::optional<Value> parseRoot(std::string_view text, std::string& error) {
  // Owns every node used below, so it has to outlive the reader's walk.
  pugi::xml_document document;
  // Line ends are kept as written (no parse_eol) so a "\r" in a text survives a round trip;
  // a text of spaces only is kept too.
  const unsigned options = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  if (!parsed) {
    error = std::string(parsed.description()) + " (offset " + std::to_string(parsed.offset) + ")";
    return std::nullopt;
  }
  // The plist wrapper is optional: a bare dict or array as the document element is read directly.
  // Inside a wrapper only the first element counts.
  pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) == "plist")
    root = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
  if (!root) {
    error = "no value in the property list";
    return std::nullopt;
  }
  PlistReader reader;
  auto value = reader.read(root);
  if (!value) error = reader.error();
  return value;
}

// The error text also serves as the failure flag: parseRoot fills it whenever it gives no root,
// and a root that is not a dict fills it here. Once it is known to be empty, root holds a map and
// can be dereferenced.
ValueMap dictOrLog(const char* operation, std::string_view text, const std::string& source) {
  std::string error;
  std::optional<Value> root = parseRoot(text, error);
  if (root && root->getType() != Value::Type::kMap) error = "the root is not a dict";
  if (!error.empty()) {
    log(kTag, "%s: %s", operation, (source + error).c_str());
    return {};
  }
  return root->asValueMap();
}

// True for text XML can carry as it is: UTF-8 without control characters
// other than tab, line feed and carriage return.
bool isXmlText(const std::string& text) {
  const bool noControls = std::none_of(text.begin(), text.end(), [](char c) {
    // Without the cast, a byte such as 0xC3 would be negative where char is signed and would count
    // as a control character.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && c != '\t' && c != '\n' && c != '\r';
  });
  return noControls && isValidUtf8(text);
}

// The text is stored raw; pugixml escapes characters such as "<" and "&" when the document is
// saved.
void appendText(pugi::xml_node parent, const char* element, const std::string& text) {
  parent.append_child(element).append_child(pugi::node_pcdata).set_value(text.c_str());
}

// Declared ahead because appendDict and appendValue call each other.
void appendValue(pugi::xml_node parent, const Value& value);

void appendDict(pugi::xml_node parent,
                const std::vector<std::pair<std::string, const Value*>>& entries) {
  pugi::xml_node dict = parent.append_child("dict");
  for (const auto& [key, item] : entries) {
    // A property list has no null, so the key is left out together with its value; a key alone
    // would make readDict fail.
    if (item->isNull()) continue;
    appendText(dict, "key", key);
    appendValue(dict, *item);
  }
}

// Works for string and integer keys alike by passing them through Value. The order is that of
// text, so 10 comes before 2, and equal content gives the same output whatever order the map
// iterates in. The pointers refer to the map's own values, so the map must outlive the entries.
template <typename Map>
std::vector<std::pair<std::string, const Value*>> sortedEntries(const Map& map) {
  std::vector<std::pair<std::string, const Value*>> entries;
  entries.reserve(map.size());
  for (const auto& [key, item] : map) entries.emplace_back(Value(key).asString(), &item);
  std::sort(entries.begin(), entries.end());
  return entries;
}

void appendValue(pugi::xml_node parent, const Value& value) {
  switch (value.getType()) {
    case Value::Type::kNull:
      // Nothing is written for a null, so the array [1, null, 2] reads back as [1, 2].
      return;
    case Value::Type::kBool:
      parent.append_child(value.asBool() ? "true" : "false");
      return;
    case Value::Type::kInt:
    case Value::Type::kInt64:
      appendText(parent, "integer", value.asString());
      return;
    case Value::Type::kFloat:
    case Value::Type::kDouble:
      appendText(parent, "real", value.asString());
      return;
    case Value::Type::kString: {
      const std::string text = value.asString();
      // Strings that XML cannot carry, such as binary bytes, go out as base64 and come back from
      // the reader as the same string.
      if (isXmlText(text)) {
        appendText(parent, "string", text);
      } else {
        appendText(parent, "data", encodeBase64(text));
      }
      return;
    }
    case Value::Type::kVector: {
      pugi::xml_node array = parent.append_child("array");
      for (const Value& item : value.asValueVector()) appendValue(array, item);
      return;
    }
    case Value::Type::kMap:
      appendDict(parent, sortedEntries(value.asValueMap()));
      return;
    case Value::Type::kIntKeyMap:
      appendDict(parent, sortedEntries(value.asIntKeyMap()));
      return;
  }
}

}  // namespace

// Accepts any type of value as the root, unlike readPlistData and readPlistFile, which insist on a
// dict.
Value parsePlist(std::string_view text) {
  std::string error;
  std::optional<Value> root = parseRoot(text, error);
  if (!root) {
    log(kTag, "%s: %s", "parsePlist", error.c_str());
    return {};
  }
  return std::move(*root);
}

ValueMap readPlistData(std::string_view text) { return dictOrLog("readPlistData", text, ""); }

ValueMap readPlistFile(const std::string& filename) {
  const auto file = readResourceText(kTag, "readPlistFile", filename);
  return file ? dictOrLog("readPlistFile", file->text, file->path + ": ") : ValueMap();
}

// Null entries are dropped at every level, and an empty map still gives a valid document with an
// empty dict.
std::string writePlist(const ValueMap& dict) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node plist = document.append_child("plist");
  plist.append_attribute("version") = "1.0";
  appendDict(plist, sortedEntries(dict));
  std::ostringstream out;
  document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

bool writePlistFile(const ValueMap& dict, const std::string& path) {
  return FileUtils::getInstance().writeStringToFile(writePlist(dict), path);
}

}  // namespace eng
