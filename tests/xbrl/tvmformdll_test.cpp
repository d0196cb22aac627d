/*
 * Checks how TTvmFormDLL gets the module's version from TVM.INI and weighs it against a required
 * minimum. The file is read when the version is asked for, not when the holder is made: a missing
 * file gives zero and is tried again, while a version once found stays.
 */
#include "xbrl/sending/tvmformdll.h"

#include <gtest/gtest.h>

#include "tests/xbrl/tvmwereld.h"

namespace {

TEST(TvmFormDLL, VersionFromTheModulesSettings) {
  TTermijn termijn;
  struct Geval {
    const char* waarom;
    const char* tekst;
    long double verwacht;
    bool voldoende;  // at least 12.7
  };
  const Geval gevallen[] = {
      {"two-digit major with the network's 9 in front", "912.7", 12.7L, true},
      {"just below", "12.6", 12.6L, false},
      {"12.10 is newer than 12.7 (a float would read 12.1)", "12.10", 12.1L, true},
      {"older major", "9.5", 9.5L, false},
      {"newer major", "13.0", 13.0L, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TvmWereld w;
    TvmWereld::Schrijf(w.data + "DLL/TVM.INI", std::string("[TVM]\nTvmMode=Classic\nVersie=") + g.tekst + "\n");
    std::string fout;
    ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
    Tvm::TTvmFormDLL holder;
    // Compared with a tolerance because a decimal such as 12.7 has no exact binary form.
    EXPECT_NEAR(static_cast<double>(holder.GetVersie()), static_cast<double>(g.verwacht), 1e-12);
    EXPECT_EQ(holder.Modus, "Classic");
    // 12.10 passes although its number, 12.1, is below 12.7: the minor parts count as whole
    // numbers, 10 against 7.
    EXPECT_EQ(holder.VersieVoldoende("12.7"), g.voldoende);
  }
}

TEST(TvmFormDLL, VersionZeroUntilTheSettingsFileAppears) {
  TvmWereld w;
  std::filesystem::remove(w.data + "DLL/TVM.INI");
  Tvm::Instellingen().BapiProgDir = w.data + "DLL/";
  Tvm::TTvmFormDLL holder;
  EXPECT_EQ(holder.GetVersie(), 0.0L);
  EXPECT_FALSE(holder.VersieVoldoende("12.7"));
  TvmWereld::Schrijf(w.data + "DLL/TVM.INI", "[TVM]\nVersie=12.7\n");
  EXPECT_NEAR(static_cast<double>(holder.GetVersie()), 12.7, 1e-12);
  // The file just written has no TvmMode line, which leaves the mode at "*".
  EXPECT_EQ(holder.Modus, "*");
  // Kept for the run once read.
  TvmWereld::Schrijf(w.data + "DLL/TVM.INI", "[TVM]\nVersie=11.0\n");
  EXPECT_NEAR(static_cast<double>(holder.GetVersie()), 12.7, 1e-12);
}

}  // namespace
