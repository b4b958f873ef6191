/*
 * Keeps the quiz board: it builds the boxes of a question, turns pointer input into scene events
 * and passes the outcome to the game. The click areas post events carrying a box index,
 * HandleEvent routes them, and Box turns the index back into a box. The game asks for a board with
 * kNewQuestion, upon which NewQuestion draws a question and lays it out. Clicks count only while
 * boxesActive_ is true, which the scene itself never sets, only clears. The scene owns the boxes
 * and the answer picture, and both must outlive the running game.
 */
#include "classroom/numbers/box_quiz/box_quiz_scene.h"

#include <algorithm>

#include "classroom/numbers/box_quiz/box_quiz_game.h"
#include "classroom/numbers/box_quiz/box_quiz_rules.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/scenes/title_scene.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_enclosure.h"

using namespace box_quiz;

namespace {

KeyedRows SceneRows() {
  return KeyedRows(kSceneRecord);
}

// Posts an event to the scene, so that input handling never runs into a box being deleted.
void Tell(BoxQuizScene* scene, std::uint8_t code, std::int16_t value) {
  EventCommand command(scene, code, value);
  command.Post();
}

// Grades above 3 share the last entry of the four-entry tables: grade 5 reads entry 3.
int Grade() {
  return std::min<int>(GradeIndex, 3);
}
}  // namespace

// --- the click area of a box ---

BoxClickHandler::BoxClickHandler(BoxQuizScene* scene, MMArtist* target, int index)
    : MMHitInteractor(target, nullptr, StandardCursor()), scene_(scene), index_(index) {}

void BoxClickHandler::Activate() {
  MMInteractor::Activate();
  Tell(scene_, kPointerOnBox, static_cast<std::int16_t>(index_));
}

void BoxClickHandler::Deactivate() {
  Tell(scene_, kPointerOffBox, -1);
}

// Only the press itself counts, and only inside the area. A button that is merely held down posts
// nothing more.
int BoxClickHandler::HandleEvent(const MMInputEvent& event) {
  if ((event.flags & kMMPressedNow) != 0 && Accepts({event.x, event.y}) != 0)
    Tell(scene_, kBoxClicked, static_cast<std::int16_t>(index_));
  return 0;
}

// --- one box ---

QuizBox::QuizBox(BoxQuizScene* scene, std::uint16_t objectRecord, int index) : objectRecord_(objectRecord) {
  const KeyedRows rows = SceneRows();
  const std::int16_t objectLayer = rows.Short(kObjectLayer);
  frame_ =
      new MMPictureArtist(MMPicture(rows.Resource(kFramePicture)), MMPoint{0, 0}, rows.Short(kFrameLayer));
  object_ = new MMPictureArtist(MMPicture(KeyedRows(objectRecord).Resource(kObjectPicture)), MMPoint{0, 0},
                                objectLayer);
  // The mark lies 100 layers from its object: an object on layer 20 gets its mark on 120. It moves
  // with the frame from the start, so MarkWrong only has to supply the picture.
  mark_ = new MMPictureArtist(MMPoint{0, 0}, static_cast<std::int16_t>(objectLayer + 100));
  // The bounds are those of the frame at (0, 0). MoveTo sets them anew once the box gets its
  // place.
  clickArea_ = new MMHotSpotArtist(frame_->GetBounds(), kClickLayer);
  handler_ = new BoxClickHandler(scene, clickArea_, index);
  clickArea_->SetInteractor(handler_);
}

// The handler goes before the click area it was given as its target. The box must have been
// removed from the scene by now, as ClearBoxes does.
QuizBox::~QuizBox() {
  delete handler_;
  delete clickArea_;
  delete mark_;
  delete object_;
  delete frame_;
}

void QuizBox::AttachToEnclosure(MMEnclosure* enclosure) {
  for (MMArtist* artist : {static_cast<MMArtist*>(frame_), static_cast<MMArtist*>(object_),
                           static_cast<MMArtist*>(mark_), static_cast<MMArtist*>(clickArea_)})
    enclosure->AddArtist(artist);
}

void QuizBox::DetachFromEnclosure(MMEnclosure* enclosure) {
  for (MMArtist* artist : {static_cast<MMArtist*>(clickArea_), static_cast<MMArtist*>(mark_),
                           static_cast<MMArtist*>(object_), static_cast<MMArtist*>(frame_)})
    enclosure->RemoveArtist(artist);
}

// The frame has to move first, because the click area takes its bounds from the frame's new
// position. At x = 100, a frame 120 wide and an object 50 wide give an offset of 60 - 25 = 35, so
// the object starts at 135.
void QuizBox::MoveTo(MMPoint p) {
  frame_->MoveTo(p);
  mark_->MoveTo(p);
  const MMRect bounds = frame_->GetBounds();
  clickArea_->SetBox(bounds);
  const MMPoint frameSize = frame_->GetPicture().GetSize();
  const MMPoint objectSize = object_->GetPicture().GetSize();
  object_->MoveTo({static_cast<std::int16_t>(p.x + CentreOffset(frameSize.x, objectSize.x)),
                   static_cast<std::int16_t>(p.y + CentreOffset(frameSize.y, objectSize.y))});
}

