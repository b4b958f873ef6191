// The story reader: a story of several pages, one page per problem. Each page is read aloud line by line;
// then the child fills its open places one after the other by clicking the word button that fits; a complete
// page is read again as the praise. A read button reads the page again on demand. Counted under group 2.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "classroom/shell/activity/game_activity_scene.h"
#include "framework/util/mm_rect.h"

class MMFont;
class MMScriptRecord;
class ReaderButton;
class StoryGame;
class StoryPage;

namespace story {
constexpr std::uint16_t kActivityRecord = 2868;
constexpr std::uint16_t kPageLists = 2863;
constexpr std::uint16_t kButtonPositions = 2875;
constexpr std::uint16_t kMedalTargets = 2867;
constexpr std::uint16_t kPresenterRecord = 2866;
constexpr std::uint16_t kHomeButtonRecord = 2876;
constexpr std::uint16_t kGameRecord = 2865;
enum ActivityKey : int {
  kBackground = 1,
  kBackgroundPosition = 2,
  kSecondPicture = 3,
  kSecondPicturePosition = 4,
  kReadButtonReleased = 5,
  kReadButtonPressed = 6,
  kReadButtonPosition = 7,
  kReadButtonLayer = 8,
  kEndOfPagePrompt = 13,
  kPagesPerStory = 17,
  kMarker = 18,
  kMarkerReading = 19,
  kHintWithOpenPlace = 21,
  kHint = 22,
  kWordButtonPicture = 24,
  kTextBox = 25,
};
}  // namespace story

class StoryReaderScene : public GameActivityScene<StoryGame> {
 public:
  static constexpr std::uint8_t kProgressGroup = 2;
  static constexpr std::uint8_t kNextPage = 13;
  static constexpr std::uint8_t kStartReading = 28;

  StoryReaderScene();
  ~StoryReaderScene() override;
  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  // A word button's word, judged against the pending open place.
  void CheckWord(const char* text, std::uint16_t sound);
  void OnReadButton();
  void SayHint();
  void ClearStory();
  void SetReadButtonEnabled(bool enabled);

  StoryPage* CurrentPage() const { return current_; }
  ReaderButton* ReadButton() const { return readButton_; }
  const std::vector<StoryPage*>& Pages() const { return pages_; }
  MMFont* StoryFont() const { return font_; }
  bool PromptFlag() const { return PromptPending; }
  void ClearPromptFlag() { PromptPending = false; }
  void ClearIntroduction() { introduction_ = false; }

  // Set when the first page of a story's cycle is shown: its first reading ends with the end-of-page prompt.
  static inline bool PromptPending = false;

 private:
  void NextPage();
  void StartReading();
  void LoadStory();

  std::unique_ptr<MMScriptRecord> activity_;
  ReaderButton* readButton_ = nullptr;
  std::uint16_t pageList_ = 0xFFFF;
  std::uint16_t buttonPositions_ = 0xFFFF;
  std::vector<std::uint16_t> order_;
  std::vector<StoryPage*> pages_;
  StoryPage* current_ = nullptr;
  std::size_t nextIndex_ = 0;
  MMFont* font_;
  bool introduction_ = true;
};
