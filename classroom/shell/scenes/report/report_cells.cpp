/*
 * Turns a cell's raw counts into numbers and wording; an empty result from ReportPercent stands
 * for no answers, which ReportPercentText replaces with the caller's text.
 */
#include "classroom/shell/scenes/report/report_cells.h"

#include <algorithm>

#include "framework/util/mm_muldiv.h"

std::string CountWithWord(int count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string ReportGamesText(int played) {
  return CountWithWord(played, "game", "games");
}

std::optional<int> ReportPercent(int right, int wrong) {
  // Clamped before the sum, so -3 right and 4 wrong give 0%; 2 right and 1 wrong give 67.
  right = std::max(right, 0);
  wrong = std::max(wrong, 0);
  const int total = right + wrong;
  if (total <= 0) return std::nullopt;
  return MulDiv(right, 100, total);
}

std::string ReportPercentText(int right, int wrong, const std::string& noAnswers) {
  const std::optional<int> percent = ReportPercent(right, wrong);
  return percent ? std::to_string(*percent) + "%" : noAnswers;
}

int ReportMedalsShown(int medals) {
  return std::clamp(medals, 0, kReportMaxMedals);
}
