#pragma once
// Hand-over of a finished send file to the sending module: the file goes
// into the folder of files to send, an optional document into the folder of
// send reports, and a record into the waiting queue (or, in database mode
// for status 10, a status file beside the message).
#include <ctime>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomicfile.h"

#include "xbrl/sending/statusrec.h"
#include "xbrl/sending/verzendstatusrec.h"

namespace Tvm {

// Hands over and shows the outcome; true when the message was placed.
bool ZetInTVM(TVerzendStatusRec Rec, const std::vector<std::string>& VerzendRegels,
              const std::vector<std::string>& BijlageRegels);
// The same without showing anything.
bool ZetInTVM(TVerzendStatusRec Rec, const std::vector<std::string>& VerzendRegels,
              const std::vector<std::string>& BijlageRegels, std::string& Melding);
// The worker. Never raises.
bool ZetInTVM(TVerzendStatusRec Rec, const std::vector<std::string>& VerzendRegels, std::istream* Bijlage,
              std::string& Melding);
// The same for a send file given as its whole text (written as it is, no
// line end added), without a copy of it; shows the outcome.
bool ZetTekstInTVM(TVerzendStatusRec Rec, const std::string& Verzendtekst, std::istream* Bijlage);
bool ZetTekstInTVM(TVerzendStatusRec Rec, const std::string& Verzendtekst, std::istream* Bijlage,
                   std::string& Melding);

// A send file handed over while it is made: Open checks the sending area
// and opens the file beside its place (nothing visible yet), Schrijf
// appends a part (from any one thread at a time; a failure is kept for
// Plaats), and Plaats makes the file durable, puts it in place and queues
// it. Dropped without Plaats, it leaves nothing behind. ZetTekstInTVM is
// Open, one Schrijf and Plaats.
class TVerzendbestand {
 public:
  TVerzendbestand();
  ~TVerzendbestand();
  TVerzendbestand(const TVerzendbestand&) = delete;
  TVerzendbestand& operator=(const TVerzendbestand&) = delete;

  // DocSoort: the kind of the file (wtAlg32::DOC_...), which gives its
  // extension. Melding may hold a warning also when it opens; a failure is
  // only put in Melding, never shown. Send files of the same program that a
  // killed or failed send left unqueued are removed first.
  bool Open(TVerzendStatusRec Rec, int DocSoort, std::string& Melding);
  void Schrijf(std::string_view deel);
  // The bytes written so far (0 after a failure).
  std::size_t Geschreven() const;
  // Never raises; Melding gets the failure, the one text about it (a
  // warning of Open stays). A file that the queue (or the status file)
  // could not name is removed again.
  bool Plaats(std::istream* Bijlage, std::string& Melding);

 private:
  std::string NietOpgeslagen(const std::string& oorzaak) const;
  void VerwijderGeplaatst();
  TVerzendStatusRec rec_;
  TStatusRec status_;
  std::string doel_;
  std::string fout_;
  std::unique_ptr<platform::AtomicFileWriter> schrijver_;
  bool open_ = false;
};

bool CheckTVM(std::string& Melding);

// The program's part of a message identifier: the text up to and with the
// last "_" when only digits follow it ("ErfBel2021_" of
// "ErfBel2021_12345678203"), else "".
std::string BerichtVoorvoegsel(const std::string& berichtID);
// Removes from the folder of files to send the send files (".xbrl") of the
// program with this identifier prefix that no queue record and no status
// file names: files of this user, written at least minimaleLeeftijd seconds
// ago and not held by a send in progress. Each removal is logged. Nothing is
// removed when a queue cannot be read whole. Returns the number removed.
int RuimVerweesdeVerzendbestandenOp(const std::string& voorvoegsel, std::time_t minimaleLeeftijd = 60);
// Called, when set, between placing a send file and queueing it (tests
// stop the process there).
std::function<void()>& TussenPlaatsenEnWachtrij();
void MeldResultaatTVM(std::string Melding, bool Gelukt);

// The queue record built from a send status record (date and time now).
TStatusRec MaakStatusRec(const TVerzendStatusRec& rec);
// Whether the identifier can name the send file and the queue field alike:
// 1-22 characters, not "." or "..", no "/" and no control character.
bool IsBruikbaarBerichtID(const std::string& id);

}  // namespace Tvm
