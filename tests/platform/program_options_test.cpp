/*
 * Runs the option reader on made-up command lines and checks whether the program would start, its
 * exit code and what it prints. Read supplies the program name and captures the output, while Info
 * builds a demo program with or without a letter option of its own. A result holding options means
 * run; one without them means stop with exit_code, which is 0 for help and 1 for a refusal.
 */
#include "platform/program_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plat {
namespace {

ProgramStart Read(std::vector<const char*> args, const ProgramInfo& info, std::string& printed) {
  // Takes the place of argv[0]. It differs from info.name, so a message starting with "demo:"
  // shows that the name comes from the ProgramInfo.
  args.insert(args.begin(), "program");
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  ProgramStart start = read_program_options(static_cast<int>(args.size()), args.data(), info);
  // Both streams are joined, standard output first, so the tests do not tell which one a text went
  // to. Each call replaces what printed held before.
  printed = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  return start;
}

ProgramInfo Info(bool letters) {
  ProgramInfo info;
  info.name = "demo";
  info.usage = "demo [options]";
  info.description = "Plays the demo.";
  info.own_help = letters ? "  -X  a letter option\n" : "";
  if (letters) {
    // Only the exact two characters -X match; without letters the predicate stays empty, and the
    // reader must cope with that.
    info.is_own_argument = [](std::string_view a) { return a.size() == 2 && a[0] == '-' && a[1] == 'X'; };
  }
  return info;
}

TEST(ProgramOptions, WhatRunsWhatIsRefusedAndWhatHelps) {
  const struct {
    const char* name;
    std::vector<const char*> args;
    bool letters;
    bool runs;
    int exit_code;
    const char* printed;  // a part of what is printed
  } cases[] = {
      {"harness options run", {"--headless", "--until", "10"}, false, true, 0, ""},
      {"an unknown long option",
       {"--headles"},
       false,
       false,
       1,
       "demo: unknown option '--headles' (see --help)"},
      {"a word for a program without arguments", {"file"}, false, false, 1, "unexpected argument 'file'"},
      {"a letter option of the program", {"-X", "--headless"}, true, true, 0, ""},
      {"a letter the program does not know", {"-Y"}, true, false, 1, "unknown option '-Y'"},
      {"a malformed harness option", {"--until", "soon"}, false, false, 1, "demo: --until needs a number"},
      {"help wins over the rest",
       {"--bogus", "--help"},
       false,
       false,
       0,
       "Usage: demo [options]\nPlays the demo."},
      {"help lists the program's own options", {"-h"}, true, false, 0, "  -X  a letter option"},
  };
  // exit_code is compared only for rows that do not run. A row that runs must print nothing at
  // all, so its empty text is checked by equality, as a search for an empty string would match
  // anything.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string printed;
    const ProgramStart start = Read(c.args, Info(c.letters), printed);
    EXPECT_EQ(start.options.has_value(), c.runs);
    if (c.runs) {
      EXPECT_EQ(printed, "");
    } else {
      EXPECT_EQ(start.exit_code, c.exit_code);
      EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
    }
  }
}

// A program with a letter option h of its own keeps -h for it; the help is --help alone and says so.
TEST(ProgramOptions, AProgramWithALetterHKeepsMinusHForIt) {
  ProgramInfo info = Info(true);
  // The program claims -h both alone and with a value attached, so the reader must ask this
  // predicate before it takes -h as help.
  info.is_own_argument = [](std::string_view a) { return a == "-X" || a == "-h" || a == "-hvalue"; };
  std::string printed;
  for (const char* letter : {"-h", "-hvalue"}) {
    const ProgramStart start = Read({letter, "--headless"}, info, printed);
    ASSERT_TRUE(start.options.has_value()) << letter;
    // The program's own argument is handed on unchanged in rest, while --headless, an option of
    // the harness, does not appear there.
    EXPECT_EQ(start.options->rest, std::vector<std::string>{letter});
    EXPECT_FALSE(start.options->help);
    EXPECT_EQ(printed, "");
  }
  EXPECT_FALSE(Read({"--help"}, info, printed).options.has_value());
  EXPECT_NE(printed.find("\n  --help              show this text\n"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("-h,"), std::string::npos) << printed;

  // This program claims only -X, so -h is free again and the help text must list it beside --help.
  EXPECT_FALSE(Read({"--help"}, Info(true), printed).options.has_value());
  EXPECT_NE(printed.find("\n  -h, --help          show this text\n"), std::string::npos) << printed;
}

}  // namespace
}  // namespace plat
