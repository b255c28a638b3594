/*
 * Keeps a picture element's surface in step with its bitmap, fixed size and read extent, moving
 * the revision only when what is shown changes, and sorts layout font families into looks.
 */
#include "platform/elements.h"

#include <algorithm>

void PictureElement::setPicture(std::string_view path, std::shared_ptr<const Surface> bitmap) {
  if (!bitmap || bitmap == picture) return;
  picture = std::move(bitmap);
  picturePath.assign(path);
  rebuildSurface();
  changed();
}

void PictureElement::clearPicture() {
  // Already empty: returns without a revision move.
  if (!picture && !surface && picturePath.empty()) return;
  picture.reset();
  picturePath.clear();
  surface.reset();
  changed();
}

void PictureElement::setSize(int widthPixels, int heightPixels) {
  sizedWidth = std::max(0, widthPixels);
  sizedHeight = std::max(0, heightPixels);
  rebuildSurface();
  changed();
}

void PictureElement::setReadExtent(int widthPixels, int heightPixels) {
  readWidth = std::max(0, widthPixels);
  readHeight = std::max(0, heightPixels);
  // No changed(): the pixels anything reads stay the same.
  rebuildSurface();
}

void PictureElement::rebuildSurface() {
  if (sizedWidth <= 0 || sizedHeight <= 0) {
    surface = picture;
    return;
  }
  const bool part = readWidth > 0 && readHeight > 0;
  // Sized 200 x 100 and read 64 x 32 gives a 64 x 32 surface; read 0 x 0 gives all 200 x 100.
  const int w = part ? std::min(sizedWidth, readWidth) : sizedWidth;
  const int h = part ? std::min(sizedHeight, readHeight) : sizedHeight;
  // A picture of exactly the part that is read is that part: no copy.
  if (part && picture && picture->width == w && picture->height == h) {
    surface = picture;
    return;
  }
  // The back colour fills whatever the clipped picture leaves uncovered.
  auto sized = std::make_shared<Surface>(w, h, rgbFromBgr(backColour));
  if (picture) BitBlt(*sized, 0, 0, w, h, *picture, 0, 0, RasterOp::SRCCOPY);
  surface = std::move(sized);
}

FontLook fontLook(const Font& f) {
  if (f.family == "Quartz") return FontLook::Digital;
  if (f.family == "HGPｺﾞｼｯｸE") return FontLook::HeavySans;
  // Every other family of the layouts is a plain, proportional, UI or rounded sans.
  return FontLook::Sans;
}
