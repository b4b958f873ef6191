/*
 * Writes a paying game's pictures and records, and a scripted walk that overpays once and then
 * pays exactly. Coins have one fixed order throughout, dollar, quarter, dime, nickel, penny: their
 * pictures, their records and the counts in a purse all follow it, so a position alone says which
 * coin is meant. The activity record ties together the item, buttons, displays, tags and the
 * problem table, which in turn names the single problems. The walk relies on the 15-cent problem
 * and its purse.
 */
#include "demo/lumora/numbers/lumora_demo_coins.h"

#include "datakit/classroom/classroom_records.h"
#include "datakit/framework/animation_record_builder.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/shell/lumora_demo_activity.h"
#include "demo/lumora/shell/lumora_demo_opening.h"

namespace demo::lumora {

namespace dc = datakit::classroom;
using L = CoinLayout;

namespace {

// Every coin is centred on a canvas of the same size, whatever its radius, so one centre point
// serves the five kinds. The second circle, two smaller, leaves a dark rim of index 11.
datakit::PictureSpec coin_picture(int radius, std::uint8_t colour, std::string_view words) {
  Canvas canvas(L::kCoinSize, L::kCoinSize, 0);
  const int c = L::kCoinSize / 2;
  canvas.circle(c, c, radius, 11);
  canvas.circle(c, c, radius - 2, colour);
  canvas.text(words, 14, -1, c + 5, 11);
  return canvas.picture_spec(true);
}

// The ground is filled with `colour` throughout, so this passes false to picture_spec, where the
// drawings on index 0 pass true.
datakit::PictureSpec word_box(int w, int h, std::uint8_t colour, std::string_view words) {
  Canvas canvas(w, h, colour);
  canvas.text(words, 18, -1, h / 2 + 6, 11);
  return canvas.picture_spec(false);
}

}  // namespace

// The counts have no labels: the first row 0 is dollars, the last pennies. A kind the child does
// not have still needs its 0, or the later counts would slide to the wrong coin.
void coin_problem(datakit::ScriptFileWriter& script, std::uint16_t id, const std::vector<std::int16_t>& purse,
                  std::int16_t price) {
  auto& problem = script.record(id);
  for (const std::int16_t count : purse) dc::short_row(problem, 0, count);
  dc::short_row(problem, 3, price);
}

void add_coin_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  const int first = static_cast<int>(pictures.size());
  // Offsets from `first`, in exactly the order of the appending below. A new picture needs its
  // name and its push_back at the same position.
  enum : int {
    kDollarPic,
    kQuarterPic,
    kDimePic,
    kNickelPic,
    kPennyPic,
    kPayPic,
    kChangePic,
    kBackPic,
    kFirstItem,
    kSecondItem,
    kCounterPic,
    kCentPic,
    kTagPic
  };
  pictures.push_back(coin_picture(21, kGoldIndex, "$1"));
  pictures.push_back(coin_picture(19, kSilverIndex, "25"));
  pictures.push_back(coin_picture(14, kSilverIndex, "10"));
  pictures.push_back(coin_picture(16, kSilverIndex, "5"));
  pictures.push_back(coin_picture(15, kBronzeIndex, "1"));
  pictures.push_back(word_box(L::kButtonW, L::kButtonH, L::kButtonIndex, "Pay"));
  pictures.push_back(word_box(L::kButtonW, L::kButtonH, L::kButtonIndex, "Change"));
  pictures.push_back(solid_picture(640, 480, L::kBackgroundIndex));
  pictures.push_back(solid_picture(70, 70, kCoverIndex));
  pictures.push_back(solid_picture(70, 70, kMouthLongIndex));
  {
    Canvas counter(110, 100, 0);
    // Just the lowest 30 of the 100 rows are painted; the rest stays index 0.
    counter.rect(0, 70, 110, 100, 28);
    pictures.push_back(counter.picture_spec(true));
  }
  {
    Canvas cent(14, 20, 0);
    cent.text("c", 16, -1, 15, 11);
    pictures.push_back(cent.picture_spec(true));
  }
  pictures.push_back(solid_picture(90, 34, L::kTagIndex));
  const auto picture = [&](int i) { return static_cast<std::int32_t>(picture_id(first + i)); };
  const std::int32_t voice = sound_id(kShortVoice);

