#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

// A candidate and its limit measured in turns, so that a machine whose load drifts affects both alike.
struct InterleavedRates {
    double limit = 0; // median rate of the limit, amount per second
    double candidate = 0; // median rate of the candidate
    double ratio = 0; // median of candidate / limit over the rounds
    bool failed = false;
};

namespace interleaved {

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// One round of a side: Begin, Step (the amount it did, 0 on failure) for the given time, End; the
// rate, or -1 on failure.
template <typename Side> double Rate(Side& side, std::chrono::duration<double> time)
{
    using Clock = std::chrono::steady_clock;
    side.Begin();
    const auto start = Clock::now();
    double amount = 0;
    while (Clock::now() - start < time) {
        const auto done = side.Step();
        if (done == 0) {
            side.End();
            return -1;
        }
        amount += static_cast<double>(done);
    }
    const double rate = amount / std::chrono::duration<double>(Clock::now() - start).count();
    side.End();
    return rate;
}

} // namespace interleaved

// Each side has Begin (before a round), Step and End (after a round).
template <typename Limit, typename Candidate>
InterleavedRates MeasureInterleaved(
    int rounds, std::chrono::duration<double> roundTime, Limit& limit, Candidate& candidate)
{
    std::vector<double> limits;
    std::vector<double> candidates;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const double limitRate = interleaved::Rate(limit, roundTime);
        const double candidateRate = interleaved::Rate(candidate, roundTime);
        if (limitRate <= 0 || candidateRate <= 0)
            return { 0, 0, 0, true };
        limits.push_back(limitRate);
        candidates.push_back(candidateRate);
        ratios.push_back(candidateRate / limitRate);
    }
    return { interleaved::Median(limits), interleaved::Median(candidates), interleaved::Median(ratios), false };
}
