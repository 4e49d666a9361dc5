/*
 * Takes times and memory figures for the benchmarks. Samples keeps run times in the order they
 * came and sorts a copy when asked; the memory figures come from the Linux kernel's own
 * accounting.
 */
#include "Measure.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <sys/resource.h>

double Samples::percentile(double p) const
{
    if (ms_.empty())
        return 0;
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    // linear between the two nearest ranks
    const double rank = p / 100.0 * double(sorted.size() - 1);
    // With four samples the median has rank 1.5, halfway between the second and third smallest;
    // with 201 the 95th percentile has rank 190 exactly, and both indexes are the same.
    const auto below = size_t(std::floor(rank));
    const auto above = size_t(std::ceil(rank));
    return sorted[below] + (rank - double(below)) * (sorted[above] - sorted[below]);
}

Samples timeRuns(int times, const std::function<void()> &operation)
{
    operation();
    Samples samples;
    for (int i = 0; i < times; ++i) {
        const auto start = Clock::now();
        operation();
        samples.add(millisecondsSince(start));
    }
    return samples;
}

int runsFor(long long bytes)
{
    if (bytes <= 64 * 1024)
        return 201;
    if (bytes <= 2 * 1024 * 1024)
        return 41;
    if (bytes <= 16 * 1024 * 1024)
        return 11;
    return 7;
}

long long peakResidentBytes()
{
    struct rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (long long)usage.ru_maxrss * 1024;
}

namespace {

// A figure of /proc/self/status in kB, as bytes.
long long statusBytes(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == field) {
            long long kb = 0;
            status >> kb;
            return kb * 1024;
        }
        // The key keeps its colon, so callers pass it too. The rest of a line that does not match
        // is skipped, and a missing field gives 0.
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

} // namespace

long long residentBytes()
{
    return statusBytes("VmRSS:");
}

void resetPeakResident()
{
    // The kernel takes 5 as the order to set VmHWM back to the present resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
}

long long peakResidentSinceReset()
{
    return statusBytes("VmHWM:");
}
