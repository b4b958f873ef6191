// The scene check: a small title of two molecule scenes built from a datakit-built picture file, run by the
// scene tests and by the mm_scene_check program. Scene A holds a background, a picture button that changes
// to scene B through the iris, a title string, and a half transparent picture over a click area. Scene B
// holds its own background and a click area; tests may put a modal input box over it. Every scene entered is
// noted (and printed when `printEntries` is set).
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/temp_dir.h"
#include "framework/app/mm_application.h"
#include "framework/app/mm_cursor_manager.h"
#include "framework/graphics/font.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_container_molecule.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "framework/streams/drives.h"
#include "framework/tasks/mm_task.h"

namespace scene_check {

enum : std::uint16_t {
  kBackgroundA = 0x8000,  // 640 x 480, 20 + (x / 16 + y / 16) % 5
  kBackgroundB = 0x8001,  // 640 x 480, 40 + (x / 32 + 2 y / 32) % 7
  kButtonOff = 0x8002,    // 80 x 40 of colour 5
  kButtonOn = 0x8003,     // 80 x 40 of colour 6
  kHalf = 0x8004,         // 40 x 40, colour 0 not drawn: left half 0, right half 8
};

// Where things are on the canvas.
inline constexpr MMPoint kButtonAt{280, 200};            // the button covers 280,200 to 360,240
inline constexpr MMRect kBelowArea{400, 300, 440, 340};  // under the half transparent picture at 400,300
inline constexpr MMRect kAreaB{100, 100, 200, 200};

inline std::vector<std::uint8_t> PictureFile() {
  auto pattern = [](int w, int h, auto colour) {
    datakit::PictureSpec p;
    p.width = w;
    p.height = h;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) p.pixels.push_back(static_cast<std::uint8_t>(colour(x, y)));
    }
    return p;
  };
  datakit::PictureFileLayout layout;
  layout.file_id = 0x8000;
  datakit::PictureSpec half = pattern(40, 40, [](int x, int) { return x < 20 ? 0 : 8; });
  half.transparent = true;
  datakit::PictureSpec backA = pattern(640, 480, [](int x, int y) { return 20 + (x / 16 + y / 16) % 5; });
  backA.lzss = true;
  datakit::PictureSpec backB = pattern(640, 480, [](int x, int y) { return 40 + (x / 32 + 2 * y / 32) % 7; });
  backB.run_length = true;
  layout.pictures = {backA, backB, pattern(80, 40, [](int, int) { return 5; }),
                     pattern(80, 40, [](int, int) { return 6; }), half};
  datakit::PaletteBytes palette{};
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    palette[static_cast<std::size_t>(i)] = {v, static_cast<std::uint8_t>(255 - i), v, 0};
  }
  layout.palettes = {palette};
  return datakit::write_picture_file(layout);
}

// A command that logs its name when it runs.
class NoteCommand : public MMCommand {
 public:
  NoteCommand(std::vector<std::string>* log, const char* name) : MMCommand(name), log_(log) {}
  MMCommand* Clone() const override { return new (MMDefaultHeap) NoteCommand(log_, Name()); }
  void Perform() override { log_->push_back(Name()); }

 private:
  std::vector<std::string>* log_;
};

class SceneCheckApp;

class SceneA : public MMMolecule {
 public:
  explicit SceneA(SceneCheckApp& app) : app_(app) {}
  void Enter() override;
  MMButtonApplicator* button = nullptr;

 private:
  SceneCheckApp& app_;
};

// A full-screen modal box with nothing inside.
class BlockingBox : public MMInputBoxContainerMolecule {
 public:
  BlockingBox() : MMInputBoxContainerMolecule({0, 0, 640, 480}, 10000) {}
  void Enter() override {}
};

class SceneB : public MMMolecule {
 public:
  explicit SceneB(SceneCheckApp& app) : app_(app) {}
  void Enter() override;

 private:
  SceneCheckApp& app_;
};

