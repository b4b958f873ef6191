// Puts the word activities' scenes in their slots of the scene table.
#pragma once

void RegisterWordScenes();
