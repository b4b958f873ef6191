#include "demo/vorrit/vorrit_demo_activities.h"

#include <algorithm>
#include <vector>

#include "datakit/adventure/cards_writer.h"
#include "datakit/adventure/zav_writer.h"
#include "datakit/adventure_pcx.h"
#include "datakit/adventure_scene_records.h"
#include "demo/vorrit/vorrit_demo_disc.h"
#include "demo/vorrit/vorrit_demo_shapes.h"
#include "platform/screen/display.h"

namespace demo::vorrit {

namespace {

using datakit::adv::ClipSpec;
using datakit::adv::IndexedPicture;
using datakit::adv::ZoneRect;

constexpr std::uint8_t kKey = 254;  // transparent in clips
constexpr std::uint8_t kButtonIndex = 40;
constexpr std::uint8_t kButtonInside = 41;
constexpr std::uint8_t kBackdrop = 20;
constexpr std::uint8_t kEdge = 0;           // black: the edges of shapes and outlines
constexpr int kIdleZone = 241;              // the zone a quiet spell dispatches in a place that takes hints
constexpr std::uint8_t kRugFaceIndex = 84;  // the ground of a rug turned face up
constexpr std::uint8_t kRugFringe = 86;     // the border of a rug lying face down
constexpr std::uint8_t kBagStrap = 87;
constexpr std::uint8_t kCardPaper = 89;
constexpr std::uint8_t kOutline = 152;  // the figure's outline in the dressing scene

// The colour and shape of each picture a child matches: card c of set k, rug pattern p, clothing piece i.
// The five cards of a set differ in both; the colour words of set 1 show their own colours.
int CardColour(int set, int card) {
  constexpr int kColourWords[5] = {0, 4, 3, 9, 14};  // red, blue, green, black, white
  return set == 1 ? kColourWords[card] : (3 * set + card) % 14;
}
Shape CardShape(int set, int card) {
  return static_cast<Shape>((set + 3 * card) % kShapeCount);
}
// Rug patterns 0 to 6 show one large shape, 7 to 13 two small ones of the same seven shapes.
Shape RugShape(int pattern) {
  return static_cast<Shape>(pattern % 7);
}
constexpr int kPieceColours[6] = {0, 2, 3, 4, 5, 1};
Shape PieceShape(int piece) {
  return static_cast<Shape>(piece);
}

Canvas Whole(std::vector<std::uint8_t>& pixels, int width) {
  return {pixels, width};
}

constexpr plat::Point kFigurePlaces[6] = {{325, 32},  {479, 32},  {326, 165},
                                          {485, 166}, {324, 315}, {486, 304}};
constexpr plat::Point kPilePlaces[6] = {{13, 60}, {150, 39}, {4, 196}, {154, 185}, {13, 325}, {148, 307}};
constexpr plat::Point kBagPlaces[10] = {{41, 134}, {148, 189}, {274, 161}, {388, 218}, {511, 160},
                                        {37, 299}, {138, 354}, {268, 310}, {384, 379}, {512, 311}};
constexpr plat::Point kCardRow[5] = {{54, 85}, {150, 81}, {262, 65}, {363, 68}, {499, 73}};
constexpr plat::Point kDecoratedPlaces[12] = {{217, 301}, {244, 341}, {201, 305}, {193, 288},
                                              {225, 278}, {235, 381}, {240, 329}, {239, 337},
                                              {241, 324}, {227, 290}, {231, 320}, {261, 319}};
constexpr int kPieceW = 100, kPieceH = 90;
constexpr int kBagW = 92, kBagH = 72;
constexpr int kRugW = 100, kRugH = 70;
constexpr int kPlateW = 80, kPlateH = 60;

constexpr std::array<std::array<DemoCard, 5>, 10> kWords = {{
    {{{"CAT", "CHAT", "GATO"},
      {"DOG", "CHIEN", "PERRO"},
      {"FISH", "POISSON", "PEZ"},
      {"BIRD", "OISEAU", "AVE"},
      {"HORSE", "CHEVAL", "CABALLO"}}},
    {{{"RED", "ROUGE", "ROJO"},
      {"BLUE", "BLEU", "AZUL"},
      {"GREEN", "VERT", "VERDE"},
      {"BLACK", "NOIR", "NEGRO"},
      {"WHITE", "BLANC", "BLANCO"}}},
    {{{"BREAD", "PAIN", "PAN"},
      {"MILK", "LAIT", "LECHE"},
      {"APPLE", "POMME", "MANZANA"},
      {"CHEESE", "FROMAGE", "QUESO"},
      {"EGG", "OEUF", "HUEVO"}}},
    {{{"HOUSE", "MAISON", "CASA"},
      {"DOOR", "PORTE", "PUERTA"},
      {"TABLE", "TABLE", "MESA"},
      {"CHAIR", "CHAISE", "SILLA"},
      {"BED", "LIT", "CAMA"}}},
    {{{"SUN", "SOLEIL", "SOL"},
      {"MOON", "LUNE", "LUNA"},
      {"STAR", "ETOILE", "ESTRELLA"},
      {"RAIN", "PLUIE", "LLUVIA"},
      {"SNOW", "NEIGE", "NIEVE"}}},
    {{{"HAND", "MAIN", "MANO"},
      {"FOOT", "PIED", "PIE"},
      {"HEAD", "TETE", "CABEZA"},
      {"NOSE", "NEZ", "NARIZ"},
      {"EYE", "OEIL", "OJO"}}},
    {{{"BOAT", "BATEAU", "BARCO"},
      {"TRAIN", "TRAIN", "TREN"},
      {"CAR", "VOITURE", "COCHE"},
      {"PLANE", "AVION", "AVION"},
      {"BIKE", "VELO", "BICI"}}},
    {{{"ONE", "UN", "UNO"},
      {"TWO", "DEUX", "DOS"},
      {"THREE", "TROIS", "TRES"},
      {"FOUR", "QUATRE", "CUATRO"},
      {"FIVE", "CINQ", "CINCO"}}},
    {{{"HAT", "CHAPEAU", "SOMBRERO"},
      {"SHOE", "CHAUSSURE", "ZAPATO"},
      {"COAT", "MANTEAU", "ABRIGO"},
      {"SOCK", "CHAUSSETTE", "CALCETIN"},
      {"DRESS", "ROBE", "VESTIDO"}}},
    {{{"TREE", "ARBRE", "ARBOL"},
      {"FLOWER", "FLEUR", "FLOR"},
      {"GRASS", "HERBE", "HIERBA"},
      {"LEAF", "FEUILLE", "HOJA"},
      {"ROCK", "ROCHER", "ROCA"}}},
}};

struct Button {
  ZoneRect zone;
  std::string label;
};

struct ActivityScene {
  int number;
  const char* title;
  std::vector<Button> buttons;  // drawn and in the mask
  std::vector<ZoneRect> zones;  // in the mask only
  std::vector<ClipSpec> records;
  std::vector<std::string> backgrounds;  // more than one when the scene picks its background
};

// A sprite of w x h in one colour, top-down rows; with `frame` only a border of that width is kept, the
// inside in `inside`.
std::vector<std::uint8_t> Box(int w, int h, std::uint8_t colour, int frame = 0, std::uint8_t inside = kKey) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h, colour);
  if (frame > 0)
    for (int y = frame; y < h - frame; ++y)
      for (int x = frame; x < w - frame; ++x) pixels[static_cast<std::size_t>(y) * w + x] = inside;
  return pixels;
}

