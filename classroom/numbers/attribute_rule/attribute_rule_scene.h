// The attribute rule game: twelve objects and one to three boxes, each box holding an example of its secret
// rule; the child drags the objects into the boxes whose rules they follow, and the presenter says the rules
// when all are sorted. The game counts under activity group 0.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/numbers/attribute_rule/attribute_rules.h"
#include "classroom/shell/activity/game_activity_scene.h"
#include "classroom/shell/activity/game_thread.h"

class AttributeRuleScene;
class DragItem;
class MMArtistApplicator;
class MMInteractiveApplicator;
class RuleObject;
class Tracker;

namespace attribute_rule {
constexpr std::uint16_t kSceneRecord = 1722;
constexpr std::uint16_t kGameRecord = 1723;
constexpr std::uint16_t kObjectPictures = 1712;
constexpr std::uint16_t kRuleWords = 1730;
// These codes are eight bits wide, like the code HandleEvent takes, so a new one must fit in 0 to
// 255 and differ from its neighbours.
constexpr std::uint8_t kLightFirstBox = 6;
constexpr std::uint8_t kObjectClicked = 9;
constexpr std::uint8_t kDropAnywhere = 10;
constexpr std::uint8_t kBoxClicked = 11;
constexpr std::uint8_t kBuildPuzzle = 13;
constexpr std::uint8_t kHideStrays = 46;
constexpr std::uint8_t kClearPuzzle = 61;
constexpr std::uint8_t kRuleTalkDone = 62;
}  // namespace attribute_rule

class AttributeRuleGame : public GameThread {
 public:
  explicit AttributeRuleGame(AttributeRuleScene* scene);
  int SetUpProblem(int first) override;
  int EndRound() override;
  int PlayPraise() override;
  int PlayWrongRemark() override;
  void BeforePraise() override;

 private:
  AttributeRuleScene* ruleScene_;
};

class AttributeRuleScene : public GameActivityScene<AttributeRuleGame> {
 public:
  AttributeRuleScene();
  ~AttributeRuleScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  // The const covers the list and not what it points to, so a caller can still change an object
  // through it, for example with PutInBox. The reference is to the member itself: it shows later
  // changes, and iterators taken from it can go stale once the scene alters the list.
  const std::vector<RuleObject*>& Objects() const { return objects_; }
  const std::vector<RuleObject*>& Examples() const { return examples_; }
  const std::vector<DragItem*>& Boxes() const { return boxes_; }
  const std::vector<std::uint16_t>& SpokenRule() const { return spokenRule_; }
  int SecondBoxPhrase() const { return secondPhrase_; }
  int ThirdBoxPhrase() const { return thirdPhrase_; }
  bool VennConfused() const { return vennConfused_; }
  int Dragged() const { return dragged_; }
  Tracker* GetTracker() const { return tracker_; }

 private:
  void BuildPuzzle();
  // `rightBox` counts from 0, as in PuzzleObject, or is kNoBox (-1) for an object that follows no
  // box's rule.
  RuleObject* MakeObject(const attribute_rule::AttributeSet& attributes, int index, int rightBox);
  void PlaceExample(const attribute_rule::AttributeSet& attributes, int box);
  void SayRule(const attribute_rule::Puzzle& puzzle);
  void AddRuleWords(const attribute_rule::AttributeSet& rule, int most);
  void ClearPuzzle();
  void PickUp(int index);
  void PutBack();
  void DropOnBox(int box);
  void EnableBoxes(bool enabled);
  void LightBox(int box, bool lit);
  bool AllSorted() const;

  // These lists hold plain pointers, so emptying one does not delete the objects it names.
  std::vector<RuleObject*> objects_;
  std::vector<RuleObject*> examples_;
  std::vector<DragItem*> boxes_;
  MMArtistApplicator* boxPicture_ = nullptr;
  std::vector<std::uint16_t> spokenRule_;
  int secondPhrase_ = -1;
  int thirdPhrase_ = -1;
  // The starting value -1 is no valid index into objects_, so test Dragged() before using it as
  // one.
  int dragged_ = -1;
  // VennConfusion in attribute_rules.h defines such a mix-up: at level 2, an object of box 0
  // dropped on box 2 counts, while the same object dropped on box 1 does not.
  bool vennConfused_ = false;
  std::int16_t objectLayer_ = 0;
  MMInteractiveApplicator* dropArea_ = nullptr;
  Tracker* tracker_ = nullptr;
};
