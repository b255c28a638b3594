#include "gui/scaled_picture.h"

#include <QPainter>
#include <algorithm>

#include "gui/opaque_picture.h"
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

// Qt's painter hands a fill of 96 lines or more to its worker threads and waits for them;
// at most this many lines at a time it does the work itself.
constexpr int kLinesAtOnce = 64;

// Past this many rectangles the copy's part left behind is kept as their bounding box: a
// little more to scale when something else is painted over the view, and no slow region.
constexpr int kBehindPieces = 32;

// The alpha byte of a copy pixel: whole, whatever the picture's spare byte holds.
constexpr int kWhole = static_cast<int>(0xff000000u);

// Where a smooth scale samples: the picture point under the centre of copy pixel `i` at
// `factor`, in 65536ths, half a pixel back; the two pixels around it, kept inside the
// picture, and the share of the second in 256ths, rounded.
template <typename Tap>
std::vector<Tap> tapsFor(int count, int pictureSize, double factor) {
  std::vector<Tap> taps(count);
  for (int i = 0; i < count; ++i) {
    const int at = static_cast<int>((i + 0.5) / factor * 65536) - 32768;
    const int first = at >> 16;
    taps[i].first = std::clamp(first, 0, pictureSize - 1);
    taps[i].second = std::clamp(first + 1, 0, pictureSize - 1);
    taps[i].weight = (static_cast<std::uint32_t>(at & 0xffff) + 128) >> 8;
    taps[i].shares = (taps[i].weight << 16) | (256 - taps[i].weight);
  }
  return taps;
}

// Columns [x, n) of a stretched line, two at a time where SSE2 is there.
template <typename Tap>
void stretchNarrow(std::uint16_t* out, const std::uint32_t* in, const Tap* taps, int x, int n) {
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const auto pairs = [&](const Tap& t) {  // a's and b's channels side by side, 16 bits each
    return _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(in[t.first])),
                                               _mm_cvtsi32_si128(static_cast<int>(in[t.second]))),
                             zero);
  };
  for (; x + 2 <= n; x += 2) {
    const __m128i first = _mm_srli_epi32(
        _mm_madd_epi16(pairs(taps[x]), _mm_set1_epi32(static_cast<int>(taps[x].shares))), 1);
    const __m128i second = _mm_srli_epi32(
        _mm_madd_epi16(pairs(taps[x + 1]), _mm_set1_epi32(static_cast<int>(taps[x + 1].shares))),
        1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), _mm_packs_epi32(first, second));
  }
#endif
  for (; x < n; ++x) {
    std::uint32_t a = in[taps[x].first], b = in[taps[x].second];
    const std::uint32_t w = taps[x].weight, iw = 256 - w;
    for (int c = 0; c < 4; ++c, a >>= 8, b >>= 8)
      out[4 * x + c] = static_cast<std::uint16_t>(((a & 0xff) * iw + (b & 0xff) * w) >> 1);
  }
}

#if defined(__x86_64__) && defined(__GNUC__)
// Columns [x, end) of a stretched line four at a time, where each reads two neighbouring
// picture pixels (all but the ends of a line): both come in one 8-byte load. `shares`
// holds each column's shares four times over, one for each channel.
template <typename Tap>
__attribute__((target("avx2"))) void stretchWide(std::uint16_t* out, const std::uint32_t* in,
                                                 const Tap* taps, const std::uint32_t* shares,
                                                 int x, int end) {
  // Within each half: a's and b's bytes side by side, channel by channel, for two pixels.
  const __m256i sideBySide = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15,
                                              0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
  const __m256i zero = _mm256_setzero_si256();
  // Lambdas would not take the function's instruction set, so each load is written out.
  for (; x + 4 <= end; x += 4) {
    // Columns x and x + 1 in the lower half, x + 2 and x + 3 in the upper.
    const __m128i low = _mm_unpacklo_epi64(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + taps[x].first)),
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + taps[x + 1].first)));
    const __m128i high = _mm_unpacklo_epi64(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + taps[x + 2].first)),
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + taps[x + 3].first)));
    const __m256i pairs = _mm256_shuffle_epi8(
        _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1), sideBySide);
    // Each column's shares, the column two on in the upper half.
    const auto* s = reinterpret_cast<const __m128i*>(shares + 4 * x);
    const __m256i evenShares = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(s)),
                                                       _mm_loadu_si128(s + 2), 1);
    const __m256i oddShares = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(s + 1)), _mm_loadu_si128(s + 3), 1);
    const __m256i even =
        _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi8(pairs, zero), evenShares), 1);
    const __m256i odd =
        _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi8(pairs, zero), oddShares), 1);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x), _mm256_packs_epi32(even, odd));
  }
}
#endif

