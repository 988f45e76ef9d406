#include "streams/standard_output.h"

#include <cstdlib>
#include <string_view>

namespace quadratic::streams {
namespace {

bool SetNonEmpty(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

// A terminal named "dumb", or not named at all, cannot be told to move its
// cursor, erase or change colour.
TerminalEnvironment ReadTerminalEnvironment() {
  const char* term = std::getenv("TERM");
  return TerminalEnvironment{SetNonEmpty(term) && std::string_view(term) != "dumb",
                             SetNonEmpty(std::getenv("NO_COLOR"))};
}

}  // namespace quadratic::streams
