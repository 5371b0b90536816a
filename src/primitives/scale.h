// Pixels at a screen's scale.
//
// The forms give every position, size, column and part width, image size
// and font height in pixels at 96 dots per inch (100 %). A window on a
// screen at another scale multiplies each of them by dpi / 96 and rounds
// the product to the nearest pixel, a half away from zero (as the
// platform's MulDiv does). That is the one rounding every scaled figure
// gets, on both bodies, so at 96 DPI every figure is the form's own.
#pragma once

inline constexpr int kDesignDpi = 96;

// `value` pixels at `from` DPI, at `dpi` DPI.
constexpr int ScaleForDpi(int value, int dpi, int from = kDesignDpi) {
  if (from <= 0) return value;
  const long long product = static_cast<long long>(value) * dpi;
  const long long half = from / 2;
  const long long scaled = product >= 0 ? (product + half) / from : -((-product + half) / from);
  return static_cast<int>(scaled);
}

// The images come drawn at 100 %, 150 % and 200 % (96, 144 and 192 DPI);
// a window takes the set nearest its own scale, the smaller of two as
// near (125 % takes 100 %: pictures a little small for their buttons and
// rows rather than too large for them), and never scales an image, which
// would blur it.
inline constexpr int kImageDpis[] = {96, 144, 192};

constexpr int NearestImageDpi(int dpi) {
  int best = kImageDpis[0];
  for (int candidate : kImageDpis) {
    const int distance = candidate > dpi ? candidate - dpi : dpi - candidate;
    const int bestDistance = best > dpi ? best - dpi : dpi - best;
    if (distance < bestDistance) best = candidate;
  }
  return best;
}

static_assert(ScaleForDpi(631, 144) == 947);
static_assert(ScaleForDpi(-5, 144) == -8);
static_assert(ScaleForDpi(15, 144) == 23);
static_assert(ScaleForDpi(27, 96) == 27);
static_assert(NearestImageDpi(120) == 96 && NearestImageDpi(168) == 144 && NearestImageDpi(240) == 192);
