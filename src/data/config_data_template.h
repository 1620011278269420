#pragma once
// ConfigDataTemplate<T>: a configuration table compiled into the program, a
// map from string key to row, built on first use and rebuilt whenever the
// language name has changed since the last build.
//
// The row type T names each row by its string member `key` and gives all its
// rows, in order, through `static std::vector<T> makeRows(const std::string& language)`.
// Row pointers stay valid until the next rebuild; callers that keep a row copy it.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/table_language.h"
#include "eng/base/log.h"

template <class T>
class ConfigDataTemplate {
 public:
  // Builds the rows unless they are already built for the current language.
  static void InitData() {
    std::string language = currentTableLanguage();
    if (isInstance_ && language == lastLoadLanguage_) return;
    rebuild(std::move(language));
  }

  // The row stored under key, or null; the table keeps ownership.
  [[nodiscard]] static const T* Tem(std::string key) {
    InitData();
    const auto found = mapdata_.find(key);
    return found == mapdata_.end() ? nullptr : found->second.get();
  }

  // Every row whose key is the group or starts with the group followed by ":",
  // in key order. The returned list is refilled by each call.
  [[nodiscard]] static const std::vector<const T*>& Lis(std::string group) {
    InitData();
    arr_.clear();
    if (group.empty() || group.back() != ':') group += ':';
    for (const auto& [key, row] : mapdata_) {
      if ((key + ':').starts_with(group)) arr_.push_back(row.get());
    }
    return arr_;
  }

 private:
  static void rebuild(std::string language) {
    mapdata_.clear();
    arr_.clear();
    lastLoadLanguage_ = std::move(language);
    isInstance_ = true;
    for (T& row : T::makeRows(lastLoadLanguage_)) insert(std::move(row));
  }

  // A second row under a key already present is refused; the first one stays.
  static void insert(T row) {
    std::string key = row.key;
    const bool inserted = mapdata_.try_emplace(key, std::make_unique<T>(std::move(row))).second;
    if (!inserted) {
      eng::log("ZoUtils", "%s: %s", "ConfigDataTemplate::InitData",
               ("duplicate key \"" + key + "\" refused, the first row is kept").c_str());
    }
  }

  inline static std::map<std::string, std::unique_ptr<T>> mapdata_;  // owns every row
  inline static std::vector<const T*> arr_;                          // the result of Lis
  inline static bool isInstance_ = false;
  inline static std::string lastLoadLanguage_;
};
