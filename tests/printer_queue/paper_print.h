// How the tests of this folder show a paper in the message of a failed check, in hundredths of a millimetre.
#pragma once

#include <ostream>

#include "platform/printer/printer.h"

namespace plat {

inline void PrintTo(const Paper& paper, std::ostream* out) {
  *out << paper.width << " x " << paper.length << ", margins " << paper.left << " " << paper.right << " "
       << paper.top << " " << paper.bottom;
}

}  // namespace plat