// Picture pixels blended across into a stretched line, kept to 15 bits a channel so that
// the blend down rounds once, at the end: blue, green, red and the spare byte, each
// a × (256 − w) + b × w halved. `shares` is each column's shares four times over.
template <typename Tap>
void stretchLine(std::uint16_t* out, const std::uint32_t* in, const Tap* taps,
                 const std::uint32_t* shares, int n) {
  int x = 0;
#if defined(__x86_64__) && defined(__GNUC__)
  if (__builtin_cpu_supports("avx2")) {
    // The columns at a line's ends read one picture pixel twice; between them, all read two
    // neighbours.
    const auto neighbours = [&](int c) { return taps[c].second == taps[c].first + 1; };
    int from = 0, to = n;
    while (from < n && !neighbours(from)) ++from;
    while (to > from && !neighbours(to - 1)) --to;
    to = from + (to - from) / 4 * 4;
    if (from < to) {
      stretchNarrow(out, in, taps, 0, from);
      stretchWide(out, in, taps, shares, from, to);
      x = to;
    }
  }
#endif
  stretchNarrow(out, in, taps, x, n);
}

#if defined(__x86_64__) && defined(__GNUC__)
// Eight pixels at a time, for as many whole eights as the line has; returns how many done.
__attribute__((target("avx2"))) int mixLinesWide(std::uint32_t* out, const std::uint16_t* upper,
                                                 const std::uint16_t* lower, int n,
                                                 std::uint32_t w) {
  const __m256i shares = _mm256_set1_epi32(static_cast<int>((w << 16) | (256 - w)));
  const __m256i half = _mm256_set1_epi32(1 << 14);
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    __m256i packed[2];
    for (int k = 0; k < 2; ++k) {  // four pixels a time: two in each half of the register
      const __m256i u =
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + 4 * x + 16 * k));
      const __m256i l =
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + 4 * x + 16 * k));
      const __m256i even = _mm256_srai_epi32(
          _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(u, l), shares), half), 15);
      const __m256i odd = _mm256_srai_epi32(
          _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(u, l), shares), half), 15);
      packed[k] = _mm256_packs_epi32(even, odd);
    }
    // The halves come out as pixels 0 1 4 5 | 2 3 6 7; put them back in order.
    const __m256i bytes = _mm256_packus_epi16(packed[0], packed[1]);
    _mm256_storeu_si256(
        reinterpret_cast<__m256i*>(out + x),
        _mm256_or_si256(_mm256_permute4x64_epi64(bytes, 0xD8), _mm256_set1_epi32(kWhole)));
  }
  return x;
}
#endif

// One line of the copy from the two stretched picture lines above and below it, `w` 256ths
// of the way down, each channel rounded to the nearest level.
void mixLines(std::uint32_t* out, const std::uint16_t* upper, const std::uint16_t* lower, int n,
              std::uint32_t w) {
  int x = 0;
#if defined(__x86_64__) && defined(__GNUC__)
  // Twice as wide where the processor has it: most of a 4K window's work is here.
  if (__builtin_cpu_supports("avx2")) x = mixLinesWide(out, upper, lower, n, w);
#endif
#ifdef __SSE2__
  const __m128i shares = _mm_set1_epi32(static_cast<int>((w << 16) | (256 - w)));
  const __m128i half = _mm_set1_epi32(1 << 14);
  for (; x + 4 <= n; x += 4) {
    __m128i blended[4];
    for (int k = 0; k < 2; ++k) {  // two pixels, eight channels, at a time
      const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + 4 * x + 8 * k));
      const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + 4 * x + 8 * k));
      blended[2 * k] =
          _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(u, l), shares), half), 15);
      blended[2 * k + 1] =
          _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(u, l), shares), half), 15);
    }
    const __m128i first = _mm_packs_epi32(blended[0], blended[1]);
    const __m128i second = _mm_packs_epi32(blended[2], blended[3]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                     _mm_or_si128(_mm_packus_epi16(first, second), _mm_set1_epi32(kWhole)));
  }
