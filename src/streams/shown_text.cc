#include "streams/shown_text.h"

#include <algorithm>

namespace quadratic::streams {

std::string Shown(std::string_view text) {
  std::string shown(text);
  std::transform(shown.begin(), shown.end(), shown.begin(), ShownByte);
  return shown;
}

}  // namespace quadratic::streams
