// What resource files and script files have in common: a stream read or written through a table of item
// offsets (item i spans offsets[i] to offsets[i + 1]), and the writer's bookkeeping that completes the file
// or deletes it when it is left half-written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/streams/cd_file_stream.h"

// What opening a data file found wrong with it, in words that follow the file's name ("is cut short or
// damaged in its header").
struct MMDataFileCheck {
  std::string problem;   // why the file was refused; empty when it opened
  int items = 0;         // of a file that opened: the items it lists
  int damagedItems = 0;  // and of those, the ones that lie past its end or whose offsets are damaged
};

class MMItemFile {
 public:
  MMItemFile() = default;
  virtual ~MMItemFile();
  MMItemFile(const MMItemFile&) = delete;
  MMItemFile& operator=(const MMItemFile&) = delete;

  // Records where item i starts; counts one more item begun.
  bool SetItemOffset(std::int16_t item, std::int32_t offset);
  // Completes a written file (end offset, final header) and closes it; a file with fewer items than its
  // count, or whose last writes fail, is deleted.
  bool FinishWrite();
  // Kinds that keep tables of their own clear them and then call this.
  virtual bool Close(bool delete_file, bool mark_failed);

  bool IsValidItem(std::int32_t item) const { return item >= 0 && item < item_count_; }
  // Offsets and sizes of items outside the file, and of items whose offsets are damaged, are 0.
  std::int32_t GetItemOffset(std::int16_t item) const;
  std::int32_t GetItemSize(std::int16_t item) const;

  bool IsOk() const { return ok_; }
  MMCDFileStream& Stream() { return stream_; }
  // What the last open found: why the file was refused, or how many of its items cannot be read.
  MMDataFileCheck Check() const;

 protected:
  virtual bool WriteHeader() = 0;
  // After reading the offsets: an item whose offsets decrease, start inside the tables or end past the file
  // is absent on its own (offset and size 0), so that one damaged item does not cost the rest of the file.
  void MarkDamagedItems(std::int64_t data_start, std::int64_t file_size);
  bool Good() { return ok_ && stream_.Error() == 0; }
  // Notes why an open refuses the file (the first reason found stands) and returns false.
  bool Refuse(std::string_view problem);

  bool ok_ = true;
  // Kept while writing, so that a half-written file can be deleted.
  std::string directory_;
  std::string name_;
  MMCDFileStream stream_;
  bool open_ = false;
  // -1 while reading; while writing, the number of items begun.
  std::int16_t current_item_ = -1;
  std::int16_t item_count_ = 0;
  // item_count_ + 1 entries while open: the last is the end of the data.
  std::vector<std::int32_t> offsets_;
  // While reading, one flag per item whose offsets are damaged; empty while writing.
  std::vector<bool> damaged_;
  std::string open_problem_;

 private:
  bool IsReadable(std::int32_t item) const {
    return IsValidItem(item) && !offsets_.empty() &&
           (damaged_.empty() || !damaged_[static_cast<std::size_t>(item)]);
  }
};
