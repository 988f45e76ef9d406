// Number text against the standard library and fast_float (when its header
// is found) on the same inputs, in one run.
// After the usual table it prints each conversion's median time as a ratio
// to its references, and whether ParseReal left a floating-point flag.
#include <benchmark/benchmark.h>

#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "numtext/format.h"
#include "numtext/parse.h"

#if QUADRATIC_HAVE_FAST_FLOAT
#include <fast_float/fast_float.h>
#endif

namespace {

using quadratic::numtext::FormatFixed;
using quadratic::numtext::ParseReal;

// ---- Corpora, from fixed seeds ---------------------------------------------

std::vector<std::string> ShortDecimals() {
  // The four shapes alternate by i % 4, so the corpus holds 1024 texts of each. A whole of 437 and
  // a part of 52 give "7.52", "-437.2", "437" and "437e-2" in turn.
  std::mt19937_64 rng(1);
  std::vector<std::string> texts;
  const char* shapes[] = {"%d.%03d", "-%d.%d", "%d", "%de-%d"};
  char buffer[64];
  for (int i = 0; i < 4096; ++i) {
    const int whole = static_cast<int>(rng() % 1000);
    const int part = static_cast<int>(rng() % 1000);
    // The "%d" shape reads only the whole number; printf formatting ignores the surplus argument.
    std::snprintf(buffer, sizeof buffer, shapes[i % 4], whole, i % 4 == 2 ? 0 : part % 10);
    if (i % 4 == 0) std::snprintf(buffer, sizeof buffer, "%d.%d", whole % 10, part);
    texts.emplace_back(buffer);
  }
  return texts;
}

// Draws 64 random bits as a double until they are finite, so that every binary exponent is about
// equally likely and very large and very small magnitudes dominate. For an infinity or a NaN, v -
// v is NaN, which does not equal 0, and the loop draws again.
double RandomFinite(std::mt19937_64& rng) {
  for (;;) {
    const double v = std::bit_cast<double>(rng());
    if (v - v == 0) return v;
  }
}

std::vector<std::string> SeventeenDigitTexts() {
  std::mt19937_64 rng(2);
  std::vector<std::string> texts;
  char buffer[64];
  for (int i = 0; i < 4096; ++i) {
    // Seventeen significant digits identify any double uniquely. The longest such text, with sign,
    // point and an exponent like e-308, has 24 characters, well inside the buffer.
    std::snprintf(buffer, sizeof buffer, "%.17g", RandomFinite(rng));
    texts.emplace_back(buffer);
  }
  return texts;
}

std::vector<std::string> LongTexts() {
  std::mt19937_64 rng(3);
  std::vector<std::string> texts;
  for (int i = 0; i < 4096; ++i) {
    // From 20 to 40 digits, more than the 17 that a double needs.
    const int digits = 20 + static_cast<int>(rng() % 21);
    std::string text;
    for (int d = 0; d < digits; ++d) {
      if (d == static_cast<int>(rng() % digits)) text += '.';
      // The first digit is drawn from 1 to 9, so that the text has no leading zero and its digit
      // count is its significant digits.
      text += static_cast<char>('0' + (d == 0 ? 1 + rng() % 9 : rng() % 10));
    }
    // The exponent lies between -40 and 39.
    text += 'e' + std::to_string(static_cast<int>(rng() % 80) - 40);
    texts.push_back(text);
  }
  return texts;
}

std::vector<double> AllMagnitudes() {
  std::mt19937_64 rng(4);
  std::vector<double> values;
  for (int i = 0; i < 4096; ++i) values.push_back(RandomFinite(rng));
  return values;
}

std::vector<double> EverydayValues() {
  std::mt19937_64 rng(5);
  // The power of ten is drawn uniformly, not the value, so each decade from 0.001 to 1,000,000 is
  // equally frequent. Drawn directly, nine values in ten would exceed 100,000.
  std::uniform_real_distribution<double> exponent(-3, 6);
  std::vector<double> values;
  for (int i = 0; i < 4096; ++i) {
    const double v = std::pow(10.0, exponent(rng));
    values.push_back(i % 2 ? -v : v);
  }
  return values;
}

const std::map<std::string, std::vector<std::string>>& TextCorpora() {
  // Built whole at the first call and deliberately never deleted, so the references handed out
  // stay valid until the process ends. The keys are the corpus names that RegisterAll passes on;
  // at() throws for any other name.
  static const auto corpora = new std::map<std::string, std::vector<std::string>>{
      {"short", ShortDecimals()}, {"17digits", SeventeenDigitTexts()}, {"long", LongTexts()}};
  return *corpora;
}

const std::map<std::string, std::vector<double>>& ValueCorpora() {
  static const auto corpora = new std::map<std::string, std::vector<double>>{
      {"everyday", EverydayValues()}, {"all", AllMagnitudes()}};
  return *corpora;
}

// Runs ParseReal over every corpus with the flags cleared, outside any timed
// loop (the benchmark library's own arithmetic raises flags of its own).
bool ParseRealRaisesAFlag() {
  std::feclearexcept(FE_ALL_EXCEPT);
  for (const auto& [name, texts] : TextCorpora()) {
    for (const auto& text : texts) benchmark::DoNotOptimize(ParseReal(text));
  }
  // The flags are sticky, so one test after the last text covers them all. FE_ALL_EXCEPT includes
  // the inexact flag, so a single rounded floating-point operation is enough to answer yes.
  return std::fetestexcept(FE_ALL_EXCEPT) != 0;
}

// ---- Parsing ---------------------------------------------------------------

void BM_ParseReal(benchmark::State& state, const std::string& corpus) {
  // Looked up before the timed loop, because the first call also builds the corpora.
  const auto& texts = TextCorpora().at(corpus);
  for (auto _ : state) {
    for (const auto& text : texts) benchmark::DoNotOptimize(ParseReal(text));
  }
  // One iteration converts the whole corpus, so the count is iterations times texts. The library
  // derives items_per_second from it, and RatioReporter needs that counter: a benchmark that does
  // not set it gets no ratio.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

void BM_FromChars(benchmark::State& state, const std::string& corpus) {
  const auto& texts = TextCorpora().at(corpus);
  for (auto _ : state) {
    for (const auto& text : texts) {
      double value;
      benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
      // The number comes back through the reference, apart from the returned status, so it needs
      // its own guard against the conversion being optimized away.
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

#if QUADRATIC_HAVE_FAST_FLOAT
void BM_FastFloat(benchmark::State& state, const std::string& corpus) {
  const auto& texts = TextCorpora().at(corpus);
  for (auto _ : state) {
    for (const auto& text : texts) {
      double value;
      benchmark::DoNotOptimize(
          fast_float::from_chars(text.data(), text.data() + text.size(), value));
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
#endif

void BM_Strtod(benchmark::State& state, const std::string& corpus) {
  const auto& texts = TextCorpora().at(corpus);
  for (auto _ : state) {
    // strtod takes no end of the text, so it relies on the terminating null that c_str() provides.
    for (const auto& text : texts) benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

// ---- Formatting ------------------------------------------------------------

void BM_FormatFixed(benchmark::State& state, const std::string& corpus, int digits) {
  const auto& values = ValueCorpora().at(corpus);
  for (auto _ : state) {
    for (double v : values) benchmark::DoNotOptimize(FormatFixed(v, digits));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}

void BM_ToCharsFixed(benchmark::State& state, const std::string& corpus, int digits) {
  const auto& values = ValueCorpora().at(corpus);
  // Room for the longest result: the largest double has 309 digits before the point, and a sign,
  // the point and 7 decimals bring it to 318 characters.
  char buffer[400];
  for (auto _ : state) {
    for (double v : values) {
      benchmark::DoNotOptimize(
          std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, digits));
      // The returned result only points into the buffer. This makes the compiler treat the written
      // characters as read, so the stores are kept.
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}

// As FormatFixed does: the text in a std::string of its own.
void BM_ToCharsFixedString(benchmark::State& state, const std::string& corpus, int digits) {
  const auto& values = ValueCorpora().at(corpus);
  char buffer[400];
  for (auto _ : state) {
    for (double v : values) {
      const auto result =
          std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, digits);
      benchmark::DoNotOptimize(std::string(buffer, result.ptr));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}

void BM_Snprintf(benchmark::State& state, const std::string& corpus, int digits) {
  const auto& values = ValueCorpora().at(corpus);
  char buffer[400];
  for (auto _ : state) {
    for (double v : values) {
      benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.*f", digits, v));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}

// ---- Ratios ----------------------------------------------------------------

// Keeps the median time per conversion of every benchmark for the summary.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // The base class prints the usual table; without this call only the ratios would appear.
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.aggregate_name != "median") continue;
      const auto items = run.counters.find("items_per_second");
      if (items == run.counters.end()) continue;
      // Turns a rate into a time: 50,000,000 items per second become 20 ns. The key is the run's
      // name without the aggregate's suffix, so it equals the name given in RegisterAll.
      nsPerItem[run.run_name.str()] = 1e9 / items->second.value;
    }
  }
  std::map<std::string, double> nsPerItem;
};

void PrintRatio(const RatioReporter& r, const std::string& ours, const std::string& reference) {
  const auto a = r.nsPerItem.find(ours);
  const auto b = r.nsPerItem.find(reference);
  // A pair with a missing side is left out silently, as when a filter deselects one or fast_float
  // is not compiled in. A ratio below 1 means ours is faster: 20 ns against 40 ns prints 0.50.
  if (a == r.nsPerItem.end() || b == r.nsPerItem.end()) return;
  std::printf("  %-28s %7.1f ns   %-30s %7.1f ns   ratio %.2f\n", ours.c_str(), a->second,
              reference.c_str(), b->second, a->second / b->second);
}

void RegisterAll() {
  // The names built here and in main must stay identical, since PrintRatio finds the medians by
  // name.
  for (const char* corpus : {"short", "17digits", "long"}) {
    const std::string c = corpus;
    benchmark::RegisterBenchmark(("ParseReal/" + c).c_str(), BM_ParseReal, c);
    benchmark::RegisterBenchmark(("from_chars/" + c).c_str(), BM_FromChars, c);
    benchmark::RegisterBenchmark(("strtod/" + c).c_str(), BM_Strtod, c);
#if QUADRATIC_HAVE_FAST_FLOAT
    benchmark::RegisterBenchmark(("fast_float/" + c).c_str(), BM_FastFloat, c);
#endif
  }
  for (const char* corpus : {"everyday", "all"}) {
    for (int digits = 0; digits <= 7; ++digits) {
      const std::string c = std::string(corpus) + "/" + std::to_string(digits);
      // Here c is only the name's suffix, such as "everyday/3"; the function gets the bare corpus
      // name, which is the key in ValueCorpora.
      benchmark::RegisterBenchmark(("FormatFixed/" + c).c_str(), BM_FormatFixed, corpus, digits);
      benchmark::RegisterBenchmark(("to_chars_fixed/" + c).c_str(), BM_ToCharsFixed, corpus,
                                   digits);
      benchmark::RegisterBenchmark(("to_chars_fixed_string/" + c).c_str(), BM_ToCharsFixedString,
                                   corpus, digits);
      benchmark::RegisterBenchmark(("snprintf/" + c).c_str(), BM_Snprintf, corpus, digits);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  // Inserted straight after the program name, ahead of the user's own arguments, so that a later
  // flag of the same name overrides them. The repetitions are what yield a median; the strings are
  // named variables because args holds pointers into them.
  args.insert(args.begin() + 1, {repetitions.data(), aggregates.data()});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  // Fills the reporter's medians, so it must finish before any ratio is printed.
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nMedians, ns per conversion, and ratios:\n");
  for (const char* corpus : {"short", "17digits", "long"}) {
    const std::string c = corpus;
    PrintRatio(reporter, "ParseReal/" + c, "from_chars/" + c);
    PrintRatio(reporter, "ParseReal/" + c, "strtod/" + c);
    PrintRatio(reporter, "ParseReal/" + c, "fast_float/" + c);
  }
  for (const char* corpus : {"everyday", "all"}) {
    for (int digits = 0; digits <= 7; ++digits) {
      const std::string c = std::string(corpus) + "/" + std::to_string(digits);
      PrintRatio(reporter, "FormatFixed/" + c, "to_chars_fixed/" + c);
      PrintRatio(reporter, "FormatFixed/" + c, "to_chars_fixed_string/" + c);
      PrintRatio(reporter, "FormatFixed/" + c, "snprintf/" + c);
    }
  }
  std::printf("ParseReal raised a floating-point flag: %s\n",
              ParseRealRaisesAFlag() ? "yes" : "no");
  benchmark::Shutdown();
  return 0;
}
