#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "preschool/core/engine.h"
#include "preschool/core/memory/pools.h"
#include "preschool/core/messages.h"
#include "preschool/core/path.h"
#include "preschool/core/program_exit.h"

namespace pebbrin {
namespace {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    platform = plat::headless::HeadlessPlatform::create({}, error);
    ASSERT_TRUE(platform) << error;
    engine = std::make_unique<Engine>(*platform);
  }
  std::unique_ptr<plat::headless::HeadlessPlatform> platform;
  std::unique_ptr<Engine> engine;
};

struct PoolCase {
  PoolId id;
  const char* name;
  std::size_t block_size;
  std::size_t floor;
  std::size_t held;  // after creation: the pre-allocation in whole pages
};

TEST_F(EngineTest, CreatePoolsMakesTheNinePools) {
  create_pools(*engine);
  const PoolCase cases[] = {
      {PoolId::MISC, "MISC", 0, 0, 0},         {PoolId::GLOB, "GLOB", 0, 0, 0},
      {PoolId::DIBC, "DIBC", 0, 32768, 32768}, {PoolId::HAND, "HAND", 0, 0, 0},
      {PoolId::STRM, "STRM", 16, 16, 8192},    {PoolId::GROU, "GROU", 16, 20, 8192},
      {PoolId::CELL, "CELL", 16, 28, 8192},    {PoolId::ANIML, "ANIML", 16, 146, 8192},
      {PoolId::ACOM, "ACOM", 16, 14, 8192},
  };
  for (const PoolCase& c : cases) {
    const plat::Pool* pool = engine->pool(c.id);
    ASSERT_NE(pool, nullptr) << c.name;
    EXPECT_EQ(pool->name(), c.name);
    EXPECT_EQ(pool->block_size(), c.block_size) << c.name;
    EXPECT_EQ(pool->floor(), c.floor) << c.name;
    EXPECT_EQ(pool->held_bytes(), c.held) << c.name;
  }
  free_pools(*engine);
  for (const PoolCase& c : cases) EXPECT_EQ(engine->pool(c.id), nullptr);
  shrink_pools(*engine);  // null handles are skipped
  free_pools(*engine);
}

TEST_F(EngineTest, PoolCreationFailureFreesWhatWasMadeAndEndsWithCodeOne) {
  bool released = false;
  engine->hooks.release_single_instance = [&] { released = true; };
  engine->pool_set.set_total_cap(40000);  // MISC..HAND fit (32768), STRM's first page does not
  try {
    create_pools(*engine);
    FAIL() << "create_pools returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 1);
  }
  EXPECT_TRUE(released);
  EXPECT_EQ(engine->pool_set.find("DIBC")->held_bytes(), 0u);
  EXPECT_FALSE(engine->pool_set.find("DIBC")->live());
  EXPECT_EQ(engine->pool_set.find("GROU"), nullptr);  // the rest were not attempted
  ASSERT_EQ(platform->boxes().size(), 1u);
  EXPECT_EQ(platform->boxes()[0].first.text, "Application needs more memory");
  EXPECT_EQ(platform->boxes()[0].first.caption, "Common QZB Message");
}

TEST_F(EngineTest, PoolNewTakesZeroAsOneUsesTheDefaultPoolAndRetriesAfterTheHandler) {
  create_pools(*engine);
  void* one = pool_new(*engine, 0, engine->pool(PoolId::MISC));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(pool_bytes_in_use(engine->pool(PoolId::MISC)), 1u);
  void* plain = pool_new(*engine, 10, nullptr);
  EXPECT_EQ(engine->pool_set.default_pool().used_bytes(), 10u);

  plat::Pool* glob = engine->pool(PoolId::GLOB);
  glob->set_cap(4096);
  void* kept = pool_new(*engine, 4000, glob);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(pool_new(*engine, 500, glob), nullptr);  // no handler: null
  int handler_runs = 0;
  engine->new_handler = [&] {
    ++handler_runs;
    pool_delete(kept);  // gives memory back
    kept = nullptr;
  };
  void* retried = pool_new(*engine, 500, glob, kZeroFill);
  EXPECT_NE(retried, nullptr);
  EXPECT_EQ(handler_runs, 1);
  EXPECT_EQ(static_cast<unsigned char*>(retried)[499], 0);
  pool_delete(one);
  pool_delete(plain);
  pool_delete(retried);
}

TEST_F(EngineTest, CompactMemoryLeavesTheSystemAloneForMinusOneUnlessToggled) {
  create_pools(*engine);
  EXPECT_EQ(compact_memory(*engine, -1), 0);
  EXPECT_EQ(engine->global_compactions, 0u);
  EXPECT_EQ(compact_memory(*engine, 1000000), 0);
  EXPECT_EQ(engine->global_compactions, 1u);
  engine->options.toggle('G');
  compact_memory(*engine, -1);
  EXPECT_EQ(engine->global_compactions, 2u);
}

TEST_F(EngineTest, ShowMessageWithoutAWindowIsAPlainBox) {
  EXPECT_EQ(show_message(*engine, "hello", true), plat::Answer::Ok);
  ASSERT_EQ(platform->boxes().size(), 1u);
  EXPECT_EQ(platform->boxes()[0].first.caption, "Common QZB Message");
  EXPECT_EQ(platform->boxes()[0].first.buttons, plat::Buttons::Ok);
}

TEST_F(EngineTest, FatalErrorPartsJoinsEveryTextWithABlank) {
  EXPECT_EQ(join_fatal_parts({"Unsupported object field update"}), "Unsupported object field update ");
  EXPECT_EQ(join_fatal_parts({"PLAY", "is missing", "ball"}), "PLAY is missing ball ");
  const std::string long_part(5000, 'x');  // a verb's argument text can be long
  const std::string joined = join_fatal_parts({"SET", long_part, "end"});
  EXPECT_EQ(joined.size(), 3 + 1 + 5000 + 1 + 3 + 1);

  try {
    fatal_error_parts(*engine, {"SET", long_part, "end"});
    FAIL() << "fatal_error_parts returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 1);
    EXPECT_TRUE(exit.tear_down);
  }
  ASSERT_EQ(platform->boxes().size(), 1u);
  EXPECT_EQ(platform->boxes()[0].first.text, joined.substr(0, kFatalTextShown));  // cut only for show
}

// The tear-down is left to whoever catches the end at the top of the run; a fault met on the way out (the
// scene's quit set reaching for the same lost disc) tells nothing more.
TEST_F(EngineTest, EmergencyExitWithTheCdMessage) {
  for (int time = 0; time < 3; ++time) {
    try {
      if (time < 2) emergency_exit(*engine, true);
      fatal_error(*engine, "Bad Definition type located, while loading .INP file");
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.code, 1);
      EXPECT_TRUE(exit.tear_down);
    }
  }
  ASSERT_EQ(platform->boxes().size(), 1u);
  EXPECT_TRUE(platform->boxes()[0].first.text.starts_with("A serious CD problem has been detected."));
}

TEST_F(EngineTest, CreatePathNameNeedsADirectory) {
  path p;
  createPathName(*engine, p, "FRAMES\\ABC");
  EXPECT_STREQ(p.name(), "ABC");
  try {
    createPathName(*engine, p, "ABC");
    FAIL() << "a name without a directory was accepted";
  } catch (const ProgramExit&) {
  }
  ASSERT_EQ(platform->boxes().size(), 1u);
  EXPECT_EQ(platform->boxes()[0].first.text, "No directory provided: Error in createPathName:\n\nABC");
}

}  // namespace
}  // namespace pebbrin
