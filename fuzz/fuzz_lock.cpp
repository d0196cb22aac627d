// Feeds arbitrary bytes to the lock file of the waiting queue, fresh or two
// hours old, beside a sound queue; then reads the lock, takes and frees it
// and appends a record: a damaged lock file must give a Dutch message or a
// sound lock, never a crash, and the queue's records must survive.
#include <sys/time.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_verzendmodule.h"

using fuzzhulp::Map;
using fuzzhulp::Schrijf;
using fuzzhulp::WachtRecord;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TTermijn termijn;
  if (size > 64) return -1;
  platform::RecordingMessageService& boxen = fuzzhulp::Verzendmodule();
  const std::string queue = fuzzhulp::WachtrijNaam();
  const std::string lock = fuzzhulp::WachtrijLockNaam();
  std::error_code ec;
  std::filesystem::remove(queue + ".beschadigd", ec);
  const TStatusRec a = WachtRecord("ErfBel2021_11111111101", "111111110", "J. de Vries");
  Schrijf(queue, a.Bytes().data(), a.Bytes().size());
  // The first byte: bit 0 makes the lock file two hours old.
  const bool oud = size > 0 && (data[0] & 1);
  Schrijf(lock, size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
  const std::time_t t = std::time(nullptr) - (oud ? 3 * 3600 : 0);
  const timeval tijden[2] = {{t, 0}, {t, 0}};
  ::utimes(lock.c_str(), tijden);
  ::utimes(queue.c_str(), tijden);

  {
    Tvm::TStatuslijst lijst(termijn);
    lijst.SetFileNaam(queue);
    std::uint8_t in = 0;
    std::int32_t teller = 0;
    boxen.answer(platform::mrIgnore);
    lijst.LeesLock(in, teller);
    lijst.LeesLijst(0, true);
    if (lijst.Vergrendel()) lijst.Ontgrendel();
  }
  boxen.answer(platform::mrIgnore);
  const bool gelukt = Tvm::ZetInWachtrij(WachtRecord("ErfBel2021_22222222201", "222222220", "J. de Vries"), termijn);
  // Once the lock was taken, the record that was there must still be.
  if (gelukt) {
    Tvm::TStatuslijst lijst(termijn);
    lijst.SetFileNaam(queue);
    if (!lijst.LeesLijst(2, true) || lijst.Count() != 2) std::abort();
  }
  fuzzhulp::ControleerMeldingen(boxen);
  return 0;
}
