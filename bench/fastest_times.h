#pragma once
// The console table as usual, and each benchmark's fastest repetition kept beside it: the
// benchmarks print their work-to-floor ratios from the fastest CPU times once every run is done
// (the machine may be shared, so the fastest run is the one least disturbed).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

namespace benchsupport {

class FastestTimes : public benchmark::ConsoleReporter {
public:
    using Ratios = std::function<void(const FastestTimes&)>;

    // Coloured on a terminal only, so that a piped table can be searched.
    explicit FastestTimes(Ratios ratios)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
        , ratios_(std::move(ratios))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0)
                continue;
            Best& b = best_[r.benchmark_name()];
            const double cpu = r.GetAdjustedCPUTime();
            const double real = r.GetAdjustedRealTime();
            b.cpu = b.cpu > 0 ? std::min(b.cpu, cpu) : cpu;
            b.real = b.real > 0 ? std::min(b.real, real) : real;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::fflush(stdout);
        ratios_(*this);
        std::fflush(stdout);
    }

    // The fastest CPU and wall time of `name` (as the table shows it, arguments included) in the
    // benchmark's unit; 0 when it did not run.
    double cpu(const std::string& name) const { return find(name).cpu; }
    double real(const std::string& name) const { return find(name).real; }

    // "label: work <t> unit, floor <t> unit, ratio <r>" by CPU time, when both ran.
    void printRatio(const std::string& label, const std::string& work, const std::string& floor, const char* unit) const
    {
        const double w = cpu(work);
        const double f = cpu(floor);
        if (w > 0 && f > 0)
            std::printf("%s: work %.3f %s, floor %.3f %s, ratio %.3f (fastest CPU time of each)\n", label.c_str(), w, unit,
                        f, unit, w / f);
    }

private:
    struct Best {
        double cpu = 0;
        double real = 0;
    };
    Best find(const std::string& name) const
    {
        const auto it = best_.find(name);
        return it == best_.end() ? Best{} : it->second;
    }

    Ratios ratios_;
    std::map<std::string, Best> best_;
};

} // namespace benchsupport
