/*
 * Lays out a printed certificate: a white ground, a frame picture, a second picture, three title
 * lines and the child's name. BuildPage fits the frame to the page first, and the later steps work
 * out their places from that fitted frame, mostly as percentages, so the layout follows the paper
 * size. FitFontSize finds the text size by measuring a sample string on the print root. The page
 * owns both fonts, which its text artists use until they are deleted.
 */
#include "classroom/shell/printing/certificate_page.h"

#include <cstring>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/printing/scaled_picture_artist.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/text/name_lines.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/graphics/font.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/util/mm_muldiv.h"

namespace {
constexpr std::uint16_t kWhite = 10;
constexpr std::uint16_t kTextColour = 11;
constexpr std::int16_t kLayer = 100;
constexpr int kTextLines = 4;
}  // namespace

// Returns a new array that the caller must free with delete[]. Null gives an empty string, and
// "Ann" gives four bytes with the closing zero.
char* CopyText(const char* text) {
  const std::size_t length = text != nullptr ? std::strlen(text) : 0;
  char* copy = new char[length + 1];
  if (length > 0) std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

// Tries sizes 5, 10, 15 and so on, and returns the first at which the text takes more than the
// given share of the width. With width 400 and share 0.5, a text 195 wide at 30 and 228 wide at 35
// gives 35. If none is that wide, the loop runs to its upper limit. The call overwrites the shared
// TitleTextBuffer.
int FitFontSize(int width, MMEnclosure* container, float share, int titleStringNumber) {
  constexpr int kStep = 5;
  // A width of zero would make the division below meaningless, and without a container nothing can
  // be measured, so the smallest step is returned.
  if (width <= 0 || container == nullptr) return kStep;
  GetTitleString(titleStringNumber);
  // An empty text has no width at any size.
  if (TitleTextBuffer[0] == '\0') return kMaxFitFontSize;
  auto* artist = new MMStringArtist(TitleTextBuffer, kLayer);
  artist->SetPosition({0, 0});
  int size = kStep;
  for (; size < kMaxFitFontSize; size += kStep) {
    auto* font = new MMFont("Times", size, 400);
    artist->SetFontAndStyle(font, kTextColour, 0, 2);
    container->AddArtist(artist);
    const MMRect box = artist->MeasuredBox();
    container->RemoveArtist(artist);
    // The artist lives through the whole loop but each font only one round, so it must let go of
    // the font before that is deleted.
    artist->SetFont(nullptr);
    delete font;
    if (static_cast<float>(box.right - box.left) / static_cast<float>(width) > share) break;
  }
  delete artist;
  return size;
}

// Only the pointer to the data is kept, so the record must live until the page has been built.
// Null is allowed: the methods then use level 0, title string 0 and an empty name.
PrintPage::PrintPage(MMPrintConfiguration* configuration, const CertificateData* data,
                     const MMPalette* palette)
    : MMMoleculePrintSession(configuration, kBandLimit, palette), data(data) {}

PrintPage::~PrintPage() {
  // The page's artists point at the font: they go first.
  if (GetPrintRoot() != nullptr) GetPrintRoot()->DeleteArtists();
  delete pageFont;
  delete nameFont;
}

int PrintPage::BuildPage(int, MMPrintRoot& root, const MMRect& page) {
  // The ground lies on layer 0, under the pictures and text on layer 100.
  root.AddArtist(new MMRectArtist(page, kWhite, 0));
  const MMScriptRecord frames(kFramesRecord, kKeyedRowWidth);
  framePicture =
      new ScaledPictureArtist(MMPicture(MediaRow(frames, 0, data != nullptr ? data->level : 0)), kLayer);
  root.AddArtist(framePicture);
  // The frame must have its final scale and place before the next two calls, since both take their
  // measurements from it.
  FitPictureInBox(framePicture, page, 1.0f, 1.0f);
  AddPicture(root, page);
  AddTextLines(root, page);
  return 1;
}

void PrintPage::AddPicture(MMPrintRoot& root, const MMRect& page) {
  const MMScriptRecord layout(kLayoutRecord, kKeyedRowWidth);
  auto* artist = new ScaledPictureArtist(MMPicture(MediaRow(layout, 3)), kLayer);
  root.AddArtist(artist);
  MMScriptRect percent;
  const std::int32_t boxRow = FindTaggedRow(layout, 2);
  if (boxRow >= 0) layout.GetRect(percent, boxRow, 2);
  const MMRect frame = FittedFrame(framePicture, page);
  const int w = frame.right - frame.left;
  const int h = frame.bottom - frame.top;
  // Turns percentages of the frame into page coordinates. For a frame starting at 100 and 600
  // wide, 10 and 40 percent give a left edge of 160 and a right edge of 340.
  const MMRect box{static_cast<std::int16_t>(frame.left + MulDiv(w, percent.left, 100)),
                   static_cast<std::int16_t>(frame.top + MulDiv(h, percent.top, 100)),
                   static_cast<std::int16_t>(frame.left + MulDiv(w, percent.right, 100)),
                   static_cast<std::int16_t>(frame.top + MulDiv(h, percent.bottom, 100))};
  FitPictureInBox(artist, box, 1.0f, 1.0f);
}

void PrintPage::AddTextLines(MMPrintRoot& root, const MMRect& page) {
  const MMScriptRecord layout(kLayoutRecord, kKeyedRowWidth);
  const MMRect picture = GetPictureBounds(framePicture);
  // The picture's own width times its fitted scale gives its width on the page: 800 at 0.75 is
  // 600.
  const int frameWidth =
      static_cast<int>(static_cast<float>(picture.right - picture.left) * framePicture->GetScale());
  const std::int32_t sampleRow = FindTaggedRow(layout, 0);
  const std::int32_t shareRow = FindTaggedRow(layout, 1);
  const int sample = sampleRow >= 0 ? layout.GetLong(sampleRow, 2) : 0;
  // The record holds the share as whole percent, so 40 becomes 0.4. Without the row the full frame
  // width counts.
  const float share = shareRow >= 0 ? static_cast<float>(layout.GetShort(shareRow, 2)) * 0.01f : 1.0f;
  const int size = FitFontSize(frameWidth, &root, share, sample);
  delete pageFont;
  char face[kTitleTextBufferSize];
  pageFont = new MMFont(GetTitleString(face, sizeof face, kFaceTitleString), size, 400);

  // Each text has its own buffer, so all three can be held at once, which the single shared
  // TitleTextBuffer would not allow.
  char texts[kTextLines - 1][kTitleTextBufferSize];
  GetTitleString(texts[0], sizeof texts[0], 0);
  // The grade strings are numbered from 71, so a GradeIndex of 2 picks string 73.
  GetTitleString(texts[1], sizeof texts[1], 71 + GradeIndex);
  GetTitleString(texts[2], sizeof texts[2], data != nullptr ? data->activityTitle : 0);
  const MMRect frame = FittedFrame(framePicture, page);
  const int w = frame.right - frame.left;
  const int h = frame.bottom - frame.top;
  // Line i stands at the frame's middle, at the height its tag-4 row names in percent. With a top
  // of 50 and a height of 400, 30 percent gives 170. A missing row puts it at the frame's top.
  const auto lineAt = [&](int i) {
    const std::int32_t row = FindTaggedRow(layout, 4, i);
    const int percent = row >= 0 ? layout.GetShort(row, 2) : 0;
    return MMPoint{static_cast<std::int16_t>(frame.left + static_cast<int>(w * 0.5)),
                   static_cast<std::int16_t>(frame.top + MulDiv(h, percent, 100))};
  };
  const auto addLine = [&](const char* text, MMFont* font, MMPoint at) {
    char* copy = CopyText(text);
    auto* line = new MMStringArtist(copy, kLayer);
    line->SetFontAndStyle(font, kTextColour, 2, 1);
    root.AddArtist(line);
    line->SetPosition(at);
    delete[] copy;
  };
  for (int i = 0; i < kTextLines - 1; ++i) addLine(texts[i], pageFont, lineAt(i));
  // The child's whole name, within the frame's inner part: in a smaller size or in lines below its place.
  NamePlace place;
  place.at = lineAt(kTextLines - 1);
  place.centred = true;
  // The name keeps a tenth of the frame clear at the left, right and bottom. A frame from 100 to
  // 700 leaves 160 to 640 across.
  place.room = {static_cast<std::int16_t>(frame.left + w / 10), frame.top,
                static_cast<std::int16_t>(frame.right - w / 10),
                static_cast<std::int16_t>(frame.bottom - h / 10)};
  const std::string name = data != nullptr ? data->playerName : "";
  // An empty plain name falls back to the ordinary one, so the layout receives the same text
  // twice.
  const std::string plain = data != nullptr && !data->plainName.empty() ? data->plainName : name;
  NameLines laid = LayNameLines(name, plain, face, 400, size, place, root.GetCanvas());
  delete nameFont;
  // The layout result gives up its font here. The page must hold it, because the name's artists
  // use it after this method returns.
  nameFont = laid.font.release();
  for (std::size_t i = 0; i < laid.lines.size(); ++i)
    addLine(laid.lines[i].c_str(), nameFont, laid.places[i]);
}
