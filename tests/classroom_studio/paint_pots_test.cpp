// The colour panel and its paint pots: the mixing rule on its own, then whole sequences of swatches, tools,
// strokes and pot presses with the pots' colours, the brush's colour and the pick-up flag after each.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "classroom/studio/colour/colour_panel.h"
#include "classroom/studio/colour/paint_mixing.h"
#include "classroom/studio/colour/paint_pots.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "tests/classroom_studio/studio_tools_support.h"

namespace {

using namespace studio_test;

// Checks the mixing rule alone against a small table, then the colour panel, its pots and the tool
// palette working together. The panel keeps the brush's colour number; a press on a pot pours that
// colour in or takes the pot's colour out, as the pick-up flag says. A stroke or a pour sets the
// flag, and a swatch or a take clears it. Number 255 stands for no colour and paints as colour 7.
// The step sequences run on the real panel and compare pots, brush, flag and page colour after
// each step.
TEST(PouredColour, MixesByTheRulesOfThePots) {
  // Colour c plus base colour n, where the data has such a mix.
  const std::map<std::pair<int, int>, int> mixes = {{{5, 2}, 8}, {{2, 5}, 11}, {{12, 5}, 14}, {{5, 6}, 255}};
  // An empty optional means the table lacks the mix, while 255 is a mix that is there and gives no
  // colour. The two end differently: 3 onto 5 is not found and the brush colour 3 stays, 6 onto 5
  // is found and gives 255.
  const BaseColourMix mix = [&](std::uint8_t colour, std::uint8_t added) -> std::optional<std::uint8_t> {
    const auto found = mixes.find({colour, added});
    if (found == mixes.end()) return std::nullopt;
    return static_cast<std::uint8_t>(found->second);
  };
  struct Case {
    const char* name;
    std::uint8_t brush;
    std::uint8_t pot;
    std::uint8_t result;
  };
  // The table has {5, 2} as 8 and {2, 5} as 11, so the order of the lookup shows: brush 2 onto pot
  // 5 must give 8, with the pot's colour first. When just one of the two is a mixed colour, that
  // one comes first on either side: 12 onto 5 and 5 onto 12 both look up {12, 5} and give 14.
  const Case cases[] = {
      {"an empty pot takes the brush colour", 12, 255, 12},
      {"an empty pot takes no colour as 7", 255, 255, 7},
      {"base into base mixes through the pot colour's table", 2, 5, 8},
      {"mixed into base mixes through the brush colour's table", 12, 5, 14},
      {"base into mixed mixes through the pot colour's table", 5, 12, 14},
      {"mixed into mixed does not mix", 12, 13, 12},
      {"a mix may give no colour", 6, 5, 255},
      {"a mix the data lacks keeps the brush colour", 3, 5, 3},
      {"a colour from 128 up is a mix, not a base colour", 200, 5, 200},
      {"a base colour into a pot of colour 200 looks in 200's table", 4, 200, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PouredColour(c.brush, c.pot, mix), c.result);
  }
}

class PaintPotsTest : public StudioToolsTest {
 protected:
  void SetUp() override {
    StudioToolsTest::SetUp();
    MakePalette();
    // The panel is given the palette, so MakePalette must have run. The call after it makes the
    // link the other way, through which tool changes and strokes made on the palette reach the
    // pots.
    panel = new ColourPanel(kColourPanel, palette.get(), &scene);
    palette->SetColourPanel(panel);
  }

  // The pots' colours, "." for an empty pot, with the picture each shows checked against its colour.
  std::string PotColours() const {
    std::string colours;
    PaintPots& pots = *panel->Pots();
    for (int i = 0; i < pots.Count(); ++i) {
      const PaintPot& pot = *pots.Pot(i);
      const MMPicture expected =
          pot.Colour() == 255 ? emptyPot : potPictures[pot.Colour() < potPictures.size() ? pot.Colour() : 0];
      // A colour number past the end of the picture list was given entry 0 above only to keep the
      // index in range; the comparison is skipped for it.
      if (pot.Colour() < potPictures.size() || pot.Colour() == 255) {
        EXPECT_EQ(pot.Artist()->GetPicture().GetId(), expected.GetId()) << "pot " << i;
      }
      if (!colours.empty()) colours += ' ';
      colours += pot.Colour() == 255 ? "." : std::to_string(pot.Colour());
    }
    return colours;
  }

