/*
 * Builds a one-screen browser over a record of entries, with a picture, three word labels, a
 * number box and two buttons. Every way of choosing an entry ends in ShowEntry, which checks the
 * number and then refreshes picture, words and sound ids together. The buttons and the Return,
 * Enter, Up and Down commands read the box, and ShowNumber writes back whichever entry is then on
 * the screen. Playing a word uses the sound ids that the last shown entry left behind. Enter makes
 * the font before the widgets that use it, and Exit deletes it after them.
 */
#include "classroom/studio/preview/word_tool_scene.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/controls/labels.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/text/title_strings.h"
#include "classroom/studio/preview/preview_widgets.h"
#include "framework/graphics/font.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_focus.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"
#include "framework/tasks/mm_task.h"

WordToolScene* TheWordToolScene = nullptr;

namespace {
// Entry records: 0 picture; the words' title string numbers and sounds per language.
constexpr int kPictureTag = 0;
// Both tag tables and kHeadings share one index, the language number: 0 is English with words
// under tag 1 and sounds under 8, 1 is Spanish with 5 and 6, 2 is French with 3 and 4. A change of
// order must be made in all three.
constexpr int kWordTags[WordToolScene::kLanguageCount] = {1, 5, 3};
constexpr int kSoundTags[WordToolScene::kLanguageCount] = {8, 6, 4};
constexpr const char* kHeadings[WordToolScene::kLanguageCount] = {"English Word", "Spanish Word",
                                                                  "French Word"};
constexpr std::uint16_t kTextColour = 11;
constexpr std::uint16_t kWordFill = 10;
constexpr std::int16_t kWordLayer = 1000;
constexpr std::int16_t kButtonLayer = 1000;
constexpr std::int16_t kPictureLayer = 100;
constexpr MMPoint kPicturePosition{300, 32};
constexpr MMPoint kPlayPosition{560, 40};
constexpr MMPoint kShowPosition{425, 75};
constexpr MMPoint kFieldPosition{435, 52};
constexpr std::int16_t kFieldLength = 3;
constexpr std::int16_t kFieldWidth = 30;
constexpr int kUpCommand = 1009;
constexpr int kDownCommand = 1010;
constexpr int kReturnCommand = 1011;
constexpr int kEnterCommand = 1012;

using LanguageCommand = MMMemberCommand<WordToolScene, std::int16_t>;
using ToolCommand = MMMemberCommand<WordToolScene>;
}  // namespace

WordToolScene::WordToolScene() = default;

WordToolScene::~WordToolScene() {
  // Another scene may have taken the global by now, so it is cleared only if it still points here.
  if (TheWordToolScene == this) TheWordToolScene = nullptr;
}

void WordToolScene::Enter() {
  ToolFont = new MMFont("Times", 18, 400);
  entries_ = std::make_unique<MMScriptRecord>(kEntriesRecord, kKeyedRowWidth);
  entryCount_ = static_cast<std::int16_t>(entries_->RowCount());
  // A record without rows is treated like no record: entries_ goes back to null, the whole screen
  // below is skipped and ShowEntry refuses every number.
  if (entryCount_ <= 0) {
    entries_.reset();
    entryCount_ = 0;
  }
  if (entries_ != nullptr) {
    Add(new ArtistElement({0, 0, 640, 480}, 10, 1));
    Add(new MMApplicator(new MMRectArtist({0, 0, 640, 480}, 126, 0)));
    if (ToolFont != nullptr)
      for (int i = 0; i < kLanguageCount; ++i)
        Add(new TextLabel({12, static_cast<std::int16_t>(32 + 20 * i)}, kHeadings[i], ToolFont));
    std::vector<FramedLabel*> words;
    for (int i = 0; i < kLanguageCount; ++i) {
      // The rows start at 32, 52 and 72, level with the headings above; a height of 18 leaves a
      // gap of 2 between labels.
      const auto top = static_cast<std::int16_t>(32 + 20 * i);
      auto* label = new FramedLabel({122, top, 222, static_cast<std::int16_t>(top + 18)}, kNotValid,
                                    kWordFill, kTextColour, kWordLayer,
                                    new LanguageCommand("trans Cmd", this, &WordToolScene::SelectLanguage,
                                                        static_cast<std::int16_t>(i)),
                                    ToolFont, 0);
      words_[static_cast<std::size_t>(i)] = label;
      words.push_back(label);
    }
    shownEntry_ = -1;
    picture_ = new MMPictureArtist(kPicturePosition, kPictureLayer);
    display_ = new MMApplicator(picture_);
    pictureShown_ = 0;
    // This needs words_, picture_ and display_ in place, since it fills them. The number box does
    // not exist yet, so its text is written further down, and only if entry 0 was accepted.
    ShowEntry(0);
    languages_ = new RadioGroup(std::move(words));
    Add(languages_);
    // This agrees with the label the group highlights when it is attached.
    language_ = 0;
    playButton_ = new MMButtonApplicator(kPlayPosition, kPlayOffPicture, kPlayOnPicture,
                                         new ToolCommand("cmdPwt Cmd", this, &WordToolScene::PlayWordSound),
                                         kButtonLayer, StandardCursor());
    Add(playButton_);
    Add(new TextLabel({400, 32}, "Picture Word", ToolFont));
    numberField_ = new DigitField(kFieldLength, kFieldPosition, kFieldWidth, 2, kTextColour, ToolFont, 11);
    Add(numberField_);
    MMTheFocus().SetFocus(numberField_);
    if (shownEntry_ >= 0) WriteNumber(shownEntry_);
    showButton_ = new MMButtonApplicator(kShowPosition, kShowOffPicture, kShowOnPicture,
                                         new ToolCommand("pwtCmd Cmd", this, &WordToolScene::ShowTypedEntry),
                                         kButtonLayer, StandardCursor());
    Add(showButton_);
  }
  TitleScene::Enter();
}

