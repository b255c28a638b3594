// The station view, layer by layer: the day period's background, the trains board by board
// between the overlays, the front picture and the last two overlays; then the whole view
// is put on the window in one copy.
#include "view/track_view.h"

#include <cmath>
#include <cstdint>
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

void copyLayer(Surface& track, const PictureElement& e, double x, double y, double w, double h) {
  if (!e.surface) return;
  BitBlt(track, pixel(x), pixel(y), pixel(w), pixel(h), *e.surface, 0, 0, RasterOp::SRCCOPY);
}

// The mask, right of the picture, clears the picture's area; the picture, black where it
// is transparent, then fills it.
void maskedLayer(Surface& track, const PictureElement& e, double x, double y, double w, double h) {
  if (!e.surface) return;
  const int maskLeft = pixel(w);
  BitBlt(track, pixel(x), pixel(y), pixel(w), pixel(h), *e.surface, maskLeft, 0, RasterOp::SRCAND);
  BitBlt(track, pixel(x), pixel(y), pixel(w), pixel(h), *e.surface, 0, 0, RasterOp::SRCINVERT);
}

}  // namespace

TrackView::TrackView(const StationRecord& record, const Trains& trains)
    : record_(record),
      trains_(trains),
      trackPicture_(kTrackWidth, kInsideHeight, rgbFromBgr(kBackColour)),
      windowSurface_(kInsideWidth, kInsideHeight, rgbFromBgr(kBackColour)) {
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
  overlays_[o].setPicture(path, std::move(bitmap));
}

void TrackView::clear() {
  Clear(trackPicture_, rgbFromBgr(kBackColour));
}

void TrackView::ComposeTrackPicture() {
  Surface& track = trackPicture_;
  const double width = track.width;
  const double height = track.height;

  auto train = [&](int k) {
    const TrainEntry& t = record_.trains[k];
    maskedLayer(track, trains_.picture(k), trains_.motion(k).position, t.spriteTop, t.spriteWidth,
                t.spriteHeight);
  };
  auto trains = [&](int b) {
    for (int k = b * kTrainsPerBoard; k < (b + 1) * kTrainsPerBoard; ++k) train(k);
  };
  auto overlay = [&](int o) {
    const OverlayEntry& v = record_.overlays[o];
    maskedLayer(track, overlays_[o], v.overlayLeft, v.overlayTop, v.overlayWidth, v.overlayHeight);
  };

  copyLayer(track, background_, 0, 5, width, height);  // five pixels below the top edge
  trains(0);
  overlay(0);
  trains(1);
  overlay(3);
  overlay(1);
  trains(2);
  overlay(2);
  trains(3);
  copyLayer(track, front_, record_.frontLeft, record_.frontTop, width, height);
  overlay(4);
  overlay(5);

  BitBlt(windowSurface_, 0, 0, pixel(width), pixel(height), track, 0, 0, RasterOp::SRCCOPY);
  ++windowSurfaceRevision_;
}
