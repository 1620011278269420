#pragma once
// Reads a file of the fixtures folder beside the test's sources.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test {

inline std::string fixturePath(const std::string& name) {
  return std::string(TOVIRA_TEST_SOURCE_DIR) + "/fixtures/" + name;
}

inline std::vector<std::uint8_t> readFixture(const std::string& name) {
  std::ifstream file(fixturePath(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace test
