/*
 * Builds a page on its first attach and keeps all its objects until destruction, so a detach only
 * takes them off the enclosure and a later attach puts the same ones back. Build reads two
 * records, lays out the text, and fills numbered button slots whose index travels in each button's
 * command. A press comes back through HandleEvent to the scene, which judges it against the
 * pending line and then calls ReleaseButtons. The reader and blink threads work on the same lines,
 * so lines_, pending_ and enclosure_ must be set before either thread runs.
 */
#include "classroom/words/story_reader/story_page.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "classroom/shell/controls/hot_spot.h"
#include "classroom/shell/controls/text_button.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/text/title_strings.h"
#include "classroom/words/story_reader/blink_thread.h"
#include "classroom/words/story_reader/story_line.h"
#include "classroom/words/story_reader/story_reader_scene.h"
#include "classroom/words/story_reader/story_reader_thread.h"
#include "classroom/words/story_reader/story_rules.h"
#include "framework/graphics/font.h"
#include "framework/pictures/picture.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_enclosure.h"

namespace {
constexpr int kPiecesKey = 0;
constexpr int kSoundsKey = 1;
constexpr int kPlaceWordsKey = 2;
constexpr int kExtraWordsKey = 3;
constexpr int kPictureKey = 4;
constexpr int kPicturePositionKey = 5;
// This key and the next index a word's own record, so its 1 does not clash with kSoundsKey, which
// indexes the page record.
constexpr int kWordTextKey = 1;
constexpr int kWordSoundKey = 8;
constexpr std::size_t kWordTextSize = 32;

// Two word records of a word list (its tag-0 rows), drawn without repeating within the list's pass.
std::vector<std::uint16_t> PickWords(std::uint16_t listId, int count) {
  const MMScriptRecord list(listId, kKeyedRowWidth);
  RandomSequence rows(static_cast<int>(CountTaggedRows(list, 0)));
  std::vector<std::uint16_t> words;
  for (int i = 0; i < count; ++i) {
    const int row = rows.Next();
    if (row >= 0) words.push_back(IdRow(list, 0, row));
  }
  return words;
}

// Gives an empty string when the record has no text row, since the buffer starts out empty.
std::string WordText(std::uint16_t word) {
  const MMScriptRecord record(word, kKeyedRowWidth);
  char text[kWordTextSize] = "";
  const std::int32_t row = FindTaggedRow(record, kWordTextKey);
  if (row >= 0) GetTitleString(text, sizeof text, record.GetShort(row, 2));
  return text;
}

std::uint16_t WordSound(std::uint16_t word) {
  const MMScriptRecord record(word, kKeyedRowWidth);
  // A word with two spoken forms uses the second.
  return MediaRow(record, kWordSoundKey, CountTaggedRows(record, kWordSoundKey) >= 2 ? 1 : 0);
}
}  // namespace

StoryPage::StoryPage(StoryReaderScene* scene, const MMRect& textBox, std::uint16_t pageRecord,
                     std::uint16_t buttonRecord, const StoryPageLook& look)
    : scene_(scene), textBox_(textBox), pageRecord_(pageRecord), buttonRecord_(buttonRecord), look_(look) {}

// The threads end first because both hold this page, and the reader's terminating step still walks
// the lines and their markers.
StoryPage::~StoryPage() {
  // Both pointers are cast to the common base so that the braced list has a single element type.
  for (MMCooperativeThread* thread :
       {static_cast<MMCooperativeThread*>(reader_), static_cast<MMCooperativeThread*>(blink_)})
    if (thread != nullptr && thread->GetState() != MMCooperativeThread::kInactive) thread->Terminate();
  // A page that was never attached has neither thread, and deleting null does nothing.
  delete reader_;
  delete blink_;
  for (StoryLine* line : lines_) {
    // The line owns its marker, so the marker must leave the enclosure before the line is deleted.
    // The enclosure therefore has to outlive the page.
    if (enclosure_ != nullptr) line->HideMarker(enclosure_);
    delete line;
  }
  for (WordButton& slot : buttons_) {
    delete slot.button;
    delete slot.picture;
  }
  delete picture_;
}

void StoryPage::AttachToEnclosure(MMEnclosure* enclosure) {
  if (firstAttach_) {
    firstAttach_ = false;
    Build(enclosure);
  } else {
    Reattach(enclosure);
  }
}

// Nothing is deleted here and enclosure_ stays set, as HideButton below and the destructor both
// use it.
void StoryPage::DetachFromEnclosure(MMEnclosure* enclosure) {
  for (StoryLine* line : lines_) {
    line->HideMarker(enclosure);
    enclosure->RemoveArtist(line);
  }
  for (WordButton& slot : buttons_) HideButton(slot);
  if (picture_ != nullptr) picture_->DetachFromEnclosure(enclosure);
}

