#include "app/singleinstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QLocalSocket>
#include <QTest>

using namespace boedix;

TEST(EnkeleInstantie, ArgumentsSurviveTheWireAndBadMessagesAreRefused) {
  const QStringList args = {QStringLiteral("/home/a/Jansen \u00e9.E21A"), QString(), "/s"};
  bool fout = true;
  EXPECT_EQ(DecodeerArgumenten(CodeerArgumenten(args), fout), args);
  EXPECT_FALSE(fout);

  const QByteArray heel = CodeerArgumenten(args);
  struct Geval {
    const char* waarom;
    QByteArray data;
    bool compleet, fout;
  };
  QByteArray teVeel = CodeerArgumenten(QStringList(17, "x"));
  QByteArray teLang = CodeerArgumenten({QString(4097, 'x')});
  const Geval gevallen[] = {
      {"half a count", heel.left(2), false, false},
      {"cut inside an argument", heel.left(heel.size() - 1), false, false},
      {"17 arguments", teVeel, false, true},
      {"an argument of 4,097 bytes", teLang, false, true},
      {"bytes after the last argument", heel + "z", false, true},
      {"exactly 16 of 4,096 bytes", CodeerArgumenten(QStringList(16, QString(4096, 'y'))), true,
       false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const auto uit = DecodeerArgumenten(g.data, fout);
    EXPECT_EQ(uit.has_value(), g.compleet);
    EXPECT_EQ(fout, g.fout);
  }
}

TEST(EnkeleInstantie, ASecondStartHandsItsArgumentsToTheFirst) {
  QTemporaryDir dir;
  const QString naam = dir.filePath("test.sock");
  TEnkeleInstantie eerste(naam);
  ASSERT_TRUE(eerste.Luister());
  QStringList ontvangen;
  eerste.ZetOntvanger([&](const QStringList& a) { ontvangen = a; });
  // A raw client in this thread (the waiting client side needs the first
  // instance's event loop, so the program test below covers it).
  QLocalSocket client;
  client.connectToServer(naam);
  ASSERT_TRUE(client.waitForConnected(2000));
  client.write(CodeerArgumenten({"bestand.E21A"}));
  client.flush();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ontvangen.isEmpty(); }, 5000));
  EXPECT_EQ(ontvangen, QStringList{"bestand.E21A"});
  // Nobody listening: no hand-over.
  TEnkeleInstantie niemand(dir.filePath("leeg.sock"));
  EXPECT_FALSE(niemand.StuurNaarEerste({"x"}, 200));
}

TEST(Programma, StartsOffscreenAndASecondStartPassesItsFileToTheFirst) {
  QTemporaryDir home;
  QDir(home.path()).mkpath("run");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home.filePath("home"));
  env.insert("XDG_CONFIG_HOME", home.filePath("home/.config"));
  env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("BOEDIX_READY_MARKER", home.filePath("klaar"));
  env.insert("BOEDIX_TEST_ARGUMENTEN", home.filePath("ontvangen"));
  QDir(home.path()).mkpath("home");

  QProcess eerste;
  eerste.setProcessEnvironment(env);
  eerste.start(BOEDIX_PROGRAMMA, {});
  ASSERT_TRUE(eerste.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(home.filePath("klaar")); }, 20000))
      << eerste.readAllStandardError().toStdString();
  const QStringList voor = QDir(home.filePath("home")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

  QProcess tweede;
  QProcessEnvironment env2 = env;
  env2.insert("BOEDIX_READY_MARKER", home.filePath("tweede-klaar"));
  tweede.setProcessEnvironment(env2);
  tweede.start(BOEDIX_PROGRAMMA, {"/tmp/Jansen.E21A"});
  ASSERT_TRUE(tweede.waitForFinished(10000));
  EXPECT_EQ(tweede.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tweede.exitCode(), 0);
  EXPECT_FALSE(QFile::exists(home.filePath("tweede-klaar")));  // no window shown
  EXPECT_EQ(QDir(home.filePath("home")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            voor);  // no settings written

  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(home.filePath("ontvangen")); }, 10000));
  QFile f(home.filePath("ontvangen"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "/tmp/Jansen.E21A\n");

  eerste.terminate();
  if (!eerste.waitForFinished(5000)) {
    eerste.kill();
    eerste.waitForFinished();
  }
}
