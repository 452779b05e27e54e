#pragma once
// Plain arithmetic helpers.
namespace VorplexTools {

class MathX {
public:
    // min <= value <= max.
    static bool Inside(float value, float min, float max);
    // The quotient truncated toward zero, with r = p - quotient * d (r has the sign of p). Throws
    // std::domain_error when d is 0 and std::overflow_error when the quotient does not fit.
    static int EuclidianDivision(int p, int d, int& r);
    // Greatest common divisor; both arguments must be positive (std::domain_error otherwise).
    static int PGCD(int A, int B);
    // `value` mapped linearly from [iMin, iMax] to [fMin, fMax], clamped to the ends; fMin when the
    // input range is empty.
    static float Remap(float value, float iMin, float iMax, float fMin, float fMax);
};

} // namespace VorplexTools
