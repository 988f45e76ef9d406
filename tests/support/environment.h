// The environment a test starts a program with: this process's own, with
// changes.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quadratic::testing {

// Changes to an environment: a name with a value sets it, a name with
// std::nullopt removes it.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// This process's environment with `changes` applied in order, as
// NAME=value entries.
std::vector<std::string> ChangedEnvironment(const EnvironmentChanges& changes);

// The entries as execve takes them; they point into `entries`.
std::vector<char*> EnvironmentPointers(std::vector<std::string>& entries);

}  // namespace quadratic::testing
