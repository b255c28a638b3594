#include "platform/masked_sprite.h"

#include <algorithm>

#include "platform/pixel_rows.h"

namespace {

// A shorter opaque stretch is mixed rather than copied: a copy call costs more than it saves.
constexpr int kShortestCopyPx = 8;
// A shorter transparent gap between two drawn stretches is drawn through rather than
// skipped, so a window in a carriage side does not split a row into many small runs.
constexpr int kShortestGapPx = 8;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

// A run as the rows are read: Skip leaves the destination as it is.
enum class Run : std::uint8_t { Skip, Copy, Mix, Xor };

struct RawRun {
  int begin;
  int end;
  Run kind;
};

SpanKind spanKind(Run r) {
  switch (r) {
    case Run::Copy: return SpanKind::Copy;
    case Run::Xor: return SpanKind::Xor;
    default: return SpanKind::Mix;
  }
}

// Appends the runs of columns [begin, end) of one row, each of one kind.
template <typename Classify>
void readRuns(int begin, int end, Classify kindOf, std::vector<RawRun>& runs) {
  for (int c = begin; c < end;) {
    const Run kind = kindOf(c);
    int e = c + 1;
    while (e < end && kindOf(e) == kind) ++e;
    runs.push_back({c, e, kind});
    c = e;
  }
}

void coalesce(std::vector<RawRun>& runs) {
  std::size_t kept = 0;
  for (const RawRun& r : runs) {
    if (kept > 0 && runs[kept - 1].kind == r.kind)
      runs[kept - 1].end = r.end;
    else
      runs[kept++] = r;
  }
  runs.resize(kept);
}

// Turns short copies and short gaps into runs of `through`, which gives the same pixels as
// the two transfers everywhere in its part of the row, and keeps the runs that draw.
void tidy(std::vector<RawRun>& runs, Run through, std::vector<SpriteSpan>& out) {
  for (RawRun& r : runs)
    if (r.kind == Run::Copy && r.end - r.begin < kShortestCopyPx) r.kind = through;
  coalesce(runs);
  for (std::size_t i = 1; i + 1 < runs.size(); ++i)
    if (runs[i].kind == Run::Skip && runs[i].end - runs[i].begin < kShortestGapPx)
      runs[i].kind = through;
  coalesce(runs);
  for (const RawRun& r : runs)
    if (r.kind != Run::Skip) out.push_back({r.begin, r.end, spanKind(r.kind)});
  runs.clear();
}

}  // namespace

SpriteSpans SpriteSpans::of(const Surface& bitmap, int w, int h) {
  SpriteSpans s;
  s.w_ = w;
  s.h_ = h;
  s.bitmapWidth_ = bitmap.width;
  s.bitmapHeight_ = bitmap.height;
  if (w <= 0 || h <= 0) return s;
  const int rows = std::min(h, bitmap.height);
  // Columns of the picture the bitmap holds, and of those the ones whose mask it holds too.
  const int pictureColumns = std::min(w, bitmap.width);
  const int maskedColumns = static_cast<int>(
      std::clamp<long long>(static_cast<long long>(bitmap.width) - w, 0, pictureColumns));
  s.rowStart_.reserve(static_cast<std::size_t>(rows) + 1);
  std::vector<RawRun> runs;
  int left = pictureColumns, right = 0, top = rows, bottom = 0;
  for (int r = 0; r < rows; ++r) {
    const std::uint32_t* picture = bitmap.row(r);
    const std::size_t first = s.spans_.size();
    const std::uint32_t* mask = maskedColumns > 0 ? picture + w : picture;
    // A white mask keeps the destination (its top byte is zero) and a black picture adds
    // nothing.
    readRuns(
        0, maskedColumns,
        [&](int c) {
          return picture[c] == 0 && (mask[c] & kWhite) == kWhite ? Run::Skip
                 : mask[c] == 0                                  ? Run::Copy
                                                                 : Run::Mix;
        },
        runs);
    tidy(runs, Run::Mix, s.spans_);
    readRuns(
        maskedColumns, pictureColumns,
        [&](int c) { return picture[c] == 0 ? Run::Skip : Run::Xor; }, runs);
    tidy(runs, Run::Xor, s.spans_);
    s.rowStart_.push_back(static_cast<std::uint32_t>(s.spans_.size()));
    if (s.spans_.size() > first) {
      left = std::min(left, s.spans_[first].begin);
      right = std::max(right, s.spans_.back().end);
      top = std::min(top, r);
      bottom = r + 1;
    }
  }
  if (left < right) s.bounds_ = {left, top, right - left, bottom - top};
  return s;
}

void drawMasked(Surface& dst, int x, int y, int w, int h, const Surface& bitmap,
                const SpriteSpans& spans, const PixelRect& clip) {
  if (&dst == &bitmap || !spans.fits(bitmap, w, h)) {
    BitBlt(dst, x, y, w, h, bitmap, w, 0, RasterOp::SRCAND, clip);
    BitBlt(dst, x, y, w, h, bitmap, 0, 0, RasterOp::SRCINVERT, clip);
    return;
  }
  // The sprite columns [c0, c1) and rows [r0, r1) that change the destination and land
  // inside both it and the clip; in 64 bits, as a station file may place a sprite anywhere.
  const PixelRect drawn = spans.drawnBounds();
  const long long left = x, top = y;
  const long long c0 = std::max(
      {static_cast<long long>(drawn.left), -left, static_cast<long long>(clip.left) - left});
  const long long c1 = std::min({static_cast<long long>(drawn.left) + drawn.width, dst.width - left,
                                 static_cast<long long>(clip.left) + clip.width - left});
  const long long r0 =
      std::max({static_cast<long long>(drawn.top), -top, static_cast<long long>(clip.top) - top});
  const long long r1 = std::min({static_cast<long long>(drawn.top) + drawn.height, dst.height - top,
                                 static_cast<long long>(clip.top) + clip.height - top});
  if (c0 >= c1 || r0 >= r1) return;
  for (int r = static_cast<int>(r0); r < r1; ++r) {
    std::uint32_t* destination = dst.row(static_cast<int>(top + r));
    const std::uint32_t* picture = bitmap.row(r);
    for (const SpriteSpan& s : spans.row(r)) {
      if (s.end <= c0) continue;
      if (s.begin >= c1) break;
      const int b = static_cast<int>(std::max<long long>(s.begin, c0));
      const int n = static_cast<int>(std::min<long long>(s.end, c1)) - b;
      std::uint32_t* d = destination + (left + b);
      switch (s.kind) {
        case SpanKind::Copy: copyRow(d, picture + b, n); break;
        case SpanKind::Mix: maskRow(d, picture + w + b, picture + b, n); break;
        case SpanKind::Xor: xorRow(d, picture + b, n); break;
      }
    }
  }
}
