// State buttons: the picture for each state, tracking press and release, toggles and radio groups.
#include <gtest/gtest.h>

#include "framework/controls/mm_state_buttons.h"
#include "tests/framework/controls/controls_test_support.h"
#include "tests/framework/scene/scene_test_support.h"

namespace {

// A button's command holds a pointer to posts, so buttons must not outlive the fixture. The tests
// keep them as locals, which are destroyed first.
class StateButtons : public SceneTest {
 protected:
  // Four boxes at the same place, told apart by their colours 1 to 4.
  std::vector<MMArtist*> Pictures(int x) {
    // The caller owns these pointers until it hands them to a button. Each box spans x to x + 20
    // across and 10 to 30 down, so Pictures(40) covers the point (45, 15).
    std::vector<MMArtist*> out;
    for (int i = 0; i < 4; ++i)
      out.push_back(new MMRectArtist(R(x, 10, x + 20, 30), static_cast<std::uint16_t>(i + 1), 1));
    return out;
  }
  // The colour tells which picture is on show, 1 for the first of a set up to 4 for the last. The
  // cast needs buttons built from MMRectArtist pictures; another artist would give null.
  static int Shown(MMStateButton& b) { return dynamic_cast<MMRectArtist*>(b.GetArtist())->GetColour(); }
  static int Handle(MMStateButton& b, const MMInputEvent& e) { return b.GetTracker()->HandleEvent(e); }
  int posts = 0;
};

TEST_F(StateButtons, PushButtonPressInsideReleaseOutsidePostsNothing) {
  auto p = Pictures(10);
  MMPushStateButton button(p[0], p[1]);
  // A push button takes two pictures only, so the other two still belong to the test.
  delete p[2];
  delete p[3];
  button.SetCommand(new PostCounter(&posts));
  button.AttachToEnclosure(root.get());
  EXPECT_EQ(Handle(button, Press(100, 100)), 0);  // outside: nothing
  EXPECT_EQ(Shown(button), 1);
  EXPECT_NE(Handle(button, Press(15, 15)), 0);
  EXPECT_EQ(Shown(button), 2);
  // Only the picture on show is in the scene, although the button owns two.
  EXPECT_EQ(root->GetArtistCount(), 1);
  // Releasing outside ends the tracking and restores the first picture, but posts nothing.
  EXPECT_EQ(Handle(button, Release(100, 100)), 0);
  EXPECT_EQ(Shown(button), 1);
  EXPECT_EQ(posts, 0);
  Handle(button, Press(15, 15));
  Handle(button, Release(16, 16));
  EXPECT_EQ(posts, 1);
  button.DetachFromEnclosure(root.get());
  EXPECT_EQ(root->GetArtistCount(), 0);
}

TEST_F(StateButtons, AToggleFlipsOnEachReleaseInsideAndPostsEachTime) {
  auto p = Pictures(10);
  MMToggleStateButton button(p[0], p[1], p[2], p[3]);
  button.SetCommand(new PostCounter(&posts));
  button.AttachToEnclosure(root.get());
  Handle(button, Press(15, 15));
  EXPECT_EQ(Shown(button), 2);  // off pressed
  Handle(button, Release(15, 15));
  EXPECT_EQ(button.GetValue(), 1);
  EXPECT_EQ(Shown(button), 3);  // on
  Handle(button, Press(15, 15));
  EXPECT_EQ(Shown(button), 4);  // on pressed
  Handle(button, Release(15, 15));
  EXPECT_EQ(button.GetValue(), 0);
  EXPECT_EQ(Shown(button), 1);
  EXPECT_EQ(posts, 2);
  button.DetachFromEnclosure(root.get());
}

TEST_F(StateButtons, RadioGroupKeepsOneOnAndReleasingTheOnButtonKeepsItOn) {
  auto a = Pictures(10), b = Pictures(40), c = Pictures(70);
  MMRadioStateButton first(a[0], a[1], a[2], a[3]);
  MMRadioStateButton second(b[0], b[1], b[2], b[3]);
  {
    // The inner scope destroys the third button while the first two live on, which tests how it
    // leaves the ring.
    MMRadioStateButton third(c[0], c[1], c[2], c[3]);
    second.JoinGroup(&first);
    third.JoinGroup(&first);
    second.SetCommand(new PostCounter(&posts));
    for (MMStateButton* button : {static_cast<MMStateButton*>(&first), static_cast<MMStateButton*>(&second),
                                  static_cast<MMStateButton*>(&third)}) {
      button->AttachToEnclosure(root.get());
    }
    first.SetValue(1);
    // Turning the third on must turn the first off through the ring, with no call on the first.
    third.SetValue(1);
    EXPECT_EQ(first.GetValue(), 0);
    EXPECT_EQ(third.GetValue(), 1);
    EXPECT_EQ(Shown(first), 1);
    EXPECT_EQ(Shown(third), 3);
    Handle(second, Press(45, 15));
    Handle(second, Release(45, 15));
    EXPECT_EQ(second.GetValue(), 1);
    EXPECT_EQ(third.GetValue(), 0);
    // A click on a button that is already on leaves it on but still posts, hence two posts in all.
    Handle(second, Press(45, 15));
    Handle(second, Release(45, 15));
    EXPECT_EQ(second.GetValue(), 1);  // stays on
    EXPECT_EQ(posts, 2);
    third.DetachFromEnclosure(root.get());
  }
  // The third left the ring when it went: the other two still exclude each other.
  first.SetValue(1);
  EXPECT_EQ(second.GetValue(), 0);
  EXPECT_EQ(first.Next(), &second);
  EXPECT_EQ(second.Next(), &first);
  first.DetachFromEnclosure(root.get());
  second.DetachFromEnclosure(root.get());
}

TEST_F(StateButtons, AnArtistGivenForSeveralStatesIsDeletedOnce) {
  auto* shared = new MMRectArtist(R(10, 10, 30, 30), 1, 1);
  auto* on = new MMRectArtist(R(10, 10, 30, 30), 3, 1);
  {
    // The button is destroyed while still attached, so its destructor must also take the picture
    // out of the scene.
    MMToggleStateButton button(shared, shared, on, on);
    button.AttachToEnclosure(root.get());
    button.SetValue(1);
    EXPECT_EQ(Shown(button), 3);
  }  // ASan reports a second delete
  EXPECT_EQ(root->GetArtistCount(), 0);
}

}  // namespace
