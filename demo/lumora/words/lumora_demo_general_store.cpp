/*
 * Builds the general store's pictures and script records for a game of spelling one word, AB, and
 * the scripted walk that spells it. add_general_store_data draws the pictures into a list of its
 * own, appends that list whole, and then writes records that refer to the pictures by their offset
 * in it. The button records and the walk's clicks both get their positions from
 * store_button_centre, so a moved button is still hit.
 */
#include "demo/lumora/words/lumora_demo_general_store.h"

#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_strings.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"

namespace demo::lumora {

namespace dc = datakit::classroom;

namespace {

constexpr std::uint16_t kGameRecord = 2877;
constexpr std::uint16_t kPresenterRecord = 2878;
constexpr std::uint16_t kMedalRecord = 2879;
constexpr std::uint16_t kStoreRecord = 2880;
constexpr std::uint16_t kItemListsRecord = 2884;
constexpr std::uint16_t kButtonsRecord = 2885;
constexpr std::uint16_t kLetterSoundsRecord = 2886;
constexpr std::uint16_t kLayoutsRecord = 2891;

// Offsets into the pictures added here, not indexes in the whole list. The lit letters take 3 to
// 28 and the dim ones 29 to 54, 55 pictures in all, so X, letter 23, is lit at 26 and dim at 52. A
// new picture goes before kFirstLit or after the dim block, with the count kept last.
enum Picture : int {
  kStore,
  kItemPicture,
  kLabel,
  kFirstLit,
  kFirstDim = kFirstLit + 26,
  kStorePictureCount = kFirstDim + 26
};

Canvas letter_button(char c, std::uint8_t fill) {
  using L = GeneralStoreLayout;
  Canvas button(L::kButtonSize, L::kButtonSize, 11);
  // The canvas starts filled with index 11, so the inset of 2 leaves a border in the same colour
  // as the letter.
  button.rect(2, 2, L::kButtonSize - 2, L::kButtonSize - 2, fill);
  button.text(std::string(1, c), 26, -1, 30, 11);
  return button;
}

}  // namespace

void add_general_store_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  using L = GeneralStoreLayout;
  // Must be read before the insert below, as the ids count from the old end of the list.
  const int first = static_cast<int>(pictures.size());
  // Sized up front so that each picture is stored by its enum value, whatever order they are drawn
  // in; an enum value without a drawing would leave an empty entry.
  std::vector<datakit::PictureSpec> added(kStorePictureCount);
  Canvas store(640, 480, kRoomIndex);
  store.rect(0, 400, 640, 480, 28);
  for (int shelf = 0; shelf < 2; ++shelf) store.rect(20, 110 + 100 * shelf, 260, 118 + 100 * shelf, 28);
  store.text("The general store", 24, -1, 96, 11);
  added[kStore] = store.picture_spec(false);
  // The item: an apple and a banana in a basket.
  Canvas item(140, 90, 0);
  item.rect(10, 50, 130, 88, 28);
  item.circle(45, 42, 18, 27);
  item.rect(70, 30, 120, 46, 26);
  added[kItemPicture] = item.picture_spec(true);
  Canvas label(L::kLabelW, L::kLabelH, 11);
  label.rect(3, 3, L::kLabelW - 3, L::kLabelH - 3, L::kLabelIndex);
  added[kLabel] = label.picture_spec(false);
  for (int n = 0; n < 26; ++n) {
    const char c = static_cast<char>('A' + n);
    added[static_cast<std::size_t>(kFirstLit + n)] = letter_button(c, L::kLitIndex).picture_spec(false);
    added[static_cast<std::size_t>(kFirstDim + n)] = letter_button(c, L::kDimIndex).picture_spec(false);
  }
  pictures.insert(pictures.end(), added.begin(), added.end());
  const auto picture = [&](int i) { return static_cast<std::int32_t>(picture_id(first + i)); };
  const std::int32_t voice = sound_id(kShortVoice);

