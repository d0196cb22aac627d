// The judge of the test launcher's own tests (launcher_tests):
//   launcher_tests_rechter <test program> [argument...]
// CTest runs launcher_tests through it, and so can anyone by hand.
//
// Why a judge of its own: launcher_tests cannot be judged by the launcher
// it tests (a fault there that passed a failure would pass its own test's
// failure too), nor by its own main(): a case that ends the process (exit
// or _exit with 0, a signal, another thread that ends it) ends main()'s
// count with it, and the process's 0 would be a pass. So this small
// program judges from outside the process that runs the cases. It shares
// no code with the launcher: it reads gtest's result with Qt's XML reader,
// not the launcher's own. Its rules are tested in launcher_tests
// (rechter_test.cpp); what that run of launcher_tests prints still meets
// CTest's own check for gtest's failure line, which no fault here can
// hide, since the program's output goes straight to CTest.
//
// The rule: the cases are those the command line selects, as gtest lists
// them (--gtest_list_tests), disabled ones left out. (A shard the program
// sets itself leaves cases out of that listing and of its result alike:
// launcher_tests' main() counts those.) The program runs
// without gtest's settings of the shell that choose which cases run or how
// (tests/support/gtest_variabelen.h), its output passing through untouched,
// and writes its result where this judge asks (--gtest_output=xml, last).
// It
//   - passes where every case ran and passed and it ended with 0;
//   - is skipped (the code of a skipped entry) where some cases skipped,
//     none failed and every other one ran;
//   - fails otherwise: a case failed, a case gtest did not run, no case
//     selected, an end by a signal or with a code of its own (that of a
//     skipped entry where none skipped among them), an early end (gtest's
//     premature-exit file left behind), a result that is not whole.
// Every case that did not run, also where the run failed, is listed at the
// end as
//   Did not run: Suite.Case: <reason>
// and added to the file BOEDIX_NIET_GEDRAAID names, if any (./test.sh); the
// program itself does not get that file, so that nothing is listed twice.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/gtest_variabelen.h"

namespace {

constexpr int kSkipCode = BOEDIX_TEST_SKIP_CODE;

struct TGeval {
  std::string naam;  // Suite.Case
  bool uitgeschakeld = false;
  std::string status, resultaat, begin;
  int fouten = 0;
  std::string reden;  // of a skip
};

struct TUitslag {
  bool heel = false;
  std::string waarom;  // where not whole
  std::string begin;   // when the run started
  std::vector<TGeval> gevallen;
};

// A skip's message is "file:line\n<reason>": the reason, on one line.
std::string Reden(const QString& bericht) {
  const qsizetype regel = bericht.indexOf(u'\n');
  return regel < 0 ? std::string() : bericht.mid(regel + 1).simplified().toStdString();
}

// gtest's rule: DISABLED_ at the start of a suite's or a case's name, or
// after a '/' in it.
bool Uitgeschakeld(const std::string& naam) {
  return naam.rfind("DISABLED_", 0) == 0 || naam.find("/DISABLED_") != std::string::npos;
}

// gtest's XML, a listing or a result: whole only where the XML reader read
// it to its end without a fault.
TUitslag LeesUitslag(const std::string& pad) {
  TUitslag u;
  QFile bestand(QString::fromStdString(pad));
  if (!bestand.open(QIODevice::ReadOnly)) {
    u.waarom = "gtest wrote no result";
    return u;
  }
  QXmlStreamReader xml(&bestand);
  std::string suite;
  int diepte = 0;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType soort = xml.readNext();
    if (soort == QXmlStreamReader::EndElement) --diepte;
    if (soort != QXmlStreamReader::StartElement) continue;
    ++diepte;
    const QXmlStreamAttributes a = xml.attributes();
    const auto attr = [&a](const char* naam) { return a.value(QLatin1String(naam)).toString().toStdString(); };
    if (diepte == 1 && xml.name() != u"testsuites") {
      u.waarom = "it is no gtest result";
      return u;
    }
    if (diepte == 1) u.begin = attr("timestamp");
    if (diepte == 2 && xml.name() == u"testsuite") suite = attr("name");
    if (diepte == 3 && xml.name() == u"testcase")
      u.gevallen.push_back({suite + "." + attr("name"), Uitgeschakeld(suite) || Uitgeschakeld(attr("name")),
                            attr("status"), attr("result"), attr("timestamp"), 0, {}});
    if (diepte == 4 && !u.gevallen.empty() && xml.name() == u"failure") ++u.gevallen.back().fouten;
    if (diepte == 4 && !u.gevallen.empty() && xml.name() == u"skipped")
      u.gevallen.back().reden = Reden(a.value(QLatin1String("message")).toString());
  }
  if (xml.hasError()) {
    QString fout = xml.errorString();
    while (fout.endsWith(u'.')) fout.chop(1);
    u.waarom = "gtest's result is not whole: " + fout.toStdString();
    return u;
  }
  u.heel = true;
  return u;
}

