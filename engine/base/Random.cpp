// srand48/lrand48 behind one wrapper so hosts and tests can fix the seed.
#include "engine/base/Random.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace engine {

namespace {

std::optional<long> fixedSeed;

}  // namespace

void Random::seed(long value)
{
    srand48(fixedSeed.value_or(value));
}

void Random::fixSeed(long value)
{
    fixedSeed = value;
    srand48(value);
}

long Random::nextInt()
{
    return lrand48();
}

double Random::next()
{
    return static_cast<double>(lrand48()) * (1.0 / 2147483648.0);
}

float Random::nextFloat()
{
    return unitFloat(lrand48());
}

float Random::unitFloat(long draw)
{
    const float value = static_cast<float>(draw) * (1.0f / 2147483648.0f);
    return value < 1.0f ? value : std::nextafter(1.0f, 0.0f);
}

}  // namespace engine
