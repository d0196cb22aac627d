#pragma once
// A holder whose fill is given by the test, and a helper that builds one
// inheritance-tax instance with it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "xbrl/engine/xbuilder.h"

class TestWriter : public TXBRL_ErvenCust {
 public:
  explicit TestWriter(std::function<bool(TestWriter&)> fill) : fFill(std::move(fill)) {}
  bool Fill() override {
    GetTaxData()->SetContextPrefix("sOverledene");
    return fFill ? fFill(*this) : true;
  }
  std::vector<unsigned> failed;

 protected:
  void WriteFailed(unsigned id) override { failed.push_back(id); }

 private:
  std::function<bool(TestWriter&)> fFill;
};

// The instance's text split at its line ends (an empty line stays an
// entry), for tests that compare line by line.
inline std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", begin)) {
    lines.emplace_back(text, begin, end - begin);
    begin = end + 2;
  }
  return lines;
}

struct BuiltInstance {
  bool ok = false;
  std::string xml;
  std::vector<std::string> lines;  // xml split at its line ends
  std::vector<TXMessage> messages;
  std::vector<unsigned> failed;
  const std::string& text() const { return xml; }
};

inline void fillParams(TXParams& p) {
  p.FiNum1 = "111222333";
  p.HuidigBegin = "2021-03-15";
  p.HuidigEind = "2021-03-15";
  p.VorigBegin = "2021-03-15";
  p.VorigEind = "2021-03-15";
  p.DitJaar = "2021";
  p.VolgJaar = "2022";
}

inline BuiltInstance buildInstance(std::function<bool(TestWriter&)> fill) {
  BuiltInstance out;
  TErvenXBuilder builder;
  TXParams params(21);
  fillParams(params);
  builder.Start(out.xml, params);
  auto writer = std::make_unique<TestWriter>(std::move(fill));
  TestWriter* w = writer.get();
  builder.AddHolder(std::move(writer), "", -1);
  out.ok = builder.Build();
  out.lines = splitLines(out.xml);
  out.messages = builder.Messages().Items();
  out.failed = w->failed;
  return out;
}

// A holder of the inheritance-tax kind asked for a cube it does not know.
struct TestWriterCube4 : TXBRL_ErvenCust {
  TestWriterCube4() : TXBRL_ErvenCust('4') {}
  bool Fill() override { return true; }
};
