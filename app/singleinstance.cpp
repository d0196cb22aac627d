#include "app/singleinstance.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include "app/wachtmelding.h"
#include "foundation/boundedwait.h"
#include "foundation/lockfile.h"
#include "foundation/sharedfile.h"
#include "platform/codec1252.h"
#include "platform/errors.h"
#include "platform/ownedfd.h"
#include "platform/systemerrors.h"

namespace boedix {

QString UitwijkMelding(const QByteArray& naam, const QString& wie, bool metGeheim, const QString& waaromNiet,
                       const QStringList& mappen) {
  QString tekst =
      QStringLiteral("Boedix2021 let er via het verbindingspunt @%1 op dat het programma maar \u00e9\u00e9n keer "
                     "draait, maar ")
          .arg(QString::fromLatin1(naam));
  tekst += wie.isEmpty() ? QStringLiteral("dat verbindingspunt is bezet en niemand neemt er verbindingen op aan "
                                          "(mogelijk houdt een andere gebruiker het bezet). ")
                         : QStringLiteral("een programma van gebruiker %1 gebruikt dat verbindingspunt. ").arg(wie);
  tekst += QStringLiteral("Boedix2021 geeft daar niets door. ");
  if (metGeheim)
    tekst += QStringLiteral(
        "Het gebruikt nu een verbindingspunt dat alleen u kent, naast zijn mappen, en draait dus nog steeds maar "
        "\u00e9\u00e9n keer. ");
  else
    tekst += QStringLiteral("Er kon geen verbindingspunt worden gemaakt dat alleen u kent. ") +
             (waaromNiet.isEmpty() ? QString() : waaromNiet + u' ') +
             QStringLiteral("Boedix2021 let er nu alleen via zijn mappen (%1) op dat het maar \u00e9\u00e9n keer draait. ")
                 .arg(mappen.size() < 2 ? mappen.join(QString())
                                        : mappen.mid(0, mappen.size() - 1).join(QStringLiteral(", ")) +
                                              QStringLiteral(" en ") + mappen.back()) +
             QStringLiteral(
        "Verplaats of verwijder die mappen niet zolang Boedix2021 draait: een volgende start kan dan een tweede "
        "programma worden, en twee programma's naast elkaar kunnen elkaars opslag van dezelfde aangifte "
        "overschrijven. ");
  tekst += QStringLiteral("Meld dit aan uw systeembeheerder: een andere gebruiker hoort dit verbindingspunt niet bezet "
                          "te houden.");
  return tekst;
}

TEnkeleInstantie::TEnkeleInstantie(QString naam, QObject* parent)
    : TEnkeleInstantie(naam.isEmpty() ? QStringList() : QStringList{naam}, parent) {}

TEnkeleInstantie::TEnkeleInstantie(const QStringList& namen, QObject* parent)
    : TEnkeleInstantie(std::function<QStringList()>([namen] { return namen; }), parent) {}

TEnkeleInstantie::TEnkeleInstantie(std::function<QStringList()> plaatsen, QObject* parent)
    : TEnkeleInstantie(std::move(plaatsen), QByteArray(), parent) {}

TEnkeleInstantie::TEnkeleInstantie(std::function<QStringList()> plaatsen, QByteArray abstracteNaam, QObject* parent)
    : TEnkeleInstantie(std::move(plaatsen), std::move(abstracteNaam), QString(), parent) {}

TEnkeleInstantie::TEnkeleInstantie(std::function<QStringList()> plaatsen, QByteArray abstracteNaam,
                                   QString geheimBestand, QObject* parent)
    : QObject(parent),
      bron_(std::move(plaatsen)),
      geheimBestand_(std::move(geheimBestand)),
      volger_([this] { KijkNaarPlaatsen(); }) {
  abstract_.naam = std::move(abstracteNaam);
  if (bron_)
    for (const QString& naam : bron_()) NieuwePlaats(naam);
}

TPlaats& TEnkeleInstantie::NieuwePlaats(const QString& naam) {
  TPlaats plaats;
  plaats.naam = naam;
  plaats.server = std::make_unique<QLocalServer>();
  plaats.server->setSocketOptions(QLocalServer::UserAccessOption);
  connect(plaats.server.get(), &QLocalServer::newConnection, this,
          [this, s = plaats.server.get()] { NieuweVerbinding(*s); });
  plaatsen_.push_back(std::move(plaats));
  return plaatsen_.back();
}

// A program that ends without having let go (a start that handed over, a
// run that ends before its window) lets go the one way: a later start
// never finds the socket of a program that is ending, nor its locks held.
TEnkeleInstantie::~TEnkeleInstantie() { LaatLos(); }

namespace {
QString AbstractTekst(const QByteArray& naam) { return QStringLiteral("@") + QString::fromLatin1(naam); }

// For the log: another user's socket holds the abstract name.
QString VreemdeNotitie(const QByteArray& naam, uid_t wie) {
  return QStringLiteral("Het verbindingspunt %1 van Boedix2021 is in gebruik door gebruiker %2; deze start gebruikt "
                        "het niet en zoekt het programma alleen via zijn mappen.")
      .arg(AbstractTekst(naam))
      .arg(static_cast<qulonglong>(wie));
}

}  // namespace

bool TEnkeleInstantie::NeemtIemandAan(const std::function<void()>& tussendoor) {
  for (TPlaats& plaats : plaatsen_) {
    const QStringList adressen = plaats.Adressen();
    if (!IsEigenSocket(plaats.naam) || adressen.isEmpty()) continue;
    QLocalSocket proef;
    if (Verbind(proef, adressen, QDeadlineTimer(2000), tussendoor) || !NiemandLuistert(proef.error())) return true;
  }
  return false;
}

TOverdracht TEnkeleInstantie::StuurNaarEerste(const QByteArrayList& argumenten, int wachtMs,
                                              const std::function<void()>& tussendoor) {
  // The abstract socket first: no folder operation takes it from the
  // program. Then where this start would listen first, then where a program
  // that started while a folder came or went may listen.
  if (const std::optional<TOverdracht> daar = StuurNaarAbstract(argumenten, wachtMs, tussendoor)) return *daar;
  for (TPlaats& plaats : plaatsen_) {
    const TOverdracht daar = StuurNaar(plaats.naam, plaats.Adressen(), argumenten, wachtMs, tussendoor);
    if (daar != TOverdracht::GeenEerste) return daar;
  }
  return TOverdracht::GeenEerste;
}

void TEnkeleInstantie::Noteer(const QString& notitie) {
  if (!notities_.contains(notitie)) notities_ << notitie;
}

// The hand-over on the abstract socket; nullopt when no program of this
// user listens there (the second name is looked at next, then the folder
// places).
std::optional<TOverdracht> TEnkeleInstantie::StuurNaarAbstract(const QByteArrayList& argumenten, int wachtMs,
                                                               const std::function<void()>& tussendoor) {
  if (abstract_.naam.isEmpty()) return std::nullopt;
  if (!abstract_.vreemd) {
    if (const std::optional<TOverdracht> daar =
            StuurNaarAbstracteNaam(abstract_.naam, abstract_.vreemd, abstract_.wie, argumenten, wachtMs, tussendoor))
      return daar;
    if (abstract_.vreemd) Noteer(VreemdeNotitie(abstract_.naam, abstract_.wie));
  }
  // The first name is no program of this user's: the program may have had
  // to take the second (another user held the first when it started, or
  // still holds it).
  const QByteArray geheim = LeesGeheim(geheimBestand_);
  if (geheim.isEmpty()) return std::nullopt;
  bool vreemd = false;
  uid_t wie = 0;
  return StuurNaarAbstracteNaam(GeheimeNaam(abstract_.naam, geheim), vreemd, wie, argumenten, wachtMs, tussendoor);
}

TLuisteren TEnkeleInstantie::Luister(TTermijn& termijn, const std::function<void()>& tussendoor) {
  if (programma_) return TLuisteren::Luistert;
  if (plaatsen_.empty() && abstract_.naam.isEmpty()) return TLuisteren::ZonderRegel;
  slotMelding_.clear();
  // The abstract name before the folders' locks, held while this start
  // looks: of two starts at once the later finds it bound and waits for
  // the earlier to be the program or to let go, whatever folders each sees.
  platform::OwnedFd abstractSlot, geheimSlot;
  if (!abstract_.naam.isEmpty()) {
    TAbstractStap stap = TAbstractStap::Vreemd;
    if (!abstract_.vreemd) stap = NeemAbstract(abstract_.naam, abstractSlot.fd, abstract_.wie, termijn, tussendoor);
    switch (stap) {
      case TAbstractStap::AnderProgramma:
        return TLuisteren::AnderProgramma;
      case TAbstractStap::Genomen:
        break;
      case TAbstractStap::Fout:
        Noteer(QStringLiteral("Boedix2021 kan het verbindingspunt %1 niet maken (%2); deze start gebruikt alleen "
                              "zijn mappen om te zorgen dat het programma maar \u00e9\u00e9n keer draait.")
                   .arg(AbstractTekst(abstract_.naam), QString::fromLocal8Bit(std::strerror(errno))));
        break;
      case TAbstractStap::Vreemd:
      case TAbstractStap::Onbeantwoord: {
        // Another user's, or held by one that never answers: not this
        // user's place. The second name, which only the user knows, is.
        if (stap == TAbstractStap::Vreemd) {
          abstract_.vreemd = true;
          Noteer(VreemdeNotitie(abstract_.naam, abstract_.wie));
        } else {
          Noteer(QStringLiteral("Het verbindingspunt %1 van Boedix2021 is bezet, maar niemand neemt er verbindingen "
                                "op aan; deze start gebruikt een verbindingspunt dat alleen de gebruiker kent, of "
                                "anders alleen de mappen om te zorgen dat het programma maar \u00e9\u00e9n keer "
                                "draait.")
                     .arg(AbstractTekst(abstract_.naam)));
        }
        bool anderProgramma = false;
        geheimSlot.fd = NeemGeheim(termijn, tussendoor, anderProgramma);
        if (anderProgramma) return TLuisteren::AnderProgramma;
        QStringList mappen;
        for (const TPlaats& plaats : plaatsen_) mappen << QFileInfo(plaats.naam).path();
        mappen.removeDuplicates();
        uitwijking_ = UitwijkMelding(
            abstract_.naam,
            stap == TAbstractStap::Vreemd ? QString::fromStdString(platform::ownerName(abstract_.wie)) : QString(),
            geheimSlot.fd >= 0, geheimFout_, mappen);
        break;
      }
    }
  }
  if (plaatsen_.empty() && abstractSlot.fd < 0 && geheimSlot.fd < 0) {
    uitwijking_.clear();  // the message of a program without the rule says it all
    return TLuisteren::ZonderRegel;
  }
  // Each place's lock, in the same order at every start, held by the
  // program as long as it runs and by a start while it looks and listens:
  // of two starts at once the second finds the first listening and hands
  // over. Where this start would listen first, a lock that cannot be had
  // (what lies there may not be replaced) ends the start, as two starts
  // could otherwise both listen, the later replacing the earlier's socket,
  // and one return would be open twice. Another place whose lock cannot be
  // had is no place a program listens in.
  std::vector<platform::OwnedFd> sloten(plaatsen_.size());
  TLuisteren uitkomst = TLuisteren::Bezet;
  for (std::size_t i = 0; i < plaatsen_.size(); ++i) {
    TPlaats& plaats = plaatsen_[i];
    const bool eerste = i == 0;
    const QByteArray slotPad = QFile::encodeName(plaats.naam + QStringLiteral(".lock"));
    QString melding;
    const int fd = OpenLuisterSlotIn(plaats.Map(), plaats.naam, melding, termijn);
    if (fd < 0) {
      if (!eerste) continue;
      slotMelding_ = melding;
      return TLuisteren::SlotOnbruikbaar;
    }
    sloten[i].reset(fd);
    // A holder that accepts on no socket within the bound (its sockets
    // gone, or a start stopped in the middle) is not listened beside: this
    // start ends saying it cannot reach the program.
    int fout = 0;
    const bool gedaan = WachtOpAnder(termijn, [&] {
      if (const int slot = ProbeerExclusief(fd); slot != EWOULDBLOCK) {
        fout = slot;
        return true;
      }
      if (NeemtIemandAan(tussendoor)) {
        uitkomst = TLuisteren::AnderProgramma;
        return true;
      }
      if (tussendoor) tussendoor();
      return false;
    });
    if (!gedaan) return TLuisteren::Bezet;
    if (uitkomst == TLuisteren::AnderProgramma) return uitkomst;
    if (fout != 0) {
      sloten[i].reset();
      if (!eerste) continue;
      slotMelding_ = SlotKanNietMelding(VergrendelMelding(slotPad.toStdString(), fout));
      return TLuisteren::SlotOnbruikbaar;
    }
  }
  std::vector<bool> vrij(plaatsen_.size(), false);
  for (std::size_t i = 0; i < plaatsen_.size(); ++i) {
    if (sloten[i].fd < 0) continue;
    QString melding;
    switch (plaatsen_[i].MaakSocketNaamVrij([&] { return NeemtIemandAan(tussendoor); }, melding, termijn)) {
      case TSocketNaam::Vrij:
        vrij[i] = true;
        break;
      case TSocketNaam::AnderProgramma:
        return TLuisteren::AnderProgramma;
      case TSocketNaam::Geweigerd:
        // Where this start would listen first, the start ends: it may not
        // be the program beside what it cannot remove there. Elsewhere it
        // only does not listen.
        if (i != 0) break;
        slotMelding_ = melding;
        return TLuisteren::SlotOnbruikbaar;
    }
  }
  // This start is the program, also should no socket be made (a full disk,
  // an address that does not fit even through the folder): it holds the
  // locks until it ends and listens in every place it can, says now when
  // later starts cannot hand it files, and a later start that cannot reach
  // it says so too.
  programma_ = true;
  bool luistert = abstractSlot.fd >= 0 && LuisterAbstract(abstract_, abstractSlot.release());
  if (geheimSlot.fd >= 0 && LuisterAbstract(geheim_, geheimSlot.release())) luistert = true;
  for (std::size_t i = 0; i < plaatsen_.size(); ++i) {
    TPlaats& plaats = plaatsen_[i];
    plaats.slot = sloten[i].release();
    if (plaats.slot >= 0 && vrij[i] && plaats.LuisterIn()) luistert = true;
  }
  BeginTeKijken();
  if (luistert) return TLuisteren::Luistert;
  slotMelding_ = GeenSocketMelding(plaatsen_.empty() ? AbstractTekst(abstract_.naam) : plaatsen_.front().naam);
  return TLuisteren::GeenSocket;
}

// Binds the abstract name 'naam' for a start that looks. A name another
// start of this user holds while it looks is waited for; one on which a
// program of this user listens means that program (AnderProgramma).
// Another user's socket on the name (Vreemd, the user in 'wie'), a name
// nobody answers on within the bound (Onbeantwoord), or a socket that
// cannot be made (Fout, errno set): the start goes on without it.
TEnkeleInstantie::TAbstractStap TEnkeleInstantie::NeemAbstract(const QByteArray& naam, int& fd, uid_t& wie,
                                                              TTermijn& termijn,
                                                              const std::function<void()>& tussendoor) {
  TAbstractStap stap = TAbstractStap::Onbeantwoord;
  int fout = 0;
  WachtOpAnder(termijn, [&] {
    fd = BindAbstract(naam);
    if (fd >= 0) {
      stap = TAbstractStap::Genomen;
      return true;
    }
    if (errno != EADDRINUSE) {
      fout = errno;
      stap = TAbstractStap::Fout;
      return true;
    }
    TAbstractPeer peer = TAbstractPeer::Niemand;
    const int verbinding = VerbindAbstract(naam, peer, wie);
    if (verbinding >= 0) ::close(verbinding);
    switch (peer) {
      case TAbstractPeer::Eigen:
        stap = TAbstractStap::AnderProgramma;
        return true;
      case TAbstractPeer::Vreemd:
        stap = TAbstractStap::Vreemd;
        return true;
      case TAbstractPeer::Niemand:
      case TAbstractPeer::Vol:
        break;
    }
    if (tussendoor) tussendoor();
    return false;
  });
  errno = fout;
  return stap;
}

// Binds the second abstract name for a start whose first name is held by
// someone else: the one the file keeps, or a new one when there is none,
// or when someone else holds the kept one (it was read from the system's
// list of sockets while a program of the user listened on it). The bound
// socket, not yet listened on, or -1; anderProgramma when a program of
// this user listens there.
int TEnkeleInstantie::NeemGeheim(TTermijn& termijn, const std::function<void()>& tussendoor, bool& anderProgramma) {
  anderProgramma = false;
  if (abstract_.naam.isEmpty()) return -1;
  if (geheimBestand_.isEmpty()) {
    geheimFout_ = QStringLiteral("Er is geen map om het in te bewaren: de map .local/state in uw persoonlijke map "
                                 "kon niet worden gemaakt of gebruikt.");
    return -1;
  }
  QByteArray geheim = LeesGeheim(geheimBestand_);
  for (int poging = 0; poging < 3; ++poging) {
    if (geheim.isEmpty()) {
      QString fout;
      geheim = MaakGeheim(geheimBestand_, fout);
      if (geheim.isEmpty()) {
        geheimFout_ = fout;
        Noteer(QStringLiteral("Boedix2021 kan geen verbindingspunt maken dat alleen de gebruiker kent. %1").arg(fout));
        return -1;
      }
    }
    const QByteArray naam = GeheimeNaam(abstract_.naam, geheim);
    int fd = -1;
    uid_t wie = 0;
    const TAbstractStap stap = NeemAbstract(naam, fd, wie, termijn, tussendoor);
    switch (stap) {
      case TAbstractStap::Genomen:
        geheim_.naam = naam;
        return fd;
      case TAbstractStap::AnderProgramma:
        anderProgramma = true;
        return -1;
      case TAbstractStap::Fout: {
        const int err = errno;
        geheimFout_ = QStringLiteral("Het systeem weigerde het: %1.")
                          .arg(QString::fromStdString(platform::cp1252ToUtf8(platform::systeemFoutTekst(err))));
        Noteer(QStringLiteral("Boedix2021 kan het verbindingspunt dat alleen de gebruiker kent niet maken (%1).")
                   .arg(QString::fromLocal8Bit(std::strerror(err))));
        return -1;
      }
      case TAbstractStap::Vreemd:
      case TAbstractStap::Onbeantwoord:
        Noteer(QStringLiteral("Het verbindingspunt van Boedix2021 dat alleen de gebruiker kent, is bezet door %1; "
                              "deze start maakt een nieuw.")
                   .arg(stap == TAbstractStap::Vreemd ? QStringLiteral("gebruiker %1").arg(static_cast<qulonglong>(wie))
                                 : QStringLiteral("een socket die niet antwoordt")));
        geheim.clear();
        break;
    }
  }
  geheimFout_ = QStringLiteral("Elk nieuw verbindingspunt dat Boedix2021 koos, bleek al bezet.");
  return -1;
}

// Once this program listens on the second name: a start finds it only
// through the file, so a file that is gone (its folder cleared or moved)
// is written again.
void TEnkeleInstantie::HoudGeheimBij() {
  if (geheim_.fd < 0 || !LeesGeheim(geheimBestand_).isEmpty()) return;
  QString fout;
  SchrijfGeheim(geheimBestand_, geheim_.naam.mid(abstract_.naam.size() + 1), fout);
}

// Listens on the bound abstract name and takes its connections as they
// come; the socket is this program's until it ends.
bool TEnkeleInstantie::LuisterAbstract(TAbstract& abstract, int fd) {
  if (::listen(fd, 64) != 0) {
    ::close(fd);
    return false;
  }
  abstract.fd = fd;
  abstract.aanmelder = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(abstract.aanmelder.get(), &QSocketNotifier::activated, this, [this, &abstract] { NeemAbstractAan(abstract); });
  return true;
}

void TEnkeleInstantie::NeemAbstractAan(TAbstract& abstract) {
  for (;;) {
    const int verbinding = ::accept4(abstract.fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (verbinding < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      // Out of descriptors: the next look lets the connections in again,
      // instead of waking the window thread for them without end.
      if (errno != EAGAIN && errno != EWOULDBLOCK) abstract.aanmelder->setEnabled(false);
      return;
    }
    // Anyone may connect to a name in the abstract namespace: only a start
    // of this user is heard.
    uid_t wie = 0;
    if (!PeerGebruiker(verbinding, wie) || wie != EigenGebruiker()) {
      ::close(verbinding);
      continue;
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(verbinding)) {
      ::close(verbinding);
      delete socket;
      continue;
    }
    ontvangst_.Bedien(socket);
  }
}
void TEnkeleInstantie::BeginTeKijken() {
  if (kijker_) return;
  kijker_ = new QTimer(this);
  connect(kijker_, &QTimer::timeout, this, [this] { KijkNaarPlaatsen(); });
  kijker_->start(kPlaatsKijkMs);
  KijkNaarPlaatsen();
}

void TEnkeleInstantie::KijkNaarPlaatsen() {
  // The abstract name when this program could not have it (another user's
  // socket held it, or nobody answered on it): taken once it is free.
  if (!abstract_.naam.isEmpty() && abstract_.fd < 0)
    if (const int fd = BindAbstract(abstract_.naam); fd >= 0) LuisterAbstract(abstract_, fd);
  for (TAbstract* abstract : {&abstract_, &geheim_})
    if (abstract->aanmelder) abstract->aanmelder->setEnabled(true);
  HoudGeheimBij();
  // The places as a start would find them now (the private folders made
  // again where they were removed); one that is no longer among them (the
  // runtime folder gone) is left as it is until it comes back.
  const QStringList namen = bron_ ? bron_() : QStringList();
  for (const QString& naam : namen) {
    auto plaats = std::find_if(plaatsen_.begin(), plaatsen_.end(), [&](const TPlaats& p) { return p.naam == naam; });
    TPlaats& daar = plaats != plaatsen_.end() ? *plaats : NieuwePlaats(naam);
    if (!daar.IsHeel()) daar.NeemOpnieuw();
  }
  // Each held place's folder is watched: a change in it, its move or
  // removal, or that of a folder above it sets off the next look at once.
  QStringList mappen;
  for (const TPlaats& plaats : plaatsen_)
    if (plaats.slot >= 0 && plaats.IsHeel()) mappen << QFileInfo(plaats.naam).path();
  // So is the second name's folder while this program listens there: its
  // file is written again at once when it goes.
  if (geheim_.fd >= 0 && !LeesGeheim(geheimBestand_).isEmpty()) mappen << QFileInfo(geheimBestand_).path();
  mappen.removeDuplicates();
  volger_.Volg(mappen);
}

TAnderProgramma TEnkeleInstantie::AndereSessie() { return AndereSessieIn(plaatsen_); }

QString GeenAntwoordMelding() {
  return QStringLiteral(
      "Boedix2021 is al gestart, maar het programma reageert niet. Wacht tot het weer reageert en open het "
      "bestand daar, of sluit het en start Boedix2021 opnieuw.");
}

QString OnbereikbaarMelding() {
  return QStringLiteral(
      "Boedix2021 is al gestart, maar deze start kan het programma niet bereiken. Open het bestand in het "
      "programma dat al draait, of sluit dat en start Boedix2021 opnieuw.");
}

QString GeenSocketMelding(const QString& naam) {
  return QStringLiteral("Boedix2021 kan het verbindingsbestand %1 niet maken. Een volgende start van Boedix2021 kan "
                        "daardoor geen bestanden aan dit programma doorgeven: open een aangifte zolang dit programma "
                        "draait hier, met Bestand > Openen.")
      .arg(naam);
}

QString ZonderRegelMelding() {
  return QStringLiteral(
      "Boedix2021 kan niet nagaan of het programma al draait: er is geen map van uzelf gevonden om dat bij te "
      "houden (/run/user, /tmp en de mappen .local/state en .cache in uw persoonlijke map zijn niet "
      "bruikbaar). Start Boedix2021 niet nog een keer zolang het draait: twee programma's naast elkaar kunnen "
      "elkaars opslag van dezelfde aangifte overschrijven.");
}

std::optional<int> EenProgrammaPerGebruiker(TEnkeleInstantie& enkel, const QByteArrayList& argumenten,
                                            const std::function<void(const QString&)>& meld, int wachtMs) {
  // The user hears at once that this start waits for the program that
  // already runs; the notice goes before any message of the start.
  TWachtMelding wachtMelding(kWachtMeldingNaMs);
  // While a program that was reached has not taken the arguments, the
  // notice says it does not answer yet; while a program holds the guard
  // and cannot be reached, it says that.
  const std::function<void()> opAntwoord = [&wachtMelding] { wachtMelding.Tik(TWachtOp::Antwoord); };
  const std::function<void()> opBereik = [&wachtMelding] { wachtMelding.Tik(TWachtOp::Bereikbaar); };
  // The start is one command: the waits on the guard's locks share one
  // bound.
  TTermijn termijn;
  const auto zeg = [&](const QString& melding) {
    wachtMelding.Sluit();
    if (meld) meld(melding);
  };
  // Each way of ending says why; a running program keeps its socket: a
  // second program beside it could open the same return.
  const auto eindig = [&](const QString& melding) {
    zeg(melding);
    return 1;
  };
  // A program that accepted on the socket when this start looked, but was
  // gone when the arguments came, leaves the socket to be taken over: a
  // few rounds, never a start that runs beside a program with the socket.
  for (int poging = 0; poging < 3; ++poging) {
    switch (enkel.StuurNaarEerste(argumenten, wachtMs, opAntwoord)) {
      case TOverdracht::Overgedragen:
        return 0;
      case TOverdracht::GeenAntwoord:
        return eindig(GeenAntwoordMelding());
      case TOverdracht::GeenEerste:
        break;
    }
    switch (enkel.Luister(termijn, opBereik)) {
      case TLuisteren::Luistert:
        return std::nullopt;
      case TLuisteren::ZonderRegel:
        zeg(ZonderRegelMelding());
        return std::nullopt;
      case TLuisteren::GeenSocket:
        zeg(enkel.SlotMelding());
        return std::nullopt;
      case TLuisteren::Bezet:
        return eindig(OnbereikbaarMelding());
      case TLuisteren::SlotOnbruikbaar:
        return eindig(enkel.SlotMelding());
      case TLuisteren::AnderProgramma:
        // Another start listened first (the two looked at the same
        // moment): it is the program, this start hands over to it.
        break;
    }
  }
  return eindig(GeenAntwoordMelding());
}

void TEnkeleInstantie::ZetOntvanger(std::function<void(const QByteArrayList&)> ontvanger) {
  ontvangst_.ZetOntvanger(std::move(ontvanger));
}

void TEnkeleInstantie::NieuweVerbinding(QLocalServer& server) {
  while (QLocalSocket* socket = server.nextPendingConnection()) ontvangst_.Bedien(socket);
}

QList<QByteArrayList> TEnkeleInstantie::LaatLos() {
  if (kijker_) kijker_->stop();
  volger_.Stop();
  // No new connection: the sockets go first (a long name's socket file is
  // removed through its folder, still open).
  for (TAbstract* abstract : {&abstract_, &geheim_}) {
    abstract->aanmelder.reset();
    if (abstract->fd >= 0) ::close(abstract->fd);
    abstract->fd = -1;
  }
  for (TPlaats& plaats : plaatsen_) plaats.server->close();
  // Then the connections being served.
  QList<QByteArrayList> uit = ontvangst_.LaatLos();
  // Then the locks: the next start is the program.
  for (TPlaats& plaats : plaatsen_) {
    if (plaats.slot >= 0) ::close(plaats.slot);
    if (plaats.map >= 0) ::close(plaats.map);
    plaats.slot = plaats.map = -1;
  }
  return uit;
}

}  // namespace boedix
