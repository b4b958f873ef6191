/*
 * Checks sprite_list by itself, with no media or screen: how records are made or reused by name,
 * ordered by priority, linked and dropped. A higher priority number lies further back, and new
 * sprites go to the front of the list, which settles ties. The tests hold raw pointers into the
 * list, so after a delete or release they pass a dropped sprite to the list's own checks and do
 * not read through it.
 */
#include <gtest/gtest.h>

#include "preschool/runtime/sprites/sprite_list.h"

namespace pebbrin::testing {
namespace {

sprite* still(sprite_list& list, const char* name, std::uint16_t priority, std::int16_t x = 0) {
  // The true asks for a new record even when the name and place are taken: the priority test makes
  // several OTHER stills at 0, 0 and needs them distinct. Setting priority directly moves no other
  // sprite, so equal values can be set up.
  sprite* s = list.create_sprite(name, {}, kStill, x, 0, std::nullopt, true, 0);
  s->priority = priority;
  return s;
}

TEST(Sprites, SettingATakenPriorityPushesTheRunBehindIt) {
  struct Case {
    std::vector<std::uint16_t> held;
    std::uint16_t wanted;
    std::vector<std::uint16_t> after;
  };
  // In the first case 5 moves to 6 and 6 to 7, and the push ends there because 7 was free, so 8
  // stays. In the third, 5 is free and nothing moves.
  const Case cases[] = {
      {{5, 6, 8}, 5, {6, 7, 8}},
      {{5, 6, 7}, 5, {6, 7, 8}},
      {{4, 6}, 5, {4, 6}},
      {{5, 5}, 5, {5, 6}},  // one step per value of the run: one of two equals moves, the other stays
  };
  for (const Case& c : cases) {
    sprite_list list;
    std::vector<sprite*> others;
    for (std::uint16_t p : c.held) others.push_back(still(list, "OTHER", p));
    sprite* mover = still(list, "MOVER", 20);
    sprite_list::Rects dirty;
    list.set_sprite_priority(*mover, c.wanted, dirty);
    EXPECT_EQ(mover->priority, c.wanted);
    std::vector<std::uint16_t> got;
    for (sprite* s : others) got.push_back(s->priority);
    std::sort(got.begin(), got.end());
    std::vector<std::uint16_t> want = c.after;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
  }
}

TEST(Sprites, CreatingANameThatExistsReusesItsRecord) {
  sprite_list list;
  sprite* walk = list.create_sprite("walk", {}, kAnimation, 10, 20, std::nullopt, false, 5);
  EXPECT_EQ(std::string(walk->name.name()), "WALK");
  // Names are stored in capitals, so WALK finds the record made as walk; the reuse updates its
  // tick from 5 to 8.
  EXPECT_EQ(list.create_sprite("WALK", {}, kAnimation, 99, 99, std::nullopt, false, 8), walk);
  EXPECT_EQ(walk->x, 10);  // its place is unchanged
  EXPECT_EQ(walk->created_tick, 8u);
  // A still is reused only at its own place.
  sprite* ball = list.create_sprite("BALL.BMP", {}, kStill, 1, 2, std::nullopt, false, 0);
  EXPECT_EQ(list.create_sprite("BALL.BMP", {}, kStill, 1, 2, std::nullopt, false, 0), ball);
  EXPECT_NE(list.create_sprite("BALL.BMP", {}, kStill, 3, 4, std::nullopt, false, 0), ball);
  EXPECT_EQ(list.count, 3);
  EXPECT_EQ(list.all().front()->x, 3);  // new sprites go first
}

TEST(Sprites, DeletingTheCurrentSpriteMakesItsHandOverSpriteCurrentAndLeavesNoPointerBehind) {
  sprite_list list;
  sprite* next = still(list, "NEXT", 1);
  sprite* gone = still(list, "GONE", 2);
  sprite* watcher = still(list, "WATCH", 3);
  // The list's current pointer and the watcher's link both refer to the sprite about to go: the
  // first must pass to hand_over and the second must be cleared.
  gone->hand_over = next;
  watcher->linked = gone;
  list.current = gone;
  list.delete_sprite(gone);
  EXPECT_EQ(list.current, next);
  EXPECT_EQ(watcher->linked, nullptr);
  EXPECT_FALSE(list.sprite_listed(gone));
  EXPECT_EQ(list.validate_sprite(gone), nullptr);
}

TEST(Sprites, SparklesAreNeverDeleted) {
  sprite_list list;
  sprite* spark = list.create_sprite("SPARK00", {}, kSparkle, 0, 0, std::nullopt, true, 0);
  list.delete_sprite(spark);
  EXPECT_TRUE(list.sprite_listed(spark));
}

TEST(Sprites, LinkNamesShorterThanTheRulesNeedLinkNothing) {
  sprite_list list;
  sprite* base = still(list, "BALLJMPB", 1);
  sprite* walker = list.create_sprite("BALLJMP1.WF", {}, kAnimation, 0, 0, std::nullopt, true, 0);
  EXPECT_EQ(list.link_sprite(*walker, "BALLJMP1.WF"), base);  // first seven characters and 'B'
  EXPECT_NE(walker->link_flags & kLinkLinked, 0);

  sprite* shorty = list.create_sprite("AB", {}, kAnimation, 0, 0, std::nullopt, true, 0);
  EXPECT_EQ(list.link_sprite(*shorty, "AB"), nullptr);  // fewer than seven characters
  // In this mode the search goes by the first four characters of link_name and not by the name
  // passed in, so BALLXYZ looks for BALL.
  shorty->link_flags |= kLinkNameMode;
  shorty->link_name = "BA";
  EXPECT_EQ(list.link_sprite(*shorty, "AB"), nullptr);  // fewer than four characters
  shorty->link_name = "BALLXYZ";
  sprite* found = list.link_sprite(*shorty, "AB");  // the first sprite whose name begins with BALL
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(std::string(found->name.name()).substr(0, 4), "BALL");
}

TEST(Sprites, BackToFrontDrawsEveryEqualPriorityWithTheEarlierInFront) {
  sprite_list list;
  sprite* far = still(list, "FAR", 30);
  sprite* tie_later = still(list, "TIEB", 10);
  sprite* tie_first = still(list, "TIEA", 10);  // put first in the list
  sprite* near = still(list, "NEAR", 2);
  EXPECT_EQ(list.back_to_front(), (std::vector<sprite*>{far, tie_later, tie_first, near}));
  EXPECT_EQ(list.top_priority_sprite(), far);
  // Of the two sprites at 10 this gives the one earlier in the list, and asking below 10 goes on
  // to 2, so stepping by priority passes over TIEB; back_to_front does not.
  EXPECT_EQ(list.next_lower_sprite(30), tie_first);
  EXPECT_EQ(list.next_lower_sprite(10), near);
  EXPECT_EQ(list.sprite_with_priority(2), near);
}

TEST(Sprites, UnusedSpritesAreReleasedButNotThoseSomethingStillNeeds) {
  sprite_list list;
  sprite* shown = still(list, "SHOWN", 1);
  shown->play_flags |= kPlayVisible;
  sprite* linked = still(list, "LINKED", 2);
  sprite* owner = still(list, "OWNER", 3);
  owner->play_flags |= kPlayRunning;
  owner->linked = linked;
  sprite* recorded = still(list, "RECORDED", 4);
  // Handle 42 ties this sprite to the owner's end record below, which is enough to keep it though
  // it is neither shown nor linked.
  recorded->name.handle = 42;
  owner->end_records.push_back({42, 0, 0, 0, 2});
  sprite* scene_owned = still(list, "SCENE", 5);
  sprite* loose = still(list, "LOOSE", 6);
  list.release_unused_sprites([&](const sprite& s) { return &s == scene_owned; });
  EXPECT_TRUE(list.sprite_listed(shown));
  EXPECT_TRUE(list.sprite_listed(linked));
  EXPECT_TRUE(list.sprite_listed(recorded));
  EXPECT_TRUE(list.sprite_listed(scene_owned));
  EXPECT_FALSE(list.sprite_listed(loose));
}

TEST(Sprites, AttachNodeMakesAHiddenChildWithAFreshId) {
  sprite_list list;
  sprite* owner = still(list, "OWNER", 1);
  const std::optional<end_record> made = list.attach_node(*owner, "child", 2, 5, 6, 7, 0);
  ASSERT_TRUE(made.has_value());
  sprite* child = list.find_sprite("CHILD");
  ASSERT_NE(child, nullptr);
  EXPECT_FALSE(child->visible());
  EXPECT_EQ(made->handle, child->name.handle);
  EXPECT_EQ(owner->end_records.size(), 1u);
  // With 0x2000 a name that is not in the list gives no record, where the value 2 above made the
  // sprite.
  EXPECT_FALSE(list.attach_node(*owner, "NOBODY", 0x2000, 0, 0, 0, 0).has_value());
}

}  // namespace
}  // namespace pebbrin::testing
