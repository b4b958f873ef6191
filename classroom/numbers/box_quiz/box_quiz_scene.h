// The box quiz: framed boxes each hold the picture of an object; the child clicks the question area to hear
// the question, rests the pointer on a box to hear its object named, and clicks the box that answers. A wrong
// box is marked and stays marked; the right one leads to the reveal and the praise. Counted under group 5.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "classroom/shell/activity/game_activity_scene.h"
#include "framework/scene/mm_interactor.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class BoxQuizGame;
class BoxQuizScene;
class MMArtistApplicator;
class MMHotSpotArtist;
class MMInteractiveApplicator;
class MMPictureArtist;
class MMScriptRecord;
class RandomSequence;

namespace box_quiz {
constexpr std::uint16_t kSceneRecord = 1957;
constexpr std::uint16_t kBackgroundRecord = 1956;
constexpr std::uint16_t kPresenterRecord = 1946;
constexpr std::uint16_t kQuestionListsByGrade[4] = {2326, 2327, 2328, 2329};
constexpr std::uint16_t kLayoutsByGrade[4] = {1952, 1953, 1954, 1955};
// Scene events.
constexpr std::uint8_t kPointerOnBox = 6;
constexpr std::uint8_t kPointerOffBox = 7;
constexpr std::uint8_t kBoxClicked = 9;
constexpr std::uint8_t kNewQuestion = 13;
constexpr std::uint8_t kHoverTalkDone = 15;
constexpr std::uint8_t kQuestionAreaClicked = 26;
// Events of the game's own done commands.
constexpr std::uint8_t kQuestionTalkDone = 37;
constexpr std::uint8_t kQuestionDone = 15;
constexpr std::int16_t kClickLayer = 500;
// Rows of the scene record, by key.
enum SceneKey : int {
  kQuestionAnimation = 0,
  kRevealPresenterAnimation = 1,
  kRevealAnimation = 2,
  kRevealClosingAnimation = 3,
  kFirstHintAnimation = 4,
  kFirstHintSound = 5,
  kFramePicture = 6,
  kMarkPicture = 7,
  kFrameLayer = 8,
  kObjectLayer = 9,
  kAnswerPosition = 10,
  kQuestionArea = 11,
  kTalkAnimation = 12,
  kLevelAnimation = 13,
  kMedalAnimation = 14,
  kMedalSound = 15,
  kMedalValue = 16,
  kGameRecord = 18,
};
// Keys of an object record.
constexpr int kObjectPicture = 0;
constexpr int kObjectName = 8;
}  // namespace box_quiz

// A box's click area: tells the scene when the pointer comes onto it (6, the box index) and leaves it (7),
// and when it is pressed (9, the box index).
class BoxClickHandler : public MMHitInteractor {
 public:
  BoxClickHandler(BoxQuizScene* scene, MMArtist* target, int index);
  void Activate() override;
  void Deactivate() override;
  int HandleEvent(const MMInputEvent& event) override;

 private:
  BoxQuizScene* scene_;
  int index_;
};

// One box: its frame, the picture of its object centred on it, the wrong mark (no picture until marked) and
// an invisible click area over the frame.
class QuizBox : public MMObject {
 public:
  QuizBox(BoxQuizScene* scene, std::uint16_t objectRecord, int index);
  ~QuizBox() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  // Puts the frame, the mark and the click area at the point and centres the object on the frame.
  void MoveTo(MMPoint p);
  void MarkWrong();
  // The object record, or -1 once the box was marked wrong.
  int Value() const { return wrong_ ? -1 : objectRecord_; }
  std::uint16_t ObjectRecord() const { return objectRecord_; }
  void HidePictures();
  MMPictureArtist* Frame() const { return frame_; }
  MMPictureArtist* Object() const { return object_; }
  MMPictureArtist* Mark() const { return mark_; }
  MMHotSpotArtist* ClickArea() const { return clickArea_; }

 private:
  MMPictureArtist* frame_;
  MMPictureArtist* object_;
  MMPictureArtist* mark_;
  MMHotSpotArtist* clickArea_;
  BoxClickHandler* handler_;
  std::uint16_t objectRecord_;
  bool wrong_ = false;
};

class BoxQuizScene : public GameActivityScene<BoxQuizGame> {
 public:
  static constexpr std::uint8_t kProgressGroup = 5;
  BoxQuizScene();
  ~BoxQuizScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  const std::vector<QuizBox*>& Boxes() const { return boxes_; }
  bool BoxesActive() const { return boxesActive_; }
  void SetBoxesActive(bool active) { boxesActive_ = active; }
  int HoveredValue() const { return hovered_; }
  std::uint16_t RightObject() const { return rightObject_; }
  std::uint16_t QuestionSound() const { return questionSound_; }
  std::uint16_t FollowUpSound() const { return followUpSound_; }
  MMArtistApplicator* AnswerPicture() const { return answerPicture_; }
  // The box of a table index; null when there is none.
  QuizBox* Box(int index) const;

 private:
  void LoadQuestionList();
  void NewQuestion();
  void ClearBoxes();
  void PlaceBoxes(const MMScriptRecord& places, const std::vector<int>& rows);
  void OnBoxClicked(int index);

  std::vector<QuizBox*> boxes_;
  std::uint16_t questionList_ = 0xFFFF;
  std::array<std::unique_ptr<RandomSequence>, kLevels> questionOrder_;
  std::uint16_t rightObject_ = 0xFFFF;
  std::uint16_t questionSound_ = 0xFFFF;
  std::uint16_t followUpSound_ = 0xFFFF;
  int hovered_ = -1;
  bool boxesActive_ = false;
  MMArtistApplicator* answerPicture_ = nullptr;
};