void WordToolScene::Exit() {
  entries_.reset();
  // A display that is not in the scene is no member, so the base class would not delete it. One
  // that is shown goes with the other members and must not be deleted here.
  if (display_ != nullptr && pictureShown_ == 0) delete display_;
  display_ = nullptr;
  picture_ = nullptr;
  pictureShown_ = 0;
  shownEntry_ = -1;
  // The focus lets go of the field while it still exists; the base class's Exit deletes it.
  if (numberField_ != nullptr) MMTheFocus().Drop(numberField_);
  // The members go with the molecule; the font after them, since their texts use it.
  TitleScene::Exit();
  words_.fill(nullptr);
  languages_ = nullptr;
  numberField_ = nullptr;
  playButton_ = nullptr;
  showButton_ = nullptr;
  delete ToolFont;
  ToolFont = nullptr;
}

// All refusals come before the first change, so a return of 0 leaves the old entry, its words and
// its sounds intact.
int WordToolScene::ShowEntry(int n) {
  // The box holds three digits: an entry past them could never be typed.
  if (entries_ == nullptr || n < 0 || n >= entryCount_ || n > kLargestNumber) return 0;
  const std::uint16_t entryId = IdRow(*entries_, 0, n);
  if (entryId == kNoId) return 0;
  shownEntry_ = n;
  const MMScriptRecord entry(entryId, kKeyedRowWidth);
  // The fallback of -1 becomes 65535 in the cast to sixteen bits.
  const auto picture = static_cast<std::uint16_t>(LongRow(entry, kPictureTag, -1));
  if (picture != kNoId) {
    picture_->SetPicture(MMPicture(picture));
    if (pictureShown_ == 0) {
      Add(display_);
      pictureShown_ = 1;
    }
  } else if (pictureShown_ != 0) {
    // The display is only taken out of the scene. The object stays alive for the next entry that
    // has a picture, and pictureShown_ records who has to delete it.
    Remove(display_);
    pictureShown_ = 0;
  }
  for (int i = 0; i < kLanguageCount; ++i) {
    // The buffer starts out empty, so a missing row and an empty title string both end in the "Not
    // Valid" text.
    char word[kWordLength + 1] = "";
    const std::int32_t row = FindTaggedRow(entry, kWordTags[i]);
    if (row >= 0) GetTitleString(word, sizeof word, static_cast<int>(entry.GetLong(row, 2)));
    if (FramedLabel* label = words_[static_cast<std::size_t>(i)]; label != nullptr)
      label->SetText(word[0] != '\0' ? word : kNotValid);
    sounds_[static_cast<std::size_t>(i)] = MediaRow(entry, kSoundTags[i]);
  }
  return 1;
}

void WordToolScene::SelectLanguage(std::int16_t i) {
  // PlayWordSound reads this number, not the group's selection. A negative argument such as -1
  // becomes 255, which fails the range check there and is ignored by SetFlag.
  language_ = static_cast<std::uint8_t>(i);
  if (languages_ == nullptr) return;
  languages_->SetFlag(i);
  languages_->SelectFlagged();
}

void WordToolScene::PlayWordSound() {
  // Before the first Enter language_ is 255, so the range check also covers the state with no
  // language chosen.
  if (language_ >= kLanguageCount || VoiceChannel == nullptr) return;
  const std::uint16_t sound = sounds_[language_];
  if (sound != kNoId) VoiceChannel->Play(MMSoundHandle(sound), 0);
}

int WordToolScene::TypedNumber() const {
  // atoi gives 0 for an empty text, so an empty box asks for entry 0.
  return numberField_ != nullptr ? std::atoi(numberField_->GetText()) : 0;
}

void WordToolScene::WriteNumber(int n) {
  if (numberField_ == nullptr) return;
  // The numbers written are those of accepted entries, 0 to 999, so three digits and the
  // terminator fit easily.
  char text[8];
  std::snprintf(text, sizeof text, "%d", n);
  numberField_->SetText(text);
}

void WordToolScene::ShowNumber(int n) {
  // With entry 39 on the screen and 40 entries, a typed 40 is refused and n becomes 39 again. With
  // nothing on the screen n becomes -1 and the box is emptied.
  if (ShowEntry(n) == 0) n = shownEntry_;
  if (n >= 0)
    WriteNumber(n);
  else if (numberField_ != nullptr)
    numberField_->SetText("");
}

void WordToolScene::ShowTypedEntry() {
  ShowNumber(TypedNumber());
}

int WordToolScene::HandleKeyCommand(int id) {
  switch (id) {
    case kReturnCommand:
    case kEnterCommand:
      // The typed number is taken as the show button takes it, so that the word played is the one the box
      // names.
      ShowTypedEntry();
      PlayWordSound();
      return 1;
    case kUpCommand:
    case kDownCommand: {
      if (numberField_ == nullptr) return 1;
      // The step starts from the number in the box, not from the entry on the screen: after typing
      // 12 without showing it, Down goes to 13 and Up to 11. Up at 0 stays at 0.
      const int n = TypedNumber() + (id == kDownCommand ? 1 : -1);
      ShowNumber(n < 0 ? 0 : n);
      return 1;
    }
    default:
      return MMMolecule::HandleKeyCommand(id);
  }
}
