// Animations: the header rows, layers shown and moved at the expected clock times, pictures, data, end and
// click commands, offsets, interruption and the resource modes.
#include <gtest/gtest.h>

#include "animation_test_support.h"

namespace {

// Where a layer is and what it shows, or that it is not shown.
struct LayerState {
  bool shown;
  MMPoint position;
  std::int16_t number;
  std::int16_t picture;
  friend bool operator==(const LayerState&, const LayerState&) = default;
};

std::ostream& operator<<(std::ostream& out, const LayerState& s) {
  return out << (s.shown ? "shown" : "hidden") << " at " << s.position.x << "," << s.position.y << " layer "
             << s.number << " picture " << s.picture;
}

LayerState StateOf(MMAnimation& animation, std::int16_t layer) {
  MMPictureArtist* artist = animation.GetLayer(layer);
  return {animation.IsLayerShown(layer) != 0, artist->GetPosition(), artist->GetLayer(),
          artist->GetPicture().GetId()};
}

using AnimationItemTest = AnimationTest;

TEST_F(AnimationItemTest, HeaderRowsGiveTheTablesAndTheName) {
  Item(1)
      .frame(7, 100)
      .layers(3)
      .channels(2)
      .data_slots(4)
      .name("waving bear")
      .layers(9)  // only the first row of a type counts
      .clock_sync(true);
  Item(2).frame(1, 100);  // no header rows at all
  OpenFiles();
  MMAnimation& full = Make(1);
  EXPECT_EQ(full.GetLayerCount(), 3);
  EXPECT_EQ(full.GetSoundChannelCount(), 2);
  EXPECT_EQ(full.GetDataSlotCount(), 4);
  EXPECT_STREQ(full.GetName(), "waving bear");
  EXPECT_TRUE(full.Thread()->ClockSync());
  EXPECT_EQ(full.Thread()->Position(), 0);
  EXPECT_EQ(full.Thread()->Priority(), 100);
  // Layer i starts with layer number i + 1, at 0,0, without a picture, in no enclosure.
  EXPECT_EQ(StateOf(full, 2), (LayerState{false, {0, 0}, 3, -1}));
  EXPECT_EQ(full.GetLayer(3), nullptr);
  EXPECT_EQ(full.GetSoundChannel(-1), nullptr);

  MMAnimation& bare = Make(2);
  EXPECT_EQ(bare.GetLayerCount(), 0);
  EXPECT_EQ(bare.GetSoundChannelCount(), 0);
  EXPECT_EQ(bare.GetDataSlotCount(), 0);
  EXPECT_STREQ(bare.GetName(), "some animation thread");
  MMAnimation& missing = Make(6);  // a record that is empty
  EXPECT_EQ(missing.GetLayerCount(), 0);
  EXPECT_EQ(missing.Thread()->Position(), 0);
}

TEST_F(AnimationItemTest, LayersAppearMoveAndGoAtTheExpectedClockTimes) {
  Item(1)
      .layers(2)
      .data_slots(0)
      .frame(1, 100)
      .layer(0, 0, 10, 20)
      .picture(Picture(0))
      .layer(1, 5, 30, 40)
      .picture(Picture(1))
      .frame(2, 100)
      .layer(0, 0, 15, 20)
      .picture(Picture(2))
      .layer(1, -1, 0, 0)
      .frame(3, 50)
      .layer(0, -2, 99, 98);
  OpenFiles();
  MMAnimation& animation = Make(1);
  std::vector<std::string> log;
  animation.SetEndCommand(new LogCommand(log, "end"));
  animation.AttachToEnclosure(&enclosure);
  EXPECT_EQ(animation.IsLayerHidden(0), 1);
  SliceAt(1000);
  animation.Goto(1);
  SliceAt(1000);  // the first frame: shown from now, its 100 ms counted from the next slice
  EXPECT_EQ(StateOf(animation, 0), (LayerState{true, {10, 20}, 0, 0x4000}));
  EXPECT_EQ(StateOf(animation, 1), (LayerState{true, {30, 40}, 5, 0x4001}));
  EXPECT_EQ(enclosure.GetArtistCount(), 2);
  SliceAt(1010);
  SlicesUntil(1100);
  EXPECT_EQ(StateOf(animation, 0).position, (MMPoint{10, 20}));
  SlicesUntil(1110);
  EXPECT_EQ(StateOf(animation, 0), (LayerState{true, {15, 20}, 0, 0x4002}));
  EXPECT_FALSE(StateOf(animation, 1).shown);
  SlicesUntil(1210);
  // Number below -1: shown as it was and moved.
  EXPECT_EQ(StateOf(animation, 0), (LayerState{true, {99, 98}, 0, 0x4002}));
  SlicesUntil(1250);
  EXPECT_TRUE(StateOf(animation, 0).shown);
  EXPECT_EQ(animation.IsRunning(), 1);
  SlicesUntil(1300);
  // The last frame was shown for its 50 ms; then every layer went and the end command posted once.
  EXPECT_FALSE(StateOf(animation, 0).shown);
  EXPECT_EQ(animation.IsLayerHidden(0), 1);
  EXPECT_EQ(animation.IsRunning(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"end"}));
  SlicesUntil(1500);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(AnimationItemTest, OffsetsMoveLayersAndRenumberThem) {
  Item(1).layers(1).frame(1, 100).layer(0, 2, 10, 20).frame(2, 100).layer(0, 3, 11, 21);
  OpenFiles();
  MMAnimation& animation = Make(1);
  animation.AttachToEnclosure(&enclosure);
  animation.Goto(1);
  SliceAt(0);
  animation.SetOffset({100, 200});
  animation.SetLayerOffset(10);
  EXPECT_EQ(StateOf(animation, 0).position, (MMPoint{110, 220}));
  EXPECT_EQ(StateOf(animation, 0).number, 12);
  SlicesUntil(120);
  EXPECT_EQ(StateOf(animation, 0).position, (MMPoint{111, 221}));
  EXPECT_EQ(StateOf(animation, 0).number, 13);
  EXPECT_EQ(animation.GetOffset(), (MMPoint{100, 200}));
  EXPECT_EQ(animation.GetLayerOffset(), 10);
}

TEST_F(AnimationItemTest, AnItemWithoutFramesEndsAtItsFirstSlice) {
  Item(1).layers(1).channels(1);
  OpenFiles();
  MMAnimation& animation = Make(1);
  std::vector<std::string> log;
  animation.SetEndCommand(new LogCommand(log, "end"));
  animation.AttachToEnclosure(&enclosure);
  animation.Goto(1);  // no frame carries the label: the end
  SliceAt(0);
  SliceAt(10);
  EXPECT_EQ(animation.IsRunning(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"end"}));
  EXPECT_EQ(enclosure.GetArtistCount(), 0);
}