// A time gtest gives a case it never started (0 ms after the epoch, local).
bool RondHetBeginVanDeTijd(const std::string& tijd) {
  return tijd.rfind("1970-01-01", 0) == 0 || tijd.rfind("1969-12-31", 0) == 0;
}

// Runs the program; 'stil': its output to /dev/null. 'omgeving' is set in
// the child only ("" clears). waitpid's status, or -1 with errno where it
// could not start.
int Draai(std::vector<std::string> woorden, bool stil, const std::map<std::string, std::string>& omgeving,
          int& startFout) {
  std::vector<char*> argv;
  for (std::string& w : woorden) argv.push_back(w.data());
  argv.push_back(nullptr);
  int start[2];
  if (::pipe2(start, O_CLOEXEC) != 0) {
    startFout = errno;
    return -1;
  }
  const pid_t kind = ::fork();
  if (kind < 0) {
    startFout = errno;
    return -1;
  }
  if (kind == 0) {
    if (stil) {
      const int leeg = ::open("/dev/null", O_RDWR | O_CLOEXEC);
      ::dup2(leeg, STDOUT_FILENO);
      ::dup2(leeg, STDERR_FILENO);
    }
    for (const auto& [naam, waarde] : omgeving)
      waarde.empty() ? ::unsetenv(naam.c_str()) : ::setenv(naam.c_str(), waarde.c_str(), 1);
    ::execvp(argv[0], argv.data());
    const int fout = errno;
    (void)!::write(start[1], &fout, sizeof fout);
    ::_exit(127);
  }
  ::close(start[1]);
  int status = 0;
  while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {}
  startFout = 0;
  if (::read(start[0], &startFout, sizeof startFout) != sizeof startFout) startFout = 0;
  ::close(start[0]);
  return startFout != 0 ? -1 : status;
}

void Schrijf(int fd, const std::string& tekst) {
  for (std::size_t gedaan = 0; gedaan < tekst.size();) {
    const ssize_t n = ::write(fd, tekst.data() + gedaan, tekst.size() - gedaan);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    gedaan += static_cast<std::size_t>(n);
  }
}

