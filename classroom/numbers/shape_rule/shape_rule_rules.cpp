#include "classroom/numbers/shape_rule/shape_rule_rules.h"

#include <algorithm>

namespace shape_rule {

namespace {

// A redraw that must differ from `old` gives up after this many tries and takes the next value instead.
constexpr int kRedrawTries = 64;

int Modulo(const StandardDraw& draw, int n) {
  return n > 0 ? draw() % n : 0;
}

int Between(const StandardDraw& draw, int lowest, int highest) {
  return highest >= lowest ? lowest + draw() % (highest - lowest + 1) : lowest;
}

// A value of 0..n - 1 other than `old`; `old` itself when n is below 2.
int Differing(const StandardDraw& draw, int n, int old) {
  if (n < 2) return old;
  for (int i = 0; i < kRedrawTries; ++i) {
    const int v = draw() % n;
    if (v != old) return v;
  }
  return (old + 1) % n;
}

}  // namespace

Board MakeShapes(const RuleSet& set, const StandardDraw& draw) {
  const int shapes = std::max(set.shapes, 1);
  const int colours = std::max(set.colours, 1);
  const int variants = std::max(set.variants, 1);
  Board board;
  const int right = std::max(Between(draw, set.fewestRight, set.mostRight), 0);
  // Never fewer shapes than right ones: a right shape left out could never be found.
  const int total = std::max(Between(draw, set.fewestShapes, set.mostShapes), right);
  Attributes& rule = board.rule;
  rule.shape = Modulo(draw, shapes);
  rule.variant = Modulo(draw, variants);
  rule.colour = Modulo(draw, colours);
  std::vector<Attributes> made;
  for (int i = 0; i < right; ++i) {
    if (set.randomVariants > 1) rule.variant = Modulo(draw, variants);
    made.push_back(rule);
  }
  int m = set.nearMisses;
  for (int i = right; i < total; ++i) {
    Attributes wrong = rule;
    if (m > 0) {
      // Odd near misses differ in colour, even ones in shape; with one value the other attribute differs.
      const bool byColour = (m % 2 == 1 && colours > 1) || shapes < 2;
      if (byColour) {
        wrong.colour = Differing(draw, colours, rule.colour);
      } else {
        wrong.shape = Differing(draw, shapes, rule.shape);
      }
      --m;
    } else {
      wrong.shape = Differing(draw, shapes, rule.shape);
      if (set.randomColours > 1) wrong.colour = Modulo(draw, colours);
      if (set.randomVariants > 1) wrong.variant = Modulo(draw, variants);
      // One shape: only a colour can make it wrong.
      if (shapes < 2 && wrong.colour == rule.colour) wrong.colour = Differing(draw, colours, rule.colour);
    }
    if (!Follows(wrong, rule)) made.push_back(wrong);
  }
  const int count = static_cast<int>(made.size());
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::ptrdiff_t>(draw() % (count - i));
    board.shapes.push_back(made[static_cast<std::size_t>(at)]);
    made.erase(made.begin() + at);
  }
  return board;
}

std::vector<int> RowPositions(const std::vector<int>& widths) {
  int whole = 0;
  for (const int w : widths) whole += w + 8;
  std::vector<int> xs;
  int before = 0;
  for (const int w : widths) {
    xs.push_back(before + (640 - whole) / 2);
    before += w + 8;
  }
  return xs;
}

Place FramePlace(int j, int k, int w, int h) {
  const int gap = (310 - k * w) / (k + 1);
  return {155 + (j + 1) * gap + j * w, 90 + (145 - h) / 2};
}

}  // namespace shape_rule
