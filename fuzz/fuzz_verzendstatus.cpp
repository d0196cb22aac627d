// Feeds arbitrary bytes to the sending module's processing list and runs
// the status update over it and a sound deferral file: damaged records must
// give a Dutch message and be set aside, never a crash; the sound records
// of the list are handled or kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_verzendmodule.h"
#include "xbrl/sending/uitstel.h"
#include "xbrl/sending/verzendstatus.h"

using fuzzhulp::Map;
using fuzzhulp::Schrijf;

namespace {

// Two deferral records, for the fiscal numbers the seeds use. (A function
// of its own: the compiler tried to work out a lambda's 86 KB at compile
// time, which took seconds.)
std::string MaakUitstelBestand() {
  std::string b;
  for (const char* fi : {"123456782", "111111110"}) {
    std::string r(Tvm::UitstelRecordGrootte, '\0');
    r[Tvm::TUitstelRecord::oFiNummer] = 9;
    r.replace(Tvm::TUitstelRecord::oFiNummer + 1, 9, fi);
    b += r;
  }
  return b;
}

// The deferral file above, made once.
const std::string& UitstelBestand() {
  static const std::string bestand = MaakUitstelBestand();
  return bestand;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TTermijn termijn;
  if (size > 16 * TStatusRec::Grootte) return -1;
  platform::RecordingMessageService& boxen = fuzzhulp::Verzendmodule();
  static const bool uitstelMap = std::filesystem::create_directories(Map() + "Uitstel");
  (void)uitstelMap;
  Tvm::WisUitstelToestand();
  Tvm::ZetUitstelMap(Map() + "Uitstel");
  std::error_code ec;
  std::filesystem::remove(Map() + "Status/Processing.bpi.beschadigd", ec);
  std::filesystem::remove(Map() + "Status/Processing.inf", ec);
  Schrijf(Map() + "Uitstel/UitSchat.20", reinterpret_cast<const std::uint8_t*>(UitstelBestand().data()),
          UitstelBestand().size());
  Schrijf(Tvm::ProcessingNaam(), data, size);

  Tvm::WerkVerzendstatusBij(termijn);
  // Whatever stays in the list must be records that read back sound.
  if (std::filesystem::exists(Tvm::ProcessingNaam())) {
    Tvm::TStatuslijst lijst(termijn);
    lijst.SetFileNaam(Tvm::ProcessingNaam());
    if (lijst.LeesLijst(2, true) && !lijst.Beschadigd().empty()) std::abort();
  }
  fuzzhulp::ControleerMeldingen(boxen);
  Tvm::WisUitstelToestand();
  return 0;
}
