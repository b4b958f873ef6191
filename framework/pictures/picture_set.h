// Picture sets: every picture is named by a 16-bit id whose top two bits pick one of four registered sets and
// whose low fourteen bits are the picture's index in it. A set answers sizes, pixels and palettes for its
// pictures and gives their memory out locked for the length of a draw.
#pragma once

#include <cstdint>
#include <span>

#include "framework/graphics/palette.h"
#include "framework/graphics/pixel_buffer.h"
#include "framework/resources/resource_user.h"

class MMPictureSet : public virtual MMResourceUser {
 public:
  static constexpr int kSetCount = 4;
  static constexpr std::uint16_t kNoPicture = 0xFFFF;

  ~MMPictureSet() override;

  virtual MMPoint GetSize(std::int16_t picture) = 0;
  virtual int ContainsPoint(std::int16_t picture, MMPoint point);
  virtual int IsOpaque(std::int16_t picture) = 0;
  // The colour index at the point; 0 outside the picture or when its pixels cannot be had.
  virtual std::uint8_t GetPixel(std::int16_t picture, MMPoint point);
  // Draws the area the descriptor names; nothing when the pixels cannot be had.
  virtual void Draw(std::int16_t picture, const MMBlitDescriptor& blit);
  virtual std::int16_t GetPaletteCount() = 0;
  virtual int GetPaletteNumber(std::int16_t picture) = 0;
  // A palette the set does not have comes out all zero.
  virtual void GetPalette(int number, MMPalette& out) = 0;
  virtual int IsUncompressed(std::int16_t picture) = 0;
  // Plain pictures: the rows, locked until Unlock. 1 / 0.
  virtual int LockPixels(std::int16_t picture, MMPixelBuffer& out) = 0;
  // Run-length pictures: the whole item, locked until Unlock. 1 / 0.
  virtual int LockData(std::int16_t picture, std::span<const std::uint8_t>& out) = 0;
  virtual void Unlock(std::int16_t picture) = 0;
  virtual MMUseTable* GetHandleTable() = 0;
  // Joins the resource users and takes the table entry of its set number.
  bool Register() override;
  void Unregister() override;
  // The set number in the top two bits.
  virtual std::uint16_t GetSetId() = 0;
  virtual void AddUse(std::int16_t picture);
  virtual void ReleaseUse(std::int16_t picture);
  // Brings the picture into memory and leaves it unlocked; the lock's result.
  virtual int Preload(std::int16_t picture);
  // Frees the picture's memory unless it is locked.
  virtual void Purge(std::int16_t) {}

  static MMPictureSet* FromId(std::uint16_t id);
  // The id of a picture of a registered set; 0xFFFF when the set is not registered.
  static std::uint16_t MakeId(const MMPictureSet* set, std::int16_t picture);
  // Unregisters and deletes every registered set.
  static void UnregisterAll();
};
