/*
 * Compares the address functions with literal expected strings, so a changed parameter order,
 * encoding or folder name shows as a difference in text. The builders are plain functions from
 * site, code and version to one address; MagOpenen separately judges whether an address is a web
 * address. One failure path is part of the contract: a code that is too short raises EZylFouten
 * instead of giving an address.
 */
#include "ui/screens/reference/core/addresses.h"

#include <gtest/gtest.h>

using namespace KarvelonAdressen;

TEST(KarvelonAdressen, OnlyWebAddressesMayBeOpened) {
  struct Geval {
    const char* adres;
    bool mag;
  };
  const Geval gevallen[] = {
      {"https://www.morvane.nl", true}, {"HTTP://www.morvane.nl", true}, {"http://", true},
      {"file:///etc/passwd", false},    {"ftp://x.nl", false},           {"javascript:alert(1)", false},
      {"mailto:a@b.nl", false},         {"http", false},                 {"", false},
      {"www.morvane.nl", false},        {" https://x.nl", false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.adres);
    EXPECT_EQ(MagOpenen(g.adres), g.mag);
  }
}

TEST(KarvelonAdressen, UpdateAndAlertAddresses) {
  EXPECT_EQ(EmailAlertAdres("https://www.morvane.nl", 0),
            "https://www.morvane.nl/Default.asp?pagetype=service&doc=/service/EmailAlert.asp&ProdID=0");
  EXPECT_EQ(UpdateCheckAdres("https://www.morvane.nl", 0, "KQ21", "21.1.0", 1),
            "https://www.morvane.nl/Default.asp?pagetype=service&doc=/service/SoftwareUpdate.asp"
            "&ProdID=KQ21&Versie=21.1.0&ModuleID=1");
  // ModuleID 0: no ModuleID part; no ProdIDStr: ProdID in decimal.
  EXPECT_EQ(UpdateCheckAdres("https://x.nl", 17, "", "1.2", 0),
            "https://x.nl/Default.asp?pagetype=service&doc=/service/SoftwareUpdate.asp&ProdID=17&Versie=1.2");
  // Inserted values cannot add parameters.
  EXPECT_EQ(UpdateCheckAdres("https://x.nl", 0, "K&Q=1", "1 2", -3),
            "https://x.nl/Default.asp?pagetype=service&doc=/service/SoftwareUpdate.asp&ProdID=K%26Q%3D1&Versie=1%202");
}

TEST(KarvelonAdressen, OnlineTopicAddress) {
  EXPECT_EQ(KwintorAdres("https://k.nl", "ERF2021", "2021", "Erf_Overledene"),
            "https://k.nl/content/karvelonken/erfrecht/2021/Erf_Overledene.aspx");
  // Two codes share a folder; a code not in the table is its own folder;
  // inserted values are encoded (1252 e acute as UTF-8).
  EXPECT_EQ(KwintorAdres("https://k.nl", "SUC2021", "2021", "a"), "https://k.nl/content/karvelonken/erfrecht/2021/a.aspx");
  // ABCD2021 loses its last four characters and becomes the folder abcd. The slash is encoded but
  // the dots are not, so "../x" stays inside one path segment as "..%2Fx".
  EXPECT_EQ(KwintorAdres("https://k.nl", "ABCD2021", "20/21", "caf\xE9 ../x"),
            "https://k.nl/content/karvelonken/abcd/20%2F21/caf%C3%A9%20..%2Fx.aspx");
  try {
    KwintorAdres("https://k.nl", "E2021", "2021", "a");
    FAIL() << "a code of 5 characters must be refused";
  } catch (const EZylFouten& e) {
    EXPECT_STREQ(e.what(), "De code E2021 van dit onderwerp is te kort; het onderwerp kan niet online worden geopend.");
  }
}

TEST(KarvelonAdressen, HostOfTheSite) {
  EXPECT_EQ(Host("https://www.morvane.nl"), "www.morvane.nl");
  EXPECT_EQ(Host("http://morvane.nl/service?x"), "morvane.nl");
  EXPECT_FALSE(MakerSite().empty());
  // The built-in sites must pass the same test as a site that is set later.
  EXPECT_TRUE(MagOpenen(MakerSite()));
  EXPECT_TRUE(MagOpenen(ProfessioneleSite()));
}
