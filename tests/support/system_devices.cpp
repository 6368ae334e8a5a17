// Every test binary checks that the system's null, full and zero devices are
// still devices after its tests: a test that turned one into a regular file
// (a destination replaced where it should have been written into) fails,
// instead of breaking every later program on the machine.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>

namespace {

constexpr std::array<const char*, 3> kDevices = {"/dev/null", "/dev/full", "/dev/zero"};

bool IsDevice(const char* path) {
  struct stat seen {};
  return ::lstat(path, &seen) == 0 && S_ISCHR(seen.st_mode);
}

class SystemDevicesStay : public ::testing::Environment {
 public:
  void SetUp() override {
    for (std::size_t i = 0; i < kDevices.size(); ++i) before_[i] = IsDevice(kDevices[i]);
  }
  void TearDown() override {
    for (std::size_t i = 0; i < kDevices.size(); ++i) {
      if (before_[i] && !IsDevice(kDevices[i]))
        ADD_FAILURE() << kDevices[i] << " is no longer a device after these tests";
    }
  }

 private:
  std::array<bool, kDevices.size()> before_{};
};

[[maybe_unused]] ::testing::Environment* const kSystemDevices =
    ::testing::AddGlobalTestEnvironment(new SystemDevicesStay);

}  // namespace
