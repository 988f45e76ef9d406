// WriteFileWhole on Windows: the UTF-8 name as UTF-16 for the wide calls;
// CreateFileW with CREATE_NEW, WriteFile, FlushFileBuffers, CloseHandle,
// MoveFileExW over the old file.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "streams/stream_failure.h"
#include "streams/stream_io.h"
#include "streams/whole_file.h"
#include "streams/wide_text_win32.h"

namespace quadratic::streams {
namespace {

constexpr int kAttempts = 100;
constexpr std::size_t kMostPerCall = std::numeric_limits<DWORD>::max();

[[noreturn]] void Fail(const std::string& name) {
  throw StreamFailure::WritingTo(name, LastErrorText());
}

// The UTF-16 form of a UTF-8 name; a name that is not UTF-8 fails, as the
// system would have no name for it.
std::wstring Wide(const std::string& name) {
  std::optional<std::wstring> wide = WideFromUtf8(name);
  if (!wide) Fail(name);
  return std::move(*wide);
}

HANDLE CreateBeside(const std::string& name, std::wstring& temporary) {
  for (int attempt = 0;; ++attempt) {
    temporary = Wide(TemporaryNameBeside(name, "/\\:", GetCurrentProcessId(), attempt));
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    if (GetLastError() != ERROR_FILE_EXISTS || attempt + 1 == kAttempts) Fail(name);
  }
}

bool WriteWhole(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto size = static_cast<DWORD>(std::min(bytes.size(), kMostPerCall));
    if (WriteFile(file, bytes.data(), size, &written, nullptr) == 0) return false;
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

void WriteFileWhole(const std::string& name, std::string_view bytes) {
  const std::wstring target = Wide(name);
  std::wstring temporary;
  const HANDLE file = CreateBeside(name, temporary);
  bool done = WriteWhole(file, bytes) && FlushFileBuffers(file) != 0;
  std::string error = done ? std::string() : LastErrorText();
  if (CloseHandle(file) == 0 && done) {
    done = false;
    error = LastErrorText();
  }
  if (done) {
    if (MoveFileExW(temporary.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
      return;
    }
    error = LastErrorText();
  }
  // The failure already being told, a file that cannot be removed either
  // has nothing more to tell.
  static_cast<void>(DeleteFileW(temporary.c_str()));
  throw StreamFailure::WritingTo(name, error);
}

}  // namespace quadratic::streams
