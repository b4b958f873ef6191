// The medal-earned screen of one activity and level: a picture, a full medal meter, a message, a fanfare, and
// buttons to print a certificate or to go on. It closes itself; its close command (if any) is posted first.
//
// Medal record (10-byte rows): tag 0 picture, 1 fanfare, 2 title string of the message, 3 picture position,
// 4 text rectangle, 5 meter position, 6 one button record per row. Button code 9 with a value prints the
// certificate (value 0 closes), code 51 closes.
#pragma once

#include <cstdint>

#include "classroom/shell/events/event_command.h"
#include "framework/scene/mm_container_molecule.h"

class MMFont;
class MMSoundChannel;
class MedalMeter;
class TitleScene;

class MedalEarnedOverlay : public MMInputBoxContainerMolecule, public EventTarget {
 public:
  static constexpr std::uint16_t kMedalRecord = 1021;
  static constexpr std::uint8_t kPrintEvent = 9;
  static constexpr std::uint8_t kCloseEvent = 51;
  static constexpr int kDocumentTitleString = 64;
  static constexpr int kFirstActivityTitle = 76;

  // Owns the close command, which may be null.
  MedalEarnedOverlay(TitleScene* owner, std::uint16_t record, std::uint8_t activity, std::uint8_t level,
                     MMCommand* closeCommand);
  ~MedalEarnedOverlay() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  // Prints the certificate of this activity and level in portrait; the print result.
  std::uint8_t PrintCertificate();
  void ShowPrintFailure(int result);
  // Posts the close command, then the overlay's removal; only once.
  void Close();

  // The title string of the activity's name on the certificate.
  static int CertificateTitle(int activity, int gradeIndex) { return kFirstActivityTitle + activity + 6 * gradeIndex; }

  bool Printed() const { return printed_ != 0; }
  bool IsClosing() const { return closing_; }
  MedalMeter* Meter() const { return meter_; }

 private:
  TitleScene* owner_;
  MMCommand* closeCommand_;
  std::uint16_t record_;
  std::uint8_t activity_;
  std::uint8_t level_;
  std::int32_t printed_ = 0;
  MMFont* font_ = nullptr;
  MMSoundChannel* channel_ = nullptr;
  MedalMeter* meter_ = nullptr;
  bool closing_ = false;
};
