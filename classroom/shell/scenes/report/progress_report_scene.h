// The progress report: the signed-in child's games, share of right answers and medals per activity and level,
// buttons into the activities, switches for the background sound and the medal screens, a medal click that
// opens the medal screen, and a print of the whole report on one landscape page.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/shell/scenes/title_scene.h"

class MMFont;
class PictureSwitch;
class TextItem;

class ProgressReportScene : public TitleScene {
 public:
  static constexpr std::uint16_t kReportRecords[4] = {601, 615, 629, 643};
  static constexpr std::uint16_t kPrintRecord = 644;
  static constexpr int kNoAnswersString = 75;
  static constexpr std::uint8_t kPrintEvent = 23;
  static constexpr std::uint8_t kSceneEvent = 31;
  static constexpr std::uint8_t kMedalEvent = 47;
  static constexpr std::uint8_t kBackgroundSoundEvent = 48;
  static constexpr std::uint8_t kMedalScreensEvent = 49;
  static constexpr std::uint8_t kMedalClosedEvent = 51;
  static constexpr std::uint8_t kFirstVisitLineEvent = 65;
  static constexpr int kRows = 6;
  static constexpr int kLevels = 3;

  ProgressReportScene();
  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  void EnterScene(int index);
  void ToggleBackgroundSound();
  void ShowMedalScreen(int value);
  // The print result (0 printed).
  int PrintReport();

  std::uint16_t ReportRecord() const { return reportRecord_; }
  PictureSwitch* BackgroundSoundSwitch() const { return soundSwitch_; }
  PictureSwitch* MedalScreenSwitch() const { return medalSwitch_; }
  // The texts of the table, row by row and level by level: games, then percentage.
  const std::vector<TextItem*>& CellTexts() const { return cells_; }
  // The child's name, line by line (one line where it fits).
  const std::vector<TextItem*>& NameTexts() const { return nameLines_; }
  // The medals shown in each row and level.
  int MedalsShown(int row, int level) const { return medals_[row][level]; }
  // The progress activity of a report row's scene index: the row that names it; -1 when none does.
  int RowOfScene(int sceneIndex) const;
  // The last medal screen asked for (activity, level); -1 before any.
  int LastMedalActivity() const { return lastMedalActivity_; }
  int LastMedalLevel() const { return lastMedalLevel_; }

 private:
  void BuildTable();
  void AddPlayerName(MMPoint at);
  std::uint16_t reportRecord_ = 643;
  MMFont* smallFont_ = nullptr;
  MMFont* largeFont_ = nullptr;
  MMFont* nameFont_ = nullptr;
  PictureSwitch* soundSwitch_ = nullptr;
  PictureSwitch* medalSwitch_ = nullptr;
  std::vector<TextItem*> cells_;
  std::vector<TextItem*> nameLines_;
  int medals_[kRows][kLevels] = {};
  bool leaving_ = false;
  int lastMedalActivity_ = -1;
  int lastMedalLevel_ = -1;
};

extern ProgressReportScene* TheProgressReportScene;