TEST_F(AnimationItemTest, InterruptAndGotoRestartsWithoutTheEndCommand) {
  Item(1)
      .layers(1)
      .channels(1)
      .frame(1, 100)
      .layer(0, 0, 1, 1)
      .channel(0, true)
      .sound(Sound(0))
      .frame(2, 100)
      .layer(0, 0, 2, 2)
      .frame(5, 100)
      .layer(0, 0, 5, 5);
  OpenFiles();
  MMAnimation& animation = Make(1);
  std::vector<std::string> log;
  animation.SetEndCommand(new LogCommand(log, "end"));
  animation.AttachToEnclosure(&enclosure);
  animation.Goto(1);
  SlicesUntil(150);
  EXPECT_EQ(StateOf(animation, 0).position, (MMPoint{2, 2}));
  EXPECT_FALSE(animation.GetSoundChannel(0)->IsSilent());
  animation.InterruptAndGoto(5);
  // Terminated: the layer left and the sound stopped at once; the new run starts at the next slice.
  EXPECT_FALSE(StateOf(animation, 0).shown);
  EXPECT_TRUE(animation.GetSoundChannel(0)->IsSilent());
  SliceAt(160);
  EXPECT_EQ(StateOf(animation, 0), (LayerState{true, {5, 5}, 0, -1}));
  SlicesUntil(400);
  EXPECT_EQ(log, (std::vector<std::string>{"end"}));  // once, for the second run's end only
}

