// The pure rules of two games, apart from their scenes: when two suitcase values pair up in a stage, and the
// rugs' deal with exactly one pair.
#pragma once

#include <array>
#include <functional>

namespace vorrit {

// Suitcase values: 0-4 pictures, 5-9 the word to type, 10-14 its language-0 counterpart, 15-19 its
// language-1 counterpart. Stage 0 pairs equal pictures, stage 1 a picture with its word, stage 2 the word
// with its counterpart in the chosen language.
bool SuitcasePair(int stage, int language, int a, int b);

// Patterns 0-13 for fifteen rugs: the numbers 0-14 go to random rugs (`random(15)` until a free one comes
// up) and the rug given 14 takes `random(14)` instead, so exactly two rugs share a pattern.
std::array<int, 15> DealRugPatterns(const std::function<int(int)>& random);

}  // namespace vorrit
