/*
 * Holds one replaceable function that names the table language; it is called afresh each time, so
 * a changed language shows at the next lookup.
 */
#include "data/table_language.h"

#include <utility>

namespace {

TableLanguageSource& installedSource() {
  static TableLanguageSource source;
  return source;
}

}  // namespace

TableLanguageSource setTableLanguageSource(TableLanguageSource source) {
  return std::exchange(installedSource(), std::move(source));
}

std::string currentTableLanguage() {
  const TableLanguageSource& source = installedSource();
  return source ? source() : std::string("Default");
}
