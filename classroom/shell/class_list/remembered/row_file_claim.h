// A new progress file put in place for a row's child where nothing stands at its name yet, remembering her
// row: two computers that decided at once never put two children in one file. Where another computer put a
// file at that name first (for another row), she takes the next name hers gives that nothing stands at.
#pragma once

#include <functional>
#include <string>

#include "classroom/shell/class_list/remembered/remembered_row.h"
#include "platform/files/files.h"

struct ClaimedFile {
  std::string file;  // the file put in place (or hers, found there); empty when none could be
  plat::FileError error = plat::FileError::None;
};

// In the host folder `folder`, for the child `name` (code page 1252) of the row `row`: `file` first.
// `text` gives a new file's text for its name; `held` tells the names rows of the list hold.
ClaimedFile ClaimNewFile(const std::string& folder, std::string file, const std::string& name,
                         const RememberedRow& row, const std::function<std::string(const std::string&)>& text,
                         const std::function<bool(const std::string&)>& held);
