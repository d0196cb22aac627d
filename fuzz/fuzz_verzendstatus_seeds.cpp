// Writes seed inputs for fuzz_verzendstatus into the folder given as the
// argument: processing lists of whole 753-byte records with the statuses and
// message kinds the sending module reports.
#include <cstdio>
#include <fstream>
#include <string>

#include "xbrl/sending/statusrec.h"

namespace {

void schrijf(const std::string& pad, const std::string& b) { std::ofstream(pad, std::ios::binary) << b; }

std::string record(int soort, int status, const std::string& fi, const std::string& datum) {
  TStatusRec r;
  r.SetNaam("J. de Vries");
  r.SetFiNummer(fi);
  r.SetDatum("12122026");
  r.SetTijd("0905");
  r.SetStatus(status);
  r.SetRunnummer(1);
  r.SetProgramID(soort);
  r.SetJaar(2020);
  r.SetBelastingNummerSoort(1);
  r.SetBerichtID("B" + std::to_string(soort) + "_" + fi);
  r.SetStatusDatum(datum);
  return std::string(reinterpret_cast<const char*>(r.Bytes().data()), TStatusRec::Grootte);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "gebruik: %s map\n", argv[0]);
    return 2;
  }
  const std::string map = std::string(argv[1]) + "/";
  for (int soort : {180, 181, 182, 183, 184, 186, 190, 202}) {
    std::string lijst;
    for (int status : {1, 8, 9, 12, 14})
      lijst += record(soort, status, status % 2 ? "123456782" : "111111110", "13122026");
    schrijf(map + "soort" + std::to_string(soort), lijst);
  }
  schrijf(map + "een", record(180, 8, "123456782", "01052021"));
  return 0;
}
