// The record writers on records of every case: the fields, their order and
// their escaping, byte for byte.
#include "equation/records.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "equation/json_records.h"
#include "recording_output.h"

namespace quadratic::equation {
namespace {

using ::quadratic::testing::RecordingOutput;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A record as the solving makes it, with the coefficients' texts as given.
EquationRecord Record(const char* a, const char* b, const char* c, double av, double bv, double cv,
                      bool complexRoots) {
  EquationRecord record{{}, 0, Equation{{a, av}, {b, bv}, {c, cv}}, {}};
  Solve(record.equation, complexRoots, record.solution);
  return record;
}

std::string Written(OutputFormat format, int digits, const std::vector<EquationRecord>& records) {
  RecordingOutput output;
  const std::unique_ptr<RecordWriter> writer = MakeRecordWriter(format, output, digits);
  for (const EquationRecord& record : records) writer->Write(record);
  return output.transcript();
}

TEST(TsvRecords, HeaderThenOneRowPerEquationWithEmptyFieldsWhereNothingApplies) {
  EXPECT_EQ(Written(OutputFormat::kTsv, 1,
                    {Record("1", "-3", "2", 1, -3, 2, true), Record("1", "2", "1", 1, 2, 1, true),
                     Record("1", "2", "5", 1, 2, 5, true), Record("2", "1", "1", 2, 1, 1, false),
                     Record("1", "1e200", "1", 1, 1e200, 1, true),
                     Record("1", "1", "0.1", 1, 1, 0.1, true)}),
            "a\tb\tc\tdelta\tcase\tx1\tx2\n"
            "1\t-3\t2\t1\ttwo-real\t1\t2\n"
            "1\t2\t1\t0\tone-real\t-1\t\n"
            "1\t2\t5\t-16\ttwo-complex\t-1 + 2i\t-1 - 2i\n"
            "2\t1\t1\t-7\tno-real\t\t\n"
            "1\t1e200\t1\t\tout-of-range\t\t\n"
            "1\t1\t0.1\t0.6\ttwo-real\t-0.9\t-0.1\n");
}

TEST(TsvRecords, HeaderAloneWithoutEquations) {
  EXPECT_EQ(Written(OutputFormat::kTsv, 2, {}), "a\tb\tc\tdelta\tcase\tx1\tx2\n");
}

TEST(JsonRecords, EachCaseOnOneLine) {
  EquationRecord batch = Record("1", "2", "5", 1, 2, 5, true);
  batch.file = "in.txt";
  batch.line = 7;
  EXPECT_EQ(Written(OutputFormat::kJson, 2,
                    {batch, Record("2", "1", "1", 2, 1, 1, false),
                     Record("1", "1e200", "1", 1, 1e200, 1, false),
                     Record("1", "0", "-inf", 1, 0, -kInfinity, false)}),
            "{\"file\":\"in.txt\",\"line\":7,\"a\":\"1\",\"b\":\"2\",\"c\":\"5\","
            "\"case\":\"two-complex\",\"delta\":\"-16\",\"x1\":\"-1 + 2i\",\"x2\":\"-1 - 2i\","
            "\"exact\":{\"a\":1e0,\"b\":2e0,\"c\":5e0,\"delta\":-1.6e1,"
            "\"x1\":{\"re\":-1e0,\"im\":2e0},\"x2\":{\"re\":-1e0,\"im\":-2e0}}}\n"
            "{\"a\":\"2\",\"b\":\"1\",\"c\":\"1\",\"case\":\"no-real\",\"delta\":\"-7\","
            "\"x1\":null,\"x2\":null,"
            "\"exact\":{\"a\":2e0,\"b\":1e0,\"c\":1e0,\"delta\":-7e0,\"x1\":null,\"x2\":null}}\n"
            "{\"a\":\"1\",\"b\":\"1e200\",\"c\":\"1\",\"case\":\"out-of-range\",\"delta\":null,"
            "\"x1\":null,\"x2\":null,"
            "\"exact\":{\"a\":1e0,\"b\":9.9999999999999997e199,\"c\":1e0,\"delta\":null,\"x1\":"
            "null,\"x2\":null}}\n"
            "{\"a\":\"1\",\"b\":\"0\",\"c\":\"-inf\",\"case\":\"two-real\",\"delta\":\"+Inf\","
            "\"x1\":\"-Inf\",\"x2\":\"+Inf\","
            "\"exact\":{\"a\":1e0,\"b\":0,\"c\":\"-Inf\",\"delta\":\"+Inf\","
            "\"x1\":\"-Inf\",\"x2\":\"+Inf\"}}\n");
}

// Valid UTF-8 passes as it is; quotes, backslashes and control characters
// are escaped; a byte that starts no valid character becomes U+FFFD.
TEST(JsonString, KeepsUtf8EscapesControlsAndReplacesWhatIsNoCharacter) {
  const std::string kReplacement = "\xef\xbf\xbd";
  const struct {
    std::string text, json;
  } cases[] = {
      {"plain 1.5e-3", "\"plain 1.5e-3\""},
      {"", "\"\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"donn\xc3\xa9"
       "es.txt",
       "\"donn\xc3\xa9"
       "es.txt\""},
      {"\xe6\x97\xa5.txt \xf0\x9f\x98\x80", "\"\xe6\x97\xa5.txt \xf0\x9f\x98\x80\""},
      {"\x1b[2J\t\x7f", "\"\\u001b[2J\\u0009\\u007f\""},
      {"\xc2\x9b"
       "1m",
       "\"\\u009b"
       "1m\""},
      {"donn\xe9"
       "es",
       "\"donn" + kReplacement + "es\""},
      {"\xc3", "\"" + kReplacement + "\""},
      {"\xe6\x97.", "\"" + kReplacement + kReplacement + ".\""},
      {"\xc0\xaf", "\"" + kReplacement + kReplacement + "\""},
      {"\xed\xa0\x80", "\"" + kReplacement + kReplacement + kReplacement + "\""},
      {"\xf4\x90\x80\x80", "\"" + kReplacement + kReplacement + kReplacement + kReplacement + "\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

}  // namespace
}  // namespace quadratic::equation
