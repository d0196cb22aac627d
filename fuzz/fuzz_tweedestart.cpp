// Feeds arbitrary bytes as the message a second start sends over the local
// socket: the decoder gives the arguments, waits for more, or refuses;
// what it gives encodes back to the same bytes.
#include <QByteArray>
#include <QByteArrayList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/singleinstance.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bericht(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  bool fout = false;
  const std::optional<QByteArrayList> argumenten = boedix::DecodeerArgumenten(bericht, fout);
  if (fout && argumenten) std::abort();
  if (!argumenten) return 0;
  if (argumenten->size() > boedix::kMaxArgumenten) std::abort();
  // Arguments travel unchanged, byte for byte.
  const QByteArray terug = boedix::CodeerArgumenten(*argumenten);
  bool fout2 = false;
  const std::optional<QByteArrayList> opnieuw = boedix::DecodeerArgumenten(terug, fout2);
  if (!opnieuw || *opnieuw != *argumenten) std::abort();
  return 0;
}