TEST_F(AnimationItemTest, HoldFramesWaitForGotoOrWakeUp) {
  Item(1)
      .layers(1)
      .frame(1, 0)  // hold
      .layer(0, 0, 1, 1)
      .frame(2, 100)
      .layer(0, 0, 2, 2)
      .frame(3, 0)
      .layer(0, 0, 3, 3)
      .frame(4, 100)
      .layer(0, 0, 4, 4);
  OpenFiles();
  MMAnimation& animation = Make(1);
  animation.AttachToEnclosure(&enclosure);
  animation.Goto(1);
  SlicesUntil(2000);
  EXPECT_EQ(StateOf(animation, 0).position, (MMPoint{1, 1}));
  EXPECT_EQ(animation.IsSleeping(), 1);
  // Woken, the held frame gets a slice of its own before the next one plays.
  animation.WakeUp();
  SliceAt(2010);
  SliceAt(2020);
  EXPECT_EQ(StateOf(animation, 0).position, (MMPoint{2, 2}));
  SlicesUntil(3000);
  EXPECT_EQ(StateOf(animation, 0).position, (MMPoint{3, 3}));
  // Goto on a sleeping animation wakes it at the new label.
  animation.Goto(4);
  SliceAt(3010);
  SliceAt(3020);
  EXPECT_EQ(StateOf(animation, 0).position, (MMPoint{4, 4}));
  // Sleep holds a running animation where it is, also past its frame's end.
  animation.Sleep();
  SlicesUntil(3500);
  EXPECT_EQ(StateOf(animation, 0).position, (MMPoint{4, 4}));
  EXPECT_EQ(animation.IsRunning(), 1);
}

TEST_F(AnimationItemTest, DataCommandsPostAtTheirFramesAndReplacingOneDeletesTheOld) {
  Item(1).layers(0).data_slots(2).frame(1, 100).data_command(1).frame(2, 100).data_command(0).data_command(1);
  OpenFiles();
  MMAnimation& animation = Make(1);
  std::vector<std::string> log;
  animation.SetDataCommand(1, new LogCommand(log, "first"));
  animation.SetDataCommand(1, new LogCommand(log, "second"));  // the first is deleted (ASan would see a leak)
  EXPECT_EQ(animation.GetDataCommand(0), nullptr);
  animation.Goto(1);
  SlicesUntil(500);
  EXPECT_EQ(log, (std::vector<std::string>{"second", "second"}));
  animation.SetDataCommand(1, nullptr);
  EXPECT_EQ(animation.GetDataCommand(1), nullptr);
}

TEST_F(AnimationItemTest, AClickOnOverlappingLayersFiresOnceForTheHighestLayer) {
  Item(1)
      .layers(2)
      .frame(1, 0)
      .layer(0, 0, 10, 10)
      .picture(Picture(0))
      .layer(1, 1, 12, 12)
      .picture(Picture(1));
  OpenFiles();
  MMAnimation& animation = Make(1);
  std::vector<std::string> log;
  animation.SetClickCommand(new LogCommand(log, "clicked"));
  MMInteractor* interactor = animation.GetLayer(0)->GetInteractor();
  ASSERT_NE(interactor, nullptr);
  animation.SetClickCommand(new LogCommand(log, "clicked again"));  // the same interactor, a new command
  EXPECT_EQ(animation.GetLayer(1)->GetInteractor(), interactor);
  animation.AttachToEnclosure(&enclosure);
  animation.Goto(1);
  SliceAt(0);
  EXPECT_EQ(interactor->HandleEvent(MMInputEvent{13, 13, kMMButtonDown | kMMPressedNow}), 0);
  EXPECT_EQ(interactor->HandleEvent(MMInputEvent{13, 13, kMMButtonDown}), 0);  // held: no new press
  EXPECT_EQ(interactor->HandleEvent(MMInputEvent{30, 30, kMMButtonDown | kMMPressedNow}), 0);  // misses
  SliceAt(10);
  EXPECT_EQ(log, (std::vector<std::string>{"clicked again"}));
  animation.SetClickCommand(nullptr);
  EXPECT_EQ(animation.GetLayer(0)->GetInteractor(), nullptr);
  EXPECT_EQ(animation.GetLayer(1)->GetInteractor(), nullptr);
}

TEST_F(AnimationItemTest, CommandsNameTheAnimationAndRunAboveItsThread) {
  Item(1).name("owl").layers(1).frame(3, 0).layer(0, 0, 7, 7);
  OpenFiles();
  MMAnimation& animation = Make(1);
  animation.AttachToEnclosure(&enclosure);
  std::unique_ptr<MMCommand> go(animation.MakeGotoCommand(3));
  std::unique_ptr<MMCommand> stop(animation.MakeStopCommand());
  std::unique_ptr<MMCommand> offset(animation.MakeSetOffsetCommand({4, 5}));
  EXPECT_STREQ(go->Name(), "Goto(3) owl");
  EXPECT_STREQ(stop->Name(), "Stop owl");
  EXPECT_STREQ(offset->Name(), "SetOffset(4,5) owl");
  EXPECT_EQ(go->priority, 101);
  go->Post();
  SliceAt(0);
  SliceAt(10);
  EXPECT_EQ(StateOf(animation, 0).position, (MMPoint{7, 7}));
  offset->Post();
  SliceAt(20);
  EXPECT_EQ(StateOf(animation, 0).position, (MMPoint{11, 12}));
  stop->Post();
  SliceAt(30);
  EXPECT_EQ(animation.IsRunning(), 0);
  EXPECT_FALSE(StateOf(animation, 0).shown);
}

