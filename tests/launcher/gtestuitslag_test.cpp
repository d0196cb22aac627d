// The one reader of gtest's result file (tests/support/gtestuitslag.h),
// which the launcher and launcher_tests' judge both use, on a table of
// result files as gtest writes them and as a broken program leaves them:
// what it reads of each case, and the verdict the one rule
// (tests/support/testoordeel.h) then gives a run that ended with 0.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/gtestuitslag.h"
#include "tests/support/tempdir.h"

namespace {

// What the reader made of the file, on one line: each case as
// "Suite.Case status/result", with whatever else it holds.
std::string Samenvatting(const TOordeelUitslag& u) {
  // A result that is not whole is shown by its reason alone; cases read before the break are left
  // out of the text.
  if (!u.heel) return "not whole: " + u.waarom;
  std::string s;
  for (const TOordeelGeval& g : u.gevallen) {
    s += (s.empty() ? "" : "; ") + g.VolleNaam() + " " + g.status + "/" + g.resultaat;
    // The extras appear just where they apply, so a plain pass stays "Proef.Slaagt run/completed"
    // and an unexpected failure or skip changes the text.
    if (!g.gestart) s += " never started";
    if (g.fouten > 0) s += " failures=" + std::to_string(g.fouten);
    // The brackets keep an empty reason visible, as "skip[]".
    for (const std::string& r : g.redenen) s += " skip[" + r + "]";
  }
  // Failures that belong to no case come last, as "outside=1". The std::string around the text is
  // needed: the separator before it is a plain character pointer, and two of those cannot be
  // added.
  if (u.foutenBuiten > 0) s += (s.empty() ? "" : "; ") + std::string("outside=") + std::to_string(u.foutenBuiten);
  return s;
}

// The opening half of a result file; kEind closes it. Rows leave kEind out to make a file that is
// cut off, or add text behind it. The count tests="1" stays the same even in the row with two
// cases.
const std::string kBegin =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<testsuites tests=\"1\" name=\"AllTests\" timestamp=\"2021-06-01T10:00:00.000\">\n"
    "  <testsuite name=\"Proef\" tests=\"1\">\n";
const std::string kEind = "  </testsuite>\n</testsuites>\n";

// A case as gtest writes it, with what it holds (its failures, its skip).
std::string Geval(const std::string& naam, const std::string& status, const std::string& resultaat,
                  const std::string& binnen = "", const std::string& tijd = "2021-06-01T10:00:00.001") {
  // The time stamp decides whether a case counts as started: a row with 1970-01-01T00:00:00.000
  // reads as "never started" even when its status is run and its result completed. A case with no
  // time stamp at all is not marked so.
  const std::string begin = "    <testcase name=\"" + naam + "\" file=\"proef.cpp\" line=\"3\" status=\"" + status +
                            "\" result=\"" + resultaat + "\" time=\"0.\" timestamp=\"" + tijd +
                            "\" classname=\"Proef\"";
  // An empty case closes itself and one with contents has a closing tag, so the reader meets both
  // forms.
  return binnen.empty() ? begin + " />\n" : begin + ">\n" + binnen + "    </testcase>\n";
}

// The line break is escaped in the attribute but real in the text section. The summary shows how
// many failures there were, not their message.
const std::string kFout =
    "      <failure message=\"proef.cpp:4&#x0A;as asked\" type=\"\"><![CDATA[proef.cpp:4\nas asked]]></failure>\n";
// The message goes into both places as given, so the caller must escape it for the attribute. The
// reader is expected to decode it, drop the leading "proef.cpp:5" line and join the remaining
// lines with a space. A message that is just the location leaves an empty reason.
std::string Overslaan(const std::string& bericht) {
  return "      <skipped message=\"" + bericht + "\"><![CDATA[" + bericht + "]]></skipped>\n";
}

}  // namespace

