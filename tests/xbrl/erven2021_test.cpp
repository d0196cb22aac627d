// The 2021 return writer: the realistic return as a whole instance, and the
// sections' rules case by case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "erven2021_fixture.h"
#include "foundation/zylfouten.h"
#include "platform/atomicfile.h"
#include "source_paths.h"
#include "tempdir.h"

using namespace returndata;
using namespace erven2021fixture;

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool wellFormed(const std::string& text) {
  TempDir dir;
  const std::string file = dir.file("instance.xbrl");
  platform::writeFileAtomic(file, text);
  const std::string command = "xmllint --noout '" + file + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

std::size_t countOf(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// The value of the first element of that name, "" when absent.
std::string valueOf(const std::string& text, const std::string& element) {
  const auto open = text.find("<" + element + " ");
  if (open == std::string::npos) return "<absent>";
  const auto start = text.find('>', open) + 1;
  return text.substr(start, text.find("</" + element + ">", start) - start);
}

// Each test starts from the realistic return with the clock and version
// pinned; it changes what its case needs.
class Erven2021 : public ::testing::Test {
 protected:
  void SetUp() override {
    PinKlokEnVersie();
    rd = RealistischeAangifte();
  }
  void TearDown() override {
    StrTypes::LosVasteKlok();
    WisRekenresultaten();
  }
  std::string Instance() {
    auto built = BouwInstantie(*rd);
    EXPECT_TRUE(built.ok);
    return built.tekst();
  }
  std::unique_ptr<ReturnData> rd;
};

}  // namespace

TEST_F(Erven2021, RealisticReturnMatchesReviewedGolden) {
  const auto built = BouwInstantie(*rd);
  ASSERT_TRUE(built.ok);
  EXPECT_TRUE(built.meldingen.empty()) << built.meldingen.front().Text;
  const std::string text = built.tekst();
  const std::string path = std::string(BOEDIX_TEST_DATA_DIR) + "/erven2021_realistic.xbrl";
  if (std::getenv("XBRL_WRITE_GOLDEN")) platform::writeFileAtomic(path, text);
  EXPECT_EQ(text, readFile(path));
  EXPECT_TRUE(wellFormed(text));
}
