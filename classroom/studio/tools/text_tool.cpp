/*
 * Lets text be typed in a block above the drawing, moved about, and finally drawn into the page
 * line by line. A press on the page starts a block, picks up the one under it or puts down the one
 * being carried, depending on the interactor's mode. The tool keeps its own flags beside that
 * mode: typing_ gates the keys, visible_ follows Undo, and textShown_ says whether there is a
 * block that Undo can act on. One entry object serves successive texts; it is hidden and emptied
 * rather than rebuilt.
 */
#include "classroom/studio/tools/text_tool.h"

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/keyboard/on_screen_keyboard.h"
#include "classroom/shell/panels/button_panel.h"
#include "classroom/shell/records/grade_rows.h"
#include "classroom/shell/text/title_strings.h"
#include "classroom/studio/page/drawing_page.h"
#include "classroom/studio/tools/paint_text_entry.h"
#include "classroom/studio/tools/tool_palette.h"
#include "framework/graphics/font.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_molecule.h"

namespace {
// Row tags of the text tool's record.
enum TextTag : int {
  kMovePointerTag = 0,
  kSizesTag = 1,
  kFontFaceTag = 3,
  kPlaceSoundTag = 5,
  kPickUpSoundTag = 6,
  kTextPointerTag = 7,
};
// These two tags belong to the sizes record that kSizesTag names.
constexpr int kSizePanelTag = 0;
constexpr int kHeightTag = 1;
// Used for the caret, and for the text itself in the young grades or without a colour panel.
constexpr std::uint16_t kTextColour = 11;
constexpr char kFallbackFace[] = "Times";

MMPoint Minus(MMPoint a, MMPoint b) {
  return {static_cast<std::int16_t>(a.x - b.x), static_cast<std::int16_t>(a.y - b.y)};
}

void ShowPointerArtist(ToolPalette& palette, int shown) {
  if (MMPictureArtist* pointer = palette.PointerArtist(); pointer != nullptr)
    pointer->SetHidden(shown != 0 ? 0 : 1);
}
}  // namespace

TextInteractor::TextInteractor(TextTool* tool, std::uint16_t placeSound, std::uint16_t pickUpSound)
    : CanvasInteractor(tool, placeSound, pickUpSound, {0, 0}, {0, 0}) {}

TextTool& TextInteractor::Text() const {
  return *static_cast<TextTool*>(tool_);
}

// A carried block disappears when the pointer leaves the page and returns with it; its caret stays
// hidden until it is put down.
void TextInteractor::Activate() {
  CanvasInteractor::Activate();
  if (mode_ == kCarrying && Text().Entry() != nullptr) {
    Text().Entry()->SetHidden(0);
    Text().Entry()->SetCaretHidden(1);
  }
}

void TextInteractor::Deactivate() {
  if (mode_ == kCarrying && Text().Entry() != nullptr) Text().Entry()->SetHidden(1);
  CanvasInteractor::Deactivate();
}

int TextInteractor::HandleEvent(const MMInputEvent& event) {
  const MMPoint point{event.x, event.y};
  if (!Inside(point)) {
    if (active_ != 0) Deactivate();
    return 0;
  }
  if (active_ == 0) Activate();
  TextTool& tool = Text();
  ToolPalette& palette = Palette();
  // Worked out afresh at each call, because a press may create or move the block before the second
  // use below.
  const auto overBlock = [&tool, point] {
    return tool.Entry() != nullptr && MMRectContains(tool.Entry()->GetBounds(), point);
  };

  if ((event.flags & kMMPressedNow) != 0) {
    // A press on the block being typed picks it up: typing stops, and the pointer artist is hidden
    // because the block itself follows the mouse.
    if (mode_ == kTyping && overBlock()) {
      tool.SetTyping(0);
      tool.Entry()->SetCaretHidden(1);
      ShowPointerArtist(palette, 0);
      mode_ = kCarrying;
      tool.ShowPointer(0);
      // The block's top left as its lines are placed (the first line's position, at the letters' cap
      // height): a block picked up and dropped without a move stays where it was.
      anchor_ = tool.Entry()->Line(0).GetPosition();
      // With the anchor at (100, 80) and a press at (130, 95) the offset is (30, 15); moving to
      // (180, 120) then puts the block at (150, 105).
      dragOffset_ = Minus(point, anchor_);
      palette.PlayToolSound(secondSound_, 0);
    } else if (mode_ == kCarrying) {
      // Putting down needs no move, as the block already lies where the last mouse event left it.
      tool.SetTyping(1);
      tool.Entry()->SetCaretHidden(0);
      ShowPointerArtist(palette, 1);
      mode_ = kTyping;
      dragOffset_ = {0, 0};
      palette.PlayToolSound(pressSound_, 0);
    } else {
      tool.Stroke({0, 0}, point);
      // Set after Stroke, which may commit an earlier text and thereby reset the mode to kNoText.
      mode_ = kTyping;
      dragOffset_ = {0, 0};
      palette.PlayToolSound(pressSound_, 0);
    }
  }

  if (mode_ == kCarrying) {
    if (tool.Entry() != nullptr) tool.Entry()->MoveTo(Minus(point, dragOffset_));
  } else {
    tool.ShowPointer(mode_ == kTyping && overBlock() ? 1 : 0);
    MovePointer(point);
  }
  lastPoint_ = point;
  return 0;
}

