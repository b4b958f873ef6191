/*
 * Paints the pictures, click zones and clips of a set of adventure scenes into a disc folder, and
 * writes timed input scripts that play through them. Each scene builder starts from Backdrop,
 * fills a SceneFiles with picture, zones and clips, and hands it to WriteScene, which writes the
 * scene's record, background and zone mask; clips and extra pictures go out through Write. The
 * scripts come from Tour, which adds up delays and clicks many of the same point constants the
 * zones are built around, so layout and script move together. Writing stops at the first failure,
 * with the failing path left in `error`.
 */
#include "demo/vorrit/vorrit_demo_creative.h"

#include <cstdlib>
#include <vector>

#include "datakit/adventure/zav_writer.h"
#include "datakit/adventure_pcx.h"
#include "demo/vorrit/vorrit_demo_disc.h"
#include "platform/files/files.h"
#include "platform/screen/display.h"

namespace demo::vorrit {

namespace {

using datakit::adv::ClipSpec;
using datakit::adv::IndexedPicture;
using datakit::adv::ZoneRect;
using Bytes = std::vector<std::uint8_t>;

// These are palette indexes, not colours. Backdrop gives kDesk, kButton, kMark and kLabel their
// colours, while kBlack and kWhite lie in the system ranges it copies. Clip frames use 254,
// written as a plain number below, for pixels that let the picture under them show.
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kWhite = 255;
constexpr std::uint8_t kDesk = 20;
constexpr std::uint8_t kButton = 40;
constexpr std::uint8_t kMark = 41;
constexpr std::uint8_t kLabel = kLabelIndex;
constexpr std::uint8_t kSpot = 158;  // the white of the decorating table
// The flag game's places, where the title deals the flags.
constexpr plat::Point kPlaces[19] = {{451, 69},  {499, 83},  {546, 68},  {457, 118}, {537, 124},
                                     {451, 153}, {498, 164}, {545, 175}, {451, 198}, {498, 215},
                                     {545, 212}, {451, 239}, {526, 251}, {454, 277}, {507, 293},
                                     {456, 318}, {541, 328}, {458, 367}, {515, 366}};

// Makes the missing parent folders first, so callers can name a path in a folder that does not
// exist yet. `error` is touched only on failure, and a caller that chains calls with && keeps the
// path of the first one that failed.
bool Write(const std::filesystem::path& path, const Bytes& bytes, std::string& error) {
  std::error_code ec;
  // `ec` is there to keep this call from throwing and is not read: a folder that could not be made
  // shows up as a failed write just below.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (plat::write_file(path.string(), bytes) != plat::FileError::None) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

// Starts from a ramp palette made for the scene number, then overwrites the entries that must hold
// the same colours in each scene. A builder that needs more colours sets them on the returned
// picture.
IndexedPicture Backdrop(int scene) {
  IndexedPicture picture(640, 480, kDesk);
  picture.palette = datakit::adv::ramp_palette(scene);
  const plat::Palette fixed = plat::system_palette();
  // Ten entries at each end, 0 to 9 and 246 to 255, take the system colours. The entries set after
  // the loop are meant to stand apart from these, as 20, 40 and 41 do.
  for (int i = 0; i < 10; ++i) {
    picture.palette[static_cast<std::size_t>(i)] = fixed[static_cast<std::size_t>(i)];
    picture.palette[static_cast<std::size_t>(246 + i)] = fixed[static_cast<std::size_t>(246 + i)];
  }
  picture.palette[kDesk] = {150, 120, 90};
  picture.palette[kButton] = {255, 210, 60};
  picture.palette[kMark] = {40, 40, 40};
  picture.palette[kLabel] = {250, 240, 200};
  return picture;
}

// A framed button over a zone rectangle, so that a person sees where to click, with its label as large as
// fits.
void Button(IndexedPicture& picture, const ZoneRect& z, std::string_view label = {}) {
  // The fill in kMark is inset by 5 pixels over the one in kButton, which leaves a frame 5 pixels
  // thick.
  picture.fill_rect(z.left, z.top, z.right, z.bottom, kButton);
  picture.fill_rect(z.left + 5, z.top + 5, z.right - 5, z.bottom - 5, kMark);
  // Leaving here also keeps the division by the label's length below from dividing by zero.
  if (label.empty()) return;
  // Takes 7 pixels off each side: 5 for the frame and 2 for air.
  const int width = z.right - z.left - 14, height = z.bottom - z.top - 14;
  // A character is reckoned as 6 by 7 pixels, and the scale is held between 1 and 3. "NEW CARD" on
  // a 110 by 54 button has 96 by 40 to fill: 96 / 48 gives 2 and 40 / 7 gives 5, so the scale is
  // 2. A label too long for its button is still drawn at 1 and may run past the frame.
  const int scale = std::max(1, std::min({3, width / (6 * static_cast<int>(label.size())), height / 7}));
  draw_label(picture, label, (z.left + z.right) / 2 + scale / 2, (z.top + z.bottom - 7 * scale) / 2, scale,
             kLabel);
}

// A black-edged box whose inside holds `inside`.
void Box(IndexedPicture& picture, int left, int top, int right, int bottom, std::uint8_t inside) {
  // The second fill is inset by 2 pixels, which sets the width of the black edge.
  picture.fill_rect(left, top, right, bottom, kBlack);
  picture.fill_rect(left + 2, top + 2, right - 2, bottom - 2, inside);
}

// One frame of w x h pixels: a block of `colour` with a transparent hole, so that what lies under shows.
Bytes Block(int w, int h, std::uint8_t colour) {
  std::vector<std::uint8_t> top_down(static_cast<std::size_t>(w) * h, colour);
  // The hole is the middle third each way, in whole-number division. A block of 180 by 235 has it
  // in columns 60 to 119 and rows 78 to 155.
  for (int y = h / 3; y < 2 * h / 3; ++y)
    for (int x = w / 3; x < 2 * w / 3; ++x) top_down[static_cast<std::size_t>(y) * w + x] = 254;
  // The pixels are painted top row first and turned over by bottom_up, because frames are handed
  // to write_zav bottom row first.
  datakit::adv::ZavFrameSpec f;
  f.width = w;
  f.height = h;
  f.pixels = datakit::adv::bottom_up(top_down, w, h);
  return datakit::adv::write_zav({f});
}

// A short clip that leaves nothing behind: a ring that shows for one frame and goes.
Bytes Blip(std::uint8_t colour) {
  std::vector<datakit::adv::ZavFrameSpec> frames;
  // Frame 0 carries the mark and frame 1 is 254 throughout, so the clip ends on an empty picture.
  for (int i = 0; i < 2; ++i) {
    datakit::adv::ZavFrameSpec f;
    f.width = 16;
    f.height = 16;
    std::vector<std::uint8_t> top_down(256, 254);
    // The test measures distance as steps across plus steps down from (8, 8), which gives a
    // diamond reaching from column 2 to column 14 in its middle row.
    if (i == 0)
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          if (std::abs(x - 8) + std::abs(y - 8) < 7) top_down[static_cast<std::size_t>(y) * 16 + x] = colour;
    f.pixels = datakit::adv::bottom_up(top_down, 16, 16);
    frames.push_back(std::move(f));
  }
  return datakit::adv::write_zav(frames);
}

// Everything WriteScene needs for one scene. `number` picks the folder and the record's path,
// `zones` become the mask picture, and `clips` go into the record in the order they stand here.
struct SceneFiles {
  int number;
  IndexedPicture background;
  std::vector<ZoneRect> zones;
  std::vector<ClipSpec> clips;
};

bool WriteScene(const std::filesystem::path& disc, const SceneFiles& scene, std::string& error) {
  const std::string folder = datakit::adv::scene_folder(scene.number);
  // Drops the folder name's first three letters, so a folder called tsl070 gives scrn070.pcx and
  // mask070.pcx.
  const std::string suffix = folder.substr(3);
  datakit::adv::SceneRecordWriter writer;
  // The record refers to the two pictures by name, so these names must stay the same as the ones
  // written below.
  writer.background("scrn" + suffix + ".pcx").mask("mask" + suffix + ".pcx");
  for (const ClipSpec& clip : scene.clips) writer.clip(clip);
  return Write(disc / datakit::adv::scene_record_path(scene.number), writer.end().bytes(), error) &&
         Write(disc / folder / ("scrn" + suffix + ".pcx"), datakit::adv::write_pcx(scene.background),
               error) &&
         Write(disc / folder / ("mask" + suffix + ".pcx"),
               datakit::adv::write_pcx(datakit::adv::zone_mask(scene.zones)), error);
}

// Narrows the numbers to the record's 16-bit fields, so they must fit there. Fields not named here
// keep their defaults; WriteStamps fills in two more afterwards.
ClipSpec Record(int slot, const std::string& name, int x, int y, int draw_state = 0) {
  return {.slot = static_cast<std::int16_t>(slot),
          .name = name,
          .x = static_cast<std::int16_t>(x),
          .y = static_cast<std::int16_t>(y),
          .draw_state = static_cast<std::int16_t>(draw_state)};
}

// Builds a zone twice `half_w` wide and twice `half_h` high with `p` in its middle, so a script
// that clicks the same constant lands well inside it. The zone number is cut to 8 bits and has to
// stay within 0 to 255.
ZoneRect Around(plat::Point p, int half_w, int half_h, int zone) {
  return {p.x - half_w, p.y - half_h, p.x + half_w, p.y + half_h, static_cast<std::uint8_t>(zone)};
}

// The post office, a location: the desk leads to the postcard.
bool WritePostOffice(const std::filesystem::path& disc, std::string& error) {
  // The desk's zone takes its number from kPostcardScene, the scene it leads to, so the two cannot
  // drift apart.
  SceneFiles scene{kPostOfficeScene, Backdrop(kPostOfficeScene), {}, {}};
  scene.zones = {Around(kPostOfficeDeskPoint, 90, 60, kPostcardScene),
                 Around(kPostOfficeStreetPoint, 70, 60, 5), Around(kPostOfficeMenuPoint, 70, 25, 38)};
  const char* labels[] = {"POSTCARD", "STREET", "MENU"};
  // Labels are matched to zones by position. A zone added above needs a label in the same place,
  // or this reads past the end of `labels`.
  for (std::size_t i = 0; i < scene.zones.size(); ++i) Button(scene.background, scene.zones[i], labels[i]);
  // Both slots name one clip file, so it is written just once. Its folder below is spelled out and
  // would not follow a change of kPostOfficeScene.
  scene.clips = {Record(132, "hello.zav", 300, 400), Record(241, "hello.zav", 300, 400)};
  return WriteScene(disc, scene, error) && Write(disc / "tsl210" / "hello.zav", Blip(kButton), error);
}

// The stamp sheet: fifteen small stamps in a grid and the large one, on 0 (transparent).
IndexedPicture StampSheet() {
  // WritePostcard uses this sheet three times: for the small stamps it paints on the scene, for
  // the large stamp's clip, and as the file tempplat.pcx.
  IndexedPicture sheet(640, 480, 0);
  sheet.palette = datakit::adv::ramp_palette(kPostcardScene);
  for (int n = 0; n < 15; ++n) {
    // Five to a row, one every 52 columns and 38 rows, starting at (1, 1). Stamp 7 is in column 2
    // of row 1, so its corner is at (105, 39).
    const int x = 1 + 52 * (n % 5), y = 1 + 38 * (n / 5);
    // Stamp n has its body in index 100 + n and its centre in 130 + n, so no two stamps share an
    // index. With the large stamp's 120 and 121 they all stay below 150, where the card's own
    // colours begin.
    sheet.fill_rect(x, y, x + 48, y + 37, static_cast<std::uint8_t>(100 + n));
    sheet.fill_rect(x + 12, y + 10, x + 36, y + 27, static_cast<std::uint8_t>(130 + n));
  }
  sheet.fill_rect(293, 4, 293 + 88, 4 + 121, 120);
  sheet.fill_rect(303, 14, 293 + 78, 4 + 111, 121);
  return sheet;
}

// The card's picture on its left half: a sky, a sun, a hill and the sea.
constexpr std::uint8_t kSky = 150, kSun = 151, kHill = 152, kSea = 153;
// The card's place on the screen. The same numbers stand again in WritePostcard, in zone 112 and
// in the record of card.zav, and must be changed together.
constexpr plat::Rect kCardRect{31, 39, 579, 329};
constexpr plat::Rect kCardPicture{40, 50, 290, 320};

// The whole card face as a fresh card shows it: white paper with its frame, the picture, the line between
// the picture and the writing, and the stamp corner. Drawn into the scene's picture and as the card's clip.
IndexedPicture CardFace() {
  // The picture is only as large as the card, so its (0, 0) is the card's corner and not the
  // screen's.
  IndexedPicture face(kCardRect.width(), kCardRect.height(), kCardPaper);
  // Turns a screen position into one on the card: (300, 50) becomes (269, 11).
  const auto rel = [](int x, int y) { return plat::Point{x - kCardRect.left, y - kCardRect.top}; };
  const plat::Point pic = rel(kCardPicture.left, kCardPicture.top);
  const int w = kCardPicture.width(), h = kCardPicture.height();
  face.fill_rect(pic.x, pic.y, pic.x + w, pic.y + h, kSky);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The sun is a disc of radius 30 about (180, 60) in the picture, tested on squared distances
      // so that no root is needed.
      const int sx = x - 180, sy = y - 60;
      if (sx * sx + sy * sy <= 30 * 30) face.at(pic.x + x, pic.y + y) = kSun;
      // The hill's outline is a parabola with its top at row 150 in column 80. At column 0 it has
      // fallen to row 203 (6400 / 120 is 53), and at column 200 to row 270, the picture's bottom
      // edge.
      const int hill = 150 + (x - 80) * (x - 80) / 120;
      if (y >= hill) face.at(pic.x + x, pic.y + y) = kHill;
      // Comes after the hill, so the sea covers the hill's foot from row 220 down.
      if (y >= 220) face.at(pic.x + x, pic.y + y) = kSea;
    }
  const plat::Point line = rel(300, 50);
  face.fill_rect(line.x, line.y, line.x + 2, line.y + 270, kMark);
  // The corner is 88 by 121, the size of the large stamp, and only its top and bottom edges are
  // ruled.
  const plat::Point corner = rel(483, 41);
  face.fill_rect(corner.x, corner.y, corner.x + 88, corner.y + 2, kMark);
  face.fill_rect(corner.x, corner.y + 119, corner.x + 88, corner.y + 121, kMark);
  // The frame last, over everything.
  face.fill_rect(0, 0, face.width, 3, kMark);
  face.fill_rect(0, face.height - 3, face.width, face.height, kMark);
  face.fill_rect(0, 0, 3, face.height, kMark);
  face.fill_rect(face.width - 3, 0, face.width, face.height, kMark);
  return face;
}

// Copies each pixel as it is, with no index treated as see-through and no clipping, so the whole
// part has to fit inside the picture at `at`.
void DrawAt(IndexedPicture& picture, const IndexedPicture& part, plat::Point at) {
  for (int y = 0; y < part.height; ++y)
    for (int x = 0; x < part.width; ++x) picture.at(at.x + x, at.y + y) = part.at(x, y);
}

bool WritePostcard(const std::filesystem::path& disc, std::string& error) {
  SceneFiles scene{kPostcardScene, Backdrop(kPostcardScene), {}, {}};
  IndexedPicture& back = scene.background;
  back.palette[kCardPaper] = {255, 255, 255};
  back.palette[kSky] = {150, 205, 245};
  back.palette[kSun] = {250, 215, 40};
  back.palette[kHill] = {70, 170, 70};
  back.palette[kSea] = {30, 90, 190};
  // The card as a fresh one: its lines are restored from this picture while the child types.
  const IndexedPicture face = CardFace();
  // The same face is written as card.zav further down, at the same position, so that playing the
  // clip over the scene changes nothing on an untouched card.
  DrawAt(back, face, {kCardRect.left, kCardRect.top});
  // The stamps to take, drawn as they print.
  const IndexedPicture sheet = StampSheet();
  // Copies the small stamps from the sheet with the sheet's own spacing. Going back 24 and 18 from
  // kFirstStampPoint, half a stamp's 48 by 37, puts that point in the middle of stamp 0. Stamp n
  // answers to zone 96 + n, up to 110.
  for (int n = 0; n < 15; ++n) {
    const int sx = 1 + 52 * (n % 5), sy = 1 + 38 * (n / 5);
    const int px = kFirstStampPoint.x - 24 + 52 * (n % 5), py = kFirstStampPoint.y - 18 + 38 * (n / 5);
    for (int y = 0; y < 37; ++y)
      for (int x = 0; x < 48; ++x) back.at(px + x, py + y) = sheet.at(sx + x, sy + y);
    scene.zones.push_back({px, py, px + 48, py + 37, static_cast<std::uint8_t>(96 + n)});
  }
  // The copied stamps carry the sheet's indexes, so entries 100 to 149 must come from its palette
  // too. The range stops short of 150 to leave the sky, sun, hill and sea set above as they are.
  for (std::size_t i = 100; i < 150; ++i) back.palette[i] = sheet.palette[i];
  // The large stamp's zone is 88 by 121, the size and position of bigstamp.zav as recorded below.
  scene.zones.push_back({540, 345, 628, 466, 111});
  scene.zones.push_back({31, 39, 579, 329, 112});
  scene.zones.push_back({483, 43, 571, 158, 115});
  // One zone for each writing line, 40 rows high from 15 above its point. The first two end at
  // column 480, short of the stamp corner that starts at 483; the others run to the card's right
  // edge.
  for (std::size_t i = 0; i < kCardLinePoints.size(); ++i) {
    const int y = kCardLinePoints[i].y - 15;
    scene.zones.push_back({310, y, i < 2 ? 480 : 579, y + 40, static_cast<std::uint8_t>(116 + i)});
  }
  const std::pair<ZoneRect, const char*> buttons[] = {{Around(kFreshCardPoint, 55, 27, 113), "NEW CARD"},
                                                      {Around(kPrintCardPoint, 55, 27, 114), "PRINT"},
                                                      {Around(kPostcardBackPoint, 55, 27, 55), "BACK"}};
  for (const auto& [z, label] : buttons) {
    Button(back, z, label);
    scene.zones.push_back(z);
  }
  scene.clips = {Record(121, "card.zav", 31, 39, 2), Record(136, "bigstamp.zav", 540, 345, 2),
                 Record(199, "hello.zav", 300, 400), Record(130, "hello.zav", 300, 400),
                 Record(131, "hello.zav", 300, 400)};
  // The card face covers the whole card, so that a fresh card clears its text and stamps.
  datakit::adv::ZavFrameSpec card;
  card.width = face.width;
  card.height = face.height;
  card.pixels = datakit::adv::bottom_up(face.pixels, face.width, face.height);
  // The large stamp at rest, as the sheet shows it.
  std::vector<std::uint8_t> big(88 * 121, 254);
  // Cuts the large stamp out of the sheet at (293, 4), where StampSheet put it; a move there has
  // to be followed here.
  for (int y = 0; y < 121; ++y)
    for (int x = 0; x < 88; ++x) big[static_cast<std::size_t>(y) * 88 + x] = sheet.at(293 + x, 4 + y);
  datakit::adv::ZavFrameSpec rest;
  rest.width = 88;
  rest.height = 121;
  rest.pixels = datakit::adv::bottom_up(big, 88, 121);
  const std::filesystem::path folder = disc / "tsl140";
  bool ok = WriteScene(disc, scene, error) &&
            Write(folder / "card.zav", datakit::adv::write_zav({card}), error) &&
            Write(folder / "bigstamp.zav", datakit::adv::write_zav({rest}), error) &&
            Write(folder / "hello.zav", Blip(kButton), error) &&
            Write(folder / "tempplat.pcx", datakit::adv::write_pcx(sheet), error);
  // The card's picture by the place it is written from: the post office's two show an evening sky and a
  // night sky; a fresh card is the day's.
  const plat::Rgb skies[] = {{240, 150, 90}, {40, 50, 110}};
  // Each variant is a copy of the finished background whose sky pixels move to an index of their
  // own: 162 in scrn142.pcx and 163 in scrn143.pcx. Sun, hill and sea have other indexes and stay
  // put. Recolouring kSky itself would not leave the three skies with separate entries.
  for (int n : {2, 3}) {
    IndexedPicture variant = back;
    variant.palette[kSky + 10 + n] = skies[n - 2];
    for (int y = kCardPicture.top; y < kCardPicture.bottom; ++y)
      for (int x = kCardPicture.left; x < kCardPicture.right; ++x)
        if (variant.at(x, y) == kSky) variant.at(x, y) = static_cast<std::uint8_t>(kSky + 10 + n);
    ok = ok &&
         Write(folder / ("scrn14" + std::to_string(n) + ".pcx"), datakit::adv::write_pcx(variant), error);
  }
  return ok;
}

bool WriteStamps(const std::filesystem::path& disc, std::string& error) {
  SceneFiles scene{kStampsScene, Backdrop(kStampsScene), {}, {}};
  IndexedPicture& back = scene.background;
  back.fill_rect(0, 0, 300, 200, 230);  // the album page
  back.palette[230] = {240, 240, 225};
  // Stamp i uses three related numbers: zone 96 + i where it lies at first, zone 196 + i for its
  // target in the album, and slot 96 + i for its clip. The cheer clip has slot 128 + i.
  for (int i = 0; i < 5; ++i) {
    const plat::Point t = kStampTargets[static_cast<std::size_t>(i)];
    back.fill_rect(t.x, t.y, t.x + kStampWidth, t.y + kStampHeight, kMark);
    back.fill_rect(t.x + 2, t.y + 2, t.x + kStampWidth - 2, t.y + kStampHeight - 2, 230);
    scene.zones.push_back(
        {t.x, t.y, t.x + kStampWidth, t.y + kStampHeight, static_cast<std::uint8_t>(196 + i)});
    const plat::Point p = kStampPlaces[static_cast<std::size_t>(i)];
    scene.zones.push_back(
        {p.x, p.y, p.x + kStampWidth, p.y + kStampHeight, static_cast<std::uint8_t>(96 + i)});
    ClipSpec stamp = Record(96 + i, "stamp" + std::to_string(i) + ".zav", p.x, p.y, 2);
    // The stamp's size goes into its record here, the width in next_zone and the height in
    // drag_height. They are the same numbers its clip is made with below.
    stamp.next_zone = kStampWidth;
    stamp.drag_height = kStampHeight;
    scene.clips.push_back(stamp);
    scene.clips.push_back(Record(128 + i, "cheer.zav", 300, 400));
  }
  scene.clips.push_back(Record(133, "no.zav", 300, 400));
  scene.clips.push_back(Record(135, "no.zav", 300, 400));
  const ZoneRect back_zone = Around(kStampsBackPoint, 35, 25, 55);
  Button(back, back_zone, "BACK");
  scene.zones.push_back(back_zone);
  const std::filesystem::path folder = disc / "tsl070";
  // The extra mask msrn070a.pcx holds the BACK zone alone, with neither stamps nor targets in it.
  bool ok = WriteScene(disc, scene, error) && Write(folder / "cheer.zav", Blip(kButton), error) &&
            Write(folder / "no.zav", Blip(kMark), error) &&
            Write(folder / "msrn070a.pcx",
                  datakit::adv::write_pcx(datakit::adv::zone_mask(std::vector{back_zone})), error);
  // Stamp i is drawn in index 100 + 20i, so 100, 120, 140, 160 and 180. The finished album below
  // fills the targets with the same indexes.
  for (int i = 0; i < 5; ++i)
    ok = ok && Write(folder / ("stamp" + std::to_string(i) + ".zav"),
                     Block(kStampWidth, kStampHeight, static_cast<std::uint8_t>(100 + 20 * i)), error);
  // The finished album, with and without the second item.
  IndexedPicture done = back;
  for (int i = 0; i < 5; ++i) {
    const plat::Point t = kStampTargets[static_cast<std::size_t>(i)];
    done.fill_rect(t.x, t.y, t.x + kStampWidth, t.y + kStampHeight, static_cast<std::uint8_t>(100 + 20 * i));
  }
  // Clears the area the loose stamps were taken from, from the first stamp's corner to (560, 280),
  // back to the bare desk.
  done.fill_rect(kStampPlaces[0].x, kStampPlaces[0].y, 560, 280, kDesk);
  ok = ok && Write(folder / "scrn070b.pcx", datakit::adv::write_pcx(done), error);
  // The picture without this square has already been written as scrn070b.pcx. Drawing the square
  // before that write would put it in both files.
  done.fill_rect(400, 300, 440, 340, kButton);
  return ok && Write(folder / "scrn070a.pcx", datakit::adv::write_pcx(done), error);
}

// The flag sheet: flag f of each map at its cell, in its country's colour with a stripe per map.
IndexedPicture FlagSheet(const IndexedPicture& palette_from) {
  IndexedPicture sheet(640, 480, 1);
  sheet.palette = palette_from.palette;
  // Cells are 49 by 39, six flags to a row, so 19 flags take four rows. Map 1 starts 294 columns
  // to the right, six cells, and map 2 another 156 rows down, four cells. Flag 8 of map 2 is in
  // column 2 of row 1, at (393, 196).
  for (int f = 0; f < 19; ++f) {
    for (int mode = 0; mode < 3; ++mode) {
      const int x = (f % 6) * 49 + 1 + (mode > 0 ? 294 : 0);
      const int y = (f / 6) * 39 + 1 + (mode == 2 ? 156 : 0);
      sheet.fill_rect(x, y, x + 48, y + 38, static_cast<std::uint8_t>(kFlagColour + f));
      // The stripe is 6 rows high and sits 4 rows lower on each map. WriteFlags repeats these
      // offsets on its three buttons, so both places must change together.
      sheet.fill_rect(x, y + 12 + 4 * mode, x + 48, y + 18 + 4 * mode, kWhite);
      sheet.at(x + 47, y + 37) = 1;  // one see-through corner
    }
  }
  return sheet;
}

}  // namespace

// Four countries to a row, 100 columns and 72 rows apart; flag 18 is in column 2 of row 4, at
// (265, 380). WriteFlags draws a box of 90 by 64 about this point and FlagsTour clicks it, so the
// picture and the script agree. The fourth column ends at 410, clear of the flag places that start
// at 451.
plat::Point country_point(int flag) {
  return {20 + (flag % 4) * 100 + 45, 60 + (flag / 4) * 72 + 32};
}

// The swatches are 28 columns apart and drawn 24 wide, which leaves 4 between them. Swatch 6 is
// centred on column 470.
plat::Point base_colour_point(int i) {
  return {290 + 28 * i + 12, 440};
}

namespace {

bool WriteFlags(const std::filesystem::path& disc, std::string& error) {
  // Two scenes are written here: first the choice of the three games, then the map they are played
  // on.
  SceneFiles choice{kFlagChoiceScene, Backdrop(kFlagChoiceScene), {}, {}};
  // Each game's button names it and shows a flag as that game's sheet draws it (its stripe lower each time).
  choice.background.palette[kFlagColour] = {200, 40, 40};
  choice.background.palette[kWhite] = {255, 255, 255};
  for (int m = 0; m < 3; ++m) {
    // The three games answer to zones 96, 97 and 99; 98 is skipped.
    const ZoneRect z = Around(kFlagModePoints[m], 60, 60, m == 0 ? 96 : m == 1 ? 97 : 99);
    IndexedPicture& back = choice.background;
    Button(back, z);
    // The label sits near the top so that the flag has room below it. The extra pixel is the same
    // half-scale shift that Button gives a label at scale 2.
    draw_label(back, "FLAGS " + std::to_string(m + 1), kFlagModePoints[m].x + 1, z.top + 14, 2, kLabel);
    const int x = kFlagModePoints[m].x - 24, y = kFlagModePoints[m].y;
    back.fill_rect(x, y, x + 48, y + 38, kFlagColour);
    back.fill_rect(x, y + 12 + 4 * m, x + 48, y + 18 + 4 * m, kWhite);
    choice.zones.push_back(z);
  }
  const ZoneRect choice_back = Around(kFlagChoiceBackPoint, 70, 25, 55);
  Button(choice.background, choice_back, "STREET");
  choice.zones.push_back(choice_back);
  if (!WriteScene(disc, choice, error)) return false;

  SceneFiles map{kFlagsScene, Backdrop(kFlagsScene), {}, {}};
  IndexedPicture& back = map.background;
  for (int f = 0; f < 19; ++f) {
    // Gives each country a colour of its own: red climbs by 10, green falls by 11 and blue jumps
    // about. Country 3 gets (90, 207, 35). Red and green reach 240 and 42 at f = 18, so neither
    // leaves the 8-bit range.
    back.palette[static_cast<std::size_t>(kFlagColour + f)] = {static_cast<std::uint8_t>(60 + 10 * f),
                                                               static_cast<std::uint8_t>(240 - 11 * f),
                                                               static_cast<std::uint8_t>((f * 97) % 256)};
    const plat::Point c = country_point(f);
    Box(back, c.x - 45, c.y - 32, c.x + 45, c.y + 32, static_cast<std::uint8_t>(kFlagColour + f));
    map.zones.push_back(Around(c, 45, 32, 96 + f));
  }
  // The places of the column, each a region of its own for the deal to number.
  for (const plat::Point& p : kPlaces) map.zones.push_back({p.x + 2, p.y + 2, p.x + 40, p.y + 30, 250});
  const ZoneRect map_back = Around(kFlagsBackPoint, 70, 20, 37);
  Button(back, map_back, "BACK");
  map.zones.push_back(map_back);
  // The country's picture (command 30), praise, names, the end, and the scene's own spoken clips.
  map.clips.push_back(Record(158, "ffswed1.zav", 100, 100));
  // Slots 150 to 184 all play one clip except 158, which has its own record above; the two loops
  // stop and start around it.
  for (int slot = 150; slot <= 157; ++slot) map.clips.push_back(Record(slot, "say.zav", 300, 440));
  for (int slot = 159; slot <= 184; ++slot) map.clips.push_back(Record(slot, "say.zav", 300, 440));
  map.clips.push_back(Record(185, "done.zav", 300, 440));
  const std::filesystem::path folder = disc / "tsl330";
  // A copy of the finished map with a strip across its top 40 rows, so that scrn330a.pcx can be
  // told from the main background.
  IndexedPicture other = back;
  other.fill_rect(0, 0, 640, 40, kButton);
  bool ok =
      WriteScene(disc, map, error) && Write(folder / "scrn330a.pcx", datakit::adv::write_pcx(other), error) &&
      Write(folder / "grid.pcx", datakit::adv::write_pcx(FlagSheet(back)), error) &&
      Write(folder / "say.zav", Blip(kWhite), error) && Write(folder / "done.zav", Blip(kButton), error);
  // Two clips for each name, 22 in all, among them the ffswed1.zav that slot 158 names.
  const char* countries[] = {"swed", "irel", "holl", "brit", "belg", "germ",
                             "poln", "turk", "grec", "swis", "port"};
  for (const char* c : countries)
    for (int n = 1; n <= 2; ++n)
      ok = ok && Write(folder / ("ff" + std::string(c) + std::to_string(n) + ".zav"),
                       Block(180, 235, kButton), error);
  for (int n = 1; n <= 8; ++n)
    ok = ok && Write(folder / ("ff" + std::to_string(n) + ".zav"), Block(180, 235, kMark), error);
  for (int n = 58; n <= 69; ++n)
    for (const char* s : {"a", "b"})
      ok = ok && Write(folder / ("233_" + std::to_string(n) + s + ".zav"), Blip(kWhite), error);
  return ok;
}

// The decorating table's picture with its palette: the paper, the paints of the mixer and the base colours.
IndexedPicture TableBackdrop() {
  IndexedPicture back = Backdrop(kDecoratingScene);
  back.palette[200] = {245, 235, 210};  // the blank pages' paper and edges
  back.palette[201] = {150, 120, 90};
  // Multiplying by different odd numbers and wrapping at 256 scatters the colours, so that
  // neighbouring entries look unlike each other: entry 59 becomes (55, 91, 37).
  for (int i = 59; i <= 106; ++i)
    back.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>((i * 53) % 256),
                                                 static_cast<std::uint8_t>((i * 97) % 256),
                                                 static_cast<std::uint8_t>((i * 31) % 256)};
  const plat::Rgb base[] = {{220, 30, 30},  {240, 220, 40},  {30, 60, 220}, {40, 180, 60},
                            {240, 140, 30}, {255, 255, 255}, {120, 70, 30}};
  // Runs after the loop above, so a base colour wins wherever its index falls between 59 and 106.
  for (int i = 0; i < 7; ++i)
    back.palette[static_cast<std::size_t>(kBaseColourIndices[static_cast<std::size_t>(i)])] = base[i];
  return back;
}

bool WriteScrapbook(const std::filesystem::path& disc, std::string& error) {
  SceneFiles viewer{kScrapbookScene, Backdrop(kScrapbookScene), {}, {}};
  IndexedPicture& book = viewer.background;
  // The pages show in the book as on the table: the two scenes share one palette.
  book.palette = TableBackdrop().palette;
  book.fill_rect(120, 140, 600, 290, kMark);
  // The two pages, each 200 by 115, are zones 99 and 98; on the table one page fills 600 by 350.
  viewer.zones = {{130, 158, 330, 273, 99}, {324, 148, 524, 263, 98}};
  // The way out (zone 55) leads back to the last place visited, wherever that was, as BACK does in every
  // other scene; leafing back a spread is PREV, so that no two buttons share a word.
  const std::pair<ZoneRect, const char*> buttons[] = {{Around(kNextSpreadPoint, 40, 40, 96), "NEXT"},
                                                      {Around(kPreviousSpreadPoint, 40, 40, 97), "PREV"},
                                                      {Around(kScrapbookMenuPoint, 70, 25, 38), "MENU"},
                                                      {Around(kScrapbookBackPoint, 70, 25, 55), "BACK"}};
  for (const auto& [z, label] : buttons) {
    Button(book, z, label);
    viewer.zones.push_back(z);
  }
  bool ok = WriteScene(disc, viewer, error);
  // The page clips grow by 12 columns each, from 24 to 72, so one page can be told from another by
  // width alone.
  for (int b = 0; b < 5; ++b)
    ok = ok && Write(disc / "tsl350" / ("page" + std::to_string(b) + ".zav"), Block(24 + 12 * b, 12, kButton),
                     error);

  SceneFiles table{kDecoratingScene, TableBackdrop(), {}, {}};
  IndexedPicture& back = table.background;
  back.fill_rect(10, 4, 626, 370, kMark);  // the frame round the page
  // The page's zone lies 8 pixels inside the frame on each side.
  table.zones.push_back({18, 12, 618, 362, 112});
  for (const plat::Point& p : kPotPoints) {
    Box(back, p.x - 13, p.y - 13, p.x + 13, p.y + 13, kSpot);
    // The distance from the array's start gives the pot's number, which works only because `p` is
    // a reference into kPotPoints; a copy would have an unrelated address. Pots count up from 99
    // and the base colours from 105, so there is room for six.
    table.zones.push_back(Around(p, 13, 13, 99 + static_cast<int>(&p - kPotPoints.data())));
  }
  for (const plat::Point& p : {plat::Point{486, 386}, plat::Point{52, 404}, plat::Point{85, 435}})
    Box(back, p.x - 14, p.y - 9, p.x + 14, p.y + 9, kSpot);
  const std::uint8_t tools[] = {96, 97, 98};
  const plat::Point tool_points[] = {kBrushPoint, kWhiteFillPoint, kColourFillPoint};
  for (int t = 0; t < 3; ++t) {
    const ZoneRect z = Around(tool_points[t], 25, 20, tools[t]);
    Button(back, z);
    // The swatch tells the tools apart: it is 10, 7 and 4 rows high in turn, and the white fill's
    // is in kSpot.
    back.fill_rect(tool_points[t].x - 5, tool_points[t].y - 5 + 3 * t, tool_points[t].x + 5,
                   tool_points[t].y + 5, t == 1 ? kSpot : 147);
    table.zones.push_back(z);
  }
  for (int i = 0; i < 7; ++i) {
    const plat::Point p = base_colour_point(i);
    Box(back, p.x - 12, p.y - 20, p.x + 12, p.y + 20,
        static_cast<std::uint8_t>(kBaseColourIndices[static_cast<std::size_t>(i)]));
    // The seven base colours take zones 105 to 111. An eighth would run into 112, the page itself.
    table.zones.push_back(Around(p, 12, 20, 105 + i));
  }
  for (const auto& [z, label] : {std::pair{Around(kPrintPagePoint, 50, 25, 113), "PRINT"},
                                 std::pair{Around(kToScrapbookPoint, 50, 25, 35), "BOOK"}}) {
    Button(back, z, label);
    table.zones.push_back(z);
  }
  return ok && WriteScene(disc, table, error);
}

// A one-frame clip of a framed sign that says what is going on.
Bytes Sign(int w, int h, std::string_view label) {
  IndexedPicture sign(w, h);
  // The sign is one Button over the whole picture; its zone number 0 goes unused. "PRINTING" on
  // 110 by 40 comes out at scale 2.
  Button(sign, {0, 0, w, h, 0}, label);
  datakit::adv::ZavFrameSpec f;
  f.width = w;
  f.height = h;
  f.pixels = datakit::adv::bottom_up(sign.pixels, w, h);
  return datakit::adv::write_zav({f});
}

// The shared short clips: tools, wrong answers, the print wait and the guide's word after the stamps.
bool WriteSharedClips(const std::filesystem::path& disc, std::string& error) {
  const std::filesystem::path folder = disc / "tsl400";
  bool ok = Write(folder / "printwt.zav", Sign(110, 40, "PRINTING"), error) &&
            Write(folder / "399_80c.zav", Blip(kButton), error);
  for (int n = 1; n <= 3; ++n) {
    ok = ok && Write(folder / ("stmp" + std::to_string(n) + ".zav"), Blip(kMark), error) &&
         Write(folder / ("neg" + std::to_string(n) + ".zav"), Blip(kMark), error);
  }
  return ok;
}

}  // namespace

