// The window's picture at 3840 x 2160 (3.77 times the design size): renewing the part of
// the scaled copy that all trains moving change in a pass, against Qt's painter scaling the
// same part straight onto a backing store as every paint used to, and copying the renewed
// part into the backing store; last, the same part blended straight into the backing store
// as it is painted, which is what a pass now costs. Ratios to a memcpy of one track picture.
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>

#include "bench/bench_ratio.h"
#include "gui/opaque_picture.h"
#include "gui/scaled_picture.h"

namespace {

constexpr double kFactor = 3.77;
// What every train moving changes in a pass: the upper view, where the tracks run.
const QRect kTracks(0, 60, 909, 150);

QImage picture() {
  QImage image(909, 573, QImage::Format_RGB32);
  QRandomGenerator random(1);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, random.generate() & 0xffffffu);
  return image;
}

void ScaledCopyRenewsTheTracks(benchmark::State& state) {
  const QImage source = picture();
  ScaledPicture scaled;
  scaled.rescale(source, DesignScale{kFactor});
  timedAgainstMemcpy(state, [&] { scaled.update(source, kTracks); });
}
BENCHMARK(ScaledCopyRenewsTheTracks)->Unit(benchmark::kMicrosecond);

void PainterScalesTheTracksOntoTheBackingStore(benchmark::State& state) {
  const QImage source = picture();
  const DesignScale scale{kFactor};
  QImage store(scale.size(source.size()), QImage::Format_ARGB32_Premultiplied);
  const QRect dirty = scale.cover(kTracks.adjusted(-1, -1, 1, 1));
  timedAgainstMemcpy(state, [&] {
    QPainter p(&store);
    p.setClipRect(dirty);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, source.width() * kFactor, source.height() * kFactor), source);
  });
}
BENCHMARK(PainterScalesTheTracksOntoTheBackingStore)->Unit(benchmark::kMicrosecond);

void CopyOfTheTracksIntoTheBackingStore(benchmark::State& state) {
  const QImage source = picture();
  ScaledPicture scaled;
  scaled.rescale(source, DesignScale{kFactor});
  QImage store(scaled.image().size(), QImage::Format_ARGB32_Premultiplied);
  const QRect dirty = DesignScale{kFactor}.cover(kTracks);
  timedAgainstMemcpy(state, [&] {
    QPainter p(&store);
    copyOpaque(p, dirty.topLeft(), scaled.image(), dirty);
  });
}
BENCHMARK(CopyOfTheTracksIntoTheBackingStore)->Unit(benchmark::kMicrosecond);

void TracksBlendedStraightIntoTheBackingStore(benchmark::State& state) {
  const QImage source = picture();
  ScaledPicture scaled;
  scaled.rescale(source, DesignScale{kFactor});
  QImage store(scaled.image().size(), QImage::Format_ARGB32_Premultiplied);
  timedAgainstMemcpy(state, [&] {
    const QRegion changed = scaled.markChanged(source, kTracks);
    QPainter p(&store);
    scaled.paint(p, source, changed.boundingRect());
  });
}
BENCHMARK(TracksBlendedStraightIntoTheBackingStore)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // Qt's painter fans out to its threads only with one
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
