#pragma once
// The one rule by which a run of a test program is judged: passed, skipped
// or failed, and which of its cases did not run and why. Every judge of a
// run holds to it:
//   - the test launcher (tests/support/test_launcher.cpp), for every entry
//     CTest runs through it;
//   - the judge of the launcher's own tests (tests/launcher/rechter.cpp);
//   - the launcher's tests' own main() (tests/launcher/launcher_tests_main.cpp),
//     for a run by hand, which sees the run from inside.
// Each gathers what it can see of the run (how the program ended, gtest's
// result, the cases it selected) in the same shape, and this rule makes
// the verdict, the lines that name what did not run, and the message of a
// failure.
//
// The rule. A case
//   - that failed (also where it skipped after) is a failure;
//   - that did not run because its name marks it disabled (DISABLED_ at the
//     start of its suite's or its own name, or after a '/', as gtest reads
//     it) did not run: "disabled (DISABLED_ in its name)";
//   - that gtest did not run for another reason, or only listed, is a
//     failure, and is named: its command line selected it;
//   - that skipped, that gtest gave a result of no known kind, or that gtest
//     marked completed though it never started it (the program's global
//     set-up skipped), did not run;
//   - else passed.
// The run
//   - fails where it could not start, ended by a signal, ended with a code
//     other than 0 and the skipped entry's, ended early (gtest's
//     premature-exit file was left behind), left no whole result, has a
//     failure (also outside every case), did not run a case it selected
//     (above), ran no case at all, or ended with the skipped entry's code
//     where nothing did not run;
//   - else is skipped where a case did not run: a disabled case too, so
//     that CI (where every case must run) fails on it as on a skip;
//   - else passed.
// Every case that did not run, also in a run that failed, is named in a
// line
//   Did not run: Suite.Case: <reason>
// Where the result is not whole, nothing is known of what ran: each case
// the command line selected is named so, or the run itself where not even
// those are known.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The exit code of a skipped entry (BOEDIX_TEST_SKIP_CODE in the top-level
// CMakeLists.txt, where the entries get it as SKIP_RETURN_CODE).
inline constexpr int kOordeelSkipCode = BOEDIX_TEST_SKIP_CODE;

// One case as gtest reports it.
struct TOordeelGeval {
  std::string suite, naam;  // as gtest prints them: "Suite" and "Case"
  std::string status;       // "run", "notrun"; empty in a mere listing
  std::string resultaat;    // "completed", "skipped", "suppressed"
  bool gestart = true;      // whether gtest started it at all
  int fouten = 0;
  std::vector<std::string> redenen;  // of its skip, each on one line

  std::string VolleNaam() const { return suite + "." + naam; }
};

// gtest's result of the run.
struct TOordeelUitslag {
  bool heel = false;    // read whole, to its end
  std::string waarom;   // what was wrong with it, where not whole
  std::vector<TOordeelGeval> gevallen;
  int foutenBuiten = 0;  // failures outside every case (a global set-up)
};

// How the program ended.
struct TOordeelAfloop {
  int startFout = 0;  // errno where it could not be started
  int signaal = 0;    // the signal that ended it
  int code = 0;       // its exit code
  bool vroeg = false;  // gtest's premature-exit file was left behind
};

struct TOordeel {
  int code = 0;         // the judge's exit code: 0, kOordeelSkipCode or a failure's
  int signaal = 0;      // the program's signal: the judge ends by it too
  std::string einde;    // why the run failed; empty where it did not
  bool zeg = false;     // whether to say so (the program did not say it failed itself)
  std::string lijst;    // the "Did not run: ..." lines
};

