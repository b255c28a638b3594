// The view composes only what changed since the last pass, and what it composes is what the
// whole composition would give: two stations built alike, one composing the damage and
// one the whole picture, must show the same pixels after every pass of random stations
// (random times, speeds of both signs and zero, sprite sizes, door pictures, day periods,
// jumps of the station clock), and every pixel of the window that changed lies in the
// damage. And a pass where nothing moves composes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "view/view_fixture.h"

namespace {

// A masked bitmap of w x h: a random picture with a mask that is black where the picture
// is not transparent, runs of each kind, and sometimes a bitmap too narrow for its mask.
std::shared_ptr<const Surface> randomSprite(std::mt19937& rng, int w, int h) {
  std::uniform_int_distribution<int> pick(0, 9);
  const int width = pick(rng) == 0 ? w + w / 2 : 2 * w;  // now and then no whole mask
  auto s = std::make_shared<Surface>(width, h);
  for (int y = 0; y < h; ++y) {
    int run = 0;
    std::uint32_t colour = 0;
    int kind = 0;  // 0 transparent, 1 opaque, 2 half
    for (int x = 0; x < w; ++x) {
      if (run-- <= 0) {
        run = 1 + pick(rng) * 3;
        kind = pick(rng) % 3;
        colour = std::uniform_int_distribution<std::uint32_t>(1, 0xFFFFFF)(rng);
      }
      const std::uint32_t picture = kind == 0 ? 0 : colour;
      const std::uint32_t mask = kind == 0 ? 0xFFFFFF : kind == 1 ? 0 : 0x7F7F7F;
      s->row(y)[x] = picture;
      if (w + x < width) s->row(y)[w + x] = mask;
    }
  }
  return s;
}

std::shared_ptr<const Surface> randomPicture(std::mt19937& rng, int w, int h) {
  auto s = std::make_shared<Surface>(w, h);
  const std::uint32_t base = std::uniform_int_distribution<std::uint32_t>(0, 0xFFFFFF)(rng);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s->row(y)[x] = base ^ static_cast<std::uint32_t>(x * 7 + y * 13);
  return s;
}

TimeTriple at(double second) {
  return {0, 0, second};
}

// Everything a load would give a station's view, drawn from one seed, so two views built
// from the same seed are alike.
void buildStation(ViewFixture& v, unsigned seed, int startSecond) {
  std::mt19937 rng(seed);
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<>(lo, hi)(rng);
  };
  auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng); };
  StationRecord& r = v.record;
  for (int k = 0; k < kTrainCount; ++k) {
    TrainEntry& t = r.trains[k];
    const double t1 = startSecond + uniform(-60, 240);
    const double t2 = t1 + whole(0, 3) * 10 + whole(0, 9);
    const double t3 = t2 + whole(0, 40);
    t.entryTime = at(std::round(t1));
    t.arrivalTime = at(std::round(t2));
    t.departureTime = at(std::round(t3));
    t.spriteWidth = whole(0, 6) == 0 ? 0 : whole(8, 420) + (whole(0, 1) ? 0.5 : 0);
    t.spriteHeight = whole(0, 12) == 0 ? 0 : whole(6, 120);
    t.spriteTop = whole(-40, 560);
    t.startOffset = uniform(-200, 900);
    const int speed = whole(0, 4);
    t.topSpeed = speed == 0 ? 0 : (whole(0, 1) ? 1 : -1) * uniform(0.3, 12);
    t.doorsOpen = whole(0, 2);
    t.closedPicture = "c" + std::to_string(k);
    t.openPicture = "o" + std::to_string(k);
    const int w = static_cast<int>(std::lround(t.spriteWidth));
    const int h = static_cast<int>(t.spriteHeight);
    auto closed = w > 0 && h > 0 ? randomSprite(rng, w, h) : randomPicture(rng, 4, 2);
    auto open = whole(0, 2) ? randomSprite(rng, std::max(w, 1), std::max(h, 1)) : nullptr;
    v.trainPicture(k, closed, open);
  }
  for (int o = 0; o < 6; ++o) {
    const int w = whole(10, 500), h = whole(10, 200);
    r.overlays[o] = {"",        "",       double(whole(-100, 1400)), double(whole(-50, 500)),
                     double(w), double(h)};
    v.view.setOverlay(o, "o", randomSprite(rng, w, h));
  }
  r.frontLeft = whole(0, 3) == 0 ? 100000 : whole(-200, 800);
  r.frontTop = whole(300, 560);
  v.view.setFront("front", randomPicture(rng, whole(50, 909), whole(5, 100)));
  std::shared_ptr<const Surface> firstPeriod;
  for (int p = 0; p < 3; ++p) {
    r.periods[p].periodStart = at(startSecond + 30 + 40 * p + whole(0, 20));
    auto picture = randomPicture(rng, whole(600, 1700), whole(400, 600));
    if (p == 0) firstPeriod = picture;
    v.view.setPeriodPicture(p, "p" + std::to_string(p), std::move(picture));
  }
  v.view.setBackground("p0", firstPeriod);
  v.view.prepareSprites();
  v.trains.placeForTime(std::int64_t{startSecond} * 1000);
}

