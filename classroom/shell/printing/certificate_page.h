// The medal certificate: a white page with the level's frame, a second picture in a box given in percent of
// the frame as it lies on the page, and four lines centred on the frame (the title, the grade, the activity
// and the child's name) in a size fitted to the frame's width.
#pragma once

#include <cstdint>
#include <string>

#include "framework/printing/mm_molecule_print_session.h"

class MMEnclosure;
class MMFont;
class ScaledPictureArtist;

struct CertificateData {
  // Title string number of the activity's name (76 + activity index + 6 x GradeIndex).
  std::uint16_t activityTitle = 0;
  // The child's name as her row writes it (box text).
  std::string playerName;
  std::uint8_t level = 0;
  // The same name in letters every font draws, printed where the face cannot draw one of hers (empty: the
  // name itself).
  std::string plainName;
};

class PrintPage : public MMMoleculePrintSession {
 public:
  static constexpr std::int32_t kBandLimit = 204800;
  // Record 20: the l-th tag-0 row is the frame picture of level l.
  static constexpr std::uint16_t kFramesRecord = 20;
  // Record 1022: tag 0 sample text's title string, 1 width share in hundredths, 2 box of the second picture
  // in percent, 3 the second picture, i-th tag 4 the height of text line i in percent.
  static constexpr std::uint16_t kLayoutRecord = 1022;
  static constexpr int kFaceTitleString = 69;

  PrintPage(MMPrintConfiguration* configuration, const CertificateData* data, const MMPalette* palette);
  ~PrintPage() override;

  int BuildPage(int index, MMPrintRoot& root, const MMRect& page) override;

  ScaledPictureArtist* FramePicture() const { return framePicture; }
  MMFont* PageFont() const { return pageFont; }

 private:
  void AddPicture(MMPrintRoot& root, const MMRect& page);
  void AddTextLines(MMPrintRoot& root, const MMRect& page);

  ScaledPictureArtist* framePicture = nullptr;
  const CertificateData* data;
  MMFont* pageFont = nullptr;
  MMFont* nameFont = nullptr;
};

// The first "Times" size (5, 10, 15, ...) at which the title string, measured in `container`, is wider than
// `share` of `width`. A width of 0 or less gives 5; sizes stop at kMaxFitFontSize, which a text that never
// gets wide enough (an empty one) is given.
constexpr int kMaxFitFontSize = 400;
int FitFontSize(int width, MMEnclosure* container, float share, int titleStringNumber);
// A copy the caller frees with delete[].
char* CopyText(const char* text);
