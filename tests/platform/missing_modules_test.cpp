// The movie decoder, the MIDI synthesiser and the printing system are modules opened when first needed; a
// module that cannot be loaded leaves its service failing the way it fails without its library: no movie
// opens, no synthesiser starts, the system lists no printers. Each case runs in a fresh process (a module is
// tried once per process), with the module's variable pointing at a file that is not there or left alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "datakit/framework/movie_writer.h"
#include "datakit/temp_dir.h"
#include "platform/headless/headless_platform.h"
#include "platform/midi/fluid_synth_player.h"
#include "platform/modules/loadable_module.h"
#include "platform/movie/movie_decoder.h"
#include "platform/printer/cups_printers.h"

namespace {

struct ServiceOutcome {
  bool decoder_opened = false;
  std::string decoder_error;
  bool headless_movie_opened = false;
  plat::MovieFault movie_fault = plat::MovieFault::NotAMovie;
  std::string movie_error;  // the movie service's own words
  bool synthesiser_made = false;
  bool printers_answered = false;  // the list came back (empty or not) and an unknown name opened nothing
};

// Opens each service once in this process. The movie is a real one, so that only the module can fail it.
ServiceOutcome try_services(const datakit::TempDir& dir) {
  ServiceOutcome out;
  std::string error;
  const auto movie = datakit::write_quicktime_movie({}, error);
  if (!movie) {
    out.decoder_error = "no movie fixture: " + error;
    return out;
  }
  const plat::MovieByteRange range{dir.write("movie.mov", *movie).string(), 0, movie->size()};
  out.decoder_opened = plat::MovieDecoder::open(range, {22050, 8, 1}, out.decoder_error) != nullptr;
  auto platform = plat::headless::HeadlessPlatform::create({}, error);
  plat::MovieOpenError movie_error;
  out.headless_movie_opened = platform && platform->movies() && platform->movies()->open(range, movie_error);
  out.movie_fault = movie_error.fault;
  out.movie_error = movie_error.text;
  // Any file that is there stands for the sound font: without the module nothing reads it.
  out.synthesiser_made = plat::FluidSynthPlayer::create(range.path, 22050) != nullptr;
  plat::CupsPrinters printers;
  (void)printers.destinations();
  out.printers_answered = printers.open("no such printer here", {}) == nullptr;
  return out;
}

void point_modules_at(const std::string& folder) {
  for (const plat::ModuleName& m : {plat::kMovieModule, plat::kMidiModule, plat::kPrinterModule})
    setenv(m.environment, (folder + "/" + m.file).c_str(), 1);
}

TEST(MissingModules, EachServiceFailsAsWithoutItsLibrary) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit([] {
                datakit::TempDir dir;
                point_modules_at((dir.path() / "not-there").string());
                const ServiceOutcome out = try_services(dir);
                // The movie service tells the player above that the library is missing, naming the module's
                // file.
                const std::string module = (dir.path() / "not-there" / plat::kMovieModule.file).string();
                const bool as_designed =
                    !out.decoder_opened && out.decoder_error.find("no movie decoder") != std::string::npos &&
                    !out.headless_movie_opened && out.movie_fault == plat::MovieFault::NoDecoder &&
                    out.movie_error.find(module) != std::string::npos && !out.synthesiser_made &&
                    out.printers_answered;
                if (!as_designed)
                  std::cerr << "decoder error: '" << out.decoder_error << "', movie error: '"
                            << out.movie_error << "'\n";
                return as_designed ? 0 : 1;
              }()),
              ::testing::ExitedWithCode(0), "");
}

TEST(MissingModules, AModuleThatIsNotASharedObjectIsRefusedToo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit([] {
                datakit::TempDir dir;
                const auto broken =
                    dir.write("broken/libtitles_movie_ffmpeg.so", std::string_view("not a shared object"));
                setenv(plat::kMovieModule.environment, broken.c_str(), 1);
                const ServiceOutcome out = try_services(dir);
                return !out.decoder_opened &&
                               out.decoder_error.find("no movie decoder") != std::string::npos &&
                               !out.headless_movie_opened && out.movie_fault == plat::MovieFault::NoDecoder &&
                               out.movie_error.find(broken.string()) != std::string::npos
                           ? 0
                           : 1;
              }()),
              ::testing::ExitedWithCode(0), "");
}

// The same calls with the modules where the build puts them: the movie opens, so the failures above come from
// the missing modules alone.
TEST(MissingModules, WithTheModulesInPlaceTheMovieOpens) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      std::exit([] {
        for (const plat::ModuleName& m : {plat::kMovieModule, plat::kMidiModule, plat::kPrinterModule})
          unsetenv(m.environment);
        datakit::TempDir dir;
        const ServiceOutcome out = try_services(dir);
        if (!out.decoder_opened) std::cerr << "decoder error: '" << out.decoder_error << "'\n";
        return out.decoder_opened && out.headless_movie_opened && out.printers_answered ? 0 : 1;
      }()),
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
