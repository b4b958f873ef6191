// The two preview tools on the demo disc, headless, each opened through its door of the hub: the animation
// browser's lists, its Animate button and the return key (the presenter plays the chosen talking animation
// while it says the typed line; choices the data does not have say nothing), and the word tool's entries
// (their words in three languages, a missing word, an entry without a picture, the play button, the show
// button, the arrow keys).
#include <string>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/labels.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/scenes/hub/hub_scene.h"
#include "classroom/studio/preview/animation_browser_scene.h"
#include "classroom/studio/preview/preview_widgets.h"
#include "classroom/studio/preview/word_tool_scene.h"
#include "demo/lumora/studio/lumora_demo_previews.h"
#include "framework/animation/mm_animation.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_focus.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"
#include "tests/classroom/harness/script_lines.h"
#include "title_run.h"

namespace {

using title_script::Click;

using namespace demo::lumora;
using L = PreviewLayout;

std::string Line(int ms, const std::string& what) {
  return std::to_string(ms) + " " + what + "\n";
}
std::string ThroughDoor(int slot) {
  return Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240) +
         Click(6000, key_centre('T').first, key_centre('T').second) + "7800 key return\n" +
         Click(11000, door_x(slot) + 10, door_y(slot) + 10) + Click(11400, 320, 240);
}
std::string Item(int ms, int list, int i) {
  return Click(ms, L::kListX[list] + 20, L::kListY + i * L::kListStep + 10);
}

// Each item's text hangs from its bar's top-left corner, its line (the baseline) inside the bar.
void ExpectTextsInsideTheirBars(RadioGroup* list) {
  for (int i = 0; i < list->Count(); ++i) {
    const MMRect bar = list->Item(i)->Box()->GetBounds();
    const MMRect text = list->Item(i)->Label()->GetBounds();
    EXPECT_EQ(text.top, bar.top) << "item " << i;
    EXPECT_GE(text.left, bar.left) << "item " << i;
    EXPECT_LT(list->Item(i)->Label()->GetPosition().y, bar.bottom) << "item " << i;
  }
}

int TextColour(FramedLabel* label) {
  return label->Label()->GetStyle().colour;
}

// The presenter's line: its sound and its talking animation; 0xFFFF when it is quiet.
std::pair<int, int> Talk() {
  Presenter* presenter = TheAnimationBrowserScene->GetPresenter();
  if (presenter == nullptr || presenter->Sequence().IsPlaying() == 0) return {0xFFFF, 0xFFFF};
  const MMAnimation* animation = presenter->TalkingAnimation();
  return {static_cast<std::uint16_t>(presenter->Sequence().Channel()->Current().GetId()),
          animation != nullptr ? animation->ItemId() : 0xFFFF};
}

