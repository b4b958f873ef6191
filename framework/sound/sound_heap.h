// A sound set read on demand from a sound file, one per open file and at most four at a time (the top two
// bits of a sound id pick the slot). A sound is held in memory whole, or, when the file marks it streamed,
// only its first 1.5 seconds: the rest is read from the file while it plays. Sounds being played are pinned,
// so that no purge takes their memory away from the mixer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "framework/resources/resource_heap.h"
#include "framework/resources/resource_user.h"
#include "framework/sound/sound_file.h"

// The item heap of a sound set, with a play-pin count per sound: a pinned sound is never purged.
class MMSoundItemHeap : public MMResourceHeap {
 public:
  explicit MMSoundItemHeap(std::int16_t count)
      : MMResourceHeap("sound heap", count), pins_(static_cast<std::size_t>(count > 0 ? count : 0), 0) {}
  void Pin(std::int16_t item);
  void Unpin(std::int16_t item);
  std::int16_t PinCount(std::int16_t item) const;

 private:
  std::vector<std::int16_t> pins_;
};

class MMSoundHeap : public MMHeapResourceUser {
 public:
  static constexpr int kSlotCount = 4;
  static constexpr std::uint16_t kNoSound = 0xFFFF;

  // Opens the file (names kept only with `keep_names`); null when it cannot be opened. The caller registers
  // the heap.
  // `check`, when given, gets what the open found of the file.
  static MMSoundHeap* Open(std::string_view directory, std::string_view name, bool keep_names,
                           MMDataFileCheck* check = nullptr);
  ~MMSoundHeap() override;

  // Joins the resource users and takes the slot of its file id.
  bool Register() override;
  void Unregister() override;
  // Unregisters and deletes every registered heap.
  static void CloseAll();
  // The heap of the id's slot, or null.
  static MMSoundHeap* FromId(std::uint16_t id);
  // The id of a sound of a registered heap; 0xFFFF when no slot holds the heap.
  static std::uint16_t IdOf(const MMSoundHeap* heap, std::int16_t index);
  // By id, for callers that keep ids rather than handles. Ids whose heap or sound does not exist do nothing.
  static void AddUseById(std::uint16_t id);
  static void ReleaseUseById(std::uint16_t id);
  static int PreloadById(std::uint16_t id);
  static void PurgeById(std::uint16_t id);
  static void PurgeAllResident();

  // Sounds by index; an index outside the file answers 0.
  bool IsSound(std::int16_t index) const { return index >= 0 && index < itemCount_; }
  std::int32_t GetLength(std::int16_t index) const;
  std::int32_t GetDuration(std::int16_t index) const;
  std::uint8_t GetMixerFormat(std::int16_t index) const;
  int IsStreamed(std::int16_t index) const;
  // The bytes of the sound held in memory: all of it, or the head of a streamed sound.
  std::int32_t GetResidentSize(std::int16_t index) const;
  // Copies `count` bytes from `position` of the sound: the resident part from memory, the rest from the file.
  // 1 when every byte was read; 0 when the sound could not be loaded or read, or the range leaves it.
  int ReadSamples(std::int16_t index, std::uint8_t* destination, std::int32_t position, std::int32_t count);
  // Loads the resident part, pins and locks it for the mixer; its bytes, or an empty span when it cannot be
  // loaded. Every successful call is matched by UnlockForPlay.
  std::span<const std::uint8_t> LockForPlay(std::int16_t index);
  void UnlockForPlay(std::int16_t index);
  int Preload(std::int16_t index);
  void PurgeItem(std::int16_t index);
  // Purges every sound that is not streamed.
  void PurgeResident();
  std::uint16_t GetFileId() const { return fileId_; }
  std::int16_t ItemCount() const { return itemCount_; }
  MMSoundFile& File() { return *file_; }
  MMSoundItemHeap& ItemHeap() { return heap_; }

  // Resource user.
  MMUseTable* GetUseTable() override { return &useTable_; }
  MMResourceHeap* GetHeap() override { return &heap_; }
  bool AllocateAndLockItem(std::int16_t item) override;
  bool RefreshItem(std::int16_t item) override;

 private:
  MMSoundHeap(std::unique_ptr<MMSoundFile> file, std::uint16_t file_id, std::int16_t count);

  // Locks the resident part, reading it in when it is not in memory; 1 / 0.
  int LockLoaded(std::int16_t index);
  int ReadFromFile(std::int16_t index, std::uint8_t* destination, std::int32_t position, std::int32_t count);

  MMUseTable useTable_;
  MMSoundItemHeap heap_;
  std::unique_ptr<MMSoundFile> file_;
  std::int16_t itemCount_;
  std::uint16_t fileId_;
};
