#pragma once
// The station view: the track picture (Picture1(0), 1600 pixels wide and as high as the
// window's inside) composed layer by layer from the day period's background, the trains
// board by board between the overlays, the front picture and the last two overlays, then
// put on the window's own drawing surface. Holds the view's layers of Picture1; the train
// layers belong to Trains. Pixels throughout. UI thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/trains.h"
#include "platform/elements.h"
#include "platform/surface.h"
#include "record/station_record.h"

inline constexpr int kInsideWidth = 909;   // pixels, 13635 twips
inline constexpr int kInsideHeight = 573;  // pixels, 8595 twips
inline constexpr int kTrackWidth = 1600;   // the track picture is wider than the window
inline constexpr std::uint32_t kBackColour = 0xF0F0F0;  // 0xBBGGRR, RGB(240, 240, 240)
inline constexpr int kPictureLayers = 41;               // Picture1(0) to Picture1(40)

// The elements of Picture1 that hold overlays 0 to 5.
constexpr int overlayElement(int o) {
  constexpr int elements[6] = {8, 39, 40, 9, 7, 10};
  return elements[o];
}
// Overlays 3 and 5 are as wide as the track picture, the others as wide as the window.
constexpr bool overlayTrackWide(int o) {
  return o == 3 || o == 5;
}

class TrackView {
 public:
  TrackView(const StationRecord& record, const Trains& trains);

  // Element e of Picture1: the track picture, the front picture, the background, a train
  // (from Trains) or an overlay.
  const PictureElement& Picture1(int e) const;
  const Surface& trackPicture() const { return trackPicture_; }
  const Surface& windowSurface() const { return windowSurface_; }
  std::uint64_t windowSurfaceRevision() const { return windowSurfaceRevision_; }

  // The pictures a load gives the view, each sized as its element is.
  void setFront(const std::string& path, std::shared_ptr<const Surface> bitmap);
  void setBackground(const std::string& path, std::shared_ptr<const Surface> bitmap);
  // The three day periods' pictures; the background shows one of them.
  void setPeriodPicture(int p, const std::string& path, std::shared_ptr<const Surface> bitmap);
  void showPeriodPicture(int p);
  void setOverlay(int o, const std::string& path, std::shared_ptr<const Surface> bitmap);

  // The track picture back to the window's back colour, before a composition.
  void clear();
  void ComposeTrackPicture();

 private:
  PictureElement* layer(int e);

  const StationRecord& record_;
  const Trains& trains_;
  PictureElement track_;
  PictureElement front_;
  PictureElement background_;
  std::array<PictureElement, 6> overlays_;  // by overlay number, not element
  std::array<std::string, 3> periodPaths_;
  std::array<std::shared_ptr<const Surface>, 3> periodBitmaps_;
  Surface trackPicture_;
  Surface windowSurface_;
  std::uint64_t windowSurfaceRevision_ = 0;

  friend struct Tovarek2Testing;
};
