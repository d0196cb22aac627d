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

// A file was refused before anything of it was taken over (missing rights,
// too large, damaged): what was open stays as it was.
class ENietGelezen : public EOpenFout {
 public:
  using EOpenFout::EOpenFout;
};
