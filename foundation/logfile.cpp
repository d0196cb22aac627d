#include "foundation/logfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <ctime>
#include <mutex>
#include <stdexcept>

#include "foundation/logsources.h"
#include "foundation/meldingen_p.h"
#include "foundation/padhulp_p.h"
#include "foundation/sharedfile.h"
#include "foundation/strtypes.h"
#include "platform/lognote.h"

// ---------------------------------------------------------------- TLogFile

TLogFile::TLogFile(const std::string& naam, bool overschrijven) : fileName_(naam) {
  Open(overschrijven);
}

TLogFile::~TLogFile() {
  if (file_) std::fclose(file_);
}

void TLogFile::Open(bool overschrijven) {
  if (failed_ || open_) return;
  const std::string fsNaam = foundation_detail::utf8Pad(fileName_);  // the name is program text
  // Its folder is the user's own: never one reached through another user's
  // link, nor another user's folder in its place.
  {
    platform::PathRefusal waarom;
    const int map = platform::openOwnFolder(SplitsPad(fsNaam).map, &waarom);
    if (map >= 0) ::close(map);
    if (waarom) {
      weigering_ = platform::pathRefusalText(waarom);
      failed_ = true;
      return;
    }
  }
  // The log names the files of the returns, i.e. the deceased: a new log is
  // readable by its user only. Only a regular file of the user's own is
  // written: a link under the log's name is not followed, and a FIFO or
  // folder there is not waited on; the report then names what lies there.
  TGedeeldBestand log = OpenGedeeld(fsNaam, O_WRONLY | O_CREAT | (overschrijven ? O_TRUNC : O_APPEND), 0600,
                                    TEigendom::AlleenEigen);
  if (!log) {
    weigering_ = log.melding;
    failed_ = true;
    return;
  }
  file_ = ::fdopen(log.fd, overschrijven ? "wb" : "ab");
  if (!file_) {
    failed_ = true;
    return;
  }
  log.fd = -1;  // the stream's now
  open_ = true;
}

void TLogFile::Sluit() {
  if (!file_) {
    open_ = false;
    if (failed_)
      throw std::runtime_error(weigering_.empty() ? "Het logbestand " + fileName_ + " kan niet worden geopend"
                                                  : weigering_);
    return;
  }
  const bool bad = std::ferror(file_) != 0;
  const int rc = std::fclose(file_);
  file_ = nullptr;
  open_ = false;
  if (bad || rc != 0 || failed_) {
    failed_ = true;
    throw std::runtime_error("Het logbestand " + fileName_ + " kan niet worden geschreven");
  }
}

void TLogFile::Schrijf(const std::string& tekst) {
  if (failed_) return;
  Open(false);
  if (failed_ || !file_) return;
  // A name shown with a character outside the code page is written as '?':
  // the log is plain Windows-1252.
  wtAlg32::SchrijfRegels(file_, platform::unmarkCp1252(tekst));
  if (std::ferror(file_)) failed_ = true;
}

// ---------------------------------------------------------------- wtAlg32

namespace wtAlg32 {
namespace {

std::mutex gLogMutex;

// Said below a report the log did not take, before the log's own reason.
constexpr const char* kLogNietGeschreven = "Deze melding kon niet in het logbestand worden geschreven:";

}  // namespace

void SchrijfRegels(std::FILE* bestand, const std::string& tekst) {
  if (tekst.empty()) {
    std::fputs("\r\n", bestand);
    return;
  }
  StrTypes::TStrings regels;
  StrTypes::SplitsInLijst(tekst, '\n', regels, StrTypes::TekenSet::Bereik(32, 126));
  for (const std::string& regel : regels) {
    std::fwrite(regel.data(), 1, regel.size(), bestand);
    std::fputs("\r\n", bestand);
  }
}

void GetLogBestandsNaam(std::string& naam) {
  std::string dir = logsources::instellingenDir();
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  naam = dir + logsources::programmaNaam() + ".log";
}

void LogTijdStempel(std::string& tekst) {
  const std::time_t now = std::time(nullptr);
  std::tm tm {};
  localtime_r(&now, &tm);
  tekst = StrTypes::GetalMetNullen(tm.tm_mday, 2) + "-" + StrTypes::GetalMetNullen(tm.tm_mon + 1, 2) + "-" + std::to_string(tm.tm_year + 1900) +
          " " + StrTypes::GetalMetNullen(tm.tm_hour, 2) + ":" + StrTypes::GetalMetNullen(tm.tm_min, 2) + ":" + StrTypes::GetalMetNullen(tm.tm_sec, 2);
}

void LogRegelKop(std::string& tekst) {
  std::string stamp;
  LogTijdStempel(stamp);
  tekst = stamp + " " + logsources::programmaNaam() + " " + logsources::versieTekst();
}

namespace {

// Appends the report to the log; why it could not, or ''.
std::string SchrijfLogRegels(const std::string& tekst) {
  try {
    // Where the log goes is worked out before the lock: finding the settings
    // folder may itself report (and wait for a box on the user-interface
    // thread), which must never happen while another thread waits for the lock.
    std::string naam, kop;
    GetLogBestandsNaam(naam);
    LogRegelKop(kop);
    std::lock_guard lock(gLogMutex);
    TLogFile log(naam, false);
    log.Schrijf(kop);
    log.Schrijf(tekst);
    log.Schrijf("");
    log.Sluit();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "onbekende fout";
  }
  return {};
}

}  // namespace

bool SchrijfInLog(const std::string& tekst) { return SchrijfLogRegels(tekst).empty(); }

int ErrorMessage(const std::string& tekst, platform::MsgKind soort, unsigned knoppen, int helpContext,
                 bool alleenLog) {
  int result = 1;
  const std::string failure = SchrijfLogRegels(tekst);
  try {
    if (!failure.empty()) {
      // The report itself, then why the log did not take it: one box.
      platform::messages().show(tekst + "\r\n\r\n" + kLogNietGeschreven + "\r\n" + failure,
                                platform::MsgKind::Error, platform::mbOK, 0);
      return 1;
    }
    if (!alleenLog) result = platform::messages().show(tekst, soort, knoppen, helpContext);
  } catch (...) {
    // Reporting an error must never raise.
  }
  return result;
}

int FoutMelding(const std::string& tekst, bool alleenLog) {
  return ErrorMessage(tekst, platform::MsgKind::Error, platform::mbOK, 0, alleenLog);
}

void InstalleerPlatformNotities() {
  // Through the foundation's one report routine, which holds a report back
  // while the settings state the log needs is locked.
  platform::setLogReceiver([](const std::string& tekst) {
    try {
      foundation_detail::meld(tekst, platform::MsgKind::Information, platform::mbOK, 0, true);
    } catch (...) {
      // A note must never fail the save it is about.
    }
  });
}

}  // namespace wtAlg32
