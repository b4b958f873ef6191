/*
 * Writes the pictures and records of the sums activity, and a walk that answers one sum. The data
 * function appends nine plain pictures, then fills an activity record whose rows name the other
 * records by number: levels, boxes, item layouts, label and button places, talk animations and
 * words. Because these links are numbers, a record may be named before its own rows are written,
 * as the talk animation is. The walk reuses the button places of the layout, but its times are
 * fixed and its answer depends on the sum that comes up.
 */
#include "demo/lumora/numbers/lumora_demo_kindergarten.h"

#include "classroom/numbers/kindergarten/kindergarten_records.h"
#include "datakit/framework/animation_record_builder.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/shell/lumora_demo_activity.h"

namespace demo::lumora {

namespace dc = datakit::classroom;

// Adds four frames of 200, numbered from 1, that alternate the two talk pictures as A, B, A, B and
// so add up to the 800 ms. It writes into the record it is given, so each record that needs the
// animation gets its own call.
void short_talk(datakit::ScriptRecordBuilder& record) {
  datakit::AnimationRecordBuilder a(record);
  a.layers(1);
  for (std::int16_t i = 0; i < 4; ++i)
    a.frame(static_cast<std::int16_t>(i + 1), 200)
        .layer(0, 0, 291, 193)
        .picture(picture_id(i % 2 == 0 ? kTalkShortA : kTalkShortB));
}

void add_kindergarten_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  using L = KindergartenLayout;
  using namespace kindergarten;
  const int first = static_cast<int>(pictures.size());
  pictures.push_back(solid_picture(L::kBoxW, L::kBoxH, L::kBoxIndex));
  pictures.push_back(solid_picture(L::kBoxW, L::kBoxH, L::kLitBoxIndex));
  pictures.push_back(solid_picture(L::kItemSize, L::kItemSize, L::kItemIndex));
  pictures.push_back(solid_picture(L::kItemSize, L::kItemSize, L::kOtherItemIndex));
  pictures.push_back(solid_picture(L::kItemSize, L::kItemSize, L::kShadowIndex));
  pictures.push_back(solid_picture(L::kButtonW, L::kButtonH, L::kButtonIndex));
  pictures.push_back(solid_picture(L::kButtonW, L::kButtonH, L::kWrongButtonIndex));
  pictures.push_back(solid_picture(40, 40, L::kSignIndex));
  pictures.push_back(solid_picture(640, 480, L::kBackgroundIndex));
  // Turns a place in the push order above into a picture id: 0 and 1 are the box and its lit form,
  // 2 and 3 the items, 4 the shadow, 5 and 6 the button and its wrong form, 7 the sign, 8 the
  // background. A picture inserted among them shifts the numbers used below.
  const auto picture = [&](int i) { return static_cast<std::int32_t>(picture_id(first + i)); };
  const std::int32_t voice = sound_id(kShortVoice);

  auto& activity = script.record(kActivityRecord);
  dc::long_row(activity, kMoveSound, voice);
  dc::long_row(activity, kBackground, picture(8));
  // Two similar names meet here: the bare kGame is a row of the activity record, while L::kGame is
  // the number of the record that the row points to. The same holds for the other pairs below.
  dc::long_row(activity, kGame, L::kGame);
  dc::long_row(activity, kLevelTable, L::kLevelTable);
  dc::long_row(activity, kFirstBox, L::kFirstBox);
  dc::long_row(activity, kSecondBox, L::kSecondBox);
  dc::point_row(activity, kShadowOffset, {-4, -4});
  dc::long_row(activity, kShadowPicture, picture(4));
  dc::long_row(activity, kItemPictures, L::kItemList);
  dc::long_row(activity, kFirstLayouts, L::kFirstLayouts);
  dc::long_row(activity, kSecondLayouts, L::kSecondLayouts);
  dc::long_row(activity, kSignPicture, picture(7));
  dc::point_row(activity, kSignPoint, {245, 165});
  dc::long_row(activity, kLabelPositions, L::kLabelPlaces);
  dc::long_row(activity, kAnswerButton, L::kAnswerButton);
  dc::long_row(activity, kThreeButtonPlaces, L::kThreePlaces);
  dc::long_row(activity, kFourButtonPlaces, L::kFourPlaces);
  dc::long_row(activity, kPresenter, L::kPresenter);
  dc::long_row(activity, kTalkAnimations, L::kTalks);
  dc::long_row(activity, kAdditionWords, L::kAdditionWords);
  dc::long_row(activity, kSubtractionWords, L::kSubtractionWords);

