// A screen of children's names (a sign-in list of 20 rows) measured, checked and drawn each frame. The Latin
// screen through the box text drawing (ours) beside the font's own letters drawn straight (the reference,
// how plain text was always drawn); the names in their scripts (laid out once, then kept) beside the same
// reference.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/paired_timing.h"
#include "platform/screen/box_text_drawing.h"
#include "platform/screen/code_page.h"
#include "platform/screen/fonts.h"

namespace {

constexpr int kWidth = 640, kHeight = 480, kRows = 20;

std::vector<std::string> latin_names() {
  const char* const names[] = {
      "Lea-Sophie Martin", "NGUYEN THI THANH HUONG", "Jos\xE9 Garc\xED\x61", "Fatima",
      "Noa Cohen",         "Priya Sharma",           "Zo\xEB M\xFCller",     "Ana\xEFs Dubois"};
  std::vector<std::string> out;
  for (int i = 0; i < kRows; ++i) out.emplace_back(names[i % 8]);
  return out;
}

std::vector<std::string> script_names() {
  const char* const names[] = {"فاطمة الزهراء",     "נועה כהן",
                               "प्रिया शर्मा",        "Nguye\xCC\x82\xCC\x83n Ho\xCC\x82\xCC\x80ng",
                               "Lea-Sophie Martin", "Jos\xC3\xA9 Garc\xC3\xAD\x61",
                               "Noa נועה",          "Zo\xC3\xAB"};
  std::vector<std::string> out;
  for (int i = 0; i < kRows; ++i) out.push_back(plat::utf8_to_box_text(names[i % 8]));
  return out;
}

std::unique_ptr<plat::Font> open_font() {
  plat::FontRequest request;
  request.face = "Times";
  request.pixel_height = 18;
  return plat::Font::open(request);
}

// As the list does for each row: whether the font draws it, how wide it is, then the row drawn.
void draw_list(const plat::Font& font, const plat::Surface8& surface, const std::vector<std::string>& names) {
  int y = 20;
  for (const std::string& name : names) {
    benchmark::DoNotOptimize(plat::box_text_drawn_whole(font, name));
    benchmark::DoNotOptimize(plat::box_text_width(font, name));
    plat::draw_box_text(font, surface, {0, 0, kWidth, kHeight}, {4, y}, 1, name);
    y += 23;
  }
}

void draw_list_straight(const plat::Font& font, const plat::Surface8& surface,
                        const std::vector<std::string>& names) {
  int y = 20;
  for (const std::string& name : names) {
    benchmark::DoNotOptimize(font.text_width(name));
    font.draw(surface, {0, 0, kWidth, kHeight}, {4, y}, 1, name);
    y += 23;
  }
}

void screen_of_names(benchmark::State& state, const std::vector<std::string>& names) {
  const auto font = open_font();
  if (!font) {
    state.SkipWithError("no font");
    return;
  }
  const std::vector<std::string> latin = latin_names();
  std::vector<std::uint8_t> pixels(kWidth * kHeight, 0);
  const plat::Surface8 surface{pixels.data(), kWidth, kHeight, kWidth};
  bench_paired::run(
      state, pixels.size(), [&] { draw_list(*font, surface, names); },
      [&] { draw_list_straight(*font, surface, latin); });
  benchmark::DoNotOptimize(pixels.data());
}

void latin_screen(benchmark::State& state) {
  screen_of_names(state, latin_names());
}
BENCHMARK(latin_screen)->UseManualTime();

void screen_of_scripts(benchmark::State& state) {
  screen_of_names(state, script_names());
}
BENCHMARK(screen_of_scripts)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
