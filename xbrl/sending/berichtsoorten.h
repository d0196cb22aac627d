#pragma once
// Message kinds of the sending module's queue (ProgramID of a status
// record, 0..215): their names, years, the groups other code tests, and the
// file-name stem of a message's send file.
#include <string>

class TStatusRec;

std::string SoortNaam(int soort);
inline void SoortNaam(int soort, std::string& naam) { naam = SoortNaam(soort); }
int SoortJaar(int soort);
std::string SoortJaarCijfer(int soort);
inline void SoortJaarCijfer(int soort, std::string& tekst) { tekst = SoortJaarCijfer(soort); }

bool IsBerichtSoort(int soort);
bool IsIBSoort(int soort);
bool IsVpBSoort(int soort);
bool IsIBofVpBSoort(int soort);
bool IsOBSoort(int soort);
bool IsICPSoort(int soort);
bool IsLoonSoort(int soort);
bool IsOBSUPSoort(int soort);
bool IsVASoort(int soort);
bool IsVANieuwSoort(int soort);
bool IsSchattingSoort(int soort);

// The stem under which the message's send file and send report are stored.
std::string BerichtBestandsnaam(const TStatusRec& rec);
inline void BerichtBestandsnaam(const TStatusRec& rec, std::string& stam) { stam = BerichtBestandsnaam(rec); }