// Pixels of the window's surface that changed since `before` (at `revision`) and that the
// damage leaves out: a front end showing only the damage would show them stale.
int missedByTheDamage(const Surface& before, std::uint64_t revision, const TrackView& view) {
  const Surface& now = view.windowSurface();
  const bool oneLook = view.windowSurfaceRevision() == revision + 1;
  int missed = 0;
  for (int y = 0; y < now.height; ++y) {
    if (std::equal(now.row(y), now.row(y) + now.width, before.row(y))) continue;
    for (int x = 0; x < now.width; ++x) {
      if (now.at(x, y) == before.at(x, y)) continue;
      const auto covers = [&](const PixelRect& d) {
        return d.left <= x && x < d.left + d.width && d.top <= y && y < d.top + d.height;
      };
      missed += !oneLook || std::none_of(view.damage().begin(), view.damage().end(), covers);
    }
  }
  return missed;
}

bool samePixels(const ViewFixture& a, const ViewFixture& b) {
  return a.view.trackPicture().pixels == b.view.trackPicture().pixels &&
         a.view.windowSurface().pixels == b.view.windowSurface().pixels;
}

TEST(DamageTracking, RandomStationsComposeAsTheWholePictureWould) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int start = 8 * 3600;
    ViewFixture damaged, whole;
    for (ViewFixture* v : {&damaged, &whole}) {
      v->clock.set(8, 0, 0);
      buildStation(*v, seed, start);
    }
    whole.view.setDamageTracking(false);
    std::mt19937 steps(seed * 7919);
    int mismatches = 0;
    for (int pass = 0; pass < 1600 && mismatches == 0; ++pass) {
      // Mostly passes 25 ms apart, now and then a jump of the station clock as the settings
      // window's "時間" makes one, and now and then a second or two without a pass.
      const int what = std::uniform_int_distribution<>(0, 399)(steps);
      if (what == 0) {
        const int to = start + std::uniform_int_distribution<>(-30, 300)(steps);
        for (ViewFixture* v : {&damaged, &whole}) v->setTime(to);
      }
      const int ms = what < 4 ? 1500 : 25;
      const Surface before = damaged.view.windowSurface();
      const std::uint64_t revision = damaged.view.windowSurfaceRevision();
      for (ViewFixture* v : {&damaged, &whole}) {
        v->clock.advanceMs(ms);
        v->pass();
      }
      EXPECT_EQ(missedByTheDamage(before, revision, damaged.view), 0) << pass;
      if (!samePixels(damaged, whole)) {
        ++mismatches;
        ADD_FAILURE() << "pass " << pass << " at " << damaged.clock.localTime().text()
                      << ": the damaged composition differs from the whole one";
      }
    }
  }
}

TEST(DamageTracking, APassWhereNothingMovesComposesNothing) {
  ViewFixture v;
  v.clock.set(8, 0, 0);
  buildStation(v, 3, 8 * 3600);
  StationRecord& r = v.record;
  for (int k = 0; k < kTrainCount; ++k)
    r.trains[k].entryTime = r.trains[k].arrivalTime = r.trains[k].departureTime = at(90000);
  // Trains the random timetable had on their way stand still now that nothing runs today.
  v.trains.placeForTime(8 * 3'600'000);
  for (int p = 0; p < 3; ++p) r.periods[p].periodStart = at(p * 100);
  v.pass();
  v.pass();
  const std::uint64_t revision = v.view.windowSurfaceRevision();
  const auto before = v.view.trackPicture().pixels;
  for (int i = 0; i < 40; ++i) {
    v.clock.advanceMs(25);
    v.pass();
  }
  EXPECT_EQ(v.view.windowSurfaceRevision(), revision) << "nothing presented";
  EXPECT_EQ(v.view.trackPicture().pixels, before);
}

TEST(DamageTracking, AMovingTrainDamagesOnlyWhereItWasAndIs) {
  ViewFixture v;
  v.clock.set(8, 0, 0);
  buildStation(v, 4, 8 * 3600);
  StationRecord& r = v.record;
  for (int k = 0; k < kTrainCount; ++k)
    r.trains[k].entryTime = r.trains[k].arrivalTime = r.trains[k].departureTime = at(90000);
  for (int p = 0; p < 3; ++p) r.periods[p].periodStart = at(p * 100);
  TrainEntry& moving = r.trains[5];
  moving.spriteWidth = 40;
  moving.spriteHeight = 20;
  moving.spriteTop = 100;
  moving.entryTime = at(8 * 3600);
  moving.arrivalTime = at(8 * 3600 + 60);
  moving.departureTime = at(8 * 3600 + 90);
  moving.topSpeed = 4;
  std::mt19937 rng(1);
  v.trainPicture(5, randomSprite(rng, 40, 20));
  v.place(5, 200);
  v.pass();
  v.clock.advanceMs(25);
  v.pass();  // the train moves 2 pixels at most and stays 40 x 20
  for (const PixelRect& d : v.view.damage()) {
    EXPECT_GE(d.left, 195);
    EXPECT_LE(d.left + d.width, 250);
    EXPECT_GE(d.top, 100);
    EXPECT_LE(d.top + d.height, 120);
  }
  EXPECT_FALSE(v.view.damage().empty());
}

}  // namespace
