#include "demo/pebbrin/pebbrin_demo_disc.h"

#include <fstream>
#include <vector>

#include "datakit/preschool/container_writer.h"
#include "datakit/preschool/run_pictures.h"
#include "datakit/preschool/script_verbs.h"
#include "datakit/preschool/stream_file.h"
#include "datakit/preschool/wave_file.h"  // the tones
#include "datakit/preschool_script_writer.h"
#include "datakit/preschool_text_files.h"
#include "demo/pebbrin/pebbrin_demo_host.h"
#include "demo/pebbrin/pebbrin_demo_pictures.h"

namespace demo {

namespace {

// Where the host stands when the scene starts.
constexpr std::int16_t kHostX = 220, kHostY = 440 - kHostHeight;
// A condition's item that compares a variable's value with a text (IS).
constexpr std::uint32_t kVariableItem = 1, kIsRelation = 9;

datakit::ScriptCommand verb(std::string_view name, std::string block) {
  return datakit::ScriptCommand{datakit::verb_code(name), {std::move(block)}};
}

}  // namespace

std::vector<std::uint8_t> pebbrin_demo_scene() {
  using namespace datakit;
  PreschoolScriptWriter w;
  ScriptEnvironment env;
  env.name = "env";
  // The scene waits ten seconds with nothing under the mouse before it calls the child, and as long again
  // before the host tidies the ball away: the program takes no click in its first ten seconds.
  env.delay_seconds = 10;
  env.timeout = {"idle"};
  env.backgrounds = {"PNB___10.BMP"};
  env.carry_delay_seconds = 10;
  env.swap = 1;
  env.mouse_position = {20, 20, 0};
  env.ambient_delay = 3;
  w.add(env);
  w.add(ScriptFloor{"floor", 440, {}, {}});
  ScriptShelf shelf;
  shelf.name = "shelf1";
  shelf.position = {kShelfLeft, kShelfTop, 0};
  shelf.width = kShelfWidth;
  shelf.dropset = {"onShelf"};
  w.add(shelf);
  ScriptObject ball;
  ball.name = "ball";
  ball.asset = "BALL.BMP";
  ball.position = {100, 401, 0};
  ball.hotspot = {{{100, 401, 139, 440}}, 100, 401};
  ball.flags = kScriptMoveable | kScriptEnabled | kScriptSparkle | kScriptVisible;
  ball.delay_seconds = 5;
  ball.getset = {"picked"};
  w.add(ball);
  // The host stands right of the ball, its feet on the floor.
  ScriptHost host;
  host.name = "host";
  host.hotspot = {{{kHostX, kHostY, kHostX + kHostWidth - 1, kHostY + kHostHeight - 1}}, kHostX, kHostY};
  host.eyes_hotspot = host.hotspot;
  host.delay_seconds = 60;
  host.labels = {{"home", kHostX, kHostY}};
  w.add(host);
  // While the scene is idle the ball itself bounces now and then where it lies, with its sound, until it is
  // taken by the child or fetched by the host.
  ScriptAmbient bounce;
  bounce.name = "bounce";
  bounce.file_name = "BALLBNC.WF";
  bounce.reference = {"ball"};
  bounce.frequency = 1;
  w.add(bounce);
  w.add_intro("intro", {"begin"});
  w.add(ScriptSet{"begin", {verb("STOREVAR", "phase ready")}});
  // Left alone with nothing under the mouse, the scene first calls the child: it chimes and the ball hops
  // where it stands. Left alone as long again, the host fetches the ball and puts it on the shelf. Each waits
  // for its end. Once the ball is on the shelf, the scene rests.
  w.add(ScriptConditionDef{"isDone",
                           {ScriptConditionItem{"<phase>", "done", kIsRelation, kVariableItem, 0, 0}},
                           {"stop"},
                           {},
                           {}});
  w.add(ScriptConditionDef{"isCalled",
                           {ScriptConditionItem{"<phase>", "called", kIsRelation, kVariableItem, 0, 0}},
                           {"fetch"},
                           {},
                           {}});
  w.add(ScriptSet{"idle",
                  {verb("IF", "isDone"), verb("IF", "isCalled"), verb("PLAYSOUND", "CHIME.WAV"),
                   verb("PLAY", "BALLHOP.WF ball"), verb("STOREVAR", "phase called")}});
  w.add(
      ScriptSet{"fetch",
                {verb("STOREVAR", "phase waiting"), verb("DISABLEAMBIENTS", " "), verb("GET", "ball tooFar"),
                 verb("PUTIT", "shelf1 FREE"), verb("STOREVAR", "phase done"), verb("RETURNTOUSER", " ")}});
  w.add(ScriptSet{"stop", {verb("RETURNTOUSER", " ")}});
  w.add(ScriptSet{"tooFar", {verb("STOREVAR", "phase unreachable")}});
  // A click on the ball takes it: the child carries it and puts it down with another click (on the shelf, or
  // anywhere else).
  w.add(ScriptSet{
      "picked",
      {verb("STOREVAR", "phase picked"), verb("STOREVAR", "picked ball"), verb("DISABLEAMBIENTS", " ")}});
  w.add(ScriptSet{"onShelf", {verb("STOREVAR", "landed <G_lastObj>")}});
  return w.bytes();
}

std::vector<std::uint8_t> pebbrin_demo_bounce() {
  // The ball thrown up from where it lies and falling back, a picture every 80 ms, and a rising then falling
  // tone in 160 ms pieces under it.
  using datakit::preschool::PictureOptions;
  const std::vector<std::uint8_t> ball =
      datakit::preschool::write_picture(pebbrin_ball(), PictureOptions{.rle8 = true});
  datakit::preschool::WfWriter wf;
  constexpr int kPictures = 16;
  constexpr int kPieceMs = 160;
  for (int piece = 0; piece * kPieceMs < kPictures * 80; ++piece) {
    const std::size_t period = static_cast<std::size_t>(piece < 4 ? 40 - piece * 6 : 16 + (piece - 4) * 6);
    wf.sound(static_cast<std::uint32_t>(piece * kPieceMs),
             datakit::preschool::square_wave(22050 * kPieceMs / 1000, period, 24));
  }
  for (int i = 0; i < kPictures; ++i) {
    const int t = i - kPictures / 2;
    const int height = (kPictures / 2) * (kPictures / 2) - t * t;  // a parabola
    // Offsets from the ball's place are unsigned in the file: upwards wraps below zero.
    wf.picture("BMPN", 0, static_cast<std::uint32_t>(i * 80), 0, static_cast<std::uint32_t>(-height * 4),
               ball);
  }
  return wf.bytes();
}

std::vector<std::uint8_t> pebbrin_demo_hop() {
  // Eight pictures 70 ms apart, placed from the ball's own place: up 60 pixels and down again, with a short
  // rising tone.
  using datakit::preschool::PictureOptions;
  const std::vector<std::uint8_t> ball =
      datakit::preschool::write_picture(pebbrin_ball(), PictureOptions{.rle8 = true});
  datakit::preschool::WfWriter wf;
  wf.sound(0, datakit::preschool::square_wave(22050 * 280 / 1000, 30, 20));
  constexpr int kPictures = 8;
  for (int i = 0; i < kPictures; ++i) {
    const int t = 2 * i - (kPictures - 1);  // -7 .. 7
    const int rise = 60 - 60 * t * t / 49;
    // Offsets are unsigned in the file: a hop upwards wraps below zero, as the player reads them back.
    wf.picture("BMPN", 0, static_cast<std::uint32_t>(i * 70), 0, static_cast<std::uint32_t>(-rise), ball);
  }
  return wf.bytes();
}

std::vector<std::uint8_t> pebbrin_demo_chime() {
  // Two notes of 150 ms, the second higher.
  std::vector<std::uint8_t> samples = datakit::preschool::square_wave(22050 * 150 / 1000, 50, 28);
  const std::vector<std::uint8_t> high = datakit::preschool::square_wave(22050 * 150 / 1000, 38, 28);
  samples.insert(samples.end(), high.begin(), high.end());
  return datakit::preschool::write_wave(samples);
}

bool make_pebbrin_demo(const std::filesystem::path& out, std::string& error) {
  const std::filesystem::path disc = out / "disc";
  std::error_code made;
  std::filesystem::create_directories(disc / "data", made);
  std::filesystem::create_directories(out / "config", made);
  if (made) {
    error = "cannot make " + disc.string() + ": " + made.message();
    return false;
  }

  // Modest figures, so that no memory warning stops the demo.
  const datakit::MemorySizes sizes{8000, 16000, 8000, 16000};
  // The host's streams and tunings.
  const std::vector<datakit::KeyedLine> carry = {
      {"actstand", 0, 0, "HSTAND.WF"},   {"actwlklf", 0, 0, "HWALKL.WF"},   {"actwlkrt", 0, 0, "HWALKR.WF"},
      {"actgetur", 0, 0, "HPICKUP.WF"},  {"actgetul", 0, 0, "HPICKUP.WF"},  {"actgetdb", 0, 0, "HPICKUP.WF"},
      {"actpickup", 0, 0, "HPICKUP.WF"}, {"actcrylf", 0, 0, "HCARRYL.WF"},  {"actcryrt", 0, 0, "HCARRYR.WF"},
      {"actcryst", 0, 0, "HCARST.WF"},   {"standcarry", 0, 0, "HCARST.WF"}, {"actdroph", 0, 0, "HDROP.WF"},
      {"PUTRTT", 0, 0, "HDROP.WF"},      {"PUTLTT", 0, 0, "HDROP.WF"},      {"PUTLLE", 0, 0, "HDROP.WF"},
      {"PUTRLE", 0, 0, "HDROP.WF"},      {"nearlr", 4, 4, std::nullopt},    {"nearud", 4, 4, std::nullopt},
      {"getgdxy", 20, 0, std::nullopt},  {"putgdxy", 20, 0, std::nullopt},  {"getgdxyy", 0, 0, std::nullopt},
      {"putgdxyy", 0, 0, std::nullopt},  {"BALL", 20, 40, std::nullopt},
  };
  const std::vector<std::uint8_t> scene = pebbrin_demo_scene();
  std::ofstream script(disc / "IX.INP", std::ios::binary);
  script.write(reinterpret_cast<const char*>(scene.data()), static_cast<std::streamsize>(scene.size()));
  script.close();
  if (!script || datakit::write_memsize_dta(disc, sizes).empty() ||
      datakit::write_cary_txt(disc, carry).empty() || datakit::write_zep_drv(disc, "data\\").empty()) {
    error = "cannot write the files of " + disc.string();
    return false;
  }

  // The pictures: the logo and the sparkles beside the program's files, the background in its container,
  // the ball in the loose-file tree.
  using datakit::preschool::PictureOptions;
  std::vector<datakit::preschool::ContainerAsset> assets = {
      {"PNB___10.BMP", datakit::preschool::write_picture(pebbrin_background()), false},
      {"BALLBNC.WF", pebbrin_demo_bounce(), false},
      {"BALLHOP.WF", pebbrin_demo_hop(), false},
      {"CHIME.WAV", pebbrin_demo_chime(), false},
  };
  for (datakit::preschool::ContainerAsset& stream : pebbrin_demo_host_streams())
    assets.push_back(std::move(stream));
  if (!datakit::preschool::write_logo(disc, pebbrin_logo()) ||
      !datakit::preschool::write_sparkle_frames(disc) ||
      !datakit::preschool::write_container_directory(disc / "data", assets, true, error) ||
      datakit::preschool::write_loose_asset(
          disc / "data", "BALL.BMP",
          datakit::preschool::write_picture(pebbrin_ball(), PictureOptions{.rle8 = true}))
          .empty()) {
    if (error.empty()) error = "cannot write the pictures of " + disc.string();
    return false;
  }
  return true;
}

}  // namespace demo