  // The coins, one record per kind.
  auto& coins = script.record(L::kCoinList);
  // kDollarPic + kind works because the five coin pictures come first and in kind order. The piles
  // stand side by side, kPileStep apart.
  for (int kind = 0; kind < 5; ++kind) {
    const auto id = static_cast<std::uint16_t>(L::kFirstCoin + kind);
    dc::long_row(coins, 0, id);
    auto& coin = script.record(id);
    dc::long_row(coin, 0, picture(kDollarPic + kind));
    dc::long_row(coin, 1, picture_id(kPointerHand));
    dc::point_row(coin, 2, {4, 4});
    dc::point_row(coin, 3, {static_cast<std::int16_t>(L::kPileX + L::kPileStep * kind), L::kPileY});
    dc::short_row(coin, 4, 100);
    dc::point_row(coin, 5, {0, L::kPlaceStepY});
    // The middle of the shared canvas, which is also the middle of each coin drawn on it.
    dc::point_row(coin, 6, {L::kCoinSize / 2, L::kCoinSize / 2});
  }

  auto& activity = script.record(L::kActivityRecord);
  dc::long_row(activity, 1, picture(kBackPic));
  dc::long_row(activity, 3, L::kItem);
  dc::long_row(activity, 5, L::kPayButton);
  dc::long_row(activity, 6, L::kChangeButton);
  dc::long_row(activity, 7, L::kProblemTable);
  dc::long_row(activity, 8, L::kPaidDisplay);
  dc::long_row(activity, 9, L::kPriceDisplay);
  dc::long_row(activity, 10, L::kQuestion);
  dc::long_row(activity, 11, picture(kCentPic));
  dc::point_row(activity, 12, {36, -10});
  dc::long_row(activity, 14, L::kDecorations);
  dc::long_row(activity, 17, voice);
  dc::long_row(activity, 18, picture(kCounterPic));
  dc::long_row(activity, 19, voice);
  dc::long_row(activity, 20, voice);
  dc::long_row(activity, 21, voice);
  dc::long_row(activity, 22, voice);
  dc::short_row(activity, 23, L::kArrivalPauseMs);
  dc::long_row(activity, 24, voice);
  // Row 28 is written twice on purpose: the key takes two entries, here the same voice. Row 32
  // below also has two, the tag and then the cent sign, so their order counts.
  dc::long_row(activity, 28, voice);
  dc::long_row(activity, 28, voice);
  dc::long_row(activity, 29, voice);
  dc::short_row(activity, 26, 70);
  dc::short_row(activity, 27, 0);
  dc::long_row(activity, 31, L::kPraiseAnimation);
  dc::long_row(activity, 32, picture(kTagPic));
  dc::long_row(activity, 32, picture(kCentPic));
  dc::point_row(activity, 33, {L::kItemX + 120, L::kItemY});
  // A hand that carries the item away: the item follows the animation's first layer from the data point on.
  datakit::AnimationRecordBuilder praise(script.record(L::kPraiseAnimation));
  // Slots are counted from 0, so command 99 needs 100 of them.
  praise.layers(1).data_slots(100);
  for (std::int16_t i = 0; i < 6; ++i) {
    // The command goes in after the first frame and before the second, so the hand is seen at the
    // item before the item starts to follow. The six frames then move it 40 at a time, 200 in all.
    if (i == 1) praise.data_command(99);
    praise.frame(static_cast<std::int16_t>(i + 1), 200)
        .layer(0, 0, static_cast<std::int16_t>(L::kItemX + 40 * i), L::kItemY - 20)
        .picture(picture_id(kPointerHand));
  }

  // Both buttons share one column and differ in height and picture.
  for (const auto& [id, y, pic] : {std::tuple{L::kPayButton, L::kPayY, kPayPic},
                                   std::tuple{L::kChangeButton, L::kChangeY, kChangePic}}) {
    auto& button = script.record(id);
    dc::long_row(button, 0, picture(pic));
    dc::point_row(button, 1, {L::kButtonX, static_cast<std::int16_t>(y)});
    dc::short_row(button, 2, 600);
  }

  auto& item = script.record(L::kItem);
  dc::point_row(item, 0, {L::kItemX, L::kItemY});
  dc::short_row(item, 1, 50);
  dc::long_row(item, 2, picture(kFirstItem));
  dc::long_row(item, 2, picture(kSecondItem));

