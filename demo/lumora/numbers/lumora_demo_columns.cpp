/*
 * Appends the pictures of the column sums to the shared picture list, then writes script records
 * that name those pictures by their offset from where the list ended on entry. Records refer to
 * one another by id: levels to problems, digits to glyph lists, talk entries to animations.
 * Because offsets are plain numbers, the order of the appends and the offsets used in the records
 * have to change together. The walk at the end plays one sum and works out its clicks from the
 * same layout constants as the button records, so a moved button takes its click along.
 */
#include "demo/lumora/numbers/lumora_demo_columns.h"

#include <string>

#include "datakit/classroom/classroom_records.h"
#include "datakit/framework/animation_record_builder.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"

namespace demo::lumora {

namespace dc = datakit::classroom;
using L = ColumnLayout;

namespace {

// The text's y scales with the height, so one function serves both sizes: 40 - 40 / 6 = 34 for the
// large digits, 20 - 20 / 6 = 17 for the small ones.
datakit::PictureSpec glyph(int w, int h, const std::string& words, int size) {
  Canvas canvas(w, h, 0);
  canvas.text(words, size, -1, h - h / 6, L::kDigitIndex);
  return canvas.picture_spec(true);
}

datakit::PictureSpec button(std::uint8_t fill, int value) {
  Canvas canvas(L::kButtonW, L::kButtonH, fill);
  canvas.text(std::to_string(value), 24, -1, L::kButtonH / 2 + 9, 11);
  return canvas.picture_spec(false);
}

// Row 0, the answer, stands at y 250; the rows above it lose 10 more than their steps, which makes
// room for the line at 240. Row 1 is at 250 - 10 - 45 = 195, row 4 at 60. Places 0, 1 and 2 are at
// x 150, 190 and 230.
dc::Point place_at(int row, int place) {
  const int y = row == 0 ? L::kRowZeroY : L::kRowZeroY - 10 - L::kRowStep * row;
  return {static_cast<std::int16_t>(L::kPlaceX + L::kPlaceStep * place), static_cast<std::int16_t>(y)};
}

// Rows 0 and 1 take the two numbers in reading order, so a difference needs the larger one first.
// A negative c means there is no third addend and leaves row 4 out altogether; a c of 0 would
// still be written.
void problem(datakit::ScriptFileWriter& script, std::uint16_t id, std::int16_t a, std::int16_t b,
             bool addition, std::int16_t c = -1) {
  auto& record = script.record(id);
  dc::short_row(record, 0, a);
  dc::short_row(record, 1, b);
  dc::short_row(record, 2, 1);
  dc::short_row(record, 3, addition ? 1 : 0);
  if (c >= 0) dc::short_row(record, 4, c);
}

}  // namespace

void add_column_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  // Taken before the first append; taken later, it would shift each picture the records name.
  const int first = static_cast<int>(pictures.size());
  const auto picture = [&](int i) { return static_cast<std::int32_t>(picture_id(first + i)); };
  // 0..9 digits, 10..19 small digits, 20 line, 21 minus, 22 plus, 23 cross-out, 24..53 buttons, 54..83 wrong
  // buttons, 84 background, 85 figure, 86 figure while the board is written.
  for (int v = 0; v < 10; ++v) pictures.push_back(glyph(L::kDigitW, L::kDigitH, std::to_string(v), 30));
  // The small digits follow the large ones in the same order, so 10 + v is the small form of v.
  for (int v = 0; v < 10; ++v) pictures.push_back(glyph(L::kCarryW, L::kCarryH, std::to_string(v), 14));
  // 3 x 40 + 40 = 160 wide: starting one step left of the hundreds, at x 110, it runs to 270, past
  // the ones digit that ends at 260.
  pictures.push_back(solid_picture(3 * L::kPlaceStep + 40, 4, L::kDigitIndex));
  {
    Canvas minus(24, 24, 0);
    minus.rect(2, 10, 22, 14, L::kDigitIndex);
    pictures.push_back(minus.picture_spec(true));
    Canvas plus(24, 24, 0);
    plus.rect(2, 10, 22, 14, L::kDigitIndex);
    plus.rect(10, 2, 14, 22, L::kDigitIndex);
    pictures.push_back(plus.picture_spec(true));
    // A slanted stroke built from strips one pixel high and three wide. The start moves right with
    // y in whole-number division: at y 20 it is 20 x 30 / 40 = 15, half the width at half the
    // height.
    Canvas cross(L::kDigitW, L::kDigitH, 0);
    for (int y = 0; y < L::kDigitH; ++y)
      cross.rect(y * L::kDigitW / L::kDigitH, y, y * L::kDigitW / L::kDigitH + 3, y + 1, 25);
    pictures.push_back(cross.picture_spec(true));
  }
  // Both runs cover 0 to 29, so the wrong form of a button lies 30 pictures after its plain one: 7
  // is picture 31 and its wrong form 61.
  for (int v = 0; v < 30; ++v) pictures.push_back(button(L::kButtonIndex, v));
  for (int v = 0; v < 30; ++v) pictures.push_back(button(L::kWrongIndex, v));
  pictures.push_back(solid_picture(640, 480, L::kBoardIndex));
  pictures.push_back(solid_picture(50, 110, 23));
  pictures.push_back(solid_picture(50, 110, kCoverIndex));
  const std::int32_t voice = sound_id(kShortVoice);

