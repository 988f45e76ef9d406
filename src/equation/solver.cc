#include "equation/solver.h"

#include "equation/exact/exact_solver.h"
#include "equation/textbook.h"

namespace quadratic::equation {
namespace {

class TextbookSolver final : public Solver {
 public:
  void Solve(const Equation& equation, bool complexRoots, Solution& solution) const override {
    SolveByFormula(equation, complexRoots, solution);
  }
};

class ExactSolver final : public Solver {
 public:
  void Solve(const Equation& equation, bool complexRoots, Solution& solution) const override {
    exact::SolveExactly(equation, complexRoots, solution);
  }
};

}  // namespace

std::unique_ptr<Solver> MakeSolver(Arithmetic arithmetic) {
  if (arithmetic == Arithmetic::kExact) return std::make_unique<ExactSolver>();
  return std::make_unique<TextbookSolver>();
}

}  // namespace quadratic::equation
