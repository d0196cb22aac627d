#pragma once
// Byte-stable PDF files. Qt's PDF engine writes a document's fonts in the
// order of a hash table, so with the process's random hash seed the same
// return printed twice would give two different files. While a
// TVastHashZaad lives, Qt's global hash seed is fixed; when the last one of
// the process ends, the random seed is back. Counted, so that a series of
// documents (which draws several at once) and the PDF target can each hold
// one: one ending does not bring back the random seed while another draws.
//
// PdfByteStabielTest (tests/print/documents/qt/pdf_bytestabiel_test.cpp)
// prints the realistic return twice and compares every file with the
// reviewed digests; after a reviewed change to the drawing, running it with
// BOEDIX_WRITE_GOLDEN=1 writes the digests anew.
#include <QHashSeed>
#include <mutex>

class TVastHashZaad {
 public:
  TVastHashZaad() {
    std::lock_guard<std::mutex> slot(Slot());
    if (Aantal()++ == 0) QHashSeed::setDeterministicGlobalSeed();
  }
  ~TVastHashZaad() {
    std::lock_guard<std::mutex> slot(Slot());
    if (--Aantal() == 0) QHashSeed::resetRandomGlobalSeed();
  }
  TVastHashZaad(const TVastHashZaad&) = delete;
  TVastHashZaad& operator=(const TVastHashZaad&) = delete;

 private:
  static std::mutex& Slot() {
    static std::mutex slot;
    return slot;
  }
  static int& Aantal() {
    static int aantal = 0;
    return aantal;
  }
};
