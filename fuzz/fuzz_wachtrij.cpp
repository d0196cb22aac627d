// Feeds arbitrary bytes to the queue reader as a waiting queue and its lock
// file, then appends a record: a damaged queue or lock file must give a
// Dutch message or a sound queue, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_verzendmodule.h"

using fuzzhulp::Schrijf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TTermijn termijn;
  platform::RecordingMessageService& boxen = fuzzhulp::Verzendmodule();
  const std::string queue = fuzzhulp::WachtrijNaam();
  const std::string lock = fuzzhulp::WachtrijLockNaam();
  // The first byte chooses the lock file's length (0..8), then its bytes,
  // the rest is the queue.
  std::size_t lockLengte = size > 0 ? data[0] % 9 : 0;
  const std::uint8_t* p = size > 0 ? data + 1 : data;
  std::size_t rest = size > 0 ? size - 1 : 0;
  if (lockLengte > rest) lockLengte = rest;
  Schrijf(lock, p, lockLengte);
  Schrijf(queue, p + lockLengte, rest - lockLengte);

  {
    Tvm::TStatuslijst lijst(termijn);
    lijst.SetFileNaam(queue);
    lijst.LeesLijst(0, true);
    lijst.LeesLijst(2, true);
  }
  boxen.answer(platform::mrAbort);
  Tvm::ZetInWachtrij(fuzzhulp::WachtRecord("ErfBel2021_12345678201", "123456782"), termijn);
  fuzzhulp::ControleerMeldingen(boxen);
  return 0;
}
