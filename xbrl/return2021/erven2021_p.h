#pragma once
// Helpers shared by the parts of the 2021 return writer.
#include <cstdint>
#include <exception>
#include <string>

#include "foundation/zylfouten.h"
#include "platform/checked.h"
#include "platform/errors.h"
#include "returndata/records/returndata.h"
#include "xbrl/engine/xbuilder.h"

namespace erven2021 {

using returndata::ConstRecordView;

// The facts of one kind, each returning the writer's result.
inline bool Txt(TXBRL_Custom& w, unsigned id, const std::string& v, bool doWrite = true) {
  return w.WriteString(v, doWrite, id);
}
inline bool Ind(TXBRL_Custom& w, unsigned id, bool b, bool doWrite = true) {
  return w.WriteJN(TXBRL_ErvenCust::BoolToJN(b), doWrite, id, false);
}
inline bool Bedr(TXBRL_Custom& w, unsigned id, std::int64_t v, bool nulBlijft = false, bool doWrite = true) {
  return w.WriteAmount(doWrite, id, static_cast<long double>(v), nulBlijft);
}
inline bool Dec(TXBRL_Custom& w, unsigned id, long double v, bool nulBlijft = true, bool doWrite = true) {
  return w.WriteDecimal(doWrite, id, v, nulBlijft);
}
inline bool Datum(TXBRL_Custom& w, unsigned id, const std::string& d, bool doWrite = true) {
  return w.WriteDate(d, doWrite, id);
}

inline bool IsJ(const std::string& letter) { return letter == "j"; }

// Amount k (from 0) of a business entry: the 32-bit value at 4k.
inline std::int32_t OndBedrag(ConstRecordView ond, int k) {
  return ond.get(returndata::I32{static_cast<std::size_t>(k) * 4});
}

// Value k (from 0) of an item's value split.
inline std::int32_t Split(ConstRecordView split, int k) {
  return split.get(returndata::I32{static_cast<std::size_t>(k) * 4});
}

// Runs one section (or one entry of it); an error raised inside comes out
// as EZylFouten with the section and the entry in front.
template <class F>
bool InSectie(const std::string& sectie, int regel, F&& f) {
  const std::string kop = regel > 0 ? sectie + ", regel " + std::to_string(regel) + ": " : sectie + ": ";
  try {
    return f();
  } catch (const EZylFouten& e) {
    const std::string tekst = e.what();
    if (tekst.rfind(sectie, 0) == 0) throw;  // named already
    throw EZylFouten(kop + tekst);
  } catch (const platform::EIntOverflow&) {
    throw EZylFouten(kop + "bedrag te groot (overloop)");
  } catch (const platform::ERangeError& e) {
    throw EZylFouten(kop + "waarde buiten bereik (" + std::string(e.what()) + ")");
  }
}

}  // namespace erven2021
