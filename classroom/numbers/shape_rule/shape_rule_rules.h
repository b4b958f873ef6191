// The rules of the picture rule game that need no screen: the rule and the row of shapes a rule set gives
// (the right ones, the near misses that differ in one attribute, the ordinary wrong ones), where the row's
// shapes stand and how the found shapes are spread over the frame.
#pragma once

#include <functional>
#include <vector>

namespace shape_rule {

// The standard generator's next value (0..0x7FFF).
using StandardDraw = std::function<int()>;

struct Attributes {
  int shape = 0;
  int colour = 0;
  int variant = 0;
  bool operator==(const Attributes&) const = default;
};

// Shape and colour decide; the variant does not.
constexpr bool Follows(const Attributes& shape, const Attributes& rule) {
  return shape.shape == rule.shape && shape.colour == rule.colour;
}

struct RuleSet {
  int fewestRight = 1, mostRight = 1;         // keys 0, 1
  int fewestShapes = 2, mostShapes = 2;       // keys 2, 3
  int randomColours = 0;                      // key 6: above 1, ordinary wrong shapes get a random colour
  int randomVariants = 0;                     // key 7: above 1, every shape gets a random variant
  int nearMisses = 0;                         // key 8
  int colours = 1, variants = 1, shapes = 1;  // counts of the key-9, key-10 and key-11 rows
};

struct Board {
  Attributes rule;
  // In the order the scene makes them (shuffled).
  std::vector<Attributes> shapes;
};

// The rule and the shapes of one problem, every number drawn from `draw` in the order the game draws them.
// Empty ranges and missing attribute counts give their lowest value; a wrong shape that cannot be made to
// differ from the rule (one shape and one colour) is left out, so that every shape that follows the rule is
// one the child has to find.
Board MakeShapes(const RuleSet& set, const StandardDraw& draw);

// The x of each shape of the row: (width + 8) apiece, the row centred on the 640-pixel screen.
std::vector<int> RowPositions(const std::vector<int>& widths);
constexpr int kRowY = 400;

// Found shape j of k (w x h each) in the frame box from (155, 90) to (465, 235).
struct Place {
  int x;
  int y;
};
Place FramePlace(int j, int k, int w, int h);

}  // namespace shape_rule
