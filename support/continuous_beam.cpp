#include "support/continuous_beam.h"

#include <cmath>
#include <cstddef>

namespace proletnik {

ContinuousBeam::ContinuousBeam(std::span<const double> spans) : spans_(spans.begin(), spans.end()) {
    positions_.reserve(spans_.size() + 1);
    long double sum = 0;
    positions_.push_back(0);
    for (const double span : spans_) {
        sum += span;
        positions_.push_back(static_cast<double>(sum));
    }
}

std::vector<double> ContinuousBeam::supportMoments(double load) const {
    const std::size_t n = spans_.size(); // supports 0 .. n
    std::vector<double> moments(n + 1, 0.0);
    if (n < 2) return moments;
    // For each inner support i (1 .. n-1), with l = spans_[i-1] on its left and r = spans_[i] on
    // its right:
    //   l·M[i-1] + 2·(l + r)·M[i] + r·M[i+1] = -load·(l³ + r³)/4,   M[0] = M[n] = 0.
    // The system is diagonally dominant, so elimination without pivoting is exact to rounding.
    const std::size_t m = n - 1;
    std::vector<long double> diagonal(m), upper(m), right(m);
    for (std::size_t k = 0; k < m; ++k) {
        const long double l = spans_[k], r = spans_[k + 1];
        diagonal[k] = 2 * (l + r);
        upper[k] = r;
        right[k] = -static_cast<long double>(load) * (l * l * l + r * r * r) / 4;
    }
    for (std::size_t k = 1; k < m; ++k) {
        const long double lower = spans_[k]; // the left span of support k+1
        const long double factor = lower / diagonal[k - 1];
        diagonal[k] -= factor * upper[k - 1];
        right[k] -= factor * right[k - 1];
    }
    std::vector<long double> solved(m);
    for (std::size_t k = m; k-- > 0;) {
        long double value = right[k];
        if (k + 1 < m) value -= upper[k] * solved[k + 1];
        solved[k] = value / diagonal[k];
    }
    for (std::size_t k = 0; k < m; ++k)
        moments[k + 1] = static_cast<double>(solved[k]);
    return moments;
}

namespace {

// The shear just right of the span's left support: half the span's load, and the difference
// of the moments at its ends carried over the span.
long double leftShear(long double span, long double load, long double leftMoment,
                      long double rightMoment) {
    return load * span / 2 + (rightMoment - leftMoment) / span;
}

} // namespace

std::vector<double> ContinuousBeam::reactions(double load) const {
    const std::vector<double> moments = supportMoments(load);
    std::vector<long double> sums(spans_.size() + 1, 0.0L);
    for (std::size_t j = 0; j < spans_.size(); ++j) {
        const long double span = spans_[j];
        const long double left = leftShear(span, load, moments[j], moments[j + 1]);
        sums[j] += left;
        sums[j + 1] += static_cast<long double>(load) * span - left;
    }
    std::vector<double> out;
    out.reserve(sums.size());
    for (const long double sum : sums)
        out.push_back(static_cast<double>(sum));
    return out;
}

BendingMoment ContinuousBeam::largestMoment(double load) const {
    const std::vector<double> moments = supportMoments(load);
    BendingMoment largest;
    // A later moment replaces the one found only when it is larger beyond rounding, so that of
    // the mirrored moments of a symmetric beam the first stays.
    const auto consider = [&largest](long double value, long double position) {
        const long double magnitude = std::fabs(value);
        if (magnitude > std::fabs(static_cast<long double>(largest.value)) * (1 + 1e-12L)) {
            largest.value = static_cast<double>(value);
            largest.position = static_cast<double>(position);
        }
    };
    for (std::size_t j = 0; j < spans_.size(); ++j) {
        consider(moments[j], positions_[j]);
        const long double span = spans_[j];
        if (load == 0) continue;
        // Within the span M(x) = M[j] + V·x - load·x²/2, largest where the shear V - load·x is 0.
        const long double shear = leftShear(span, load, moments[j], moments[j + 1]);
        const long double x = shear / load;
        if (x > 0 && x < span)
            consider(moments[j] + shear * x - load * x * x / 2, positions_[j] + x);
    }
    if (!moments.empty()) consider(moments.back(), positions_.back());
    return largest;
}

} // namespace proletnik
