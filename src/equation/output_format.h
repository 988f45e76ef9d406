// The shapes the scripting forms write their results in.
#pragma once

namespace quadratic::equation {

enum class OutputFormat {
  kText,  // the rows the dialogue shows, from the Delta row on
  kTsv,   // a header row, then one row of tab-separated fields per equation
  kJson,  // one JSON object per line (JSON Lines) per equation
};

}  // namespace quadratic::equation