  auto& scene = script.record(L::kSceneRecord);
  dc::long_row(scene, 1, L::kBackground);
  dc::long_row(scene, 2, L::kFigureAfter);
  dc::long_row(scene, 3, L::kFigureAtEnter);
  // One step left of the hundreds, at (110, 203). The 8 added to the row's y centres a sign 24
  // high beside digits 40 high.
  dc::point_row(scene, 4,
                {static_cast<std::int16_t>(L::kPlaceX - L::kPlaceStep),
                 static_cast<std::int16_t>(place_at(1, 0).y + 8)});
  dc::point_row(scene, 5, {static_cast<std::int16_t>(L::kPlaceX - L::kPlaceStep), L::kLineY});
  // The two-place board: tens and ones of the three-place board's places 1 and 2.
  dc::point_row(scene, 6,
                {static_cast<std::int16_t>(L::kPlaceX), static_cast<std::int16_t>(place_at(1, 0).y + 8)});
  dc::point_row(scene, 7, {static_cast<std::int16_t>(L::kPlaceX), L::kLineY});
  // The keys do not follow the order of the rows, so the pairs spell it out: 10 is row 3, 11 is
  // row 1, 12 is row 2 and 13 the answer row. Both places go under the same key, tens before ones,
  // and row 4 has no key here.
  for (const auto& [key, row] : {std::pair{10, 3}, std::pair{11, 1}, std::pair{12, 2}, std::pair{13, 0}})
    for (int place = 1; place < 3; ++place)
      dc::point_row(scene, static_cast<std::int16_t>(key), place_at(row, place));
  // Here the keys do run with the rows, but backwards: the answer row 0 gets 18 and the top row 4
  // gets 14, with hundreds, tens and ones in turn under each.
  for (int row = 0; row < 5; ++row)
    for (int place = 0; place < 3; ++place)
      dc::point_row(scene, static_cast<std::int16_t>(18 - row), place_at(row, place));
  dc::long_row(scene, 19, L::kColourScheme);
  auto& colours = script.record(L::kColourScheme);
  dc::short_row(colours, 0, 11);
  dc::short_row(colours, 1, 11);
  dc::short_row(colours, 2, 11);
  dc::short_row(colours, 3, L::kHighlightIndex);
  for (const auto& [id, pic, x] : {std::tuple{L::kBackground, 84, 0}, std::tuple{L::kFigureAtEnter, 85, 20},
                                   std::tuple{L::kFigureAfter, 85, 20}}) {
    // An x of 0 doubles as the mark of the background: it selects the corner (0, 0) and the value
    // 1, while the figures get y 180 and the value 80. A figure moved to x 0 would therefore be
    // written as a background.
    auto& record = script.record(id);
    dc::long_row(record, 0, picture(pic));
    dc::point_row(record, 1, {static_cast<std::int16_t>(x), static_cast<std::int16_t>(x == 0 ? 0 : 180)});
    dc::short_row(record, 2, static_cast<std::int16_t>(x == 0 ? 1 : 80));
  }

