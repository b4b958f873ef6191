// Splits a caption into two lines that fit a width, measuring with the given font in a container.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class MMEnclosure;
class MMFont;

// The width of a line of text in the font, measured in `container`.
int MeasureTextWidth(std::string_view text, MMEnclosure* container, MMFont* font);

// Widths are measured with a temporary string artist placed in `container` (layer 100, colour 11).
void SplitTextInTwo(const char* text, std::string& firstLine, std::string& secondLine, MMEnclosure* container,
                    MMFont* font, int widthLimit);

// Lays a text in as many lines as it takes to fit a width: lines end at a blank (which starts the next line)
// or after a '/', so that a long path is broken between its folders; a word wider than the width on its own
// is cut where it must. Without a container nothing can be measured: the text stays on one line.
std::vector<std::string> SplitTextToWidth(std::string_view text, MMEnclosure* container, MMFont* font,
                                          int widthLimit);
