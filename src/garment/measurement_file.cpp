#include "garment/measurement_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "garment/file_io.h"

namespace purlane {
namespace {

// File order differs from the record's order.
std::array<Real*, 12> InFileOrder(Measurements& m) {
  return {&m.Chest,
          &m.ChestEase,
          &m.ArmholeDepth,
          &m.BackShoulderWidth,
          &m.ShoulderSlope,
          &m.BackNeckWidth,
          &m.PlacketWidth,
          &m.BodyToUnderarm,
          &m.WristCircumference,
          &m.SleeveUnderarmCircumference,
          &m.SleeveToUnderarm,
          &m.SleeveCap};
}

constexpr char kEndOfFileMark = 26;

bool IsPlainDecimal(std::string_view token) {
  int digits = 0;
  int points = 0;
  for (char c : token) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

}  // namespace

std::string FormatMeasurements(const Measurements& sizes) {
  Measurements copy = sizes;
  std::string text;
  for (Real* value : InFileOrder(copy)) {
    char field[64];
    std::snprintf(field, sizeof field, "%6.3f", *value);
    if (!text.empty()) text += ' ';
    text += field;
  }
  return text;
}

bool ParseMeasurements(std::string_view text, Measurements& sizes, std::string& error) {
  Measurements read = sizes;
  std::array<Real*, 12> fields = InFileOrder(read);
  std::size_t at = 0;
  bool ended = false;
  for (std::size_t n = 0; n < fields.size(); ++n) {
    while (!ended && at < text.size() && static_cast<unsigned char>(text[at]) <= 32) {
      if (text[at] == kEndOfFileMark) ended = true;
      ++at;
    }
    if (ended || at >= text.size()) {
      *fields[n] = 0;
      continue;
    }
    std::size_t start = at;
    while (at < text.size() && static_cast<unsigned char>(text[at]) > 32) ++at;
    std::string_view token = text.substr(start, at - start);
    double value = 0;
    auto [end, result] =
        std::from_chars(token.data(), token.data() + token.size(), value, std::chars_format::fixed);
    if (!IsPlainDecimal(token) || result != std::errc() || end != token.data() + token.size() ||
        !std::isfinite(value)) {
      error = "number " + std::to_string(n + 1) + " is not a plain decimal number";
      return false;
    }
    *fields[n] = value;
  }
  sizes = read;
  return true;
}

bool LoadMeasurementFile(const std::string& path, Measurements& sizes, std::string& error,
                         bool* missing) {
  if (missing != nullptr) *missing = false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      if (missing != nullptr) *missing = true;
      error = "The file " + path + " does not exist.";
    } else {
      error = "Cannot read " + path + ": " + std::strerror(errno) + ".";
    }
    return false;
  }
  std::string text;
  char chunk[4096];
  int readError = 0;
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readError = errno;
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
    if (text.size() > kMeasurementFileLimit) break;
  }
  ::close(fd);
  if (readError != 0) {
    error = "Cannot read " + path + ": " + std::strerror(readError) + ".";
    return false;
  }
  if (text.size() > kMeasurementFileLimit) {
    error = "Cannot read " + path + ": too large for a measurement file.";
    return false;
  }
  std::string why;
  if (!ParseMeasurements(text, sizes, why)) {
    error = "Cannot read " + path + ": " + why + ".";
    return false;
  }
  return true;
}

bool SaveMeasurementFile(const std::string& path, const Measurements& sizes, std::string& error) {
  FileReplacement file(path);
  if (file.Open()) {
    file.Stream() << FormatMeasurements(sizes);
    if (file.Commit()) return true;
  }
  const char* doing =
      file.FailedStep() == FileReplacement::Step::Rename ? "Cannot replace " : "Cannot write ";
  error = doing + path + ": " + std::strerror(file.Error()) + ".";
  return false;
}

}  // namespace purlane
