// The texts of one cell of the progress report (one activity at one level), the same on the screen and on
// paper: the games played, the share of right answers rounded to the nearest whole percent, and the medals.
#pragma once

#include <optional>
#include <string>

// "1 game", "N games".
std::string ReportGamesText(int played);
// The share of right answers in percent, rounded to the nearest; none without answers. Negative counts (a
// damaged file) count as none.
std::optional<int> ReportPercent(int right, int wrong);
// "N%", or `noAnswers` without answers.
std::string ReportPercentText(int right, int wrong, const std::string& noAnswers);
// At most five medals stand in a cell.
constexpr int kReportMaxMedals = 5;
int ReportMedalsShown(int medals);
// "<count> <word>": the singular word for 1, the plural for any other count.
std::string CountWithWord(int count, const std::string& one, const std::string& many);
