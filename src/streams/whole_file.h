// Files written whole or not at all, for output that is one piece (the
// SVG picture): a reader never finds half a file, and a failed run leaves
// the file as it was.
#pragma once

#include <string>
#include <string_view>

#include "numtext/text_output.h"

namespace quadratic::streams {

// `bytes` as the file named `name` (UTF-8): written to a new file beside
// it (in the same directory, so that the rename cannot cross file
// systems), flushed to the disk, closed, and renamed over `name`. Any step
// that fails throws StreamFailure ("cannot write 'out.svg': No space left
// on device"), and the new file is removed.
void WriteFileWhole(const std::string& name, std::string_view bytes);

// "-" means standard output, which the caller writes through
// `standardOutput` (so that it shares the buffer of the caller's other
// output); any other name, WriteFileWhole.
void WriteFileOrStandardOutput(const std::string& name, std::string_view bytes,
                               numtext::TextOutput& standardOutput);

// The name of the new file for an attempt: ".out.svg.<process>-<attempt>.tmp"
// in the directory of `name` (up to its last separator), the file's own
// name cut to keep the whole within the usual 255-byte limit, at a
// character boundary of UTF-8.
std::string TemporaryNameBeside(const std::string& name, std::string_view separators,
                                unsigned long process, int attempt);

}  // namespace quadratic::streams
