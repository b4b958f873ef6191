/*
 * Writes a question-and-boxes quiz as pictures and records, and the scripted walk that plays one
 * question. The pictures go into the caller's list first, and a small set of offsets from the
 * first one then gives the records their picture ids. The scene record holds the shared pieces,
 * while separate records link levels to question lists, questions to objects, and levels to box
 * layouts. The walk clicks inside the areas given by the same layout constants, but its times are
 * fixed numbers.
 */
#include "demo/lumora/numbers/lumora_demo_box_quiz.h"

#include "datakit/classroom/classroom_records.h"
#include "datakit/framework/animation_record_builder.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"

namespace demo::lumora {

namespace dc = datakit::classroom;

namespace {

// A star that shows for a moment; with a data point, the game goes on at it.
void star_animation(datakit::ScriptRecordBuilder& record, std::uint16_t star, bool dataPoint) {
  // The builder is filled in order: the star's frame, the data command if there is one, then a
  // closing frame without a picture, which ends the star's showing. One data slot is enough for
  // command 0; without a command none is reserved.
  datakit::AnimationRecordBuilder animation(record);
  animation.layers(1).data_slots(dataPoint ? 1 : 0);
  animation.frame(1, 400)
      .layer(0, 300, BoxQuizLayout::kAnswerX + 10, BoxQuizLayout::kAnswerY - 50)
      .picture(star);
  if (dataPoint) animation.data_command(0);
  animation.frame(0, 400).layer(0, -1, 0, 0);
}

}  // namespace

void add_box_quiz_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  using L = BoxQuizLayout;
  // Taken before anything is appended, since the list already holds other pictures and the ids
  // below count from here.
  const int first = static_cast<int>(pictures.size());
  Canvas background(640, 480, L::kBackgroundIndex);
  background.rect(L::kAreaLeft, L::kAreaTop, L::kAreaRight, L::kAreaBottom, 26);
  background.text("Which one? Click here", 20, -1, L::kAreaTop + 30, 11);
  pictures.push_back(background.picture_spec(false));
  Canvas frame(L::kFrameSize, L::kFrameSize, L::kFrameIndex);
  // Leaves a border of six pixels around the inside colour.
  frame.rect(6, 6, L::kFrameSize - 6, L::kFrameSize - 6, L::kFrameInsideIndex);
  pictures.push_back(frame.picture_spec(false));
  // As large as the frame, so the cross covers a whole box when both are placed at the same
  // corner.
  Canvas mark(L::kFrameSize, L::kFrameSize, 0);
  // The squares reach three pixels each way, so i from 4 to 95 keeps them between 1 and 99 on the
  // 100-pixel canvas.
  for (int i = 4; i < L::kFrameSize - 4; ++i) {
    mark.rect(i - 3, i - 3, i + 3, i + 3, L::kMarkIndex);
    mark.rect(L::kFrameSize - i - 3, i - 3, L::kFrameSize - i + 3, i + 3, L::kMarkIndex);
  }
  pictures.push_back(mark.picture_spec(true));
  for (const std::uint8_t colour : L::kObjectIndex) {
    Canvas object(L::kObjectSize, L::kObjectSize, 0);
    object.circle(L::kObjectSize / 2, L::kObjectSize / 2, L::kObjectSize / 2 - 1, colour);
    pictures.push_back(object.picture_spec(true));
  }
  const auto picture = [&](int i) { return static_cast<std::int32_t>(picture_id(first + i)); };
  const std::int32_t voice = sound_id(kShortVoice);
  // Offsets in the order of the appending above; a picture put in between shifts every later one.
  // Object n is at 3 + n.
  constexpr int kBackground = 0, kFrame = 1, kMark = 2, kFirstObjectPicture = 3;

  auto& scene = script.record(L::kSceneRecord);
  dc::long_row(scene, 0, kTalkDefaultAnimation);  // asking
  dc::long_row(scene, 1, L::kWave);               // the presenter at the reveal
  dc::long_row(scene, 2, L::kReveal);
  dc::long_row(scene, 3, L::kRevealEnd);
  dc::long_row(scene, 4, kTalkDefaultAnimation);  // the first question's hint
  dc::long_row(scene, 5, voice);
  dc::long_row(scene, 6, picture(kFrame));
  dc::long_row(scene, 7, picture(kMark));
  dc::short_row(scene, 8, 300);
  dc::short_row(scene, 9, 310);
  dc::point_row(scene, 10, {L::kAnswerX, L::kAnswerY});
  dc::rect_row(scene, 11, L::kAreaLeft, L::kAreaTop, L::kAreaRight, L::kAreaBottom);
  dc::long_row(scene, 12, kTalkDefaultAnimation);
  dc::long_row(scene, 13, kTalkDefaultAnimation);
  dc::long_row(scene, 14, kTalkDefaultAnimation);
  dc::long_row(scene, 15, voice);
  // One row per level, with the same value for each.
  for (int level = 0; level < 3; ++level) dc::short_row(scene, 16, 1);
  for (int grade = 0; grade < 4; ++grade) dc::long_row(scene, 18, L::kGame);
  // Every turn adds a row to the same record, which ends up with four rows 0, one per grade.
  for (int grade = 0; grade < 4; ++grade)
    dc::long_row(script.record(L::kBackgroundRecord), 0, picture(kBackground));
  dc::script_item(script.record(L::kPresenterRecord), picture_id(kPresenterIdle),
                  {DemoLayout::kPresenterX, DemoLayout::kPresenterY}, 100);
  // The game's praise talks with the demo's talking figure.
  dc::long_row(script.record(L::kGame), 12, kTalkDefaultAnimation);

