#pragma once
// XDG_CONFIG_DIRS (where the all-users settings file is found) pointed at
// a folder of the test's, as long as it lives; the old value back after.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class AlleGebruikersMap {
 public:
  explicit AlleGebruikersMap(const std::filesystem::path& map) {
    if (const char* v = std::getenv("XDG_CONFIG_DIRS")) oud_ = v;
    ::setenv("XDG_CONFIG_DIRS", map.c_str(), 1);
  }
  ~AlleGebruikersMap() {
    if (oud_)
      ::setenv("XDG_CONFIG_DIRS", oud_->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_DIRS");
  }
  AlleGebruikersMap(const AlleGebruikersMap&) = delete;
  AlleGebruikersMap& operator=(const AlleGebruikersMap&) = delete;

 private:
  std::optional<std::string> oud_;
};
