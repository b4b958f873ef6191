// The demo disc's data for the shared activity layer: the activity frame, the medal meter and its targets,
// the certificate's frames and layout, the message and medal screens with their buttons, and the shared talk
// lists of the games. Its pictures follow the disc's own in the picture file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

// Pictures of the activity layer, counted from the first index after the disc's own pictures.
enum ActivityPicture : int {
  kActivityFrame,
  kMeterFirst,  // kind k, count c at kMeterFirst + k x (target + 1) + c
  kCertificateFrame = kMeterFirst + 12,
  kCertificateMedal,
  kMessageBoard,
  kMedalBoard,
  kOkButtonOff,
  kOkButtonOn,
  kPrintButtonOff,
  kPrintButtonOn,
  kCloseButtonOff,
  kCloseButtonOn,
  kActivityPictureCount
};

// Where the screens' parts are, for scripted clicks.
struct ActivityLayout {
  static constexpr int kMedalTarget = 3;
  static constexpr int kMeterX = 20, kMeterY = 20;  // the meter's default place (60 x 60)
  static constexpr int kMessageX = 120, kMessageY = 140;
  static constexpr int kOkX = 260, kOkY = 270;  // 120 x 50
  static constexpr int kYesX = 180, kNoX = 340, kYesNoY = 270;
  static constexpr int kMedalX = 100, kMedalY = 90;
  static constexpr int kPrintX = 160, kCloseX = 360, kMedalButtonY = 300;  // 120 x 50
  static constexpr int kMedalMeterX = 290, kMedalMeterY = 200;
};
// Palette indexes of the certificate: the frame's border and the medal.
constexpr std::uint8_t kCertificateFrameIndex = 28;
constexpr std::uint8_t kCertificateMedalIndex = 27;
constexpr std::uint8_t kBoardIndex = 24;
// The filled bars of the meter's three kinds, and its empty bars.
constexpr std::uint8_t kMeterKindIndex[3] = {27, 23, 31};
constexpr std::uint8_t kMeterEmptyIndex = 26;

// Title strings the layer shows.
struct ActivityStrings {
  static constexpr int kCertificateTitle = 0;
  static constexpr int kQuitQuestion = 36;
  static constexpr int kPrintFailureBase = 35;
  static constexpr int kDocumentName = 64;
  static constexpr int kCertificateFace = 69;
  static constexpr int kGradeLine = 71;  // + grade index
  static constexpr int kActivityTitles = 76;
  static constexpr int kSampleText = 100;
  // The medal screen's heading, a string of the demo's own (65 is the paint page's print job).
  static constexpr int kMedalMessage = 110;
  static constexpr int kCount = 111;
};

// Picture id of an activity picture when the disc's own pictures number `first`.
std::uint16_t activity_picture(int first, int index);
// Appends the layer's pictures to the picture file's list.
void add_activity_pictures(std::vector<datakit::PictureSpec>& pictures);
// Sets the layer's title strings (the list grows as needed).
void add_activity_strings(std::vector<std::string>& strings);
// The layer's records; `first_picture` is the index of the first activity picture.
void add_activity_records(datakit::ScriptFileWriter& script, int first_picture);

// The spoken numbers 0 to 99 (record 1011, one row each) that several activities say; written once, by the
// first activity that asks.
void add_number_sounds(datakit::ScriptFileWriter& script, std::int32_t voice);

}  // namespace demo::lumora
