// The flip cards' rules without a table: which card records make the pairs of a deal, how a card's words
// stack on its face, the lower-casing of its words, when a wrong pair brings a remark, and the state a card
// is in after a flip.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace flip_cards {

constexpr int kStackLines = 6;

// Pair i of a deal takes the card list's rows (row, row + 1), row even. Each pair draws values from `next`
// (a shuffled sequence over the list's rows) until an even one with a row after it, not dealt yet, comes;
// pairs that find none within two passes of the list are left out. Only whole pairs of places are dealt (an
// odd place stays empty).
std::vector<int> DealPairs(int listRows, int places, const std::function<int()>& next);

// The words of a text, one a line (at most six lines), then each line joined with the next one while both
// fit the width together with a blank between them. `measure` gives a text's width in pixels.
std::vector<std::string> PackWords(std::string_view text, int width,
                                   const std::function<int(std::string_view)>& measure);

// A to Z lower-cased, and with `latin` also the accented capitals 0xC0 to 0xDD (each + 32), except the
// multiplication sign 0xD7, which has no small form.
std::string LowerCaseWord(std::string_view text, bool latin);

// The remark counter after a wrong pair: below 5 it counts up (a pause instead of a remark); at 5 a remark
// is said and it goes back to 0. It starts at 5, so the first wrong pair brings one.
struct RemarkStep {
  int counter;
  bool remark;
};
RemarkStep NextRemark(int counter);

// Flip animation labels.
constexpr std::int16_t kTurnUp = 1;
constexpr std::int16_t kTurnDown = 2;
// A card is face down after a turn-down and face up after a turn-up, whatever it was before (a flip whose
// end was never seen cannot turn the card's state around).
inline bool FaceDownAfter(std::int16_t label) {
  return label == kTurnDown;
}

}  // namespace flip_cards