  // Two levels of lists: this record names ten glyph records in digit order, and each of those
  // holds five rows of three pictures, one per place. The three are alike because the digits have
  // one colour. For 7, rows 0 to 3 hold picture 7 and row 4 the small picture 17.
  auto& digits = script.record(L::kDigitGlyphs);
  auto& rowGlyphs = script.record(L::kRowGlyphs);
  for (int v = 0; v < 10; ++v) {
    const auto id = static_cast<std::uint16_t>(L::kFirstGlyph + v);
    dc::long_row(digits, 0, id);
    auto& glyphs = script.record(id);
    for (int row = 0; row < 5; ++row)
      for (int place = 0; place < 3; ++place)
        dc::long_row(glyphs, static_cast<std::int16_t>(row), picture(row == 4 ? 10 + v : v));
  }
  for (const std::int16_t key : {0, 3, 4})
    for (int v = 0; v < 10; ++v) dc::long_row(rowGlyphs, key, picture(v));
  // Key 1 takes small digits and stops at 8, pictures 10 to 18, whereas the other digit keys run
  // to 9.
  for (int v = 0; v < 9; ++v) dc::long_row(rowGlyphs, 1, picture(10 + v));
  // Both records receive the line, the minus and the plus in this order.
  for (const int sign : {20, 21, 22}) {
    dc::long_row(rowGlyphs, 2, picture(sign));
    dc::long_row(script.record(L::kSigns), 0, picture(sign));
  }
  dc::long_row(script.record(L::kCrossOut), 1, picture(23));
  for (int v = 0; v < 30; ++v) {
    dc::long_row(script.record(L::kButtonPictures), static_cast<std::int16_t>(v), picture(24 + v));
    dc::long_row(script.record(L::kWrongPictures), static_cast<std::int16_t>(v), picture(54 + v));
  }
  // Three buttons start at x 180 and four at 140. With a step of 80 and a width of 60 they span
  // 180 to 400 and 140 to 440, so both rows are centred on x 290.
  for (int i = 0; i < 3; ++i)
    dc::point_row(script.record(L::kThreeButtons), 0,
                  {static_cast<std::int16_t>(L::kThreeButtonX + L::kButtonStep * i), L::kButtonY});
  for (int i = 0; i < 4; ++i)
    dc::point_row(script.record(L::kFourButtons), 0,
                  {static_cast<std::int16_t>(L::kFourButtonX + L::kButtonStep * i), L::kButtonY});

