// The kind of a media file, told by the letters of its extension.
#pragma once

#include <string_view>

namespace vorrit {

enum FileKind : int { kOtherFile = 0, kPcxFile = 1, kBmpFile = 2, kRslFile = 3, kAvcFile = 4 };

// Looks at the three letters after the first '.' among the first 25 characters, in any case.
FileKind GetFileKind(std::string_view name);

}  // namespace vorrit