  // The game record: a hint, one for subtractions past the first level, and a wrong-answer remark.
  dc::long_row(script.record(L::kGame), 9, L::kTalkAnimation);
  dc::long_row(script.record(L::kGame), 9, L::kSubtractionHint);
  short_talk(script.record(L::kSubtractionHint));
  dc::long_row(script.record(L::kGame), kWrongAnimationRow, L::kTalkAnimation);
  // The level tests give additions 1, 0, 1 and subtractions 0, 1, 1, so level 2 has both kinds.
  // The table receives the level records in order, 3802 to 3804.
  for (int level = 0; level < 3; ++level) {
    const auto id = static_cast<std::uint16_t>(L::kLevelFirst + level);
    dc::long_row(script.record(L::kLevelTable), 0, id);
    auto& record = script.record(id);
    dc::short_row(record, kLargestNumber, static_cast<std::int16_t>(L::kLargestNumber[level]));
    dc::short_row(record, kButtonCount, static_cast<std::int16_t>(L::kButtons[level]));
    dc::short_row(record, kAdditions, level != 1 ? 1 : 0);
    dc::short_row(record, kSubtractions, level != 0 ? 1 : 0);
  }
  for (const auto& [box, x] :
       {std::pair{L::kFirstBox, L::kFirstBoxX}, std::pair{L::kSecondBox, L::kSecondBoxX}}) {
    dc::point_row(script.record(box), kBoxPosition, {static_cast<std::int16_t>(x), L::kBoxY});
    dc::long_row(script.record(box), kBoxPicture, picture(0));
    dc::long_row(script.record(box), kBoxLitPicture, picture(1));
  }
  dc::long_row(script.record(L::kItemList), 0, picture(2));
  dc::long_row(script.record(L::kItemList), 0, picture(3));
  // Layouts for every group size 1..5, in the box the group belongs to.
  for (int size = 1; size <= 5; ++size) {
    for (const auto& [list, firstLayout, x] :
         {std::tuple{L::kFirstLayouts, L::kFirstLayoutFirst, L::kFirstBoxX},
          std::tuple{L::kSecondLayouts, L::kSecondLayoutFirst, L::kSecondBoxX}}) {
      // Size 1 takes the first number of its range and size 5 the last, 3814 or 3819. A sixth size
      // would make the first box's layouts run into the second's at 3815.
      const auto id = static_cast<std::uint16_t>(firstLayout + size - 1);
      dc::long_row(script.record(list), 0, id);
      // Three items fill a row before the next begins. In the first box, size 5 gives (60, 130),
      // (115, 130), (170, 130), then (60, 185) and (115, 185).
      for (int i = 0; i < size; ++i)
        dc::point_row(script.record(id), 0,
                      {static_cast<std::int16_t>(x + L::kItemX + L::kItemStep * (i % 3)),
                       static_cast<std::int16_t>(L::kBoxY + L::kItemY + L::kItemStep * (i / 3))});
    }
  }
  auto& places = script.record(L::kLabelPlaces);
  // Lists the row numbers in reading order, so that the index can set the position on screen: x
  // runs 150, 200, 250, 300, 350 whatever the row constants are.
  const std::int16_t order[5] = {kFirstNumberAt, kSignAt, kSecondNumberAt, kEqualsAt, kAnswerAt};
  for (int place = 0; place < 5; ++place)
    dc::point_row(places, order[place],
                  {static_cast<std::int16_t>(L::kSentenceX + L::kSentenceStep * place), L::kSentenceY});
  auto& button = script.record(L::kAnswerButton);
  dc::long_row(button, 0, picture(5));
  dc::short_row(button, 1, 500);
  dc::long_row(button, 5, picture(6));
  dc::short_row(script.record(kSentenceLabelRecord), 1, 500);
  for (const dc::Point& at : L::kThreeAt) dc::point_row(script.record(L::kThreePlaces), 0, at);
  for (const dc::Point& at : L::kFourAt) dc::point_row(script.record(L::kFourPlaces), 0, at);
  // Idle where he talks, between the boxes.
  dc::script_item(script.record(L::kPresenter), picture_id(kPresenterIdle),
                  {DemoLayout::kPresenterX, DemoLayout::kPresenterY}, 100);

  // Sounds: spoken numbers 0..20, one praise phrase, the words of each sentence kind.
  add_number_sounds(script, voice);
  dc::long_row(script.record(kPraiseRecord), 1, L::kPraiseList);
  dc::long_row(script.record(L::kPraiseList), 0, voice);
  for (const std::uint16_t words : {L::kAdditionWords, L::kSubtractionWords}) {
    dc::long_row(script.record(words), kOperationWord, voice);
    dc::long_row(script.record(words), kEqualsWord, voice);
  }
  // Rows 0 to 5 share one animation record, which is filled once after the loop; filling it inside
  // would add its frames six times.
  for (std::int16_t k = 0; k <= 5; ++k) dc::long_row(script.record(L::kTalks), k, L::kTalkAnimation);
  short_talk(script.record(L::kTalkAnimation));
}

std::pair<std::string, std::string> kindergarten_tour() {
  using L = KindergartenLayout;
  TourScript tour("Sign a child in, answer a sum (a wrong button first), go home and leave.");
  // Gives the middle of a button, (90, 400) for place 0 and (290, 400) for place 2. It reads the
  // three-button places, so it suits levels 0 and 1 but not level 2 with its four buttons.
  const auto button = [](int place) {
    return TourScript::click(L::kThreeAt[place].x + L::kButtonW / 2, L::kThreeAt[place].y + L::kButtonH / 2);
  };
  // The returned door time is not used here; the times below are absolute. If signing in takes
  // longer, they have to be moved by hand, and the sum may change with the clock.
  tour.sign_in_and_open_door('K', 8);
  tour.line(11400, TourScript::click(320, 240), "cuts the door line short");
  // The sum comes from the clock at the door; in this walk it is 2 + 1, with 3 on the third button.
  tour.line(20000, button(0), "a wrong number: its button is marked");
  tour.line(21000, button(2), "the sum: the sentence is spoken");
  tour.line(29000, TourScript::click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  tour.leave_from_hub(34000);
  tour.leaves_progress(2, 0, 1, 1, 1);
  return tour.named("08-kindergarten.script");
}

}  // namespace demo::lumora
