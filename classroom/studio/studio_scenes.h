// Puts the studio's scenes in their slots of the scene table: the paint page, the movie room, picture
// printing and the two preview tools.
#pragma once

void RegisterStudioScenes();
