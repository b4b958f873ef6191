// What a child sees on the demo disc, read from its pictures and clips as the title reads them: the pictures
// to match differ by eye (colour and shape), every button says what it does, and a scene's pages keep their
// colours from one scene to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "adventure/media/zav_clip.h"
#include "adventure/pictures/pcx_reader.h"
#include "adventure/story/items_bar.h"
#include "datakit/adventure_scene_records.h"
#include "datakit/temp_dir.h"
#include "demo/vorrit/vorrit_demo_activities.h"
#include "demo/vorrit/vorrit_demo_creative.h"
#include "demo/vorrit/vorrit_demo_disc.h"
#include "demo/vorrit/vorrit_demo_items.h"

namespace {

namespace dv = demo::vorrit;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // top row first
  vorrit::PaletteBytes palette{};
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class DemoLook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new datakit::TempDir;
    dv::DemoPaths paths;
    std::string error;
    ASSERT_TRUE(dv::build_demo(dir_->path(), paths, error)) << error;
    disc_ = paths.disc;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  // A 640-wide picture of the disc, with its palette.
  static Picture Pcx(const std::string& relative) {
    Picture p;
    p.width = 640;
    p.pixels.assign(640u * 480u, 0);
    const auto file = datakit::read_file(disc_ / relative);
    const auto load = vorrit::DecodePcx(file, vorrit::PictureTarget{p.pixels, 640});
    EXPECT_TRUE(load.ok) << relative << ": " << load.message;
    EXPECT_TRUE(load.has_palette) << relative;
    p.height = load.height;
    p.palette = load.palette;
    return p;
  }
  static Picture Background(int scene, const std::string& name = "") {
    const std::string folder = datakit::adv::scene_folder(scene);
    return Pcx(folder + "/" + (name.empty() ? "scrn" + folder.substr(3) + ".pcx" : name));
  }
  // The last frame of a clip, top row first.
  static Picture ClipFrame(const std::string& relative) {
    Picture p;
    std::string error;
    auto clip = vorrit::ZavClip::Parse(datakit::read_file(disc_ / relative), error);
    EXPECT_TRUE(clip) << relative << ": " << error;
    if (!clip) return p;
    vorrit::ZavFrame frame;
    const auto at = clip->LastFramePosition();
    EXPECT_TRUE(at && clip->FrameAt(*at, frame) == vorrit::ZavFrameError::None) << relative;
    p.width = frame.header.width;
    p.height = frame.header.height;
    std::vector<std::uint8_t> bottom_up(static_cast<std::size_t>(p.width) * p.height);
    vorrit::UnpackZavPixels(frame.packed, bottom_up);
    for (int y = p.height - 1; y >= 0; --y)
      p.pixels.insert(p.pixels.end(), bottom_up.begin() + static_cast<std::ptrdiff_t>(y) * p.width,
                      bottom_up.begin() + static_cast<std::ptrdiff_t>(y + 1) * p.width);
    return p;
  }

  static datakit::TempDir* dir_;
  static std::filesystem::path disc_;
};

datakit::TempDir* DemoLook::dir_ = nullptr;
std::filesystem::path DemoLook::disc_;

// The largest difference of one colour channel: neighbouring shades of a ramp differ by a few steps.
int ColourDistance(const vorrit::PaletteBytes& palette, int a, int b) {
  int most = 0;
  for (int c = 0; c < 3; ++c)
    most = std::max(most, std::abs(palette[static_cast<std::size_t>(3 * a + c)] -
                                   palette[static_cast<std::size_t>(3 * b + c)]));
  return most;
}
constexpr int kClearlyDifferent = 60;

// Where in a w x h area colour `index` lies.
std::vector<bool> Mask(const Picture& p, int left, int top, int w, int h, int index) {
  std::vector<bool> mask;
  for (int y = top; y < top + h; ++y)
    for (int x = left; x < left + w; ++x) mask.push_back(p.at(x, y) == index);
  return mask;
}

