/*
 * Writes the chains of a working as text, breaking a chain before a step that would pass the line
 * width. WriteWorking hands WriteChain each chain's part of the shared step list, with one buffer
 * and one pair of relations that all chains reuse. WriteChain first bounds the bytes it may need,
 * then fills the buffer, counting columns separately to decide on breaks.
 */
#include "equation/working/write_working.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace quadratic::equation::working {
namespace {

using numtext::TextOutput;

// The two relations with their spaces, taken once for a working.
struct Relations {
  const Expression& equals = RelationWithSpaces(Relation::kEquals);
  const Expression& approximately = RelationWithSpaces(Relation::kApproximately);

  const Expression& Of(Relation relation) const {
    return relation == Relation::kEquals ? equals : approximately;
  }
};

// Each output line is formed in `buffer`, grown to the longest chain's
// bytes, and written whole.
void WriteChain(TextOutput& output, const Chain& chain, std::span<const Step> steps,
                Charset charset, const Relations& relations, std::string& buffer) {
  const int indent = chain.start.Width(charset);
  std::size_t most = chain.start.MostBytes();
  for (const Step& step : steps) {
    most += relations.Of(step.relation).MostBytes() + step.expression.MostBytes();
  }
  // Grown before `line` and `end` point into it, since a resize could move the bytes and leave
  // them dangling.
  if (buffer.size() < most) buffer.resize(most);
  char* const line = buffer.data();
  char* end = chain.start.WriteIn(charset, line);
  int column = indent;
  bool stepOnLine = false;
  for (const Step& step : steps) {
    const Expression& relation = relations.Of(step.relation);
    const int width = relation.Width(charset) + step.expression.Width(charset);
    // The first step stays on its line however wide it is, so no line holds only the indent. From
    // column 70, a width of 10 ends at 80 and fits; 11 breaks.
    if (stepOnLine && column + width > kLineWidth) {
      output.WriteText(std::string_view(line, static_cast<std::size_t>(end - line)));
      output.WriteLineEnd();
      end = std::fill_n(line, indent, ' ');
      column = indent;
    }
    end = step.expression.WriteIn(charset, relation.WriteIn(charset, end));
    column += width;
    stepOnLine = true;
  }
  output.WriteText(std::string_view(line, static_cast<std::size_t>(end - line)));
  output.WriteLineEnd();
}

}  // namespace

void WriteWorking(TextOutput& output, const Working& working, Charset charset) {
  const Relations relations;
  std::string buffer;
  const std::span<const Step> steps(working.steps);
  for (const Chain& chain : working.lines) {
    WriteChain(output, chain, steps.subspan(chain.firstStep, chain.stepCount), charset, relations,
               buffer);
  }
}

}  // namespace quadratic::equation::working
