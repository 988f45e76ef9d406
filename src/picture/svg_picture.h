// The picture as a standalone SVG 1.1 file, which scales to any size.
#pragma once

#include <string>

#include "picture/model.h"

namespace quadratic::picture {

// The viewBox, and the plot area within it, in the viewBox's units.
struct SvgLayout {
  double width;
  double height;
  double plotLeft;
  double plotTop;
  double plotWidth;
  double plotHeight;
};

inline constexpr SvgLayout kSvgLayout{800, 500, 80, 50, 680, 380};

struct SvgPoint {
  double x;
  double y;
};

// Where a place of the plot area lies in the viewBox (y grows downwards).
SvgPoint ToViewBox(const Place& place);

// The whole file, UTF-8: the equation as its title, a light grid and a
// frame with the ticks and their labels, the x and y axes where they fall,
// the parabola as one quadratic Bezier segment, and the real roots (red
// dots) and the vertex (a blue square) with their labels. Every text is
// escaped for XML.
std::string SvgPicture(const Model& model);

}  // namespace quadratic::picture
