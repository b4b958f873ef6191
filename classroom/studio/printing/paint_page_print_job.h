// Prints the child's page: the page picture fitted into the printed page at the record's scale, a caption
// with the child's name and a decoration picture, all placed in percentages of the frame the page picture
// would fill whole, so that any printer resolution and any paper gets the same layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "classroom/shell/printing/picture_print_jobs.h"

class MMFont;

class PaintPagePrintJob : public PicturePrintJob {
 public:
  static constexpr std::uint16_t kLayoutRecord = 1356;

  // The names are only pointed to; null counts as an empty name. `name` is the child's name as her row writes
  // it (box text), `plainName` the same in letters every font draws (null: `name`), printed where the face
  // cannot draw one of her letters. The palette is the print palette.
  PaintPagePrintJob(MMPrintConfiguration* configuration, std::uint16_t picture, const char* name,
                    const MMPalette* palette, const char* plainName = nullptr);
  // The page's artists point at the caption font: they go first.
  ~PaintPagePrintJob() override;

  int BuildPage(int index, MMPrintRoot& root, const MMRect& page) override;
  int GetCaptionHeight(MMPrintRoot& root);
  // Title string 52, a blank and the whole name.
  std::string CaptionText() const;

 private:
  static std::string CaptionWith(std::string_view name);

  const char* name_;
  const char* plainName_;
  MMFont* captionFont_ = nullptr;
};
