/*
 * Cuts a line into runs of one embedding level and puts the runs in screen order. FriBidi gives
 * each character a level from its type and brackets, and equal neighbours join into a run. Whole
 * runs are then reversed; characters inside them stay in stored order, an odd level only setting
 * the right-to-left flag.
 */
#include "platform/screen/text_direction.h"

#include <fribidi.h>

#include <algorithm>

namespace plat {

std::vector<DirectionRun> visual_runs(std::u32string_view line) {
  // The search for the highest level further down needs at least one character.
  if (line.empty()) return {};
  const auto length = static_cast<FriBidiStrIndex>(line.size());
  const auto* text = reinterpret_cast<const FriBidiChar*>(line.data());
  std::vector<FriBidiCharType> types(line.size());
  std::vector<FriBidiBracketType> brackets(line.size());
  std::vector<FriBidiLevel> levels(line.size());
  fribidi_get_bidi_types(text, length, types.data());
  fribidi_get_bracket_types(text, length, types.data(), brackets.data());
  FriBidiParType base = FRIBIDI_PAR_LTR;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) == 0)
    return {{0, line.size(), false}};

  // Runs of one level, in stored order; then every sequence at a level or above reversed, from the highest
  // level down to the lowest odd one.
  struct Run {
    DirectionRun run;
    FriBidiLevel level;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (runs.empty() || runs.back().level != levels[i]) {
      runs.push_back({{i, 0, (levels[i] & 1) != 0}, levels[i]});
    }
    ++runs.back().run.length;
  }
  const FriBidiLevel highest = std::ranges::max(levels);
  // With no odd level this stays at the highest, where each sequence is a single run and reversing
  // changes nothing.
  FriBidiLevel lowest_odd = highest;
  for (const FriBidiLevel level : levels) {
    if ((level & 1) != 0) lowest_odd = std::min(lowest_odd, level);
  }
  // Runs A B C D at levels 0 1 2 1: level 2 turns C alone, level 1 turns B C D, giving A D C B.
  for (int level = highest; level >= lowest_odd && level > 0; --level) {
    for (std::size_t i = 0; i < runs.size();) {
      if (runs[i].level < level) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < runs.size() && runs[end].level >= level) ++end;
      std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                   runs.begin() + static_cast<std::ptrdiff_t>(end));
      i = end;
    }
  }
  std::vector<DirectionRun> out;
  out.reserve(runs.size());
  for (const Run& r : runs) out.push_back(r.run);
  return out;
}

}  // namespace plat
