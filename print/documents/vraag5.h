#pragma once
// Question 5 of the printed return, "5 Samenstelling van de erfenis": the
// estate's assets and debts in the sub-questions of the form, each half
// closed by the totals of the estate overview.
#include <string>

void PrintVraag5();
void PrintVraag5EigenWoning();
void PrintVraag5OnroerendeZaken();
void PrintVraag5Landgoed(int n);
void PrintVraag5RoerendeZaken();
void PrintVraag5Bankrekeningen();
void PrintVraag5ContantGeld();
void PrintVraag5Effecten();
void PrintVraag5Vorderingen();
void PrintVraag5Ondernemingsvermogen();
void PrintVraag5AndereBezittingen();
void PrintVraag5OnverdeeldeBoedels();
void PrintVraag5Hypotheken();
void PrintVraag5SchuldenEerderOverledenPartner();
void PrintVraag5SchenkingenOpPapier();
void PrintVraag5AndereSchulden();
// Totals row r (1..45) of the estate overview: community at 55 and private
// at 67 with a partner, else the private amount alone at 67.
void PrintBoedelTotaalRegel(const std::string& label, int rij);
void PrintKolomkopBezittingen();
void PrintKolomkopSchulden();