TextTool::TextTool(ToolPalette* palette, MMMolecule* scene, std::uint16_t recordId)
    : PaintTool(palette, scene), recordId_(recordId) {
  Build();
}

TextTool::~TextTool() {
  if (palette_->Page() != nullptr && palette_->Page()->View().GetInteractor() == interactor_.get())
    palette_->Page()->View().SetInteractor(nullptr);
  if (entry_ != nullptr) palette_->RemoveFromScene(entry_.get());
  // The entry was given font_ as a plain pointer, so it is destroyed here, before the members go.
  entry_.reset();
  if (sizePanel_ != nullptr) {
    palette_->RemoveFromScene(sizePanel_);
    delete sizePanel_;
  }
  if (keyboard_ != nullptr) {
    palette_->RemoveFromScene(keyboard_);
    delete keyboard_;
  }
}

// The first two grade indexes, 0 and 1, get the on-screen keyboard and no colour choice.
bool TextTool::Young() {
  return GradeIndex <= 1;
}

// Returns null when the sizes record has no height for the size, which callers must check. A
// missing or empty face name falls back to kFallbackFace.
std::unique_ptr<MMFont> TextTool::MakeFont(int size) const {
  const MMScriptRecord record(recordId_, kKeyedRowWidth);
  const MMScriptRecord sizes(IdRow(record, kSizesTag), kKeyedRowWidth);
  char face[kTitleTextBufferSize];
  const std::int32_t faceRow = FindTaggedRow(record, kFontFaceTag);
  GetTitleString(face, sizeof face, faceRow >= 0 ? static_cast<int>(record.GetLong(faceRow, 2)) : -1);
  const std::int32_t heightRow = FindTaggedRow(sizes, kHeightTag, size);
  if (heightRow < 0) return nullptr;
  auto font = std::make_unique<MMFont>(face[0] != '\0' ? face : kFallbackFace, sizes.GetShort(heightRow, 2),
                                       400, false, false);
  PrimeFontMetrics(font.get());
  return font;
}

void TextTool::Build() {
  const MMScriptRecord record(recordId_, kKeyedRowWidth);
  const MMScriptRecord sizes(IdRow(record, kSizesTag), kKeyedRowWidth);
  if (const std::uint16_t panel = IdRow(sizes, kSizePanelTag); panel != kNoId)
    sizePanel_ = new ButtonPanel(this, panel, kSelectSize, 0, 0);
  interactor_ = std::make_unique<TextInteractor>(this, MediaRow(record, kPlaceSoundTag),
                                                 MediaRow(record, kPickUpSoundTag));
  font_ = MakeFont(0);
  // Guarantees a font even when size 0 has no height row; SetSize replaces it solely with a
  // non-null one, so font_ can be used unchecked.
  if (font_ == nullptr) font_ = std::make_unique<MMFont>(kFallbackFace, 18, 400, false, false);
  layer_ = palette_->StickerLayer();
  if (Young()) keyboard_ = new OnScreenKeyboard(kYoungKeyboardRecord, this);
}

void TextTool::HandleEvent(std::uint8_t code, std::int16_t value) {
  if (code == kSelectSize)
    SetSize(value);
  else if (code == kKey)
    TypeKey(value);
}

void TextTool::SetSize(int size) {
  std::unique_ptr<MMFont> font = MakeFont(size);
  // Text no longer shown is not kept: the next text starts empty.
  if (entry_ != nullptr && textShown_ == 0) entry_->Clear();
  // A size the sizes record has no height for, or in which the text shown would not fit on the page, is
  // refused: the font stays, and so does the panel's choice.
  if (font == nullptr || (entry_ != nullptr && entry_->SetFont(font.get()) == 0)) {
    if (sizePanel_ != nullptr) sizePanel_->SetSelection(size_);
    return;
  }
  // The entry has already changed to the new font at this point, so the old one can be destroyed
  // by the assignment.
  font_ = std::move(font);
  size_ = size;
}

// Keys of the on-screen keyboard arrive here as events. They are dropped while the block is
// carried or undone, as typing_ is then 0.
void TextTool::TypeKey(std::int16_t code) {
  if (typing_ == 0 || entry_ == nullptr) return;
  if (code == kBackKey)
    entry_->HandleKeyCommand(PaintTextEntry::kDelete);
  else if (code == kNewLineKey)
    entry_->HandleKeyCommand(PaintTextEntry::kReturn);
  else
    entry_->HandleChar(static_cast<std::uint16_t>(code));
}

int TextTool::HandleChar(std::uint16_t code) {
  if (entry_ == nullptr) return 0;
  // A block that is not being typed in swallows the character and returns 1; 0 is returned when no
  // block was ever made.
  if (typing_ == 0) return 1;
  return entry_->HandleChar(code);
}

