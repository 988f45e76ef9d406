// The plain-mode dialogue fed any bytes: it always ends, by Escape or by the
// end of the input, and what it writes is a transcript: text and line ends,
// never a control byte.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/plain_console.h"
#include "dialogue/dialogue.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

int MemoryFile(const char* name) {
  const int fd = memfd_create(name, 0);
  Check(fd >= 0);
  return fd;
}

void WriteWhole(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    Check(written > 0);
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  Check(lseek(fd, 0, SEEK_SET) == 0);
}

std::string ReadWhole(int fd) {
  Check(lseek(fd, 0, SEEK_SET) == 0);
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    Check(got >= 0);
    if (got == 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int input = MemoryFile("input");
  const int output = MemoryFile("output");
  WriteWhole(input, data, size);
  {
    quadratic::console::PlainConsole console(input, output);
    quadratic::DialogueState state{};
    const quadratic::DialogueEnd end = quadratic::RunDialogue(console, state);
    Check(end == quadratic::DialogueEnd::kEscape || end == quadratic::DialogueEnd::kInputEndedBetween ||
          end == quadratic::DialogueEnd::kInputEndedMidEquation);
  }
  const std::string transcript = ReadWhole(output);
  for (const char c : transcript) {
    const auto byte = static_cast<unsigned char>(c);
    Check(byte == '\n' || (byte >= 32 && byte != 127));
  }
  Check(transcript.rfind("Quadratic equations in one variable\n", 0) == 0);
  Check(transcript.empty() || transcript.back() == '\n');
  close(input);
  close(output);
  return 0;
}
