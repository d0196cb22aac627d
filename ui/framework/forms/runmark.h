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

#include "foundation/boundedwait.h"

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
  // system without locks), Bruikbaar() is false, Reden() says why, and the
  // start decides without the marks (BeslisStart).
  TLoopMerk(const std::string& map, TTermijn& termijn);
  // The mark goes with the program, unless it was left (LaatAchter).
  ~TLoopMerk();
  TLoopMerk(const TLoopMerk&) = delete;
  TLoopMerk& operator=(const TLoopMerk&) = delete;

  bool Bruikbaar() const { return slot_ >= 0; }
  // Why the marks cannot be used, naming the folder (Windows-1252); empty
  // when they can.
  const std::string& Reden() const { return reden_; }

  // Looks at the other programs' marks. While another program runs, every
  // mark is left as it is. Otherwise, of the marks of programs that ended
  // without their orderly end, the latest one with a return is taken (its
  // return becomes this program's, until it opens another) and those
  // without a return are removed; any others with a return are left for a
  // later start, so that each is found. A mark left half made (a start
  // killed between locking it and putting it in view) whose lock is free
  // is removed.
  TBlik BekijkAnderen(TTermijn& termijn);
  // The return this program has open now, as "Huidige_Bestand" names it
  // ("": none).
  void ZetBestand(const std::string& bestand);
  // The orderly end: the mark goes (also done by the destructor).
  void Verwijder(TTermijn& termijn);
  // The run ends without its orderly end while work is left unsaved: the
  // mark is let go but stays, as after a kill, and the next start offers
  // its return again. The destructor then leaves it.
  void LaatAchter();

 private:
  void Maak(TTermijn& termijn);
  void Onbruikbaar(const std::string& waarom);
  std::string map_;
  std::string reden_;
  std::string naam_;  // this program's mark: "<naam>.slot", "<naam>.bestand"
  int mapFd_ = -1;
  int slot_ = -1;
  struct stat slotSt_ {};
};

// What the guard of one program per display session says of a program of
// the user on another display: a witness besides the marks, which only a
// running program leaves.
enum class TAnderGetuige {
  Geen,      // none runs
  Draait,    // one runs (or is starting)
  Onbekend,  // the guard cannot tell
};

// What a start does about the run before it.
struct TStartBesluit {
  enum class Actie {
    Gewoon,   // opens the files it was given (or none)
    Heropen,  // reopens 'bestand', the return of a run that ended without its orderly end
    Noem,     // opens the files it was given (or none) and names 'bestand': the earlier run may have
              // ended badly with it open, or may still run with it elsewhere
  };
  Actie actie = Actie::Gewoon;
  std::string bestand;
  bool operator==(const TStartBesluit&) const = default;
};

// The one decision of a start about the run before it, from the settings
// keys ("Correct_afgesloten", "Huidige_Bestand", and "Met_loopmerk":
// whether the run that wrote them kept a mark), the marks (whether this
// start could make its own, and what it saw of the others') and the
// guard's witness. The marks come first: a mark left behind is a run that
// ended badly; the mark of the run that wrote the keys, gone and not left
// behind, was removed at its orderly end or at an end that left no work
// unsaved, so that run ended well whatever keys its end could not write.
// The keys are taken only where that run, or this start, could make no
// mark, and then only when nothing says another program runs: with usable
// marks as the marks say, without them only when the guard knows that none
// runs; where it cannot tell, the return is named, never reopened.
TStartBesluit BeslisStart(bool correctAfgesloten, const std::string& huidigBestand, bool sleutelsMetMerk,
                          bool merkenBruikbaar, const TLoopMerk::TBlik& blik, TAnderGetuige getuige);
