// The game configuration read from the server's JSON text into its typed records, against a bare
// nlohmann-json parse of the same text in the same run.
#include "data/GameDetails.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

const std::string& fixtureText() {
    static const std::string text = [] {
        std::ifstream in(std::string(DUNEFORGE_FIXTURES_DIR) + "/GameDetails.json", std::ios::binary);
        if (!in) throw std::runtime_error("GameDetails fixture not found");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    return text;
}

void BM_GameDetailsParse(benchmark::State& state) {
    const std::string& text = fixtureText();
    for (auto _ : state) {
        auto details = GameDetails::parse(text);
        if (!details || details->weapons.empty()) state.SkipWithError("the fixture did not parse");
        benchmark::DoNotOptimize(details);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_BareJsonParse(benchmark::State& state) {
    const std::string& text = fixtureText();
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(BM_GameDetailsParse);
BENCHMARK(BM_BareJsonParse);