// The share of two shapes' joint area that only one of them covers: 0 for the same outline.
double ShapeDifference(const std::vector<bool>& a, const std::vector<bool>& b) {
  std::size_t differ = 0, joint = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    differ += a[i] != b[i] ? 1 : 0;
    joint += a[i] || b[i] ? 1 : 0;
  }
  return joint == 0 ? 0.0 : static_cast<double>(differ) / static_cast<double>(joint);
}
constexpr double kOtherShape = 0.15;

TEST_F(DemoLook, TheCardsOfEverySetDifferInColourAndShapeInBothScenes) {
  for (const auto& [scene, folder] :
       {std::pair{dv::kCardsScene, "tsl340"}, std::pair{dv::kBagsScene, "tsl360"}}) {
    const Picture back = Background(scene, scene == dv::kCardsScene ? "scrn340f.pcx" : "");
    const Picture sheets[] = {Pcx(std::string(folder) + "/seta.pcx"), Pcx(std::string(folder) + "/setb.pcx")};
    for (int set = 0; set < 10; ++set) {
      const Picture& sheet = sheets[set < 7 ? 0 : 1];
      const auto cell = [&](int card) {
        return Mask(sheet, card * 82 + 1, (set % 7) * 61 + 1, 80, 60, dv::kCardIndex + 5 * set + card);
      };
      for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) {
          const int ia = dv::kCardIndex + 5 * set + a, ib = dv::kCardIndex + 5 * set + b;
          EXPECT_GE(ColourDistance(back.palette, ia, ib), kClearlyDifferent)
              << "scene " << scene << " set " << set << " cards " << a << " and " << b;
          EXPECT_GE(ShapeDifference(cell(a), cell(b)), kOtherShape)
              << folder << " set " << set << " cards " << a << " and " << b;
        }
    }
  }
}

TEST_F(DemoLook, TheRugPatternsDifferInColourAndShapeAndTheBacksAreAlike) {
  const Picture back = Background(dv::kRugsScene);
  std::vector<Picture> faces;
  for (int p = 0; p < 14; ++p) faces.push_back(ClipFrame("tsl260/brug" + std::to_string(p) + ".zav"));
  const auto mask = [&](int p) {
    const Picture& f = faces[static_cast<std::size_t>(p)];
    return Mask(f, 6, 6, f.width - 12, f.height - 12, dv::kRugUpIndex + p);  // inside the border
  };
  for (int a = 0; a < 14; ++a)
    for (int b = a + 1; b < 14; ++b) {
      EXPECT_GE(ColourDistance(back.palette, dv::kRugUpIndex + a, dv::kRugUpIndex + b), kClearlyDifferent)
          << "patterns " << a << " and " << b;
      EXPECT_GE(ShapeDifference(mask(a), mask(b)), kOtherShape) << "patterns " << a << " and " << b;
    }
  const Picture first_back = ClipFrame("tsl260/drug0.zav");
  for (int p = 1; p < 14; ++p)
    EXPECT_EQ(ClipFrame("tsl260/drug" + std::to_string(p) + ".zav").pixels, first_back.pixels)
        << "face down, rug " << p << " gives nothing away";
}

TEST_F(DemoLook, TheSuitcasesLookOpenOrShutAtAGlance) {
  const Picture back = Background(dv::kBagsScene);
  EXPECT_GE(ColourDistance(back.palette, dv::kBagClosedIndex, dv::kBagOpenIndex), kClearlyDifferent);
}

