/*
 * Turns a failed system call into a Dutch sentence that a message can show. One overload maps a
 * bare error number through a fixed table; the other takes a caught exception, finds out by its
 * dynamic type whether it carries such a number, and sends that number through the same table.
 * Paths held by a filesystem error are added behind the sentence.
 */
#include "platform/systemerrors.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

#include "platform/shownname.h"

namespace platform {

// Works on the number passed in, not on errno, so the caller must save errno before a later call
// can change it.
std::string systeemFoutTekst(int fout) {
  switch (fout) {
    case 0: return "De bewerking is voltooid.";
    case EACCES:
    case EPERM: return "Toegang geweigerd.";
    case ENOENT: return "Het bestand of de map is niet gevonden.";
    case ENOTDIR: return "Een deel van het pad is geen map.";
    case EISDIR: return "Het pad is een map.";
    case EEXIST: return "Het bestand bestaat al.";
    case ENOSPC: return "Er is onvoldoende ruimte op de schijf.";
    case EDQUOT: return "De schijfruimte van de gebruiker is op.";
    case EFBIG: return "Het bestand is te groot.";
    case EROFS: return "De schijf is tegen schrijven beveiligd.";
    case ENAMETOOLONG: return "De naam is te lang.";
    case EBUSY:
    case ETXTBSY: return "Het bestand is in gebruik.";
    case EIO: return "Er is een fout opgetreden bij het lezen of schrijven van de schijf.";
    case ELOOP: return "Te veel symbolische koppelingen in het pad.";
    case ENOTEMPTY: return "De map is niet leeg.";
    case EXDEV: return "Het bestand kan niet naar een ander station worden verplaatst.";
    case EINVAL: return "De parameter is onjuist.";
    case ENOMEM: return "Onvoldoende geheugen.";
    case EMFILE:
    case ENFILE: return "Te veel geopende bestanden.";
    case EAGAIN: return "De bron is tijdelijk niet beschikbaar.";
    case ENOLCK: return "Er zijn geen vergrendelingen meer beschikbaar.";
    case EBADF: return "De bestandsingang is ongeldig.";
#if EOPNOTSUPP != ENOTSUP
    // Linux gives both names one value, and a switch with two equal case labels does not compile.
    case ENOTSUP:
#endif
    case EOPNOTSUPP:
    case ENOSYS: return "De bewerking wordt niet ondersteund.";
    case EINTR: return "De bewerking is onderbroken.";
    case EPIPE:
    case ECONNRESET: return "De verbinding is verbroken.";
    case ECONNREFUSED: return "De verbinding is geweigerd.";
    case EADDRINUSE: return "Het adres is al in gebruik.";
    case ESTALE:
    case ENXIO:
    case ENODEV: return "Het apparaat of de netwerkshare is niet meer beschikbaar.";
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETUNREACH: return "Het netwerkpad is niet bereikbaar.";
    default: return "Systeemfout " + std::to_string(fout) + ".";
  }
}

std::optional<std::string> systeemFoutTekst(const std::exception& e) {
  // A bad_alloc carries no error number, so ENOMEM stands in for it.
  if (dynamic_cast<const std::bad_alloc*>(&e)) return systeemFoutTekst(ENOMEM);
  const auto* systeem = dynamic_cast<const std::system_error*>(&e);
  if (!systeem) return std::nullopt;
  // The value has meaning only within its category: a stream failure's code 1 would otherwise read
  // as EPERM, "Toegang geweigerd.", instead of "Systeemfout 1."
  const std::error_code& code = systeem->code();
  // Only numbers of the system have a text; another library's code is
  // named by its number.
  std::string tekst = code.category() == std::generic_category() || code.category() == std::system_category()
                          ? systeemFoutTekst(code.value())
                          : "Systeemfout " + std::to_string(code.value()) + ".";
  // A rename from /a to /b that fails with EACCES gives "Toegang geweigerd. (/a) (/b)"; a path the
  // error does not hold is empty and adds nothing.
  if (const auto* bestand = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) {
    for (const std::filesystem::path* pad : {&bestand->path1(), &bestand->path2()})
      if (!pad->empty()) tekst += " (" + utf8ToCp1252Shown(pad->string()) + ")";
  }
  return tekst;
}

}  // namespace platform