  for (const auto& [id, x, y] : {std::tuple{L::kPriceDisplay, L::kPriceX, L::kPriceY},
                                 std::tuple{L::kPaidDisplay, L::kPaidX, L::kPaidY}}) {
    auto& display = script.record(id);
    dc::short_row(display, 1, 60);
    dc::point_row(display, 4, {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  }
  auto& decorations = script.record(L::kDecorations);
  // Each tag gets a record of its own and a row in the decorations list; without that row nothing
  // here would lead to it.
  for (const auto& [id, x, y] :
       {std::tuple{L::kPriceTag, L::kPriceX, L::kPriceY}, std::tuple{L::kPaidTag, L::kPaidX, L::kPaidY}}) {
    dc::long_row(decorations, 0, id);
    auto& tag = script.record(id);
    dc::long_row(tag, 0, picture(kTagPic));
    // The tag is 34 high, so 17 up centres it on the display's y. Starting 15 to the left, its 90
    // pixels reach from x - 15 to x + 75.
    dc::point_row(tag, 1, {static_cast<std::int16_t>(x - 15), static_cast<std::int16_t>(y - 17)});
    dc::short_row(tag, 2, 55);
  }

  auto& question = script.record(L::kQuestion);
  // Key 6 stands twice in the list because it takes two rows.
  for (const std::int16_t key : {0, 1, 2, 3, 4, 5, 6, 6}) dc::long_row(question, key, voice);
  add_number_sounds(script, voice);

  // The table gives each level its own key: row 3 names the third level's record, row 4 one
  // problem, and row 5 is repeated for three.
  auto& table = script.record(L::kProblemTable);
  dc::long_row(table, 3, L::kThirdLevel);
  dc::long_row(table, 4, L::kFifteenCents);
  for (const std::uint16_t id : {L::kQuarterFor25, L::kNickelsFor10, L::kNickelFor5})
    dc::long_row(table, 5, id);
  // Quarter, dime and nickel for a price of 15: the quarter alone is too much, the dime and nickel
  // fit exactly. The walk plays this problem, so a change to the purse or price breaks its clicks.
  coin_problem(script, L::kFifteenCents, {0, 1, 1, 1, 0}, 15);
  coin_problem(script, L::kQuarterFor25, {0, 1, 0, 0, 0}, 25);
  // Can be paid in two ways, with the dime or with both nickels.
  coin_problem(script, L::kNickelsFor10, {0, 0, 1, 2, 0}, 10);
  coin_problem(script, L::kNickelFor5, {0, 0, 1, 1, 0}, 5);
  // Built by hand because it has rows 1 and 2 where coin_problem writes a single price in row 3.
  // The purse holds 100 + 75 + 30 + 15 + 5 = 225 cents, well above both 30 and 80.
  auto& third = script.record(L::kThirdLevel);
  for (const std::int16_t count : {1, 3, 3, 3, 5}) dc::short_row(third, 0, count);
  dc::short_row(third, 1, 30);
  dc::short_row(third, 2, 80);

  script.record(L::kGame);
  dc::point_row(script.record(L::kPresenterRecord), 1, {560, 20});
}

std::pair<std::string, std::string> coin_tour() {
  TourScript tour("Sign a child in, pay too much once, then pay 15 cents exactly, go home and leave.");
  const auto click = TourScript::click;
  // Kind is the position in the coin order, and `coins` is how many lie in that pile; the 15-cent
  // purse has one of each coin used here.
  const auto at = [&](int kind, int coins) {
    return click(top_coin_click(kind, coins).first, top_coin_click(kind, coins).second);
  };
  const std::string pay = click(L::kButtonX + 20, L::kPayY + 20);
  // The times that follow are absolute and do not use the returned value, so they must be moved if
  // the sign-in takes longer.
  tour.sign_in_and_open_door('C', 11);
  tour.line(16000, "screenshot coins-purse");
  tour.line(16500, at(1, 1), "pick up the quarter");
  tour.line(17000, pay, "25 cents for a 15-cent price: too much");
  // The wait of 5000 after the wrong payment lets the game answer and offer the price again before
  // the next coin is taken.
  tour.line(22000, at(2, 1), "the same price again: the dime");
  tour.line(22500, pay);
  // The dime already paid counts towards the price, so the nickel brings 10 up to 15.
  tour.line(23000, at(3, 1), "the nickel");
  tour.line(23500, pay, "15 cents: paid");
  tour.line(30000, click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  tour.leave_from_hub(34000);
  tour.leaves_progress(4, 0, 2, 1, 1);
  return tour.named("11-coins.script");
}

}  // namespace demo::lumora
