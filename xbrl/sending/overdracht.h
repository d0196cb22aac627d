#pragma once
// Hand-over of a finished send file to the sending module: the file goes
// into the folder of files to send, an optional document into the folder of
// send reports, and a record into the waiting queue (or, in database mode
// for status 10, a status file beside the message).
//
// While a send file is being placed, a small record of it lies in the
// program's own per-user folder (PlaatsingenMap); it goes once the queue
// record or status file that names the file is written, or once a failed
// send has removed its file again. Only a send file whose record survived
// (a send killed while placing it) is ever removed for not being queued.
#include <istream>
#include <string>
#include <vector>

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

bool CheckTVM(std::string& Melding);

// The program's part of a message identifier: the text up to and with the
// last "_" when only digits follow it ("ErfBel2021_" of
// "ErfBel2021_12345678203"), else "".
std::string BerichtVoorvoegsel(const std::string& berichtID);
// The folder of the placement records (in the settings folder, ends in '/').
std::string PlaatsingenMap();
// Finishes what a killed send of this program (identifier prefix
// voorvoegsel) left half-done: for each surviving placement record, the send
// file it names is removed (and the removal logged) when it still holds the
// bytes that send was placing, replaced what stood there before, and no
// queue (read under its lock) or status file names it; the record then goes.
// Only a record of a file this program places is trusted: the message's own
// name in the folder of files to send of the settings as read now, with the
// queue or status file used there; any other record is dropped untouched.
// A record whose queue cannot be read now is kept for a later run, and so
// is every record while no folder of files to send is known. Every other
// file in the send folder is left alone. Returns the number removed; never
// raises.
int RuimVerweesdeVerzendbestandenOp(const std::string& voorvoegsel);
// The sending module's processing list named the message (the status
// update is about to drop that record): its send file is the module's, so a
// surviving placement record of it goes without touching the file. A
// record a running send holds stays.
void VergeetPlaatsing(const std::string& berichtID);
void MeldResultaatTVM(std::string Melding, bool Gelukt);

// The queue record built from a send status record (date and time now).
TStatusRec MaakStatusRec(const TVerzendStatusRec& rec);
// Whether the identifier can name the send file and the queue field alike:
// 1-22 characters, not "." or "..", no "/" and no control character.
bool IsBruikbaarBerichtID(const std::string& id);

}  // namespace Tvm
