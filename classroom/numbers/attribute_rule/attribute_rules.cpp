/*
 * Builds the puzzles of the game from random attribute sets, turns a rule into the words that say
 * it, and tests whether all objects are placed right. MakePuzzle first makes the boxes' rules,
 * then fills their open attributes to get examples and members, and last adds strays until there
 * are kObjects. Where an object must stay out of a box, it is redrawn until it differs from that
 * box's rule or the tries run out. Every random choice goes through the caller's RangeDraw, and
 * nothing is kept between calls.
 */
#include "classroom/numbers/attribute_rule/attribute_rules.h"

#include <algorithm>

namespace attribute_rule {

namespace {

// Draws that must meet a condition give up after this many tries and keep the last draw.
constexpr int kTries = 200;

// Both ends of the range can be drawn: a colour is 0 to 5, a two-valued feature 0 or 1.
int RandomValue(int attribute, const RangeDraw& range) {
  return range(0, kHighest[static_cast<std::size_t>(attribute)]);
}

// An attribute drawn at random among those `pick` accepts; -1 when it accepts none.
template <typename Pick>
int RandomAttribute(const RangeDraw& range, Pick pick) {
  // Asking first keeps "none acceptable" (-1) apart from a run of unlucky draws, which ends in the
  // ordered search below.
  bool any = false;
  for (int a = 0; a < kAttributes; ++a) any = any || pick(a);
  if (!any) return -1;
  for (int i = 0; i < kTries; ++i) {
    const int a = range(1, kAttributes) - 1;
    // The bounds come before `pick`, which indexes the value array with `a`.
    if (a >= 0 && a < kAttributes && pick(a)) return a;
  }
  // A source that keeps missing: the first acceptable attribute.
  for (int a = 0; a < kAttributes; ++a)
    if (pick(a)) return a;
  return -1;
}

// `make` until `wanted` holds, at most kTries times.
template <typename Make, typename Wanted>
AttributeSet DrawUntil(Make make, Wanted wanted) {
  // The first draw counts as one of the tries, hence the loop from 1. The last permitted draw is
  // returned without being tested.
  AttributeSet s = make();
  for (int i = 1; i < kTries && !wanted(s); ++i) s = make();
  return s;
}

}  // namespace

bool AttributeSet::Matches(const AttributeSet& rule) const {
  // A rule with nothing set matches every set. The rule {2, any, 1, any} is matched by {2, 5, 1,
  // 0} but not by {2, 5, 0, 0}.
  for (std::size_t a = 0; a < kAttributes; ++a)
    if (rule.values[a] != kAny && rule.values[a] != values[a]) return false;
  return true;
}

int AttributeSet::Count() const {
  return static_cast<int>(std::count_if(values.begin(), values.end(), [](int v) { return v != kAny; }));
}

void AttributeSet::FillAny(const RangeDraw& range) {
  for (int a = 0; a < kAttributes; ++a)
    if (values[static_cast<std::size_t>(a)] == kAny)
      values[static_cast<std::size_t>(a)] = RandomValue(a, range);
}

void AttributeSet::AddOne(const RangeDraw& range) {
  const int a = RandomAttribute(range, [this](int n) { return values[static_cast<std::size_t>(n)] == kAny; });
  if (a >= 0) values[static_cast<std::size_t>(a)] = RandomValue(a, range);
}

// With the set {3, any, 1, any} and r = 1, colour 3 is kept, the first feature is redrawn, and the
// other two are filled. The redraw can give the old value again, so the result may still match;
// MakePuzzle therefore checks it with Differs.
void AttributeSet::Vary(const RangeDraw& range) {
  const int r = range(0, 1);
  int numbered = 0;
  for (int a = 0; a < kAttributes; ++a) {
    auto& v = values[static_cast<std::size_t>(a)];
    if (v == kAny) {
      v = RandomValue(a, range);
    } else if (numbered++ == r) {
      v = RandomValue(a, range);
    }
  }
}

void AttributeSet::Randomize(const RangeDraw& range) {
  for (int a = 0; a < kAttributes; ++a) values[static_cast<std::size_t>(a)] = RandomValue(a, range);
}

// {2, any, any, 1} becomes something like {any, 4, 0, any}, so a rule and its complement have no
// set attribute in common.
void AttributeSet::Complement(const RangeDraw& range) {
  for (int a = 0; a < kAttributes; ++a) {
    auto& v = values[static_cast<std::size_t>(a)];
    v = v == kAny ? RandomValue(a, range) : kAny;
  }
}

void AttributeSet::AddOneFreeIn(const AttributeSet& other, const RangeDraw& range) {
  // The search looks at `other` but the value is written here, replacing one that is already set.
  const int a =
      RandomAttribute(range, [&other](int n) { return other.values[static_cast<std::size_t>(n)] == kAny; });
  if (a >= 0) values[static_cast<std::size_t>(a)] = RandomValue(a, range);
}

void AttributeSet::TakeMissing(const AttributeSet& other) {
  for (std::size_t a = 0; a < kAttributes; ++a)
    if (values[a] == kAny) values[a] = other.values[a];
}

Puzzle MakePuzzle(int level, const RangeDraw& range) {
  Puzzle p;
  // The maker keeps its own copy of the rule but only a reference to `range`, so it must not
  // outlive this call.
  const auto filled = [&range](const AttributeSet& rule) {
    return [&range, rule] {
      AttributeSet s = rule;
      s.FillAny(range);
      return s;
    };
  };
  const auto random = [&range] {
    AttributeSet s;
    s.Randomize(range);
    return s;
  };
  const auto add = [&p](const AttributeSet& s, int box) { p.objects.push_back({s, box}); };
  if (level <= 0) {
    AttributeSet rule;
    rule.AddOne(range);
    // The second call accepts only attributes still open, so the rule ends with two different ones
    // set.
    rule.AddOne(range);
    p.rules = {rule};
    p.examples = {filled(rule)()};
    const int members = range(6, 8);
    for (int i = 0; i < members; ++i) add(filled(rule)(), 0);
    const auto varied = [&range, rule] {
      AttributeSet s = rule;
      s.Vary(range);
      return s;
    };
    // Near misses take half of the strays, rounded down: 7 members leave 5 places, 2 for varied
    // objects and 3 for random ones.
    for (int i = 0; i < (kObjects - members) / 2; ++i)
      add(DrawUntil(varied, [&rule](const AttributeSet& s) { return s.Differs(rule); }), kNoBox);
    while (static_cast<int>(p.objects.size()) < kObjects)
      add(DrawUntil(random, [&rule](const AttributeSet& s) { return s.Differs(rule); }), kNoBox);
  } else if (level == 1) {
    AttributeSet first;
    first.AddOne(range);
    first.AddOne(range);
    AttributeSet second = first;
    second.Complement(range);
    p.rules = {first, second};
    // The two rules set different attributes, so one object could follow both. Demanding a
    // mismatch with the other rule gives each object a single right box.
    const auto only = [](const AttributeSet& in, const AttributeSet& out) {
      return [in, out](const AttributeSet& s) { return s.Matches(in) && s.Differs(out); };
    };
    p.examples = {DrawUntil(filled(first), only(first, second)),
                  DrawUntil(filled(second), only(second, first))};
    for (int box = 0; box < 2; ++box) {
      const AttributeSet& in = box == 0 ? first : second;
      const AttributeSet& out = box == 0 ? second : first;
      const int members = range(4, 5);
      for (int i = 0; i < members; ++i) add(DrawUntil(filled(in), only(in, out)), box);
    }
    while (static_cast<int>(p.objects.size()) < kObjects)
      add(DrawUntil(random, [&](const AttributeSet& s) { return s.Differs(first) && s.Differs(second); }),
          kNoBox);
  } else {
    // With a = {2, any, any, any}, b may become {2, any, 1, any} and c {2, 4, any, any}, which
    // makes d {2, 4, 1, any}. Drawing c's attribute among those open in b keeps the shared one
    // intact and makes b and c differ in which attributes they set.
    AttributeSet a;
    a.AddOne(range);
    AttributeSet b = a;
    b.AddOne(range);
    AttributeSet c = a;
    c.AddOneFreeIn(b, range);
    AttributeSet d = b;
    d.TakeMissing(c);
    p.rules = {b, c, d};
    // d is b and c together, so an object that follows b but not d must break c, and the other way
    // round.
    const auto notBoth = [&d](const AttributeSet& s) { return s.Differs(d); };
    p.examples = {DrawUntil(filled(b), notBoth), DrawUntil(filled(c), notBoth), filled(d)()};
    // Three to five for each of the first two boxes plus two for the third make 8 to 12, so there
    // may be no room for strays.
    const int inB = range(3, 5);
    for (int i = 0; i < inB; ++i) add(DrawUntil(filled(b), notBoth), 0);
    const int inC = range(3, 5);
    for (int i = 0; i < inC; ++i) add(DrawUntil(filled(c), notBoth), 1);
    for (int i = 0; i < 2; ++i) add(filled(d)(), 2);
    while (static_cast<int>(p.objects.size()) < kObjects)
      add(DrawUntil(random, [&](const AttributeSet& s) { return s.Differs(b) && s.Differs(c); }), kNoBox);
  }
  return p;
}

std::vector<Word> RuleWords(const AttributeSet& rule, int most) {
  std::vector<Word> words;
  const auto& v = rule.values;
  const bool noFigure = v[kFigure] == kAny;
  // `w` is how many attribute words may still be said. With most = 3, {5, any, 1, 0} gives the
  // first feature, the second, the joining word, then the colour: the join goes in when one more
  // word may follow.
  int w = most;
  if (v[kFeatureA] != kAny) {
    words.push_back({3, v[kFeatureA]});
    if (w == 2 && noFigure) words.push_back({kJoinKey, 0});
    --w;
  }
  if (v[kFeatureB] != kAny) {
    words.push_back({4, v[kFeatureB]});
    if (w == 2 && noFigure) words.push_back({kJoinKey, 0});
    if (w == 1) return words;
    --w;
  }
  if (v[kColour] != kAny) {
    words.push_back({1, v[kColour]});
    // The count is not lowered here, since only the figure can follow and a count above 1 leaves
    // room for it.
    if (w == 1) return words;
  }
  if (v[kFigure] != kAny) words.push_back({2, v[kFigure]});
  return words;
}

// A stray has kNoBox as its right box, so it passes while it lies in no box. An empty list counts
// as solved.
bool IsSolved(const std::vector<Placement>& objects) {
  return std::all_of(objects.begin(), objects.end(), [](const Placement& o) { return o.box == o.rightBox; });
}

}  // namespace attribute_rule