int TextTool::HandleKeyCommand(int command) {
  if (entry_ == nullptr) return 0;
  if (typing_ == 0) return 1;
  return entry_->HandleKeyCommand(command);
}

void TextTool::Select() {
  palette_->AddToScene(sizePanel_);
  palette_->AddToScene(keyboard_);
  const bool young = Young();
  ColourPanelBase* panel = palette_->ColourPanel();
  if (panel != nullptr) panel->SetHidden(young ? 1 : 0);
  // The null test comes before GetColourIndex, so a palette without a colour panel gets the fixed
  // colour.
  colour_ = young || panel == nullptr ? kTextColour : panel->GetColourIndex();
  palette_->Page()->View().SetInteractor(interactor_.get());
  Reset();
}

void TextTool::Deselect() {
  palette_->RemoveFromScene(sizePanel_);
  palette_->RemoveFromScene(keyboard_);
  if (ColourPanelBase* panel = palette_->ColourPanel(); panel != nullptr) panel->SetHidden(1);
  ShowPointerArtist(*palette_, 1);
}

void TextTool::Finish() {
  if (typing_ != 0) Commit(1);
}

// A press beside the block ends the current text and starts another. This commit passes 0 and so
// skips the view's Commit, which Finish asks for.
void TextTool::Stroke(MMPoint, MMPoint to) {
  if (typing_ != 0) Commit(0);
  StartText(to);
}

void TextTool::StartText(MMPoint point) {
  if (entry_ == nullptr) {
    entry_ =
        std::make_unique<PaintTextEntry>(kMaximumLine, point, palette_->Page()->View().GetBounds(), colour_,
                                         font_.get(), new PaintTextCaret(kTextColour, font_.get()));
    palette_->AddToScene(entry_.get());
    entry_->SetLayer(layer_);
    entry_->Clear();
  } else {
    entry_->SetColour(colour_);
    // Emptied first: where the new text can start depends on the text it holds.
    entry_->Clear();
    entry_->MoveTo(point);
  }
  entry_->SetHidden(0);
  // Gives the entry the keyboard focus, for a reused block as well as a new one.
  MMTheFocus().SetFocus(entry_.get());
  typing_ = 1;
  textShown_ = 1;
  visible_ = 1;
}

void TextTool::Commit(int undoCopy) {
  if (entry_ != nullptr) {
    DrawingPage& page = *palette_->Page();
    if (undoCopy != 0) page.View().Commit();
    for (int i = 0; i < entry_->LineCount(); ++i) {
      PaintTextLine& line = entry_->Line(i);
      // Each line is drawn at its own position and with its own style, so the page shows the text
      // as it was laid out in the block.
      page.DrawText(line.Text(), line.GetPosition(), line.Style());
    }
  }
  Reset();
  palette_->MarkPageChanged();
}

// The entry is hidden but keeps its text; StartText or SetSize empties it later. It may still be
// null when Select calls this for the first time.
void TextTool::Reset() {
  if (entry_ != nullptr) entry_->SetHidden(1);
  interactor_->SetMode(TextInteractor::kNoText);
  typing_ = 0;
  textShown_ = 0;
  visible_ = 0;
  ShowPointerArtist(*palette_, 1);
}

// Returns 0 when no text is up. A carried block goes back to where it was picked up and can be
// typed in again; otherwise each call hides or shows the block in turn.
int TextTool::Undo() {
  if (textShown_ == 0 || entry_ == nullptr) return 0;
  if (interactor_->GetMode() == TextInteractor::kCarrying) {
    interactor_->SetMode(TextInteractor::kTyping);
    entry_->MoveTo(interactor_->Anchor());
    entry_->SetHidden(0);
    typing_ = 1;
    visible_ = 1;
  } else {
    // textShown_ stays 1 while the block is hidden, which is what lets the next Undo bring it back
    // and stops SetSize from emptying it.
    visible_ = visible_ != 0 ? 0 : 1;
    entry_->SetHidden(visible_ != 0 ? 0 : 1);
    interactor_->SetMode(visible_ != 0 ? TextInteractor::kTyping : TextInteractor::kNoText);
    // typing_ follows visible_, so an undone text takes no keys and Finish does not draw it.
    typing_ = visible_;
  }
  ShowPointerArtist(*palette_, 1);
  return 1;
}

// Recolours the text in the block at once and is remembered for the next one.
void TextTool::SetColour(std::uint8_t paletteIndex) {
  colour_ = paletteIndex;
  if (entry_ != nullptr) entry_->SetColour(paletteIndex);
}

// Variant 1 is the pointer over the block, which a press would pick up; any other value gives the
// text pointer chosen by grade. The hot spot is set with the picture, since MovePointer places one
// by the other.
void TextTool::ShowPointer(int variant) {
  const MMScriptRecord record(recordId_, kKeyedRowWidth);
  const MMScriptRecord pointer(
      variant == 1 ? IdRow(record, kMovePointerTag) : GradeIdRow(record, kTextPointerTag), kKeyedRowWidth);
  palette_->ShowPointerPicture(MMPicture(MediaRow(pointer, 0)));
  interactor_->SetHotSpot(PointRow(pointer, 1));
}