// From here on Value() is -1, which makes JudgeBox ignore further clicks on this box and leaves
// its object unnamed when the pointer rests on it.
void QuizBox::MarkWrong() {
  wrong_ = true;
  mark_->SetPicture(MMPicture(SceneRows().Resource(kMarkPicture)));
}

// The click area stays as it is, so the box still posts its events while its pictures are gone.
void QuizBox::HidePictures() {
  frame_->SetHidden(1);
  object_->SetHidden(1);
  mark_->SetHidden(1);
}

// --- the scene ---

BoxQuizScene::BoxQuizScene() = default;

BoxQuizScene::~BoxQuizScene() {
  ClearBoxes();
}

// Indexes arrive in posted events, which may come after the boxes were cleared, so callers must
// expect null.
QuizBox* BoxQuizScene::Box(int index) const {
  if (index < 0 || index >= static_cast<int>(boxes_.size())) return nullptr;
  return boxes_[static_cast<std::size_t>(index)];
}

// The question list is loaded before the game is made and started, so the first kNewQuestion finds
// it ready. The state left by an earlier visit is reset here too, since Exit does not reset all of
// it.
void BoxQuizScene::Enter() {
  if (GradeIndex <= 3) progressIndex = kProgressGroup;
  ActivityScene::Enter();
  boxesActive_ = false;
  followUpSound_ = kNoId;
  hovered_ = -1;
  const KeyedRows rows = SceneRows();
  Add(new MMArtistApplicator(KeyedRows(kBackgroundRecord).Resource(0, Grade()), MMPoint{0, 0}, 1));
  const MMScriptRecord sceneRecord(kSceneRecord, kKeyedRowWidth);
  Add(MakeClickArea(RectRow(sceneRecord, kQuestionArea), kClickLayer,
                    new EventCommand(this, kQuestionAreaClicked, -1)));
  LoadQuestionList();
  const KeyedRows presenterRows(kPresenterRecord);
  if (homeButton != nullptr)
    homeButton->Artist()->SetLayer(static_cast<std::int16_t>(presenterRows.Short(2) + 100));
  // The meter's kind is the level (the record's per-level value is not read by the meter).
  medalMeter = new MedalMeter(level, LevelCounters()[static_cast<std::size_t>(level)], 100,
                              MedalMeter::kDefaultPosition);
  Add(medalMeter);
  // The presenter's hint command points at the game, so the game has to exist before the presenter
  // is set up. It is started last, when the board is complete.
  auto* game = new BoxQuizGame(this, rows.Record(kGameRecord, GradeIndex));
  if (presenter != nullptr) {
    presenter->SetUp(kPresenterRecord, new EventCommand(game, SceneEvent::kHint, -1));
    presenter->SetPosition(presenterRows.Point(1));
  }
  StartGame(game);
}

void BoxQuizScene::Exit() {
  // The game goes first: it reads the boxes and owns the reveal animation.
  StopGame();
  ClearBoxes();
  // Dropping the sequences makes the next visit shuffle the questions of each level anew.
  for (auto& order : questionOrder_) order.reset();
  if (answerPicture_ != nullptr) {
    Remove(answerPicture_);
    delete answerPicture_;
    answerPicture_ = nullptr;
  }
  ActivityScene::Exit();
}

// Depends on both the grade and the level, so it has to run again after a level change.
void BoxQuizScene::LoadQuestionList() {
  questionList_ = KeyedRows(kQuestionListsByGrade[Grade()]).Record(level);
}

// Clicks are switched off first, so one still on its way is ignored until the boxes are activated
// again. Each box leaves the scene before it is deleted, because the scene holds its artists.
void BoxQuizScene::ClearBoxes() {
  boxesActive_ = false;
  for (QuizBox* box : boxes_) {
    Remove(box);
    delete box;
  }
  boxes_.clear();
}

