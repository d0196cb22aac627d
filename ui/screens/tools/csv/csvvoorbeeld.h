#pragma once
// The preview of an import file: the header's column names (lower case)
// and one row per data line, each row keeping the number of its line in
// the text so that every message names the line the user sees. Reading
// drops the columns that the wizard does not know (with a warning each);
// validation marks rows; the user may tick rows and remove them.
#include <string>
#include <vector>

#include "ui/screens/tools/csv/csvtekst.h"

namespace csvimport {

struct TRij {
  int regel = 0;                    // line number in the text
  std::vector<std::string> cellen;  // one per column, possibly fewer
  std::string leesFout;             // the line could not be split or converted
  bool aangevinkt = false;          // ticked (by validation or by the user)
  bool gemarkeerd = false;          // marked "x" by validation
};

struct TVoorbeeld {
  std::vector<std::string> kolommen;
  std::vector<TRij> rijen;
};

struct TLeesUitslag {
  TVoorbeeld voorbeeld;
  std::vector<std::string> waarschuwingen;  // lines for the warnings list
};

// Reads the lines into a preview: the first line is the header, every
// further line a row. bekend: the wizard's known column names; verwacht:
// the names whose absence is warned about ("Kolom x is niet gevonden").
TLeesUitslag LeesInLijst(const std::vector<TTekstRegel>& regels, char scheidingsteken,
                         const std::vector<std::string>& bekend, const std::vector<std::string>& verwacht);

// For each known name the index of the first column carrying it, or -1.
std::vector<int> KolomIndex(const TVoorbeeld& v, const std::vector<std::string>& bekend);

// Removes the ticked rows; the number removed.
int VerwijderAangevinkt(TVoorbeeld& v);
int AantalAangevinkt(const TVoorbeeld& v);

// The status text of the row count: "3 records gelezen", "1 record gelezen".
std::string AantalRecordsTekst(std::size_t aantal);

// Lower case of A to Z only.
std::string Klein(std::string tekst);

}  // namespace csvimport
