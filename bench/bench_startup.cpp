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
// until the window is shown with the event loop running), fresh world.
// When every screen was made before the window showed: 1,957 M in all:
//   process and library loading before main      43 M   2 %
//     (the bare window's whole start is 62 M, 42 M of it Qt's font set-up)
//   splash (made, then painted at once)           54 M   3 %
//   main window frame (menus, buttons, the
//     reference work's titles 32 M)               66 M   3 %
//   the return's storage (ReturnData, zeroed)     11 M   0.6 %
//   settings and recent files: ini files and the
//     personal settings 72 M (nearly all the
//     colour scheme restyling every control),
//     the printer look-up 19 M, recent files
//     under 0.2 M                                 91 M   5 %
//   screens made before the window showed      1,614 M  82 %
//     (estate 816 M, personal data 302 M, totals 254 M, other questions
//     54 M, acquirers 2 M, styling them 162 M; their 255 column grids
//     alone 1,180 M, each a table view with its model, selection models
//     and replaced headers; deleting the views' own headers searched the
//     whole event queue each time: 256 M)
//   dialogs made before the window showed (the
//     bookmark dialog)                             5 M   0.3 %
//   help and update checks (help file, update
//     component)                                under 1 M
//   the sending area's check (queue folders)    under 1 M
//   first paint and the first turns of the loop  72 M   4 %
// A later start (the world below) costs the same within 0.3 M offscreen,
// and under X11 with a window manager (1,933 M and 1,934 M): the recent
// file, the stored placement, the help copy and the sending area add no
// measurable work; its extra time on a loaded machine is noise of the
// same size as the difference.
// Now only the first screen is made before the first paint (the others
// follow, one per turn of the event loop, after it): 612 M, of which the
// personal-data screen is 370 M. Page faults of fresh allocations and the
// zero-filling follow the widgets made, so they fell with them.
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