  // Question n asks for object n; the others are its wrong ones.
  for (int level = 0; level < 3; ++level) {
    // The row key is the level, and each level gets a list record of its own. The three lists hold
    // the same four questions, so the levels differ in their layouts and not in what is asked.
    dc::long_row(script.record(L::kQuestionLists), static_cast<std::int16_t>(level), L::kFirstList + level);
    for (int n = 0; n < L::kObjects; ++n)
      dc::long_row(script.record(L::kFirstList + level), 0, L::kFirstQuestion + n);
  }
  for (int n = 0; n < L::kObjects; ++n) {
    auto& question = script.record(L::kFirstQuestion + n);
    dc::long_row(question, 0, voice);
    dc::long_row(question, 1, L::kFirstObject + n);
    // Starting k at 1 leaves out the right object, and the remainder wraps round the end: question
    // 2 gets objects 3, 0 and 1 as its wrong ones.
    for (int k = 1; k < L::kObjects; ++k) dc::long_row(question, 2, L::kFirstObject + (n + k) % L::kObjects);
    auto& object = script.record(L::kFirstObject + n);
    dc::long_row(object, 0, picture(kFirstObjectPicture + n));
    dc::long_row(object, 8, voice);
  }
  // One row per level in level order: the first names the two-box layout, the other two the
  // three-box layout.
  for (int level = 0; level < 3; ++level)
    dc::long_row(script.record(L::kLayouts), 0, level == 0 ? L::kTwoBoxes : L::kThreeBoxes);
  for (int i = 0; i < 3; ++i) {
    const dc::Point at{static_cast<std::int16_t>(L::kPlaceX[i]), static_cast<std::int16_t>(L::kPlaceY[i])};
    // The two-box layout takes the first two places of the three-box one, so those boxes stand in
    // the same spots at every level.
    if (i < 2) dc::point_row(script.record(L::kTwoBoxes), 0, at);
    dc::point_row(script.record(L::kThreeBoxes), 0, at);
  }
  // The two records differ in the data point alone: the reveal has one for the game to go on at,
  // its end has none.
  star_animation(script.record(L::kReveal), picture_id(kCoverSecond), true);
  star_animation(script.record(L::kRevealEnd), picture_id(kCoverSecond), false);
  datakit::AnimationRecordBuilder(script.record(L::kWave))
      .layers(1)
      .frame(1, 300)
      .layer(0, 0, DemoLayout::kPresenterX, DemoLayout::kPresenterY)
      .picture(picture_id(kTalkShortA))
      .frame(0, 300)
      .layer(0, -1, 0, 0);
}

std::pair<std::string, std::string> box_quiz_tour() {
  using L = BoxQuizLayout;
  TourScript tour(
      "Sign a child in, ask the box quiz's question, click a wrong box and the right one, go home.");
  const auto click = TourScript::click;
  // The returned time is not used here. The times below are absolute, so if the sign-in grows
  // longer they have to be moved by hand.
  tour.sign_in_and_open_door('B', 13);
  tour.line(11400, click(320, 240), "cuts the door line short");
  // The middle of the question area across and 20 below its top: (310, 110), inside 180 to 440 and
  // 90 to 140.
  tour.line(14000, click((L::kAreaLeft + L::kAreaRight) / 2, L::kAreaTop + 20), "the question");
  tour.line(15500, "screenshot box-quiz");
  // Adding 50 to a corner gives the middle of a 100-pixel frame. Which box is right depends on how
  // the run deals the objects, so a change to the questions or layouts can swap these two clicks.
  tour.line(16000, click(L::kPlaceX[1] + 50, L::kPlaceY[1] + 50), "the box on the right: the wrong one");
  tour.line(16500, click(L::kPlaceX[0] + 50, L::kPlaceY[0] + 50), "the box on the left: the right one");
  tour.line(17200, "screenshot box-quiz-reveal");
  // The long gap after the screenshot leaves time for the reveal to play out before the walk goes
  // home.
  tour.line(26000, click(DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30), "home");
  tour.line(27000, click(320, 240), "cuts the goodbye short");
  tour.leave_from_hub(31000);
  tour.leaves_progress(5, 0, 1, 1, 1);
  return tour.named("13-box-quiz.script");
}

}  // namespace demo::lumora
