#pragma once
// The private temporary folder that holds the copy of an ini file of the
// sending area while it is read and changed (TGedeeldeIni):
// "boedix-ini-XXXXXX" in the temporary folder (TMPDIR, else /tmp), 0700.
// The run that made it holds a lock on it for as long as it lives and
// removes it at the end; a run that is killed leaves it behind, and a later
// start removes what is left (RuimAchtergelatenIniMappenOp). Paths are
// UTF-8.
#include <string>

namespace Tvm {

class TIniKopieMap {
 public:
  TIniKopieMap() = default;
  // A new folder, locked, made by descriptor in a temporary folder reached
  // by the one rule for links where no one else can replace it (the
  // user's own, or one with the sticky bit). Throws EZylFouten ("Kon geen
  // tijdelijke map maken voor <voorPad>", and why where it is refused)
  // when none can be made.
  static TIniKopieMap Maak(const std::string& voorPadUtf8);
  // Removes the folder with what is in it, then lets go of the lock.
  ~TIniKopieMap();
  TIniKopieMap(TIniKopieMap&& ander) noexcept;
  TIniKopieMap& operator=(TIniKopieMap&& ander) noexcept;
  TIniKopieMap(const TIniKopieMap&) = delete;
  TIniKopieMap& operator=(const TIniKopieMap&) = delete;

  const std::string& Pad() const { return pad_; }
  // The folder as made and held (read-only, close-on-exec): the copy is
  // written and read back through it, not through the path.
  int Fd() const { return slot_; }

 private:
  void Verwijder();
  std::string pad_;
  std::string naam_;  // its name in the temporary folder
  int slot_ = -1;
  int boven_ = -1;    // the temporary folder, held (O_PATH)
};

// Removes from the folder 'tijdelijkeMapUtf8' the copy folders that killed
// runs left: folders of this user (the owner is the effective user) under
// a name of that form whose lock nobody holds, with what is in them. A
// folder a living run holds, one whose lock cannot be had on this file
// system, another user's, and a link, file or anything else under such a
// name are left alone. Nothing waits. The number of folders removed.
int RuimAchtergelatenIniMappenOp(const std::string& tijdelijkeMapUtf8);
// The same in the temporary folder this run uses: done at the start.
int RuimAchtergelatenIniMappenOp();

}  // namespace Tvm