datakit::adv::ZavFrameSpec Frame(int w, int h, std::vector<std::uint8_t> top_down) {
  datakit::adv::ZavFrameSpec f;
  f.width = w;
  f.height = h;
  f.pixels = datakit::adv::bottom_up(top_down, w, h);
  return f;
}

std::vector<std::uint8_t> BoxClip(int w, int h, std::uint8_t colour, int frames = 1) {
  std::vector<datakit::adv::ZavFrameSpec> specs;
  for (int i = 0; i < frames; ++i) specs.push_back(Frame(w, h, Box(w, h, colour, i % 2 ? 6 : 0, colour)));
  return datakit::adv::write_zav(specs);
}

// A suitcase opening (or closing): the shut case with its two straps, then the open case, a golden rim round
// its pale lining.
std::vector<std::uint8_t> BagClip(bool opening) {
  std::vector<std::uint8_t> shut_pixels = Box(kBagW, kBagH, kBagClosedIndex);
  for (int y = 0; y < kBagH; ++y)
    for (int x : {22, 23, 24, 25, 26, 27, 64, 65, 66, 67, 68, 69})
      shut_pixels[static_cast<std::size_t>(y) * kBagW + x] = kBagStrap;
  for (int x = 36; x < 56; ++x)
    for (int y = 4; y < 10; ++y)
      shut_pixels[static_cast<std::size_t>(y) * kBagW + x] = kBagStrap;  // the handle
  auto shut = Frame(kBagW, kBagH, shut_pixels);
  auto open = Frame(kBagW, kBagH, Box(kBagW, kBagH, kBagOpenIndex, 5, kBagInsideIndex));
  if (opening) return datakit::adv::write_zav({shut, open});
  return datakit::adv::write_zav({open, shut});
}

