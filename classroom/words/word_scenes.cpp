#include "classroom/words/word_scenes.h"

#include "classroom/shell/scenes/scene_makers.h"
#include "classroom/shell/scenes/scene_table.h"

void RegisterWordScenes() {
}
