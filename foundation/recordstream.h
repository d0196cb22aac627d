#pragma once
// Tagged records in a byte stream (type, length, data; 32-bit little endian)
// and a bounded stack of 32-bit integers.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/zylfouten.h"

// A memory stream with the header of the record being read.
class TRecordStream {
 public:
  TRecordStream() = default;
  explicit TRecordStream(std::string bytes) : data_(std::move(bytes)) {}

  const std::string& Bytes() const { return data_; }
  std::size_t Position() const { return pos_; }
  void SetPosition(std::size_t p) { pos_ = p > data_.size() ? data_.size() : p; }
  std::size_t Remaining() const { return data_.size() - pos_; }

  // Reads up to n bytes at the position; the number read.
  std::size_t Read(void* dst, std::size_t n);
  void Write(const void* src, std::size_t n);

  std::int32_t Soort = 0;   // type of the current record
  std::int32_t Lengte = 0;  // its data length
  bool Einde = false;       // a read came up short

 private:
  std::string data_;
  std::size_t pos_ = 0;
};

// Raised when a text is read from a record of another type.
class EStreamError : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};

inline constexpr std::int32_t kRecordTekst = 1;

bool SchrijfRecord(TRecordStream& stream, const void* data, std::int32_t lengte, std::int32_t soort);
bool SchrijfTekstRecord(TRecordStream& stream, const std::string& tekst);
bool LeesRecordKop(TRecordStream& stream);
// Reads the current record's data into buffer (of buffergrootte bytes) and
// moves on to the next header. A length beyond the buffer or beyond the
// bytes left is refused.
bool LeesRecordData(TRecordStream& stream, void* buffer, std::size_t buffergrootte);
bool LeesTekstRecord(TRecordStream& stream, std::string& tekst);

// The live view of a stack (a label and a list box on a screen).
class TZylStackView {
 public:
  virtual ~TZylStackView() = default;
  virtual void ToonTeller(const std::string& caption) = 0;
  virtual void ToonRegels(const std::vector<std::string>& regels) = 0;
};

class TZylStack {
 public:
  // capaciteit in bytes, 4 per entry.
  explicit TZylStack(std::int32_t capaciteit);
  void Clear() { count_ = 0; }
  void Push(std::int32_t waarde);
  std::int32_t Pop();
  std::int32_t Top() const { return Item(count_ - 1); }
  std::int32_t Item(std::int32_t index) const;
  std::int32_t Count() const { return count_; }
  void ToonInhoud();

  TZylStackView* View = nullptr;  // not owned

 private:
  std::int32_t capacity_;
  std::int32_t count_ = 0;
  std::vector<std::int32_t> buffer_;
};
