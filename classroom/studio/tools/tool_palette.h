// The tool palette of the paint page: it builds the drawing page from its script record, keeps the tools and
// the colour panel, switches between the tools and carries what they share (the pointer picture, the tool
// sound channel, the key value, the page's template picture).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "classroom/studio/tools/paint_tool.h"
#include "framework/pictures/picture.h"

class DrawingPage;
class MMArtistApplicator;
class MMMolecule;
class MMObject;
class MMPictureArtist;
class MMSoundChannel;

// The channel the tools play their sounds on. Busy means a sound is queued or playing.
class ToolSoundChannel {
 public:
  explicit ToolSoundChannel(MMSoundChannel* channel) : channel_(channel) {}
  virtual ~ToolSoundChannel() = default;
  virtual void Play(std::uint16_t soundId, int loop);
  virtual void Stop();
  virtual bool Busy() const;

 private:
  MMSoundChannel* channel_;
};

class ToolPalette {
 public:
  static constexpr std::uint8_t kNoTool = 255;
  // The slots of the tools.
  enum ToolSlot : int { kBrushTool = 0, kFillTool = 1, kEraserTool = 2, kTextTool = 3, kStickerTool = 4 };

  // The channel is shared with the scene (not owned).
  ToolPalette(std::uint16_t recordId, MMMolecule* scene, MMSoundChannel* toolChannel, int soundsOn);
  // Deletes the tools and the colour panel; the drawing page and the pointer belong to the scene.
  virtual ~ToolPalette();
  ToolPalette(const ToolPalette&) = delete;
  ToolPalette& operator=(const ToolPalette&) = delete;

  virtual void Build();

  void SelectTool(int index);
  // Takes the tool (owned from now on); an index outside the tool count is refused and the tool deleted.
  void SetTool(PaintTool* tool, int index);
  // Takes the panel (owned from now on).
  void SetColourPanel(ColourPanelBase* panel);
  void SetColour(std::uint8_t paletteIndex);
  // A stroke or fill begins: the page is changed, the undo point is taken, the colour panel is told.
  void BeginStroke();
  void FinishCurrent();
  void Undo();
  // Draws the page's template picture back over the page.
  void RestoreTemplate(int finishFirst);
  void SetPagePicture(std::uint16_t pictureId, const MMPicture& picture, int startPage);

  // Whether the object is a member of the scene; and adding or removing it only when that changes anything.
  bool InScene(MMObject* member) const;
  void AddToScene(MMObject* member);
  void RemoveFromScene(MMObject* member);

  // Shows a pointer picture (an empty one hides it) on the pointer layer.
  void ShowPointerPicture(const MMPicture& picture);
  MMPictureArtist* PointerArtist() const;

  // Tool sounds play only while the sound switch is on and the id is not 0xFFFF.
  void PlayToolSound(std::uint16_t soundId, int loop);
  void StopToolSound();
  bool ToolSoundBusy() const;
  // A stand-in channel (a test's, or one for a program without sound) takes the place of the given one.
  void ReplaceToolSound(std::unique_ptr<ToolSoundChannel> channel) { sound_ = std::move(channel); }

  DrawingPage* Page() const { return page_; }
  MMMolecule* Scene() const { return scene_; }
  ColourPanelBase* ColourPanel() const { return colourPanel_; }
  PaintTool* Tool(int index) const;
  PaintTool* CurrentTool() const { return Tool(currentTool_); }
  std::uint8_t CurrentToolIndex() const { return currentTool_; }
  int ToolCount() const { return toolCount_; }
  std::uint16_t PagePictureId() const { return pagePictureId_; }
  const MMPicture& PagePicture() const { return pagePicture_; }
  std::uint8_t KeyValue() const { return static_cast<std::uint8_t>(keyValue_); }
  std::int16_t PointerLayer() const { return pointerLayer_; }
  std::int16_t StickerLayer() const { return stickerLayer_; }
  int SoundsOn() const { return soundsOn_; }
  int PageChanged() const { return pageChanged_; }
  void ClearPageChanged() { pageChanged_ = 0; }
  // Something was pressed into the page outside a stroke (a sticker, typed text).
  void MarkPageChanged() { pageChanged_ = 1; }

 private:
  MMMolecule* scene_;
  MMPicture pagePicture_;
  std::uint16_t pagePictureId_ = 0xFFFF;
  DrawingPage* page_ = nullptr;
  MMArtistApplicator* pointer_ = nullptr;
  std::vector<std::unique_ptr<PaintTool>> tools_;
  ColourPanelBase* colourPanel_ = nullptr;
  std::unique_ptr<ToolSoundChannel> sound_;
  std::uint16_t recordId_;
  std::uint8_t currentTool_ = kNoTool;
  std::int16_t toolCount_ = 0;
  std::int32_t pageChanged_ = 0;
  std::int32_t soundsOn_;
  std::int16_t pointerLayer_ = 0;
  std::int16_t stickerLayer_ = 0;
  std::int16_t keyValue_ = 11;
};
