#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preschool/runtime/startup_options.h"

namespace pebbrin {
namespace {

Options parsed(std::vector<std::string> arguments) {
  Options options;
  parse_options(options, arguments);
  return options;
}

TEST(StartupOptions, LettersInAnyCaseAndToggles) {
  EXPECT_TRUE(parsed({"-c"}).on('C'));
  EXPECT_TRUE(parsed({"-C"}).on('c'));
  EXPECT_FALSE(parsed({"c"}).on('C'));   // without the minus sign: ignored
  EXPECT_TRUE(parsed({}).on('E'));       // the logo is on by default ...
  EXPECT_FALSE(parsed({"-e"}).on('E'));  // ... and the letter turns it off
  EXPECT_TRUE(parsed({"-e", "-E"}).on('E'));
  EXPECT_FALSE(parsed({"-G"}).on('G'));
  EXPECT_TRUE(parsed({"-3"}).on('3'));
  EXPECT_TRUE(parsed({"-zanything"}).on('Z'));  // the rest of the word is the value
}

TEST(StartupOptions, StartScript) {
  EXPECT_FALSE(parsed({}).start_script_given);
  const Options named = parsed({"-iRoom2.INI"});
  EXPECT_TRUE(named.start_script_given);
  EXPECT_EQ(named.start_script, "Room2.INI");
  // -I alone is the default script, IX.INI, as is a last -I without a value.
  EXPECT_FALSE(parsed({"-I"}).start_script_given);
  EXPECT_FALSE(parsed({"-Ione", "-I"}).start_script_given);
  EXPECT_EQ(parsed({"-Ione", "-Itwo"}).start_script, "two");
}

TEST(StartupOptions, CharactersOutsideTheTableChangeNothing) {
  const Options defaults;
  const Options odd = parsed({"-", "-#", "-~", "-_", "-[", "-\xE9", "-\x7F", "-/", "-{"});
  for (char letter = '0'; letter <= 'Z'; ++letter) EXPECT_EQ(odd.on(letter), defaults.on(letter)) << letter;
  EXPECT_FALSE(odd.on('~'));
  EXPECT_FALSE(odd.on(static_cast<char>(0xE9)));
}

// What the shared command-line reader leaves to the title: its letter options and the words it passes over;
// anything else that begins with a minus sign is refused there.
TEST(StartupOptions, TheTitlesOwnArguments) {
  const struct {
    const char* argument;
    bool own;
  } cases[] = {{"-C", true},  {"-c", true},  {"-Inext.ini", true}, {"-3", true},  {"-:", true},
               {"-z", true},  {"-", true},   {"word", true},       {"", true},    {"--until", false},
               {"-_", false}, {"-[", false}, {"-\xe9", false},     {"-/x", false}};
  for (const auto& c : cases) EXPECT_EQ(is_title_argument(c.argument), c.own) << c.argument;
}

}  // namespace
}  // namespace pebbrin
