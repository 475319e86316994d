#pragma once
// TileableNoise: smooth value noise that repeats with a chosen period in pixels,
// for the soft variation in ground, rock faces and zone patterns. The lattice is
// filled from engine::Random with a fixed seed, so the same seed always gives the
// same values. Sample(x, y) equals Sample(x + periodX, y) and Sample(x, y + periodY).

#include <cstdint>
#include <vector>

namespace Corvane::Content {

class TileableNoise {
 public:
  /// Noise repeating every periodX by periodY pixels with `cells` lattice cells
  /// across each period for the first octave (each further octave doubles them,
  /// at half the weight).
  TileableNoise(std::uint32_t seed, int periodX, int periodY, int cells, int octaves = 1);

  /// A value in [0, 1] at pixel (x, y), sampled at the pixel's centre.
  float Sample(int x, int y) const;

 private:
  struct Octave {
    int cells;
    float weight;
    std::vector<float> lattice;  // cells x cells values
  };
  float SampleOctave(const Octave& octave, float u, float v) const;

  int periodX_;
  int periodY_;
  float totalWeight_ = 0.0f;
  std::vector<Octave> octaves_;
};

}  // namespace Corvane::Content
