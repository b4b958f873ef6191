/*
 * A line of story text that can carry a marker picture and two question words. The line owns the
 * marker and lends it to an enclosure while it is shown; markerShown_ keeps adding and removing in
 * pairs.
 */
#include "classroom/words/story_reader/story_line.h"

#include <cstring>

#include "classroom/words/story_reader/story_rules.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_enclosure.h"

StoryLine::StoryLine(const char* text, MMFont* font) : MMStringArtist(text, kLayer) {
  // The point is the left end of the text at the top of its capitals.
  SetFontAndStyle(font, kTextColour, 2, 0);
}

StoryLine::~StoryLine() {
  delete marker_;
}

void StoryLine::SetMarker(MMPictureArtist* marker) {
  delete marker_;
  marker_ = marker;
}

void StoryLine::ShowMarker(MMEnclosure* enclosure) {
  // A repeated call does nothing. BlinkThread counts on this when it ends, as it shows the marker
  // without knowing whether it is already there.
  if (marker_ == nullptr || markerShown_ || enclosure == nullptr) return;
  enclosure->AddArtist(marker_);
  markerShown_ = true;
}

void StoryLine::HideMarker(MMEnclosure* enclosure) {
  if (marker_ == nullptr || !markerShown_ || enclosure == nullptr) return;
  enclosure->RemoveArtist(marker_);
  markerShown_ = false;
}

void StoryLine::SetColour(std::uint16_t colour) {
  // An unchanged colour skips setting the style again.
  if (GetStyle().colour == colour) return;
  MMTextStyle style = GetStyle();
  style.colour = colour;
  SetStyle(style);
}

void StoryLine::SetQuestionWords(const std::string& first, const std::string& second) {
  words_ = {first, second};
}

bool StoryLine::IsQuestionWord(const char* text) const {
  // Null is turned into an empty string before the rule compares it.
  return story::IsQuestionWord(text != nullptr ? text : "", words_[0], words_[1]);
}

bool StoryLine::IsOpen() const {
  // An open place is a text of exactly one space; a null text or a longer run of spaces is not
  // open.
  return GetText() != nullptr && std::strcmp(GetText(), " ") == 0;
}
