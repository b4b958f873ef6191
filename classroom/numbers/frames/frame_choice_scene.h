// Frame choice: pictures scattered over the screen and a row of frames; the child drags each picture into the
// frame it belongs to (the picture at place j of its group belongs to frame j). The game counts under
// activity group 2.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/shell/activity/game_activity_scene.h"
#include "classroom/shell/activity/game_thread.h"

class DragItem;
class FrameChoiceScene;
class FrameItem;
class MMArtistApplicator;
class MMInteractiveApplicator;
class Tracker;

namespace frames {
constexpr std::uint16_t kSceneRecord = 1879;
constexpr std::uint16_t kGameRecord = 1880;
constexpr std::uint8_t kPictureClicked = 9;
constexpr std::uint8_t kDropAnywhere = 10;
constexpr std::uint8_t kFrameClicked = 11;
constexpr std::uint8_t kNewPuzzle = 13;
constexpr std::uint8_t kClearPuzzle = 21;
}  // namespace frames

class FrameChoiceGame : public GameThread {
 public:
  explicit FrameChoiceGame(FrameChoiceScene* scene);
  int SetUpProblem(int first) override;
  int EndRound() override;
  int PlayPraise() override;
  int PlayEncouragement() override;
  int IsProblemSolved() override;

 private:
  FrameChoiceScene* frameScene_;
};

class FrameChoiceScene : public GameActivityScene<FrameChoiceGame> {
 public:
  FrameChoiceScene();
  ~FrameChoiceScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  bool AllPlaced() const;
  const std::vector<FrameItem*>& Pictures() const { return pictures_; }
  const std::vector<DragItem*>& Frames() const { return frames_; }
  int Dragged() const { return dragged_; }
  Tracker* GetTracker() const { return tracker_; }
  // The puzzle record in play.
  std::uint16_t PuzzleRecord() const { return puzzle_; }

 private:
  void BuildPuzzle();
  void MakeItems();
  void ClearPuzzle();
  void PickUp(int index);
  void PutBack();
  void DropOnFrame(int frame);
  void EnableFrames(bool enabled);

  std::uint16_t puzzle_ = 0xFFFF;
  std::vector<FrameItem*> pictures_;
  std::vector<DragItem*> frames_;
  MMArtistApplicator* levelPicture_ = nullptr;
  int dragged_ = -1;
  std::uint16_t rightDropSound_ = 0xFFFF;
  std::uint16_t coloursRightDropSound_ = 0xFFFF;
  MMInteractiveApplicator* dropArea_ = nullptr;
  Tracker* tracker_ = nullptr;
};
