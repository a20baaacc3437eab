// The game's one random generator: the C library's 48-bit generator behind a fixable seed.
#pragma once

namespace engine {

class Random {
public:
    // Seeds the generator; after fixSeed the fixed value is used instead of `value`.
    static void seed(long value);
    // Makes every later seed() use `value`, so a host or test gets the same draws every run.
    static void fixSeed(long value);
    // A 31-bit integer in [0, 2^31).
    static long nextInt();
    // nextInt() times 2^-31: a value in [0, 1).
    static double next();
    // nextInt() times 2^-31 in single precision. The largest draws round up to 1.0 in a float;
    // they are held just below it, so that (int)(r * n) always stays below n.
    static float nextFloat();
    // The single-precision value of one draw of nextInt(), as nextFloat() computes it.
    static float unitFloat(long draw);
};

}  // namespace engine