// Replaces the whole board: picks a question, reads its record, draws objects and places, then
// builds the boxes and moves them.
void BoxQuizScene::NewQuestion() {
  ClearBoxes();
  hovered_ = -1;
  MMScriptRecord list(questionList_, kKeyedRowWidth);
  const int questions = static_cast<int>(list.RowCount());
  auto& order = questionOrder_[static_cast<std::size_t>(level)];
  // Each level keeps its own sequence and continues it from question to question. Only a list of
  // another length starts a new one.
  if (order == nullptr || order->Count() != questions) order = std::make_unique<RandomSequence>(questions);
  const int question = order->Next();
  // No question (an empty list) leaves the board empty.
  if (question < 0) return;
  const KeyedRows record(list.GetId(question, 2));
  rightObject_ = record.Record(1);
  questionSound_ = record.Resource(0);
  // The follow-up sound is optional. Without this reset to kNoId, the one of the previous question
  // would remain.
  followUpSound_ = record.Has(3) ? record.Resource(3) : kNoId;
  std::vector<std::uint16_t> wrongs;
  for (int i = 0; i < record.Count(2); ++i) wrongs.push_back(record.Record(2, i));
  // The layout's rows, whatever their key, are the places; its row n names the level's layout.
  const MMScriptRecord layouts(kLayoutsByGrade[Grade()], kKeyedRowWidth);
  const std::uint16_t layoutId = level < layouts.RowCount() ? layouts.GetId(level, 2) : kNoId;
  const MMScriptRecord places(layoutId, kKeyedRowWidth);
  const int boxCount = static_cast<int>(places.RowCount());
  // With four places this sequence runs over 0 to 2, so only the first three wrong entries can be
  // drawn. An empty layout would ask for -1 values, which the lower bound of 0 prevents.
  RandomSequence wrongOrder(std::max(boxCount - 1, 0));
  RandomSequence placeOrder(boxCount);
  const QuestionBoxes boxes = BuildQuestion(
      rightObject_, wrongs, boxCount, [&] { return wrongOrder.Next(); }, [&] { return placeOrder.Next(); });
  const MMPicture rightPicture(KeyedRows(rightObject_).Resource(kObjectPicture));
  // The answer picture is made once and afterwards only gets a new image. It stays in the scene
  // between questions, until Exit removes it.
  if (answerPicture_ == nullptr) {
    answerPicture_ = new MMArtistApplicator(rightPicture, SceneRows().Point(kAnswerPosition), 100);
    Add(answerPicture_);
  } else if (auto* artist = dynamic_cast<MMPictureArtist*>(answerPicture_->GetArtist())) {
    artist->SetPicture(rightPicture);
  }
  // Hidden for every question, since it shows the right answer and may still be visible from the
  // last reveal.
  answerPicture_->GetArtist()->SetHidden(1);
  // The index given to a box must equal its position in boxes_, because click events carry that
  // index and Box looks it up there.
  for (std::size_t i = 0; i < boxes.objects.size(); ++i) {
    auto* box = new QuizBox(this, boxes.objects[i], static_cast<int>(i));
    Add(box);
    boxes_.push_back(box);
  }
  PlaceBoxes(places, boxes.places);
}

// Box i takes the point in row rows[i]. A row outside the layout leaves the box at (0, 0), where
// it was made.
void BoxQuizScene::PlaceBoxes(const MMScriptRecord& places, const std::vector<int>& rows) {
  for (std::size_t i = 0; i < boxes_.size() && i < rows.size(); ++i) {
    const int row = rows[i];
    if (row < 0 || row >= places.RowCount()) continue;
    MMScriptPoint p;
    places.GetPoint(p, row, 2);
    boxes_[i]->MoveTo({p.x, p.y});
  }
}

void BoxQuizScene::OnBoxClicked(int index) {
  QuizBox* box = Box(index);
  if (box == nullptr) return;
  switch (JudgeBox(boxesActive_, box->Value(), rightObject_)) {
    case BoxClick::Ignored:
      return;
    case BoxClick::Right:
      // No second click may replace the answer before the game takes it.
      boxesActive_ = false;
      // The right click is counted and the game marked as solved before the answer event goes out,
      // so the game handles that event with both already up to date.
      ++LevelCounters()[static_cast<std::size_t>(level)];
      if (Game() != nullptr) Game()->SetSolved(1);
      break;
    case BoxClick::Wrong:
      box->MarkWrong();
      PlayStandardSound(StandardSound::kWrong);
      break;
  }
  // A box just marked wrong has the value -1, so it sends 0. With right object 300, the box
  // holding 300 sends 1.
  if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kAnswer, box->Value() == rightObject_ ? 1 : 0);
}

void BoxQuizScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kSetLevel: {
      // The boxes go before the game hears of the new level. The list is loaded afterwards,
      // because it is looked up by the level just set.
      ClearBoxes();
      // The activity layer sets the level and tells the game.
      GameActivityScene::HandleEvent(code, value);
      LoadQuestionList();
      break;
    }
    case kPointerOnBox: {
      QuizBox* box = Box(value);
      // What is kept is the object record, not the index. A box marked wrong gives -1, the same as
      // no box at all.
      hovered_ = box != nullptr ? box->Value() : -1;
      if (Game() != nullptr) Game()->HandleEvent(kPointerOnBox, -1);
      break;
    }
    case kPointerOffBox:
      hovered_ = -1;
      break;
    case kBoxClicked:
      OnBoxClicked(value);
      break;
    case kNewQuestion:
      NewQuestion();
      break;
    case kHoverTalkDone:
      if (Game() != nullptr) Game()->ClearTalking();
      break;
    // The sound id travels as the event's signed 16-bit value, so 0xFFFF, held before the first
    // question, arrives as -1.
    case kQuestionAreaClicked:
      if (Game() != nullptr)
        Game()->HandleEvent(kQuestionAreaClicked, static_cast<std::int16_t>(questionSound_));
      break;
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}
