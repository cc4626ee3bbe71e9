// The country file's cost next to its floors: reading and parsing the whole file once against
// only reading its bytes, and a callsign lookup against the locator decode a target costs
// anyway (a lookup should cost no more). Uses the installed hamradio-files cty.dat, or the file
// named by QTH_COUNTRY_FILE.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "callsign/countryfile.h"
#include "callsign/countrysource.h"
#include "callsign/lookup.h"
#include "engine/pathfigures.h"

namespace {

std::string FilePath() {
    const char* path = std::getenv("QTH_COUNTRY_FILE");
    return path ? path : "/usr/share/hamradio-files/cty.dat";
}

void BM_ReadFileBytesOnly(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(FilePath(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ReadFileBytesOnly)->Unit(benchmark::kMillisecond);

// Also the heap the loaded tables keep (heap_kb), taken from the allocator around one load.
void BM_LoadCountryFile(benchmark::State& state) {
    for (auto _ : state) {
        const callsign::LoadedCountryFile file = callsign::LoadCountryFile(FilePath());
        if (!file.Data) state.SkipWithError(callsign::FaultText(file).c_str());
        benchmark::DoNotOptimize(file.Data);
    }
    const std::size_t before = mallinfo2().uordblks;
    const callsign::LoadedCountryFile file = callsign::LoadCountryFile(FilePath());
    state.counters["heap_kb"] = static_cast<double>(mallinfo2().uordblks - before) / 1024.0;
}
BENCHMARK(BM_LoadCountryFile)->Unit(benchmark::kMillisecond);

// 90,000 exact calls of 20 characters (a file just under the 2 MiB cap), four letters apart: at
// their end, or in the middle, where a hash that reads only the ends sees them all alike. The
// middle's time over the end's is the flood's cost; 1 is none.
std::string ExactCallsFile(bool middle) {
    std::string text = "Spain: 14: 37: EU: 40.37: 4.88: -1.0: EA:\n    EA";
    for (int i = 0; i < 90000; ++i) {
        std::string call = "EA1AAAAAAAAAAAAAAAAA";
        for (int d = 0, n = i; d < 4; ++d, n /= 26)
            call[(middle ? 8 : 16) + d] = char('A' + n % 26);
        text += ",=" + call;
    }
    return text + ";\n";
}

void BM_LoadExactCalls(benchmark::State& state) {
    const std::string text = ExactCallsFile(state.range(0) != 0);
    for (auto _ : state) {
        callsign::CountryData data;
        callsign::ParseFault fault;
        if (!callsign::ParseCountryFile(text, data, fault)) state.SkipWithError(fault.What.c_str());
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_LoadExactCalls)->ArgName("middle")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A mix of 20: 13 plain calls, 2 the file lists as exact calls (3Y0J, 9M2/PG5M) and 5 portable or
// suffixed forms (EA8/DL1ABC, DL1ABC/P, KH6/W1AW, W1AW/4, OH2BH/MM); a portable call is up to three
// lookups.
const std::vector<std::string> kCalls = {
    "VK2ABC", "DL1ABC",   "JA1XYZ",   "W1AW",   "EA8/DL1ABC", "DL1ABC/P", "KH6/W1AW",
    "W1AW/4", "IT9ABC",   "9M2/PG5M", "3Y0J",   "UA9ABC",     "PY2XX",    "ZL1AB",
    "G4ABC",  "OH2BH/MM", "VP2EAA",   "RA0FAB", "LU1ABC",     "ZS6ABC",
};

void LookUpBench(benchmark::State& state, const std::vector<std::string>& calls) {
    const callsign::LoadedCountryFile file = callsign::LoadCountryFile(FilePath());
    if (!file.Data) {
        state.SkipWithError(callsign::FaultText(file).c_str());
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(callsign::LookUpCallsign(*file.Data, calls[i]));
        i = (i + 1) % calls.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
// Plain calls, what a log mostly holds.
const std::vector<std::string> kPlainCalls = {"VK2ABC", "DL1ABC", "JA1XYZ", "W1AW",  "IT9ABC",
                                              "3Y0J",   "UA9ABC", "PY2XX",  "ZL1AB", "G4ABC"};
BENCHMARK_CAPTURE(LookUpBench, PlainCalls, kPlainCalls);
BENCHMARK_CAPTURE(LookUpBench, MixedCalls, kCalls);

// The floor: a six-character locator target decoded, as the window and qthcalc decode one (the
// text checked, then its position).
void BM_DecodeLocator(benchmark::State& state) {
    const std::vector<std::string> locators = {"JO43VX", "QF56OC", "FN31PR", "PM95UQ", "IO91VL"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            qthber::ResolveAnyForm(locators[i], qthber::AcceptedForms::Window));
        i = (i + 1) % locators.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_DecodeLocator);

// Thread processor time: other work on a shared machine does not count.
double CpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The goal as one figure: the mixed lookups and the locator decodes timed in alternating blocks of
// the same loop, so that both see the same machine; x_floor is lookup time over decode time.
void BM_LookUpToDecode(benchmark::State& state) {
    const callsign::LoadedCountryFile file = callsign::LoadCountryFile(FilePath());
    if (!file.Data) {
        state.SkipWithError(callsign::FaultText(file).c_str());
        return;
    }
    const std::vector<std::string> locators = {"JO43VX", "QF56OC", "FN31PR", "PM95UQ", "IO91VL"};
    constexpr int kBlock = 4000;  // a multiple of both lists' lengths
    double lookUps = 0, decodes = 0;
    for (auto _ : state) {
        double t0 = CpuSeconds();
        for (int i = 0; i < kBlock; ++i) {
            benchmark::DoNotOptimize(callsign::LookUpCallsign(
                *file.Data, kCalls[static_cast<std::size_t>(i) % kCalls.size()]));
        }
        lookUps += CpuSeconds() - t0;
        t0 = CpuSeconds();
        for (int i = 0; i < kBlock; ++i) {
            benchmark::DoNotOptimize(
                qthber::ResolveAnyForm(locators[static_cast<std::size_t>(i) % locators.size()],
                                       qthber::AcceptedForms::Window));
        }
        decodes += CpuSeconds() - t0;
    }
    const double n = static_cast<double>(state.iterations()) * kBlock;
    state.counters["lookup_ns"] = lookUps / n * 1e9;
    state.counters["decode_ns"] = decodes / n * 1e9;
    state.counters["x_floor"] = lookUps / decodes;
}
BENCHMARK(BM_LookUpToDecode);

}  // namespace