// The list of the whole run (./test.sh): one write, at the end of the file.
void VoegToeAanLijst(const std::string& lijst) {
  const char* pad = std::getenv("BOEDIX_NIET_GEDRAAID");
  if (!pad || !*pad || lijst.empty()) return;
  const int fd = ::open(pad, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  Schrijf(fd, lijst);
  ::close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <test program> [argument...]\n", argv[0]);
    return 2;
  }
  const std::string programma = argv[1];
  const std::string programmaNaam = std::filesystem::path(programma).filename().string();
  // Which cases run and how is the command line's alone: a filter, a shard,
  // disabled cases, a repeat or a shuffle set in the shell would change the
  // run without a word in its result.
  WisGtestVariabelen(kGtestKeuze);
  WisGtestVariabelen(kGtestVerloop);
  // Its folder: in TMPDIR, else (a TMPDIR that is gone or closed to it) in
  // /tmp.
  std::error_code ec;
  std::string map;
  for (std::filesystem::path waar : {std::filesystem::temp_directory_path(ec), std::filesystem::path("/tmp")}) {
    map = (waar / "boedix-rechter-XXXXXX").string();
    if (!waar.empty() && ::mkdtemp(map.data())) break;
    map.clear();
  }
  if (map.empty()) {
    std::fprintf(stderr, "%s: no folder of its own could be made in TMPDIR or /tmp: %s\n", argv[0],
                 std::strerror(errno));
    return 1;
  }
  const std::string lijstPad = map + "/lijst.xml", uitslagPad = map + "/uitslag.xml", voortijdig = map + "/voortijdig";
  const std::vector<std::string> opdracht(argv + 1, argv + argc);

  // The cases the command line selects.
  std::vector<std::string> woorden = opdracht;
  woorden.push_back("--gtest_list_tests");
  woorden.push_back("--gtest_output=xml:" + lijstPad);
  int startFout = 0;
  Draai(woorden, true, {{"TEST_PREMATURE_EXIT_FILE", ""}, {"BOEDIX_NIET_GEDRAAID", ""}}, startFout);
  const TUitslag lijst = LeesUitslag(lijstPad);
  std::vector<std::string> verwacht;
  for (const TGeval& g : lijst.gevallen)
    if (!g.uitgeschakeld) verwacht.push_back(g.naam);

  std::string einde, regels;
  int code = 0, signaal = 0;
  bool overgeslagen = false;
  if (!lijst.heel) {
    einde = startFout != 0 ? std::string("could not be started: ") + std::strerror(startFout)
                           : "did not list its cases: " + lijst.waarom;
    regels = "Did not run: " + programmaNaam + ": the program " + einde + "\n";
  } else {
    woorden = opdracht;
    woorden.push_back("--gtest_output=xml:" + uitslagPad);
    std::fflush(stdout);
    const int status =
        Draai(woorden, false, {{"TEST_PREMATURE_EXIT_FILE", voortijdig}, {"BOEDIX_NIET_GEDRAAID", ""}}, startFout);
    const TUitslag uitslag = LeesUitslag(uitslagPad);
    // How it ended, where that alone makes the run a failure.
    if (startFout != 0) {
      einde = std::string("could not be started: ") + std::strerror(startFout);
    } else if (WIFSIGNALED(status)) {
      signaal = WTERMSIG(status);
      einde = "ended by signal " + std::to_string(signaal) + " (" + strsignal(signaal) + ")";
    } else if ((code = WIFEXITED(status) ? WEXITSTATUS(status) : 1) != 0 && code != kSkipCode) {
      einde = "ended with status " + std::to_string(code);
    } else if (::access(voortijdig.c_str(), F_OK) == 0) {
      einde = "ended early with status " + std::to_string(code) + " (gtest's premature-exit file was left behind)";
    } else if (!uitslag.heel) {
      einde = "ended with status " + std::to_string(code) + ", but " + uitslag.waarom;
    }
    int fouten = 0;
    bool nietGedraaid = false;
    if (!uitslag.heel) {
      // No word of what ran: each case may not have.
      std::string hoe = "unknown whether it ran: the program " + einde;
      if (startFout == 0 && einde.find(uitslag.waarom) == std::string::npos) hoe += ", and " + uitslag.waarom;
      for (const std::string& naam : verwacht) regels += "Did not run: " + naam + ": " + hoe + "\n";
    } else {
      std::map<std::string, const TGeval*> gedaan;
      for (const TGeval& g : uitslag.gevallen) {
        gedaan.emplace(g.naam, &g);
        fouten += g.fouten;
      }
      for (const std::string& naam : verwacht) {
        const auto it = gedaan.find(naam);
        std::string waarom;
        if (it == gedaan.end() || it->second->status != "run") {
          waarom = "gtest did not run it";
          nietGedraaid = true;
        } else if (it->second->fouten > 0) {
          continue;
        } else if (it->second->resultaat == "skipped") {
          waarom = it->second->reden.empty() ? "(no reason given)" : it->second->reden;
          overgeslagen = true;
        } else if (RondHetBeginVanDeTijd(it->second->begin) && !RondHetBeginVanDeTijd(uitslag.begin)) {
          // gtest marks the cases of a run whose global set-up skipped as
          // completed, though none of them started.
          waarom = "gtest never started it (the program's global set-up skipped or failed)";
          overgeslagen = true;
        } else {
          continue;
        }
        regels += "Did not run: " + naam + ": " + waarom + "\n";
      }
    }
    // What the result says, where the end said nothing against it.
    if (einde.empty() && fouten > 0)
      einde = "ended with status " + std::to_string(code) + ", but gtest's result has " + std::to_string(fouten) +
              " failure(s)";
    if (einde.empty() && nietGedraaid) einde = "did not run every case it selected";
    if (einde.empty() && verwacht.empty()) einde = "ran no test case";
    if (einde.empty() && code == kSkipCode && !overgeslagen)
      einde = "ended with " + std::to_string(kSkipCode) + ", the code of a skipped entry, though none skipped";
  }
  std::filesystem::remove_all(map, ec);

  if (!regels.empty()) {
    std::fflush(stdout);
    Schrijf(STDOUT_FILENO, "\n" + regels);
    VoegToeAanLijst(regels);
  }
  if (signaal != 0) {
    std::fprintf(stderr, "%s: %s %s\n", argv[0], programma.c_str(), einde.c_str());
    std::fflush(stderr);
    // The same end as the program's, so CTest names it.
    ::signal(signaal, SIG_DFL);
    ::raise(signaal);
    return 128 + signaal;
  }
  if (!einde.empty()) {
    std::fprintf(stderr, "%s: %s %s: counted as a failure\n", argv[0], programma.c_str(), einde.c_str());
    if (startFout != 0) return 127;
    return code != 0 && code != kSkipCode ? code : 1;
  }
  return overgeslagen ? kSkipCode : 0;
}
