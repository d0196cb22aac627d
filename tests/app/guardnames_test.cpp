#include "app/guardnames.h"
#include "tests/app/enkelsteun.h"
#include "tests/support/as_other_user.h"
#include "tests/support/rootmacht.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace boedix;

// The guard's place depends on the user and the display session only: a
// start from a launcher and one from a shell (su -, sudo -u, ssh) differ in
// XDG_RUNTIME_DIR, TMPDIR and HOME and find the same guard, in a folder of
// the user's alone that none of those variables chose; another display is
// another session, with a program of its own.
TEST(InstantieNamen, TheGuardDependsOnTheUserAndTheDisplaySessionOnly) {
  const AccountMappenTerug terug;
  ASSERT_TRUE(terug.Vast()) << "the account's guard folders were not this test's alone within the bound";
  QTemporaryDir tmp;
  for (const char* map : {"run-a", "run-b", "tmp-a", "tmp-b", "home-a", "home-b", "cache"}) {
    QDir(tmp.path()).mkpath(map);
    ::chmod(QFile::encodeName(tmp.filePath(map)).constData(), 0700);
  }
  const Omgeving herstel;
  struct Start {
    const char* wat;
    const char* runtime;  // nullptr: not set
    const char* tijdelijk;
    const char* home;
    const char* display;
    const char* wayland;
    bool zelfdeSessie;  // as the first start's
  };
  // A display number nobody uses: the guard of no running program.
  const QByteArray nummer = QByteArray::number(40000 + ::getpid() % 20000);
  const QByteArray display = ":" + nummer;
  const auto naamVan = [&](const Start& s) {
    const auto map = [&](const char* m) {
      return m ? std::optional<QByteArray>(QFile::encodeName(tmp.filePath(QString::fromLatin1(m)))) : std::nullopt;
    };
    Omgeving::Zet("XDG_RUNTIME_DIR", map(s.runtime));
    Omgeving::Zet("TMPDIR", map(s.tijdelijk));
    Omgeving::Zet("HOME", map(s.home));
    Omgeving::Zet("XDG_CACHE_HOME", map(s.home ? "cache" : nullptr));
    Omgeving::Zet("DISPLAY", s.display ? std::optional<QByteArray>(QByteArray(s.display).replace("N", nummer))
                                       : std::nullopt);
    Omgeving::Zet("WAYLAND_DISPLAY", s.wayland ? std::optional<QByteArray>(s.wayland) : std::nullopt);
    return EnkeleInstantieNaam();
  };
  const Start eerste = {"a launcher's start", "run-a", "tmp-a", "home-a", ":N", "wayland-0", true};
  const QString naam = naamVan(eerste);
  ASSERT_FALSE(naam.isEmpty());
  EXPECT_FALSE(naam.startsWith(tmp.path())) << naam.toStdString();
  EXPECT_EQ(naam.toStdString(), EnkeleInstantieNaam(BeeldSessie(display, {})).toStdString());
  // The user's own folder, closed to others.
  struct stat st{};
  ASSERT_EQ(::lstat(QFile::encodeName(QFileInfo(naam).absolutePath()).constData(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_uid, ::getuid());
  EXPECT_EQ(st.st_mode & 0022, 0u);
  const Start starts[] = {
      {"a shell without XDG_RUNTIME_DIR", nullptr, "tmp-a", "home-a", ":N", nullptr, true},
      {"another TMPDIR, no XDG_RUNTIME_DIR", nullptr, "tmp-b", "home-a", ":N", nullptr, true},
      {"another runtime folder, TMPDIR and home", "run-b", "tmp-b", "home-b", ":N", nullptr, true},
      {"none of them set", nullptr, nullptr, nullptr, ":N", nullptr, true},
      {"the display's screen 0", nullptr, "tmp-b", "home-a", ":N.0", nullptr, true},
      {"the display named with a local host", "run-b", "tmp-a", "home-a", "unix:N", "wayland-0", true},
      {"the display reached as localhost", nullptr, "tmp-a", "home-a", "localhost:N.1", nullptr, true},
      {"another display", "run-a", "tmp-a", "home-a", ":1N", "wayland-0", false},
      {"the display of another host", "run-a", "tmp-a", "home-a", "elders:N", nullptr, false},
      {"only the Wayland display", "run-a", "tmp-a", "home-a", nullptr, "wayland-0", false},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(s.wat);
    const QString andere = naamVan(s);
    if (s.zelfdeSessie)
      EXPECT_EQ(andere.toStdString(), naam.toStdString());
    else
      EXPECT_NE(andere.toStdString(), naam.toStdString());
    EXPECT_FALSE(andere.startsWith(tmp.path())) << andere.toStdString();
  }
  // Nothing was made in the folders the environment named.
  for (const char* map : {"run-a", "run-b", "tmp-a", "tmp-b", "home-a", "home-b", "cache"})
    EXPECT_TRUE(QDir(tmp.filePath(map)).isEmpty()) << map;
}

// Where the socket goes, by the state of the runtime folder and of the
// private folder under the temporary folder. Another owner is played by
// asking for the folders of another user id (the folders are this user's).
TEST(InstantieNamen, TheSocketFolderIsTheUsersOwnAndClosedToOthers) {
  QTemporaryDir tmp;
  const QString runtime = tmp.filePath("run"), tijdelijk = tmp.filePath("tmp"), reserve = tmp.filePath("cache");
  QDir(tmp.path()).mkpath("tmp");
  const uid_t ik = ::getuid();
  const uid_t ander = ik + 1000;
  struct Geval {
    const char* wat;
    int runtimeModus;  // -1: no runtime folder; -2: a link to a good one
    uid_t gebruiker;
    const char* map;  // where the socket lies: "run", "tmp", "cache", or "" for none
  };
  const Geval gevallen[] = {
      {"own runtime folder", 0700, ik, "run"},
      {"group may read and enter", 0750, ik, "run"},
      {"others may write", 0777, ik, "tmp"},
      {"the group may write", 0770, ik, "tmp"},
      {"sticky but open, like /tmp", 01777, ik, "tmp"},
      {"no runtime folder", -1, ik, "tmp"},
      {"a link to a good folder", -2, ik, "tmp"},
      {"runtime folder of another user", 0700, ander, "tmp"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    QDir(runtime).removeRecursively();
    QFile::remove(runtime);
    const QByteArray pad = QFile::encodeName(runtime);
    if (g.runtimeModus == -2) {
      QDir(tmp.path()).mkpath("echt");
      ::chmod(QFile::encodeName(tmp.filePath("echt")).constData(), 0700);
      ASSERT_EQ(::symlink(QFile::encodeName(tmp.filePath("echt")).constData(), pad.constData()), 0);
    } else if (g.runtimeModus != -1) {
      QDir(tmp.path()).mkpath("run");
      ::chmod(pad.constData(), static_cast<mode_t>(g.runtimeModus));
    }
    const QString naam = EnkeleInstantieNaam(runtime, tijdelijk, reserve, g.gebruiker, "sessie");
    if (g.gebruiker != ik) {
      // The folders are all this user's, so none is the other user's.
      EXPECT_FALSE(naam.startsWith(runtime)) << naam.toStdString();
      continue;
    }
    // The same file name wherever it lies.
    const QString verwacht = (QString::fromLatin1(g.map) == "run"
                                  ? runtime
                                  : tijdelijk + QStringLiteral("/boedix2021-%1").arg(ik)) +
                             "/boedix2021-" +
                             QString::fromLatin1(
                                 QCryptographicHash::hash("sessie", QCryptographicHash::Sha256).toHex().left(16)) +
                             ".sock";
    EXPECT_EQ(naam, verwacht);
  }
}

// The second name's random part is kept in a file only the user could have
// written and may read: anything else under its name is not the user's
// secret (another user could know it) and is passed over; a new one is
// written whole, 0600, in a folder made private.
TEST(InstantieNamen, TheSecondNamesPartIsKeptWhereOnlyTheUserCanReadIt) {
  QTemporaryDir tmp;
  const QString staat = tmp.filePath("state");
  const QString bestand = GeheimBestand(staat, "sessie");
  EXPECT_EQ(bestand, staat + "/boedix2021" + SocketBestandVan("sessie").replace(".sock", ".geheim"));
  EXPECT_EQ(GeheimBestand({}, "sessie"), QString());
  QString fout;
  const QByteArray geheim = MaakGeheim(bestand, fout);
  ASSERT_EQ(geheim.size(), 32) << fout.toStdString();
  EXPECT_EQ(LeesGeheim(bestand), geheim);
  struct stat map{}, st{};
  ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(bestand).path()).constData(), &map), 0);
  ASSERT_EQ(::stat(QFile::encodeName(bestand).constData(), &st), 0);
  EXPECT_EQ(map.st_mode & 07777, 0700u);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_NE(MaakGeheim(bestand, fout), geheim) << "two makings gave one part";
  // The folder swapped for a colleague's link (to a folder of the
  // colleague's holding a part the colleague knows): nothing is read from
  // it and nothing written through it.
  if (HasRootPowers()) {
    const QString elders = tmp.filePath("elders");
    ASSERT_TRUE(QDir().mkpath(elders));
    const QString zijnBestand = elders + "/" + QFileInfo(bestand).fileName();
    {
      QFile f(zijnBestand);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("0123456789abcdef0123456789abcdef\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(zijnBestand).constData(), 0600), 0);
    ASSERT_TRUE(QDir(staat).removeRecursively());
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 01777), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(elders).constData(), QFile::encodeName(staat).constData()), 0);
    ASSERT_EQ(::lchown(QFile::encodeName(staat).constData(), 4242, 4242), 0);
    EXPECT_EQ(LeesGeheim(bestand), QByteArray()) << "read through a colleague's link";
    QString geweigerd;
    EXPECT_EQ(MaakGeheim(bestand, geweigerd), QByteArray());
    EXPECT_NE(geweigerd.indexOf(staat), -1) << geweigerd.toStdString();
    QFile f(zijnBestand);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0123456789abcdef0123456789abcdef\n")) << "written through a colleague's link";
    f.close();
    ASSERT_EQ(::unlink(QFile::encodeName(staat).constData()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0700), 0);
    ASSERT_EQ(MaakGeheim(bestand, fout).size(), 32) << fout.toStdString();
  }
  EXPECT_EQ(GeheimeNaam("boedix2021-7-abc", "0123"), "boedix2021-7-abc-0123");

  const QByteArray goed = "0123456789abcdef0123456789abcdef";
  const auto schrijf = [&](const QByteArray& inhoud, mode_t modus) {
    QFile::remove(bestand);
    QFile f(bestand);
    return f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size() && (f.close(), true) &&
           ::chmod(QFile::encodeName(bestand).constData(), modus) == 0;
  };
  struct Geval {
    const char* wat;
    std::function<bool()> maak;
    QByteArray gelezen;
  };
  const Geval gevallen[] = {
      {"the user's own file, 0600", [&] { return schrijf(goed + '\n', 0600); }, goed},
      {"without its line end", [&] { return schrijf(goed, 0600); }, goed},
      {"the group may read it", [&] { return schrijf(goed + '\n', 0640); }, {}},
      {"everyone may read it", [&] { return schrijf(goed + '\n', 0604); }, {}},
      {"capitals", [&] { return schrijf(goed.toUpper() + '\n', 0600); }, {}},
      {"too short", [&] { return schrijf(goed.left(31) + '\n', 0600); }, {}},
      {"too long", [&] { return schrijf(goed + "0\n", 0600); }, {}},
      {"empty", [&] { return schrijf({}, 0600); }, {}},
      {"a link to the user's own file",
       [&] {
         QFile::remove(bestand);
         return schrijf(goed, 0600) && QFile::rename(bestand, bestand + ".echt") &&
                QFile::link(bestand + ".echt", bestand);
       },
       {}},
      {"a folder", [&] { return QFile::remove(bestand) && QDir().mkdir(bestand); }, {}},
      {"another user's file, 0600",
       [&] {
         QDir(bestand).removeRecursively();
         return HasRootPowers() && schrijf(goed, 0600) && ::chown(QFile::encodeName(bestand).constData(), 4242, 4242) == 0;
       },
       {}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    if (!g.maak()) {
      EXPECT_FALSE(HasRootPowers()) << "could not be made";
      continue;
    }
    EXPECT_EQ(LeesGeheim(bestand), g.gelezen);
  }
  if (!HasRootPowers())
    GTEST_SKIP() << "not run: the colleague's link and the row \"another user's file, 0600\": " << WhyNoRootPowers();
}

