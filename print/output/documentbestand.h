#pragma once
// The program's own documents in the texts storage area: the PDF files of
// a print run and the rich text handed to the user's word processor. The
// folder comes from the settings
// and an office may share it, so a name the program chose there may hold
// what another user put under it. A link there takes the program's one
// rule (platform/folders.h: followed only where it is the user's own
// set-up, else refused and named with its owner). Only nothing or a regular
// file of this user's own is replaced, and, in a folder the office shares
// (platform::officeShare), a colleague's file this user may replace; a
// FIFO, folder, another user's file elsewhere and the like are never
// written or replaced, and the Dutch text that
// names the entry says so. The entry is looked at before the user is asked
// whether to replace it, and again when the file is put in place, so a
// "Ja" never reaches what came under the name meanwhile. Paths UTF-8,
// texts Windows-1252.
#include <string>
#include <string_view>

#include "foundation/returnmark.h"
#include "platform/errors.h"
#include "platform/placefile.h"

enum class TDocumentPlek {
  Vrij,       // nothing lies under the name
  Eigen,      // a regular file of this user's (or the office's): ask before replacing it
  Geweigerd,  // anything else: reden says what lies there
};

// What lay under a document's name when the program looked, before it
// asked the user whether to replace it (TAangifteMerk::NeemOpSchijf): the
// write replaces only that file, unchanged, and where nothing lay there
// only nothing.
TAangifteOpSchijf NeemDocumentOpSchijf(const std::string& padUtf8);

// reden: with Geweigerd, what lies there and why it is not used, without
// the file's name (IngangReden), for a box that names the file; else empty.
// gezien: the record the write is to keep to, taken first, so that what
// is asked about is never older than the record.
TDocumentPlek BekijkDocumentPlek(const std::string& padUtf8, std::string& reden, TAangifteOpSchijf& gezien);

// A write of a document found another file under its name than the one
// looked at (or a file where none was, or bytes written into it since, or
// another folder): nothing was written there and that file stays as it is.
class EDocumentVervangen : public platform::EFileWrite {
 public:
  using platform::EFileWrite::EFileWrite;
};

// The check for the rename step of a document's write of the bare name
// naam in the writer's folder mapFd: what bears the name must be gezien
// (unchanged: ZelfdeInhoud, its bytes read through the file under the name
// where only its change time moved), or nothing; else EDocumentVervangen
// naming padUtf8 (ToetsAlsGevraagd's rule: an unknown record takes only
// nothing).
platform::ReplaceCheck AlleenGezienDocument(const TAangifteOpSchijf& gezien, int mapFd, const std::string& naam,
                                            const std::string& padUtf8);

// A document the user named where the user chose (the editor's own files):
// written as platform::writeFileAtomic writes, with a new file's rights by
// the folder's rule, replacing only the file gezien (NeemDocumentOpSchijf,
// taken before the user was asked).
void SchrijfGekozenDocument(const std::string& padUtf8, std::string_view bytes, const TAangifteOpSchijf& gezien);

// Puts the document in place atomically: a new one the user's alone (0600),
// or the office's where the office shares the folder (the one rule for a
// new file's rights), a replaced one keeps its mode and group. Only the
// file gezien (BekijkDocumentPlek) is replaced. Throws platform::EFileWrite
// with the Dutch text when the name no longer holds nothing or a regular
// file of this user's, or when this user may not replace it, and
// EDocumentVervangen where it holds another than gezien.
void SchrijfDocument(const std::string& padUtf8, std::string_view bytes, const TAangifteOpSchijf& gezien);