  auto& talk = script.record(L::kColumnTalk);
  for (const std::int16_t key : {13, 14})
    for (int c = 0; c < 3; ++c) dc::long_row(talk, key, L::kPromptAnimation);
  dc::long_row(talk, 2, L::kPromptAnimation);
  dc::long_row(talk, 3, L::kPromptAnimation);
  // The prompts: the presenter's mouth moves a few times, then the animation ends.
  datakit::AnimationRecordBuilder prompt(script.record(L::kPromptAnimation));
  prompt.layers(1);
  for (std::int16_t i = 0; i < 4; ++i)
    prompt.frame(static_cast<std::int16_t>(i + 1), 150)
        .layer(0, 0, 291, 193)
        .picture(picture_id(i % 2 == 0 ? kTalkShortA : kTalkShortB));
  // Wiping and writing: the figure steps to the board; the board is cleared or written at the data point.
  for (const auto& [record, animation] :
       {std::pair{L::kWipeRecord, L::kWipeAnimation}, std::pair{L::kWriteRecord, L::kWriteAnimation}}) {
    dc::long_row(script.record(record), 0, animation);
    datakit::AnimationRecordBuilder board(script.record(animation));
    // Both animations have the same three frames. The data command is chained ahead of frame 3,
    // after the figure has moved from x 20 to 40; frame 3 repeats the picture and place of frame
    // 2, so the figure stays at the board.
    board.layers(1).data_slots(1);
    board.frame(1, 250).layer(0, 0, 20, 180).picture(static_cast<std::uint16_t>(picture(86)));
    board.frame(2, 250).layer(0, 0, 40, 180).picture(static_cast<std::uint16_t>(picture(86)));
    board.data_command(0).frame(3, 250).layer(0, 0, 40, 180).picture(static_cast<std::uint16_t>(picture(86)));
  }
  dc::long_row(script.record(L::kCarryTalk), 0, voice);
  dc::long_row(script.record(L::kCarryTalk), 1, voice);
  dc::long_row(script.record(L::kLeadingZero), 0, L::kPromptAnimation);
  // Asking for the record is enough to have it in the script, here without rows.
  script.record(L::kGame);
  dc::point_row(script.record(L::kPresenterRecord), 1, {560, 20});

  // The problems differ in what they ask of the board: 3 + 4 = 7 carries nothing, 47 + 38 = 85
  // carries one, 52 - 27 = 25 borrows, 95 + 17 = 112 grows into the hundreds, 15 - 12 = 3 leaves a
  // zero in the tens, 512 - 47 = 465 borrows twice, and 19 + 9 + 9 = 37 carries a two.
  problem(script, L::kThreePlusFour, 3, 4, true);
  problem(script, L::kCarrySum, 47, 38, true);
  problem(script, L::kBorrowDifference, 52, 27, false);
  problem(script, L::kTwoColumnSum, 95, 17, true);
  problem(script, L::kLeadingZeroDifference, 15, 12, false);
  problem(script, L::kThreeDigitDifference, 512, 47, false);
  problem(script, L::kThreeAddends, 19, 9, true, 9);
  // With a single problem at this level, the walk below can count on meeting 3 + 4.
  dc::long_row(script.record(L::kFirstLevel), 0, L::kThreePlusFour);
  for (const std::uint16_t id :
       {L::kCarrySum, L::kBorrowDifference, L::kTwoColumnSum, L::kLeadingZeroDifference})
    dc::long_row(script.record(L::kSecondLevel), 0, id);
  for (const std::uint16_t id : {L::kThreeDigitDifference, L::kThreeAddends})
    dc::long_row(script.record(L::kThirdLevel), 0, id);
}

std::pair<std::string, std::string> column_tour() {
  TourScript tour("Sign a child in, answer 3 + 4 wrong once and then right, go home and leave.");
  tour.sign_in_and_open_door('D', 18);
  // Clicks the middle of a slot, not a number: slot 1 is at (180 + 80 + 30, 380 + 22) = (290,
  // 402). If the buttons came in another order, the same clicks would give other answers.
  const auto button = [](int slot) {
    return TourScript::click(L::kThreeButtonX + L::kButtonStep * slot + L::kButtonW / 2,
                             L::kButtonY + L::kButtonH / 2);
  };
  // The buttons of 3 + 4 come in the order the title's clock seeds: 3, 7, 1 on this walk.
  tour.line(16000, "screenshot columns-board");
  tour.line(16500, button(0), "3: wrong");
  tour.line(17500, button(1), "7: right, the sum is solved");
  tour.line(24000, TourScript::click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  tour.leave_from_hub(28000);
  tour.leaves_progress(1, 0, 1, 1, 1);
  return tour.named("18-columns.script");
}

}  // namespace demo::lumora