// The part's file is the user's own, in the user's own private folder:
// one the user made unreadable or read-only is written again (whole, 0600)
// by an ordinary user, to whom the file's rights are no obstacle of
// another's. What cannot be replaced is refused naming the file and why,
// without the advice a return's save gives (Opslaan als).
TEST(InstantieNamen, TheSecondNamesFileOfTheUsersOwnIsWrittenAgainWhateverItsRights) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  struct Geval {
    const char* wat;
    std::function<bool(const QString& bestand)> maak;
    const char* fout;  // '' when written; BESTAND stands for the file
  };
  const auto modus = [](mode_t m) {
    return [m](const QString& bestand) { return ::chmod(QFile::encodeName(bestand).constData(), m) == 0; };
  };
  const Geval gevallen[] = {
      {"unreadable (chmod 000)", modus(0), ""},
      {"read-only (0400)", modus(0400), ""},
      {"write-only (0200)", modus(0200), ""},
      {"a folder under its name",
       [](const QString& bestand) { return QFile::remove(bestand) && QDir().mkdir(bestand); },
       "Het bestand BESTAND, dat het deel van het verbindingspunt bewaart dat alleen u kent, kan niet worden "
       "geschreven: onder die naam staat een map."},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    // As an ordinary user (root reads and writes whatever the rights say),
    // in a folder of that user's own.
    const bool goed = asUserWithoutRights([&g] {
      QTemporaryDir tmp;
      if (!tmp.isValid()) return false;
      const QString bestand = GeheimBestand(tmp.filePath("state"), "sessie");
      QString fout;
      const QByteArray oud = MaakGeheim(bestand, fout);
      if (oud.size() != 32 || !g.maak(bestand)) return false;
      const QByteArray nieuw = MaakGeheim(bestand, fout);
      if (*g.fout) {
        const QString verwacht = QString::fromUtf8(g.fout).replace("BESTAND", bestand);
        // The child's verdict is its exit: the words count in it.
        if (fout != verwacht) std::fprintf(stderr, "melding: %s\n", fout.toUtf8().constData());
        return fout == verwacht && nieuw.isEmpty() && QFileInfo(bestand).isDir();
      }
      struct stat st{};
      EXPECT_EQ(nieuw.size(), 32) << fout.toStdString();
      EXPECT_EQ(LeesGeheim(bestand), nieuw);
      EXPECT_EQ(::stat(QFile::encodeName(bestand).constData(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0600u);
      return nieuw.size() == 32 && LeesGeheim(bestand) == nieuw && (st.st_mode & 07777) == 0600u;
    });
    EXPECT_TRUE(goed);
  }
}