#endif
  for (; x < n; ++x) {
    std::uint32_t pixel = 0;
    for (int c = 0; c < 4; ++c) {
      const std::uint32_t v =
          (upper[4 * x + c] * (256 - w) + lower[4 * x + c] * w + (1u << 14)) >> 15;
      pixel |= v << (8 * c);
    }
    out[x] = pixel | 0xff000000u;
  }
}

// The copy's columns (or lines) [first, end) whose two taps read any of the picture's
// columns [from, to); the taps only move on along the copy, so the readers lie together.
template <typename Tap>
std::pair<int, int> readersOf(const std::vector<Tap>& taps, int from, int to) {
  const auto begin = std::partition_point(taps.begin(), taps.end(),
                                          [from](const Tap& t) { return t.second < from; });
  const auto end =
      std::partition_point(begin, taps.end(), [to](const Tap& t) { return t.first < to; });
  return {static_cast<int>(begin - taps.begin()), static_cast<int>(end - taps.begin())};
}

}  // namespace

void ScaledPicture::rescale(const QImage& picture, DesignScale scale) {
  scale_ = scale;
  behind_ = QRegion();
  const QSize size = scale.size(picture.size());
  // Opaque premultiplied, so that it copies as it is into a backing store with alpha too.
  if (copy_.size() != size) copy_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
  copy_.fill(Qt::black);
  columns_ = tapsFor<Tap>(size.width(), picture.width(), scale.factor);
  columnShares_.clear();
  for (const Tap& t : columns_) columnShares_.insert(columnShares_.end(), 4, t.shares);
  rows_ = tapsFor<Tap>(size.height(), picture.height(), scale.factor);
  upper_.assign(4 * static_cast<std::size_t>(size.width()), 0);
  lower_.assign(4 * static_cast<std::size_t>(size.width()), 0);
  scaleInto(picture, copy_.rect());
}

QRegion ScaledPicture::grown(const QImage& picture, const QRegion& changed) const {
  QRegion target;
  if (paintsStraight(picture)) {
    // Blended by our own taps: exactly the copy's columns and lines whose taps read a
    // changed pixel, about half a design pixel around it rather than a whole one.
    for (const QRect& r : changed) {
      const QRect design = r & picture.rect();
      if (design.isEmpty()) continue;
      const auto [left, right] = readersOf(columns_, design.left(), design.right() + 1);
      const auto [top, bottom] = readersOf(rows_, design.top(), design.bottom() + 1);
      if (left < right && top < bottom) target += QRect(left, top, right - left, bottom - top);
    }
    return target;
  }
  for (const QRect& r : changed) {
    // One design pixel more on every side: smoothing blends each pixel into its neighbours.
    const QRect design = r.adjusted(-1, -1, 1, 1) & picture.rect();
    if (!design.isEmpty()) target += scale_.cover(design) & copy_.rect();
  }
  return target;
}

QRegion ScaledPicture::update(const QImage& picture, const QRegion& changed) {
  const QRegion target = grown(picture, changed);
  for (const QRect& t : target) scaleInto(picture, t);
  behind_ -= target;
  return target;
}

QRegion ScaledPicture::markChanged(const QImage& picture, const QRegion& changed) {
  const QRegion target = grown(picture, changed);
  behind_ += target;
  if (behind_.rectCount() > kBehindPieces) behind_ = behind_.boundingRect();
  return target;
}

