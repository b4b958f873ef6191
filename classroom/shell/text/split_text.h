// Splits a caption into two lines that fit a width, measuring with the given font in a container.
#pragma once

#include <string>

class MMEnclosure;
class MMFont;

// Widths are measured with a temporary string artist placed in `container` (layer 100, colour 11).
void SplitTextInTwo(const char* text, std::string& firstLine, std::string& secondLine, MMEnclosure* container,
                    MMFont* font, int widthLimit);
