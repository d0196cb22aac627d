#include "app/guardplaces.h"
#include "tests/app/enkelsteun.h"
#include "tests/support/wachttot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace boedix;

// The watch over the places' folders, alone: whatever takes a watched
// folder away or changes what lies in it is noticed, from the event loop,
// without waiting for the program's next look.
TEST(Plaatsen, TheWatchNoticesWhatTakesAFolderAwayOrChangesItsEntries) {
  struct Geval {
    const char* waarom;
    std::function<bool(const QString& boven, const QString& map)> doe;
  };
  const Geval gevallen[] = {
      {"an entry made in it (a lock made anew)",
       [](const QString&, const QString& map) {
         QFile f(map + "/boedix2021-x.sock.lock");
         return f.open(QIODevice::WriteOnly);
       }},
      {"an entry removed from it (a cleaner took the lock)",
       [](const QString&, const QString& map) { return QFile::remove(map + "/al.lock"); }},
      {"the folder removed", [](const QString&, const QString& map) { return QDir(map).removeRecursively(); }},
      {"the folder moved", [](const QString& boven, const QString& map) { return QDir().rename(map, boven + "/weg"); }},
      {"a folder above it moved",
       [](const QString& boven, const QString&) { return QDir().rename(boven + "/tussen", boven + "/elders"); }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    QTemporaryDir dir;
    const QString boven = dir.path(), map = boven + "/tussen/boedix2021";
    ASSERT_TRUE(QDir().mkpath(map));
    QFile al(map + "/al.lock");
    ASSERT_TRUE(al.open(QIODevice::WriteOnly));
    al.close();
    int gemeld = 0;
    TMapVolger volger([&] { ++gemeld; });
    volger.Volg({map});
    ASSERT_TRUE(g.doe(boven, map));
    EXPECT_TRUE(WachtTot([&] { return gemeld > 0; }));
  }
}

// A folder made again under the watched name is the one watched after a
// notice, though the names asked for stay the same; one that stopped
// watching calls nobody.
TEST(Plaatsen, TheWatchFollowsAFolderMadeAgainAndEndsWhenStopped) {
  QTemporaryDir dir;
  const QString map = dir.filePath("boedix2021");
  ASSERT_TRUE(QDir().mkpath(map));
  int gemeld = 0;
  TMapVolger volger([&] { ++gemeld; });
  volger.Volg({map});
  ASSERT_TRUE(QDir(map).removeRecursively());
  ASSERT_TRUE(WachtTot([&] { return gemeld > 0; }));
  ASSERT_TRUE(QDir().mkpath(map));
  // The program's look asks for the same folders again.
  volger.Volg({map});
  QTest::qWait(50);
  gemeld = 0;
  QFile lock(map + "/boedix2021-x.sock.lock");
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.close();
  EXPECT_TRUE(WachtTot([&] { return gemeld > 0; })) << "the folder made again was not watched";

  volger.Stop();
  gemeld = 0;
  ASSERT_TRUE(QFile::remove(map + "/boedix2021-x.sock.lock"));
  QTest::qWait(100);
  EXPECT_EQ(gemeld, 0) << "a stopped watch still called";
}

namespace {
// Whether a program listens on the place's socket.
bool LuistertIn(TPlaats& plaats) {
  QLocalSocket proef;
  proef.connectToServer(SocketAdres(plaats.naam, plaats.Map()));
  return proef.waitForConnected(kRuimeWachttijdMs);
}
}  // namespace

// A place alone: one whose folder or lock is no longer the one the program
// took is not whole, and is taken again as a start takes it, without
// waiting: its lock, then its socket. While another holds the lock made
// anew (a start that looks right now), it is left for the next look.
TEST(Plaatsen, APlaceNoLongerAsTakenIsTakenAgainUnlessAnotherHoldsItsLock) {
  struct Geval {
    const char* waarom;
    std::function<bool(const QString& map, const QString& naam)> doe;
  };
  const Geval gevallen[] = {
      {"its lock removed", [](const QString&, const QString& naam) { return QFile::remove(naam + ".lock"); }},
      {"its lock replaced by another file",
       [](const QString&, const QString& naam) {
         QFile nieuw(naam + ".nieuw");
         return nieuw.open(QIODevice::WriteOnly) && ::rename(QFile::encodeName(naam + ".nieuw").constData(),
                                                              QFile::encodeName(naam + ".lock").constData()) == 0;
       }},
      {"its folder moved away and made again",
       [](const QString& map, const QString&) {
         return QDir().rename(map, map + "-weg") && QDir().mkdir(map) &&
                ::chmod(QFile::encodeName(map).constData(), 0700) == 0;
       }},
  };
  for (const Geval& g : gevallen) {
    for (const bool anderHoudtHetSlot : {false, true}) {
      SCOPED_TRACE(std::string(g.waarom) + (anderHoudtHetSlot ? ", another holding the new lock" : ""));
      QTemporaryDir dir;
      const QString map = dir.filePath("plaats");
      ASSERT_TRUE(QDir().mkdir(map));
      ASSERT_EQ(::chmod(QFile::encodeName(map).constData(), 0700), 0);
      TPlaats plaats;
      plaats.naam = map + "/boedix2021-x.sock";
      plaats.server = std::make_unique<QLocalServer>();
      EXPECT_FALSE(plaats.IsHeel()) << "a place never taken";
      ASSERT_TRUE(plaats.NeemOpnieuw());
      ASSERT_TRUE(plaats.IsHeel());
      ASSERT_TRUE(LuistertIn(plaats));

      ASSERT_TRUE(g.doe(map, plaats.naam));
      EXPECT_FALSE(plaats.IsHeel());
      std::optional<SlotHouder> ander;
      if (anderHoudtHetSlot) {
        ander.emplace(plaats.naam);
        ASSERT_TRUE(ander->goed());
        EXPECT_FALSE(plaats.NeemOpnieuw());
        EXPECT_FALSE(plaats.IsHeel());
        ander->Laat();
      }
      EXPECT_TRUE(plaats.NeemOpnieuw());
      EXPECT_TRUE(plaats.IsHeel());
      EXPECT_TRUE(LuistertIn(plaats)) << "the place taken again has no socket";
      plaats.server->close();
      ::close(plaats.slot);
      ::close(plaats.map);
    }
  }
}