class SceneCheckApp : public MMApplication {
 public:
  SceneCheckApp(plat::Platform& platform, const DataFolders& folders)
      : MMApplication(platform), sceneA(*this), sceneB(*this), iris({320, 240}), folders_(folders) {}

  int GetDataFolders(DataFolders& out) override {
    out = folders_;
    return 1;
  }
  int LoadResourceString(int id, MMFixedString<256>& out) override {
    switch (id) {
      case kWindowTitleString:
        out.Assign("Scene check");
        return 1;
      case kVolumeLabelString:
        out.Assign("SCNCHECK");
        return 1;
      case kPictureFilesString:
        out.Assign("SCENE.PIC");
        return 1;
      default:
        return MMApplication::LoadResourceString(id, out);
    }
  }
  int GetInitialPalette(MMPalette& out) override {
    MMPicture(kBackgroundA).GetPalette(out);
    return 1;
  }
  int InitScenes() override {
    font = std::make_unique<MMFont>("Times", 24);
    SetNextScene(&sceneA, nullptr);
    return 1;
  }
  int UninitScenes() override {
    font.reset();
    return 1;
  }

  std::vector<std::string> notes;
  bool printEntries = false;
  std::unique_ptr<MMFont> font;
  SceneA sceneA;
  SceneB sceneB;
  MMTransitionIris iris;
  // What sits under the half transparent picture, and the picture itself.
  MMArtist* below = nullptr;
  MMArtist* half = nullptr;

 private:
  DataFolders folders_;
};

inline void SceneA::Enter() {
  if (app_.printEntries) std::printf("entered scene A\n");
  Add(new (MMDefaultHeap) MMArtistApplicator(kBackgroundA, {0, 0}, 0));
  button = new (MMDefaultHeap) MMButtonApplicator(kButtonAt, kButtonOff, kButtonOn,
                                                  app_.MakeChangeScenesCommand(&app_.sceneB, &app_.iris), 5,
                                                  MMTheCursorManager->ibeamCursor);
  Add(button);
  auto* title = new (MMDefaultHeap) MMStringArtist({20, 60}, "Lumora", 0);
  title->SetFontAndStyle(app_.font.get(), 11, 0, 0);
  title->SetLayer(3);
  Add(new (MMDefaultHeap) MMApplicator(title));
  auto* below = new (MMDefaultHeap) MMRectArtist(kBelowArea, 9, 4);
  Add(new (MMDefaultHeap) MMInteractiveApplicator(
      new (MMDefaultHeap) MMHitInteractor(nullptr, new NoteCommand(&app_.notes, "below clicked"), nullptr),
      below));
  auto* half = new (MMDefaultHeap) MMPictureArtist(MMPicture(kHalf), {kBelowArea.left, kBelowArea.top}, 6);
  Add(new (MMDefaultHeap) MMInteractiveApplicator(
      new (MMDefaultHeap) MMHitInteractor(nullptr, new NoteCommand(&app_.notes, "top clicked"), nullptr),
      half));
  app_.below = below;
  app_.half = half;
}

inline void SceneB::Enter() {
  if (app_.printEntries) std::printf("entered scene B\n");
  Add(new (MMDefaultHeap) MMArtistApplicator(kBackgroundB, {0, 0}, 0));
  auto* area = new (MMDefaultHeap) MMHotSpotArtist(kAreaB, 2);
  Add(new (MMDefaultHeap) MMInteractiveApplicator(
      new (MMDefaultHeap) MMHitInteractor(nullptr, new NoteCommand(&app_.notes, "B clicked"), nullptr),
      area));
}

// The title's folders: a disc folder holding the picture file.
struct Folders {
  Folders() {
    disc.write("SCENE.PIC", PictureFile());
    folders.program = program.path().string();
    folders.volumes = {plat::Volume{disc.path().string(), "scncheck", false}};
    folders.settings = settings.path().string();
  }
  datakit::TempDir program, disc, settings;
  MMApplication::DataFolders folders;
};

}  // namespace scene_check
