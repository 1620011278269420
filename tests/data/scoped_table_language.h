#pragma once
// Installs a settable language name as the tables' language source for the
// lifetime of the object, and puts the previous source back afterwards.

#include <memory>
#include <string>
#include <utility>

#include "data/table_language.h"

namespace test {

class ScopedTableLanguage {
 public:
  explicit ScopedTableLanguage(std::string language)
      : language_(std::make_shared<std::string>(std::move(language))),
        previous_(setTableLanguageSource([name = language_] { return *name; })) {}
  ~ScopedTableLanguage() { setTableLanguageSource(std::move(previous_)); }
  ScopedTableLanguage(const ScopedTableLanguage&) = delete;
  ScopedTableLanguage& operator=(const ScopedTableLanguage&) = delete;

  void set(std::string language) { *language_ = std::move(language); }

 private:
  std::shared_ptr<std::string> language_;
  TableLanguageSource previous_;
};

}  // namespace test