struct ModeCase {
  std::uint8_t mode;
  int usesWhenBuilt;  // uses of the picture and the sound once the animation exists
  bool loadedWhenBuilt;
  int usesWhilePlaying;
  int usesAfterEnd;
};

class AnimationResourceModes : public AnimationTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AnimationResourceModes, UseAndLoadThePicturesAndSoundsTheItemNames) {
  const ModeCase& c = GetParam();
  Item(1)
      .layers(1)
      .channels(1)
      .frame(1, 50)
      .layer(0, 0, 0, 0)
      .picture(Picture(3))
      .channel(0, false)
      .sound(Sound(0));
  OpenFiles();
  auto* pictures = static_cast<MMPictureHeap*>(MMPictureSet::FromId(kPictureSet));
  MMSoundHeap* sounds = MMSoundHeap::FromId(kSoundSet);
  sounds->PurgeItem(0);
  auto uses = [&] { return pictures->GetUseTable()->UseCount(3) + sounds->GetUseTable()->UseCount(0); };
  {
    MMAnimation animation(1, c.mode);
    EXPECT_EQ(uses(), 2 * c.usesWhenBuilt);
    EXPECT_EQ(pictures->Heap().IsLoaded(3), c.loadedWhenBuilt);
    animation.AttachToEnclosure(&enclosure);
    animation.Goto(1);
    SliceAt(0);
    EXPECT_GE(uses(), 2 * c.usesWhilePlaying);
    SlicesUntil(300);
    EXPECT_EQ(animation.IsRunning(), 0);
    EXPECT_EQ(pictures->GetUseTable()->UseCount(3) + sounds->GetUseTable()->UseCount(0) -
                  (animation.GetLayer(0)->GetPicture().IsEmpty() ? 0 : 1),
              2 * c.usesAfterEnd);
    animation.DetachFromEnclosure(&enclosure);
  }
  EXPECT_EQ(uses(), 0);
}

TEST_F(AnimationItemTest, ResourcesLockedWhilePlayingAreGivenBackOnceWhateverEndsThePlay) {
  // Frame 2 holds while running (the thread blocks and gives its uses back); then it is stopped.
  Item(1).layers(1).frame(1, 0).layer(0, 0, 0, 0).picture(Picture(3)).frame(2, 0).picture(Picture(3));
  OpenFiles();
  auto* pictures = static_cast<MMPictureHeap*>(MMPictureSet::FromId(kPictureSet));
  const MMPicture held(Picture(3));  // a use of someone else's
  MMAnimation& animation = Make(1, MMAnimation::kLoadWhilePlaying);
  animation.AttachToEnclosure(&enclosure);
  animation.Goto(1);
  SliceAt(10);
  // The test's, the thread's for each of the two rows naming the picture, and the layer's.
  EXPECT_EQ(pictures->GetUseTable()->UseCount(3), 4);
  animation.Goto(2);
  SliceAt(20);
  SliceAt(30);
  EXPECT_EQ(animation.IsSleeping(), 1);
  EXPECT_EQ(pictures->GetUseTable()->UseCount(3), 2);
  animation.Stop();
  EXPECT_EQ(pictures->GetUseTable()->UseCount(3), 2);
  animation.Goto(1);
  SliceAt(40);
  EXPECT_EQ(pictures->GetUseTable()->UseCount(3), 4);
}

INSTANTIATE_TEST_SUITE_P(Table, AnimationResourceModes,
                         ::testing::Values(ModeCase{MMAnimation::kLoadOnUse, 0, false, 0, 0},
                                           ModeCase{MMAnimation::kUseWhileAttached, 1, false, 1, 1},
                                           ModeCase{MMAnimation::kLoadWhenAttached, 1, true, 1, 1},
                                           ModeCase{MMAnimation::kLoadWhilePlaying, 0, false, 1, 0}));

}  // namespace
