#include "preschool/core/options.h"

namespace pebbrin {

Options::Options() {
  // Switches that start on and are toggled by their letter: the start-up logo, leaving global memory alone on
  // a full compaction, and the off-screen drawing path.
  set('E', true);
  set('G', true);
  set('K', true);
}

int Options::index_of(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  const int index = letter - '0';
  return index >= 0 && index < kTableSize ? index : -1;
}

bool Options::on(char letter) const {
  const int index = index_of(letter);
  return index >= 0 && flags_[index];
}

void Options::set(char letter, bool value) {
  const int index = index_of(letter);
  if (index >= 0) flags_[index] = value;
}

}  // namespace pebbrin
