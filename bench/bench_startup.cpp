// The program's start: from process start to the main window shown with
// its event loop running (the tests' build of the program then creates
// BOEDIX_READY_MARKER; it runs the program's own start),
// offscreen, in a fresh settings world each time. Goal: median <= 0.5 s.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

// The tests' build of the program (BOEDIX_PROEFPROGRAMMA; the build writes
// its path down).
const char* boedixProefprogramma();

namespace fs = std::filesystem;

static void BM_Opstarten(benchmark::State& state) {
  int ronde = 0;
  for (auto _ : state) {
    const fs::path wereld =
        fs::temp_directory_path() / ("boedix-start-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(ronde++));
    fs::remove_all(wereld);
    fs::create_directories(wereld / "home");
    fs::create_directories(wereld / "run");
    fs::permissions(wereld / "run", fs::perms::owner_all);
    const fs::path marker = wereld / "klaar";

    const auto begin = std::chrono::steady_clock::now();
    const pid_t kind = ::fork();
    if (kind == 0) {
      ::setenv("HOME", (wereld / "home").c_str(), 1);
      ::setenv("XDG_CONFIG_HOME", (wereld / "home/.config").c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", (wereld / "run").c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      ::setenv("BOEDIX_READY_MARKER", marker.c_str(), 1);
      const char* programma = BOEDIX_PROEFPROGRAMMA;
      ::execl(programma, programma, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    bool klaar = false;
    while (!klaar) {
      if (fs::exists(marker)) {
        klaar = true;
        break;
      }
      int status = 0;
      if (::waitpid(kind, &status, WNOHANG) == kind) break;  // ended without a window
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const auto einde = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(einde - begin).count());
    ::kill(kind, SIGTERM);
    ::waitpid(kind, nullptr, 0);
    fs::remove_all(wereld);
    if (!klaar) {
      state.SkipWithError("the program ended before its window was shown");
      break;
    }
  }
}
BENCHMARK(BM_Opstarten)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
