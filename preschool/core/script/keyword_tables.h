// The keyword tables through which verbs read their keyword arguments (looked up without regard to case, as
// find_keyword_long does).
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "preschool/core/script/field_table.h"

namespace pebbrin {

using keyword = keyword_entry_long;

extern const std::span<const keyword> kMoodKeywords;
extern const std::span<const keyword> kDriftKeywords;
extern const std::span<const keyword> kAlignKeywords;
extern const std::span<const keyword> kSortKeywords;
extern const std::span<const keyword> kSlideKeywords;
extern const std::span<const keyword> kCursorKeywords;
extern const std::span<const keyword> kAnimPriorityKeywords;
extern const std::span<const keyword> kPlacementKeywords;
extern const std::span<const keyword> kMathKeywords;
extern const std::span<const keyword> kSyncKeywords;
extern const std::span<const keyword> kWalkKeywords;
extern const std::span<const keyword> kRelocateKeywords;
extern const std::span<const keyword> kInterruptKeywords;

// The value of `word` in `table`, compared without regard to case.
std::optional<std::int32_t> keyword_value(std::span<const keyword> table, std::string_view word);
// The position, in the mood table, of the keyword whose value is `mood`; the table's size when none has it.
int find_mood_index(int mood);

}  // namespace pebbrin
