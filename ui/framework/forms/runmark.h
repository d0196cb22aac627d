#pragma once
// The mark of a running program, beside the settings file's run-state keys
// ("Correct_afgesloten", "Huidige_Bestand"). Those keys are one per
// settings file, while a user may run a program on each display; so each
// program also keeps a mark of its own in a private folder beside the
// settings file: a lock file it holds with flock for as long as it runs
// (the system lets go when the program ends, however it ends) and a file
// naming the return it has open. A start tells from the marks whether
// another program of the user runs, and which program ended without its
// orderly end, with which return open. Paths are UTF-8; nothing here
// throws.
#include <string>

#include <sys/stat.h>

class TLoopMerk {
 public:
  // What the other programs' marks say.
  enum class Anderen {
    Geen,           // no mark of another program: the settings keys say how the last run ended
    Draait,         // another program of this user runs
    Achtergelaten,  // no other program runs, and one ended without its orderly end; 'bestand' is the
                    // return it had open ("" for none)
  };
  struct TBlik {
    Anderen stand = Anderen::Geen;
    std::string bestand;
  };

  // This program's mark in 'map' (made 0700 when missing). Where none can
  // be made and held (not a folder of this user's, a full disk, a file
  // system without locks), Bruikbaar() is false and the start goes by the
  // settings keys alone, as a single program does.
  explicit TLoopMerk(const std::string& map);
  // The mark goes with the program.
  ~TLoopMerk();
  TLoopMerk(const TLoopMerk&) = delete;
  TLoopMerk& operator=(const TLoopMerk&) = delete;

  bool Bruikbaar() const { return slot_ >= 0; }

  // Looks at the other programs' marks. While another program runs, every
  // mark is left as it is. Otherwise, of the marks of programs that ended
  // without their orderly end, the latest one with a return is taken (its
  // return becomes this program's, until it opens another) and those
  // without a return are removed; any others with a return are left for a
  // later start, so that each is found.
  TBlik BekijkAnderen();
  // The return this program has open now, as "Huidige_Bestand" names it
  // ("": none).
  void ZetBestand(const std::string& bestand);
  // The orderly end: the mark goes (also done by the destructor).
  void Verwijder();

 private:
  std::string map_;
  std::string naam_;  // this program's mark: "<naam>.slot", "<naam>.bestand"
  int mapFd_ = -1;
  int slot_ = -1;
  struct stat slotSt_ {};
};
