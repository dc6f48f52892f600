#pragma once
// The game's one source of randomness (xoshiro256**). Its own conversions make
// the numbers identical on every compiler and library; "reseeding" derives the
// new state from the current one, so a run stays reproducible from its seed.
#include <cstdint>
#include <initializer_list>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { seed_with(seed); }
  void seed_with(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }
  // A fresh, reproducible state, for the design's "randomize".
  void reseed();

  std::uint64_t next();
  // Uniform real in [lo, hi).
  double range(double lo, double hi);
  // Uniform integer in [0, n], n included.
  int irandom(int n);
  // Uniform integer in [lo, hi], both included.
  int irange(int lo, int hi);
  template <class T>
  T choose(std::initializer_list<T> values) {
    const int i = irandom(static_cast<int>(values.size()) - 1);
    return *(values.begin() + i);
  }

 private:
  std::uint64_t s_[4]{};
  std::uint64_t seed_ = 1;
  std::uint64_t reseeds_ = 0;
};

}  // namespace engine
