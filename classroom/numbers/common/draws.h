// The random draws the number activities' rules take, so that the rules can be run on any source: a value
// in a..b (a when b < a), and the next value of a shuffled sequence (-1 when it has none).
#pragma once

#include <functional>

using RangeDraw = std::function<int(int, int)>;
using NextDraw = std::function<int()>;
