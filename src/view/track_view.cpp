// The station view, layer by layer: the day period's background, the trains board by board
// between the overlays, the front picture and the last two overlays; then the whole view
// is put on the window in one copy.
#include "view/track_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Coordinates become whole pixels right before their transfer, halves to the even
// neighbour. A value beyond the 32-bit range stands at its end (nothing of it is drawn).
int pixel(double v) {
  if (std::isnan(v)) return 0;
  double whole = std::round(v);
  if (std::fabs(v - std::trunc(v)) == 0.5) whole = 2 * std::round(v / 2);
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  if (whole <= lo) return std::numeric_limits<std::int32_t>::min();
  if (whole >= hi) return std::numeric_limits<std::int32_t>::max();
  return static_cast<int>(whole);
}

constexpr long long kIntMin = std::numeric_limits<int>::min();
constexpr long long kIntMax = std::numeric_limits<int>::max();

int clampToInt(long long v) {
  return static_cast<int>(std::clamp(v, kIntMin, kIntMax));
}

bool isEmpty(const PixelRect& r) {
  return r.width <= 0 || r.height <= 0;
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  const long long left = std::max<long long>(a.left, b.left);
  const long long top = std::max<long long>(a.top, b.top);
  const long long right = std::min<long long>(0LL + a.left + a.width, 0LL + b.left + b.width);
  const long long bottom = std::min<long long>(0LL + a.top + a.height, 0LL + b.top + b.height);
  if (right <= left || bottom <= top) return {};
  return {clampToInt(left), clampToInt(top), clampToInt(right - left), clampToInt(bottom - top)};
}

