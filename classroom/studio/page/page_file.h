// A page kept in a file of its own: one page record from offset 0. Saving builds the whole record in memory
// and writes it to a temporary file renamed over the old one, so a failed save leaves the previous page;
// loading reads the file whole and refuses a damaged record with the page as it was.
#pragma once

#include <string>

#include "classroom/studio/page/drawing_page.h"
#include "platform/files/files.h"

// 1 when the record was written and renamed into place, else 0 (the file at `path` as it was); `error`, when
// given, then says why.
int SavePageFile(DrawingPage& page, const std::string& path, plat::FileError* error = nullptr);
// 1 when the file held a record of the box's size and the page now shows it, else 0.
int LoadPageFile(DrawingPage& page, const std::string& path, MMPoint topLeft, MMPoint bottomRight);
