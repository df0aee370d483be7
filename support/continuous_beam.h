#pragma once

// A continuous beam on rigid supports under a uniform load: the pipeline between two fixed
// supports, free to rotate over every support, with no moment at either end. The support
// moments come from the three-moment equations, solved exactly (a tridiagonal system), and the
// reactions and the span moments from the moments by statics.
//
// Moments are positive where the beam sags (tension at the bottom), so the moments over the
// inner supports are negative. Lengths in m, the load in N/m, forces in N, moments in N·m.

#include <span>
#include <vector>

namespace proletnik {

struct BendingMoment {
    double value = 0;    // N·m, the sign as above
    double position = 0; // m from the first support
};

class ContinuousBeam {
public:
    // `spans` in order from the first support; every span a positive length. One span is a
    // simple beam.
    explicit ContinuousBeam(std::span<const double> spans);

    const std::vector<double>& spans() const { return spans_; }
    // The supports' positions from the first: 0, then the running sum of the spans. The last
    // is the sum of all spans.
    const std::vector<double>& positions() const { return positions_; }

    // The moment over each support under the load `load` (N/m): as many as there are
    // supports, the first and the last 0.
    std::vector<double> supportMoments(double load) const;
    // The reaction of each support (N), upwards positive; together they carry load × length.
    std::vector<double> reactions(double load) const;
    // The moment of the largest magnitude anywhere along the beam, over a support or inside a
    // span, and where it is; of several equal ones (a symmetric beam) the first from the start.
    BendingMoment largestMoment(double load) const;

private:
    std::vector<double> spans_;
    std::vector<double> positions_;
};

} // namespace proletnik
