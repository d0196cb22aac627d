/*
 * Writes and reads tagged records in a memory stream, and keeps a bounded integer stack that can
 * show itself on a view. Reading runs one header ahead: LeesRecordKop is called once at the start,
 * and each data read then loads the next header into Soort and Lengte. Once Einde is set no
 * further header is read, and both fields stay 0. Write errors are logged and returned as false,
 * while the stack throws.
 */
#include "foundation/recordstream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/logfile.h"

std::size_t TRecordStream::Read(void* dst, std::size_t n) {
  const std::size_t k = std::min(n, Remaining());
  // With nothing to copy memcpy is skipped, so dst may then be null.
  if (k) std::memcpy(dst, data_.data() + pos_, k);
  pos_ += k;
  return k;
}

void TRecordStream::Write(const void* src, std::size_t n) {
  // Overwrites from the position on and grows only past the end: 4 bytes at position 8 of a
  // 10-byte stream make it 12.
  if (pos_ + n > data_.size()) data_.resize(pos_ + n);
  if (n) std::memcpy(data_.data() + pos_, src, n);
  pos_ += n;
}

namespace {

void putInt(unsigned char* p, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  // Shifting gives the low byte first on any machine: 258 becomes 2, 1, 0, 0.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

std::int32_t getInt(const unsigned char* p) {
  std::uint32_t u = 0;
  // Widened to unsigned before the shift, since a high byte of 128 or more would otherwise shift
  // into the sign bit of an int.
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

bool readInt(TRecordStream& s, std::int32_t& v) {
  unsigned char b[4];
  if (s.Read(b, 4) != 4) return false;
  v = getInt(b);
  return true;
}

}  // namespace

bool SchrijfRecord(TRecordStream& stream, const void* data, std::int32_t lengte, std::int32_t soort) {
  try {
    // Both checks run before the first write, so a refused record leaves the stream as it was; the
    // catch below turns them into a log message and false.
    if (lengte < 0) throw std::length_error("Ongeldige recordlengte");
    if (lengte != 0 && data == nullptr) throw std::invalid_argument("Geen gegevens voor het record");
    unsigned char head[8];
    putInt(head, soort);
    putInt(head + 4, lengte);
    stream.Write(head, 8);
    if (lengte != 0) stream.Write(data, static_cast<std::size_t>(lengte));
    return true;
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding(e.what(), false);
    return false;
  }
}

bool SchrijfTekstRecord(TRecordStream& stream, const std::string& tekst) {
  std::string withZero = tekst;
  // The closing zero counts in the length: "abc" is stored as 4 bytes and an empty text as 1, so
  // its record is never empty.
  withZero.push_back('\0');
  return SchrijfRecord(stream, withZero.data(), static_cast<std::int32_t>(withZero.size()), kRecordTekst);
}

bool LeesRecordKop(TRecordStream& stream) {
  stream.Soort = 0;
  stream.Lengte = 0;
  if (stream.Einde) return false;
  std::int32_t soort = 0, lengte = 0;
  if (!readInt(stream, soort) || !readInt(stream, lengte)) {
    stream.Einde = true;
    return false;
  }
  stream.Soort = soort;
  stream.Lengte = lengte;
  return true;
}

bool LeesRecordData(TRecordStream& stream, void* buffer, std::size_t buffergrootte) {
  bool ok = false;
  // An empty or negative length copies nothing and returns false, yet the next header is still
  // read below.
  if (stream.Lengte > 0 && !stream.Einde) {
    const auto len = static_cast<std::size_t>(stream.Lengte);
    if (len > stream.Remaining()) {
      // A truncated stream: no error, the end flag ends the reading.
      stream.SetPosition(stream.Bytes().size());
      stream.Einde = true;
    } else if (len > buffergrootte) {
      // A forged length: refuse it rather than write past the buffer, and
      // stop reading this stream.
      wtAlg32::FoutMelding("Recordlengte " + std::to_string(len) + " is groter dan de buffer van " +
                               std::to_string(buffergrootte) + " bytes",
                           false);
      // Without the flag the call below would take this record's data for a header.
      stream.Einde = true;
    } else {
      stream.Read(buffer, len);
      ok = true;
    }
  }
  // Replaces Soort and Lengte, so a caller that needs them must copy them before this call.
  LeesRecordKop(stream);
  return ok;
}

bool LeesTekstRecord(TRecordStream& stream, std::string& tekst) {
  if (stream.Soort != kRecordTekst) throw EStreamError("Datatype in ReadString is geen string");
  // The buffer never exceeds what the stream still holds.
  const std::size_t len = stream.Lengte > 0 ? static_cast<std::size_t>(stream.Lengte) : 0;
  // A length beyond the stream gives a buffer of only the bytes left; LeesRecordData then sees the
  // shortage, sets Einde and returns false, and tekst keeps its old value.
  std::string buf(std::min(len, stream.Remaining()), '\0');
  if (!LeesRecordData(stream, buf.data(), buf.size())) return false;
  const auto zero = buf.find('\0');
  tekst = zero == std::string::npos ? buf : buf.substr(0, zero);
  return true;
}

// ---------------------------------------------------------------- TZylStack

TZylStack::TZylStack(std::int32_t capaciteit) : capacity_(capaciteit) {
  try {
    // Whole entries only: 10 bytes give room for 2, and a negative capacity for none.
    buffer_.resize(capaciteit > 0 ? static_cast<std::size_t>(capaciteit) / 4 : 0);
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("Not enough memory to create stack");
  }
}

void TZylStack::Push(std::int32_t waarde) {
  // Computed in 64 bits so that neither side can overflow. With a capacity of 8, the second push
  // compares 4 with 4 and passes, the third 8 with 4 and throws.
  if (static_cast<std::int64_t>(count_) * 4 > static_cast<std::int64_t>(capacity_) - 4 ||
      static_cast<std::size_t>(count_) >= buffer_.size())
    throw std::overflow_error("Stack overflow");
  buffer_[static_cast<std::size_t>(count_)] = waarde;
  ++count_;
  ToonInhoud();
}

std::int32_t TZylStack::Pop() {
  if (count_ < 1) throw std::underflow_error("Stack underflow");
  const std::int32_t v = buffer_[static_cast<std::size_t>(count_ - 1)];
  --count_;
  ToonInhoud();
  return v;
}

std::int32_t TZylStack::Item(std::int32_t index) const {
  // Top on an empty stack arrives here with index -1 and throws too.
  if (index < 0 || index >= count_) throw std::out_of_range("Invalid index (" + std::to_string(index) + ")");
  return buffer_[static_cast<std::size_t>(index)];
}

void TZylStack::ToonInhoud() {
  if (!View) return;
  // Runs after count_ has changed, so the view gets the new state, with the oldest entry first.
  View->ToonTeller("Stack pointer: " + std::to_string(count_));
  std::vector<std::string> regels;
  regels.reserve(static_cast<std::size_t>(count_));
  for (std::int32_t i = 0; i < count_; ++i) regels.push_back(std::to_string(buffer_[static_cast<std::size_t>(i)]));
  View->ToonRegels(regels);
}