PixelRect bounding(const PixelRect& a, const PixelRect& b) {
  const int left = std::min(a.left, b.left);
  const int top = std::min(a.top, b.top);
  const int right = std::max(a.left + a.width, b.left + b.width);
  const int bottom = std::max(a.top + a.height, b.top + b.height);
  return {left, top, right - left, bottom - top};
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

// Touching or overlapping: composing the two as one costs no more than as two.
bool meets(const PixelRect& a, const PixelRect& b) {
  return a.left <= b.left + b.width && b.left <= a.left + a.width && a.top <= b.top + b.height &&
         b.top <= a.top + a.height;
}

long long area(const PixelRect& r) {
  return static_cast<long long>(r.width) * r.height;
}

void fill(Surface& s, const PixelRect& r, std::uint32_t colour) {
  for (int y = r.top; y < r.top + r.height; ++y)
    std::fill(s.row(y) + r.left, s.row(y) + r.left + r.width, colour);
}

// Rectangles that meet become one; more than a handful are joined where joining adds the
// least, so a pass composes a few rectangles however many trains move.
void coalesce(std::vector<PixelRect>& rects) {
  constexpr std::size_t kMostRects = 12;
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (meets(rects[i], rects[j])) {
          rects[i] = bounding(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
  }
  while (rects.size() > kMostRects) {
    std::size_t bestI = 0, bestJ = 1;
    long long bestGrowth = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const long long growth =
            area(bounding(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
        if (growth < bestGrowth) {
          bestGrowth = growth;
          bestI = i;
          bestJ = j;
        }
      }
    rects[bestI] = bounding(rects[bestI], rects[bestJ]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
  }
}

// The depth order of the masked layers and the front picture: each board's trains, the
// overlays between them, the front picture, the last two overlays.
constexpr int kFront = -1;
constexpr int overlaySlot(int o) {
  return kTrainCount + o;
}
constexpr std::array<int, 39> kDepthOrder = {0,
                                             1,
                                             2,
                                             3,
                                             4,
                                             5,
                                             6,
                                             7,
                                             overlaySlot(0),
                                             8,
                                             9,
                                             10,
                                             11,
                                             12,
                                             13,
                                             14,
                                             15,
                                             overlaySlot(3),
                                             overlaySlot(1),
                                             16,
                                             17,
                                             18,
                                             19,
                                             20,
                                             21,
                                             22,
                                             23,
                                             overlaySlot(2),
                                             24,
                                             25,
                                             26,
                                             27,
                                             28,
                                             29,
                                             30,
                                             31,
                                             kFront,
                                             overlaySlot(4),
                                             overlaySlot(5)};

}  // namespace

TrackView::TrackView(const StationRecord& record, const Trains& trains)
    : TrackView(record, trains, kTrackWidth, kInsideWidth, kInsideHeight) {}

TrackView::TrackView(const StationRecord& record, const Trains& trains, int trackWidth,
                     int windowWidth, int height)
    : record_(record),
      trains_(trains),
      trackPicture_(trackWidth, height, rgbFromBgr(kBackColour)),
      windowSurface_(windowWidth, height, rgbFromBgr(kBackColour)) {
  constexpr int insideWidthTwips = kInsideWidth * kTwipsPerPixel;
  constexpr int insideHeightTwips = kInsideHeight * kTwipsPerPixel;
  constexpr int trackWidthTwips = kTrackWidth * kTwipsPerPixel;
  // The view's layers only hold bitmaps for the composition and are never shown.
  for (int e = 0; e < kPictureLayers; ++e) {
    PictureElement* p = layer(e);
    if (!p) continue;
    p->visible = false;
    p->backColour = kBackColour;
  }
  track_.rect = {0, 0, trackWidthTwips, insideHeightTwips};
  for (PictureElement* p : {&front_, &background_}) {
    p->rect = {0, 0, insideWidthTwips, insideHeightTwips};
    p->setSize(kInsideWidth, kInsideHeight);
  }
  for (int o = 0; o < 6; ++o) {
    const bool wide = overlayTrackWide(o);
    overlays_[o].rect = {0, 0, wide ? trackWidthTwips : insideWidthTwips, insideHeightTwips};
    overlays_[o].setSize(wide ? kTrackWidth : kInsideWidth, kInsideHeight);
  }
}

PictureElement* TrackView::layer(int e) {
  switch (e) {
    case 0: return &track_;
    case 1: return &front_;
    case 2: return &background_;
  }
  for (int o = 0; o < 6; ++o)
    if (overlayElement(o) == e) return &overlays_[o];
  return nullptr;  // a train's layer
}

const PictureElement& TrackView::Picture1(int e) const {
  if (PictureElement* p = const_cast<TrackView*>(this)->layer(e)) return *p;
  return trains_.picture(e < 7 ? e - 3 : e - 7);
}

void TrackView::setFront(const std::string& path, std::shared_ptr<const Surface> bitmap) {
  front_.setPicture(path, std::move(bitmap));
}

void TrackView::setBackground(const std::string& path, std::shared_ptr<const Surface> bitmap) {
  background_.setPicture(path, std::move(bitmap));
}

void TrackView::setPeriodPicture(int p, const std::string& path,
                                 std::shared_ptr<const Surface> bitmap) {
  periodPaths_[p] = path;
  periodBitmaps_[p] = std::move(bitmap);
}

void TrackView::showPeriodPicture(int p) {
  background_.setPicture(periodPaths_[p], periodBitmaps_[p]);
}

void TrackView::setOverlay(int o, const std::string& path, std::shared_ptr<const Surface> bitmap) {
  // An overlay is drawn only as a masked sprite: its picture and mask side by side.
  const OverlayEntry& v = record_.overlays[o];
  const long long w = pixel(v.overlayWidth), h = pixel(v.overlayHeight);
  overlays_[o].setReadExtent(w > 0 ? clampToInt(2 * w) : 0, h > 0 ? clampToInt(h) : 0);
  // An unused overlay draws nothing.
  if (!bitmap) overlays_[o].clearPicture();
  overlays_[o].setPicture(path, std::move(bitmap));
}

const SpriteSpans& TrackView::spansFor(int slot, const std::shared_ptr<const Surface>& bitmap,
                                       int w, int h) {
  auto& kept = spans_[slot];
  for (const SpansFor& s : kept)
    if (s.bitmap == bitmap && s.w == w && s.h == h) return s.spans;
  // The newest runs stay first; the older of the two gives way.
  kept[1] = std::move(kept[0]);
  kept[0] = {bitmap, w, h, SpriteSpans::of(*bitmap, w, h)};
  return kept[0].spans;
}

void TrackView::prepareSprites() {
  for (int k = 0; k < kTrainCount; ++k) {
    const TrainEntry& t = record_.trains[k];
    const int w = pixel(t.spriteWidth), h = pixel(t.spriteHeight);
    for (const auto* bitmap : {&trains_.openBitmap(k), &trains_.closedBitmap(k)})
      if (*bitmap) spansFor(k, *bitmap, w, h);
  }
  for (int o = 0; o < 6; ++o) {
    const OverlayEntry& v = record_.overlays[o];
    if (overlays_[o].surface)
      spansFor(overlaySlot(o), overlays_[o].surface, pixel(v.overlayWidth), pixel(v.overlayHeight));
  }
}

TrackView::Sprite TrackView::sprite(int slot, const PictureElement& e, double x, double y, double w,
                                    double h) {
  Sprite s;
  s.element = &e;
  s.x = pixel(x);
  s.y = pixel(y);
  s.w = pixel(w);
  s.h = pixel(h);
  if (!e.surface) return s;
  s.bitmap = e.surface.get();
  s.spans = &spansFor(slot, e.surface, s.w, s.h);
  const PixelRect bounds = s.spans->drawnBounds();
  const PixelRect at = {clampToInt(0LL + s.x + bounds.left), clampToInt(0LL + s.y + bounds.top),
                        bounds.width, bounds.height};
  s.drawn = intersect(at, PixelRect::of(trackPicture_));
  return s;
}

void TrackView::measure() {
  for (int k = 0; k < kTrainCount; ++k) {
    const TrainEntry& t = record_.trains[k];
    sprites_[k] = sprite(k, trains_.picture(k), trains_.motion(k).position, t.spriteTop,
                         t.spriteWidth, t.spriteHeight);
  }
  for (int o = 0; o < 6; ++o) {
    const OverlayEntry& v = record_.overlays[o];
    sprites_[overlaySlot(o)] = sprite(overlaySlot(o), overlays_[o], v.overlayLeft, v.overlayTop,
                                      v.overlayWidth, v.overlayHeight);
  }
}

// One rectangle of the view, exactly as the whole composition leaves it there.
void TrackView::composeRect(const PixelRect& r) {
  Surface& track = trackPicture_;
  const int width = track.width, height = track.height;
  // The background, five pixels below the top edge; the window's colour where it is not.
  const Surface* background = background_.surface.get();
  const PixelRect covered = background ? intersect({0, 5, std::min(width, background->width),
                                                    std::min(height, background->height)},
                                                   PixelRect::of(track))
                                       : PixelRect{};
  if (!contains(covered, r)) fill(track, r, rgbFromBgr(kBackColour));
  if (background) BitBlt(track, 0, 5, width, height, *background, 0, 0, RasterOp::SRCCOPY, r);

  for (int slot : kDepthOrder) {
    if (slot == kFront) {
      if (front_.surface)
        BitBlt(track, pixel(record_.frontLeft), pixel(record_.frontTop), width, height,
               *front_.surface, 0, 0, RasterOp::SRCCOPY, r);
      continue;
    }
    const Sprite& s = sprites_[slot];
    if (!s.bitmap || isEmpty(intersect(s.drawn, r))) continue;
    drawMasked(track, s.x, s.y, s.w, s.h, *s.bitmap, *s.spans, r);
  }
  present(r);
}

// A train moving by a pixel changes its picture only where colours meet (its ends, its
// windows and doors); flat paint looks the same a pixel on. So the window's surface takes
// the rectangle, and the damage names only the blocks of it whose pixels differ, each
// narrowed to the columns that differ: a front end that enlarges the view scales a
// fraction of what moved.
void TrackView::present(const PixelRect& r) {
  constexpr int kBlockWidth = 32, kBandHeight = 8;  // pixels
  const PixelRect shown = intersect(r, drawnWindow_);
  if (isEmpty(shown)) return;
  const int blockCount = (shown.width + kBlockWidth - 1) / kBlockWidth;
  // The columns that changed in each block of a band, from the left of `shown`; none while
  // `last` < `first`.
  struct Columns {
    int first, last;
  };
  std::vector<Columns> changed(static_cast<std::size_t>(blockCount));
  // The rectangles this call added, with the blocks each was found in: a run over the same
  // blocks in the next band makes it taller.
  struct Added {
    std::size_t index;
    int firstBlock, endBlock;
  };
  std::vector<Added> added;
  for (int top = shown.top; top < shown.top + shown.height; top += kBandHeight) {
    const int bottom = std::min(top + kBandHeight, shown.top + shown.height);
    std::fill(changed.begin(), changed.end(), Columns{shown.width, -1});
    for (int y = top; y < bottom; ++y) {
      const std::uint32_t* from = trackPicture_.row(y) + shown.left;
      std::uint32_t* to = windowSurface_.row(y) + shown.left;
      for (int b = 0; b < blockCount; ++b) {
        const int x = b * kBlockWidth, end = std::min(x + kBlockWidth, shown.width);
        Columns& c = changed[b];
        if (c.first == x && c.last == end - 1) continue;  // the whole block already
        if (std::memcmp(from + x, to + x, (end - x) * sizeof *from) == 0) continue;
        int first = x, last = end - 1;
        while (from[first] == to[first]) ++first;
        while (from[last] == to[last]) --last;
        c.first = std::min(c.first, first);
        c.last = std::max(c.last, last);
      }
      std::copy(from, from + shown.width, to);
    }
    for (int b = 0; b < blockCount;) {
      if (changed[b].last < changed[b].first) {
        ++b;
        continue;
      }
      int end = b;
      while (end < blockCount && changed[end].last >= changed[end].first) ++end;
      const int left = shown.left + changed[b].first, right = shown.left + changed[end - 1].last;
      const auto above = std::find_if(added.begin(), added.end(), [&](const Added& a) {
        const PixelRect& p = presented_[a.index];
        return a.firstBlock == b && a.endBlock == end && p.top + p.height == top;
      });
      if (above != added.end()) {
        // The same blocks changed in the band above: one rectangle the taller, as wide as
        // both.
        PixelRect& p = presented_[above->index];
        const int joinedLeft = std::min(p.left, left);
        p.width = std::max(p.left + p.width - 1, right) + 1 - joinedLeft;
        p.left = joinedLeft;
        p.height += bottom - top;
      } else {
        added.push_back({presented_.size(), b, end});
        presented_.push_back({left, top, right + 1 - left, bottom - top});
      }
      b = end;
    }
  }
}

void TrackView::ComposeTrackPicture() {
  measure();
  const PixelRect whole = PixelRect::of(trackPicture_);
  const PixelRect frontRect = {pixel(record_.frontLeft), pixel(record_.frontTop), 0, 0};
  const bool sizeMoved = whole != drawnTrack_ || windowSurface_.width != drawnWindow_.width ||
                         windowSurface_.height != drawnWindow_.height;
  damage_.clear();
  if (whole_ || !tracking_ || sizeMoved || background_.surface.get() != drawnBackground_ ||
      front_.surface.get() != drawnFront_ || frontRect != drawnFrontRect_) {
    damage_.push_back(whole);
  } else {
    for (int slot = 0; slot < kSprites; ++slot) {
      const Sprite& now = sprites_[slot];
      const Sprite& then = drawnSprites_[slot];
      if (now.bitmap == then.bitmap && now.x == then.x && now.y == then.y && now.w == then.w &&
          now.h == then.h && now.drawn == then.drawn)
        continue;
      if (!isEmpty(then.drawn)) damage_.push_back(then.drawn);
      if (!isEmpty(now.drawn)) damage_.push_back(now.drawn);
    }
    coalesce(damage_);
  }
  whole_ = false;
  drawnSprites_ = sprites_;
  drawnBackground_ = background_.surface.get();
  drawnFront_ = front_.surface.get();
  drawnFrontRect_ = frontRect;
  drawnTrack_ = whole;
  drawnWindow_ = PixelRect::of(windowSurface_);
  if (damage_.empty()) return;  // nothing moved: nothing composed, nothing presented

  presented_.clear();
  for (const PixelRect& r : damage_) composeRect(r);
  ++windowSurfaceRevision_;
}