// A piece of clothing: a block of its own colour with its shape outlined on it.
std::vector<std::uint8_t> PieceClip(int set, int piece) {
  const auto colour = static_cast<std::uint8_t>(kPieceIndex + piece);
  std::vector<std::uint8_t> pixels = Box(kPieceW, kPieceH, colour);
  draw_shape(Whole(pixels, kPieceW), {20, 15, kPieceW - 20, kPieceH - 15}, PieceShape(piece), colour, kEdge);
  // Each set cuts its own corner, so that the sets look different.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20 - y; ++x) {
      const int cx = set % 2 ? kPieceW - 1 - x : x, cy = set / 2 == 1 ? kPieceH - 1 - y : y;
      pixels[static_cast<std::size_t>(cy) * kPieceW + cx] = kKey;
    }
  return datakit::adv::write_zav({Frame(kPieceW, kPieceH, pixels)});
}

// A rug face down (all alike: a plain weave with a fringe) or face up: its pattern's shape and colour on a
// sandy ground, with a border of the same colour.
std::vector<std::uint8_t> RugClip(int pattern, bool face_up) {
  if (!face_up)
    return datakit::adv::write_zav({Frame(kRugW, kRugH, Box(kRugW, kRugH, kRugFringe, 5, kRugDownIndex))});
  const auto colour = static_cast<std::uint8_t>(kRugUpIndex + pattern);
  std::vector<std::uint8_t> pixels = Box(kRugW, kRugH, colour, 5, kRugFaceIndex);
  if (pattern < 7) {
    draw_shape(Whole(pixels, kRugW), {12, 8, kRugW - 12, kRugH - 8}, RugShape(pattern), colour, kEdge);
  } else {
    draw_shape(Whole(pixels, kRugW), {8, 14, 50, 56}, RugShape(pattern), colour, kEdge);
    draw_shape(Whole(pixels, kRugW), {50, 14, 92, 56}, RugShape(pattern), colour, kEdge);
    pixels[static_cast<std::size_t>(kRugH / 2) * kRugW + kRugW / 2] = colour;  // the middle tells the pattern
  }
  return datakit::adv::write_zav({Frame(kRugW, kRugH, pixels)});
}

// The card sheet: the 80 x 60 cells of sets `first` to `first` + 6 on a background of the transparent colour.
std::vector<std::uint8_t> CardSheet(int first, std::uint8_t key) {
  IndexedPicture sheet(640, 480, key);
  sheet.palette = datakit::adv::ramp_palette(34);
  for (int row = 0; row < 7 && first + row < 10; ++row)
    for (int card = 0; card < 5; ++card) {
      const int x = card * 82 + 1, y = row * 61 + 1;
      const int set = first + row;
      sheet.fill_rect(x, y, x + 80, y + 60, kCardPaper);
      draw_shape({sheet.pixels, sheet.width}, {x + 12, y + 4, x + 68, y + 56}, CardShape(set, card),
                 static_cast<std::uint8_t>(kCardIndex + 5 * set + card), kEdge);
      sheet.fill_rect(x, y, x + 4, y + 4, key);  // a cut corner shows the transparent colour
    }
  return datakit::adv::write_pcx(sheet);
}

// A rectangle's border, `width` pixels wide, inside (left, top) to (right, bottom).
void Border(IndexedPicture& picture, int left, int top, int right, int bottom, int width,
            std::uint8_t index) {
  picture.fill_rect(left, top, right, top + width, index);
  picture.fill_rect(left, bottom - width, right, bottom, index);
  picture.fill_rect(left, top, left + width, bottom, index);
  picture.fill_rect(right - width, top, right, bottom, index);
}

