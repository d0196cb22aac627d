// Feeds arbitrary bytes to the deferral file's lock list ("#") and to the
// deferral file itself, then runs the lock registry, a search and the two
// updates: a damaged list or file must give a Dutch message or a sound
// result, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_verzendmodule.h"
#include "platform/messages.h"
#include "xbrl/sending/uitstel.h"
#include "foundation/boundedwait.h"

using fuzzhulp::Map;
using fuzzhulp::Schrijf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TTermijn termijn;
  static platform::RecordingMessageService boxen;
  static const bool klaar = [] {
    platform::setMessageService(&boxen);
    test_hooks::ZetWachtStap([](int) {});
    fuzzhulp::LogNaarNull();
    return true;
  }();
  (void)klaar;
  Tvm::WisUitstelToestand();
  Tvm::ZetUitstelMap(Map());
  const std::string naam = Map() + "UitSchat.20";
  // The first two bytes choose the lock list's length (0..1023), then its
  // bytes; the rest is the deferral file, repeated into whole records when
  // it is short so that searches reach the fields.
  std::size_t lijstLengte = size >= 2 ? ((data[0] | (data[1] << 8)) % 1024) : 0;
  const std::uint8_t* p = size >= 2 ? data + 2 : data;
  std::size_t rest = size >= 2 ? size - 2 : 0;
  if (lijstLengte > rest) lijstLengte = rest;
  Schrijf(naam + "#", p, lijstLengte);
  std::string bestand(reinterpret_cast<const char*>(p + lijstLengte), rest - lijstLengte);
  if (!bestand.empty() && bestand.size() < 2 * Tvm::UitstelRecordGrootte) {
    std::string rec;
    while (rec.size() < Tvm::UitstelRecordGrootte) rec += bestand;
    rec.resize(Tvm::UitstelRecordGrootte);
    bestand = rec + rec;
  }
  Schrijf(naam, reinterpret_cast<const std::uint8_t*>(bestand.data()), bestand.size());

  Tvm::VergrendelRecord(naam, 1, termijn);
  Tvm::OntgrendelRecord(naam, 1, termijn);
  Tvm::VergrendelBestand(naam, termijn);
  Tvm::OntgrendelBestand(naam, termijn);
  std::int32_t nummer = 0;
  int status = 0;
  if (Tvm::ZoekUitstelRecord("123456782", nummer, status, termijn)) {
    Tvm::SchrijfUitstelRecord(nummer, termijn);
    Tvm::SluitUitstelBestand(1, termijn);
  }
  Tvm::ZetUitstelDatum("123456782", "15032021", termijn);
  Tvm::ZetUitstelStatus("200000007", "15032021", 2, 3, termijn);
  for (const auto& c : boxen.calls())
    if (c.text.empty()) std::abort();
  boxen.clear();
  Tvm::WisUitstelToestand();
  return 0;
}
