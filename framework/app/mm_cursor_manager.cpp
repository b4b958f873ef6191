/*
 * Decides which pointer the device shows. Shapes say what a pointer looks like, cursors refer to a
 * shape, and the manager picks between the current cursor and the busy one. Every change ends in
 * Show, which turns a cursor without a usable shape into a hidden pointer.
 */
#include "framework/app/mm_cursor_manager.h"

#include "framework/memory/mm_safe_heap.h"

MMCursorResourceLookup MMFindCursorResource = nullptr;
MMCursorManager* MMTheCursorManager = nullptr;

MMCursorShape::MMCursorShape(int shapeId) : id(shapeId) {
  switch (shapeId) {
    case kArrow:
      isSystem = true;
      system = plat::SystemCursor::Arrow;
      break;
    case kIBeam:
      isSystem = true;
      system = plat::SystemCursor::TextBeam;
      break;
    case kWait:
      isSystem = true;
      system = plat::SystemCursor::Busy;
      break;
    case kNone:
      break;
    default:
      // Without a lookup function, or when it finds nothing, the shape has no handle and is not
      // valid. kNone has no handle either but is valid, as hiding the pointer is its purpose.
      image = MMFindCursorResource != nullptr ? MMFindCursorResource(shapeId) : nullptr;
      break;
  }
  hasHandle = isSystem || image != nullptr;
  valid = hasHandle || shapeId == kNone ? 1 : 0;
}

MMCursor::~MMCursor() {
  if (ownsShape_) delete shape_;
}

void MMCursor::SetShape(MMCursorShape* shape) {
  if (shape == shape_) return;
  const bool onScreen = MMTheCursorManager != nullptr && MMTheCursorManager->OnScreen() == this;
  shape_ = shape;
  if (onScreen) MMTheCursorManager->Refresh();
}

MMCursorManager::MMCursorManager(plat::Cursor& device) : device_(device) {
  arrowShape = new (MMDefaultHeap) MMCursorShape(MMCursorShape::kArrow);
  ibeamShape = new (MMDefaultHeap) MMCursorShape(MMCursorShape::kIBeam);
  waitShape = new (MMDefaultHeap) MMCursorShape(MMCursorShape::kWait);
  noneShape = new (MMDefaultHeap) MMCursorShape(MMCursorShape::kNone);
  defaultCursor = new (MMDefaultHeap) MMCursor(arrowShape, false);
  ibeamCursor = new (MMDefaultHeap) MMCursor(ibeamShape, false);
  busyCursor = new (MMDefaultHeap) MMCursor(waitShape, false);
  hiddenCursor = new (MMDefaultHeap) MMCursor(noneShape, false);
  current_ = defaultCursor;
  Show(current_);
}

MMCursorManager::~MMCursorManager() {
  // The default cursor gets its arrow back and becomes current, so the final Refresh leaves the
  // device on a plain arrow before the cursors and shapes are deleted.
  if (defaultCursor != nullptr) {
    defaultCursor->SetShape(arrowShape);
    current_ = defaultCursor;
  }
  while (busyCount_ > 0) EndBusy();
  Refresh();
  delete defaultCursor;
  delete ibeamCursor;
  delete busyCursor;
  delete hiddenCursor;
  delete arrowShape;
  delete ibeamShape;
  delete waitShape;
  delete noneShape;
}

void MMCursorManager::SetCursor(MMCursor* cursor) {
  if (cursor == current_) return;
  current_ = cursor;
  // While busy, the new cursor is only remembered; the last EndBusy shows it.
  if (busyCount_ <= 0) Show(current_);
}

void MMCursorManager::Refresh() {
  Show(OnScreen());
}

void MMCursorManager::BeginBusy() {
  // Busy periods nest: after two BeginBusy calls and one EndBusy the count is 1 and the busy
  // cursor stays.
  if (busyCount_ == 0) Show(busyCursor);
  ++busyCount_;
}

void MMCursorManager::EndBusy() {
  --busyCount_;
  if (busyCount_ == 0) Show(current_);
}

void MMCursorManager::Show(MMCursor* cursor) {
  const MMCursorShape* shape = cursor != nullptr ? cursor->Shape() : nullptr;
  const bool visible = shape != nullptr && shape->hasHandle;
  if (visible) {
    if (shape->isSystem) {
      device_.set_system(shape->system);
    } else {
      device_.set_image(shape->id, *shape->image);
    }
  }
  // The shape is set before the pointer is shown, and the device is told about visibility only
  // when it changes.
  if (visible != pointerVisible_) {
    device_.show(visible);
    pointerVisible_ = visible;
  }
}