TEST_F(DemoLook, EveryOnScreenLetterIsWrittenOnItsKeyAndNothingLiesBetweenTheKeys) {
  const Picture back = Background(dv::kCardsScene, "scrn340f.pcx");
  for (char c = 'A'; c <= 'Z'; ++c) {
    const plat::Point p = dv::letter_point(c);
    int ink = 0;
    for (int y = p.y - 11; y < p.y + 11; ++y)
      for (int x = p.x - 8; x < p.x + 8; ++x) ink += back.at(x, y) == dv::kLabelIndex ? 1 : 0;
    EXPECT_GE(ink, 8) << "the key " << c;
    if (c == 'Z') continue;
    for (int y = p.y - 14; y < p.y + 14; ++y)
      for (int x = p.x + 11; x < dv::letter_point(static_cast<char>(c + 1)).x - 11; ++x)
        EXPECT_NE(back.at(x, y), dv::kLabelIndex)
            << "between " << c << " and the next key at " << x << "," << y;
  }
}

TEST_F(DemoLook, TheDressingFigureShowsWhereEachPieceGoesInThatPiecesColour) {
  const Picture back = Background(dv::kDressScene);
  for (int i = 0; i < 6; ++i) {
    const plat::Point middle = dv::figure_point(i);  // the place's middle; its border lies 50 and 45 away
    EXPECT_EQ(back.at(middle.x - 49, middle.y), dv::kPieceIndex + i) << "left edge of place " << i;
    EXPECT_EQ(back.at(middle.x, middle.y - 44), dv::kPieceIndex + i) << "top edge of place " << i;
    for (int j = i + 1; j < 6; ++j)
      EXPECT_GE(ColourDistance(back.palette, dv::kPieceIndex + i, dv::kPieceIndex + j), kClearlyDifferent)
          << "pieces " << i << " and " << j;
  }
}

// Everything the carried-items bar can hold has its picture on the disc, whatever the story gives: each item
// its own colour at its middle, every piece of both collections a picture too.
TEST_F(DemoLook, EverythingTheBarCanHoldHasItsPicture) {
  std::set<int> centres;
  for (int k = 0; k < 17; ++k) {
    SCOPED_TRACE("item " + std::to_string(k));
    const Picture item = ClipFrame("tsl400/" + vorrit::ItemPicture(k));
    ASSERT_GE(item.width, 40);
    ASSERT_GE(item.height, 40);
    EXPECT_EQ(item.at(20, 20), dv::bar_item_colour(k));
    EXPECT_TRUE(centres.insert(item.at(20, 20)).second) << "another item has this colour";
  }
  for (int i = 0; i < 5; ++i) {
    for (const std::string& name : {vorrit::PiecePictureA(i), vorrit::PiecePictureB(i)}) {
      const Picture piece = ClipFrame("tsl400/" + name);
      EXPECT_TRUE(std::ranges::any_of(piece.pixels, [](std::uint8_t p) { return p != 254; })) << name;
    }
  }
}

// The buttons of the flag game's choice, the post office, the postcard and the scrapbook carry words.
TEST_F(DemoLook, TheButtonsOfTheCreativeScenesAreLabelled) {
  const struct {
    int scene;
    plat::Point button;
  } cases[] = {
      {dv::kFlagChoiceScene, dv::kFlagModePoints[0]},   {dv::kFlagChoiceScene, dv::kFlagModePoints[1]},
      {dv::kFlagChoiceScene, dv::kFlagModePoints[2]},   {dv::kFlagChoiceScene, dv::kFlagChoiceBackPoint},
      {dv::kPostOfficeScene, dv::kPostOfficeDeskPoint}, {dv::kPostcardScene, dv::kFreshCardPoint},
      {dv::kPostcardScene, dv::kPrintCardPoint},        {dv::kPostcardScene, dv::kPostcardBackPoint},
      {dv::kScrapbookScene, dv::kNextSpreadPoint},      {dv::kScrapbookScene, dv::kPreviousSpreadPoint},
      {dv::kDecoratingScene, dv::kPrintPagePoint},      {dv::kDecoratingScene, dv::kToScrapbookPoint},
  };
  for (const auto& c : cases) {
    const Picture back = Background(c.scene);
    int ink = 0;
    for (int y = std::max(c.button.y - 50, 0); y < std::min(c.button.y + 50, 480); ++y)
      for (int x = std::max(c.button.x - 50, 0); x < std::min(c.button.x + 50, 640); ++x)
        ink += back.at(x, y) == dv::kLabelIndex ? 1 : 0;
    EXPECT_GE(ink, 20) << "scene " << c.scene << " button at " << c.button.x << "," << c.button.y;
  }
}