void StoryPage::Build(MMEnclosure* enclosure) {
  enclosure_ = enclosure;
  const MMScriptRecord page(pageRecord_, kKeyedRowWidth);
  const MMScriptRecord places(buttonRecord_, kKeyedRowWidth);
  // Drawing as many times as there are rows shuffles the positions. If the first draw is 5, slot 0
  // gets the point of row 5, so the place of a button does not give away which question it belongs
  // to.
  RandomSequence order(static_cast<int>(places.RowCount()));
  for (std::int32_t i = 0; i < places.RowCount(); ++i) {
    MMScriptPoint p{};
    places.GetPoint(p, order.Next(), 2);
    positions_.push_back({p.x, p.y});
  }
  // The slots are sized once, before any button exists, because each button's command carries its
  // slot index.
  buttons_.resize(positions_.size());
  nextSlot_ = 0;

  const MMPoint picturePosition = PointRow(page, kPicturePositionKey);
  picture_ = new MMArtistApplicator(MediaRow(page, kPictureKey), picturePosition, kPictureLayer);
  picture_->AttachToEnclosure(enclosure);
  const MMRect bounds = picture_->GetArtist()->GetBounds();
  // With empty picture bounds the text starts from the picture's own position instead. With a
  // bottom edge of 200, the layout below starts at 202.
  const int top = bounds.bottom > bounds.top ? bounds.bottom : picturePosition.y;

  MMFont* font = look_.font;
  story::Metrics metrics;
  // The view need not end in a zero byte, so its length is passed along. Without a font each width
  // counts as 0.
  metrics.textWidth = [font](std::string_view text) {
    return font != nullptr ? font->MeasureText(text.data(), static_cast<int>(text.size())) : 0;
  };
  metrics.lineHeight = font != nullptr ? font->GetLineHeight() : 0;
  const MMPoint markerSize = MMPicture(look_.marker).GetSize();
  metrics.markerWidth = markerSize.x;
  metrics.markerHeight = markerSize.y;
  story::PageLayout layout({textBox_.right, textBox_.bottom}, metrics, {story::kLeftMargin, top + 2});
  std::vector<std::vector<std::uint16_t>> placeWords;
  const int pieces = static_cast<int>(CountTaggedRows(page, kPiecesKey));
  for (int n = 0; n < pieces; ++n) {
    const char* text = page.GetText(FindTaggedRow(page, kPiecesKey, n), 2);
    // A missing text becomes an empty piece, since a string_view must not be made from a null
    // pointer.
    const std::string_view piece = text != nullptr ? text : "";
    // Open place q (from 0) takes the q-th word list.
    if (piece == " ")
      placeWords.push_back(
          PickWords(IdRow(page, kPlaceWordsKey, static_cast<int>(placeWords.size())), kWordsPerPlace));
    layout.AddPiece(piece, LongRow(page, kSoundsKey, -1, n));
  }
  // Counts open lines in layout order, which pairs each of them with the word list drawn for it in
  // the loop above.
  std::size_t place = 0;
  for (const story::LaidLine& laid : layout.Lines()) {
    auto* line = new StoryLine(laid.text.c_str(), font);
    line->MoveTo({static_cast<std::int16_t>(laid.at.x), static_cast<std::int16_t>(laid.at.y)});
    line->continues = laid.continues;
    line->sound = laid.sound;
    lines_.push_back(line);
    enclosure->AddArtist(line);
    if (!laid.open) continue;
    line->SetMarker(new MMPictureArtist(
        MMPicture(look_.marker),
        MMPoint{static_cast<std::int16_t>(laid.marker.x), static_cast<std::int16_t>(laid.marker.y)},
        StoryLine::kMarkerLayer));
    line->ShowMarker(enclosure);
    const std::vector<std::uint16_t> words =
        place < placeWords.size() ? placeWords[place] : std::vector<std::uint16_t>{};
    ++place;
    // A list that gave fewer than two words leaves the missing answer empty.
    line->SetQuestionWords(words.size() > 0 ? WordText(words[0]) : "",
                           words.size() > 1 ? WordText(words[1]) : "");
    MakeWordButtons(words);
  }
  // The extra words take the slots after those of the places. A page with three open places fills
  // slots 0 to 5 with their words and 6 and 7 with the extras, so it needs eight positions.
  MakeWordButtons(PickWords(IdRow(page, kExtraWordsKey), kExtraWords));
  FindPendingQuestion();
  // The threads are only created here. The scene activates the reader, and the reader activates
  // the blinking once a question is due.
  blink_ = new BlinkThread(this);
  reader_ = new StoryReaderThread(scene_, this);
}

void StoryPage::Reattach(MMEnclosure* enclosure) {
  // Set before the buttons are shown, because ShowButton attaches to enclosure_ and does nothing
  // while it is null.
  enclosure_ = enclosure;
  if (picture_ != nullptr) picture_->AttachToEnclosure(enclosure);
  for (StoryLine* line : lines_) {
    enclosure->AddArtist(line);
    if (line->IsOpen()) line->ShowMarker(enclosure);
  }
  for (WordButton& slot : buttons_) ShowButton(slot);
  FindPendingQuestion();
}

