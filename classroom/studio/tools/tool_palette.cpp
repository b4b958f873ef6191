/*
 * Sets up the drawing page and the pointer from a script record, then passes control between the
 * current tool, the page and the colour panel. Building leaves the tool slots empty: SetTool fills
 * them and SelectTool makes one current. With no current tool, colour and undo go straight to the
 * page. BeginStroke has to run before a stroke draws, so that its undo point holds the page
 * without that stroke.
 */
#include "classroom/studio/tools/tool_palette.h"

#include "classroom/shell/records/keyed_rows.h"
#include "classroom/studio/page/drawing_page.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_molecule.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"

void ToolSoundChannel::Play(std::uint16_t soundId, int loop) {
  if (channel_ != nullptr) channel_->Play(MMSoundHandle(soundId), loop);
}

void ToolSoundChannel::Stop() {
  if (channel_ != nullptr) channel_->Stop();
}

bool ToolSoundChannel::Busy() const {
  return channel_ != nullptr && !channel_->IsSilent();
}

ToolPalette::ToolPalette(std::uint16_t recordId, MMMolecule* scene, MMSoundChannel* toolChannel, int soundsOn)
    : scene_(scene),
      sound_(std::make_unique<ToolSoundChannel>(toolChannel)),
      recordId_(recordId),
      soundsOn_(soundsOn != 0 ? 1 : 0) {
  // A virtual call in a constructor runs this class's own Build, even if a derived class overrides
  // it.
  Build();
}

ToolPalette::~ToolPalette() {
  // Cleared by hand so that the tools go while the colour panel and the sound channel still exist;
  // left to member order, sound_ would be destroyed before tools_.
  tools_.clear();
  delete colourPanel_;
}

void ToolPalette::Build() {
  const MMScriptRecord record(recordId_, kKeyedRowWidth);
  page_ = new DrawingPage(ShortRow(record, 1), nullptr);
  scene_->Add(page_);
  keyValue_ = ShortRow(record, 2);
  page_->SetKeyValue(KeyValue());

  // The row tagged 0 names a second record with the page's picture, corner and layer. Without it
  // no picture is started and the picture id stays 0xFFFF.
  const std::int32_t pageRow = FindTaggedRow(record, 0);
  if (pageRow >= 0) {
    const MMScriptRecord pageRecord(record.GetId(pageRow, 2), kKeyedRowWidth);
    const std::int32_t idRow = FindTaggedRow(pageRecord, 0);
    pagePictureId_ = idRow >= 0 ? static_cast<std::uint16_t>(pageRecord.GetLong(idRow, 2)) : 0xFFFF;
    pagePicture_ = MMPicture(pagePictureId_);
    const MMPoint topLeft = PointRow(pageRecord, 1);
    const MMPoint size = pagePicture_.GetSize();
    // The page takes the size of its picture: a corner at (40, 30) and a 600 by 400 picture put
    // the far corner at (640, 430).
    page_->StartWithPicture(
        topLeft,
        {static_cast<std::int16_t>(topLeft.x + size.x), static_cast<std::int16_t>(topLeft.y + size.y)},
        pagePicture_);
    page_->View().SetLayer(ShortRow(pageRecord, 2));
    page_->View().SetInteractor(nullptr);
  }

  pointerLayer_ = ShortRow(record, 5);
  stickerLayer_ = ShortRow(record, 6);
  pointer_ = new MMArtistApplicator(MMPicture(), MMPoint{-100, -100}, pointerLayer_);
  scene_->Add(pointer_);

  const std::int16_t count = ShortRow(record, 3);
  // A negative count becomes 0, since the cast to size_t below would turn it into a huge size.
  toolCount_ = count > 0 ? count : 0;
  tools_.resize(static_cast<std::size_t>(toolCount_));
}

PaintTool* ToolPalette::Tool(int index) const {
  if (index < 0 || index >= toolCount_) return nullptr;
  return tools_[static_cast<std::size_t>(index)].get();
}