// The label ink of `p` inside the zone of `mask` that holds `zone`, as rows of '#' and '.' cut to the ink.
std::vector<std::string> LabelInk(const Picture& p, const Picture& mask, int zone) {
  int left = p.width, top = p.height, right = -1, bottom = -1;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (mask.at(x, y) == zone && p.at(x, y) == dv::kLabelIndex) {
        left = std::min(left, x), top = std::min(top, y), right = std::max(right, x),
        bottom = std::max(bottom, y);
      }
  std::vector<std::string> rows;
  for (int y = top; y <= bottom; ++y) {
    rows.emplace_back();
    for (int x = left; x <= right; ++x)
      rows.back() += mask.at(x, y) == zone && p.at(x, y) == dv::kLabelIndex ? '#' : '.';
  }
  return rows;
}

// Whether the button of `zone` reads `word`: its ink is the word in the pictures' block font at some size.
bool Reads(const Picture& p, const Picture& mask, int zone, const std::string& word) {
  const std::vector<std::string> ink = LabelInk(p, mask, zone);
  for (int scale = 1; scale <= 3; ++scale) {
    datakit::adv::IndexedPicture drawn(640, 480, 0);
    dv::draw_label(drawn, word, 320, 100, scale, dv::kLabelIndex);
    Picture written{640, 480, drawn.pixels, {}};
    const Picture everywhere{640, 480, std::vector<std::uint8_t>(640u * 480u, 1), {}};
    if (LabelInk(written, everywhere, 1) == ink) return true;
  }
  return false;
}

// The scrapbook's buttons say where they lead; the way out goes back to the last place visited, whichever
// that was, so it says BACK, and leafing back a spread says something else.
TEST_F(DemoLook, TheScrapbooksButtonsSayWhereTheyLead) {
  const Picture book = Background(dv::kScrapbookScene);
  const std::string folder = datakit::adv::scene_folder(dv::kScrapbookScene);
  const Picture mask = Pcx(folder + "/mask" + folder.substr(3) + ".pcx");
  const struct {
    plat::Point button;
    int zone;
    const char* word;
  } cases[] = {{dv::kScrapbookBackPoint, 55, "BACK"},
               {dv::kScrapbookMenuPoint, 38, "MENU"},
               {dv::kNextSpreadPoint, 96, "NEXT"},
               {dv::kPreviousSpreadPoint, 97, "PREV"}};
  for (const auto& c : cases) {
    EXPECT_EQ(mask.at(c.button.x, c.button.y), c.zone) << c.word;
    EXPECT_TRUE(Reads(book, mask, c.zone, c.word)) << c.word;
  }
}

TEST_F(DemoLook, ThePagesKeepTheirColoursBetweenTheBookAndTheTable) {
  const Picture book = Background(dv::kScrapbookScene);
  const Picture table = Background(dv::kDecoratingScene);
  EXPECT_EQ(book.palette, table.palette);
}

// The title and its card name themselves in words; no scene number is written under the name.
TEST_F(DemoLook, TheTitleAndItsCardShowNoSceneNumber) {
  for (int scene : {dv::kTitleScene, dv::kTitleCardScene}) {
    const Picture back = Background(scene);
    for (int y = 120; y < 170; ++y)
      for (int x = 0; x < 640; ++x)
        ASSERT_EQ(back.at(x, y), dv::kBackdropIndex) << "scene " << scene << " at " << x << "," << y;
  }
}

}  // namespace
