#pragma once

#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

// CSV output in the library's columns, written once every benchmark has run, so the header can hold the
// counters of every run (the library's own CSV writer stops the program at a counter that its first run did
// not report). A run without some counter leaves that cell empty.
class CsvReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<Run> runs_;
    std::vector<std::string> counterNames_; // in order of first appearance
    std::set<std::string> seen_;
};
