// What the application needs of the scene model: scenes (molecules) attach to the canvas root, report the
// interactor under a point, and take characters and key commands; the root brings the canvas to the screen.
#pragma once

#include "framework/scene/mm_canvas_root.h"
#include "framework/scene/mm_input_event.h"
#include "framework/scene/mm_interactor.h"
#include "framework/scene/mm_molecule.h"
#include "framework/transitions/mm_transition.h"