// The dressing scene's figure, and on it the outline of each piece's place: its border and its shape in the
// piece's colour, so that a child sees which piece goes where.
void DrawFigure(IndexedPicture& picture) {
  for (int y = 30; y < 90; ++y)
    for (int x = 425; x < 485; ++x) {
      const int d = (x - 455) * (x - 455) + (y - 60) * (y - 60);
      if (d <= 28 * 28 && d >= 25 * 25) picture.at(x, y) = kOutline;
    }
  Border(picture, 447, 88, 463, 100, 3, kOutline);  // the neck
  Border(picture, 400, 98, 510, 275, 3, kOutline);  // the body
  Border(picture, 350, 98, 400, 250, 3, kOutline);  // the arms
  Border(picture, 510, 98, 560, 250, 3, kOutline);
  Border(picture, 410, 273, 452, 420, 3, kOutline);  // the legs
  Border(picture, 458, 273, 500, 420, 3, kOutline);
  for (int i = 0; i < 6; ++i) {
    const auto colour = static_cast<std::uint8_t>(kPieceIndex + i);
    const plat::Point at = kFigurePlaces[i];
    Border(picture, at.x, at.y, at.x + kPieceW, at.y + kPieceH, 3, colour);
    std::vector<std::uint8_t> shape(static_cast<std::size_t>(kPieceW) * kPieceH, kKey);
    draw_shape(Whole(shape, kPieceW), {20, 15, kPieceW - 20, kPieceH - 15}, PieceShape(i), kKey, colour);
    for (int y = 0; y < kPieceH; ++y)
      for (int x = 0; x < kPieceW; ++x)
        if (shape[static_cast<std::size_t>(y) * kPieceW + x] == colour)
          picture.at(at.x + x, at.y + y) = colour;
  }
}

IndexedPicture Painting(const ActivityScene& scene) {
  IndexedPicture picture(640, 480, kBackdrop);
  picture.palette = datakit::adv::ramp_palette(scene.number);
  const plat::Palette fixed = plat::system_palette();
  for (int i = 0; i < 10; ++i) {
    picture.palette[i] = fixed[i];
    picture.palette[246 + i] = fixed[246 + i];
  }
  picture.palette[kBackdrop] = {70, 80, 100};
  picture.palette[kLabelIndex] = {250, 240, 200};
  picture.palette[kButtonIndex] = {255, 210, 60};
  picture.palette[kButtonInside] = {40, 40, 40};
  picture.palette[68] = {240, 230, 200};
  picture.palette[85] = {20, 20, 160};
  picture.palette[150] = {20, 20, 20};
  picture.palette[170] = {200, 30, 30};
  for (int i = 0; i < 6; ++i) picture.palette[kPieceIndex + i] = kClearColours[kPieceColours[i]];
  // Suitcases, rugs and cards: each picture to match in a colour of its own.
  picture.palette[kBagClosedIndex] = {150, 90, 40};
  picture.palette[kBagOpenIndex] = {250, 195, 70};
  picture.palette[kBagInsideIndex] = {245, 235, 210};
  picture.palette[kBagStrap] = {80, 45, 20};
  picture.palette[kRugDownIndex] = {120, 45, 45};
  picture.palette[kRugFringe] = {230, 190, 110};
  picture.palette[kRugFaceIndex] = {235, 220, 180};
  for (int p = 0; p < 14; ++p) picture.palette[kRugUpIndex + p] = kClearColours[p];
  picture.palette[kCardPaper] = {235, 225, 200};
  for (int set = 0; set < 10; ++set)
    for (int card = 0; card < 5; ++card)
      picture.palette[kCardIndex + 5 * set + card] = kClearColours[CardColour(set, card)];
  picture.palette[kOutline] = {250, 240, 200};
  if (scene.number == kDressScene) DrawFigure(picture);
  // The cards' scene has its letters along the bottom: its name goes above them.
  draw_label(picture, scene.title, 320, scene.number == kCardsScene ? 320 : 450, 3, kLabelIndex);
  for (const Button& b : scene.buttons) {
    const ZoneRect& z = b.zone;
    picture.fill_rect(z.left, z.top, z.right, z.bottom, kButtonIndex);
    picture.fill_rect(z.left + 3, z.top + 3, z.right - 3, z.bottom - 3, kButtonInside);
    const int height = z.bottom - z.top;
    const int scale = height >= 40 ? 3 : 2;
    draw_label(picture, b.label, (z.left + z.right) / 2, z.top + (height - 7 * scale) / 2, scale,
               kLabelIndex);
  }
  return picture;
}

