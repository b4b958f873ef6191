// After every host move and stand the other sprites are re-sorted around the host: the objects the scene
// carries come to the front level, objects drawn in front of the host go just behind it, and the rest keep
// their order, packed from just behind the host backwards. Nothing moves without a host or a scene.
#pragma once

namespace pebbrin {

class Media;

void resort_around_host(Media& media);

}  // namespace pebbrin
