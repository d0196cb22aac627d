#pragma once
// The building blocks every return document shares: the formatting of
// fiscal numbers, percentages, addresses, relations and interest data, the
// collected specificatieregels of a rubric with their share columns, the
// value split of an estate item, remark lines and the document headers.
//
// Labels follow the form's convention: the sub-question letter (or a
// blank), "_", the text; the print layer turns "_" into a field break so
// every label text starts in the same column.
#include <cstdint>
#include <string>

#include "returndata/records/fields.h"

// ---- Formatting (nothing is printed). ----
std::string FiscaalNummerAfdruk(const std::string& nummer);
std::string BsnOverledeneAfdruk();
bool AanvullendeVragenAfdrukken();
std::string VeldTekst(const std::string& tekst, int breedte);
std::string PercentageTekst(long double waarde);
std::string MetSpatieAlsGevuld(const std::string& tekst);
// An address record (185 bytes) anywhere in the return.
std::string PostcodePlaatsRegel(returndata::ConstRecordView adres);
std::string RenteSoortTekst(const std::string& soort);
std::string RenteSoortAfkorting(const std::string& soort);
std::string RelatieCodeTekst(const std::string& code);
std::string RelatieTekst(const std::string& code, const std::string& eigenTekst);
std::string GeslachtTekst(const std::string& code);
std::string AanhefTekst(const std::string& code);
std::string CursiefTekst(const std::string& tekst);
// The interest text of a collected line: "  (6,000%  SR)" when met is true.
std::string RenteOmschrijving(bool met, const std::string& soort, long double percentage);

// Set before the cash item of question 5 and around the rubrics of the
// estate document: leaves the private caption out of layout 5 there.
extern bool ZonderPriveKop;

// ---- Printing. ----
void PrintBedragAlsNietNul(const std::string& label, int kolom, std::int64_t bedrag);
void PrintTweeBedragenAlsNietNul(const std::string& label, int kolom, std::int64_t bedrag1,
                                 std::int64_t bedrag2);
void PrintTekstRegelAlsGevuld(const std::string& label, const std::string& waarde, int kolom);
void PrintJaNeeRegel(const std::string& label, bool ja, int kolom);
void PrintTussenkop(const std::string& tekst);
void PrintAdresBlok(returndata::ConstRecordView adres, bool vervolg);
// The collected lines 1..aantal of the list VerzameldeRegels.
void PrintSpecificatieregels(int aantal, bool vervolg, const std::string& kolomkop, bool metRente,
                             bool metRenteBetaald);
void PrintSpecificatieregelsNalatenschap(int aantal, const std::string& kolomkop, bool metRente);
void PrintSpecificatieTotalen(int aantal, bool vervolg, const std::string& kolomkop, bool, bool);
void StartDocumentKop();
// The value split of an estate item (34 bytes).
void PrintWaardeSplitsing(returndata::ConstRecordView splitsing, bool vervolg);
void PrintToelichtingRegels(const std::string& regel1, const std::string& regel2, const std::string& regel3,
                            const std::string& regel4, const std::string& regel5);

// The layout PrintSpecificatieregels chooses for totals of other parties'
// share D, private share P and community share G (1..6).
int SpecificatieIndeling(std::int32_t d, std::int32_t p, std::int32_t g);