// No step reads what another wrote, so their order is free. After a failure the later ones are
// skipped, and what was already written stays on the disc.
bool write_creative_scenes(const std::filesystem::path& disc, std::string& error) {
  return WritePostOffice(disc, error) && WritePostcard(disc, error) && WriteStamps(disc, error) &&
         WriteFlags(disc, error) && WriteScrapbook(disc, error) && WriteSharedClips(disc, error);
}

namespace {

// A harness script written line by line at growing virtual times.
class Tour {
 public:
  // The next line `after` milliseconds after the last.
  Tour& at(std::uint32_t after, const std::string& line) {
    // Delays are added to a running total and lines carry the total, so a step put in the middle
    // moves all that follow it.
    time_ += after;
    text_ += std::to_string(time_) + " " + line + "\n";
    return *this;
  }
  Tour& note(const std::string& comment) {
    // Takes no time: the clock stands still for a comment line.
    text_ += "# " + comment + "\n";
    return *this;
  }
  Tour& click(std::uint32_t after, plat::Point p) {
    // The pointer is moved there first and the click follows 10 ms later, so a click costs 10 ms
    // more than its `after`.
    at(after, "move " + std::to_string(p.x) + " " + std::to_string(p.y));
    return at(10, "click " + std::to_string(p.x) + " " + std::to_string(p.y));
  }
  Tour& move(std::uint32_t after, plat::Point p) {
    return at(after, "move " + std::to_string(p.x) + " " + std::to_string(p.y));
  }
  const std::string& text() const { return text_; }

