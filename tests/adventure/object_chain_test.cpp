/*
 * Clicks on an object step through a chain of objects linked by their `next_zone`, and these tests
 * check which object Advance picks and what it reports in `previous`. The place in a chain is kept
 * in ObjectChains between calls, so each test uses a fresh one or calls Reset.
 */
#include "adventure/world/object_chain.h"

#include <gtest/gtest.h>

namespace {

using vorrit::ObjectChains;

// Takes pairs of object and next zone. An object's zone is its number plus 96, so {0, 97} links
// object 0 to object 1.
std::array<vorrit::ClipRecord, vorrit::kObjects> Objects(
    std::initializer_list<std::pair<int, int>> next_zones) {
  std::array<vorrit::ClipRecord, vorrit::kObjects> objects{};
  for (auto [object, next] : next_zones) objects[object].next_zone = static_cast<std::int16_t>(next);
  return objects;
}

// The objects that play for `clicks` clicks on `object`.
std::vector<int> Play(ObjectChains& chains, const std::array<vorrit::ClipRecord, vorrit::kObjects>& objects,
                      int object, int clicks, std::vector<int>* taken_off = nullptr) {
  std::vector<int> played;
  for (int i = 0; i < clicks; ++i) {
    // Set to a value that the tests never expect back, so a call that leaves it unwritten shows
    // up.
    int previous = -2;
    played.push_back(chains.Advance(object, objects, previous));
    if (taken_off) taken_off->push_back(previous);
  }
  return played;
}

TEST(ObjectChains, PlaysTheObjectThenEachOfItsChainThenTheObjectAgain) {
  ObjectChains chains;
  const auto objects = Objects({{0, 97}, {1, 98}, {2, 0}});
  std::vector<int> taken_off;
  EXPECT_EQ(Play(chains, objects, 0, 7, &taken_off), (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
  // -1 when the clicked object itself plays; otherwise the clicked object, 0, even when 2 follows
  // 1.
  EXPECT_EQ(taken_off, (std::vector<int>{-1, 0, 0, -1, 0, 0, -1}));
}

TEST(ObjectChains, AChainBackToItsStartEndsThere) {
  ObjectChains chains;
  const auto objects = Objects({{3, 100}, {4, 99}});
  EXPECT_EQ(Play(chains, objects, 3, 5), (std::vector<int>{3, 4, 3, 4, 3}));
}

TEST(ObjectChains, NextZonesThatAreNoObjectsEndTheChain) {
  // 95 and 128 lie just outside the object zones.
  for (int next : {0, -1, 55, 95, 128, 255, 300, -32768, 32767}) {
    ObjectChains chains;
    const auto objects = Objects({{5, next}});
    EXPECT_EQ(Play(chains, objects, 5, 3), (std::vector<int>{5, 5, 5})) << next;
  }
  ObjectChains chains;
  const auto objects = Objects({{6, 97}, {1, 400}});
  EXPECT_EQ(Play(chains, objects, 6, 3), (std::vector<int>{6, 1, 6}));
  int previous = 0;
  EXPECT_EQ(chains.Advance(32, objects, previous), -1);
  EXPECT_EQ(chains.Advance(-1, objects, previous), -1);
}

TEST(ObjectChains, ResetStartsEveryChainAgain) {
  ObjectChains chains;
  const auto objects = Objects({{0, 97}});
  Play(chains, objects, 0, 1);
  chains.Reset();
  EXPECT_EQ(Play(chains, objects, 0, 2), (std::vector<int>{0, 1}));
}

}  // namespace
