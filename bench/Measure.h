#pragma once

#include <chrono>
#include <functional>
#include <vector>

// Times of repeated runs of one operation, in milliseconds.
class Samples
{
public:
    void add(double ms) { ms_.push_back(ms); }
    bool isEmpty() const { return ms_.empty(); }
    int count() const { return int(ms_.size()); }

    double median() const { return percentile(50); }
    double percentile(double p) const;

private:
    std::vector<double> ms_;
};

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the operation once unmeasured, to warm caches, then runs times times.
Samples timeRuns(int times, const std::function<void()> &operation);

// How many runs a size deserves: many for small, a few for the largest.
int runsFor(long long bytes);

// Memory figures of this process, in bytes.
long long peakResidentBytes();
long long residentBytes();
// The peak of resident memory counted again from what is resident now, and
// that peak since.
void resetPeakResident();
long long peakResidentSinceReset();
