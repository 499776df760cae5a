/*
 * Collects the runs as they are reported and prints them as one table at the end. ReportRuns
 * stores each run and gathers new counter names, with the set rejecting repeats; Finalize turns
 * those names into extra columns and gives each run a row of the same width. The two rate counters
 * have fixed columns, so they stay out of that list.
 */
#include "CsvReporter.h"

#include <ostream>

namespace {

// Quotes a cell and doubles the quotes inside it.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

bool isRate(const std::string& name) { return name == "bytes_per_second" || name == "items_per_second"; }

} // namespace

bool CsvReporter::ReportContext(const Context& context) {
    // Goes to the error stream, so machine details do not mix with the table.
    PrintBasicContext(&GetErrorStream(), context);
    return true;
}

void CsvReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        for (const auto& [name, counter] : run.counters)
            if (!isRate(name) && seen_.insert(name).second) counterNames_.push_back(name);
        runs_.push_back(run);
    }
}

void CsvReporter::Finalize() {
    std::ostream& out = GetOutputStream();
    out << "name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,label,error_occurred,"
           "error_message";
    for (const std::string& name : counterNames_) out << ',' << quoted(name);
    out << '\n';
    for (const Run& run : runs_) {
        out << quoted(run.benchmark_name()) << ',';
        if (run.error_occurred) {
            // After the name's comma, seven more skip iterations through label and land on
            // error_occurred.
            out << std::string(7, ',') << "true," << quoted(run.error_message);
            out << std::string(counterNames_.size(), ',') << '\n';
            continue;
        }
        out << run.iterations << ',' << run.GetAdjustedRealTime() << ',' << run.GetAdjustedCPUTime() << ','
            << benchmark::GetTimeUnitString(run.time_unit) << ',';
        for (const char* rate : {"bytes_per_second", "items_per_second"}) {
            if (auto it = run.counters.find(rate); it != run.counters.end()) out << it->second.value;
            out << ',';
        }
        if (!run.report_label.empty()) out << quoted(run.report_label);
        // Closes the label and leaves both error cells empty.
        out << ",,";
        for (const std::string& name : counterNames_) {
            out << ',';
            if (auto it = run.counters.find(name); it != run.counters.end()) out << it->second.value;
        }
        out << '\n';
    }
    out.flush();
}
