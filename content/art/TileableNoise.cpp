/*
 * Sums octaves of value noise, each a square lattice of random values that is read with smooth
 * interpolation and wraps at its edges.
 */
#include "content/art/TileableNoise.h"

#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Content {

TileableNoise::TileableNoise(std::uint32_t seed, int periodX, int periodY, int cells, int octaves)
    : periodX_(std::max(periodX, 1)), periodY_(std::max(periodY, 1)) {
  engine::Random random(seed);
  float weight = 1.0f;
  cells = std::max(cells, 1);
  for (int o = 0; o < std::max(octaves, 1); ++o) {
    Octave octave{cells, weight, {}};
    octave.lattice.resize(static_cast<std::size_t>(cells) * static_cast<std::size_t>(cells));
    // One generator fills the octaves in turn, so a further octave leaves the earlier lattices as
    // they were.
    for (float& value : octave.lattice) value = random.Value();
    totalWeight_ += weight;
    octaves_.push_back(std::move(octave));
    // With cells = 4 and three octaves: 4, 8 and 16 cells at weights 1, 0.5 and 0.25, total 1.75.
    cells *= 2;
    weight *= 0.5f;
  }
}

float TileableNoise::SampleOctave(const Octave& octave, float u, float v) const {
  // u, v in lattice cells; the lattice wraps.
  const float fu = std::floor(u), fv = std::floor(v);
  const int n = octave.cells;
  auto at = [&](int i, int j) {
    i %= n;
    j %= n;
    if (i < 0) i += n;
    if (j < 0) j += n;
    return octave.lattice[static_cast<std::size_t>(j * n + i)];
  };
  const int i = static_cast<int>(fu), j = static_cast<int>(fv);
  float tu = u - fu, tv = v - fv;
  // Smoothstep: the slope is zero at lattice points, so neighbouring cells join without a crease.
  tu = tu * tu * (3.0f - 2.0f * tu);
  tv = tv * tv * (3.0f - 2.0f * tv);
  const float top = at(i, j) + (at(i + 1, j) - at(i, j)) * tu;
  const float bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * tu;
  return top + (bottom - top) * tv;
}

float TileableNoise::Sample(int x, int y) const {
  // Wrap in whole pixels first so x and x + period land on exactly the same value.
  x = ((x % periodX_) + periodX_) % periodX_;
  // The second % brings negatives into range: with a period of 16, -1 becomes 15.
  y = ((y % periodY_) + periodY_) % periodY_;
  float sum = 0.0f;
  for (const Octave& octave : octaves_) {
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(periodX_) * static_cast<float>(octave.cells);
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(periodY_) * static_cast<float>(octave.cells);
    sum += octave.weight * SampleOctave(octave, u, v);
  }
  // Dividing by the summed weights keeps the result in the range of the lattice values.
  return sum / totalWeight_;
}

}  // namespace Corvane::Content
