#include "preschool/runtime/program.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "platform/dialogs.h"
#include "platform/files/closed_folder.h"
#include "platform/files/files.h"
#include "platform/files/way_walk.h"
#include "preschool/core/file_trouble.h"
#include "preschool/core/memory/pools.h"
#include "preschool/core/messages.h"
#include "preschool/core/play/scripted_scene.h"
#include "preschool/core/program_exit.h"
#include "preschool/core/startup_notices.h"
#include "preschool/core/variables.h"
#include "preschool/runtime/aids/debug_hot_keys.h"
#include "preschool/runtime/app.h"
#include "preschool/runtime/assets/cont_info.h"
#include "preschool/runtime/engine/media_release.h"
#include "preschool/runtime/engine/runtime_media.h"
#include "preschool/runtime/engine/wait_loop.h"
#include "preschool/runtime/media.h"
#include "preschool/runtime/memory_check.h"
#include "preschool/runtime/run_files.h"
#include "preschool/runtime/screen_text.h"
#include "preschool/runtime/startup_options.h"
#include "preschool/runtime/wave_out_device.h"

namespace pebbrin {

namespace {

constexpr const char* kInstanceName = "QZB_MUTEX";

int refuse(Program& program, const char* caption, const char* text, int code) {
  show_box(program.engine, caption, text, plat::BoxIcon::Warning);
  program.release_single_instance();
  return code;
}

std::filesystem::path absolute_or_empty(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full;
}

}  // namespace

Program::Program(plat::Platform& platform, ProgramSetup setup_in)
    : engine(platform), setup(std::move(setup_in)) {
  engine.make_scene = setup.make_scene;
  if (!engine.make_scene) {
    engine.make_scene = [this](Engine& made_for) -> std::unique_ptr<SceneInterface> {
      if (!scene_media) scene_media = std::make_unique<RuntimeMedia>(*this);
      return std::make_unique<ScriptedScene>(made_for, *scene_media, run_directory.string());
    };
  }
  engine.hooks.release_single_instance = [this] { release_single_instance(); };
  engine.hooks.memory_status_text = [this] { pebbrin::memory_status_text(*this); };
  // The texts of options S, M and Y go straight onto the screen.
  engine.hooks.screen_text = [screen = std::make_shared<ScreenText>(platform.display())](
                                 int x, int y, const std::string& text) { screen->write(x, y, text); };
}

Program::~Program() {
  app.reset();
  retired_scene.reset();
  engine.scene.reset();
  scene_media.reset();
  media.reset();
  close_wave_out();
  instance.reset();
}

int Program::run(std::span<const std::string> arguments) {
  int code = 0;
  try {
    code = run_steps(arguments);
  } catch (const ProgramExit& exit) {
    code = exit.code;
    // Here, with nothing of the title left on the stack, a fatal end releases what its state says exists.
    if (exit.tear_down) {
      try {
        teardown_by_state();
      } catch (const ProgramExit&) {
        // A fault met on the way out (its box is not shown) leaves the rest to the destructors.
      }
    }
  }
  app.reset();
  retired_scene.reset();
  return code;
}

int Program::run_steps(std::span<const std::string> arguments) {
  // 1. Where the files are, and what the display is.
  run_directory =
      absolute_or_empty(setup.run_directory.empty() ? std::filesystem::current_path() : setup.run_directory);
  const plat::DisplayCaps caps = engine.platform.display().caps();
  not_palette_device = !caps.palettized;
  display_switch_allowed = true;

  // 2. Options.
  if (!arguments.empty()) parse_options(engine.options, arguments.subspan(1));
  if (engine.options.on('O')) display_switch_allowed = false;

  // 3. One copy at a time; a second one leaves silently unless told to take over.
  instance = plat::SingleInstance::claim(kInstanceName, setup.instance);
  if (instance->state() == plat::InstanceState::Failed)
    std::fprintf(stderr, "pebbrin: no single-instance check (%s)\n", instance->message().c_str());
  if (instance->state() == plat::InstanceState::Elsewhere) {
    if (!engine.options.on('J')) {
      instance.reset();
      return 0;
    }
    instance.reset();  // take over: the running copy's marker is ignored
  }

  // Behind a link another account made that is not followed, a folder this account cannot enter or a loop
  // of links, the data folder is out of reach: told once, naming what keeps it so, instead of each of its
  // files as missing.
  if (const plat::WayEnd way = plat::way_trouble(run_directory.string());
      way.trouble == plat::WayTrouble::ClosedFolder) {
    // Another account's folder that keeps this one out is told with its owner, whom to ask.
    const plat::ClosedFolderWords words =
        plat::closed_folder_words(plat::box_text_from_host(way.at), way.at, plat::FolderRefusal::Entry);
    show_message(engine, words.what + ", so the game cannot start. " + words.ask + kReadRightsRequest, true);
    emergency_exit(engine, false);
  } else if (way.trouble == plat::WayTrouble::ForeignLink || way.trouble == plat::WayTrouble::LinkLoop) {
    const char* advice =
        way.trouble == plat::WayTrouble::ForeignLink ? kForeignLinkAdvice : kReadRightsAdvice;
    show_message(engine,
                 plat::box_text_from_host(way.at) + " cannot be read: " +
                     std::string(plat::describe(way.trouble)) + ", so the game cannot start. " + advice,
                 true);
    emergency_exit(engine, false);
  }
  // The data folder is the disc: when it is not there, the disc message says so once, naming it, before any
  // of the files it holds is missed on its own.
  if (!plat::is_directory(run_directory.string()))
    emergency_exit(engine, true, plat::box_text_from_host(run_directory.string()) + " is missing");
  // One that is there but cannot be read (a copy left to another account) is told as that, once, instead of
  // each of its files as missing.
  if (const std::optional<std::string> closed = closed_folder_trouble(run_directory.string())) {
    show_message(engine, *closed, true);
    emergency_exit(engine, false);
  }
  if (const std::optional<std::string> why = unreadable_folder_reason(run_directory.string())) {
    show_message(
        engine,
        plat::box_text_from_host(run_directory.string()) + " cannot be read (" + *why +
            "), so the game cannot start." +
            (tells_read_rights(" (" + *why + ")") ? std::string(" ") + kReadRightsAdvice : std::string()),
        true);
    emergency_exit(engine, false);
  }

  // From here until the play is on the screen, a box that promises play or tells a file this account may not
  // read waits: a file the title cannot go on without may yet end it, and its box then tells all in one.
  engine.start_notices.begin_holding();

  // 4-5. (Nothing to compact before the check: memory is not movable here.) The memory check. A box of it
  // answered by a termination signal ends the start here, before the window and the logo.
  if (!check_memory_parameters(*this) || engine.platform.events().ending()) {
    release_single_instance();
    return 0;
  }

  // 6. The pools.
  create_pools(engine);
  pool_bytes_in_use(engine.pool(PoolId::GLOB));
  reached_phase(-1);

  // 7. The game-wide data.
  engine.globals = std::make_unique<global_data>();
  if (engine.options.start_script_given) engine.globals->set_script_name(engine.options.start_script);
  reached_phase(0);

  // 9. Colours.
  if (engine.platform.display().caps().bits_per_pixel < 8) {
    return refuse(*this, "Halvarine", "This Game requires at least 256 colors.", 1);
  }

  // 11. Memory figures; compact when physical memory is short.
  if (memory_status(*this) && memory_figures.available_physical < 1000000) compact_memory(engine, 1000000);
  memory_status_text(*this);

  // 12. The option that only shows that it was given.
  if (engine.options.on('X')) return refuse(*this, "exiting", "X arg used", 0);

  // 13. Sound.
  if (const int result = open_wave_out(*this); result != 0) {
    release_single_instance();
    return result;
  }
  engine.set_game_state(1);
  reached_phase(1);

  // 15-17. Random numbers, the program's folder, the carry table.
  engine.random.seed(engine.platform.clock().now_ms());
  if (!arguments.empty()) program_directory = absolute_or_empty(arguments[0]).parent_path();
  const bool carry_table_read = read_carry_table(carry_table, run_directory);
  const std::filesystem::path carry_file = run_file(run_directory, "cary.txt");
  if (const std::optional<CarryTableTrouble> trouble =
          carry_table_trouble(carry_table, carry_table_read, carry_file))
    tell_at_start(engine,
                  {kMessageCaption,
                   "Error reading the carry table from " + plat::box_text_from_host(carry_file.string()) +
                       ": " + trouble->text,
                   trouble->file_trouble},
                  trouble->without_host);

  // 19. The application, with the media side it shows through.
  media = std::make_unique<Media>(engine, run_directory);
  if (const char* behind = carry_table.carylist_first_branch("behindact")) media->behind_host_text = behind;
  media->host.carry_table = &carry_table;
  media->hot_keys = [m = media.get()](std::uint8_t code) { debug_hot_keys(*m, code); };
  media->request_settle = [this] {
    if (engine.scene) engine.scene->request_settle();
  };
  engine.plays_running = [this] { return media && pebbrin::plays_running(*media); };
  app = std::make_unique<TApp>(*this);
  app->init_main_window();
  app->run();
  app.reset();

  // 20-23. Release in order.
  release_single_instance();
  engine.set_game_state(4);
  reached_phase(4);
  release_game();
  return engine.window.quit_on_trouble ? 1 : 0;
}

void Program::reached_phase(std::int32_t state) {
  if (on_phase) on_phase(*this, state);
}

void Program::release_single_instance() {
  if (!instance) return;
  instance.reset();
  released.push_back("single instance");
}

void Program::close_wave_out() {
  if (!wave_out_open) return;
  pebbrin::close_wave_out(*this);
  released.push_back("wave-out");
}

void Program::release_game() {
  release_scene();
  if (media) release_media(*media);
  carry_table.carylist_free();
  released.push_back("carry table");
  close_wave_out();
  release_globals();
  release_pools();
}

void Program::release_scene() {
  if (!engine.scene) return;
  engine.scene->end_scene();
  retired_scene = std::move(engine.scene);  // destroyed once no call of it is on the stack
  released.push_back("scene");
}

void Program::release_globals() {
  if (engine.globals == nullptr) return;
  engine.destroy_globals();
  released.push_back("global data");
}

void Program::release_pools() {
  if (engine.pool(PoolId::MISC) == nullptr) return;
  free_pools(engine);
  released.push_back("pools");
}

void Program::teardown_by_state() {
  const std::int32_t state = engine.game_state();
  switch (state) {
    case -1:
      break;  // nothing but the marker, released below
    case 0:
      release_globals();
      break;
    case 1:
      close_wave_out();
      release_globals();
      release_pools();
      break;
    case 2:
    case 3:
      if (app) {
        app->close_window();
        released.push_back("window");
      }
      release_game();
      break;
    default:
      break;
  }
  // Also before the game-wide data exists: a marker left behind would refuse every later start.
  release_single_instance();
}

}  // namespace pebbrin
