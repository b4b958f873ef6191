// A file stream that asks the person to put the disc back when a read from the disc fails.
#pragma once

#include <string>
#include <string_view>

#include "framework/streams/file_stream.h"

namespace plat {
class Dialogs;
}

class MMCDFileStream : public MMFileStream {
 public:
  // Sets the framework-wide texts of the box ("Reinsert the CD", "Missing CD"); run once at start.
  static void SetDefaultTexts();
  // The service that shows the box; without one the box counts as cancelled.
  static void SetDialogs(plat::Dialogs* dialogs);

  MMCDFileStream();
  MMCDFileStream(std::string_view directory, std::string_view name);

  // A read of a file on the disc that fails with a device error shows the box: OK goes back to where the read
  // began and repeats all of it, Cancel fails it. Files elsewhere, and reads that end at the end of the file,
  // fail at once.
  bool Read(void* buffer, std::uint32_t count) override;

  const std::string& Message() const { return message_; }
  const std::string& Caption() const { return caption_; }

 private:
  bool AskToReinsert();

  std::string message_;
  std::string caption_;
};
