#include "platform/systemerrors.h"

#include <cerrno>

namespace platform {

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

}  // namespace platform
