#pragma once
// A fresh settings store in a temporary folder for the lifetime of the object;
// the store is closed and the folder removed afterwards.

#include <string>

#include "eng/io/user_default.h"
#include "support/temp_folder.h"

namespace test {

class TempStore {
 public:
  TempStore() { reopen(); }
  ~TempStore() { eng::UserDefault::resetForFolder(""); }
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;

  // Closes the store, as a new process would find it; the next use opens it again.
  void reopen() const { eng::UserDefault::resetForFolder(folder_.path()); }

 private:
  TempFolder folder_;
};

}  // namespace test
