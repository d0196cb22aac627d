#pragma once
// The base class of the program's own errors. The message is Windows-1252
// text shown to the user as it stands.
#include <stdexcept>
#include <string>

class EZylFouten : public std::runtime_error {
 public:
  explicit EZylFouten(const std::string& message) : std::runtime_error(message) {}
};

// A return file could not be opened or read.
class EOpenFout : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};
