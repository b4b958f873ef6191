#include "demo/vorrit/vorrit_demo_items.h"

#include <array>
#include <vector>

#include "adventure/story/items_bar.h"
#include "datakit/adventure/zav_writer.h"
#include "datakit/adventure_picture.h"
#include "demo/vorrit/vorrit_demo_disc.h"

namespace demo::vorrit {

namespace {

using datakit::adv::IndexedPicture;

constexpr int kTile = 40;
constexpr std::uint8_t kKey = 254;  // transparent in clips
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kWhite = 255;
constexpr std::uint8_t kCream = 246;
constexpr int kAlbumItem = 12;  // the stamps collection, complete

// Each item's colour, from the fixed colours every scene's palette keeps (entries 0 to 9 and 246 to 255), so
// that an item looks the same wherever it is carried. The album's is the colour of its middle stamp.
constexpr std::array<std::uint8_t, 17> kItemColours = {249, 250, 252, 253, 1, 2,   3,   4,  5,
                                                       6,   7,   8,   251, 9, 248, 247, 255};
// The stamps on the album's page: where each lies, and its colour; the middle one is the album's colour.
constexpr std::array<std::array<int, 2>, 5> kAlbumStamps = {{{4, 4}, {26, 4}, {15, 15}, {4, 26}, {26, 26}}};
constexpr std::array<std::uint8_t, 5> kAlbumStampColours = {249, 250, kItemColours[kAlbumItem], 252, 253};
// The pieces of the two collections: diamonds (the first, whose fifth is the street's gem) and rings (the
// second), one colour each; a spot shows the pieces collected on top of each other.
constexpr std::array<std::uint8_t, 5> kPieceColours = {249, 250, 251, 252, 253};

bool Dark(std::uint8_t colour) {
  return (colour >= 1 && colour <= 6) || colour == 8 || colour == 248 || colour == 252;
}

std::vector<std::uint8_t> OneFrame(const IndexedPicture& picture) {
  datakit::adv::ZavFrameSpec frame;
  frame.width = picture.width;
  frame.height = picture.height;
  frame.pixels = datakit::adv::bottom_up(picture.pixels, picture.width, picture.height);
  return datakit::adv::write_zav({frame});
}

// A tile in the item's colour with a black edge and the item's number on it, above the middle.
std::vector<std::uint8_t> ItemTile(int item) {
  const std::uint8_t colour = kItemColours[static_cast<std::size_t>(item)];
  IndexedPicture tile(kTile, kTile, kBlack);
  tile.fill_rect(2, 2, kTile - 2, kTile - 2, colour);
  draw_label(tile, std::to_string(item), kTile / 2, 4, 2, Dark(colour) ? kWhite : kBlack);
  return OneFrame(tile);
}

// The stamps album: a cream page with the five stamps on it.
std::vector<std::uint8_t> Album() {
  IndexedPicture page(kTile, kTile, kBlack);
  page.fill_rect(2, 2, kTile - 2, kTile - 2, kCream);
  for (std::size_t i = 0; i < kAlbumStamps.size(); ++i) {
    const auto [x, y] = kAlbumStamps[i];
    page.fill_rect(x, y, x + 10, y + 10, kBlack);
    page.fill_rect(x + 1, y + 1, x + 9, y + 9, kAlbumStampColours[i]);
  }
  return OneFrame(page);
}

}  // namespace

std::uint8_t bar_item_colour(int item) {
  return item >= 0 && item < static_cast<int>(kItemColours.size())
             ? kItemColours[static_cast<std::size_t>(item)]
             : kKey;
}

bool write_bar_pictures(const std::filesystem::path& disc, std::string& error) {
  const std::filesystem::path folder = disc / "tsl400";
  for (int item = 0; item < static_cast<int>(kItemColours.size()); ++item) {
    if (!write_disc_file(folder / ::vorrit::ItemPicture(item), item == kAlbumItem ? Album() : ItemTile(item),
                         error))
      return false;
  }
  for (int i = 0; i < 5; ++i) {
    // The fifth piece of the first collection is the gem the street shows.
    const std::uint8_t a =
        i == 4 ? static_cast<std::uint8_t>(kGemIndex) : kPieceColours[static_cast<std::size_t>(i)];
    if (!write_disc_file(folder / ::vorrit::PiecePictureA(i), shape_clip(1, a, false, false), error) ||
        !write_disc_file(folder / ::vorrit::PiecePictureB(i),
                         shape_clip(1, kPieceColours[static_cast<std::size_t>(i)], true, false), error))
      return false;
  }
  return true;
}

}  // namespace demo::vorrit
