#include "equation/working/write_working.h"

#include <string>
#include <variant>

namespace quadratic::equation::working {
namespace {

using numtext::TextOutput;

void WriteExpression(TextOutput& output, const Expression& expression, Charset charset) {
  for (const Expression::Piece& piece : expression.pieces()) {
    if (const auto* text = std::get_if<std::string>(&piece)) {
      output.WriteText(*text);
    } else {
      output.WriteText(FormOf(std::get<Symbol>(piece), charset));
    }
  }
}

void WriteChain(TextOutput& output, const Chain& chain, Charset charset) {
  WriteExpression(output, chain.start, charset);
  const int indent = chain.start.Width(charset);
  int column = indent;
  bool stepOnLine = false;
  for (const Step& step : chain.steps) {
    const Expression relation = RelationWithSpaces(step.relation);
    const int width = relation.Width(charset) + step.expression.Width(charset);
    if (stepOnLine && column + width > kLineWidth) {
      output.WriteLineEnd();
      output.WriteText(std::string(static_cast<std::size_t>(indent), ' '));
      column = indent;
    }
    WriteExpression(output, relation, charset);
    WriteExpression(output, step.expression, charset);
    column += width;
    stepOnLine = true;
  }
  output.WriteLineEnd();
}

}  // namespace

void WriteWorking(TextOutput& output, const Working& working, Charset charset) {
  for (const Chain& chain : working.lines) WriteChain(output, chain, charset);
}

}  // namespace quadratic::equation::working
