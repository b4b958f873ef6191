// Resource users (picture heaps, sound heaps, movie files) take part in the scene switch: LoadAllUsed gives
// memory to every item a handle uses and reads them in, PurgeAllUnused frees what no handle uses. Use tables
// count the handles of each item; handles take and give back one use each.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class MMResourceHeap;
class MMHeapResourceUser;

class MMUseTable {
 public:
  MMUseTable(std::int16_t count, MMHeapResourceUser* owner);
  virtual ~MMUseTable() = default;
  MMUseTable(const MMUseTable&) = delete;
  MMUseTable& operator=(const MMUseTable&) = delete;

  virtual std::int16_t Count() const { return count_; }
  // The first use of an item marks it used in the owner's heap, the last release clears the mark. Items
  // outside the table are ignored.
  virtual void AddUse(std::int16_t item);
  virtual void ReleaseUse(std::int16_t item);
  virtual std::int16_t UseCount(std::int16_t item) const;

 protected:
  MMUseTable() = default;

 private:
  std::int16_t count_ = 0;
  std::vector<std::int16_t> counters_;
  MMHeapResourceUser* owner_ = nullptr;
};

// For kinds that keep nothing in a heap (movies): no items, nothing counted.
class MMNullUseTable : public MMUseTable {
 public:
  MMNullUseTable() = default;
  std::int16_t Count() const override { return 0; }
  void AddUse(std::int16_t) override {}
  void ReleaseUse(std::int16_t) override {}
  std::int16_t UseCount(std::int16_t) const override { return 0; }
};

// A counted reference to one item of a use table; empty when it has no table.
class MMResourceHandle {
 public:
  MMResourceHandle() = default;
  MMResourceHandle(MMUseTable* table, std::int16_t index) { Assign(table, index); }
  MMResourceHandle(const MMResourceHandle& other) { Assign(other.table_, other.index_); }
  MMResourceHandle& operator=(const MMResourceHandle& other) {
    Assign(other.table_, other.index_);
    return *this;
  }
  ~MMResourceHandle() { Assign(nullptr, -1); }

  // Takes the new use before giving back the old one, so a handle assigned to its own item keeps it used. An
  // index outside the table gives an empty handle.
  void Assign(MMUseTable* table, std::int16_t index);

  bool IsEmpty() const { return table_ == nullptr; }
  MMUseTable* Table() const { return table_; }
  std::int16_t Index() const { return index_; }

 private:
  MMUseTable* table_ = nullptr;
  std::int16_t index_ = -1;
};

class MMResourceUser {
 public:
  static constexpr int kMaxUsers = 20;

  virtual ~MMResourceUser();
  // Joins the table of users (registration order); false when it is full.
  virtual bool Register();
  virtual void Unregister();
  // Gives every used item memory and locks it; on failure undoes its own work and returns false.
  virtual bool LoadUsed() = 0;
  // Reads the newly loaded items (when `ok`) and unlocks everything LoadUsed locked.
  virtual void FinishLoad(bool ok) = 0;
  virtual void PurgeUnused() = 0;

  // Asks every user in turn to load its used items, then lets those that succeeded finish, in reverse order,
  // under the busy cursor. True when every user succeeded.
  static bool LoadAllUsed();
  static void PurgeAllUnused();
  static int RegisteredCount();
};

class MMHeapResourceUser : public virtual MMResourceUser {
 public:
  virtual MMUseTable* GetUseTable() = 0;
  virtual MMResourceHeap* GetHeap() = 0;
  bool LoadUsed() override;
  void FinishLoad(bool ok) override;
  void PurgeUnused() override;
  // Gives the item memory and locks it.
  virtual bool AllocateAndLockItem(std::int16_t item) = 0;
  // Reads the item's contents into its locked memory.
  virtual bool RefreshItem(std::int16_t item) = 0;

 private:
  enum : std::uint8_t { kNoMark = 0, kLockedByLoad = 1, kAllocatedByLoad = 2 };

  // One mark per item, alive only between LoadUsed and FinishLoad.
  std::unique_ptr<std::uint8_t[]> load_marks_;
  std::int16_t mark_count_ = 0;
};
