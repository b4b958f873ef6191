// One laid-out line of a story page: a string artist in the story font, with, for an open place, its marker
// picture and the two words that fill it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/scene/artists/mm_string_artist.h"

class MMEnclosure;
class MMFont;
class MMPictureArtist;

class StoryLine : public MMStringArtist {
 public:
  static constexpr std::int16_t kLayer = 1000;
  static constexpr std::int16_t kMarkerLayer = 999;
  static constexpr std::uint16_t kTextColour = 11;
  static constexpr std::uint16_t kReadingColour = 111;

  StoryLine(const char* text, MMFont* font);
  ~StoryLine() override;

  // An open place's marker (owned from now on), shown or not.
  void SetMarker(MMPictureArtist* marker);
  MMPictureArtist* Marker() const { return marker_; }
  bool MarkerShown() const { return markerShown_; }
  void ShowMarker(MMEnclosure* enclosure);
  void HideMarker(MMEnclosure* enclosure);

  void SetColour(std::uint16_t colour);
  std::uint16_t Colour() const { return GetStyle().colour; }
  void SetQuestionWords(const std::string& first, const std::string& second);
  bool IsQuestionWord(const char* text) const;
  bool IsOpen() const;

  bool continues = false;
  std::int32_t sound = -1;

 private:
  MMPictureArtist* marker_ = nullptr;
  bool markerShown_ = false;
  std::array<std::string, 2> words_;
};
