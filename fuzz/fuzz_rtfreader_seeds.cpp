// Writes the seed corpus of the rich-text reader: the documents of the
// program's writer from the reader's tests. Usage: fuzz_rtfreader_seeds <folder>
#include <fstream>
#include <string>

#include "rtfgoldens.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string map = argv[1];
  std::ofstream(map + "/document.rtf", std::ios::binary) << rtfgoldens::kDocument;
  std::ofstream(map + "/liggend.rtf", std::ios::binary) << rtfgoldens::kLiggend;
  return 0;
}
