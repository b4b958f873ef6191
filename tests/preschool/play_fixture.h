// A script scene driven as the window drives it (through dispatch_scene_event), with the real verb
// interpreter and the recording media side; and scripts of one set for the verb tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datakit/preschool/script_verbs.h"
#include "preschool/core/play/scripted_scene.h"
#include "tests/preschool/script/script_fixture.h"

namespace pebbrin::testing {

inline datakit::ScriptCommand verb(std::string_view name, std::string block = " ") {
  return datakit::ScriptCommand{datakit::verb_code(name), {std::move(block)}};
}

class PlayHarness {
 public:
  PlayHarness() : platform_(make_headless()), engine(*platform_) {
    engine.globals = std::make_unique<global_data>();
    engine.random.seed(5);
  }

  // Writes a script as NAME.INP in the scripts' folder.
  void write(const std::string& name, const datakit::PreschoolScriptWriter& writer) {
    dir.write(name + ".INP", writer.bytes());
  }
  // Writes the script as IX.INP and loads it as the first scene.
  ScriptedScene& start(const datakit::PreschoolScriptWriter& writer) {
    write("IX", writer);
    engine.globals->set_script_name("ix.ini");
    runner = std::make_unique<ScriptedScene>(engine, media, dir.path().string());
    runner->load();
    return *runner;
  }
  std::uint16_t event(int code, std::int16_t x = 0, std::int16_t y = 0) {
    EventPos at{x, y, -1};
    return runner->dispatch_scene_event(code, &at);
  }
  scene& current() { return *runner->current(); }
  // The variable's value; "-" when it is unset or empty.
  std::string var(const std::string& name) const {
    const std::string* value = engine.globals->variables.get_value(name);
    return value != nullptr ? *value : "-";
  }
  std::vector<std::string> list(const std::string& name) const {
    std::vector<std::string> items;
    if (const variable_list* l = engine.globals->lists.find(name)) {
      for (const pebbrin::var& item : l->items()) items.push_back(item.value);
    }
    return items;
  }
  object& named_object(const std::string& name) {
    for (auto& o : current().objects) {
      if (o->name == name) return *o;
    }
    throw std::runtime_error("no object " + name);
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& box : platform_->boxes()) texts.push_back(box.first.text);
    return texts;
  }
  // Performs the set named `name` of the current scene.
  std::uint16_t perform(const std::string& name) {
    game_component* definition = nullptr;
    std::uint32_t kind = 0;
    current().lookup_definition(kBitSet, name.c_str(), definition, kind);
    if (definition == nullptr) throw std::runtime_error("no set " + name);
    return definition->perform();
  }
  // The text of the fatal error that `act` ends in; empty when it ends normally.
  template <class F>
  std::string fatal_text(F&& act) {
    try {
      act();
    } catch (const ProgramExit& exit) {
      return exit.code == 1 && !messages().empty() ? messages().back() : "wrong exit";
    }
    return {};
  }

 private:
  std::unique_ptr<plat::headless::HeadlessPlatform> platform_;

 public:
  Engine engine;
  RecordingMedia media;
  datakit::TempDir dir;
  std::unique_ptr<ScriptedScene> runner;
};

// A script whose set "s" holds `commands`, with further sets, and loaded and started.
struct OneSet {
  std::vector<datakit::ScriptCommand> commands;
  std::vector<datakit::ScriptSet> more;
};

inline datakit::PreschoolScriptWriter one_set_script(const OneSet& one_set) {
  datakit::PreschoolScriptWriter w;
  w.add(datakit::ScriptSet{"s", one_set.commands});
  for (const datakit::ScriptSet& set : one_set.more) w.add(set);
  return w;
}

}  // namespace pebbrin::testing
