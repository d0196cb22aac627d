// The program's start against a bare Qt start, side by side in one run.
//
// Each round starts, one after the other, a bare Qt main window with a
// menu bar (bench/kaalvenster) and the tests' build of the program, each
// until its window is shown with the event loop running (both then create
// BOEDIX_READY_MARKER), offscreen. The program's time is the round's time;
// the counters give both times and their ratio, and the report's median
// of "verhouding" is the figure that counts (goal: at most 2.5). Absolute
// times on a shared machine wander with the load; the ratio of two starts
// made in the same second does much less. Measure on two cores:
//   taskset -c 0,1 build/bench/bench_startup
//
// Two settings worlds:
//   Eerste  a fresh world: no settings, no storage areas (the first start);
//   Later   the world an earlier run left: that run opened the realistic
//           return (so it is the recent file), kept the window's placement
//           and made the storage areas; this start gets no file.
//
// Where the start goes: instructions (callgrind, test build, offscreen,
// until the window is shown with the event loop running), fresh world;
// the bare window's whole start is 62 M, 42 M of it Qt's font set-up.
// When every screen was made before the window showed it took 1,957 M,
// 82 % of it in the screens (their 255 column grids alone 1,180 M). Now
// 246 M:
//   process and library loading before main      22 M   9 %
//     (58 libraries; Qt PDF, Poppler and the 16 Poppler needs are
//     loaded by the reference work's module when the reader is first used)
//   splash (made, then painted at once)           55 M  22 %
//     (35 M of it the font database's first set-up, which the bare
//     window pays as well; the picture paints itself where it stands, in
//     bands, so no pixmap and no pool of painting threads)
//   main window frame (menus, speed buttons)      22 M   9 %
//   the first screen's first page                94 M  38 %
//     (18 column grids 63 M: each a QTableView whose model and headers
//     Qt connects by name; the labels are made in the screen's class
//     font, so each text is measured once; the other pages, the other
//     screens and a grid's context menu are made when first needed or one
//     piece per turn of the event loop after the first paint)
//   the return's storage (made and cleared)       17 M   7 %
//     (its 5 MB acquirer table in huge pages: three page faults instead
//     of some 1,300)
//   settings, recent files, help and update      16 M   7 %
//     checks, sending area
//     (the printer is looked up at its first use; the start's settings
//     are one replacement of the settings file)
//   the first page's start, show, first paint     20 M   8 %
// A later start (the world below) costs the same within 2 M: the recent
// file, the stored placement, the help copy and the sending area add no
// measurable work. Its settings file is not rewritten for keys that did
// not change (only the mark of a run that has not ended is written).
//
// On these machines a page fault costs about 10 us and time follows the
// pages touched as much as the instructions: the start touches about
// 2,550 pages against the bare window's 1,140 (4,100 before the acquirer
// table's huge pages and the splash's own painting).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "erven2021_fixture.h"
#include "returndata/records/returnfile.h"

// The tests' build of the program (BOEDIX_PROEFPROGRAMMA) and the bare
// window (BOEDIX_KAALVENSTER); the build writes their paths down.
const char* boedixProefprogramma();
const char* boedixKaalVenster();

namespace fs = std::filesystem;

