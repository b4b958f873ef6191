// What the tool and colour panel tests share: a disc with a script of paint page records (tool palette, page
// picture, brush, size panel, bucket, colour panel, pots, colour records), the pictures those records name,
// a scene attached to a recording enclosure, and a tool sound channel that records what it is asked.
#pragma once

#include <string>
#include <vector>

#include "classroom/studio/page/drawing_page.h"
#include "classroom/studio/tools/tool_palette.h"
#include "datakit/classroom/classroom_records.h"
#include "framework/scene/mm_molecule.h"
#include "tests/classroom/shell_test_support.h"
#include "tests/classroom_studio/page_test_support.h"

namespace studio_test {

using namespace paint_test;

enum Record : std::uint16_t {
  kToolPalette = 1,
  kPagePicture = 2,
  kBrush = 3,
  kSizePanel = 4,
  kSizes = 5,
  kPointerSmall = 6,
  kPointerLarge = 7,
  kSizeButtonSmall = 8,
  kSizeButtonLarge = 9,
  kFill = 10,
  kEraser = 11,
  kColourPanel = 20,
  kPots = 21,
  kRolloverPour = 25,
  kRolloverTake = 26,
  kRolloverEraser = 27,
  kFirstColour = 30,
  kPageList = 50,
  kLongPageList = 51,
};

constexpr std::uint16_t kBrushSound = 0x7001;
constexpr MMPoint kPageTopLeft{100, 100};
// Colours 0-7 are base colours; 8 and 9 are mixes; 10 names a record-less colour no mix may give.
constexpr int kColourRecords = 10;
constexpr std::uint8_t kPaletteIndexBase = 100;

// Colour c's mix table: base colour n added to c. Most mixes keep c; a few give something else.
inline std::int32_t MixOf(int colour, int added) {
  if (colour == 5 && added == 2) return 8;
  if (colour == 8 && added == 5) return 9;
  if (colour == 5 && added == 6) return 255;
  if (colour == 5 && added == 3) return 42;  // names no colour record
  if (colour == 9 && added == 1) return 200;  // a number past the signed bytes that names no record
  return colour;
}

class SceneMolecule : public MMMolecule {
 public:
  void Enter() override {}
};

class RecordingToolSound : public ToolSoundChannel {
 public:
  explicit RecordingToolSound(std::vector<std::string>& log) : ToolSoundChannel(nullptr), log_(log) {}
  void Play(std::uint16_t soundId, int loop) override {
    playing_ = true;
    log_.push_back((loop != 0 ? "loop " : "once ") + std::to_string(soundId));
  }
  void Stop() override {
    playing_ = false;
    log_.push_back("stop");
  }
  bool Busy() const override { return playing_; }

 private:
  std::vector<std::string>& log_;
  bool playing_ = false;
};

class StudioToolsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The page: 8 x 6, a frame of 'k' outlines around key-value pixels that show the current colour.
    pageTemplate = pictures.Make({"kkkkkkkk", "kKKKKKKk", "kKKKKKKk", "kKKKKKKk", "kKKKKKKk", "kkkkkkkk"});
    smallBrush = pictures.Make({"a"}, true);
    largeBrush = pictures.Make({"aa", "aa"}, true);
    secondTemplate = pictures.Make({"wwwwwwww", "wkkkkkkw", "wkKKKKkw", "wkKKKKkw", "wkkkkkkw", "wwwwwwww"});
    pointerSmall = pictures.Make({"p"});
    pointerLarge = pictures.Make({"pp"});
    emptyPot = pictures.Make({"w"});
    for (int c = 0; c < kColourRecords; ++c) potPictures.push_back(pictures.Make({"c"}));

    namespace dc = datakit::classroom;
    datakit::ScriptFileWriter script(1500, 0x0000);
    script.record(kToolPalette)
        .tagged(0, {kPagePicture})
        .tagged(1, {8})
        .tagged(2, {11})
        .tagged(3, {5})
        .tagged(5, {50})
        .tagged(6, {40});
    script.record(kPagePicture).tagged(0).long_at(2, Id(pageTemplate)).tagged(1, {kPageTopLeft.x, kPageTopLeft.y});
    script.record(kPagePicture).tagged(2, {3});
    for (const Record brush : {kBrush, kEraser}) {
      script.record(brush)
          .tagged(0)
          .long_at(2, kBrushSound)
          .tagged(1, {kSizePanel})
          .tagged(2, {kSizes})
          .tagged(3, {kPointerSmall})
          .tagged(3, {kPointerLarge});
    }
    std::vector<std::int32_t> sizeButtons;
    for (const Record button : {kSizeButtonSmall, kSizeButtonLarge}) {
      dc::ButtonSpec button_spec;
      button_spec.position = {static_cast<std::int16_t>(10 * button), 400};
      dc::button_record(script.record(button), button_spec);
      sizeButtons.push_back(button);
    }
    dc::id_list(script.record(kSizePanel), sizeButtons);
    script.record(kSizes)
        .tagged(0)
        .long_at(2, Id(smallBrush))
        .tagged(0)
        .long_at(2, Id(largeBrush))
        .tagged(1, {0, 0})
        .tagged(1, {1, 1})
        .tagged(2, {1})
        .tagged(2, {3});
    script.record(kPointerSmall).tagged(0).long_at(2, Id(pointerSmall)).tagged(1, {2, 3});
    script.record(kPointerLarge).tagged(0).long_at(2, Id(pointerLarge)).tagged(1, {4, 5});
    script.record(kFill).tagged(0).long_at(2, 0x7002).tagged(1, {kPointerSmall});

