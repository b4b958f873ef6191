/*
 * Lays out clickable keys from nested script records: the keyboard record names one record per row
 * of keys, and a row record gives the picture, origin, step, first code and count from which its
 * keys are made. A key joins a picture, a centred label and a click handler whose command carries
 * the key's code to the target given at construction. The keyboard owns the keys, the font they
 * share and the optional background, and passes attaching and detaching on to them.
 */
#include "classroom/shell/keyboard/on_screen_keyboard.h"

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/graphics/font.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_enclosure.h"

namespace {
constexpr int kBackgroundTag = 3;
constexpr int kKeyRowTag = 4;
}  // namespace

OnScreenKey::OnScreenKey(const MMPicture& picture, std::uint8_t code, MMPoint topLeft, std::int16_t layer,
                         MMCommand* command, MMFont* font)
    : code_(code),
      keyCap_(new MMPictureArtist(picture, topLeft, layer)),
      label_(nullptr),
      handler_(new SimpleClickHandler(command, keyCap_, ClickHandler::kNoSound, StandardCursor())) {
  keyCap_->SetInteractor(handler_);
  const MMPoint size = picture.GetSize();
  // Half the size is cut to a whole number before it is added: a picture 33 wide at x = 100 gives
  // 16.5, then 16, and a centre at 116.
  const MMPoint centre{static_cast<std::int16_t>(topLeft.x + static_cast<int>(size.x / 2.0)),
                       static_cast<std::int16_t>(topLeft.y + static_cast<int>(size.y / 2.0))};
  const char text[2] = {LabelCharacter(code), '\0'};
  label_ = new MMStringArtist(text, layer);
  label_->SetFontAndStyle(font, OnScreenKeyboard::kLabelColour, 1, 1);
  label_->MoveTo(centre);
  label_->SetLayer(layer);
}

OnScreenKey::~OnScreenKey() {
  delete label_;
  // The handler was built with a pointer to the key cap, so the cap is deleted after it.
  delete handler_;
  delete keyCap_;
}

char OnScreenKey::LabelCharacter(std::uint8_t code) {
  // Code 65 shows as 'A', while 13 or 200 shows a blank; the key still sends its real code, since
  // the label plays no part in the event.
  return code >= 32 && code <= 126 ? static_cast<char>(code) : ' ';
}

void OnScreenKey::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(keyCap_);
  enclosure->AddArtist(label_);
}

void OnScreenKey::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(keyCap_);
  enclosure->RemoveArtist(label_);
}

OnScreenKeyboard::OnScreenKeyboard(std::uint16_t recordId, EventTarget* target) : record_(recordId) {
  const MMScriptRecord record(recordId, kKeyedRowWidth);
  const std::uint16_t background = IdRow(record, kBackgroundTag);
  if (background != 0xFFFF) background_ = MakeScriptPicture(background);
  char face[kTitleTextBufferSize];
  const std::int32_t faceRow = FindTaggedRow(record, 0);
  GetTitleString(face, sizeof face, faceRow >= 0 ? static_cast<int>(record.GetLong(faceRow, 2)) : -1);
  // An empty face name falls back to Times; the size comes from tag 2.
  font_ = new MMFont(face[0] != '\0' ? face : "Times", ShortRow(record, 2), 400, false, false);
  const std::int32_t rowCount = CountTaggedRows(record, kKeyRowTag);
  // Sized before the loop, so a row skipped for want of a record stays as an empty row and the
  // later rows keep their record numbers in Key and KeyCount.
  rows_.resize(static_cast<std::size_t>(rowCount > 0 ? rowCount : 0));
  for (std::int32_t n = 0; n < rowCount; ++n) {
    const std::uint16_t rowRecordId = IdRow(record, kKeyRowTag, static_cast<int>(n));
    if (rowRecordId == 0xFFFF) continue;
    const MMScriptRecord row(rowRecordId, kKeyedRowWidth);
    const MMPicture picture(MediaRow(row, 0));
    const MMPoint origin = PointRow(row, 1);
    const auto firstCode = static_cast<std::uint8_t>(ShortRow(row, 2) & 0xFF);
    const MMPoint step = PointRow(row, 3);
    const std::int16_t layer = ShortRow(row, 4);
    const int count = ShortRow(row, 5);
    auto& keys = rows_[static_cast<std::size_t>(n)];
    for (int i = 0; i < count; ++i) {
      // Codes run upwards from the first and wrap at 256: a row starting at 254 with four keys
      // gets 254, 255, 0 and 1.
      const auto code = static_cast<std::uint8_t>((firstCode + i) & 0xFF);
      // With origin (20, 300) and step (40, 0), key 3 lands at (140, 300). A step with a non-zero
      // y gives a slanted or vertical row.
      const MMPoint at{static_cast<std::int16_t>(origin.x + i * step.x),
                       static_cast<std::int16_t>(origin.y + i * step.y)};
      // Codes above 127 arrive negative: 65 is sent as 65, but 200 as -56. A target that wants the
      // code back must keep just the low byte.
      auto* command = new EventCommand(target, kKeyEvent, EventValue(code));
      keys.push_back(new OnScreenKey(picture, code, at, layer, command, font_));
    }
  }
}

OnScreenKeyboard::~OnScreenKeyboard() {
  // The keys' labels were given the shared font, so the keys are deleted before it.
  for (auto& keys : rows_)
    for (OnScreenKey* key : keys) delete key;
  delete font_;
  delete background_;
}

void OnScreenKeyboard::AttachToEnclosure(MMEnclosure* enclosure) {
  if (background_ != nullptr) background_->AttachToEnclosure(enclosure);
  for (auto& keys : rows_)
    for (OnScreenKey* key : keys) key->AttachToEnclosure(enclosure);
}

void OnScreenKeyboard::DetachFromEnclosure(MMEnclosure* enclosure) {
  if (background_ != nullptr) background_->DetachFromEnclosure(enclosure);
  for (auto& keys : rows_)
    for (OnScreenKey* key : keys) key->DetachFromEnclosure(enclosure);
}

int OnScreenKeyboard::KeyCount(int row) const {
  // A row out of range counts as having no keys, which lets the single index check in Key refuse
  // bad rows too.
  return row >= 0 && row < RowCount() ? static_cast<int>(rows_[static_cast<std::size_t>(row)].size()) : 0;
}

OnScreenKey* OnScreenKeyboard::Key(int row, int index) const {
  if (index < 0 || index >= KeyCount(row)) return nullptr;
  return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(index)];
}
