// Per-grade values of the scenes' script records: the GradeIndex-th row of the key.
#pragma once

#include <cstdint>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/records/keyed_rows.h"

inline std::uint16_t GradeIdRow(const MMScriptRecord& record, int tag) {
  return IdRow(record, tag, GradeIndex);
}
inline std::uint16_t GradeMediaRow(const MMScriptRecord& record, int tag) {
  return MediaRow(record, tag, GradeIndex);
}
inline MMPoint GradePointRow(const MMScriptRecord& record, int tag) {
  return PointRow(record, tag, GradeIndex);
}