TEST(PreviewTools, TheAnimationBrowserPlaysTheChosenAnimationWithTheTypedLine) {
  TitleRun run;
  // Lines end about a second after they start (the device plays them out).
  const std::string script = ThroughDoor(kAnimationBrowserSlot) + Item(12500, 1, 1) + Item(12600, 2, 1) +
                             Click(12800, L::kButtonX + 20, L::kButtonY + 10) + Line(16000, "key backspace") +
                             Line(16100, "char 1") + Line(16200, "char 7") + Line(16300, "key return") +
                             Item(17000, 1, 0) + Line(17100, "key return") + Item(20000, 2, 2) +
                             Line(20100, "key return") + Item(24000, 1, 2) + Line(24100, "key return") +
                             Click(25000, DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30);
  auto& app = run.Make(script, 28000);
  app.checks = {
      {12400,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheAnimationBrowserScene);
         EXPECT_EQ(TheAnimationBrowserScene->List(0)->Count(), L::kBrowserCategories);
         EXPECT_EQ(TheAnimationBrowserScene->List(1)->Count(), L::kBrowserSizes);
         EXPECT_EQ(TheAnimationBrowserScene->List(2)->Count(), L::kBrowserAnimations);
         for (int list = 0; list < 3; ++list) {
           EXPECT_EQ(TheAnimationBrowserScene->List(list)->Selection(), 0);
           ExpectTextsInsideTheirBars(TheAnimationBrowserScene->List(list));
         }
         EXPECT_STREQ(TheAnimationBrowserScene->NumberField()->GetText(), "0");
         EXPECT_EQ(MMTheFocus().GetFocus(), TheAnimationBrowserScene->NumberField());
       }},
      {12900,
       [&] {
         // The chosen item is highlighted, the one before is not.
         RadioGroup* sizes = TheAnimationBrowserScene->List(1);
         EXPECT_EQ(sizes->Selection(), 1);
         EXPECT_EQ(TextColour(sizes->Item(1)), RadioGroup::kSelectedColour);
         EXPECT_EQ(TextColour(sizes->Item(0)), RadioGroup::kNormalColour);
         EXPECT_EQ(Talk(), std::pair(int{browser_line_sound(0, 1, 0)}, int{browser_animation(1)}));
       }},
      {16400,
       [&] {
         // Line 1 of the long size: no such line, nothing said; only two digits fit.
         EXPECT_STREQ(TheAnimationBrowserScene->NumberField()->GetText(), "17");
         EXPECT_EQ(Talk().first, 0xFFFF);
         EXPECT_EQ(TheAnimationBrowserScene->SoundId(), 0xFFFF);
       }},
      {17200,
       [&] {
         // Line 17 of the short size is not there either; line 1 is.
         EXPECT_EQ(Talk().first, 0xFFFF);
         TheAnimationBrowserScene->NumberField()->SetText("1");
         TheAnimationBrowserScene->Animate();
         EXPECT_EQ(Talk(), std::pair(int{browser_line_sound(0, 0, 1)}, int{browser_animation(1)}));
       }},
      {20200,
       [&] {
         // The same line with the third animation.
         EXPECT_EQ(Talk(), std::pair(int{browser_line_sound(0, 0, 1)}, int{browser_animation(2)}));
       }},
      {24200,
       [&] {
         // The greetings have two sizes: the third says nothing.
         EXPECT_EQ(Talk().first, 0xFFFF);
         EXPECT_EQ(TheAnimationBrowserScene->AnimationId(), 0xFFFF);
       }},
      {27000,
       [&] {
         EXPECT_EQ(app.CurrentScene(), TheHubScene);
         EXPECT_EQ(AnimationBrowserScene::BrowserFont, nullptr);
         EXPECT_EQ(MMTheFocus().GetFocus(), nullptr);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

std::string WordText(int language) {
  return TheWordToolScene->WordLabel(language)->Label()->GetText();
}
int VoiceSound() {
  return VoiceChannel != nullptr && !VoiceChannel->IsSilent() ? VoiceChannel->Current().GetId() & 0xFFFF
                                                              : 0xFFFF;
}

TEST(PreviewTools, TheWordToolShowsAnEntrysPictureAndWordsAndPlaysTheChosenLanguage) {
  TitleRun run;
  const int wordX = L::kWordX + 20;
  const auto word = [&](int ms, int language) {
    return Click(ms, wordX, L::kWordY + language * L::kWordStep + 8);
  };
  const std::string play = std::to_string(L::kButtonX + 20) + " " + std::to_string(L::kButtonY + 10);
  const std::string show = std::to_string(L::kShowX + 20) + " " + std::to_string(L::kShowY + 10);
  const std::string script =
      ThroughDoor(kWordToolSlot) + word(12500, 1) + Line(12600, "click " + play) + Line(15500, "key down") +
      word(15600, 2) + Line(15700, "key return") + Line(15900, "key backspace") + Line(16000, "char 2") +
      Line(16100, "click " + show) + Line(16300, "key backspace") + Line(16400, "char 9") +
      Line(16500, "click " + show) + Line(16700, "key up") + Line(16800, "key up") + Line(16900, "key up") +
      Line(17000, "key up") + Click(17500, DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30);
  auto& app = run.Make(script, 20500);
  app.checks = {
      {12400,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheWordToolScene);
         EXPECT_EQ(TheWordToolScene->EntryCount(), kWordEntries);
         ExpectTextsInsideTheirBars(TheWordToolScene->Languages());
         for (int language = 0; language < 3; ++language)
           EXPECT_EQ(WordText(language), word_of_entry(0, language));
         EXPECT_TRUE(TheWordToolScene->PictureShown());
         EXPECT_FALSE(TheWordToolScene->PictureDisplay()->GetPicture().IsEmpty());
         EXPECT_EQ(TheWordToolScene->Language(), 0);
         EXPECT_STREQ(TheWordToolScene->NumberField()->GetText(), "0");
       }},
      {12700,
       [&] {
         EXPECT_EQ(TheWordToolScene->Language(), 1);
         EXPECT_EQ(TheWordToolScene->Languages()->Selection(), 1);
         EXPECT_EQ(VoiceSound(), word_sound_of_entry(0, 1));
       }},
      {15800,
       [&] {
         // Down showed entry 1, which has no French word: French says nothing.
         EXPECT_STREQ(TheWordToolScene->NumberField()->GetText(), "1");
         EXPECT_EQ(WordText(0), word_of_entry(1, 0));
         EXPECT_EQ(WordText(2), WordToolScene::kNotValid);
         EXPECT_EQ(TheWordToolScene->SoundId(2), 0xFFFF);
         EXPECT_EQ(TheWordToolScene->Language(), 2);
         EXPECT_EQ(VoiceSound(), 0xFFFF);
       }},
      {16200,
       [&] {
         // Entry 2 has no picture: the previous one goes.
         EXPECT_EQ(WordText(2), word_of_entry(2, 2));
         EXPECT_FALSE(TheWordToolScene->PictureShown());
       }},
      {16600,
       [&] {
         // Entry 9 is past the last: refused, and the box names the entry still on the screen.
         EXPECT_STREQ(TheWordToolScene->NumberField()->GetText(), "2");
         EXPECT_EQ(TheWordToolScene->ShownEntry(), 2);
         EXPECT_EQ(WordText(0), word_of_entry(2, 0));
       }},
      {17100,
       [&] {
         // Up from 2 four times: 1, then 0, where it stays.
         EXPECT_STREQ(TheWordToolScene->NumberField()->GetText(), "0");
         EXPECT_EQ(WordText(0), word_of_entry(0, 0));
         EXPECT_TRUE(TheWordToolScene->PictureShown());
         // Up and down from a typed number that names no entry, and down past the last entry: refused, the
         // box names the entry on the screen. Return and Enter show the typed entry as the show button does.
         struct Step {
           const char* typed;
           int command;
           const char* box;
         };
         for (const Step& step :
              {Step{"99", 1009, "0"}, Step{"99", 1010, "0"}, Step{"999", 1010, "0"}, Step{"1", 1010, "2"},
               Step{"2", 1010, "2"}, Step{"4", 1009, "2"}, Step{"3", 1009, "2"}, Step{"1", 1009, "0"},
               Step{"99", 1011, "0"}, Step{"2", 1011, "2"}, Step{"9", 1012, "2"}, Step{"1", 1012, "1"},
               Step{"0", 1011, "0"}}) {
           SCOPED_TRACE(std::string(step.typed) + " with command " + std::to_string(step.command));
           TheWordToolScene->NumberField()->SetText(step.typed);
           TheWordToolScene->HandleKeyCommand(step.command);
           EXPECT_STREQ(TheWordToolScene->NumberField()->GetText(), step.box);
           EXPECT_EQ(std::to_string(TheWordToolScene->ShownEntry()), step.box);
         }
         // On the screen entry 1, which has no French word.
         TheWordToolScene->NumberField()->SetText("0");
         TheWordToolScene->HandleKeyCommand(1010);
         ASSERT_EQ(TheWordToolScene->Language(), 2);
       }},
      {17200,
       [&] {
         // Nothing sounds; typed, entry 2, which has a French word.
         VoiceChannel->Stop();
         TheWordToolScene->NumberField()->SetText("2");
         TheWordToolScene->HandleKeyCommand(1011);
       }},
      // Return plays the word of the entry it shows, in the chosen language.
      {17300, [&] { EXPECT_EQ(VoiceSound(), word_sound_of_entry(2, TheWordToolScene->Language())); }},
      {19500,
       [&] {
         EXPECT_EQ(app.CurrentScene(), TheHubScene);
         EXPECT_EQ(WordToolScene::ToolFont, nullptr);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

}  // namespace
