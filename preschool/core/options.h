// The command-line switches of the preschool title: a minus sign, one letter or digit, and a value.
#pragma once

#include <array>
#include <string>

namespace pebbrin {

class Options {
 public:
  Options();

  // True when the switch of that letter ('0'..'9' or 'A'..'Z', any case) is on; false for any other
  // character.
  bool on(char letter) const;
  void set(char letter, bool value);
  // Flips a switch (letters whose option toggles a default).
  void toggle(char letter) { set(letter, !on(letter)); }

  // The value given after -I (the start script), when the option was given with one.
  bool start_script_given = false;
  std::string start_script;

  // The letters a table slot stands for: '0' + index.
  static constexpr int kTableSize = 43;
  static int index_of(char letter);  // -1 outside the table

 private:
  std::array<bool, kTableSize> flags_{};
};

}  // namespace pebbrin
