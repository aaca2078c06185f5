#include "renderer/renderer_state.h"

#include <algorithm>
#include <limits>

namespace renderer {

Renderer::Renderer(platform::Machine& m)
    : machine(m),
      Translated(size_t(maxpolys) + 1),
      Sequence(size_t(maxpolys) + 1),
      Midd(size_t(maxpolys) + 1),
      Used(size_t(maxpolys) + 1) {
    for (int s = 1; s <= maxSets; ++s) {
        PolygonSet[size_t(s)].resize(size_t(maxpolys) + 1);
        PolygonColor[size_t(s)].resize(size_t(maxpolys) + 1);
    }
    SortWork.reserve(size_t(maxpolys) + 1);
}

Real StoreReal(Extended value) {
    // Veltkamp's split: the high part keeps the top 40 of the 64 bits of
    // an extended mantissa, rounded to nearest.
    constexpr Extended kSplitter = Extended((1ull << (std::numeric_limits<Extended>::digits - 40)) + 1);
    Extended t = kSplitter * value;
    return Real(t - (t - value));
}

int16_t Saturate16(long long value) {
    return int16_t(std::clamp<long long>(value, std::numeric_limits<int16_t>::min(),
                                         std::numeric_limits<int16_t>::max()));
}

}  // namespace renderer
