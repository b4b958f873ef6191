/*
 * Plays the picture rule game: NewProblem draws a rule set, builds a row of shapes and hides them,
 * the game's AskQuestion shows them and speaks the rule, and a click moves a right shape into the
 * frame or marks a wrong one. A shape's click command carries its index in shapes_, so that order
 * must hold for the whole problem. With each find toFind_ falls and found_ rises, and the round is
 * solved when toFind_ reaches 0.
 */
#include "classroom/numbers/shape_rule/shape_rule_scene.h"

#include "classroom/numbers/shape_rule/rule_shape.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "framework/app/mm_application.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_application_clock.h"
#include "framework/util/mm_random.h"

using namespace shape_rule;

namespace {

enum ActivityKey : int { kBackground = 0, kPresenter = 2, kFirstLevelRuleSets = 3 };
enum RuleSetKey : int {
  kFewestRight = 0,
  kMostRight = 1,
  kFewestShapes = 2,
  kMostShapes = 3,
  kRandomColours = 6,
  kRandomVariants = 7,
  kNearMisses = 8,
  kColours = 9,
  kVariants = 10,
  kShapeFamilies = 11,
  kTalk = 12,
};
enum TalkKey : int { kTalkSets = 0, kColourNames = 1, kShapeNames = 2 };
constexpr int kPraiseAnimationRow = 12;
constexpr std::int32_t kIdlePauseMs = 750;

RuleSet ReadRuleSet(const KeyedRows& r) {
  RuleSet set;
  set.fewestRight = r.Short(kFewestRight);
  set.mostRight = r.Short(kMostRight);
  set.fewestShapes = r.Short(kFewestShapes);
  set.mostShapes = r.Short(kMostShapes);
  set.randomColours = r.Short(kRandomColours);
  set.randomVariants = r.Short(kRandomVariants);
  set.nearMisses = r.Short(kNearMisses);
  // The row counts bound the drawn values: 3 rows under key 11 give shapes 0 to 2, which
  // BuildShapes uses directly as row numbers.
  set.colours = r.Count(kColours);
  set.variants = r.Count(kVariants);
  set.shapes = r.Count(kShapeFamilies);
  return set;
}

}  // namespace

// --- the game ---

ShapeRuleGame::ShapeRuleGame(ShapeRuleScene* scene) : GameThread(scene, kGameRecord), ruleScene_(scene) {
  idleRemarks = 1;
}

void ShapeRuleGame::HandleEvent(std::uint8_t code, std::int16_t value) {
  // A click or a new problem just restarts the hint count and goes no further; a level change
  // restarts it and still reaches the base class.
  if (code == kShapeClicked || code == kNewProblem) {
    hints_ = 0;
    return;
  }
  if (code == SceneEvent::kSetLevel) hints_ = 0;
  GameThread::HandleEvent(code, value);
}

int ShapeRuleGame::AskQuestion(int repeat) {
  if (repeat == 0) return 1;
  ruleScene_->ShowShapes();
  Presenter* presenter = GetPresenter();
  if (presenter == nullptr) return 1;
  const auto& rule = ruleScene_->SpokenRule();
  int count = 0;
  while (count < kSpokenRuleLength && rule[static_cast<std::size_t>(count)] != kNoId) ++count;
  feedbackTalking = 1;
  restartTimeoutOnWait = 0;
  presenter->TalkList(rule.data(), count, new EventCommand(this, SceneEvent::kRestartTimeout, -1), 0,
                      nullptr);
  return 1;
}

int ShapeRuleGame::SetUpProblem(int first) {
  // Enter set up the first problem.
  if (first == 0) ruleScene_->HandleEvent(kNewProblem, -1);
  return 1;
}

int ShapeRuleGame::EndRound() {
  ruleScene_->HandleEvent(kEndOfProblem, -1);
  return 1;
}

int ShapeRuleGame::PlayPraise() {
  const int rows = CountGameRows(kPraiseAnimationRow);
  if (MMRandomRange(0, 3) != 0 || rows == 0) return GameThread::PlayPraise();
  const std::int32_t start = MMApplicationTime();
  if (PlayAndWait(GameRowId(kPraiseAnimationRow, static_cast<int>(PickRandomRow(rows))), 0) == 0) return 0;
  if (InterruptPending()) return 1;
  // Pads the animation to kPraiseMs: one that ends 400 ms early is followed by a 400 ms sleep, a
  // longer one by none.
  const std::int32_t left = kPraiseMs - (MMApplicationTime() - start);
  return left > 0 ? Sleep(left) : 1;
}

// Every request after the first asks the question, until HandleEvent sets hints_ back to 0.
// Timeouts share the same count.
int ShapeRuleGame::PlayHint() {
  // The first request plays the hint; the next one asks the question again.
  if (hints_++ == 0) return GameThread::PlayHint();
  return AskQuestion(1);
}

int ShapeRuleGame::OnTimeout() {
  return PlayHint();
}

