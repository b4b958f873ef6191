// The picture rule game: a row of coloured shapes and a rule spoken by the presenter (a shape, or a colour
// and a shape); the child clicks every shape that follows it, and each right one moves up into the frame.
// The game counts under activity group 0.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "classroom/numbers/shape_rule/shape_rule_rules.h"
#include "classroom/shell/activity/game_activity_scene.h"
#include "classroom/shell/activity/game_thread.h"

class RuleShape;
class ShapeRuleScene;

namespace shape_rule {
constexpr std::uint16_t kActivityRecord = 3343;
constexpr std::uint16_t kGameRecord = 3344;
constexpr std::uint8_t kShapeClicked = 9;
constexpr std::uint8_t kNewProblem = 13;
constexpr std::uint8_t kEndOfProblem = 15;
constexpr int kSpokenRuleLength = 5;
}  // namespace shape_rule

class ShapeRuleGame : public GameThread {
 public:
  explicit ShapeRuleGame(ShapeRuleScene* scene);
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  int AskQuestion(int repeat) override;
  int SetUpProblem(int first) override;
  int EndRound() override;
  int PlayPraise() override;
  int PlayHint() override;
  int OnTimeout() override;
  int PlayIdleRemark() override;

 private:
  ShapeRuleScene* ruleScene_;
  // Hint requests since the last click, new problem or level change.
  int hints_ = 0;
};

class ShapeRuleScene : public GameActivityScene<ShapeRuleGame> {
 public:
  ShapeRuleScene();
  ~ShapeRuleScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  // Shows the shapes (those that follow the rule first) for the question.
  void ShowShapes();
  // The spoken rule, chosen once per problem: sound ids ended by 0xFFFF.
  const std::array<std::uint16_t, shape_rule::kSpokenRuleLength + 1>& SpokenRule();

  const std::vector<RuleShape*>& Shapes() const { return shapes_; }
  const shape_rule::Attributes& Rule() const { return rule_; }
  int ToFind() const { return toFind_; }
  int Found() const { return found_; }
  std::uint16_t RuleSet() const { return ruleSet_; }

 private:
  void NewProblem();
  void BuildShapes();
  void AddExample();
  void LayOutFrame();
  void RemoveShapes();
  void ShapeClicked(int index);

  std::int16_t toFind_ = 0;
  std::int16_t total_ = 0;
  std::int16_t found_ = 0;
  shape_rule::Attributes rule_;
  std::vector<RuleShape*> shapes_;
  std::array<std::uint16_t, shape_rule::kSpokenRuleLength + 1> spokenRule_{};
  bool ruleSpokenChosen_ = false;
  std::uint16_t ruleSet_ = 0xFFFF;
};
