// The paint studio's scene: the tool palette with its drawing page, the colour panel, the brush, bucket,
// eraser, text and sticker tools, a background, the tool button panel and the action buttons, all from the
// scene record of the grade; each child's pages kept in page files of that child between page turns and
// visits.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "classroom/shell/scenes/title_scene.h"
#include "classroom/studio/scene/paint_page_book.h"

class PointerButtonPanel;
class StickerTool;
class TextTool;
class ToolPalette;

class PaintPageScene : public TitleScene {
 public:
  static constexpr std::uint16_t kFirstSceneRecord = 1458;
  static constexpr std::uint16_t kPrintMessageRecord = 1016;
  static constexpr std::int16_t kMessageLayer = 10000;

  enum Event : std::uint8_t {
    kRestoreTemplate = 21,
    kPrint = 23,
    kSelectTool = 32,
    kUndo = 35,
    kNextPage = 37,
    kPreviousPage = 38,
    kStopLeaving = 51,
    kShowPageAgain = 60,
    // A message's Go on answer: stay in the scene.
    kGoOn = 255,
    kPlayIntro = 65,
  };

  PaintPageScene();
  ~PaintPageScene() override;

  void Enter() override;
  void Exit() override;
  MMInteractor* ForwardToEnclosure(MMPoint p) override;
  // Typed input goes to the text tool first.
  int HandleChar(std::uint16_t code) override;
  int HandleKeyCommand(int id) override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  void GoHome();
  void PrintPage();
  void ChangePage(int step);

  ToolPalette* Palette() const { return palette_; }
  PaintPageBook* Book() const { return book_.get(); }
  TextTool* GetTextTool() const { return textTool_; }
  StickerTool* GetStickerTool() const { return stickerTool_; }
  int Leaving() const { return leaving_; }

 private:
  // A page that could not be kept: a box says so, with its file and why, and asks whether to stop. OK goes
  // home without the picture; going on leaves the page as painted, to be kept at the next try (which asks
  // again when it fails again).
  void SaveFailed();
  // The leaving sound, then the cover and the hub.
  void LeaveForHub(bool changed);

  std::uint16_t sceneRecord_ = kFirstSceneRecord;
  ToolPalette* palette_ = nullptr;
  PointerButtonPanel* toolPanel_ = nullptr;
  // Also tools 3 and 4 of the palette, which owns them; null when the scene record names none.
  TextTool* textTool_ = nullptr;
  StickerTool* stickerTool_ = nullptr;
  std::unique_ptr<PaintPageBook> book_;
  std::int32_t leaving_ = 0;
  // The book of each child who opened the studio in this run, by the child's name as signed in (empty when
  // nobody is): its number in the run, which names its page files, the page it was left open at and the pages
  // kept in their files.
  struct ChildBook {
    int number = 0;
    std::int16_t pageIndex = 0;
    KeptPages kept;
    // The run's page folder they were kept in (TitleApp::PageFolderGeneration).
    int folder = 0;
  };
  std::map<std::string, ChildBook> childBooks_;
  ChildBook* childBook_ = nullptr;
  // The cover and the way to the hub come once, from the click or the end of the leaving sound.
  std::int32_t goingToHub_ = 0;
};

// The title's one paint page scene (slot 14 of the scene table); null outside the title's run.
extern PaintPageScene* ThePaintPageScene;