 private:
  std::uint32_t time_ = 0;
  std::string text_;
};

// kSceneChange leaves time for another scene to come up before the next input; kStep is the pause
// between actions within one scene.
constexpr std::uint32_t kSceneChange = 3000;
constexpr std::uint32_t kStep = 1000;
// These positions are written out here, so they have to be kept in step with the pictures of the
// street and the menu.
constexpr plat::Point kStreetMenuPoint{545, 327};
constexpr plat::Point kMenuNewPoint{320, 130};
constexpr plat::Point kMenuSavePoint{178, 435};

// From the title to the street: Enter on the title, a name on its card, a new game through its movie.
Tour Opening(const std::string& game) {
  Tour tour;
  tour.note("The " + game + " walk-through: the title, a name, a new game, the street.");
  // The times add up to 3100, 6100 and 9100 for these three lines, then 12100 and 12110 for the
  // click's move and press, and 26110 for the screenshot, after the long wait for the movie.
  tour.at(3100, "char 13").at(3000, "text \"ab\"").at(3000, "char 13");
  tour.click(3000, kMenuNewPoint).at(14000, "screenshot street");
  return tour;
}

// From a location with a menu button: the menu, a save, goodbye.
void Closing(Tour& tour, plat::Point menu_button) {
  tour.note("Saved from the menu; goodbye ends the program.");
  // Both clicks wait for a scene change: the first because the callers have just left another
  // scene, the second because the menu has to open.
  tour.click(kSceneChange, menu_button).click(kSceneChange, kMenuSavePoint);
}

std::string ScrapbookTour() {
  Tour tour = Opening("scrapbook");
  tour.click(kStep, kStreetMenuPoint).click(kSceneChange, kMenuScrapbookPoint);
  tour.note("The scrapbook: the next spread, then its right page on the table.");
  tour.click(kSceneChange, kNextSpreadPoint)
      .click(kStep, kRightPagePoint)
      .at(kSceneChange, "screenshot table");
  tour.note("A brush stroke across the page's outline.");
  // The points lie on one straight line, and the button is let go at the last of them, so the
  // stroke ends where the pointer stands.
  tour.at(kStep, "move 250 175").at(10, "press 250 175").move(300, {300, 200}).move(300, {400, 250});
  tour.at(300, "release 400 250");
  tour.note("Yellow poured into a pot of red mixes orange; the colour fill fills the box.");
  // A colour is clicked first and then the pot it goes into. Both go into pot 0, red before
  // yellow.
  tour.click(kStep, base_colour_point(0)).click(kStep, kPotPoints[0]);
  tour.click(kStep, base_colour_point(1)).click(kStep, kPotPoints[0]);
  tour.click(kStep, kColourFillPoint).click(kStep, {400, 200});
  tour.click(kStep, kWhiteFillPoint).click(kStep, {100, 330}).click(kStep, kPotPoints[0]);
  tour.at(kStep, "screenshot decorated").click(kStep, kPrintPagePoint);
  tour.note("Back to the scrapbook, which writes the page, then to the menu.");
  tour.click(kSceneChange, kToScrapbookPoint).at(kSceneChange, "screenshot scrapbook");
  // Does not use Closing, since the scrapbook is already up by the screenshot and a short pause is
  // enough before its menu button.
  tour.click(kStep, kScrapbookMenuPoint).click(kSceneChange, kMenuSavePoint);
  return tour.text();
}

std::string FlagsTour() {
  Tour tour = Opening("flags");
  tour.click(kStep, kStreetFlagsPoint)
      .click(kSceneChange, kFlagModePoints[0])
      .at(kSceneChange, "screenshot flags");
  tour.note("Each place's flag is tried on every country in turn: a wrong one says so and keeps it in hand.");
  // The script is fixed text and cannot know which flag lies where, so it tries all 19 countries
  // for each of the 19 places. One place takes 610 + 19 x 410 = 8400 ms, and the whole map 159600
  // ms.
  for (const plat::Point& place : kPlaces) {
    tour.click(600, {place.x + 20, place.y + 16});
    for (int f = 0; f < 19; ++f) tour.click(400, country_point(f));
  }
  // Two ways back are needed, from the map to the choice of games and from there to the street,
  // before the street's menu button can be clicked.
  tour.at(kStep, "screenshot placed")
      .click(kSceneChange, kFlagsBackPoint)
      .click(kSceneChange, kFlagChoiceBackPoint);
  Closing(tour, kStreetMenuPoint);
  return tour.text();
}

std::string StampsTour() {
  Tour tour = Opening("stamps");
  tour.click(kStep, kStreetStampsPoint);
  tour.note("Each stamp is picked up, carried to its place and put down there.");
  for (std::size_t i = 0; i < kStampPlaces.size(); ++i) {
    const plat::Point from = kStampPlaces[i], to = kStampTargets[i];
    // The first stamp waits for the scene to open; later ones wait 2000 ms after the last stamp
    // was put down.
    tour.click(i == 0 ? kSceneChange : 2000, {from.x + 20, from.y + 15});
    // The stamp is let go at the same offset from its target's corner, (20, 15), as it was picked
    // up from its own.
    tour.move(300, {to.x + 10, to.y + 10}).click(300, {to.x + 20, to.y + 15});
  }
  tour.at(2000, "screenshot album").click(kSceneChange, kStampsBackPoint);
  Closing(tour, kStreetMenuPoint);
  return tour.text();
}

std::string PostcardTour() {
  Tour tour = Opening("postcard");
  tour.click(kStep, kStreetPostOfficePoint).click(kSceneChange, kPostOfficeDeskPoint);
  tour.note("Two lines of text, two rubber stamps, the large stamp in its corner, and a print.");
  // Waits 2000 ms longer than a plain scene change before typing starts. The texts are parted by
  // "char 13", the Enter key.
  tour.at(kSceneChange + 2000, "text \"Hello\"").at(kStep, "char 13").at(kStep, "text \"from\"");
  tour.at(kStep, "char 13").at(kStep, "text \"Vorrit!\"");
  // Takes the first small stamp and prints it twice, at kCardPoint and at (200, 260), without
  // going back to the sheet in between.
  tour.click(kStep, kFirstStampPoint).move(300, kCardPoint).click(300, kCardPoint);
  tour.move(300, {200, 260}).click(300, {200, 260});
  tour.click(kStep, kLargeStampPoint).move(300, kStampCornerPoint).click(300, kStampCornerPoint);
  tour.at(kStep, "screenshot card").click(kStep, kPrintCardPoint);
  tour.click(kSceneChange, kPostcardBackPoint);
  // BACK leads to the post office, so it is that scene's menu button which is clicked, not the
  // street's.
  Closing(tour, kPostOfficeMenuPoint);
  return tour.text();
}

}  // namespace

bool write_creative_tours(const std::filesystem::path& out, std::string& error) {
  // All four scripts are built in memory before the first is written. Each name serves as the
  // file's name under tours/ and is the one its builder passes to Opening.
  const std::pair<const char*, std::string> tours[] = {{"scrapbook", ScrapbookTour()},
                                                       {"flags", FlagsTour()},
                                                       {"stamps", StampsTour()},
                                                       {"postcard", PostcardTour()}};
  for (const auto& [name, text] : tours) {
    if (!Write(out / "tours" / (std::string(name) + ".script"), Bytes(text.begin(), text.end()), error))
      return false;
  }
  return true;
}

}  // namespace demo::vorrit
