#pragma once
// The status record of the sending module's queue files: a 753-byte image,
// little-endian, no padding. Short strings are one length byte followed by
// their Windows-1252 characters; the unused tail is written as zero. Bytes
// this program does not use are kept exactly as they were read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class TStatusRec {
 public:
  static constexpr std::size_t Grootte = 753;
  using Beeld = std::array<std::uint8_t, Grootte>;

  // Offsets of the fields in the image.
  enum Veld : std::size_t {
    oNaam = 0,
    oAchternaam = 41,
    oFiNummer = 82,
    oBestandsnaam = 92,
    oDatum = 262,
    oTijd = 271,
    oStatus = 276,
    oRunnummer = 277,
    oFoutCode = 281,
    oFoutTekst = 285,
    oProgramID = 541,
    oBelastingNummer = 545,
    oAanmaakTijd = 568,
    oJaar = 575,
    oPeriode = 579,
    oBelastingNummerSoort = 583,
    oVolgnummer = 587,
    oKlantAkkoordVia = 595,
    oAanmaakDatum = 603,
    oExtraTekst = 612,
    oGebruikPin = 640,
    oBerichtID = 659,
    oVerzendMedium = 687,
    oStatusDatum = 697,
  };

  TStatusRec() { beeld_.fill(0); }
  explicit TStatusRec(const Beeld& b) : beeld_(b) {}
  static TStatusRec VanBytes(const std::uint8_t* p);

  const Beeld& Bytes() const { return beeld_; }

  std::string Naam() const { return leesTekst(oNaam); }
  void SetNaam(const std::string& s) { schrijfTekst(oNaam, 40, s); }
  std::string Achternaam() const { return leesTekst(oAchternaam); }
  void SetAchternaam(const std::string& s) { schrijfTekst(oAchternaam, 40, s); }
  std::string FiNummer() const { return leesTekst(oFiNummer); }
  void SetFiNummer(const std::string& s) { schrijfTekst(oFiNummer, 9, s); }
  std::string Bestandsnaam() const { return leesTekst(oBestandsnaam); }
  void SetBestandsnaam(const std::string& s) { schrijfTekst(oBestandsnaam, 40, s); }
  std::string Datum() const { return leesTekst(oDatum); }
  void SetDatum(const std::string& s) { schrijfTekst(oDatum, 8, s); }
  std::string Tijd() const { return leesTekst(oTijd); }
  void SetTijd(const std::string& s) { schrijfTekst(oTijd, 4, s); }
  int Status() const { return beeld_[oStatus]; }
  void SetStatus(int v) { beeld_[oStatus] = static_cast<std::uint8_t>(v); }
  std::int32_t Runnummer() const { return leesGetal(oRunnummer); }
  void SetRunnummer(std::int32_t v) { schrijfGetal(oRunnummer, v); }
  std::int32_t FoutCode() const { return leesGetal(oFoutCode); }
  void SetFoutCode(std::int32_t v) { schrijfGetal(oFoutCode, v); }
  std::string FoutTekst() const { return leesTekst(oFoutTekst); }
  void SetFoutTekst(const std::string& s) { schrijfTekst(oFoutTekst, 255, s); }
  std::int32_t ProgramID() const { return leesGetal(oProgramID); }
  void SetProgramID(std::int32_t v) { schrijfGetal(oProgramID, v); }
  std::string BelastingNummer() const { return leesTekst(oBelastingNummer); }
  void SetBelastingNummer(const std::string& s) { schrijfTekst(oBelastingNummer, 22, s); }
  std::string AanmaakTijd() const { return leesTekst(oAanmaakTijd); }
  void SetAanmaakTijd(const std::string& s) { schrijfTekst(oAanmaakTijd, 4, s); }
  std::int32_t Jaar() const { return leesGetal(oJaar); }
  void SetJaar(std::int32_t v) { schrijfGetal(oJaar, v); }
  std::int32_t Periode() const { return leesGetal(oPeriode); }
  void SetPeriode(std::int32_t v) { schrijfGetal(oPeriode, v); }
  std::int32_t BelastingNummerSoort() const { return leesGetal(oBelastingNummerSoort); }
  void SetBelastingNummerSoort(std::int32_t v) { schrijfGetal(oBelastingNummerSoort, v); }
  std::int32_t Volgnummer() const { return leesGetal(oVolgnummer); }
  void SetVolgnummer(std::int32_t v) { schrijfGetal(oVolgnummer, v); }
  std::int32_t KlantAkkoordVia() const { return leesGetal(oKlantAkkoordVia); }
  void SetKlantAkkoordVia(std::int32_t v) { schrijfGetal(oKlantAkkoordVia, v); }
  std::string AanmaakDatum() const { return leesTekst(oAanmaakDatum); }
  void SetAanmaakDatum(const std::string& s) { schrijfTekst(oAanmaakDatum, 8, s); }
  std::string ExtraTekst() const { return leesTekst(oExtraTekst); }
  void SetExtraTekst(const std::string& s) { schrijfTekst(oExtraTekst, 22, s); }
  std::string GebruikPin() const { return leesTekst(oGebruikPin); }
  void SetGebruikPin(const std::string& s) { schrijfTekst(oGebruikPin, 1, s); }
  std::string BerichtID() const { return leesTekst(oBerichtID); }
  void SetBerichtID(const std::string& s) { schrijfTekst(oBerichtID, 22, s); }
  std::string VerzendMedium() const { return leesTekst(oVerzendMedium); }
  void SetVerzendMedium(const std::string& s) { schrijfTekst(oVerzendMedium, 1, s); }
  std::string StatusDatum() const { return leesTekst(oStatusDatum); }
  void SetStatusDatum(const std::string& s) { schrijfTekst(oStatusDatum, 55, s); }

  // ProgramID not positive and Status 0.
  bool IsLeeg() const { return ProgramID() <= 0 && Status() == 0; }

  // What is wrong with a record read from a queue file, in Dutch ("lengte
  // van Naam 200 groter dan 40"); empty for a sound record. A record another
  // program of the sending module may write is sound; one that cannot be
  // read as a message (a length beyond its field, control characters in a
  // name, a date that is no date, a message kind out of range) is not.
  std::string Gebrek() const;

 private:
  // A length byte beyond the field's width is read as the full width.
  std::string leesTekst(std::size_t offset) const;
  // Cut to max characters; the unused tail is zeroed.
  void schrijfTekst(std::size_t offset, std::size_t max, const std::string& s);
  std::int32_t leesGetal(std::size_t offset) const;
  void schrijfGetal(std::size_t offset, std::int32_t v);

  Beeld beeld_;
};
