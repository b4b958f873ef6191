// The progress report on paper: the report picture fitted to a landscape page, the child's name, and for each
// activity and level the games, the share of right answers and the medals, in fonts fitted to the picture.
// Positions and sizes come from record 644 in thousandths of the printed picture, counted from its corner.
#pragma once

#include <cstdint>
#include <string>

#include "framework/printing/mm_molecule_print_session.h"

class MMFont;
class PlayerProgress;
class ScaledPictureArtist;

class ReportPrintJob : public MMMoleculePrintSession {
 public:
  static constexpr std::uint16_t kPrintRecord = 644;
  static constexpr std::int32_t kBandLimit = 204800;
  // The document name's title string is tag 7 of the print record.
  static std::string DocumentName();

  ReportPrintJob(MMPrintConfiguration* configuration, const MMPalette* palette,
                 const PlayerProgress* progress);
  ~ReportPrintJob() override;
  int BuildPage(int index, MMPrintRoot& root, const MMRect& page) override;

  // The printed picture's size: its sizes times the scale, cut toward zero.
  MMPoint GetPictureSize() const;
  ScaledPictureArtist* ReportPicture() const { return picture_; }

 private:
  void AddTable();
  void AddCell(int right, int wrong, int medals, int played, MMPoint at);
  void AddPlayerName();
  void AddText(const std::string& text, MMPoint at, MMFont* font);
  std::string TitleText(int tag) const;

  MMRect page_;
  MMPrintRoot* root_ = nullptr;
  ScaledPictureArtist* picture_ = nullptr;
  MMFont* tableFont_ = nullptr;
  MMFont* nameFont_ = nullptr;
  const PlayerProgress* progress_;
};
