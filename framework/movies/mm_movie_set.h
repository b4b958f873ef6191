// One open movie file, registered in the slot of its file id (top two bits). Movies keep nothing in memory
// between scenes, so the resource-user steps do nothing for them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/movies/mm_movie_file.h"
#include "framework/resources/resource_user.h"

class MMMovieSet : public virtual MMResourceUser {
 public:
  static constexpr int kSlotCount = 4;

  // Opens the file (names kept only with `keep_names`) and checks its timestamp; null when it cannot be
  // opened. `check`, when given, gets what the open found of the file.
  static MMMovieSet* Open(std::string_view directory, std::string_view name, bool keep_names,
                          MMDataFileCheck* check = nullptr);
  ~MMMovieSet() override;

  bool Register() override;
  void Unregister() override;
  bool LoadUsed() override { return true; }
  void FinishLoad(bool) override {}
  void PurgeUnused() override {}

  // The set registered in a slot, or null (any slot number outside 0..3 holds none).
  static MMMovieSet* InSlot(int slot);
  static void CloseAll();

  MMMovieFile& File() { return *file_; }
  std::int16_t Count() const { return count_; }
  // The host file the movies are read from.
  const std::string& HostPath() const { return hostPath_; }

 private:
  MMMovieSet(std::unique_ptr<MMMovieFile> file, std::string hostPath);
  static std::array<MMMovieSet*, kSlotCount>& Slots();

  std::unique_ptr<MMMovieFile> file_;
  std::int16_t count_;
  std::string hostPath_;
};
