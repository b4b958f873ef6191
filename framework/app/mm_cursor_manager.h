// The mouse pointer's look. Interactors ask for a cursor while they are current; long operations wrap
// themselves in busy levels, during which the wait cursor shows whatever is asked.
#pragma once

#include <cstdint>

#include "framework/memory/mm_heap.h"
#include "platform/screen/cursor.h"

// Looks up one of the program's own cursor images by id; null when the program has none of that id.
using MMCursorResourceLookup = const plat::CursorImage* (*)(int id);
extern MMCursorResourceLookup MMFindCursorResource;

class MMCursorShape : public MMHeapObject {
 public:
  static constexpr int kArrow = 800;
  static constexpr int kIBeam = 801;
  static constexpr int kWait = 802;
  static constexpr int kNone = 803;

  explicit MMCursorShape(int id);

  // 1 when the shape was found (the hidden shape counts as found).
  int valid = 0;
  std::uint8_t kind = 1;
  int id;
  // What stands for the system's cursor handle: a system shape, or a program image; neither hides the
  // pointer.
  bool hasHandle = false;
  bool isSystem = false;
  plat::SystemCursor system = plat::SystemCursor::Arrow;
  const plat::CursorImage* image = nullptr;
};

class MMCursor : public MMHeapObject {
 public:
  MMCursor(MMCursorShape* shape, bool ownsShape) : shape_(shape), ownsShape_(ownsShape) {}
  ~MMCursor();
  MMCursor(const MMCursor&) = delete;
  MMCursor& operator=(const MMCursor&) = delete;

  MMCursorShape* Shape() const { return shape_; }
  // Exchanges the shape; when this cursor is on screen the change shows at once.
  void SetShape(MMCursorShape* shape);

 private:
  MMCursorShape* shape_;
  bool ownsShape_;
};

class MMCursorManager : public MMHeapObject {
 public:
  explicit MMCursorManager(plat::Cursor& device);
  // Ends every busy level, puts the arrow back, then frees the cursors and shapes.
  ~MMCursorManager();
  MMCursorManager(const MMCursorManager&) = delete;
  MMCursorManager& operator=(const MMCursorManager&) = delete;

  void SetCursor(MMCursor* cursor);
  void Refresh();
  void BeginBusy();
  void EndBusy();
  void Show(MMCursor* cursor);

  std::int16_t BusyCount() const { return busyCount_; }
  MMCursor* Current() const { return current_; }
  MMCursor* OnScreen() const { return busyCount_ > 0 ? busyCursor : current_; }

  MMCursor* defaultCursor = nullptr;
  MMCursor* ibeamCursor = nullptr;
  MMCursor* busyCursor = nullptr;
  MMCursor* hiddenCursor = nullptr;
  MMCursorShape* arrowShape = nullptr;
  MMCursorShape* ibeamShape = nullptr;
  MMCursorShape* waitShape = nullptr;
  MMCursorShape* noneShape = nullptr;

 private:
  plat::Cursor& device_;
  std::int16_t busyCount_ = 0;
  MMCursor* current_ = nullptr;
  bool pointerVisible_ = true;
};

// The cursor manager, from InitCursors to UninitCursors; null outside.
extern MMCursorManager* MMTheCursorManager;