int ShapeRuleGame::PlayIdleRemark() {
  std::uint16_t sound = kNoId;
  std::uint16_t animation = kNoId;
  // The remark is optional: without a draw of 0 or a talk to play, the pause and the question
  // still follow. A 0 from TalkAndWait ends the method here.
  if (MMRandomRange(0, 2) == 0 && PickRandomTalk(SharedTalkList(kIdleRemarkTalk), sound, animation) != 0 &&
      TalkAndWait(animation, sound, 0) == 0)
    return 0;
  if (Sleep(kIdlePauseMs) == 0) return 0;
  if (InterruptPending()) return 1;
  return AskQuestion(1);
}

// --- the scene ---

ShapeRuleScene::ShapeRuleScene() {
  progressIndex = 0;
  spokenRule_.fill(kNoId);
}

ShapeRuleScene::~ShapeRuleScene() = default;

void ShapeRuleScene::Enter() {
  ActivityScene::Enter();
  const KeyedRows activity(kActivityRecord);
  Add(new MMArtistApplicator(activity.Resource(kBackground), MMPoint{0, 0}, 1));
  StartGame(new ShapeRuleGame(this));
  medalMeter = new MedalMeter(level, LevelCounters()[static_cast<std::size_t>(level)], 100,
                              MedalMeter::kDefaultPosition);
  Add(medalMeter);
  const std::uint16_t presenterRecord = activity.Record(kPresenter);
  if (presenter != nullptr) {
    presenter->SetUp(presenterRecord, new EventCommand(Game(), SceneEvent::kHint, -1));
    presenter->SetPosition(KeyedRows(presenterRecord).Point(1));
  }
  HandleEvent(kNewProblem, -1);
}

void ShapeRuleScene::Exit() {
  // The game goes first: it must not outlive the presenter or the shapes it reads.
  StopGame();
  RemoveShapes();
  ActivityScene::Exit();
}

// The scene owns its shapes. Clearing the list also makes the index test in ShapeClicked turn away
// late clicks.
void ShapeRuleScene::RemoveShapes() {
  for (RuleShape* shape : shapes_) {
    Remove(shape);
    delete shape;
  }
  shapes_.clear();
}

void ShapeRuleScene::NewProblem() {
  RemoveShapes();
  MMRandomSeed(MMApplicationTime());
  TitleSeedRandom(MMGetTime());
  toFind_ = total_ = found_ = 0;
  ruleSpokenChosen_ = false;
  spokenRule_.fill(kNoId);
  const KeyedRows activity(kActivityRecord);
  const int sets = activity.Count(kFirstLevelRuleSets + level);
  ruleSet_ = sets > 0 ? activity.Record(kFirstLevelRuleSets + level, TitleRandom() % sets) : kNoId;
  BuildShapes();
  if (level == 0 && !shapes_.empty()) AddExample();
  for (RuleShape* shape : shapes_) shape->SetShown(false);
}

void ShapeRuleScene::BuildShapes() {
  const KeyedRows set(ruleSet_);
  const Board board = MakeShapes(ReadRuleSet(set), [] { return static_cast<int>(TitleRandom()); });
  rule_ = board.rule;
  std::vector<int> widths;
  for (std::size_t i = 0; i < board.shapes.size(); ++i) {
    const Attributes& a = board.shapes[i];
    // Two steps lead to the picture: the shape number picks the family's record, and the variant
    // picks a row under key 0 in it.
    const std::uint16_t pictureRecord = KeyedRows(set.Record(kShapeFamilies, a.shape)).Record(0, a.variant);
    const bool follows = Follows(a, rule_);
    auto* shape = new RuleShape(pictureRecord, a, follows,
                                new EventCommand(this, kShapeClicked, static_cast<std::int16_t>(i)));
    Add(shape);
    shapes_.push_back(shape);
    widths.push_back(shape->Size().x);
    if (follows) ++toFind_;
  }
  total_ = static_cast<std::int16_t>(shapes_.size());
  // Positions need all widths first: widths 100 and 60 take 108 + 68 = 176 pixels, which puts the
  // shapes at x 232 and 340.
  const std::vector<int> xs = RowPositions(widths);
  for (std::size_t i = 0; i < shapes_.size(); ++i)
    shapes_[i]->MoveTo({static_cast<std::int16_t>(xs[i]), static_cast<std::int16_t>(kRowY)});
}

// The example counts as found from the start: it is answered, not clickable, and its index -1 is
// rejected by ShapeClicked. Running after BuildShapes, it leaves the other indexes, total_ and
// toFind_ alone.
void ShapeRuleScene::AddExample() {
  const KeyedRows set(ruleSet_);
  const std::uint16_t pictureRecord =
      KeyedRows(set.Record(kShapeFamilies, rule_.shape)).Record(0, rule_.variant);
  auto* example = new RuleShape(pictureRecord, rule_, true, new EventCommand(this, kShapeClicked, -1));
  example->SetAnswered();
  example->SetClickable(false);
  Add(example);
  shapes_.push_back(example);
  ++found_;
  LayOutFrame();
}

