#pragma once
// The program constants that go with the main window's settings object:
// the program name (also the section of its keys), the titles, the return
// file's extension and the version text.
#include <string>

struct TIniConstanten {
  std::string Toepassing;        // program name and settings section ("Boedix2021")
  std::string Titel;             // "Vadavizu ridaderorive"
  std::string LangeTitel;        // "Vadavizu ridaderorive 2021"
  std::string VorigeEditie;      // "Boedix2020"
  std::string Extensie;          // "E21A"
  std::string pc_Versienummer;   // at most 20 characters
  int MinVensterBreedte = 0;
  int MinVensterHoogte = 0;
  int Constante100 = 0;          // always 100
  const std::string& Sectie() const { return Toepassing; }
};
