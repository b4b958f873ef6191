// Picture, two-state and string artists and their applicators, on pictures from a datakit-built file:
// bounds, pixel-exact hits (transparent pixels fall through, mirrors turn the test round), state switches,
// the string's measure cache, and containers placed by their picture.
#include <gtest/gtest.h>

#include <memory>

#include "framework/graphics/font.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_container_molecule.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "tests/framework/scene/scene_pictures_fixture.h"

namespace {

using namespace scene_pictures;
using PictureArtistTest = ScenePicturesTest;

TEST_F(PictureArtistTest, BoundsComeFromThePositionAndThePictureSize) {
  MMPictureArtist artist(MMPicture(kOff), P(30, 40), 2);
  EXPECT_EQ(artist.GetBounds(), R(30, 40, 50, 50));
  EXPECT_EQ(artist.GetLayer(), 2);
  EXPECT_EQ(artist.GetHitBounds(), R(30, 40, 50, 50));  // opaque
  MMPictureArtist none(P(30, 40), 2);
  EXPECT_EQ(none.GetBounds(), R(0, 0, 0, 0));
  EXPECT_EQ(none.HitTest(P(30, 40)), 0);
  MMPictureArtist transparent(MMPicture(kHalf), P(0, 0), 0);
  EXPECT_EQ(transparent.GetHitBounds(), R(0, 0, 0, 0));
}

TEST_F(PictureArtistTest, AClickOnATransparentPixelReachesTheArtistBelow) {
  MMPictureArtist below(MMPicture(kOff), P(100, 100), 0);
  MMPictureArtist top(MMPicture(kHalf), P(100, 100), 1);
  root->AddArtist(&below);
  root->AddArtist(&top);
  EXPECT_EQ(root->FindAt(P(102, 105)), &below);  // the top picture's pixel is 0 there
  EXPECT_EQ(root->FindAt(P(106, 105)), &top);
  EXPECT_EQ(root->FindAt(P(112, 105)), &below);  // past the top picture
  root->Update(nullptr, nullptr);
  EXPECT_EQ(CanvasAt(102, 105), 5);  // colour 0 is not drawn
  EXPECT_EQ(CanvasAt(106, 105), 8);
  root->RemoveArtist(&top);
  root->RemoveArtist(&below);
}

struct MirrorCase {
  int mirrorX, mirrorY;
  MMPoint point;  // relative to the artist
  int hit;
};

TEST_F(PictureArtistTest, MirroredArtistsHitTestTheTurnedPixel) {
  // The ramp's only 0 is at (1, 1): mirrored left to right it shows at (2, 1); top to bottom at (1, 1).
  const MirrorCase cases[] = {{0, 0, P(1, 1), 0}, {0, 0, P(2, 1), 1}, {1, 0, P(2, 1), 0}, {1, 0, P(1, 1), 1},
                              {1, 0, P(0, 1), 1}, {0, 1, P(1, 1), 0}, {1, 1, P(2, 1), 0}, {1, 1, P(4, 1), 0}};
  for (const MirrorCase& c : cases) {
    MMPictureArtist artist(MMPicture(kRamp), P(50, 60), 0, c.mirrorX, c.mirrorY);
    EXPECT_EQ(artist.HitTest(P(50 + c.point.x, 60 + c.point.y)), c.hit)
        << c.mirrorX << c.mirrorY << " at " << c.point.x << "," << c.point.y;
  }
}

TEST_F(PictureArtistTest, AMirroredArtistDrawsTurnedRound) {
  MMPictureArtist artist(MMPicture(kRamp), P(10, 10), 0, 1, 0);
  root->AddArtist(&artist);
  root->Update(nullptr, nullptr);
  // Row 0 reads 4 3 2 1; row 2 reads 24 23 22 21.
  EXPECT_EQ(CanvasAt(10, 10), 4);
  EXPECT_EQ(CanvasAt(13, 10), 1);
  EXPECT_EQ(CanvasAt(10, 12), 24);
  EXPECT_EQ(CanvasAt(12, 11), 0);  // the transparent pixel lets the blank canvas show
  EXPECT_EQ(CanvasAt(11, 11), 13);
  root->RemoveArtist(&artist);
}

TEST_F(PictureArtistTest, SettingTheSamePictureRedrawsNothing) {
  MMPictureArtist artist(MMPicture(kOff), P(0, 0), 0);
  root->AddArtist(&artist);
  root->Update(nullptr, nullptr);
  artist.SetPicture(MMPicture(kOff));
  EXPECT_TRUE(root->GetDirty().IsEmpty());
  artist.SetPicture(MMPicture(kHalf));
  EXPECT_EQ(root->GetDirty().GetBounds(), R(0, 0, 20, 10));
  root->RemoveArtist(&artist);
}

TEST_F(PictureArtistTest, TwoStateArtistSwitchesPictures) {
  MMTwoStateArtist artist(MMPicture(kOff), MMPicture(kOn), P(5, 5), 1, 0);
  EXPECT_EQ(artist.GetPicture().GetId(), static_cast<std::int16_t>(kOn));  // the initial state's picture
  root->AddArtist(&artist);
  root->Update(nullptr, nullptr);
  EXPECT_EQ(artist.SetOn(7), 1);  // on already: nothing
  EXPECT_TRUE(root->GetDirty().IsEmpty());
  EXPECT_EQ(artist.SetOn(0), 0);
  EXPECT_EQ(DirtyRects(), (std::vector<MMRect>{R(5, 5, 25, 15)}));
  root->Update(nullptr, nullptr);
  EXPECT_EQ(CanvasAt(5, 5), 5);
  // While off, a new on picture is only kept.
  artist.SetOnPicture(MMPicture(kHalf));
  EXPECT_TRUE(root->GetDirty().IsEmpty());
  EXPECT_EQ(artist.GetPicture().GetId(), static_cast<std::int16_t>(kOff));
  artist.SetOn(1);
  EXPECT_EQ(artist.GetPicture().GetId(), static_cast<std::int16_t>(kHalf));
  // A new picture for the shown state shows at once.
  artist.SetOnPicture(MMPicture(kOn));
  EXPECT_EQ(artist.GetPicture().GetId(), static_cast<std::int16_t>(kOn));
  root->RemoveArtist(&artist);
}

TEST_F(PictureArtistTest, AnApplicatorOwnsItsArtistAndTakesItOutWhenDetached) {
  auto* applicator = new MMArtistApplicator(kOff, P(0, 0), 4);
  MMArtist* artist = applicator->GetArtist();
  applicator->AttachToEnclosure(root.get());
  EXPECT_EQ(root->ContainsArtist(artist), 1);
  EXPECT_EQ(artist->GetLayer(), 4);
  applicator->DetachFromEnclosure(root.get());
  EXPECT_EQ(root->GetArtistCount(), 0);
  EXPECT_EQ(artist->GetEnclosure(), nullptr);
  delete applicator;  // deletes the artist (ASan would report a leak otherwise)
}

TEST_F(PictureArtistTest, AContainerWithAPictureIsCentredOnTheCanvas) {
  class Boxed : public MMBoxContainerMolecule {
   public:
    Boxed() : MMBoxContainerMolecule(static_cast<std::int16_t>(kLarge), 7) {}
    void Enter() override {}
  } container;
  container.AttachToEnclosure(root.get());
  EXPECT_EQ(container.Nested().GetOrigin(), P(120, 90));
  EXPECT_EQ(container.GetEnclosureArtist()->GetBox(), R(120, 90, 520, 390));
  EXPECT_EQ(container.GetEnclosureArtist()->GetLayer(), 7);
  ASSERT_EQ(container.Members().Count(), 1);  // the picture, at the bottom of the nested enclosure
  root->Update(nullptr, nullptr);
  EXPECT_EQ(CanvasAt(120, 90), 3);
  EXPECT_EQ(CanvasAt(519, 389), 3);
  EXPECT_EQ(CanvasAt(119, 90), 0);
  container.DetachFromEnclosure(root.get());
  EXPECT_EQ(container.Members().Count(), 0);
  EXPECT_EQ(root->GetArtistCount(), 0);
}

TEST(StringPartTest, SetTextCopiesTheWholeTextOrTheGivenLength) {
  struct Case {
    const char* text;
    int length;
    const char* kept;
  };
  for (const Case& c : {Case{"Hello", 0, "Hello"}, Case{"Hello", -4, "Hello"}, Case{"Hello", 3, "Hel"},
                        Case{"Hi", 10, "Hi"}, Case{nullptr, 0, nullptr}}) {
    MMStringArtist artist(P(0, 0), "old", 0);
    artist.SetText(c.text, c.length);
    if (c.kept == nullptr) {
      EXPECT_EQ(artist.GetText(), nullptr);
    } else {
      EXPECT_STREQ(artist.GetText(), c.kept);
    }
  }
}

TEST_F(PictureArtistTest, AStringIsMeasuredOnceAndAgainAfterAnEnclosureChange) {
  auto font = std::make_unique<MMFont>("Times", 20);
  ASSERT_TRUE(font->IsValid());
  MMStringArtist artist(P(100, 100), "Lumi", 0);
  artist.SetFont(font.get());
  EXPECT_EQ(artist.MeasuredBox(), R(0, 0, 0, 0));  // no enclosure, no canvas to measure on
  EXPECT_FALSE(artist.IsMeasured());
  root->AddArtist(&artist);
  EXPECT_FALSE(artist.IsMeasured());
  const MMRect box = artist.MeasuredBox();
  EXPECT_TRUE(artist.IsMeasured());
  EXPECT_FALSE(box.IsEmpty());
  EXPECT_EQ(artist.GetBounds(), R(box.left + 100, box.top + 100, box.right + 100, box.bottom + 100));
  // A string artist is never found under a point.
  EXPECT_EQ(root->FindAt(P(100 + box.left + 1, 100 + box.top + 1)), nullptr);
  // Moving it to another enclosure drops the measurement; the next bounds request measures again.
  class Other : public MMArtistEnclosure {
    void Invalidate(const MMRect&) override {}
    void InvalidateRegion(const MMRegion&) override {}
  } other;
  other.SetCanvas(root->GetCanvas());
  root->RemoveArtist(&artist);
  other.AddArtist(&artist);
  EXPECT_FALSE(artist.IsMeasured());
  EXPECT_EQ(artist.MeasuredBox(), box);
  EXPECT_TRUE(artist.IsMeasured());
  other.RemoveArtist(&artist);
  other.SetCanvas(nullptr);
  // A style change measures again too: a larger font gives a larger box.
  auto larger = std::make_unique<MMFont>("Times", 40);
  root->AddArtist(&artist);
  artist.MeasuredBox();
  artist.SetFont(larger.get());
  EXPECT_GT(artist.MeasuredBox().Width(), box.Width());
  root->Update(nullptr, nullptr);
  root->RemoveArtist(&artist);
}

}  // namespace
