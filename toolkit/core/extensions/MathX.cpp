/*
 * Stateless number helpers; the integer ones check their arguments first and throw where the
 * arithmetic would be undefined.
 */
#include "toolkit/core/extensions/MathX.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

namespace VorplexTools {

bool MathX::Inside(float value, float min, float max) {
    return min <= value && value <= max;
}

int MathX::EuclidianDivision(int p, int d, int& r) {
    if (d == 0) throw std::domain_error("EuclidianDivision by 0");
    // The quotient would be 2147483648, one more than an int holds.
    if (p == INT_MIN && d == -1)
        throw std::overflow_error("EuclidianDivision of " + std::to_string(p) + " by -1");
    const int quotient = p / d;
    // For p = -7 and d = 2 the quotient is -3 and r is -1.
    r = p - quotient * d;
    return quotient;
}

int MathX::PGCD(int A, int B) {
    if (A <= 0 || B <= 0)
        throw std::domain_error("PGCD needs positive numbers, got " + std::to_string(A) + " and " +
                                std::to_string(B));
    int larger = std::max(A, B), smaller = std::min(A, B);
    // Euclid's algorithm: 48 and 18 become 18 and 12, 12 and 6, then 6 and 0, giving 6.
    while (smaller != 0) {
        const int remainder = larger % smaller;
        larger = smaller;
        smaller = remainder;
    }
    return larger;
}

float MathX::Remap(float value, float iMin, float iMax, float fMin, float fMax) {
    // Guards the division below against a zero width.
    if (iMin == iMax) return fMin;
    const float t = std::clamp((value - iMin) / (iMax - iMin), 0.0f, 1.0f);
    return fMin + (fMax - fMin) * t;
}

} // namespace VorplexTools
