// Column addition and subtraction: a problem written on a board as a column sum, answered one column at a
// time with numbered buttons, ones first; carries move up above the next column and borrows are drawn. Every
// wrong click counts as a wrong answer, and the last column answered right solves the problem. The game
// counts under activity group 1.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "classroom/numbers/columns/column_problem.h"
#include "classroom/numbers/columns/digit_row.h"
#include "classroom/shell/activity/game_activity_scene.h"
#include "classroom/shell/activity/game_thread.h"
#include "classroom/shell/random/random_sequence.h"

class AddSubCarryThread;
class AddSubScene;
class AddSubSetupThread;
class MMAnimation;
class MMArtistApplicator;
class MMButtonApplicator;
class MMPictureArtist;

namespace addsub {
constexpr std::uint16_t kSceneRecord = 2350;
constexpr std::uint16_t kPresenterRecord = 2351;
constexpr std::uint16_t kColumnTalk = 2352;
constexpr std::uint16_t kWipeRecord = 2353;
constexpr std::uint16_t kWriteRecord = 2354;
constexpr std::uint16_t kRowGlyphs = 2356;
constexpr std::uint16_t kSigns = 2378;
constexpr std::uint16_t kColumnGlyphs = 2380;
constexpr std::uint16_t kCrossOut = 2381;
constexpr std::uint16_t kGameRecord = 2383;
constexpr std::uint16_t kCarryTalk = 2384;
constexpr std::uint16_t kThreeButtonPlaces = 2385;
constexpr std::uint16_t kFourButtonPlaces = 2386;
constexpr std::uint16_t kButtonPictures = 2387;
constexpr std::uint16_t kWrongButtonPictures = 2388;
constexpr std::uint16_t kLeadingZeroRemarks = 2349;
constexpr std::array<std::uint16_t, 3> kLevelLists{2582, 2623, 2664};
constexpr std::uint8_t kChoice = 9;
constexpr std::uint8_t kNewProblem = 13;
constexpr std::uint8_t kBoardDataPoint = 15;
// A talk of the setup (value 0) or carry thread (value 1) has ended.
constexpr std::uint8_t kTalkDone = 70;
// The wipe or write animation has ended.
constexpr std::uint8_t kBoardAnimationDone = 71;
constexpr std::uint8_t kProgressGroup = 1;
}  // namespace addsub

struct GlyphCell {
  std::uint16_t picture = 0xFFFF;
  MMPoint position{};
};

class AddSubGame : public GameThread {
 public:
  explicit AddSubGame(AddSubScene* scene);
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  int PlayInstructions() override;
  int SetUpProblem(int first) override;
  int EndRound() override { return 1; }
  int PlayPraise() override;
  int PlayWrongRemark() override;
  void BeforePraise() override;
  void Finish() override;
  // The board's figure stands again once the closing talk is over.
  void AfterClosingTalk() override;
  void SetLeadingZero() { leadingZero_ = true; }
  bool LeadingZero() const { return leadingZero_; }

 private:
  AddSubScene* addSubScene_;
  bool leadingZero_ = false;
  RandomSequence remarkTurn_{2};
};

class AddSubScene : public GameActivityScene<AddSubGame> {
 public:
  AddSubScene();
  ~AddSubScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  virtual void LoadBoard();
  virtual void LoadColumnGlyphs();
  virtual void LoadRowGlyphs();
  // False when the level has no problem the board can show.
  virtual bool PickProblem();
  virtual void DrawColumnProblem();
  virtual void DrawRowProblem();
  virtual void RemoveChoices();
  virtual void MakeChoiceButtons();
  virtual void MarkChoiceWrong(int slot);
  virtual void KeepRightChoice();
  // True when a carry follows (the carry thread then releases the setup thread).
  virtual bool WriteColumnAnswer(bool lastColumn);
  virtual void OnChoice(int slot);