void ToolPalette::SetTool(PaintTool* tool, int index) {
  // Owned before the index is checked, so the early return deletes a refused tool.
  std::unique_ptr<PaintTool> owned(tool);
  if (index < 0 || index >= toolCount_) return;
  tools_[static_cast<std::size_t>(index)] = std::move(owned);
}

void ToolPalette::SetColourPanel(ColourPanelBase* panel) {
  // Without this test, setting the same panel again would delete it and keep a dangling pointer.
  if (panel == colourPanel_) return;
  delete colourPanel_;
  colourPanel_ = panel;
}

void ToolPalette::SelectTool(int index) {
  if (index == currentTool_) return;
  if (PaintTool* old = CurrentTool(); old != nullptr) {
    // The old tool is still the current one during both calls; the index changes only afterwards.
    old->Finish();
    old->Deselect();
  }
  currentTool_ = static_cast<std::uint8_t>(index);
  if (PaintTool* tool = CurrentTool(); tool != nullptr) tool->Select();
  if (colourPanel_ != nullptr) colourPanel_->ToolChanged(index);
}

void ToolPalette::SetColour(std::uint8_t paletteIndex) {
  if (PaintTool* tool = CurrentTool(); tool != nullptr) tool->SetColour(paletteIndex);
  page_->SetColour(paletteIndex);
}

void ToolPalette::BeginStroke() {
  pageChanged_ = 1;
  page_->View().Commit();
  if (colourPanel_ != nullptr) colourPanel_->StrokeBegun();
}

void ToolPalette::FinishCurrent() {
  if (PaintTool* tool = CurrentTool(); tool != nullptr) tool->Finish();
}

void ToolPalette::Undo() {
  PaintTool* tool = CurrentTool();
  // A non-zero result means the tool has dealt with the undo itself, so the page is left alone.
  if (tool == nullptr || tool->Undo() == 0) page_->View().Undo();
}

void ToolPalette::RestoreTemplate(int finishFirst) {
  if (finishFirst != 0) {
    // Finishing comes before the undo point, so that text still being typed is part of the page
    // that undo brings back.
    FinishCurrent();
    page_->View().Commit();
  }
  const MMRect box = page_->View().GetBounds();
  page_->PlacePicture({box.left, box.top}, MMPicture(pagePictureId_), false, false, -2);
}

void ToolPalette::SetPagePicture(std::uint16_t pictureId, const MMPicture& picture, int startPage) {
  pagePictureId_ = pictureId;
  pagePicture_ = picture;
  if (startPage != 0) {
    const MMRect box = page_->View().GetBounds();
    page_->StartWithPicture({box.left, box.top}, {box.right, box.bottom}, picture);
  }
  if (PaintTool* tool = CurrentTool(); tool != nullptr) tool->HandleEvent(43, -1);
}

bool ToolPalette::InScene(MMObject* member) const {
  return MMListIterator(scene_->Members(), static_cast<const void*>(member)).IsValid();
}

void ToolPalette::AddToScene(MMObject* member) {
  if (member != nullptr && !InScene(member)) scene_->Add(member);
}

void ToolPalette::RemoveFromScene(MMObject* member) {
  if (member != nullptr && InScene(member)) scene_->Remove(member);
}

MMPictureArtist* ToolPalette::PointerArtist() const {
  return pointer_ != nullptr ? dynamic_cast<MMPictureArtist*>(pointer_->GetArtist()) : nullptr;
}

void ToolPalette::ShowPointerPicture(const MMPicture& picture) {
  MMPictureArtist* artist = PointerArtist();
  if (artist == nullptr) return;
  artist->SetPicture(picture);
  artist->SetLayer(pointerLayer_);
}

void ToolPalette::PlayToolSound(std::uint16_t soundId, int loop) {
  if (soundsOn_ != 0 && soundId != 0xFFFF) sound_->Play(soundId, loop);
}

void ToolPalette::StopToolSound() {
  // With the switch off nothing is stopped either, so a sound the scene plays on the shared
  // channel goes on.
  if (soundsOn_ != 0 && sound_->Busy()) sound_->Stop();
}

bool ToolPalette::ToolSoundBusy() const {
  return sound_->Busy();
}
