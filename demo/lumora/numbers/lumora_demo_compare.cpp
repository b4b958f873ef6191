/*
 * Writes the data of the comparing game and a walk that plays it. Four plain pictures are appended
 * first, and the records then refer to them by offset from the list's earlier length. One activity
 * record is the root: its rows lead to the kinds, places, buttons, level sizes, sets and talk,
 * which are filled in afterwards, so an id can be named before its record has rows. The walk
 * repeats the placing of the buttons to find where to click.
 */
#include "demo/lumora/numbers/lumora_demo_compare.h"

#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"

namespace demo::lumora {

namespace dc = datakit::classroom;

void add_compare_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  using L = CompareLayout;
  const int first = static_cast<int>(pictures.size());
  // The offsets used below are fixed by this order: 0 and 1 are the items of the two kinds, 2 the
  // button that both groups share, 3 the background.
  pictures.push_back(solid_picture(L::kItemSize, L::kItemSize, L::kFirstKindIndex));
  pictures.push_back(solid_picture(L::kItemSize, L::kItemSize, L::kSecondKindIndex));
  pictures.push_back(solid_picture(L::kButtonW, L::kButtonH, L::kButtonIndex));
  pictures.push_back(solid_picture(640, 480, L::kBackgroundIndex));
  const auto picture = [&](int i) { return static_cast<std::int32_t>(picture_id(first + i)); };
  const std::int32_t voice = sound_id(kShortVoice);

  // Most rows hold the id of another record, but row 4 holds a picture, row 6 a sound and row 11 a
  // plain number. No row is written for key 5.
  auto& activity = script.record(L::kActivityRecord);
  dc::long_row(activity, 0, L::kKinds);
  dc::long_row(activity, 1, L::kFirstPlaces);
  dc::long_row(activity, 2, L::kSecondPlaces);
  dc::long_row(activity, 3, L::kMixedPlaces);
  dc::long_row(activity, 4, picture(3));
  dc::long_row(activity, 6, voice);
  dc::long_row(activity, 7, L::kGame);
  dc::long_row(activity, 8, L::kFirstButton);
  dc::long_row(activity, 9, L::kSecondButton);
  dc::long_row(activity, 10, L::kLevelSizes);
  dc::short_row(activity, 11, 3);
  dc::long_row(activity, 12, L::kSets);
  dc::long_row(activity, 13, L::kTalk);

  // Both kinds go under key 0, so the order of these two lines is their order in the list.
  dc::long_row(script.record(L::kKinds), 0, L::kFirstKind);
  dc::long_row(script.record(L::kKinds), 0, L::kSecondKind);
  for (const auto& [kind, index] : {std::pair{L::kFirstKind, 0}, std::pair{L::kSecondKind, 1}}) {
    dc::long_row(script.record(kind), 0, picture(index));
    dc::long_row(script.record(kind), 8, voice);
  }
  // The slots stand at y 110, 170 and 230; the last item, 40 high, ends at 270, clear of the
  // buttons at 320. The mixed list takes both columns in each pass and so alternates left and
  // right, six places in all.
  for (int i = 0; i < 3; ++i) {
    const auto y = static_cast<std::int16_t>(L::kSlotY + L::kSlotStep * i);
    dc::point_row(script.record(L::kFirstPlaces), 0, {L::kFirstX, y});
    dc::point_row(script.record(L::kSecondPlaces), 0, {L::kSecondX, y});
    dc::point_row(script.record(L::kMixedPlaces), 0, {L::kFirstX, y});
    dc::point_row(script.record(L::kMixedPlaces), 0, {L::kSecondX, y});
  }
  script.record(L::kGame);
  for (const auto& [button, x] :
       {std::pair{L::kFirstButton, L::kFirstX}, std::pair{L::kSecondButton, L::kSecondX}}) {
    dc::long_row(script.record(button), 0, picture(2));
    // A button is 80 wide and an item 40, so starting 20 further left centres it under its column:
    // 130 + 40 and 150 + 20 both give 170.
    dc::point_row(script.record(button), 1, {static_cast<std::int16_t>(x - 20), L::kButtonY});
    dc::short_row(script.record(button), 2, 500);
  }
  // One row per level, in order: two slots a group at first, then three.
  for (const std::int16_t slots : {2, 3, 3}) dc::short_row(script.record(L::kLevelSizes), 0, slots);
  // The set is reached in steps: the list names the set, row 0 of the set its main kind, and row 1
  // a further list that holds the other kind.
  dc::long_row(script.record(L::kSets), 0, L::kSet);
  dc::long_row(script.record(L::kSet), 0, L::kFirstKind);
  dc::long_row(script.record(L::kSet), 1, L::kOtherKinds);
  dc::long_row(script.record(L::kOtherKinds), 0, L::kSecondKind);
  auto& talk = script.record(L::kTalk);
  dc::long_row(talk, 0, voice);
  dc::long_row(talk, 1, voice);
  dc::long_row(talk, 2, L::kPraise);
  // Two equal rows under one key give the praise two entries with the same sound.
  dc::long_row(script.record(L::kPraise), 2, voice);
  dc::long_row(script.record(L::kPraise), 2, voice);
  dc::point_row(script.record(L::kPresenterRecord), 1, {560, 20});
}

std::pair<std::string, std::string> compare_tour() {
  using L = CompareLayout;
  TourScript tour("Sign a child in, compare the groups (the wrong one first), go home and leave.");
  // The 20 has to match the shift in the button records above. Group 0 is clicked at (170, 340),
  // group 1 at (450, 340).
  const auto button = [](int group) {
    return TourScript::click((group == 0 ? L::kFirstX : L::kSecondX) - 20 + L::kButtonW / 2,
                             L::kButtonY + L::kButtonH / 2);
  };
  tour.sign_in_and_open_door('G', 6);
  tour.line(11400, TourScript::click(320, 240), "cuts the door line short");
  // The question and the groups come from the clock at the door; in this walk the first group is the answer.
  tour.line(17500, button(1), "the group that is not asked for");
  // Right only while the clock picks the same question; a walk that reaches the door at another
  // time may need the two groups swapped.
  tour.line(18500, button(0), "the group asked for");
  tour.line(26000, TourScript::click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  tour.leave_from_hub(31000);
  tour.leaves_progress(0, 0, 1, 1, 1);
  return tour.named("06-compare.script");
}

}  // namespace demo::lumora