plat::Point Add(plat::Point p, int dx, int dy) {
  return {p.x + dx, p.y + dy};
}

ClipSpec Record(int slot, std::string name, int x, int y, int draw_state = 0) {
  ClipSpec c;
  c.slot = static_cast<std::int16_t>(slot);
  c.name = std::move(name);
  c.x = static_cast<std::int16_t>(x);
  c.y = static_cast<std::int16_t>(y);
  c.draw_state = static_cast<std::int16_t>(draw_state);
  return c;
}

ZoneRect At(plat::Point p, int w, int h, int zone) {
  return {p.x, p.y, p.x + w, p.y + h, static_cast<std::uint8_t>(zone)};
}

std::vector<ActivityScene> Scenes() {
  std::vector<ActivityScene> scenes;
  {
    ActivityScene s{kDressScene, "DRESS", {{{500, 440, 636, 478, 55}, "BACK"}}, {}, {}, {}};
    for (int i = 0; i < 6; ++i) {
      s.zones.push_back(At(kFigurePlaces[i], 110, 100, 96 + i));
      s.zones.push_back(At(kPilePlaces[i], 110, 100, 106 + i));
      s.records.push_back(Record(96 + i, "set0_" + std::to_string(i) + ".zav", 0, 0, 2));
    }
    s.records.push_back(Record(115, "psdone0.zav", 330, 150));
    s.records.push_back(Record(199, "oops.zav", 250, 400));
    s.records.push_back(Record(200, "oops.zav", 250, 400));
    scenes.push_back(std::move(s));
  }
  {
    ActivityScene s{kDishesScene, "DISHES", {{{480, 4, 636, 56, 17}, "KITCHEN"}}, {}, {}, {}};
    for (int n = 0; n < 12; ++n) {
      s.zones.push_back(At(Add(plate_point(n), -40, -30), kPlateW, kPlateH, 96 + n));
      const plat::Point at = Add(plate_point(n), -40, -30);
      s.records.push_back(Record(96 + n, "plate.zav", at.x, at.y, 2));
    }
    // The decorated plate shows only once a plate is chosen (draw state 6: nothing at the scene's start, then
    // its last frame stays once its clip has played).
    s.records.push_back(Record(248, "699_0c.zav", 0, 0, 6));
    scenes.push_back(std::move(s));
  }
  scenes.push_back({kKitchenScene,
                    "KITCHEN",
                    {{{20, 20, 200, 90, 5}, "STREET"}, {{440, 20, 620, 90, 38}, "MENU"}},
                    {},
                    {Record(144, "hello.zav", 300, 300), Record(kIdleZone, "nudge.zav", 300, 300)},
                    {}});
  // The hall's buttons keep to the top, clear of where the rugs lie in the next scene.
  scenes.push_back(
      {kHallScene,
       "HALL",
       {{{20, 20, 200, 90, 5}, "STREET"}, {{230, 20, 410, 90, 26}, "RUGS"}, {{430, 20, 610, 90, 38}, "MENU"}},
       {},
       {Record(135, "hello.zav", 300, 300), Record(242, "hello.zav", 300, 300),
        Record(kIdleZone, "nudge.zav", 300, 300)},
       {}});
  {
    ActivityScene s{kRugsScene, "RUGS", {{{20, 430, 200, 470, 25}, "BACK"}}, {}, {}, {}};
    for (int r = 0; r < 15; ++r) {
      const plat::Point at = Add(rug_point(r), -kRugW / 2, -kRugH / 2);
      s.zones.push_back(At(at, kRugW, kRugH, 96 + r));
      s.records.push_back(Record(96 + r, "drug0.zav", at.x, at.y, 2));
    }
    s.records.push_back(Record(128, "found.zav", 280, 380));
    for (int i = 1; i <= 7; ++i) s.records.push_back(Record(128 + i, "nomatch.zav", 280, 380));
    scenes.push_back(std::move(s));
  }
  scenes.push_back(
      {kRoomScene, "ROOM", {{{20, 20, 200, 90, 5}, "STREET"}, {{440, 20, 620, 90, 38}, "MENU"}}, {}, {}, {}});
  {
    ActivityScene s{kCardsScene,
                    "CARDS",
                    {{{4, 4, 116, 56, 31}, "LEAVE"},
                     {{200, 4, 300, 56, 144}, "ONE"},
                     {{320, 4, 420, 56, 145}, "TWO"},
                     {{520, 4, 636, 56, 36}, "BAGS"}},
                    {},
                    {},
                    {"scrn340f.pcx", "scrn340s.pcx"}};
    for (int c = 0; c < 5; ++c) s.zones.push_back(At(kCardRow[c], 80, 60, 96 + c));
    s.zones.push_back({258, 158, 338, 218, 102});
    for (char c = 'A'; c <= 'Z'; ++c) {
      const plat::Point p = letter_point(c);
      s.buttons.push_back(
          {{p.x - 11, p.y - 14, p.x + 11, p.y + 14, static_cast<std::uint8_t>(c)}, std::string(1, c)});
    }
    for (int slot : {200, 201, 202}) s.records.push_back(Record(slot, "hello.zav", 520, 300));
    scenes.push_back(std::move(s));
  }
  {
    ActivityScene s{kBagsScene, "BAGS", {{{4, 4, 116, 56, 34}, "CARDS"}}, {}, {}, {}};
    for (int p = 0; p < 10; ++p) {
      const plat::Point at = Add(kBagPlaces[p], -6, -6);
      s.zones.push_back(At(at, kBagW, kBagH, 96 + p));
      s.records.push_back(Record(96 + p, "open0" + std::to_string(1 + p % 5) + ".zav", at.x, at.y, 2));
    }
    s.records.push_back(Record(238, "hello.zav", 560, 420));
    s.records.push_back(Record(239, "hello.zav", 560, 420));
    scenes.push_back(std::move(s));
  }
  return scenes;
}