// A text on one line: line ends and tabs as spaces, spaces not doubled, none
// at either end.
inline std::string OpEenRegel(const std::string& tekst) {
  std::string uit;
  for (char c : tekst) {
    if (c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f') c = ' ';
    if (c == ' ' && (uit.empty() || uit.back() == ' ')) continue;
    uit += c;
  }
  while (!uit.empty() && uit.back() == ' ') uit.pop_back();
  return uit;
}

// A skip's reason from the message gtest writes in its result
// ("file:line\n<reason>").
inline std::string RedenUitBericht(const std::string& bericht) {
  const std::size_t regel = bericht.find('\n');
  return regel == std::string::npos ? std::string() : OpEenRegel(bericht.substr(regel + 1));
}

// A time gtest gives a case it never started (0 ms after the epoch, in local
// time): where the run itself has another, gtest did not start the case.
inline bool RondHetBeginVanDeTijd(const std::string& tijd) {
  return tijd.rfind("1970-01-01", 0) == 0 || tijd.rfind("1969-12-31", 0) == 0;
}
inline bool GestartVolgensTijden(const std::string& geval, const std::string& run) {
  return !RondHetBeginVanDeTijd(geval) || RondHetBeginVanDeTijd(run);
}

// gtest's mark of a disabled suite or case.
inline bool UitgeschakeldeNaam(const std::string& naam) {
  return naam.rfind("DISABLED_", 0) == 0 || naam.find("/DISABLED_") != std::string::npos;
}

enum class TGevalStand { Geslaagd, Mislukt, NietGedraaid, NietGedraaidFout };

// What became of one case, and where it did not run, why.
inline TGevalStand StandVan(const TOordeelGeval& g, std::string& waarom) {
  waarom.clear();
  if (g.fouten > 0) return TGevalStand::Mislukt;
  if (g.status != "run") {
    if (UitgeschakeldeNaam(g.suite) || UitgeschakeldeNaam(g.naam)) {
      waarom = "disabled (DISABLED_ in its name)";
      return TGevalStand::NietGedraaid;
    }
    waarom = g.status.empty() ? "gtest only listed it: it did not run" : "gtest did not run it (" + g.status + ")";
    return TGevalStand::NietGedraaidFout;
  }
  if (g.resultaat == "skipped") {
    for (const std::string& r : g.redenen)
      if (!r.empty()) waarom += (waarom.empty() ? "" : "; ") + r;
    if (waarom.empty()) waarom = "(no reason given)";
    return TGevalStand::NietGedraaid;
  }
  if (g.resultaat != "completed") {
    waarom = "gtest gave it the result \"" + g.resultaat + "\"";
    return TGevalStand::NietGedraaid;
  }
  if (!g.gestart) {
    waarom = "gtest never started it (the program's global set-up skipped or failed)";
    return TGevalStand::NietGedraaid;
  }
  return TGevalStand::Geslaagd;
}

// The verdict on a run. Where the result is not whole: 'geselecteerd', the
// cases the command line selected (gtest's listing), where the judge could
// learn them; 'entry', what the run is called where not even those are
// known (its filter, else its program).
inline TOordeel Beoordeel(const TOordeelAfloop& a, const TOordeelUitslag& u,
                          const std::vector<std::string>& geselecteerd, const std::string& entry) {
  TOordeel o;
  const std::string status = std::to_string(a.code);
  if (a.startFout != 0) {
    o.einde = std::string("could not be started: ") + std::strerror(a.startFout);
  } else if (a.signaal != 0) {
    o.einde = "ended by signal " + std::to_string(a.signaal) + " (" + strsignal(a.signaal) + ")";
  } else if (a.code != 0 && a.code != kOordeelSkipCode) {
    o.einde = "ended with status " + status;
  } else if (a.vroeg) {
    o.einde = "ended early with status " + status + " (gtest's premature-exit file was left behind)";
  } else if (!u.heel) {
    o.einde = "ended with status " + status + ", but " + u.waarom;
  }

  int mislukt = u.foutenBuiten;
  bool nietGedraaid = false, nietGedraaidFout = false;
  if (u.heel) {
    for (const TOordeelGeval& g : u.gevallen) {
      std::string waarom;
      switch (StandVan(g, waarom)) {
        case TGevalStand::Geslaagd: continue;
        case TGevalStand::Mislukt: ++mislukt; continue;
        case TGevalStand::NietGedraaid: nietGedraaid = true; break;
        case TGevalStand::NietGedraaidFout: nietGedraaidFout = true; break;
      }
      o.lijst += "Did not run: " + g.VolleNaam() + ": " + waarom + "\n";
    }
  } else {
    // No word of what ran: each case the run selected may not have.
    std::string hoe = (a.startFout != 0 ? "the program " : "unknown whether it ran: the program ") + o.einde;
    if (a.startFout == 0 && o.einde.find(u.waarom) == std::string::npos) hoe += ", and " + u.waarom;
    if (geselecteerd.empty()) o.lijst += "Did not run: " + entry + ": " + hoe + "\n";
    for (const std::string& naam : geselecteerd) o.lijst += "Did not run: " + naam + ": " + hoe + "\n";
  }
  if (o.einde.empty() && mislukt > 0)
    o.einde = "ended with status " + status + ", but gtest's result has " + std::to_string(mislukt) + " failure(s)";
  if (o.einde.empty() && nietGedraaidFout) o.einde = "did not run every case it selected";
  if (o.einde.empty() && u.gevallen.empty()) o.einde = "ran no test case";
  if (o.einde.empty() && a.code == kOordeelSkipCode && !nietGedraaid)
    o.einde = "ended with " + status + ", the code of a skipped entry, though every case ran";

  o.signaal = a.startFout == 0 ? a.signaal : 0;
  if (a.startFout != 0) {
    o.code = 127;
  } else if (!o.einde.empty()) {
    o.code = a.code != 0 && a.code != kOordeelSkipCode ? a.code : 1;
    // A program that said it failed is not told so again.
    o.zeg = o.signaal == 0 && o.code == 1 && (a.code == 0 || a.code == kOordeelSkipCode);
  } else {
    o.code = o.lijst.empty() ? 0 : kOordeelSkipCode;
  }
  return o;
}

// The cases a listing (--gtest_list_tests, with its result as XML) names:
// none where it did not end with 0 or its result is not whole.
inline std::vector<std::string> GeselecteerdeNamen(bool metNulGeeindigd, const TOordeelUitslag& lijst) {
  std::vector<std::string> namen;
  if (metNulGeeindigd && lijst.heel)
    for (const TOordeelGeval& g : lijst.gevallen) namen.push_back(g.VolleNaam());
  return namen;
}

// What a run is called where not even its cases are known: its filter, else
// its program's name.
inline std::string EntryNaam(const std::vector<std::string>& opdracht) {
  for (const std::string& w : opdracht)
    if (w.rfind("--gtest_filter=", 0) == 0) return w.substr(15);
  const std::string& programma = opdracht.front();
  return programma.substr(programma.rfind('/') + 1);
}

inline void OordeelSchrijf(int fd, const std::string& tekst) {
  for (std::size_t gedaan = 0; gedaan < tekst.size();) {
    const ssize_t n = ::write(fd, tekst.data() + gedaan, tekst.size() - gedaan);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    gedaan += static_cast<std::size_t>(n);
  }
}

// The lines of what did not run: after the program's output, and added to
// the list of the whole run that BOEDIX_NIET_GEDRAAID names, if any
// (./test.sh), which the entries of a run add to side by side: one write
// each, at the end of the file.
inline void MeldNietGedraaid(const TOordeel& o) {
  if (o.lijst.empty()) return;
  std::fflush(stdout);
  OordeelSchrijf(STDOUT_FILENO, "\n" + o.lijst);
  const char* pad = std::getenv("BOEDIX_NIET_GEDRAAID");
  if (!pad || !*pad) return;
  const int fd = ::open(pad, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  OordeelSchrijf(fd, o.lijst);
  ::close(fd);
}

// Says why the run failed, and gives the judge's exit code; where the
// program ended by a signal, the judge ends by the same (so that CTest
// names it).
inline int EindigMetOordeel(const TOordeel& o, const char* rechter, const std::string& programma) {
  std::fflush(stdout);
  if (o.signaal != 0) {
    std::fprintf(stderr, "%s: %s %s\n", rechter, programma.c_str(), o.einde.c_str());
    std::fflush(stderr);
    ::signal(o.signaal, SIG_DFL);
    ::raise(o.signaal);
    return 128 + o.signaal;
  }
  if (o.zeg) std::fprintf(stderr, "%s: %s %s: counted as a failure\n", rechter, programma.c_str(), o.einde.c_str());
  return o.code;
}