// Places all found shapes anew, since one more changes the gaps; found_ must be raised before the
// call. The size of the first shape that follows the rule serves for all. Two shapes of 100 x 105
// give a gap of (310 - 200) / 3 = 36, so x is 191 and 327, and y is 110.
void ShapeRuleScene::LayOutFrame() {
  const RuleShape* first = nullptr;
  for (const RuleShape* shape : shapes_)
    if (shape->FollowsRule()) {
      first = shape;
      break;
    }
  if (first == nullptr) return;
  const MMPoint size = first->Size();
  int j = 0;
  for (RuleShape* shape : shapes_) {
    if (!shape->FollowsRule() || !shape->Answered()) continue;
    const Place p = FramePlace(j++, found_, size.x, size.y);
    shape->MoveTo({static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)});
  }
}

void ShapeRuleScene::ShowShapes() {
  for (RuleShape* shape : shapes_)
    if (shape->FollowsRule()) shape->SetShown(true);
  // Wrong shapes stay hidden once nothing is left to find, so a question repeated after the
  // solution does not bring them back.
  for (RuleShape* shape : shapes_)
    if (!shape->FollowsRule() && toFind_ > 0) shape->SetShown(true);
}

// The words are chosen once per problem, so a repeated question sounds the same. The flag is set
// before the choice, so a failed pick is not tried again and leaves a list of kNoId alone.
const std::array<std::uint16_t, kSpokenRuleLength + 1>& ShapeRuleScene::SpokenRule() {
  if (ruleSpokenChosen_) return spokenRule_;
  ruleSpokenChosen_ = true;
  spokenRule_.fill(kNoId);
  const KeyedRows talk(KeyedRows(ruleSet_).Record(kTalk));
  const int sets = talk.Count(kTalkSets);
  const int chosen = static_cast<int>(PickRandomRow(sets));
  if (chosen < 0) return spokenRule_;
  const KeyedRows talkSet(talk.Record(kTalkSets, chosen));
  std::size_t n = 0;
  // Missing ids are skipped without leaving a gap, and the limit keeps the last element kNoId,
  // which ends the list.
  const auto add = [&](std::uint16_t id) {
    if (id != kNoId && n < kSpokenRuleLength) spokenRule_[n++] = id;
  };
  add(talkSet.Resource(0, 0));
  // Level 0 leaves the colour unsaid; there the example in the frame shows it.
  if (level > 0) add(talk.Resource(kColourNames, rule_.colour));
  add(talk.Resource(kShapeNames, rule_.shape));
  if (talkSet.Has(0, 1)) add(talkSet.Resource(0, 1));
  return spokenRule_;
}

void ShapeRuleScene::ShapeClicked(int index) {
  if (index < 0 || index >= static_cast<int>(shapes_.size())) return;
  RuleShape* shape = shapes_[static_cast<std::size_t>(index)];
  // Each shape is judged once, so toFind_ cannot drop twice for the same shape and a wrong one is
  // not answered again.
  if (shape->Answered()) return;
  shape->SetAnswered();
  const bool right = shape->FollowsRule();
  if (right) {
    PlayStandardSound(StandardSound::kRight);
    shape->SetClickable(false);
    --toFind_;
    ++found_;
    LayOutFrame();
  } else {
    PlayStandardSound(StandardSound::kWrong);
    shape->SetMarked(true);
  }
  if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, right ? 1 : 0);
  // `right` is tested too, so a wrong click while toFind_ is already 0 does not solve the round or
  // raise the counter.
  if (right && toFind_ == 0) {
    for (RuleShape* s : shapes_)
      if (!s->FollowsRule()) s->SetShown(false);
    if (Game() != nullptr) Game()->SetSolved(1);
    ++LevelCounters()[static_cast<std::size_t>(level)];
  }
}

void ShapeRuleScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kQuit:
    case SceneEvent::kGoHome:
      if (Game() == nullptr) return GameActivityScene::HandleEvent(code, value);
      GameActivityScene::HandleEvent(code, value);
      RemoveShapes();
      break;
    case SceneEvent::kSetLevel: {
      const int before = level;
      // Calls ActivityScene directly, past the handling in GameActivityScene, and updates the
      // meter just when the level has really changed.
      ActivityScene::HandleEvent(code, value);
      if (level != before && medalMeter != nullptr)
        medalMeter->Set(level, LevelCounters()[static_cast<std::size_t>(level)]);
      break;
    }
    case kShapeClicked:
      // The game hears of the click first, so its hint count is back to 0 before ShapeClicked
      // sends the answer.
      if (Game() != nullptr) Game()->HandleEvent(code, -1);
      ShapeClicked(value);
      break;
    case kNewProblem:
      if (Game() != nullptr) Game()->HandleEvent(code, -1);
      NewProblem();
      break;
    case kEndOfProblem:
      RemoveShapes();
      break;
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}
