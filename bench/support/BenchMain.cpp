// The benchmark programs' main: the library's, except that --benchmark_format=csv writes through CsvReporter.
#include "CsvReporter.h"

#include <benchmark/benchmark.h>

#include <string_view>

int main(int argc, char** argv) {
    bool csv = false;
    for (int i = 1; i < argc; ++i) {
        // The flag is taken out before Initialize sees the arguments, so the library does not
        // select its own CSV writer.
        if (std::string_view(argv[i]) == "--benchmark_format=csv") {
            csv = true;
            // Shifts the later arguments down one slot and keeps the closing null. Stepping i back
            // then checks the argument that moved into this slot.
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            argv[--argc] = nullptr;
            --i;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (csv) {
        CsvReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
