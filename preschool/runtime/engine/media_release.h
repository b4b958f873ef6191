// The media part of the program's end: sound stopped, sound blocks freed, the scene's sprites and streams
// removed, the pending rectangles dropped.
#pragma once

namespace pebbrin {

class Media;

void release_media(Media& media);

}  // namespace pebbrin
