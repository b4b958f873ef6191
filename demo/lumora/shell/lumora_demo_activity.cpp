/*
 * Supplies what the games share: pictures, title strings and records for the frame, the medal
 * meter, the certificate, the message boxes and the talks. The pictures are appended as one block
 * in the order of the ActivityPicture enum, and the records reach them through the index at which
 * that block starts. That index is the size of the list before add_activity_pictures runs, and
 * add_activity_records needs the same number. Records refer to one another by id, a screen to its
 * buttons or a talk list to its entry, so the id constants must not collide.
 */
#include "demo/lumora/shell/lumora_demo_activity.h"

#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/common/lumora_demo_drawing.h"

namespace demo::lumora {

namespace {

namespace dc = datakit::classroom;

// Records of the layer (fixed ids) and the lists under them (ids of the demo's own).
constexpr int kFrameItem = 5;
constexpr int kAlternateFrameItem = 6;
constexpr int kMeter = 18;
constexpr int kCertificateFrames = 20;
constexpr int kTargets = 21;
constexpr int kPrintFailureMessage = 1016;
constexpr int kQuitMessage = 1018;
constexpr int kMedalScreen = 1021;
constexpr int kCertificateLayout = 1022;
constexpr int kTalkLists = 1084;
constexpr int kMeterPictures = 3500;
constexpr int kStepSounds = 3501;
constexpr int kOkButton = 3502;
constexpr int kYesButton = 3503;
constexpr int kNoButton = 3504;
constexpr int kPrintButton = 3505;
constexpr int kCloseButton = 3506;
constexpr int kTalkAnimations = 3507;
constexpr int kFirstTalkList = 3510;   // 12 records, one per shared list
constexpr int kFirstTalkEntry = 3530;  // 12 records
// Sounds of the disc (ids 0x8000 + index): the short voice line and the greeting.
constexpr std::uint16_t kShortVoiceSound = 0x8003;
constexpr std::uint16_t kFanfareSound = 0x8001;
constexpr std::uint16_t kTalkAnimation = 3001;

Canvas button(const char* label, bool on) {
  Canvas b(120, 50, on ? 27 : 26);
  b.border(3, 11);
  b.text(label, 22, -1, 36, 11);
  return b;
}

// Code and value go into the same record after the look, so buttons with equal pictures can still
// differ: Yes borrows the OK pictures but carries 60 and 1 where OK carries 51 and -1.
void toggle_button(datakit::ScriptRecordBuilder& record, std::uint16_t off, std::uint16_t on, dc::Point at,
                   std::int16_t layer, std::int32_t code, std::int16_t value) {
  dc::ButtonSpec look;
  look.off = off;
  look.on = on;
  look.position = at;
  look.layer = layer;
  dc::button_record(record, look);
  dc::long_row(record, 9, code);
  dc::short_row(record, 10, value);
}

}  // namespace

// The OR equals adding while first + index stays below 0x4000. With first 100 the OK button, index
// 17, gives 117 or 0x75, hence 0x4075.
std::uint16_t activity_picture(int first, int index) {
  return static_cast<std::uint16_t>(0x4000 | (first + index));
}

void add_activity_pictures(std::vector<datakit::PictureSpec>& pictures) {
  // Sized up front and filled by enum value, so the order of the steps below is free and a step
  // left out would not shift the later indexes.
  std::vector<datakit::PictureSpec> made(kActivityPictureCount);
  Canvas frame(640, 480, 0);
  frame.border(6, 26);
  made[kActivityFrame] = frame.picture_spec(true);
  for (int kind = 0; kind < 3; ++kind) {
    for (int filled = 0; filled <= ActivityLayout::kMedalTarget; ++filled) {
      Canvas meter(60, 60, 0);
      meter.border(2, 11);
      // Bars start 17 pixels apart and are 14 wide, so the third ends at 6 + 34 + 14 = 54 of 60; a
      // higher medal target would need narrower bars.
      for (int bar = 0; bar < ActivityLayout::kMedalTarget; ++bar)
        meter.rect(6 + bar * 17, 8, 6 + bar * 17 + 14, 52,
                   bar < filled ? kMeterKindIndex[kind] : kMeterEmptyIndex);
      // Four pictures a kind: kind 2 with 3 filled is 1 + 2 * 4 + 3 = 12, the last before
      // kCertificateFrame at 13. The enum holds the twelve as a plain number, so it must follow a
      // change of the target.
      made[static_cast<std::size_t>(kMeterFirst + kind * (ActivityLayout::kMedalTarget + 1) + filled)] =
          meter.picture_spec(true);
    }
  }
  Canvas certificate(300, 400, 0);
  certificate.border(16, kCertificateFrameIndex);
  made[kCertificateFrame] = certificate.picture_spec(true);
  Canvas medal(100, 100, 0);
  medal.circle(50, 50, 45, kCertificateMedalIndex);
  made[kCertificateMedal] = medal.picture_spec(true);
  Canvas board(400, 200, kBoardIndex);
  board.border(4, 11);
  made[kMessageBoard] = board.picture_spec(false);
  Canvas medalBoard(440, 300, kBoardIndex);
  medalBoard.border(6, 27);
  made[kMedalBoard] = medalBoard.picture_spec(false);
  made[kOkButtonOff] = button("OK", false).picture_spec(false);
  made[kOkButtonOn] = button("OK", true).picture_spec(false);
  made[kPrintButtonOff] = button("Print", false).picture_spec(false);
  made[kPrintButtonOn] = button("Print", true).picture_spec(false);
  made[kCloseButtonOff] = button("Go on", false).picture_spec(false);
  made[kCloseButtonOn] = button("Go on", true).picture_spec(false);
  pictures.insert(pictures.end(), made.begin(), made.end());
}

void add_activity_strings(std::vector<std::string>& strings) {
  // The list grows here but is not shortened, so strings already set stay unless their index is
  // written below. kCount must exceed the highest index used, 110 for the medal message.
  if (strings.size() < ActivityStrings::kCount) strings.resize(ActivityStrings::kCount);
  strings[35 + 2] = "The printing was stopped.";
  strings[35 + 3] = "The printer could not print this.";
  strings[35 + 4] = "There is no printer to print on.";
  strings[35 + 5] = "A page could not be printed.";
  strings[ActivityStrings::kQuitQuestion] = "Do you want to stop now?";
  strings[ActivityStrings::kDocumentName] = "Medal certificate";
  strings[ActivityStrings::kMedalMessage] = "You earned a medal!";
  strings[ActivityStrings::kCertificateFace] = "Times";
  strings[ActivityStrings::kGradeLine + 3] = "First Grade";
  for (int activity = 0; activity < 6; ++activity)
    strings[static_cast<std::size_t>(ActivityStrings::kActivityTitles + activity + 18)] =
        "Activity group " + std::to_string(activity + 1);
  strings[ActivityStrings::kSampleText] = "Certificate of Merit";
}

void add_activity_records(datakit::ScriptFileWriter& script, int first) {
  const auto picture = [first](int index) { return activity_picture(first, index); };
  dc::script_item(script.record(kFrameItem), picture(kActivityFrame), {0, 0}, 5);
  dc::script_item(script.record(kAlternateFrameItem), picture(kActivityFrame), {0, 0}, 5);

  auto& meter = script.record(kMeter);
  dc::point_row(meter, 1, {ActivityLayout::kMeterX, ActivityLayout::kMeterY});
  for (int target = 0; target <= ActivityLayout::kMedalTarget; ++target)
    dc::long_row(meter, 2, kMeterPictures);
  dc::long_row(meter, 3, kStepSounds);
  std::vector<std::int32_t> meterPictures;
  // Same order as in add_activity_pictures, so entry kind * 4 + count is the meter of that kind
  // and count.
  for (int kind = 0; kind < 3; ++kind)
    for (int count = 0; count <= ActivityLayout::kMedalTarget; ++count)
      meterPictures.push_back(picture(kMeterFirst + kind * (ActivityLayout::kMedalTarget + 1) + count));
  dc::id_list(script.record(kMeterPictures), meterPictures);
  dc::id_list(script.record(kStepSounds), {0x8000, 0x8000, 0x8000});
  // The fourth entry is tied to kMedalTarget, the number of bars drawn in the meter.
  dc::id_list(script.record(kTargets), {5, 5, 5, ActivityLayout::kMedalTarget});

  dc::id_list(script.record(kCertificateFrames),
              {picture(kCertificateFrame), picture(kCertificateFrame), picture(kCertificateFrame)});
  auto& layout = script.record(kCertificateLayout);
  dc::long_row(layout, 0, ActivityStrings::kSampleText);
  dc::short_row(layout, 1, 60);
  dc::rect_row(layout, 2, 35, 10, 65, 30);
  dc::long_row(layout, 3, picture(kCertificateMedal));
  for (std::int16_t percent : {40, 52, 62, 74}) dc::short_row(layout, 4, percent);

  using L = ActivityLayout;
  toggle_button(script.record(kOkButton), picture(kOkButtonOff), picture(kOkButtonOn), {L::kOkX, L::kOkY}, 20,
                51, -1);
  toggle_button(script.record(kYesButton), picture(kOkButtonOff), picture(kOkButtonOn),
                {L::kYesX, L::kYesNoY}, 20, 60, 1);
  toggle_button(script.record(kNoButton), picture(kCloseButtonOff), picture(kCloseButtonOn),
                {L::kNoX, L::kYesNoY}, 20, 255, -1);
  toggle_button(script.record(kPrintButton), picture(kPrintButtonOff), picture(kPrintButtonOn),
                {L::kPrintX, L::kMedalButtonY}, 10001, 9, 1);
  toggle_button(script.record(kCloseButton), picture(kCloseButtonOff), picture(kCloseButtonOn),
                {L::kCloseX, L::kMedalButtonY}, 10001, 51, -1);

  // The text area ends at y 140 + 110 = 250 and the buttons begin at 270, so a taller area would
  // run under them.
  const auto message = [&](int id, std::vector<std::int32_t> buttons) {
    auto& record = script.record(id);
    dc::long_row(record, 0, picture(kMessageBoard));
    dc::point_row(record, 1, {L::kMessageX, L::kMessageY});
    dc::rect_row(record, 3, L::kMessageX + 20, L::kMessageY + 20, L::kMessageX + 380, L::kMessageY + 110);
    for (std::int32_t b : buttons) dc::long_row(record, 4, b);
  };
  message(kPrintFailureMessage, {kOkButton});
  message(kQuitMessage, {kYesButton, kNoButton});
  // Adds to the record that message has just filled; the print failure box has no such row.
  dc::long_row(script.record(kQuitMessage), 2, kShortVoiceSound);

  auto& medal = script.record(kMedalScreen);
  dc::long_row(medal, 0, picture(kMedalBoard));
  dc::long_row(medal, 1, kFanfareSound);
  dc::long_row(medal, 2, ActivityStrings::kMedalMessage);
  dc::point_row(medal, 3, {L::kMedalX, L::kMedalY});
  dc::rect_row(medal, 4, L::kMedalX + 20, L::kMedalY + 20, L::kMedalX + 420, L::kMedalY + 100);
  dc::point_row(medal, 5, {L::kMedalMeterX, L::kMedalMeterY});
  dc::long_row(medal, 6, kPrintButton);
  dc::long_row(medal, 6, kCloseButton);

  // Every shared list holds one talk: the short voice line with the presenter's talking animation.
  dc::id_list(script.record(kTalkAnimations), {kTalkAnimation});
  auto& lists = script.record(kTalkLists);
  // A tag leads to a list of its own and that to a single entry: tag 11 goes to record 3521 and
  // then to 3541. The reference lists is used again after further records were asked for, so it
  // must stay valid across those calls.
  for (std::int16_t tag = 0; tag < 12; ++tag) {
    dc::long_row(lists, tag, kFirstTalkList + tag);
    dc::id_list(script.record(kFirstTalkList + tag), {kFirstTalkEntry + tag});
    auto& entry = script.record(kFirstTalkEntry + tag);
    dc::long_row(entry, 0, kTalkAnimations);
    dc::long_row(entry, 1, kShortVoiceSound);
  }
}

void add_number_sounds(datakit::ScriptFileWriter& script, std::int32_t voice) {
  auto& numbers = script.record(1011);
  // Rows gather in a record across calls, so without this check a second caller would leave 200
  // rows in place of 100. The first caller's voice is the one kept.
  if (numbers.row_count() != 0) return;
  for (int n = 0; n < 100; ++n) datakit::classroom::long_row(numbers, 0, voice);
}

}  // namespace demo::lumora
