// A console reporter that also fits how a benchmark's time grows with its
// size. Each run that sets the counter "scale" joins the series of its
// benchmark family; after the runs, every series with two sizes or more gets
// the exponent k of time ~ c * scale^k, fitted by least squares on the logs.
// A series whose exponent is near 1 grows linearly, near 2 quadratically.
//
// With repetitions the median of each size is used. A series whose runs
// also set the counter "work" (what a step had to do, which may itself grow
// faster than the scale) gets the exponents of the work and of the time per
// unit of work too.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The least-squares slope of log(time) against log(scale).
inline double fittedExponent(const std::map<double, double>& timeByScale) {
    double mx = 0, my = 0;
    for (const auto& [scale, time] : timeByScale) {
        mx += std::log(scale);
        my += std::log(time);
    }
    const double n = static_cast<double>(timeByScale.size());
    mx /= n;
    my /= n;
    double sxy = 0, sxx = 0;
    for (const auto& [scale, time] : timeByScale) {
        sxy += (std::log(scale) - mx) * (std::log(time) - my);
        sxx += (std::log(scale) - mx) * (std::log(scale) - mx);
    }
    return sxx > 0 ? sxy / sxx : 0;
}

class ExponentReporter : public benchmark::ConsoleReporter {
  public:
    ExponentReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto scale = run.counters.find("scale");
            if (run.error_occurred || scale == run.counters.end()) continue;
            Series& series = series_[run.run_name.function_name];
            if (run.run_type == Run::RT_Iteration)
                series.samples[scale->second.value].push_back(run.GetAdjustedCPUTime());
            else if (run.aggregate_name == "median")
                series.medians[scale->second.value] = run.GetAdjustedCPUTime();
            const auto work = run.counters.find("work");
            if (work != run.counters.end() && work->second.value > 0 &&
                (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                series.work[scale->second.value] = work->second.value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (auto& [name, series] : series_) {
            std::map<double, double> times = series.medians;
            for (auto& [scale, samples] : series.samples) {
                if (times.count(scale)) continue;
                std::sort(samples.begin(), samples.end());
                times[scale] = samples[samples.size() / 2];
            }
            if (times.size() < 2) continue;
            std::printf("%s: CPU time grows as scale^%.2f over scales %g to %g\n", name.c_str(),
                        fittedExponent(times), times.begin()->first, times.rbegin()->first);
            if (series.work.size() != times.size()) continue;
            std::map<double, double> perWork;
            for (const auto& [scale, time] : times)
                perWork[scale] = time / series.work[scale];
            std::printf("%s: work grows as scale^%.2f, CPU time per unit of work as scale^%.2f\n",
                        name.c_str(), fittedExponent(series.work), fittedExponent(perWork));
        }
        std::fflush(stdout);
    }

  private:
    struct Series {
        std::map<double, std::vector<double>> samples;
        std::map<double, double> medians;
        std::map<double, double> work;  // the counter "work", where set
    };
    std::map<std::string, Series> series_;
};

}  // namespace bench
