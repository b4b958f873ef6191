// One page of a story: its picture, its text laid out in lines with the open places marked, and the word
// buttons (two words for each open place and two extra words, at shuffled places). The first attach lays it
// out; a later one shows the same lines, filled words and buttons again. The page owns its reader and blink
// threads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classroom/shell/events/event_command.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class BlinkThread;
class MMArtistApplicator;
class MMEnclosure;
class MMFont;
class StoryLine;
class StoryReaderScene;
class StoryReaderThread;
class TextButton;

// What every page of the scene shares: the end-of-page prompt, the two marker pictures, the picture behind
// each word button and the story font.
struct StoryPageLook {
  std::uint16_t promptSound = 0xFFFF;
  std::uint16_t marker = 0xFFFF;
  std::uint16_t markerReading = 0xFFFF;
  std::uint16_t buttonPicture = 0xFFFF;
  MMFont* font = nullptr;
};

class StoryPage : public MMObject, public EventTarget {
 public:
  static constexpr std::uint8_t kCheckWord = 1;
  static constexpr std::int16_t kPictureLayer = 500;
  static constexpr std::int16_t kButtonLayer = 100;
  static constexpr int kExtraWords = 2;
  static constexpr int kWordsPerPlace = 2;

  StoryPage(StoryReaderScene* scene, const MMRect& textBox, std::uint16_t pageRecord,
            std::uint16_t buttonRecord, const StoryPageLook& look);
  ~StoryPage() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  // A word button's "Check Word" (value: its slot).
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  void CheckWord(const char* text, std::uint16_t sound);
  // Makes the first line still open the pending question; false when every place is filled.
  bool FindPendingQuestion();
  StoryLine* PendingLine() const { return pending_; }
  void SetLineColour(std::uint16_t colour);
  void ReleaseButtons(bool right);
  void SetButtonsEnabled(bool enabled);
  void RemoveRemainingButtons();
  void ShowQuestionButtons();

  const std::vector<StoryLine*>& Lines() const { return lines_; }
  StoryReaderThread* Reader() const { return reader_; }
  BlinkThread* Blink() const { return blink_; }
  MMEnclosure* Enclosure() const { return enclosure_; }
  const StoryPageLook& Look() const { return look_; }
  std::uint16_t Record() const { return pageRecord_; }
  bool Built() const { return !firstAttach_; }
  // Every open place was filled once.
  bool Completed() const { return completed_; }
  void SetCompleted() { completed_ = true; }

  struct WordButton {
    TextButton* button = nullptr;
    MMArtistApplicator* picture = nullptr;
    std::string text;
    std::uint16_t sound = 0xFFFF;
    bool shown = false;
    bool pressed = false;
  };
  const std::vector<WordButton>& Buttons() const { return buttons_; }

 private:
  void Build(MMEnclosure* enclosure);
  void Reattach(MMEnclosure* enclosure);
  void MakeWordButtons(const std::vector<std::uint16_t>& words);
  void ShowButton(WordButton& slot);
  void HideButton(WordButton& slot);

  StoryReaderScene* scene_;
  MMRect textBox_;
  std::uint16_t pageRecord_;
  std::uint16_t buttonRecord_;
  StoryPageLook look_;
  std::vector<StoryLine*> lines_;
  std::vector<WordButton> buttons_;
  std::vector<MMPoint> positions_;
  std::size_t nextSlot_ = 0;
  MMArtistApplicator* picture_ = nullptr;
  StoryLine* pending_ = nullptr;
  BlinkThread* blink_ = nullptr;
  StoryReaderThread* reader_ = nullptr;
  MMEnclosure* enclosure_ = nullptr;
  bool firstAttach_ = true;
  bool completed_ = false;
};
