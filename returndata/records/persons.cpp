#include "returndata/records/persons.h"

#include "returndata/records/returndata.h"

namespace returndata {

namespace {

// Until the text utilities are shared: initials, prefix and surname joined
// by blanks, the prefix and its blank left out when it is empty, the whole
// trimmed of blanks.
std::string trimBlanks(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

std::string voegNaamSamen(const std::string& deel1, const std::string& deel2, const std::string& deel3) {
  std::string s = deel1 + ' ';
  if (!deel2.empty()) s += deel2 + ' ';
  s += deel3;
  return trimBlanks(s);
}

// Street, blank, house number; the addition follows without a blank.
std::string adresRegel(const std::string& straat, const std::string& huisnummer, const std::string& toevoeging) {
  std::string s = straat + ' ' + huisnummer;
  if (!toevoeging.empty()) s += toevoeging;
  return s;
}

void checkNr(int n) {
  if (n < 1 || n > 10) rangeError("person or address entry", n);
}

}  // namespace

std::string NaamVanPersoon(ConstRecordView p) {
  if (p.get(TPersoonRec::IsInstelling) != 0) return p.get(TPersoonRec::NaamInstelling);
  return voegNaamSamen(p.get(TPersoonRec::Voorletters), p.get(TPersoonRec::Tussenvoegsel),
                       p.get(TPersoonRec::Achternaam));
}

std::string StraatVanAdres(ConstRecordView a) {
  return adresRegel(a.get(TAdresRec::Straat), a.get(TAdresRec::Huisnummer), a.get(TAdresRec::Toevoeging));
}

std::string PostcodePlaatsVanAdres(ConstRecordView a) {
  std::string plaats = a.get(TAdresRec::Woonplaats);
  std::string postcode = a.get(TAdresRec::Postcode);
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
void StraatOverledene(std::string& regel) { StraatPersoon(AdresNr::Overledene, regel); }
void StraatLangstlevende(std::string& regel) { StraatPersoon(AdresNr::Langstlevende, regel); }
void PostcodePlaatsPersoon(int n, std::string& regel) { regel = PostcodePlaatsPersoon(aangifte(), n); }
void PostcodePlaatsOverledene(std::string& regel) { PostcodePlaatsPersoon(AdresNr::Overledene, regel); }
void PostcodePlaatsLangstlevende(std::string& regel) { PostcodePlaatsPersoon(AdresNr::Langstlevende, regel); }

}  // namespace returndata
