// Writes seed inputs for fuzz_wachtrij into the folder given as the
// argument: a lock file of 5 bytes (first byte 5) followed by queues of
// whole 753-byte records, as the sending module and this program write them.
#include <cstdio>
#include <fstream>
#include <string>

#include "xbrl/sending/statusrec.h"

namespace {

void schrijf(const std::string& pad, const std::string& b) { std::ofstream(pad, std::ios::binary) << b; }

// The length is passed explicitly because a record can hold zero bytes, at which a plain C-string
// copy would stop.
std::string bytes(const TStatusRec& r) {
  return std::string(reinterpret_cast<const char*>(r.Bytes().data()), TStatusRec::Grootte);
}

TStatusRec aangifte(const std::string& id, int soort, int status, int run) {
  TStatusRec r;
  r.SetNaam("J. de Vries");
  r.SetAchternaam("Vries");
  r.SetFiNummer("123456782");
  r.SetBestandsnaam("devries.erf");
  r.SetDatum("12122026");
  r.SetTijd("0905");
  r.SetAanmaakDatum("12122026");
  r.SetAanmaakTijd("0905");
  r.SetStatus(status);
  r.SetRunnummer(run);
  r.SetProgramID(soort);
  r.SetJaar(2021);
  r.SetPeriode(40);
  r.SetBelastingNummerSoort(11);
  r.SetBelastingNummer("123456782");
  r.SetBerichtID(id);
  r.SetVerzendMedium("d");
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "gebruik: %s map\n", argv[0]);
    return 2;
  }
  const std::string map = std::string(argv[1]) + "/";
  // The leading 5 is the target's length byte: 5 % 9 = 5, so the next five bytes become the lock
  // file and the rest the queue. The second string needs its explicit length because it starts
  // with a zero byte.
  const std::string vrij = std::string("\x05") + std::string("\0\x03\0\0\0", 5);
  const std::string bezet = std::string("\x05") + std::string("\x01\x07\0\0\0", 5);
  const TStatusRec a = aangifte("ErfBel2021_12345678201", 202, 1, 1);
  // Differs from the first record in message ID, status and run number, and also carries an error
  // code and a two-line error text.
  TStatusRec fout = aangifte("ErfBel2021_12345678202", 202, 9, 2);
  fout.SetFoutCode(12);
  fout.SetFoutTekst("Afgewezen door Digipoort\r\nregel 2");
  fout.SetStatusDatum("13122026");
  TStatusRec ander = aangifte("IB20_123456782", 120, 8, 3);
  ander.SetGebruikPin("j");
  // A record with no field set, placed between two filled ones in "leeg_ertussen".
  const TStatusRec leeg;
  schrijf(map + "een", vrij + bytes(a));
  schrijf(map + "drie", vrij + bytes(a) + bytes(fout) + bytes(ander));
  schrijf(map + "leeg_ertussen", vrij + bytes(a) + bytes(leeg) + bytes(ander));
  schrijf(map + "bezet", bezet + bytes(a) + bytes(fout));
  // Length byte 0 gives 0 % 9 = 0 lock bytes, so the queue starts at the second byte.
  schrijf(map + "zonder_lock", std::string(1, '\0') + bytes(ander) + bytes(a));
  return 0;
}
