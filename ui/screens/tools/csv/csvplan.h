#pragma once
// An import's writes, made in full before anything is written: byte images
// for stretches of the open return (records, blocks) and, for the estate
// lines, the new line count. Applying a plan only copies bytes and cannot
// fail; a refusal carries its message and no writes.
#include <cstdint>
#include <string>
#include <vector>

#include "returndata/records/returndata.h"

namespace csvimport {

struct TSchrijf {
  std::uint8_t* doel = nullptr;     // inside the return
  std::vector<std::uint8_t> beeld;  // the new bytes
  std::size_t wis = 0;              // bytes from doel cleared first
};

struct TPlan {
  bool ok = false;
  std::string weigering;              // with !ok: the Dutch reason
  std::vector<TSchrijf> schrijven;
  bool zetAantalRegels = false;       // estate lines: the new line count
  std::int32_t aantalRegels = 0;
  std::vector<std::string> opmerkingen;  // lines for the warnings list after the import
  int aantalGeimporteerd = 0;
};

// Copies every image of the plan into the return.
void PasToe(const TPlan& plan, returndata::ReturnData& rd);

// A scratch copy of a stretch of the return, written back by the plan.
class TKladBeeld {
 public:
  TKladBeeld(std::uint8_t* doel, std::size_t grootte) : doel_(doel), beeld_(doel, doel + grootte) {}
  returndata::RecordView view() { return returndata::RecordView(beeld_.data(), beeld_.size()); }
  std::uint8_t* data() { return beeld_.data(); }
  TSchrijf Schrijf() && { return TSchrijf{doel_, std::move(beeld_), 0}; }

 private:
  std::uint8_t* doel_;
  std::vector<std::uint8_t> beeld_;
};

}  // namespace csvimport