    auto& panel = script.record(kColourPanel);
    panel.tagged(0).long_at(2, 3).tagged(1, {kPots});
    const std::int32_t swatchColours[] = {2, 5, 8};
    for (int i = 0; i < 3; ++i) {
      dc::ButtonSpec button_spec;
      button_spec.position = {static_cast<std::int16_t>(20 * i), 440};
      dc::button_record(script.record(40 + i), button_spec);
      panel.tagged(2, {static_cast<std::int16_t>(40 + i)});
    }
    for (const std::int32_t colour : swatchColours) panel.tagged(3).long_at(2, colour);

    auto& pots = script.record(kPots);
    pots.tagged(0, {20}).tagged(1, {60}).tagged(2).long_at(2, Id(emptyPot));
    pots.tagged(3, {kRolloverPour}).tagged(4, {kRolloverTake}).tagged(5, {kRolloverEraser});
    pots.tagged(6).long_at(2, 0x7006).tagged(7).long_at(2, 0x7007).tagged(8).long_at(2, 0x7008);
    for (int c = 0; c < kColourRecords; ++c) pots.tagged(10, {static_cast<std::int16_t>(kFirstColour + c)});
    for (int i = 0; i < 3; ++i) pots.tagged(11, {static_cast<std::int16_t>(300 + 30 * i), 420});
    for (int c = 0; c < kColourRecords; ++c) {
      auto& colour = script.record(kFirstColour + c);
      colour.tagged(0).long_at(2, Id(potPictures[static_cast<std::size_t>(c)]));
      colour.tagged(1, {static_cast<std::int16_t>(kPaletteIndexBase + c)});
      for (int n = 0; n < 8; ++n) colour.tagged(2).long_at(2, MixOf(c, n));
    }
    for (const Record rollover : {kRolloverPour, kRolloverTake, kRolloverEraser})
      script.record(rollover).tagged(0).long_at(2, 0x8000 + rollover).tagged(1, {1, 1});
    script.record(kPageList).tagged(0).long_at(2, Id(pageTemplate)).tagged(1, {7});
    script.record(kPageList).tagged(0).long_at(2, Id(secondTemplate)).tagged(1, {8});
    // Twelve pages, more than page files have names for.
    for (int page = 0; page < 12; ++page) script.record(kLongPageList).tagged(0).long_at(2, Id(pageTemplate));
    // The paint page scene of every grade.
    for (int grade = 0; grade < 4; ++grade) {
      script.record(1458 + grade)
          .tagged(0, {kToolPalette})
          .tagged(2, {kBrush})
          .tagged(3, {kFill})
          .tagged(4, {kEraser})
          .tagged(8, {kColourPanel})
          .tagged(9, {kPageList});
    }
    AddRecords(script);
    LoadScript(script);

    scene.AttachToEnclosure(&enclosure);
  }

  void TearDown() override {
    palette.reset();
    scene.DetachFromEnclosure(&enclosure);
    ShellTest::TearDown();
  }

  // A palette over the scene whose tool sounds go to `sounds`.
  ToolPalette& MakePalette() {
    palette = std::make_unique<ToolPalette>(kToolPalette, &scene, nullptr, 1);
    palette->ReplaceToolSound(std::make_unique<RecordingToolSound>(sounds));
    return *palette;
  }

  // A fixture's own records, written with the others.
  virtual void AddRecords(datakit::ScriptFileWriter&) {}

  static std::int32_t Id(const MMPicture& picture) { return static_cast<std::uint16_t>(picture.GetId()); }

  PictureMaker pictures;
  MMPicture pageTemplate, secondTemplate, smallBrush, largeBrush, pointerSmall, pointerLarge, emptyPot;
  std::vector<MMPicture> potPictures;
  RecordingEnclosure enclosure;
  SceneMolecule scene;
  std::vector<std::string> sounds;
  std::unique_ptr<ToolPalette> palette;
};

}  // namespace studio_test
