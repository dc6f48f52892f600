/*
 * Expands one seed into four state words with splitmix and draws every number from next(), so the
 * same seed and the same order of calls repeat the same results.
 */
#include "engine/random.hpp"

namespace engine {

namespace {

std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::seed_with(std::uint64_t seed) {
  seed_ = seed;
  reseeds_ = 0;
  std::uint64_t x = seed;
  for (auto& s : s_) s = splitmix(x);
}

void Random::reseed() {
  // Drawing from the current state and counting reseeds makes the new state depend on the run so
  // far, not on a clock.
  std::uint64_t x = next() ^ (seed_ + ++reseeds_);
  for (auto& s : s_) s = splitmix(x);
}

std::uint64_t Random::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

double Random::range(double lo, double hi) {
  const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;  // [0, 1)
  return lo + (hi - lo) * unit;
}

int Random::irandom(int n) {
  // Returns without drawing, so the sequence does not advance.
  if (n <= 0) return 0;
  // Widened first, so the largest int plus one cannot overflow.
  const std::uint64_t span = static_cast<std::uint64_t>(n) + 1;
  return static_cast<int>(next() % span);
}

int Random::irange(int lo, int hi) {
  if (hi < lo) return lo;
  return lo + irandom(hi - lo);
}

}  // namespace engine
