// Comparing groups: two groups of items, one each side, and the question which has more (or fewer). The
// child answers with the button of a group; the game counts under activity group 0.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "classroom/shell/activity/game_activity_scene.h"
#include "classroom/shell/activity/game_thread.h"
#include "classroom/shell/random/random_sequence.h"
#include "framework/tasks/mm_stack_thread.h"

class CompareScene;
class DragItem;
class MMArtistApplicator;

namespace compare {
constexpr std::uint16_t kActivityRecord = 1308;
constexpr std::uint16_t kPresenterRecord = 1309;
constexpr std::uint8_t kGroupClicked = 9;
constexpr std::uint8_t kNewProblem = 14;
constexpr std::uint8_t kAllShown = 15;
constexpr std::uint8_t kEndOfProblem = 21;
}  // namespace compare

// Adds the items of both groups to the scene one by one, then lets the buttons be clicked.
class ItemAdderThread : public MMStackThread {
 public:
  static constexpr std::int32_t kPauseMs = 300;
  explicit ItemAdderThread(CompareScene* scene);
  void Body() override;

 private:
  CompareScene* scene_;
};

class CompareGame : public GameThread {
 public:
  CompareGame(CompareScene* scene, std::uint16_t gameRecord);
  int SetUpProblem(int first) override;
  int EndRound() override;
  int PlayPraise() override;
  int PlayWrongRemark() override;
  int IsInterruptEvent(std::uint8_t code) override;
  int PlayHint() override;

 private:
  int AskCompareQuestion(bool wait);
  CompareScene* compareScene_;
  int hints_ = 0;
};

class CompareScene : public GameActivityScene<CompareGame> {
 public:
  CompareScene();
  ~CompareScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  // The numbers compared: the group sizes, or at the third level the target items in each group.
  int Compared(int group) const;
  bool More() const { return more_; }
  void SetMore(bool more) { more_ = more; }
  std::uint16_t Kind() const { return kind_; }
  // Entry i of a group: an item on slot i, or null.
  const std::vector<MMArtistApplicator*>& Group(int group) const {
    return groups_[static_cast<std::size_t>(group)];
  }
  DragItem* Button(int group) const { return buttons_[static_cast<std::size_t>(group)]; }
  ItemAdderThread* Adder() const { return adder_; }

 private:
  void NewProblem();
  void NewMixedProblem(int slots);
  void RemoveItems();
  void StopAdder();
  void ButtonClicked(int button);

  std::uint16_t kind_ = 0xFFFF;
  std::array<int, 2> sizes_{-1, -1};
  std::array<std::vector<MMArtistApplicator*>, 2> groups_;
  // At the third level: the picture of each group's items, slot by slot.
  std::array<std::vector<std::uint16_t>, 2> pictures_;
  bool more_ = true;
  std::array<DragItem*, 2> buttons_{};
  // The groups whose button was judged wrong in this problem: a second click on one is not another answer.
  std::array<bool, 2> judgedWrong_{};
  ItemAdderThread* adder_ = nullptr;
  std::array<std::unique_ptr<RandomSequence>, 2> sizeOrder_;
  std::unique_ptr<RandomSequence> kindOrder_;
  std::unique_ptr<RandomSequence> setOrder_;
};
