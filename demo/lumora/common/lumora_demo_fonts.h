// The bundled font at the sizes the classroom demo's pictures use.
#pragma once

#include "platform/screen/fonts.h"

namespace demo::lumora {

// The bundled serif face at `pixel_height`, opened once per size and kept for the process (each opening
// renders every glyph, and a disc draws thousands of labels); nullptr when no font can be opened.
const plat::Font* demo_font(int pixel_height);

}  // namespace demo::lumora