  const std::int16_t nameText = add_title_string(script, "AB");
  auto& itemRecord = script.record(L::kItem);
  dc::long_row(itemRecord, 0, picture(kItemPicture));
  dc::short_row(itemRecord, 1, nameText);
  dc::long_row(itemRecord, 8, voice);
  // Each level has an item list of its own, but all three hold the same item and share one layout,
  // so the word is AB at every level.
  for (int level = 0; level < 3; ++level) {
    dc::long_row(script.record(kItemListsRecord), 0, L::kItemLists + level);
    dc::long_row(script.record(L::kItemLists + level), 0, L::kItem);
    dc::long_row(script.record(kLayoutsRecord), 0, L::kWordLayout);
  }
  auto& layout = script.record(L::kWordLayout);
  // Eight letter places, 24 apart, from the label's left edge to 168 right of it; AB has only two
  // letters.
  for (int slot = 0; slot < 8; ++slot)
    dc::point_row(layout, 0, {static_cast<std::int16_t>(L::kLabelX + 24 * slot), L::kLetterY});
  dc::long_row(layout, 1, L::kLabels);
  dc::point_row(layout, 2, {L::kLabelX, L::kLabelY});
  dc::long_row(script.record(L::kLabels), 0, picture(kLabel));

  auto& store_record = script.record(kStoreRecord);
  dc::long_row(store_record, 0, picture(kStore));
  dc::point_row(store_record, 1, {0, 0});
  dc::point_row(store_record, 2, {L::kItemX, L::kItemY});
  for (int key = 3; key <= 10; ++key) dc::long_row(store_record, static_cast<std::int16_t>(key), voice);

  auto& buttons = script.record(kButtonsRecord);
  auto& sounds = script.record(kLetterSoundsRecord);
  // Rows are added letter by letter, so the nth row under a key belongs to the nth letter. Centres
  // become top-left corners by taking off half the button size. The letter is a capital in the
  // buttons record and small in the sounds record.
  for (int n = 0; n < 26; ++n) {
    const auto [x, y] = store_button_centre(static_cast<char>('A' + n));
    dc::point_row(buttons, 0,
                  {static_cast<std::int16_t>(x - L::kButtonSize / 2),
                   static_cast<std::int16_t>(y - L::kButtonSize / 2)});
    buttons.tagged(1).text_at(2, std::string(1, static_cast<char>('A' + n)));
    dc::long_row(buttons, 3, picture(kFirstDim + n));
    dc::long_row(buttons, 4, picture(kFirstLit + n));
    sounds.tagged(1).text_at(2, std::string(1, static_cast<char>('a' + n)));
    dc::long_row(sounds, 0, voice);
  }
  for (int level = 0; level < 3; ++level) dc::short_row(script.record(kMedalRecord), 1, 3);
  dc::script_item(script.record(kPresenterRecord), picture_id(kPresenterIdle),
                  {DemoLayout::kPresenterX, DemoLayout::kPresenterY}, 100);
  script.record(kGameRecord);
}

std::pair<std::string, std::string> general_store_tour() {
  TourScript tour(
      "Sign a child in, spell AB at the general store (a wrong letter first), go home and leave.");
  const auto button = [](char c) {
    const auto [x, y] = store_button_centre(c);
    return TourScript::click(x, y);
  };
  tour.sign_in_and_open_door('S', 4);
  // X is not in AB, so this click shows the wrong answer before A and B are clicked in the word's
  // order.
  tour.line(14000, button('X'), "X: wrong, its button dims");
  tour.line(14200, "screenshot general-store");
  tour.line(14500, button('A'), "A: uncovered");
  tour.line(15500, button('B'), "B: the word is spelled");
  tour.line(15700, "screenshot general-store-spelled");
  tour.line(20000, TourScript::click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  tour.leave_from_hub(24000);
  tour.leaves_progress(3, 0, 2, 1, 1);
  return tour.named("04-general-store.script");
}

}  // namespace demo::lumora
