#include "app/handover.h"
#include "platform/ownedfd.h"
#include "tests/support/wachttot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTest>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace boedix;

TEST(Overdracht, ArgumentsSurviveTheWireAndBadMessagesAreRefused) {
  // A name that is not UTF-8 (Latin-1, as older systems wrote names)
  // travels byte for byte.
  const QByteArrayList args = {QStringLiteral("/home/a/Jansen \u00e9.E21A").toUtf8(), QByteArray(),
                               "/s", "/home/a/Caf\xE9.E21A"};
  bool fout = true;
  EXPECT_EQ(DecodeerArgumenten(CodeerArgumenten(args), fout), args);
  EXPECT_FALSE(fout);

  const QByteArray heel = CodeerArgumenten(args);
  struct Geval {
    const char* waarom;
    QByteArray data;
    bool compleet, fout;
  };
  QByteArray teVeel = CodeerArgumenten(QByteArrayList(17, "x"));
  QByteArray teLang = CodeerArgumenten({QByteArray(4097, 'x')});
  const Geval gevallen[] = {
      {"half a count", heel.left(2), false, false},
      {"cut inside an argument", heel.left(heel.size() - 1), false, false},
      {"17 arguments", teVeel, false, true},
      {"an argument of 4,097 bytes", teLang, false, true},
      {"bytes after the last argument", heel + "z", false, true},
      {"exactly 16 of 4,096 bytes", CodeerArgumenten(QByteArrayList(16, QByteArray(4096, 'y'))), true,
       false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const auto uit = DecodeerArgumenten(g.data, fout);
    EXPECT_EQ(uit.has_value(), g.compleet);
    EXPECT_EQ(fout, g.fout);
  }
}

namespace {
// A later start's connection as the program's side of the hand-over gets
// it, without a socket file or a guard: one end of a socket pair served by
// 'ontvangst', the start's end kept here.
struct Verbinding {
  platform::OwnedFd start;
  bool goed = false;

  explicit Verbinding(TOntvangst& ontvangst) {
    int paar[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paar) != 0) return;
    start.reset(paar[1]);
    auto* programma = new QLocalSocket(&ontvangst);
    if (!programma->setSocketDescriptor(paar[0])) {
      ::close(paar[0]);
      delete programma;
      return;
    }
    ontvangst.Bedien(programma);
    goed = true;
  }
  bool Stuur(const QByteArray& data) const {
    return ::send(start.fd, data.constData(), static_cast<std::size_t>(data.size()), MSG_NOSIGNAL) == data.size();
  }
  // The program's answer once it came, while the program's events run: the
  // byte it wrote, or 0 when it closed the connection without one.
  std::optional<char> Antwoord() const {
    std::optional<char> antwoord;
    if (!WachtTot([&] {
          pollfd p{start.fd, POLLIN, 0};
          if (::poll(&p, 1, 0) != 1) return false;
          char c = 0;
          antwoord = ::recv(start.fd, &c, 1, MSG_DONTWAIT) == 1 ? c : '\0';
          return true;
        }))
      return std::nullopt;
    return antwoord;
  }
};
}  // namespace

// The program's side alone: arguments count once their start confirms,
// they wait for a receiver, and what was confirmed but not handed on when
// the program lets go is returned to the end of the run.
TEST(Overdracht, TheProgramsSideHandsOnOnlyConfirmedArgumentsAndKeepsThemForAReceiver) {
  TOntvangst ontvangst;
  QList<QByteArrayList> ontvangen;
  const QByteArrayList jansen = {"/tmp/Jansen.E21A"}, pietersen = {"/tmp/Pietersen.E21A"};

  // Before there is a receiver: kept, and handed on in order once there is.
  for (const QByteArrayList& a : {jansen, pietersen}) {
    Verbinding v(ontvangst);
    ASSERT_TRUE(v.goed);
    ASSERT_TRUE(v.Stuur(CodeerArgumenten(a)));
    ASSERT_EQ(v.Antwoord(), kGenomen);
    ASSERT_TRUE(v.Stuur(QByteArray(1, kBevestigd)));
    // The program closes the connection once it has the confirmation.
    ASSERT_EQ(v.Antwoord(), '\0');
  }
  ontvangst.ZetOntvanger([&](const QByteArrayList& a) { ontvangen << a; });
  EXPECT_TRUE(ontvangen.isEmpty()) << "handed on before the event loop ran";
  ASSERT_TRUE(WachtTot([&] { return ontvangen.size() >= 2; }));
  EXPECT_EQ(ontvangen, (QList<QByteArrayList>{jansen, pietersen}));

  // Answered, and the start goes without confirming: nothing.
  {
    Verbinding v(ontvangst);
    ASSERT_TRUE(v.Stuur(CodeerArgumenten({"/tmp/Weg.E21A"})));
    ASSERT_EQ(v.Antwoord(), kGenomen);
  }
  // Confirmed while the receiver is busy elsewhere (its loop does not run
  // between the confirmation and the end): returned by the end.
  ontvangen.clear();
  Verbinding laat(ontvangst);
  ASSERT_TRUE(laat.Stuur(CodeerArgumenten(jansen)));
  ASSERT_EQ(laat.Antwoord(), kGenomen);
  ASSERT_TRUE(laat.Stuur(QByteArray(1, kBevestigd)));
  EXPECT_EQ(ontvangst.LaatLos(), QList<QByteArrayList>{jansen});
  QCoreApplication::processEvents();
  EXPECT_TRUE(ontvangen.isEmpty());
}

// Once the program let go, whatever is asked of its side after that (a
// receiver set again, a connection served), no start is told that its
// arguments were taken: nothing would ever open them. Its connection is
// closed unanswered, so it looks again for the next program.
TEST(Overdracht, AfterLettingGoNoStartIsToldItsArgumentsWereTaken) {
  TOntvangst ontvangst;
  QList<QByteArrayList> ontvangen;
  ontvangst.ZetOntvanger([&](const QByteArrayList& a) { ontvangen << a; });
  EXPECT_TRUE(ontvangst.LaatLos().isEmpty());
  ontvangst.ZetOntvanger([&](const QByteArrayList& a) { ontvangen << a; });

  Verbinding v(ontvangst);
  ASSERT_TRUE(v.goed);
  v.Stuur(CodeerArgumenten({"/tmp/Jansen.E21A"}));
  EXPECT_EQ(v.Antwoord(), '\0') << "the program answered after it let go";
  v.Stuur(QByteArray(1, kBevestigd));
  QTest::qWait(50);
  EXPECT_TRUE(ontvangen.isEmpty());
  EXPECT_TRUE(ontvangst.LaatLos().isEmpty());
}
