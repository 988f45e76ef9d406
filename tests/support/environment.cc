/*
 * Edits a copy of the process's environment and forms the null-terminated pointer array over it.
 */
#include "environment.h"

#include <unistd.h>

extern char** environ;

namespace quadratic::testing {

std::vector<std::string> ChangedEnvironment(const EnvironmentChanges& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  for (const auto& [name, value] : changes) {
    const std::string prefix = name + "=";
    // Erased even when a value follows, so a repeated name keeps its last value; the "=" in the
    // prefix spares TERMINFO when TERM changes.
    std::erase_if(entries,
                  [&prefix](const std::string& entry) { return entry.starts_with(prefix); });
    if (value) entries.push_back(prefix + *value);
  }
  return entries;
}

std::vector<char*> EnvironmentPointers(std::vector<std::string>& entries) {
  std::vector<char*> pointers;
  for (std::string& entry : entries) pointers.push_back(entry.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace quadratic::testing
