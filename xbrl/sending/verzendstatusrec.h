#pragma once
// The in-memory record that carries one message to the hand-over. Texts are
// Windows-1252; what is longer than the queue record's field is cut there.
#include <cstdint>
#include <string>

struct TVerzendStatusRec {
  std::string BerichtID;
  std::string FiNummer;
  std::int32_t Jaar = 0;
  std::int32_t BelastingNummerSoort = 0;
  std::int32_t Periode = 0;
  std::int32_t Volgnummer = 0;
  std::int32_t Runnummer = 0;
  std::string VerzendMedium;
  std::int32_t KlantAkkoordVia = 0;
  std::string BerichtIDPartner;
  std::string Achternaam;
  std::string Naam;
  std::string Bestandsnaam;
  std::int32_t ProgramID = 0;
  double AanmaakMoment = 0;  // days since 30-12-1899, fraction the time of day
  std::int32_t VerzendStatus = 0;
  std::string ExtraTekst;
  std::string GebruikPin;
  // The return file as a path (UTF-8), for the user should the send be cut
  // off; not part of the queue record ("" : Bestandsnaam names it).
  std::string Aangiftebestand;
};
