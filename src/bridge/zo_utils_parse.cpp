// ZoUtils: parsers of the small text formats of layout and data files.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bridge/zo_utils.h"

// Reads "{12,34}" as 12 and 34. With null text or no comma, x and y keep their values, so callers
// can set defaults beforehand.
void ZoUtils::parsePositionCString(const char* text, float& x, float& y) {
  if (text == nullptr) return;
  const char* comma = std::strchr(text, ',');
  if (comma == nullptr) return;
  // The first character is the opening brace; strtod stops at the comma and the closing one.
  x = static_cast<float>(std::strtod(text + 1, nullptr));
  y = static_cast<float>(std::strtod(comma + 1, nullptr));
}

void ZoUtils::parsePositionString(const std::string& text, float& x, float& y) {
  parsePositionCString(text.c_str(), x, y);
}

eng::Color3B ZoUtils::parseColorString(const std::string& text) {
  const std::size_t first = text.find('|');
  // A missing first bar is passed on as npos, because npos + 1 would wrap to 0 and search from the
  // start.
  const std::size_t second = first == std::string::npos ? first : text.find('|', first + 1);
  if (second == std::string::npos) return eng::Color3B::BLACK;
  const auto channel = [&text](std::size_t at) {
    // atoi stops at the next bar. The cast keeps the low eight bits, so "300" becomes 44.
    return static_cast<std::uint8_t>(std::atoi(text.c_str() + at));
  };
  return {channel(0), channel(first + 1), channel(second + 1)};
}

// Appends to out. For "1,2,3" the commas at 1 and 3 end the first two numbers, then the text
// length serves as the last end. A trailing comma adds no number, since pos has then reached the
// length.
void ZoUtils::parseIntString(const std::string& text, std::vector<int>& out) {
  if (text.empty()) return;
  const std::size_t length = text.size();
  std::size_t comma = text.find(',', 1);
  if (comma == std::string::npos) comma = length;
  std::size_t pos = 0;
  while (comma > 0) {
    out.push_back(std::atoi(text.substr(pos, comma - pos).c_str()));
    pos = comma + 1;
    const std::size_t next = text.find(',', comma + 2);
    if (next != std::string::npos) {
      comma = next;
    } else if (pos < length) {
      comma = length;
    } else {
      break;
    }
  }
}
