#pragma once
// Hand-over of a finished send file to the sending module: the file goes
// into the folder of files to send, an optional document into the folder of
// send reports, and a record into the waiting queue (or, in database mode
// for status 10, a status file beside the message).
//
// While a send file is being placed, a small record of it lies in the
// program's own per-user folder (PlaatsingenMap, plaatsingen.h); it goes
// once the queue record or status file that names the file is written, or
// once a failed send has removed its file again. Only a send file whose
// record survived (a send killed while placing it, or one whose removal
// was refused) is ever removed for not being queued.
#include <istream>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"
#include "xbrl/sending/plaatsingen.h"
#include "xbrl/sending/statusrec.h"
#include "xbrl/sending/verzendstatusrec.h"

namespace Tvm {

// Hands over and shows the outcome; true when the message was placed.
bool ZetInTVM(TVerzendStatusRec Rec, const std::vector<std::string>& VerzendRegels,
              const std::vector<std::string>& BijlageRegels, TTermijn& termijn);
// The same without showing anything.
bool ZetInTVM(TVerzendStatusRec Rec, const std::vector<std::string>& VerzendRegels,
              const std::vector<std::string>& BijlageRegels, std::string& Melding, TTermijn& termijn);
// The worker. Never raises. aandacht (when given) receives whether a
// placed send's Melding asks something of the user (see ZetTekstInTVM).
bool ZetInTVM(TVerzendStatusRec Rec, const std::vector<std::string>& VerzendRegels, std::istream* Bijlage,
              std::string& Melding, TTermijn& termijn, bool* aandacht = nullptr);
// The same for a send file given as its whole text (written as it is, no
// line end added), without a copy of it; shows the outcome.
bool ZetTekstInTVM(TVerzendStatusRec Rec, const std::string& Verzendtekst, std::istream* Bijlage, TTermijn& termijn);
// A name another send still needs (BerichtNaamGebruik) is refused before
// anything is written, and so is a name under which a colleague's send
// file lies (also one put there while this send placed its own, refused in
// the rename itself); naamGebruik (when given) receives the verdict, so a
// caller can take another name.
// aandacht (when given) receives whether what Melding says of a placed send
// asks something of the user: a file that stays in the area unsent (a
// colleague's it replaced, one that could not be removed), a queue record
// set aside, the file replaced after placing, a wrong status or
// identifier. A waiting send it replaced whose file went is information.
bool ZetTekstInTVM(TVerzendStatusRec Rec, const std::string& Verzendtekst, std::istream* Bijlage,
                   std::string& Melding, TTermijn& termijn, TNaamGebruik* naamGebruik = nullptr,
                   bool* aandacht = nullptr);

bool CheckTVM(std::string& Melding, TTermijn& termijn);

// The outcome in one box: a send not placed is an error; a placed one is
// said (when there is something to say) as information, or as a warning
// where Aandacht (something asks the user).
void MeldResultaatTVM(std::string Melding, bool Gelukt, bool Aandacht);

// The queue record built from a send status record (date and time now).
TStatusRec MaakStatusRec(const TVerzendStatusRec& rec);
// Whether the identifier can name the send file and the queue field alike:
// 1-22 characters, not "." or "..", no "/" and no control character.
bool IsBruikbaarBerichtID(const std::string& id);

}  // namespace Tvm
