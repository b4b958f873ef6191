/*
 * Holds the scene pointers by slot, with SceneAt as the range-checked lookup.
 */
#include "classroom/shell/scenes/scene_table.h"

TitleScene* SceneTable[kSceneCount] = {};

TitleScene* SceneAt(int index) {
  return index >= 0 && index < kSceneCount ? SceneTable[index] : nullptr;
}
