/*
 * Turns handle counts into heap memory. Handles move the counters of a use table, the table passes
 * the steps between 0 and 1 on to the heap's used flag, and loading and purging go by the
 * counters. Loading has two phases: LoadUsed locks memory and leaves marks, then FinishLoad reads
 * and unlocks by those marks, so a successful LoadUsed needs its FinishLoad or the locks stay.
 */
#include "framework/resources/resource_user.h"

#include <algorithm>
#include <new>

#include "framework/app/mm_cursor_manager.h"
#include "framework/resources/resource_heap.h"

namespace {

// Built on the first call, so a user may register during static initialization. The table holds
// plain pointers and owns no user.
std::vector<MMResourceUser*>& users() {
  static std::vector<MMResourceUser*> table;
  return table;
}

}  // namespace

MMUseTable::MMUseTable(std::int16_t count, MMHeapResourceUser* owner)
    : count_(count < 0 ? 0 : count), counters_(static_cast<std::size_t>(count_), 0), owner_(owner) {}

void MMUseTable::AddUse(std::int16_t item) {
  if (item < 0 || item >= count_) return;
  std::int16_t& counter = counters_[static_cast<std::size_t>(item)];
  // Stops at 32767: a counter that wrapped to negative would read as unused in LoadUsed.
  if (counter == INT16_MAX) return;
  if (++counter == 1 && owner_ != nullptr && owner_->GetHeap() != nullptr) owner_->GetHeap()->MarkUsed(item);
}

void MMUseTable::ReleaseUse(std::int16_t item) {
  if (item < 0 || item >= count_) return;
  std::int16_t& counter = counters_[static_cast<std::size_t>(item)];
  // A release too many is ignored; from below zero the next AddUse would not reach 1 and the
  // heap's flag would stay clear.
  if (counter <= 0) return;
  if (--counter == 0 && owner_ != nullptr && owner_->GetHeap() != nullptr)
    owner_->GetHeap()->ReleaseUsed(item);
}

std::int16_t MMUseTable::UseCount(std::int16_t item) const {
  return item >= 0 && item < count_ ? counters_[static_cast<std::size_t>(item)] : 0;
}

void MMResourceHandle::Assign(MMUseTable* table, std::int16_t index) {
  if (table != nullptr && (index < 0 || index >= table->Count())) table = nullptr;
  if (table != nullptr) table->AddUse(index);
  if (table_ != nullptr) table_->ReleaseUse(index_);
  table_ = table;
  index_ = table != nullptr ? index : -1;
}

MMResourceUser::~MMResourceUser() {
  std::erase(users(), this);
}

bool MMResourceUser::Register() {
  if (users().size() >= kMaxUsers) return false;
  if (std::find(users().begin(), users().end(), this) == users().end()) users().push_back(this);
  return true;
}

void MMResourceUser::Unregister() {
  std::erase(users(), this);
}

int MMResourceUser::RegisteredCount() {
  return static_cast<int>(users().size());
}

bool MMResourceUser::LoadAllUsed() {
  if (MMTheCursorManager != nullptr) MMTheCursorManager->BeginBusy();
  // A copy, so that a user that unregisters while loading does not upset the walk.
  const std::vector<MMResourceUser*> asked = users();
  // Counts the users that succeed before the first failure. With three users and the second
  // failing it stops at 1: the first gets FinishLoad(false), the second has undone its own work
  // and the third was not asked.
  std::size_t succeeded = 0;
  while (succeeded < asked.size() && asked[succeeded]->LoadUsed()) ++succeeded;
  const bool all = succeeded == asked.size();
  while (succeeded > 0) asked[--succeeded]->FinishLoad(all);
  if (MMTheCursorManager != nullptr) MMTheCursorManager->EndBusy();
  return all;
}

void MMResourceUser::PurgeAllUnused() {
  const std::vector<MMResourceUser*> asked = users();
  for (MMResourceUser* user : asked) user->PurgeUnused();
}

bool MMHeapResourceUser::LoadUsed() {
  MMUseTable* table = GetUseTable();
  MMResourceHeap* heap = GetHeap();
  if (table == nullptr || heap == nullptr) return true;
  mark_count_ = std::min(table->Count(), heap->ItemCount());
  // The extra byte keeps the size above zero, and the closing parentheses clear each mark to
  // kNoMark.
  load_marks_.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(mark_count_) + 1]());
  if (!load_marks_) return false;
  for (std::int16_t item = 0; item < mark_count_; ++item) {
    if (table->UseCount(item) <= 0) continue;
    if (heap->LockCount(item) > 0) {
      heap->LockItem(item);
      load_marks_[item] = kLockedByLoad;
    } else if (heap->LockItem(item)) {
      load_marks_[item] = kLockedByLoad;
    } else if (AllocateAndLockItem(item)) {
      load_marks_[item] = kAllocatedByLoad;
    } else {
      // The item that failed has no mark yet, so only the earlier ones are undone.
      FinishLoad(false);
      return false;
    }
  }
  return true;
}

// Without `ok` (or when the read fails) the newly allocated items give their memory back: only items whose
// contents were read stay in memory.
void MMHeapResourceUser::FinishLoad(bool ok) {
  MMResourceHeap* heap = GetHeap();
  if (!load_marks_ || heap == nullptr) return;
  for (std::int16_t item = 0; item < mark_count_; ++item) {
    if (load_marks_[item] == kLockedByLoad) {
      heap->UnlockItem(item);
    } else if (load_marks_[item] == kAllocatedByLoad) {
      // Reading needs the lock still held, because the item's address is valid only while it is
      // locked.
      const bool read = ok && RefreshItem(item);
      heap->UnlockItem(item);
      if (!read) heap->UnloadItem(item);
    }
  }
  // Without marks a second FinishLoad returns at once instead of unlocking twice.
  load_marks_.reset();
  mark_count_ = 0;
}

void MMHeapResourceUser::PurgeUnused() {
  MMUseTable* table = GetUseTable();
  MMResourceHeap* heap = GetHeap();
  if (table == nullptr || heap == nullptr) return;
  for (std::int16_t item = 0; item < heap->ItemCount(); ++item) {
    // An item a sound channel still plays keeps its memory even when its handle is gone.
    if ((heap->Flags(item) & MMResourceHeap::kPlaying) != 0) continue;
    // A locked item stays even without uses, since its address may still be in use.
    if (table->UseCount(item) == 0 && heap->LockCount(item) == 0) heap->UnloadItem(item);
  }
}
