#pragma once
// The base class of the program's own errors. The message is Windows-1252
// text shown to the user as it stands.
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/errors.h"

class EZylFouten : public std::runtime_error {
 public:
  explicit EZylFouten(const std::string& message) : std::runtime_error(message) {}
  // An error about one file: the message names the file; reden says the
  // same without naming it, for a box that names the file itself.
  EZylFouten(const std::string& message, std::string reden)
      : std::runtime_error(message), reden_(std::move(reden)) {}
  // Why, without the file's name when the error was given one; else the
  // whole message.
  std::string Reden() const { return reden_.empty() ? std::string(what()) : reden_; }

 private:
  std::string reden_;
};

// Why e happened, for a box that names the file itself (see
// EZylFouten::Reden and platform::EFileWrite::reason); any other
// exception's own message.
inline std::string RedenZonderBestand(const std::exception& e) {
  if (const auto* z = dynamic_cast<const EZylFouten*>(&e)) return z->Reden();
  if (const auto* w = dynamic_cast<const platform::EFileWrite*>(&e)) return w->reason();
  return e.what();
}

// A save that wrote nothing: the writer refused the file or failed before
// the new file took its name, so whatever bore the name is as it was.
// What the user can do next (save elsewhere) is the box's to say.
class ENietOpgeslagen : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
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

// A file that holds no return at all: empty, or not in the form of a
// return file from its first bytes on (a text, another program's file).
// Refused as ENietGelezen; Waarom() says how, in a few words without the
// file's name ("het is leeg"), for a box that says the rest itself.
class EGeenAangifte : public ENietGelezen {
 public:
  EGeenAangifte(const std::string& message, std::string reden, std::string waarom)
      : ENietGelezen(message, std::move(reden)), waarom_(std::move(waarom)) {}
  const std::string& Waarom() const { return waarom_; }

 private:
  std::string waarom_;
};
