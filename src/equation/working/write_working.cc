#include "equation/working/write_working.h"

#include <string>
#include <string_view>

namespace quadratic::equation::working {
namespace {

using numtext::TextOutput;

void Append(std::string& line, const Expression& expression, Charset charset) {
  expression.ForEachRun(charset, [&line](std::string_view run) { line += run; });
}

// Each output line is gathered in `line` and written whole.
void WriteChain(TextOutput& output, const Chain& chain, Charset charset, std::string& line) {
  line.clear();
  Append(line, chain.start, charset);
  const int indent = chain.start.Width(charset);
  int column = indent;
  bool stepOnLine = false;
  for (const Step& step : chain.steps) {
    const Expression& relation = RelationWithSpaces(step.relation);
    const int width = relation.Width(charset) + step.expression.Width(charset);
    if (stepOnLine && column + width > kLineWidth) {
      output.WriteText(line);
      output.WriteLineEnd();
      line.assign(static_cast<std::size_t>(indent), ' ');
      column = indent;
    }
    Append(line, relation, charset);
    Append(line, step.expression, charset);
    column += width;
    stepOnLine = true;
  }
  output.WriteText(line);
  output.WriteLineEnd();
}

}  // namespace

void WriteWorking(TextOutput& output, const Working& working, Charset charset) {
  std::string line;
  for (const Chain& chain : working.lines) WriteChain(output, chain, charset, line);
}

}  // namespace quadratic::equation::working
