/*
 * Keeps the shared current-interactor pointer from dangling once its interactor is destroyed.
 */
#include "framework/app/mm_scene.h"

MMInteractor::~MMInteractor() {
  if (current_ == this) current_ = nullptr;
}