bool WriteScene(const std::filesystem::path& disc, const ActivityScene& scene, std::string& error) {
  const std::string folder = datakit::adv::scene_folder(scene.number);
  const std::string own = "scrn" + folder.substr(3) + ".pcx";
  const std::vector<std::string> backgrounds =
      scene.backgrounds.empty() ? std::vector{own} : scene.backgrounds;
  const std::string mask = "mask" + folder.substr(3) + ".pcx";
  std::vector<ZoneRect> zones = scene.zones;
  for (const Button& b : scene.buttons) zones.push_back(b.zone);
  datakit::adv::SceneRecordWriter writer;
  writer.background(backgrounds.front()).mask(mask);
  for (const ClipSpec& record : scene.records) writer.clip(record);
  if (!write_disc_file(disc / datakit::adv::scene_record_path(scene.number), writer.end().bytes(), error) ||
      !write_disc_file(disc / folder / mask, datakit::adv::write_pcx(datakit::adv::zone_mask(zones)), error))
    return false;
  for (std::size_t i = 0; i < backgrounds.size(); ++i) {
    IndexedPicture picture = Painting(scene);
    // The second background (the other language) is told apart by its frame.
    if (i == 1) picture.fill_rect(0, 0, 640, 3, kButtonIndex);
    if (!write_disc_file(disc / folder / backgrounds[i], datakit::adv::write_pcx(picture), error))
      return false;
  }
  return true;
}

using Files = std::vector<std::pair<std::filesystem::path, std::vector<std::uint8_t>>>;

