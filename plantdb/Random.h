// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <cstdint>
#include <iterator>

namespace r14::plantdb {

// A seeded generator whose sequence is the same on every platform and compiler
// (the standard distributions are not), so the same seed gives the same plant.
class Random
{
public:
    explicit Random(std::uint64_t seed)
    {
        for (auto &word : m_state) {
            seed += 0x9E3779B97F4A7C15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t next()
    {
        const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

    // Uniform in [0, 1).
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    // Uniform in [low, high], both included.
    int between(int low, int high) { return low + int(next() % std::uint64_t(high - low + 1)); }
    double between(double low, double high) { return low + unit() * (high - low); }
    bool chance(double probability) { return unit() < probability; }
    // Roughly normal (sum of uniforms), cut to mean +- 3 deviations.
    double normal(double mean, double deviation)
    {
        double sum = 0;
        for (int i = 0; i < 12; ++i)
            sum += unit();
        return mean + (sum - 6.0) * deviation;
    }

    template<typename Container>
    const auto &pick(const Container &items)
    {
        return *std::next(std::begin(items), between(0, int(std::size(items)) - 1));
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t m_state[4] = {};
};

} // namespace r14::plantdb
