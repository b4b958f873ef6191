// Enclosures: the layer order of drawing and finding, damage clipped to the canvas, nested enclosures at an
// offset (drawing, hit search and damage through them), modal input boxes and updates while inactive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_container_molecule.h"
#include "framework/scene/mm_interactor.h"
#include "tests/framework/scene/scene_test_support.h"

namespace {

struct SortCase {
  const char* name;
  std::vector<int> layers;     // artists a, b, c... added in this order with these layers
  int relayerIndex = -1;       // then this artist gets...
  int relayerTo = 0;           // ...this layer
  int hiddenIndex = -1;        // and this one is hidden
  std::string drawOrder;       // names in drawing order
  std::string foundAtOverlap;  // the artist found where all overlap
};

class EnclosureSortTest : public SceneTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(EnclosureSortTest, DrawsLowLayersFirstAndFindsFromTheTop) {
  const SortCase& c = GetParam();
  std::vector<std::unique_ptr<LoggingBox>> boxes;
  for (std::size_t i = 0; i < c.layers.size(); ++i) {
    boxes.push_back(std::make_unique<LoggingBox>(log, std::string(1, static_cast<char>('a' + i)),
                                                 R(10, 10, 50, 50), 1,
                                                 static_cast<std::int16_t>(c.layers[i])));
    root->AddArtist(boxes.back().get());
  }
  if (c.relayerIndex >= 0) boxes[c.relayerIndex]->SetLayer(static_cast<std::int16_t>(c.relayerTo));
  if (c.hiddenIndex >= 0) boxes[c.hiddenIndex]->SetHidden(1);
  log.clear();
  root->Update(nullptr, nullptr);
  std::string order;
  for (const std::string& entry : log) order += entry.substr(0, entry.find(' '));
  EXPECT_EQ(order, c.drawOrder);
  MMArtist* found = root->FindAt(P(20, 20));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(dynamic_cast<LoggingBox*>(found)->Name(), c.foundAtOverlap);
  // A hidden artist keeps its place in the list.
  EXPECT_EQ(root->GetArtistCount(), static_cast<std::int16_t>(c.layers.size()));
  for (auto& box : boxes) root->RemoveArtist(box.get());
  EXPECT_EQ(root->GetArtistCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnclosureSortTest,
    ::testing::Values(SortCase{"EqualLayersKeepTheirAddingOrder", {5, 5}, -1, 0, -1, "ab", "b"},
                      SortCase{"RaisingTheFirstPutsItOnTop", {5, 5}, 0, 6, -1, "ba", "a"},
                      SortCase{"LowerLayersGoBelowWhateverTheOrder", {9, 2, 5}, -1, 0, -1, "bca", "a"},
                      SortCase{"LoweringTheTopOneUnderTheOthers", {1, 2, 3}, 2, 0, -1, "cab", "b"},
                      SortCase{"HiddenArtistsAreNeitherDrawnNorFound", {1, 2, 3}, -1, 0, 2, "ab", "b"}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

using EnclosureTest = SceneTest;

TEST_F(EnclosureTest, TheRootStartsAllDamagedAndClipsDamageToTheCanvas) {
  EXPECT_EQ(DirtyRects(), (std::vector<MMRect>{R(0, 0, 640, 480)}));
  ClearDamage();
  EXPECT_TRUE(root->GetDirty().IsEmpty());
  root->Invalidate(R(600, 400, 700, 500));
  EXPECT_EQ(DirtyRects(), (std::vector<MMRect>{R(600, 400, 640, 480)}));
  root->Invalidate(R(-50, -50, -10, -10));
  EXPECT_EQ(DirtyRects(), (std::vector<MMRect>{R(600, 400, 640, 480)}));
}

TEST_F(EnclosureTest, RemovingAnArtistNotInTheListClearsItsEnclosureOnly) {
  LoggingBox a(log, "a", R(0, 0, 10, 10));
  LoggingBox b(log, "b", R(0, 0, 10, 10));
  root->AddArtist(&a);
  class QuietEnclosure : public MMArtistEnclosure {
    void Invalidate(const MMRect&) override {}
    void InvalidateRegion(const MMRegion&) override {}
  } other;
  other.AddArtist(&b);
  root->RemoveArtist(&b);
  EXPECT_EQ(b.GetEnclosure(), nullptr);
  EXPECT_EQ(root->GetArtistCount(), 1);
  EXPECT_EQ(other.GetArtistCount(), 1);  // still listed there: the caller broke the rule, nothing crashes
  other.RemoveArtist(&b);
  root->RemoveArtist(&a);
}

// A box container at 100,50 holding one logging box at its 0,0 with an interactor.
class NestedScene : public MMBoxContainerMolecule {
 public:
  NestedScene(std::vector<std::string>& log, MMInteractor* interactor)
      : MMBoxContainerMolecule(R(100, 50, 300, 250), 5), log_(log), interactor_(interactor) {}
  void Enter() override {
    box = new LoggingBox(log_, "inner", R(0, 0, 40, 30), 6);
    box->SetInteractor(interactor_);
    Add(new MMApplicator(box));
  }
  LoggingBox* box = nullptr;

 private:
  std::vector<std::string>& log_;
  MMInteractor* interactor_;
};

TEST_F(EnclosureTest, ANestedEnclosureDrawsAndFindsAtItsOrigin) {
  MMNullInteractor marker;
  NestedScene container(log, &marker);
  container.AttachToEnclosure(root.get());
  log.clear();
  root->Update(nullptr, nullptr);
  // Drawn at canvas 100,50 to 140,80, clipped in its own coordinates.
  EXPECT_EQ(log, (std::vector<std::string>{"inner 0,0,40,30"}));
  EXPECT_EQ(CanvasAt(100, 50), 6);
  EXPECT_EQ(CanvasAt(139, 79), 6);
  EXPECT_EQ(CanvasAt(99, 50), 0);
  EXPECT_EQ(ScreenAt(120, 60), 6);
  // A click at root 110,60 is tested at 10,10 inside.
  EXPECT_EQ(root->FindInteractorAt(P(110, 60)), &marker);
  EXPECT_EQ(root->FindInteractorAt(P(145, 60)), nullptr);
  EXPECT_EQ(container.box->HitTestGlobal(P(110, 60)), 1);
  EXPECT_EQ(container.box->HitTestGlobal(P(10, 10)), 0);
  // Damage inside travels out to the root in canvas coordinates.
  container.box->MoveTo(P(20, 20));
  EXPECT_EQ(root->GetDirty().GetBounds(), R(100, 50, 160, 100));
  MMPoint p = P(0, 0);
  container.Nested().PointToRoot(p);
  EXPECT_EQ(p, P(100, 50));
  container.DetachFromEnclosure(root.get());
  EXPECT_EQ(root->GetArtistCount(), 0);
  EXPECT_EQ(container.Members().Count(), 0);
}

TEST_F(EnclosureTest, ANestedEnclosureIsNeverDrawnOutsideItsBox) {
  MMNullInteractor marker;
  NestedScene container(log, &marker);
  container.AttachToEnclosure(root.get());
  container.box->SetBox(R(-20, -20, 300, 300));  // reaches out of the container on every side
  root->Update(nullptr, nullptr);
  EXPECT_EQ(CanvasAt(100, 50), 6);
  EXPECT_EQ(CanvasAt(299, 249), 6);
  EXPECT_EQ(CanvasAt(99, 50), 0);
  EXPECT_EQ(CanvasAt(300, 249), 0);
  EXPECT_EQ(CanvasAt(150, 250), 0);
  container.DetachFromEnclosure(root.get());
}

// A modal box over the middle of the screen with one button-like area inside.
class InputBox : public MMInputBoxContainerMolecule {
 public:
  explicit InputBox(MMInteractor* inside)
      : MMInputBoxContainerMolecule(R(200, 200, 400, 300), 10000), inside_(inside) {}
  void Enter() override {
    auto* area = new MMHotSpotArtist(R(10, 10, 50, 50), 1);
    area->SetInteractor(inside_);
    Add(new MMApplicator(area));
  }

 private:
  MMInteractor* inside_;
};

TEST_F(EnclosureTest, AnInputBoxSwallowsEveryClickItsOwnArtistsDoNotTake) {
  MMNullInteractor below, inside;
  MMHotSpotArtist underneath(R(0, 0, 640, 480), 0);
  underneath.SetInteractor(&below);
  root->AddArtist(&underneath);
  EXPECT_EQ(root->FindInteractorAt(P(5, 5)), &below);
  InputBox box(&inside);
  box.AttachToEnclosure(root.get());
  EXPECT_EQ(root->FindInteractorAt(P(215, 215)), &inside);
  for (MMPoint p : {P(5, 5), P(639, 479), P(250, 250), P(-30, 900)}) {
    MMInteractor* got = root->FindInteractorAt(p);
    EXPECT_NE(got, nullptr);
    EXPECT_NE(got, &below);
    EXPECT_NE(got, &inside);
    EXPECT_EQ(got->HandleEvent(MMInputEvent{p.x, p.y, kMMButtonDown | kMMPressedNow}), 0);
  }
  box.DetachFromEnclosure(root.get());
  EXPECT_EQ(root->FindInteractorAt(P(5, 5)), &below);
  root->RemoveArtist(&underneath);
}

TEST_F(EnclosureTest, FillBackgroundCoversTheContainersBox) {
  class Filled : public MMBoxContainerMolecule {
   public:
    Filled() : MMBoxContainerMolecule(R(10, 20, 60, 40), 3) {}
    void Enter() override { FillBackground(9); }
  } filled;
  filled.AttachToEnclosure(root.get());
  root->Update(nullptr, nullptr);
  EXPECT_EQ(CanvasAt(10, 20), 9);
  EXPECT_EQ(CanvasAt(59, 39), 9);
  EXPECT_EQ(CanvasAt(60, 39), 0);
  EXPECT_EQ(CanvasAt(9, 20), 0);
  filled.DetachFromEnclosure(root.get());
}

TEST_F(EnclosureTest, RedrawRectCopiesTheCanvasAgainWithoutRepainting) {
  LoggingBox a(log, "a", R(0, 0, 640, 480), 4);
  root->AddArtist(&a);
  root->Update(nullptr, nullptr);
  log.clear();
  platform->display().fill({0, 0, 640, 480}, 77);  // the window lost its pixels
  root->RedrawRect(R(10, 10, 20, 20));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ScreenAt(10, 10), 4);
  EXPECT_EQ(ScreenAt(19, 19), 4);
  EXPECT_EQ(ScreenAt(20, 20), 77);
  root->RemoveArtist(&a);
}

}  // namespace
