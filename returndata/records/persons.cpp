/*
 * Builds the printable name, street and postcode-with-town lines for persons and addresses. The
 * three functions that take a record view do the composing. The forms with a ReturnData check the
 * entry number and pick the record from its tables, and those with only a number pass in
 * aangifte(). Whether the text comes back as a result or through a string parameter, it ends in
 * the same composing code.
 */
#include "returndata/records/persons.h"

#include "foundation/names.h"
#include "returndata/records/returndata.h"

namespace returndata {

namespace {

// PersoonTabel and AdresTabel both have 10 entries, so one check serves both.
void checkNr(int n) {
  if (n < 1 || n > 10) rangeError("person or address entry", n);
}

}  // namespace

std::string NaamVanPersoon(ConstRecordView p) {
  // The choice rests on the derived flag IsInstelling, not on the answer InstellingJN. After a
  // reset the flag is 0, so the name is put together from initials, prefix and surname.
  if (p.get(TPersoonRec::IsInstelling) != 0) return p.get(TPersoonRec::NaamInstelling);
  return StrTypes::VoegNaamSamen(p.get(TPersoonRec::Voorletters), p.get(TPersoonRec::Tussenvoegsel),
                       p.get(TPersoonRec::Achternaam));
}

std::string StraatVanAdres(ConstRecordView a) {
  return StrTypes::AdresRegel(a.get(TAdresRec::Straat), a.get(TAdresRec::Huisnummer), a.get(TAdresRec::Toevoeging));
}

std::string PostcodePlaatsVanAdres(ConstRecordView a) {
  std::string plaats = a.get(TAdresRec::Woonplaats);
  std::string postcode = a.get(TAdresRec::Postcode);
  // Without a postcode the town stands alone, so the line does not start with the two separating
  // spaces.
  if (postcode.empty()) return plaats;
  return postcode + "  " + plaats;
}

std::string NaamPersoon(const ReturnData& rd, int n) {
  checkNr(n);
  return NaamVanPersoon(rd.Persoon(n));
}

std::string StraatPersoon(const ReturnData& rd, int n) {
  checkNr(n);
  return StraatVanAdres(rd.Adres(n));
}

std::string PostcodePlaatsPersoon(const ReturnData& rd, int n) {
  checkNr(n);
  return PostcodePlaatsVanAdres(rd.Adres(n));
}

void NaamPersoon(int n, std::string& naam) { naam = NaamPersoon(aangifte(), n); }
void NaamOverledene(std::string& naam) { NaamPersoon(PersoonNr::Overledene, naam); }
void NaamLangstlevende(std::string& naam) { NaamPersoon(PersoonNr::Langstlevende, naam); }
void StraatPersoon(int n, std::string& regel) { regel = StraatPersoon(aangifte(), n); }
// Street and postcode lines index AdresTabel and so take AdresNr. The numbers match PersoonNr
// here, but entry 5 is Woning in one and EerdereErflater in the other.
void StraatOverledene(std::string& regel) { StraatPersoon(AdresNr::Overledene, regel); }
void StraatLangstlevende(std::string& regel) { StraatPersoon(AdresNr::Langstlevende, regel); }
void PostcodePlaatsPersoon(int n, std::string& regel) { regel = PostcodePlaatsPersoon(aangifte(), n); }
void PostcodePlaatsOverledene(std::string& regel) { PostcodePlaatsPersoon(AdresNr::Overledene, regel); }
void PostcodePlaatsLangstlevende(std::string& regel) { PostcodePlaatsPersoon(AdresNr::Langstlevende, regel); }

std::string NaamPersoon(int n) { return NaamPersoon(aangifte(), n); }
std::string NaamOverledene() { return NaamPersoon(PersoonNr::Overledene); }
std::string NaamLangstlevende() { return NaamPersoon(PersoonNr::Langstlevende); }
std::string StraatPersoon(int n) { return StraatPersoon(aangifte(), n); }
std::string StraatOverledene() { return StraatPersoon(AdresNr::Overledene); }
std::string StraatLangstlevende() { return StraatPersoon(AdresNr::Langstlevende); }
std::string PostcodePlaatsPersoon(int n) { return PostcodePlaatsPersoon(aangifte(), n); }
std::string PostcodePlaatsOverledene() { return PostcodePlaatsPersoon(AdresNr::Overledene); }
std::string PostcodePlaatsLangstlevende() { return PostcodePlaatsPersoon(AdresNr::Langstlevende); }

}  // namespace returndata