  // For the setup and carry threads.
  void ChooseColours();
  void ClearBoard();
  void HighlightColumn(int column);
  void DrawBorrow(int column);
  // Starts the wipe (0) or write (1) animation; false when there is none (the board is then cleared or drawn
  // at once).
  bool StartBoardAnimation(int which);
  void ShowFigure(int key);
  void HideFigure();
  MMPictureArtist* FigureArtist() const { return figureArtist_; }
  void ReleaseSetup();
  // A command telling the scene that a worker's talk ended (0 setup, 1 carry); it does nothing once the scene
  // is gone.
  MMCommand* MakeTalkDoneCommand(int worker);
  void StartSetup();
  void ResetForLevel();
  void StopWorkers();
  // The carried digit leaves the answer row for the carry row.
  void MoveCarry(int column, int slot, int digit, std::uint16_t pictureId, MMPoint position);

  const GlyphCell& ColumnCell(int digit, int row, int place) const;
  const GlyphCell& RowCell(int digit, int row, int place) const;
  // The carry-row picture and carry position of a three-place place.
  GlyphCell CarryCell(int digit, int place) const;

  columns::ColumnProblem& Problem() { return problem_; }
  const columns::ColumnProblem& Problem() const { return problem_; }
  DigitRow& OperandRow(int i) { return *operandRows_[static_cast<std::size_t>(i)]; }
  DigitRow& AnswerRow(int i) { return *answerRows_[static_cast<std::size_t>(i)]; }
  DigitRow& CarryRow(int i) { return *carryRows_[static_cast<std::size_t>(i)]; }
  DigitRow& ExtraRow() { return *extraRow_; }
  MMButtonApplicator* ChoiceButton(int slot) const { return buttons_[static_cast<std::size_t>(slot)]; }
  bool ChoiceMarkedWrong(int slot) const { return markedWrong_[static_cast<std::size_t>(slot)]; }
  int RightSlot() const { return rightSlot_; }
  const std::vector<MMArtistApplicator*>& CrossOuts() const { return crossOuts_; }
  MMArtistApplicator* Sign() const { return sign_; }
  AddSubSetupThread* SetupThread() const { return setup_; }
  AddSubCarryThread* CarryThread() const { return carry_; }
  int ProblemCount() const { return problemCount_; }

 private:
  MMArtistApplicator* MakeBoardPicture(std::uint16_t pictureId, MMPoint position,
                                       const columns::ColourTable& table);
  void RemoveBoardPicture(MMArtistApplicator*& picture);
  void StopAnimations();
  std::uint16_t LevelList() const;

  columns::ColumnProblem problem_;
  std::array<std::array<std::array<GlyphCell, 3>, 5>, 10> columnGlyphs_{};
  std::array<std::array<std::array<GlyphCell, 2>, 4>, 10> rowGlyphs_{};  // rows: 0 answer, 1, 2, 3 carry
  std::array<std::uint16_t, 3> columnSigns_{0xFFFF, 0xFFFF, 0xFFFF};
  std::array<std::uint16_t, 3> rowSigns_{0xFFFF, 0xFFFF, 0xFFFF};
  std::array<std::unique_ptr<DigitRow>, 3> operandRows_;
  std::array<std::unique_ptr<DigitRow>, 3> answerRows_;
  std::array<std::unique_ptr<DigitRow>, 3> carryRows_;
  std::unique_ptr<DigitRow> extraRow_;
  MMArtistApplicator* sign_ = nullptr;
  MMArtistApplicator* line_ = nullptr;
  std::vector<MMArtistApplicator*> crossOuts_;
  columns::ColourTable signColours_{};
  columns::ColourTable lineColours_{};
  columns::ColourTable markColours_{};
  MMArtistApplicator* figure_ = nullptr;
  MMPictureArtist* figureArtist_ = nullptr;
  MMAnimation* wipe_ = nullptr;
  MMAnimation* write_ = nullptr;
  std::array<MMButtonApplicator*, 4> buttons_{};
  std::array<bool, 4> markedWrong_{};
  std::array<bool, 4> answerable_{};
  int rightSlot_ = -1;
  int problemCount_ = 0;
  std::unique_ptr<RandomSequence> problemOrder_;
  std::unique_ptr<RandomSequence> colourOrder_;
  AddSubSetupThread* setup_ = nullptr;
  AddSubCarryThread* carry_ = nullptr;
};
