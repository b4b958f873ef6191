// Puts the number activities' scenes in their slots of the scene table.
#pragma once

void RegisterNumberScenes();
