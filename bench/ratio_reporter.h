// A console reporter that also prints, after the usual table, the ratio of
// each benchmark to its reference run: the row of another family with the
// same arguments. The medians are compared when the run repeats, otherwise
// the single measurement. CPU time, because the machine is shared.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Each pair is (measured family, reference family), e.g.
    // {"BM_PhysicsLayer", "BM_TreeFloor"}.
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> comparisons)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular),
          comparisons_(std::move(comparisons)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            Entry& e = times_[{run.run_name.function_name, run.run_name.args}];
            if (median || !e.fromMedian) e = {run.GetAdjustedCPUTime(), median};
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [measured, reference] : comparisons_) {
            bool header = false;
            for (const auto& [key, entry] : times_) {
                if (key.first != measured) continue;
                auto ref = times_.find({reference, key.second});
                if (ref == times_.end() || ref->second.cpu <= 0) continue;
                if (!header) {
                    std::printf("\n%s / %s (CPU time)\n", measured.c_str(), reference.c_str());
                    header = true;
                }
                std::printf("  %-32s %10.2f / %10.2f = %5.2f\n", key.second.c_str(), entry.cpu,
                            ref->second.cpu, entry.cpu / ref->second.cpu);
            }
        }
        std::fflush(stdout);
    }

  private:
    struct Entry {
        double cpu = 0;
        bool fromMedian = false;
    };
    std::vector<std::pair<std::string, std::string>> comparisons_;
    std::map<std::pair<std::string, std::string>, Entry> times_;
};

// The body of main() for a benchmark program with comparisons.
inline int runWithRatios(int argc, char** argv,
                         std::vector<std::pair<std::string, std::string>> comparisons) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(comparisons));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
