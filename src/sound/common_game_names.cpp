// Common: the names of the screens by their registry number.

#include <charconv>

#include "eng/base/log.h"
#include "sound/common.h"

const std::map<int, std::string>& Common::gameNames() {
  static const std::map<int, std::string> s_gameNamesMap = {
      {1, "P001Welcome"}, {2, "P002SelectPet"}, {3, "P003Box2d"}};
  return s_gameNamesMap;
}

std::string Common::getGameName(int gameNumber) {
  const auto found = gameNames().find(gameNumber);
  if (found != gameNames().end()) return found->second;
  return eng::formatString("P%03d", gameNumber);
}

int Common::getGameNumber(const std::string& gameName) {
  for (const auto& [number, name] : gameNames()) {
    if (name == gameName) return number;
  }
  // The leading digits after the first character; 0 when there are none or too many.
  int number = 0;
  if (gameName.size() > 1) {
    const char* first = gameName.data() + 1;
    if (*first == '+') ++first;
    std::from_chars(first, gameName.data() + gameName.size(), number);
  }
  return number;
}
