/*
 * Turns the keyword words of scripts into numbers, and a mood number back into a place in its
 * table. The arrays are private to this unit and reach the rest of the program as spans, so a
 * caller needs no array length in its types. keyword_value hands a span and a word to
 * find_keyword_long, while find_mood_index walks the mood table by value instead of by name.
 */
#include "preschool/core/script/keyword_tables.h"

#include <array>
#include <string>

#include "preschool/core/messages.h"

namespace pebbrin {

namespace {

// The values do not follow the positions: HAPPY1 stands first but has value 3, and NEUTRAL stands
// eighth with value 4. Reordering the entries changes what find_mood_index returns.
constexpr std::array kMoods{keyword{"HAPPY1", 3}, keyword{"HAPPY2", 2},  keyword{"HAPPY3", 1},
                            keyword{"UPSET1", 5}, keyword{"UPSET2", 6},  keyword{"SAD", 7},
                            keyword{"MAD", 8},    keyword{"NEUTRAL", 4}, keyword{"NOTAROUND", 9}};
// These values carry on after the moods' 1 to 9, so a number from one table cannot be mistaken for
// the other's.
constexpr std::array kDrifts{keyword{"HAPPY", 10}, keyword{"UPSET", 11}};
constexpr std::array kAligns{keyword{"CENTER", 0}, keyword{"RIGHT_EDGE", 1}, keyword{"LEFT_EDGE", 2},
                             keyword{"NONE", 3},   keyword{"FREE", 4},       keyword{"OVER", 5},
                             keyword{"UNDER", 6},  keyword{"MIDDLE", 7},     keyword{"INSIDE", 8}};
constexpr std::array kSorts{keyword{"NOSORT", 0}, keyword{"SORTBYX", 1}, keyword{"SORTBYY", 2}};
constexpr std::array kSlides{keyword{"SLIDE_LEFT", 0}, keyword{"SLIDE_RIGHT", 1}};
constexpr std::array kCursors{keyword{"STAR_CURSOR", 10}, keyword{"MOON_CURSOR", 1},
                              keyword{"HAND_CURSOR", 2}, keyword{"GLASS_CURSOR", 3}};
constexpr std::array kAnimPriorities{keyword{"ANIM_ONTOPALLBUTHOST", 0}, keyword{"ANIM_BYPRIORITY", 1},
                                     keyword{"ANIM_ONBOTTOM", 2}, keyword{"ANIM_ONTOPOFALL", 3}};
constexpr std::array kPlacements{keyword{"BEHIND_OF", 0}, keyword{"INFRONT_OF", 1}};
constexpr std::array kMaths{keyword{"+", 0}, keyword{"-", 1}, keyword{"*", 2}, keyword{"/", 3},
                            keyword{"%", 4}};
constexpr std::array kSyncs{keyword{"WAIT_TIL_DONE", 0}, keyword{"NO_WAIT", 1}};
constexpr std::array kWalks{keyword{"WALK_PRECISE", 0}, keyword{"WALK_INPRECISE", 1}};
constexpr std::array kRelocates{keyword{"DO_RELOCATE", 1}, keyword{"DONT_RELOCATE", 0}};
constexpr std::array kInterrupts{keyword{"DONT_INTERRUPT", 0}, keyword{"DO_INTERRUPT", 1}};

}  // namespace

const std::span<const keyword> kMoodKeywords{kMoods};
const std::span<const keyword> kDriftKeywords{kDrifts};
const std::span<const keyword> kAlignKeywords{kAligns};
const std::span<const keyword> kSortKeywords{kSorts};
const std::span<const keyword> kSlideKeywords{kSlides};
const std::span<const keyword> kCursorKeywords{kCursors};
const std::span<const keyword> kAnimPriorityKeywords{kAnimPriorities};
const std::span<const keyword> kPlacementKeywords{kPlacements};
const std::span<const keyword> kMathKeywords{kMaths};
const std::span<const keyword> kSyncKeywords{kSyncs};
const std::span<const keyword> kWalkKeywords{kWalks};
const std::span<const keyword> kRelocateKeywords{kRelocates};
const std::span<const keyword> kInterruptKeywords{kInterrupts};

std::optional<std::int32_t> keyword_value(std::span<const keyword> table, std::string_view word) {
  std::int32_t value = 0;
  // The view need not end in a null character, so a terminated copy is made for the search. The
  // optional keeps a miss apart from a real value of 0, such as CENTER.
  if (!find_keyword_long(std::string(word).c_str(), table, value)) return std::nullopt;
  return value;
}

int find_mood_index(int mood) {
  for (std::size_t i = 0; i < kMoodKeywords.size(); ++i) {
    if (kMoodKeywords[i].value == mood) return static_cast<int>(i);
  }
  trace(1, "Invalid Mood");
  // Mood 5 gives index 3 (UPSET1), but mood 0 has no entry and gives 9, one past the end, so check
  // the result before indexing with it.
  return static_cast<int>(kMoodKeywords.size());
}

}  // namespace pebbrin
