// Feeds arbitrary bytes to the queue reader as a waiting queue and its lock
// file, then appends a record: a damaged queue or lock file must give a
// Dutch message or a sound queue, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_bestanden.h"
#include "platform/messages.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/tvminstellingen.h"
#include "xbrl/sending/wachten.h"

using fuzzhulp::Map;
using fuzzhulp::Schrijf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::RecordingMessageService boxen;
  static const bool klaar = [] {
    platform::setMessageService(&boxen);
    Tvm::ZetWachtFunctie([](int) {});
    std::filesystem::create_directories(Map() + "Status");
    return true;
  }();
  (void)klaar;
  Tvm::Instellingen().BapiDir = Map();
  const std::string queue = Map() + "Status/Waiting.bpi";
  const std::string lock = Map() + "Status/Waiting.inf";
  // The first byte chooses the lock file's length (0..8), then its bytes,
  // the rest is the queue.
  std::size_t lockLengte = size > 0 ? data[0] % 9 : 0;
  const std::uint8_t* p = size > 0 ? data + 1 : data;
  std::size_t rest = size > 0 ? size - 1 : 0;
  if (lockLengte > rest) lockLengte = rest;
  Schrijf(lock, p, lockLengte);
  Schrijf(queue, p + lockLengte, rest - lockLengte);

  {
    Tvm::TStatuslijst lijst;
    lijst.SetFileNaam(queue);
    lijst.LeesLijst(0, true);
    lijst.LeesLijst(2, true);
  }
  TStatusRec r;
  r.SetFiNummer("123456782");
  r.SetProgramID(202);
  r.SetJaar(2021);
  r.SetStatus(1);
  r.SetBelastingNummerSoort(11);
  r.SetBerichtID("ErfBel2021_12345678201");
  boxen.answer(platform::mrAbort);
  Tvm::ZetInWachtrij(r);
  for (const auto& c : boxen.calls())
    if (c.text.empty()) std::abort();
  boxen.clear();
  return 0;
}