  ColourPanel* panel = nullptr;
};

TEST_F(PaintPotsTest, AtStartThePotsAreEmptyAndTheStartColourIsCurrent) {
  EXPECT_EQ(PotColours(), ". . .");
  EXPECT_EQ(panel->ColourNumber(), 3);
  EXPECT_EQ(panel->GetColourIndex(), kPaletteIndexBase + 3);
  EXPECT_EQ(panel->Pots()->PickUp(), 0);
  EXPECT_EQ(panel->Pots()->Pot(2)->Artist()->GetPosition(), (MMPoint{360, 420}));
}

TEST_F(PaintPotsTest, SequencesOfSwatchesToolsStrokesAndPotPresses) {
  enum Action { kTool, kSwatch, kPot, kStroke, kColour };
  // What value means depends on the action: a tool, swatch or pot index, or a colour number for
  // kColour; kStroke ignores it. The other fields are the state expected after the action.
  struct Step {
    Action action;
    int value;
    const char* pots;  // afterwards
    int colour;        // the brush's colour number
    int pickUp;
  };
  // Steps build on one another. In the first case swatch 1 gives 5, a press pours it into pot 1
  // and sets the flag, the next press takes it back and clears the flag, swatch 0 gives 2, and the
  // last press on pot 1 mixes 2 into 5. Pot and brush both end up with 8.
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // Swatches give colours 2, 5 and 8; colour 5 plus 2 is 8, 8 plus 5 is 9, 5 plus 6 is no colour.
  const Case cases[] = {
      {"a pour fills an empty pot, the next press takes the colour back",
       {{kTool, 0, ". . .", 3, 0},
        {kSwatch, 1, ". . .", 5, 0},
        {kPot, 1, ". 5 .", 5, 1},
        {kPot, 1, ". 5 .", 5, 0},
        {kSwatch, 0, ". 5 .", 2, 0},
        {kPot, 1, ". 8 .", 8, 1},
        {kPot, 0, ". 8 .", 255, 0}}},
      {"base colour 2 poured onto base colour 5 mixes to 8",
       {{kTool, 0, ". . .", 3, 0},
        {kSwatch, 1, ". . .", 5, 0},
        {kPot, 0, "5 . .", 5, 1},
        {kSwatch, 0, "5 . .", 2, 0},
        {kPot, 0, "8 . .", 8, 1}}},
      {"mixed colour 8 poured onto base colour 5 mixes in 8's table",
       {{kTool, 1, ". . .", 3, 0},
        {kSwatch, 1, ". . .", 5, 0},
        {kPot, 2, ". . 5", 5, 1},
        {kSwatch, 2, ". . 5", 8, 0},
        {kPot, 2, ". . 9", 9, 1}}},
      {"mixed colour 9 poured onto mixed colour 8 does not mix",
       {{kTool, 0, ". . .", 3, 0},
        {kSwatch, 2, ". . .", 8, 0},
        {kPot, 0, "8 . .", 8, 1},
        {kColour, 9, "8 . .", 9, 1},
        {kSwatch, 2, "8 . .", 8, 0},
        {kPot, 1, "8 8 .", 8, 1},
        {kColour, 9, "8 8 .", 9, 1},
        {kStroke, 0, "8 8 .", 9, 1},
        {kPot, 0, "8 8 .", 8, 0},
        {kColour, 9, "8 8 .", 9, 0},
        {kPot, 0, "9 8 .", 9, 1}}},
      {"a mix giving no colour empties the pot and the brush paints colour 7",
       {{kTool, 0, ". . .", 3, 0},
        {kSwatch, 1, ". . .", 5, 0},
        {kPot, 0, "5 . .", 5, 1},
        {kColour, 6, "5 . .", 6, 1},
        {kStroke, 0, "5 . .", 6, 1},
        {kSwatch, 1, "5 . .", 5, 0},
        {kColour, 6, "5 . .", 6, 0},
        {kPot, 0, ". . .", 255, 1}}},
      {"a mix the data names no colour for keeps the brush colour",
       {{kTool, 0, ". . .", 3, 0},
        {kSwatch, 1, ". . .", 5, 0},
        {kPot, 0, "5 . .", 5, 1},
        {kSwatch, 0, "5 . .", 2, 0},
        {kColour, 3, "5 . .", 3, 0},
        {kPot, 0, "3 . .", 3, 1}}},
      {"with the eraser a press empties the pot and resets the colour to 7",
       {{kTool, 0, ". . .", 3, 0},
        {kSwatch, 2, ". . .", 8, 0},
        {kPot, 1, ". 8 .", 8, 1},
        {kTool, 2, ". 8 .", 8, 1},
        {kPot, 1, ". . .", 7, 0},
        {kPot, 0, ". . .", 7, 0}}},
      {"a stroke sets the pick-up flag, so the next press takes",
       {{kTool, 0, ". . .", 3, 0},
        {kSwatch, 0, ". . .", 2, 0},
        {kPot, 0, "2 . .", 2, 1},
        {kSwatch, 1, "2 . .", 5, 0},
        {kStroke, 0, "2 . .", 5, 1},
        {kPot, 0, "2 . .", 2, 0}}},
      {"taking from an empty pot gives colour 7",
       {{kTool, 3, ". . .", 3, 0}, {kStroke, 0, ". . .", 3, 1}, {kPot, 2, ". . .", 255, 0}}},
      {"the sticker tool and no tool leave the pots alone",
       {{kTool, 4, ". . .", 3, 0}, {kPot, 0, ". . .", 3, 0}, {kTool, 255, ". . .", 3, 0}, {kPot, 1, ". . .", 3, 0}}},
      {"a press on a pot that does not exist changes nothing",
       {{kTool, 0, ". . .", 3, 0}, {kPot, 3, ". . .", 3, 0}, {kPot, -1, ". . .", 3, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh panel gives each case three empty pots, colour 3 and a clear flag. No tool is left
    // selected either, so each case begins with a kTool step.
    panel = new ColourPanel(kColourPanel, palette.get(), &scene);
    palette->SetColourPanel(panel);
    palette->SelectTool(255);
    // A new panel does not colour the page: the page keeps its colour until the first colour change.
    palette->Page()->SetColour(0);
    // Turns true at the first swatch, set colour, or change of pots or brush colour, and then
    // stays true. In the sticker tool case it never does, and the page must still hold the 0 set
    // above.
    bool coloured = false;
    // Kept as a string so that the comparison with step.pots below is by text and not by pointer.
    std::string lastPots = PotColours();
    int lastColour = panel->ColourNumber();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      switch (step.action) {
        case kTool:
          palette->SelectTool(step.value);
          break;
        case kSwatch:
          panel->HandleEvent(ColourPanel::kChooseSwatch, static_cast<std::int16_t>(step.value));
          break;
        case kPot:
          // The index is passed on signed and unchecked, so the steps with 3 and -1 reach the pots
          // as they are and must change nothing there.
          panel->Pots()->HandleEvent(PaintPots::kPotPressed, static_cast<std::int16_t>(step.value));
          break;
        case kStroke:
          palette->BeginStroke();
          break;
        case kColour:
          // Unlike a swatch, setting a colour by number leaves the pick-up flag alone, which lets
          // a case choose a colour for either kind of press.
          panel->HandleEvent(ColourPanel::kSetColour, static_cast<std::int16_t>(step.value));
          break;
      }
      EXPECT_EQ(PotColours(), step.pots);
      EXPECT_EQ(panel->ColourNumber(), step.colour);
      EXPECT_EQ(panel->Pots()->PickUp(), step.pickUp);
      // The brush and the page paint with the colour's palette index; no colour paints as colour 7.
      const int readable = step.colour == 255 ? 7 : step.colour;
      // After a take from an empty pot the number stays 255 and only the index is that of 7; the
      // eraser sets the number itself to 7.
      EXPECT_EQ(panel->GetColourIndex(), kPaletteIndexBase + readable);
      coloured = coloured || step.action == kSwatch || step.action == kColour || step.pots != lastPots ||
                 step.colour != lastColour;
      EXPECT_EQ(palette->Page()->Colour(), coloured ? kPaletteIndexBase + readable : 0);
      lastPots = step.pots;
      lastColour = step.colour;
    }
  }
}

TEST_F(PaintPotsTest, ThePotsRolloverFollowsTheToolAndThePickUpFlag) {
  struct Case {
    const char* name;
    int tool;
    bool stroke;
    std::uint16_t rollover;
  };
  // The eraser case has the flag set and still expects the eraser's picture, so that tool goes
  // before the flag. For the brush, bucket and text tool the flag decides between pour and take.
  const Case cases[] = {
      {"brush, pouring", 0, false, 0x8000 + kRolloverPour},
      {"brush, taking", 0, true, 0x8000 + kRolloverTake},
      {"bucket, taking", 1, true, 0x8000 + kRolloverTake},
      {"eraser", 2, true, 0x8000 + kRolloverEraser},
      {"text, pouring", 3, false, 0x8000 + kRolloverPour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    palette->SelectTool(255);
    // Choosing a swatch clears the flag a stroke in the previous case may have set; without it the
    // text case would follow the eraser's stroke and show the take picture.
    panel->HandleEvent(ColourPanel::kChooseSwatch, 0);
    palette->SelectTool(c.tool);
    if (c.stroke) palette->BeginStroke();
    for (int i = 0; i < panel->Pots()->Count(); ++i) EXPECT_EQ(panel->Pots()->Pot(i)->RolloverPicture(), c.rollover);
  }
  // The sticker tool keeps the rollover the last tool left.
  palette->SelectTool(4);
  // The last case was the text tool pouring, so that is the picture left on the pots.
  EXPECT_EQ(panel->Pots()->Pot(0)->RolloverPicture(), 0x8000 + kRolloverPour);
}

TEST_F(PaintPotsTest, TheSwatchesAndPotsAreInTheSceneOnlyWhileShown) {
  EXPECT_FALSE(palette->InScene(panel->Swatches()));
  EXPECT_FALSE(palette->InScene(panel->Pots()));
  panel->SetHidden(0);
  // Showing a panel already shown must not add its parts again; the count of 5 below would catch a
  // second pair.
  panel->SetHidden(0);
  EXPECT_TRUE(palette->InScene(panel->Swatches()));
  EXPECT_TRUE(palette->InScene(panel->Pots()));
  EXPECT_EQ(scene.Members().Count(), 5);  // page, pointer, rollover sprite, swatches, pots
  panel->SetHidden(1);
  EXPECT_FALSE(palette->InScene(panel->Pots()));
  EXPECT_EQ(scene.Members().Count(), 3);
  // Hiding takes the swatches out of the scene but does not destroy them, so the panel can still
  // count all three.
  EXPECT_EQ(panel->Swatches()->Count(), 3);
}

}  // namespace
