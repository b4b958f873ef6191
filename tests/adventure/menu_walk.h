// The way from the title to the menu with a child's name typed on the name card.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "adventure/saves/progress_fields.h"
#include "title_run.h"

namespace vorrit_test {

inline void Key(TitleRun& run, std::uint8_t ch, std::uint32_t time_ms) {
  plat::Event key;
  key.type = plat::EventType::Char;
  key.ch = ch;
  run.headless().schedule(time_ms, key);
}

inline void Type(TitleRun& run, const std::string& text, std::uint32_t& t) {
  for (const char c : text) Key(run, static_cast<std::uint8_t>(c), t += 200);
}

// From START on the title to the menu with `name` typed on the name card; answers the time.
inline std::uint32_t StartToTheMenu(TitleRun& run, const std::string& name) {
  EXPECT_TRUE(run.Start());
  run.ClickAt(demo::vorrit::kTitleStartPoint, 3100);
  run.RunUntil(7000);
  EXPECT_EQ(run.game().current_scene(), demo::vorrit::kTitleCardScene);
  EXPECT_EQ(run.game().progress().Word(vorrit::kCardReturnOffset), vorrit::kNameEntryReturn)
      << "the card takes a name";
  std::uint32_t t = 7000;
  Type(run, name, t);
  run.RunUntil(t += 500);
  EXPECT_EQ(vorrit::PlayerName(run.game().progress()), name);
  Key(run, 13, t += 100);
  run.RunUntil(t += 3000);
  EXPECT_EQ(run.game().current_scene(), demo::vorrit::kMenuScene);
  return t;
}

}  // namespace vorrit_test