// Puts each file text through the reader and then through the verdict, and checks both, so a fault
// in reading can be told from one in judging.
TEST(GtestUitslag, EachResultFileIsReadOnceForEveryJudge) {
  struct Rij {
    const char* waarom;
    std::string inhoud;  // the file's text
    std::string gelezen;  // Samenvatting()
    // In these rows 0 means the case ran and passed, and 77 that something did not run but nothing
    // failed. 1 covers a failure, also when a skip follows it, a file that is not whole, a result
    // without cases, a mere listing, and a case marked notrun without DISABLED_ in its name.
    int code;             // the verdict's exit code on a run that ended with 0
    // One line for each case that did not run, with its reason. A case that failed and then
    // skipped gets none: it did run, and its failure already decides the verdict.
    std::string lijst;    // the "Did not run" lines
  };
  // Shared start of the line for files that are not whole; the reader's own reason follows it. No
  // case is named, because such a file cannot tell what ran.
  const std::string nietHeel = "Did not run: proef: unknown whether it ran: the program ended with status 0, but ";
  // The first rows are whole files and the later ones broken. A whole passing case does not save a
  // broken file: cut off right after Proef.Slaagt, the verdict is still 1, although the program
  // ended with 0.
  const Rij rijen[] = {
      {"a case that passed", kBegin + Geval("Slaagt", "run", "completed") + kEind, "Proef.Slaagt run/completed", 0,
       ""},
      {"a case that skipped, its reason escaped over two lines",
       kBegin + Geval("SlaatOver", "run", "skipped", Overslaan("proef.cpp:5&#x0A;needs &lt;root&gt; &amp; &quot;the "
                                                               "accounts&quot;&#x0A;second line")) +
           kEind,
       "Proef.SlaatOver run/skipped skip[needs <root> & \"the accounts\" second line]", 77,
       "Did not run: Proef.SlaatOver: needs <root> & \"the accounts\" second line\n"},
      {"a disabled case",
       kBegin + Geval("DISABLED_Uit", "notrun", "suppressed", "", "1970-01-01T00:00:00.000") + kEind,
       "Proef.DISABLED_Uit notrun/suppressed never started", 77,
       "Did not run: Proef.DISABLED_Uit: disabled (DISABLED_ in its name)\n"},
      {"a case that failed", kBegin + Geval("Faalt", "run", "completed", kFout) + kEind,
       "Proef.Faalt run/completed failures=1", 1, ""},
      {"a case that failed twice and then skipped",
       kBegin + Geval("FaaltEnSlaatOver", "run", "skipped", kFout + kFout + Overslaan("proef.cpp:6&#x0A;then")) +
           kEind,
       "Proef.FaaltEnSlaatOver run/skipped failures=2 skip[then]", 1, ""},
      {"a global set-up that failed: gtest's stand-in is no case, its failure fails the run, and the cases it "
       "kept from running are named",
       kBegin + Geval("Slaagt", "run", "skipped", Overslaan("proef.cpp:3&#x0A;")) +
           Geval("SlaatOver", "run", "skipped", Overslaan("proef.cpp:5&#x0A;")) +
           "  </testsuite>\n  <testsuite name=\"NonTestSuiteFailure\" tests=\"1\" failures=\"1\">"
           "    <testcase name=\"\" status=\"run\" result=\"completed\" classname=\"\" time=\"0.\" "
           "timestamp=\"2021-06-01T10:00:00.000\">\n"
           "      <failure message=\"proef.cpp:9&#x0A;the global set-up failed\" type=\"\"><![CDATA[x]]></failure>\n"
           "    </testcase>" +
           kEind,
       "Proef.Slaagt run/skipped skip[]; Proef.SlaatOver run/skipped skip[]; outside=1", 1,
       "Did not run: Proef.Slaagt: (no reason given)\nDid not run: Proef.SlaatOver: (no reason given)\n"},
      {"a global set-up that skipped: gtest says completed, but never started the case",
       kBegin + Geval("Slaagt", "run", "completed", "", "1970-01-01T00:00:00.000") + kEind,
       "Proef.Slaagt run/completed never started", 77,
       "Did not run: Proef.Slaagt: gtest never started it (the program's global set-up skipped or failed)\n"},
      {"a result of no known kind did not run", kBegin + Geval("Slaagt", "run", "flaky") + kEind,
       "Proef.Slaagt run/flaky", 77, "Did not run: Proef.Slaagt: gtest gave it the result \"flaky\"\n"},
      {"a case without a result (as an older gtest writes) did not run",
       kBegin + "    <testcase name=\"Slaagt\" status=\"run\" classname=\"Proef\" />\n" + kEind, "Proef.Slaagt run/",
       77, "Did not run: Proef.Slaagt: gtest gave it the result \"\"\n"},
      {"a case gtest did not run for no reason of its name",
       kBegin + Geval("Slaagt", "notrun", "suppressed") + kEind, "Proef.Slaagt notrun/suppressed", 1,
       "Did not run: Proef.Slaagt: gtest did not run it (notrun)\n"},
      {"a mere listing, read as a run: nothing ran",
       kBegin + "    <testcase name=\"Slaagt\" file=\"proef.cpp\" line=\"3\" />\n" + kEind, "Proef.Slaagt /", 1,
       "Did not run: Proef.Slaagt: gtest only listed it: it did not run\n"},
      {"a whole result without a case", "<?xml version=\"1.0\"?>\n<testsuites name=\"AllTests\">\n</testsuites>\n",
       "", 1, ""},
      {"cut off in a case", kBegin + "    <testcase name=\"Slaagt\" status=\"run\" resu",
       "not whole: gtest's result is not whole: an attribute without a value", 1,
       nietHeel + "gtest's result is not whole: an attribute without a value\n"},
      {"cut off after a whole case", kBegin + Geval("Slaagt", "run", "completed"),
       "not whole: gtest's result is not whole: it stops before its end", 1,
       nietHeel + "gtest's result is not whole: it stops before its end\n"},
      {"cut off in a text section", kBegin + "    <testcase name=\"F\" status=\"run\" result=\"completed\">" +
                                        "<failure message=\"m\"><![CDATA[half",
       "not whole: gtest's result is not whole: a text section is cut off", 1,
       nietHeel + "gtest's result is not whole: a text section is cut off\n"},
      {"an element closed that is not open", kBegin + Geval("Slaagt", "run", "completed") + "</testcase>" + kEind,
       "not whole: gtest's result is not whole: an element closes that is not open", 1,
       nietHeel + "gtest's result is not whole: an element closes that is not open\n"},
      {"text after its end", kBegin + Geval("Slaagt", "run", "completed") + kEind + "rest",
       "not whole: gtest's result is not whole: text after its end", 1,
       nietHeel + "gtest's result is not whole: text after its end\n"},
      {"a second root after its end", kBegin + Geval("Slaagt", "run", "completed") + kEind + "<testsuites/>",
       "not whole: gtest's result is not whole: an element after its end", 1,
       nietHeel + "gtest's result is not whole: an element after its end\n"},
      {"no gtest result", "<?xml version=\"1.0\"?>\n<html></html>\n",
       "not whole: gtest's result is not whole: it is no gtest result", 1,
       nietHeel + "gtest's result is not whole: it is no gtest result\n"},
      {"an empty file", "", "not whole: gtest's result is not whole: it stops before its end", 1,
       nietHeel + "gtest's result is not whole: it stops before its end\n"},
  };
  TempDir dir;
  // Numbers the files, uitslag0.xml, uitslag1.xml and so on, so no row can read what an earlier
  // one left.
  int n = 0;
  for (const Rij& rij : rijen) {
    SCOPED_TRACE(rij.waarom);
    const std::string pad = dir.file("uitslag" + std::to_string(n++) + ".xml");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the reader opens the file. A named stream still open here could leave the reader a shorter
    // text.
    std::ofstream(pad, std::ios::binary) << rij.inhoud;
    const TOordeelUitslag u = LeesGtestUitslag(pad);
    EXPECT_EQ(Samenvatting(u), rij.gelezen);
    // A default TOordeelAfloop stands for a run that ended with 0, so what differs between the
    // rows comes from the file alone. The name "proef" returns in the lines for files that are not
    // whole.
    const TOordeel o = Beoordeel(TOordeelAfloop{}, u, {}, "proef");
    EXPECT_EQ(o.code, rij.code) << o.einde;
    EXPECT_EQ(o.lijst, rij.lijst);
  }
  // No file at all.
  const TOordeelUitslag geen = LeesGtestUitslag(dir.file("geen.xml"));
  // A missing file has its own reason, unlike an empty one, which reads as a result that stops
  // before its end.
  EXPECT_EQ(Samenvatting(geen), "not whole: gtest wrote no result");
}
