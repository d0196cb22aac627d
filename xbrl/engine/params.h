#pragma once
// The parameters of one XBRL instance: return kind, fiscal numbers,
// periods and years, owned by the caller of the builder.
#include <cstdint>
#include <string>

class TXParams {
 public:
  explicit TXParams(std::uint8_t aangifteSoort);  // TXParams.Create

  std::uint8_t fAangifteSoort;  // return kind 1..21; 21 = inheritance tax
  std::string FiNum1;           // first fiscal number (the deceased's, normalised)
  std::string FiNum2;           // second fiscal number (partner contexts)
  std::string Valuta;           // a third currency unit when not empty
  std::string HuidigBegin, HuidigEind;  // current period, yyyy-mm-dd
  std::string VorigBegin, VorigEind;    // previous period, yyyy-mm-dd
  std::string DitJaar;                  // exactly 4 characters
  std::string VolgJaar;                 // exactly 4 characters
  std::uint8_t KeyMode = 0;             // ordering rule of the fact tree; always 0
  std::uint16_t Generatie = 1;

  // The fiscal number of the contexts of a dictionary with this party character.
  std::string GiveFinum(char soort) const;
  // The party number 1..5 of a party character.
  std::uint8_t GiveParty(char soort) const;
};