void StoryPage::MakeWordButtons(const std::vector<std::uint16_t>& words) {
  for (const std::uint16_t word : words) {
    // More words than places: the data has too few button positions.
    if (nextSlot_ >= buttons_.size() || word == kNoId) continue;
    WordButton& slot = buttons_[nextSlot_];
    slot.text = WordText(word);
    slot.sound = WordSound(word);
    slot.picture = new MMArtistApplicator(look_.buttonPicture, positions_[nextSlot_], kButtonLayer);
    slot.button =
        new TextButton(word, new EventCommand(this, kCheckWord, static_cast<std::int16_t>(nextSlot_)),
                       positions_[nextSlot_], 1);
    std::string label = slot.text;
    // Only the label is put in capitals. slot.text keeps its spelling, and that is what gets
    // judged.
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    slot.button->Label()->SetText(label.c_str());
    ShowButton(slot);
    ++nextSlot_;
  }
}

// Does nothing for an empty slot or one already shown, so callers can run it over all slots at any
// time.
void StoryPage::ShowButton(WordButton& slot) {
  if (slot.button == nullptr || slot.shown || enclosure_ == nullptr) return;
  slot.picture->AttachToEnclosure(enclosure_);
  slot.button->AttachToEnclosure(enclosure_);
  // The label sits centred over the picture.
  const MMRect picture = slot.picture->GetArtist()->GetBounds();
  const MMRect text = slot.button->Label()->MeasuredBox();
  const int shift = story::CentreShift(picture.right - picture.left, text.right - text.left);
  // Also centred from top to bottom, so that the word stands on its board; a press anywhere on the board
  // counts.
  const int drop = story::CentreShift(picture.bottom - picture.top, text.bottom - text.top) - text.top;
  slot.button->Label()->MoveTo(
      {static_cast<std::int16_t>(picture.left + shift), static_cast<std::int16_t>(picture.top + drop)});
  MMRect box = slot.button->Label()->GetBounds();
  // The frame becomes the union of label and picture. A picture from 100 to 180 and a label from
  // 90 to 170 give 90 to 180.
  box = {std::min(box.left, picture.left), std::min(box.top, picture.top), std::max(box.right, picture.right),
         std::max(box.bottom, picture.bottom)};
  slot.button->FrameBox()->SetBox(box);
  slot.shown = true;
}

void StoryPage::HideButton(WordButton& slot) {
  if (slot.button == nullptr || !slot.shown || enclosure_ == nullptr) return;
  slot.button->DetachFromEnclosure(enclosure_);
  slot.picture->DetachFromEnclosure(enclosure_);
  slot.shown = false;
}

void StoryPage::HandleEvent(std::uint8_t code, std::int16_t value) {
  // The range is checked while the value is still signed, as a negative one would turn into a huge
  // index.
  if (code != kCheckWord || value < 0 || value >= static_cast<int>(buttons_.size())) return;
  WordButton& slot = buttons_[static_cast<std::size_t>(value)];
  // A press held over a button posts again; a button already judged, dimmed or gone takes nothing more.
  if (slot.button == nullptr || !slot.shown || slot.pressed || slot.button->Spot()->enabled == 0) return;
  // Marked before judging, because ReleaseButtons finds the slot to hide or dim by this flag.
  slot.pressed = true;
  CheckWord(slot.text.c_str(), slot.sound);
}

void StoryPage::CheckWord(const char* text, std::uint16_t sound) {
  if (scene_ != nullptr) scene_->CheckWord(text, sound);
}

bool StoryPage::FindPendingQuestion() {
  // Cleared first, so that a page without open lines leaves no stale pending line behind.
  pending_ = nullptr;
  for (StoryLine* line : lines_) {
    if (line->IsOpen()) {
      pending_ = line;
      return true;
    }
  }
  return false;
}

void StoryPage::SetLineColour(std::uint16_t colour) {
  for (StoryLine* line : lines_) line->SetColour(colour);
}

// Touches only the slots marked as pressed. A right word's button goes away, while a wrong one
// stays in view but disabled until SetButtonsEnabled(true).
void StoryPage::ReleaseButtons(bool right) {
  for (WordButton& slot : buttons_) {
    if (!slot.pressed || slot.button == nullptr) continue;
    slot.pressed = false;
    slot.button->SetPressed(0);
    if (right) {
      HideButton(slot);
    } else {
      slot.button->Disable();
    }
  }
}

void StoryPage::SetButtonsEnabled(bool enabled) {
  for (WordButton& slot : buttons_) {
    if (slot.button == nullptr) continue;
    if (enabled) {
      slot.button->Enable();
    } else {
      slot.button->Disable();
    }
  }
}

// Hides the buttons without deleting them; they belong to the page until its destructor runs.
void StoryPage::RemoveRemainingButtons() {
  for (WordButton& slot : buttons_) HideButton(slot);
}

void StoryPage::ShowQuestionButtons() {
  for (WordButton& slot : buttons_) ShowButton(slot);
}