namespace {

// The folder of this run's settings worlds, removed when the run ends.
fs::path BasisMap() {
  static const struct Map {
    fs::path pad = fs::temp_directory_path() / ("boedix-start-" + std::to_string(::getpid()));
    ~Map() {
      std::error_code ec;
      fs::remove_all(pad, ec);
    }
  } map;
  return map.pad;
}

// A settings world: home, configuration and runtime folder of its own.
void MaakWereld(const fs::path& wereld) {
  fs::remove_all(wereld);
  fs::create_directories(wereld / "home/.config");
  fs::create_directories(wereld / "run");
  fs::permissions(wereld / "run", fs::perms::owner_all);
}

// Starts the program in the world and waits until it announces its shown
// window (or ends); milliseconds from the fork, negative when it ended
// without a window. The process is left running when lopenLaten is set.
double Start(const char* programma, const fs::path& wereld, const std::vector<std::string>& argumenten,
             pid_t* lopend = nullptr) {
  const fs::path marker = wereld / "klaar";
  fs::remove(marker);
  std::vector<const char*> argv{programma};
  for (const std::string& a : argumenten) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  const auto begin = std::chrono::steady_clock::now();
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::setenv("HOME", (wereld / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (wereld / "home/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (wereld / "home/.local/share").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (wereld / "run").c_str(), 1);
    // The program's guard in the world's own folder: a start meets only the
    // programs of its own world.
    ::setenv("BOEDIX_SOCKET", (wereld / "run/boedix2021.sock").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("BOEDIX_READY_MARKER", marker.c_str(), 1);
    // Qt's remarks on the offscreen platform stay out of the report.
    if (const int stil = ::open("/dev/null", O_WRONLY); stil >= 0) ::dup2(stil, 2);
    ::execv(programma, const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }
  bool klaar = false;
  while (true) {
    if (fs::exists(marker)) {
      klaar = true;
      break;
    }
    int status = 0;
    if (::waitpid(kind, &status, WNOHANG) == kind) break;  // ended without a window
    std::this_thread::sleep_for(std::chrono::microseconds(250));
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  if (klaar && lopend) {
    *lopend = kind;
  } else {
    ::kill(kind, SIGKILL);
    ::waitpid(kind, nullptr, 0);
  }
  return klaar ? ms : -1;
}

// The world an earlier run leaves: the program opened the realistic return
// and was closed (SIGTERM closes it as its own close does: the settings,
// the recent file and the placement are written).
const fs::path& LaterSjabloon() {
  static const fs::path sjabloon = [] {
    const fs::path w = BasisMap() / "later-sjabloon";
    MaakWereld(w);
    fs::create_directories(w / "home/aangiften");
    {
      auto rd = erven2021fixture::RealistischeAangifte();
      std::ofstream(w / "home/aangiften/Berg.E21A", std::ios::binary) << returndata::AangifteNaarBytes(*rd);
    }
    pid_t kind = 0;
    if (Start(boedixProefprogramma(), w, {(w / "home/aangiften/Berg.E21A").string()}, &kind) >= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ::kill(kind, SIGTERM);
      int status = 0;
      for (int i = 0; i < 200 && ::waitpid(kind, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ::kill(kind, SIGKILL);
      ::waitpid(kind, nullptr, 0);
    }
    fs::remove(w / "klaar");
    return w;
  }();
  return sjabloon;
}

void BM_Start(benchmark::State& state, bool later) {
  const fs::path wereld = BasisMap() / (later ? "later" : "eerste");
  const fs::path kaal = BasisMap() / "kaal";
  double somKaal = 0, somProgramma = 0;
  for (auto _ : state) {
    MaakWereld(kaal);
    const double tKaal = Start(boedixKaalVenster(), kaal, {});
    if (later) {
      fs::remove_all(wereld);
      fs::copy(LaterSjabloon(), wereld, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    } else {
      MaakWereld(wereld);
    }
    const double tProgramma = Start(boedixProefprogramma(), wereld, {});
    if (tKaal < 0 || tProgramma < 0) {
      state.SkipWithError(tKaal < 0 ? "the bare window ended before it was shown"
                                    : "the program ended before its window was shown");
      break;
    }
    state.SetIterationTime(tProgramma / 1000.0);
    somKaal += tKaal;
    somProgramma += tProgramma;
  }
  const double n = static_cast<double>(state.iterations());
  if (n > 0) {
    state.counters["kaal_ms"] = somKaal / n;
    state.counters["programma_ms"] = somProgramma / n;
    state.counters["verhouding"] = somProgramma / somKaal;
  }
  fs::remove_all(wereld);
  fs::remove_all(kaal);
}

void BM_StartEerste(benchmark::State& state) { BM_Start(state, false); }
void BM_StartLater(benchmark::State& state) { BM_Start(state, true); }

}  // namespace

BENCHMARK(BM_StartEerste)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartLater)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
