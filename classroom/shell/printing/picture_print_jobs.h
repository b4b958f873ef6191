// Ready-made jobs that print pictures: one picture per page fitted into the printable area and centred, from
// a single picture or from a category list reached through base, layout and grade records; and a job that
// lays one picture over the whole sheet from its corner, for label sheets whose pictures match the paper.
#pragma once

#include <cstdint>

#include "framework/printing/mm_molecule_print_session.h"

class ScaledPictureArtist;

class PicturePrintJob : public MMMoleculePrintSession {
 public:
  static constexpr std::int32_t kBandLimit = 204800;

  // The list form: page i prints the i-th picture of the category list that the chain names.
  PicturePrintJob(MMPrintConfiguration* configuration, std::uint16_t baseRecord, std::int16_t layout,
                  std::int16_t category, const MMPalette* palette);
  // One page of one picture.
  PicturePrintJob(MMPrintConfiguration* configuration, std::uint16_t picture, const MMPalette* palette);

  // A job with no page to print prints nothing and says so (page failed) instead of reporting success.
  int Print(const char* documentName) override;
  int GetPageCount() override { return pageCount; }
  // The white page, then the page's picture fitted into the page and centred. A page whose picture is missing
  // fails.
  int BuildPage(int index, MMPrintRoot& root, const MMRect& page) override;

  // The category list of the chain base -> layout -> grade (by GradeIndex) -> category; 0xFFFF when a link is
  // missing.
  static std::uint16_t FindCategoryList(std::uint16_t baseRecord, int layout, int category);
  // The picture of page `index`: the stored one, or the index-th tag-2 row of the category list.
  std::uint16_t PictureForPage(int index) const;

  ScaledPictureArtist* GetPictureArtist() const { return pictureArtist; }
  void SetScaleFactor(float factor) { scaleFactor = factor; }

 protected:
  // Steps shared with the offset job: the white page and the page's picture artist (not yet added).
  int BuildWhitePageAndPicture(int index, MMPrintRoot& root, const MMRect& page);

  std::uint16_t baseRecord = 0xFFFF;
  ScaledPictureArtist* pictureArtist = nullptr;
  std::uint16_t picture = 0xFFFF;
  std::int32_t useLists = 0;
  std::int16_t pageCount = 0;
  std::int16_t layout = 0;
  std::int16_t category = 0;
  float scaleFactor = 1.0f;
};

class OffsetPicturePrintJob : public PicturePrintJob {
 public:
  OffsetPicturePrintJob(MMPrintConfiguration* configuration, std::uint16_t picture, const MMPalette* palette);

  // The whole sheet.
  MMSize16 GetPageSize() override;
  // The band goes where the sheet's coordinates fall in the printable area, which starts at the offset.
  int OutputBand(int index, MMCanvas& canvas, const MMRect& band) override;
  // The picture takes the sheet's full height (times the scale factor) from the sheet's top-left corner; when
  // what it prints would reach outside the printable area there (across or down), it is fitted into the
  // printable area and centred there instead.
  int BuildPage(int index, MMPrintRoot& root, const MMRect& page) override;

  MMSize16 GetOffset() const { return physicalOffset; }

 private:
  MMSize16 physicalOffset;
};