void ScaledPicture::paint(QPainter& p, const QImage& picture, const QRect& part) {
  const QRect wanted = part & copy_.rect();
  if (wanted.isEmpty()) return;
  const DirectImage direct = directImage(p);
  if (!direct.image || !paintsStraight(picture)) {
    // Drawn through the painter: the copy catches up first.
    const QRegion late = behind_ & wanted;
    for (const QRect& t : late) scaleInto(picture, t);
    behind_ -= late;
    copyOpaque(p, wanted.topLeft(), copy_, wanted);
    return;
  }
  // The copy's pixels the painter may touch.
  const QRect landing = wanted.translated(direct.shift) & direct.image->rect();
  QRegion shown = direct.clip.isEmpty() ? QRegion(landing) : direct.clip & landing;
  shown.translate(-direct.shift);
  paintStraight(picture, shown, *direct.image, direct.shift);
}

bool ScaledPicture::paintsStraight(const QImage& picture) const {
  return scale_.factor >= 1 && picture.format() == QImage::Format_RGB32;
}

void ScaledPicture::paintStraight(const QImage& picture, const QRegion& shown, QImage& into,
                                  QPoint origin) {
  const QRegion late = shown & behind_;
  for (const QRect& t : late) blendInto(picture, t, into, origin);
  copyRowsOpaque(into, (shown - late).translated(origin), -origin, copy_);
}

void ScaledPicture::scaleInto(const QImage& picture, const QRect& target) {
  if (picture.isNull() || target.isEmpty()) return;
  if (scale_.factor >= 1 && picture.format() == QImage::Format_RGB32)
    blendInto(picture, target, copy_, QPoint(0, 0));
  else
    paintInto(picture, target);
}

void ScaledPicture::paintInto(const QImage& picture, const QRect& target) {
  QPainter p(&copy_);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  // Always the whole picture under one transform, clipped: a pixel comes out the same
  // whichever part of the copy is being renewed.
  const QRectF whole(0, 0, picture.width() * scale_.factor, picture.height() * scale_.factor);
  for (int top = target.top(); top <= target.bottom(); top += kLinesAtOnce) {
    p.setClipRect(QRect(target.left(), top, target.width(),
                        std::min(kLinesAtOnce, target.bottom() + 1 - top)));
    p.drawImage(whole, picture);
  }
  p.end();
  // Qt carries the pictures' empty spare byte across as alpha; the copy is opaque.
  for (int y = target.top(); y <= target.bottom(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(copy_.scanLine(y));
    for (int x = target.left(); x <= target.right(); ++x) row[x] |= 0xff000000u;
  }
}

// Each picture line the target needs is stretched across once, then each line of the
// copy is mixed from the two around it. Enlarged, a picture line serves several copy
// lines in a row, so the two last stretched are kept.
void ScaledPicture::blendInto(const QImage& picture, const QRect& target, QImage& into,
                              QPoint origin) {
  const int left = target.left(), width = target.width();
  const auto stretch = [&](int line, std::vector<std::uint16_t>& stretched) {
    stretchLine(stretched.data() + 4 * left,
                reinterpret_cast<const std::uint32_t*>(picture.constScanLine(line)),
                columns_.data() + left, columnShares_.data() + 4 * left, width);
  };
  upperLine_ = lowerLine_ = -1;  // the columns differ from one target to the next
  for (int y = target.top(); y <= target.bottom(); ++y) {
    const Tap& t = rows_[static_cast<std::size_t>(y)];
    if (upperLine_ != t.first) {
      if (lowerLine_ == t.first) {
        std::swap(upper_, lower_);
        std::swap(upperLine_, lowerLine_);
      } else {
        stretch(t.first, upper_);
        upperLine_ = t.first;
      }
    }
    if (lowerLine_ != t.second) {
      stretch(t.second, lower_);
      lowerLine_ = t.second;
    }
    auto* out = reinterpret_cast<std::uint32_t*>(into.scanLine(y + origin.y())) + left + origin.x();
    mixLines(out, upper_.data() + 4 * left, lower_.data() + 4 * left, width, t.weight);
  }
}
