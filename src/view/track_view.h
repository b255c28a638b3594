#pragma once
// The station view: the track picture (Picture1(0), 1600 pixels wide and as high as the
// window's inside) composed layer by layer from the day period's background, the trains
// board by board between the overlays, the front picture and the last two overlays, then
// put on the window's own drawing surface. A pass composes only the rectangles that can
// differ from the last pass (a train that moved or changed its picture, a new background,
// a load), each exactly as the whole composition would; a pass where nothing moved costs
// next to nothing. Holds the view's layers of Picture1; the train layers belong to Trains.
// Pixels throughout. UI thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/trains.h"
#include "platform/elements.h"
#include "platform/masked_sprite.h"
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
  // A view of another size (pixels): a track picture of a few pixels, read one by one.
  TrackView(const StationRecord& record, const Trains& trains, int trackWidth, int windowWidth,
            int height);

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

  // Composes what changed since the last composition and puts it on the window's surface.
  void ComposeTrackPicture();
  // The next composition composes the whole picture: after a load, a change of the
  // station clock, or anything else the view cannot see for itself.
  void invalidate() { whole_ = true; }
  // Off: every composition composes the whole picture, as without damage tracking.
  void setDamageTracking(bool on) { tracking_ = on; }
  // The rectangles of the window's surface the last composition changed (window pixels,
  // which are the track picture's own): in bands of 8 rows, runs of blocks 32 pixels wide
  // trimmed to the columns that differ; they belong to windowSurfaceRevision().
  const std::vector<PixelRect>& damage() const { return presented_; }
  // Works out the masked pictures' runs for every bitmap the trains and overlays can
  // show, so no pass has to; a load calls it once it has given the view its pictures.
  void prepareSprites();

 private:
  // One masked layer as the composition draws it: where, from which bitmap, its runs.
  struct Sprite {
    const PictureElement* element = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // whole pixels, as transferred
    PixelRect drawn;                 // what a draw can change, on the track picture
    const Surface* bitmap = nullptr;
    const SpriteSpans* spans = nullptr;
  };
  // Runs worked out for one bitmap and sprite size; a layer keeps those of the bitmaps it
  // showed last (a train's closed and open pictures).
  struct SpansFor {
    std::shared_ptr<const Surface> bitmap;
    int w = 0, h = 0;
    SpriteSpans spans;
  };

  PictureElement* layer(int e);
  // The sprites of this pass in depth order: trains board by board, overlays between.
  void measure();
  Sprite sprite(int slot, const PictureElement& e, double x, double y, double w, double h);
  const SpriteSpans& spansFor(int slot, const std::shared_ptr<const Surface>& bitmap, int w, int h);
  void composeRect(const PixelRect& r);
  // Puts `r` of the track picture on the window's surface and adds to the damage the parts
  // of it that changed there.
  void present(const PixelRect& r);

  static constexpr int kSprites = kTrainCount + 6;  // slots: trains 0-31, overlays 0-5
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

  // What the last composition drew, to see what changed.
  bool tracking_ = true;
  bool whole_ = true;
  std::array<Sprite, kSprites> sprites_{};
  std::array<Sprite, kSprites> drawnSprites_{};
  std::array<std::array<SpansFor, 2>, kSprites> spans_{};
  const Surface* drawnBackground_ = nullptr;
  const Surface* drawnFront_ = nullptr;
  PixelRect drawnFrontRect_;
  PixelRect drawnTrack_;
  PixelRect drawnWindow_;
  std::vector<PixelRect> damage_;
  std::vector<PixelRect> presented_;

  friend struct Tovarek2Testing;
};