Files ActivityClips() {
  Files files;
  const auto add = [&files](const std::string& path, std::vector<std::uint8_t> bytes) {
    files.emplace_back(path, std::move(bytes));
  };
  for (int set = 0; set < 6; ++set) {
    for (int i = 0; i < 6; ++i)
      add("tsl060/set" + std::to_string(set) + "_" + std::to_string(i) + ".zav", PieceClip(set, i));
    add("tsl060/psdone" + std::to_string(set) + ".zav", shape_clip(4, 52, true, false));
  }
  for (int n = 1; n <= 3; ++n)
    add("tsl060/206_" + std::to_string(n) + ".zav", shape_clip(3, kLabelIndex, true, true));
  add("tsl060/oops.zav", shape_clip(2, 51, false, true));
  add("tsl180/plate.zav", BoxClip(kPlateW, kPlateH, kPlateIndex));
  for (int n = 0; n < 12; ++n)
    add("tsl180/699_" + std::to_string(n) + "c.zav",
        BoxClip(120, 80, static_cast<std::uint8_t>(kDecoratedIndex + n), 2));
  add("tsl170/hello.zav", shape_clip(2, kLabelIndex, true, true));
  add("tsl250/hello.zav", shape_clip(2, kLabelIndex, true, true));
  // A child left alone in the kitchen or the hall is nudged every other quiet spell.
  add("tsl170/nudge.zav", shape_clip(3, kButtonIndex, true, true));
  add("tsl250/nudge.zav", shape_clip(3, kButtonIndex, true, true));
  for (int p = 0; p < 14; ++p) {
    add("tsl260/drug" + std::to_string(p) + ".zav", RugClip(p, false));
    add("tsl260/brug" + std::to_string(p) + ".zav", RugClip(p, true));
  }
  add("tsl260/found.zav", shape_clip(3, 52, false, true));
  // The remark on a wrong pair lasts over a second: both rugs stay face up on the screen while it plays.
  add("tsl260/nomatch.zav", shape_clip(10, 51, true, true));
  add("tsl340/hello.zav", shape_clip(2, kLabelIndex, true, true));
  add("tsl360/hello.zav", shape_clip(2, kLabelIndex, true, true));
  for (int n = 1; n <= 5; ++n) {
    add("tsl360/open0" + std::to_string(n) + ".zav", BagClip(true));
    add("tsl360/close0" + std::to_string(n) + ".zav", BagClip(false));
  }
  // The spoken words, in both languages, for the cards and the suitcases.
  for (int set = 0; set < 10; ++set)
    for (int card = 0; card < 5; ++card)
      for (const char* language : {"f", "s"})
        for (const char* folder : {"tsl340/", "tsl360/"})
          add(std::string(folder) + "x" + std::to_string(set) + "_" + std::to_string(card) + language +
                  ".zav",
              shape_clip(1, kLabelIndex, true, true));
  add("tsl340/seta.pcx", CardSheet(0, 25));
  add("tsl340/setb.pcx", CardSheet(7, 25));
  add("tsl360/seta.pcx", CardSheet(0, 10));
  add("tsl360/setb.pcx", CardSheet(7, 10));
  std::vector<datakit::adv::CardSetSpec> sets(10);
  for (std::size_t s = 0; s < 10; ++s)
    for (std::size_t c = 0; c < 5; ++c) sets[s][c] = {kWords[s][c][0], kWords[s][c][1], kWords[s][c][2]};
  add("tsl340/cards.dat", datakit::adv::write_cards(sets));
  // The guide's words, the cheers and the tool sounds these scenes play.
  for (const char* hint : {"399_75c", "399_80b1", "399_84b", "399_87"})
    add(std::string("tsl400/") + hint + ".zav", shape_clip(2, kLabelIndex, true, true));
  for (int n = 0; n < 14; ++n)
    add("tsl400/cgrat" + std::to_string(n) + ".zav", shape_clip(2, 52, false, true));
  for (int n = 100; n <= 104; ++n)
    add("tsl400/stmp" + std::to_string(n) + ".zav", shape_clip(1, 52, true, true));
  return files;
}

}  // namespace

plat::Point figure_point(int place) {
  return Add(kFigurePlaces[place], 50, 45);
}
plat::Point pile_point(int place) {
  return Add(kPilePlaces[place], 50, 45);
}
plat::Point plate_point(int plate) {
  return {60 + (plate % 6) * 100, 100 + (plate / 6) * 90};
}
plat::Point decorated_point(int plate) {
  return Add(kDecoratedPlaces[plate], 60, 40);
}
plat::Point rug_point(int rug) {
  return {90 + (rug % 5) * 120, 155 + (rug / 5) * 95};
}
plat::Point card_point(int card) {
  return Add(kCardRow[card], 40, 30);
}
plat::Point letter_point(char c) {
  return {20 + (c - 'A') * 24, 460};
}
plat::Point bag_point(int place) {
  return Add(kBagPlaces[place], 40, 30);
}
plat::Point bag_frame_point(int place) {
  return Add(kBagPlaces[place], -4, -4);
}

const std::array<std::array<DemoCard, 5>, 10>& demo_card_words() {
  return kWords;
}

bool write_activity_scenes(const std::filesystem::path& disc, std::string& error) {
  for (const ActivityScene& scene : Scenes())
    if (!WriteScene(disc, scene, error)) return false;
  for (const auto& [path, bytes] : ActivityClips())
    if (!write_disc_file(disc / path, bytes, error)) return false;
  return true;
}

}  // namespace demo::vorrit
