// Exact solving in the process: the time an equation takes by the textbook
// formula and exactly, and the share of equations whose values the
// approximations could not decide and exact comparisons did, for the
// everyday and the 17-digit equations that process_bench runs.
#include <benchmark/benchmark.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "corpora.h"
#include "equation/exact/exact_solver.h"
#include "equation/textbook.h"
#include "numtext/parse.h"

namespace {

using quadratic::equation::Coefficient;
using quadratic::equation::Equation;

// The corpus's texts, kept so that the equations' views stay valid.
struct Corpus {
  std::vector<std::string> texts;
  std::vector<Equation> equations;
};

Corpus Read(const std::string& lines) {
  Corpus corpus;
  std::istringstream in(lines);
  for (std::string word; in >> word;) corpus.texts.push_back(word);
  for (std::size_t i = 0; i + 2 < corpus.texts.size(); i += 3) {
    std::array<Coefficient, 3> c{};
    for (std::size_t j = 0; j < 3; ++j) {
      const std::string& text = corpus.texts[i + j];
      const quadratic::numtext::DecimalParse parsed = quadratic::numtext::ParseDecimal(text);
      c[j] = Coefficient{text, parsed.real.value, parsed.decimal};
    }
    corpus.equations.push_back(Equation{c[0], c[1], c[2]});
  }
  return corpus;
}

const Corpus& Everyday() {
  static const Corpus corpus = Read(quadratic::bench::BatchInput(100'000));
  return corpus;
}

const Corpus& SeventeenDigits() {
  static const Corpus corpus = Read(quadratic::bench::SeventeenDigitInput(100'000));
  return corpus;
}

void Textbook(benchmark::State& state, const Corpus& corpus) {
  quadratic::equation::Solution solution;
  for (auto _ : state) {
    for (const Equation& e : corpus.equations) {
      quadratic::equation::SolveByFormula(e, true, solution);
      benchmark::DoNotOptimize(solution);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(corpus.equations.size()));
}

void Exact(benchmark::State& state, const Corpus& corpus) {
  quadratic::equation::Solution solution;
  std::int64_t byComparison = 0;
  std::int64_t solved = 0;
  for (auto _ : state) {
    for (const Equation& e : corpus.equations) {
      if (quadratic::equation::exact::SolveExactly(e, true, solution) > 0) ++byComparison;
      ++solved;
      benchmark::DoNotOptimize(solution);
    }
  }
  state.SetItemsProcessed(solved);
  state.counters["share_by_comparison"] =
      static_cast<double>(byComparison) / static_cast<double>(solved);
}

void TextbookEveryday(benchmark::State& state) { Textbook(state, Everyday()); }
void ExactEveryday(benchmark::State& state) { Exact(state, Everyday()); }
void TextbookSeventeenDigits(benchmark::State& state) { Textbook(state, SeventeenDigits()); }
void ExactSeventeenDigits(benchmark::State& state) { Exact(state, SeventeenDigits()); }

BENCHMARK(TextbookEveryday)->Unit(benchmark::kMillisecond);
BENCHMARK(ExactEveryday)->Unit(benchmark::kMillisecond);
BENCHMARK(TextbookSeventeenDigits)->Unit(benchmark::kMillisecond);
BENCHMARK(ExactSeventeenDigits)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
