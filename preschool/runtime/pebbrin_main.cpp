/*
 * Takes the program from its command line to its exit code. The shared options are read first,
 * then the platform is made from them, and last the title's own arguments are passed on to the
 * program object, which runs the title. Each early stage can end the run with its own code before
 * the next one starts.
 */
#include <cstdio>

#include "platform/harness.h"
#include "platform/headless/headless_platform.h"
#include "platform/program_options.h"
#include "preschool/runtime/program.h"
#include "preschool/runtime/startup_options.h"

namespace pebbrin {

namespace {

// Shown as the title's part of the help, so a change in what a letter does has to be repeated here
// by hand.
constexpr const char* kOwnOptions =
    "Pebbrin options: a minus sign, one letter or digit (any case), then the value if it takes one.\n"
    "(-h is the option H here; the help is --help.)\n"
    "  -A  a click may interrupt what the scripts wait for\n"
    "  -B  no guard against clicks in the first 10 seconds\n"
    "  -C  developer hot keys\n"
    "  -D  keep the system colours; no check of the identity palette\n"
    "  -E  no start-up logo (toggles it; on by default)\n"
    "  -F  time the first background display (shown with -S)\n"
    "  -G  a full memory compaction is no longer skipped (toggles it; skipped by default)\n"
    "  -H  the stream player's texts on screen\n"
    "  -I<script>  the script to start with (default IX.INI)\n"
    "  -J  start even when another copy runs\n"
    "  -K  the WinG flag off (toggles it; hot key 0 reports it)\n"
    "  -M  memory reports      -Y  pool reports      -S  speed texts\n"
    "  -N  no cursor confinement, a 640x480 window, no mode switch\n"
    "  -O  no display mode switch\n"
    "  -U  the container folder is taken without checking that it holds containers\n"
    "  -V  no border painting\n"
    "  -W  no welcome call     -X  show that -X was given and end\n"
    "  -Z  windowed\n"
    "  -3  always show both memory warnings\n"
    "  -0, -1, -2, -L, -P, -Q, -R, -T and the characters between 3 and A: taken, no effect here\n"
    "Files of the data folder (--data, else the current folder): memsize.dta, cary.txt.\n";

}  // namespace

int pebbrin_main(int argc, const char* const* argv) {
  plat::ProgramInfo info;
  info.name = "pebbrin";
  info.usage = "pebbrin [options] [-LETTERvalue ...]";
  info.description = "Plays the preschool title from the data folder.";
  info.own_help = kOwnOptions;
  info.config_dir_help = "taken and unused: pebbrin keeps no settings, saves nothing";
  // This test tells the option reader which arguments belong to the title.
  info.is_own_argument = is_title_argument;
  const plat::ProgramStart start = plat::read_program_options(argc, argv, info);
  // Without options there is nothing to run, and the reader has already settled the exit code.
  if (!start.options) return start.exit_code;
  const plat::HarnessOptions* options = &*start.options;
  plat::report_missing_disc_folders(info.name, *options);

  std::string error;
  std::unique_ptr<plat::Platform> platform = plat::make_platform(*options, error);
  if (!platform) {
    std::fprintf(stderr, "pebbrin: %s\n", error.c_str());
    return plat::kExitFailure;
  }

  ProgramSetup setup;
  // Without a data folder the setup keeps its default directory.
  if (options->data_dir) setup.run_directory = *options->data_dir;
  setup.instance.in_process = platform->headless();
  // The platform is declared before the program and so is destroyed after it; the program is
  // handed a reference to it and needs it until the end.
  Program program(*platform, std::move(setup));

  // The program's name goes first, as in argv, with a fixed name when argc is 0. What the option
  // reader left over follows in its order.
  std::vector<std::string> arguments{argc > 0 ? argv[0] : "pebbrin"};
  arguments.insert(arguments.end(), options->rest.begin(), options->rest.end());
  const int code = program.run(arguments);
  // A screenshot of the script that could not be written fails the run (the reason is on stderr).
  const auto* headless = dynamic_cast<const plat::headless::HeadlessPlatform*>(platform.get());
  // Only a successful run is turned into 1 here; a code such as 3 is returned as it is. On a
  // platform that is not headless the cast gives null and the check is skipped.
  if (code == 0 && headless != nullptr && !headless->screenshots_failed().empty()) return 1;
  return code;
}

}  // namespace pebbrin
