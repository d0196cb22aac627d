/*
 * Each value function returns its type byte followed by its payload, and Bestand::Bytes
 * concatenates those strings into one file image. Nothing in the output names a field, so a
 * value's place in the sequence is all that identifies it. The functions share no state and can be
 * called in any order.
 */
#pragma once
// Builds reference-work link files (".brq") byte by byte for tests,
// benchmarks and the fuzz seeds: values in the streaming encoding (type
// byte + payload) and whole files from a title and its records.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace brq {

// Copies memory as it lies, so lengths and numbers come out in the byte order of the machine that
// runs this.
inline void bytesVan(std::string& uit, const void* p, std::size_t n) {
  uit.append(static_cast<const char*>(p), n);
}

// Texts: type 6 up to 255 bytes, else type 12 (Windows-1252 bytes).
inline std::string Tekst(const std::string& t) {
  std::string uit;
  if (t.size() <= 255) {
    uit += '\x06';
    // One length byte is enough here because 255 is its highest value; an empty text becomes 06
    // 00.
    uit += static_cast<char>(t.size());
  } else {
    uit += '\x0C';
    const std::uint32_t n = static_cast<std::uint32_t>(t.size());
    bytesVan(uit, &n, 4);
  }
  return uit + t;
}
// Uses the four-byte length whatever the size, so a short text can also be written as type 12,
// which Tekst does only from 256 bytes.
inline std::string LangeTekst(const std::string& t) {
  std::string uit = "\x0C";
  const std::uint32_t n = static_cast<std::uint32_t>(t.size());
  bytesVan(uit, &n, 4);
  return uit + t;
}
// Type 18: UTF-16LE code units.
inline std::string WideTekst(const std::u16string& t) {
  std::string uit = "\x12";
  // The length counts code units, not bytes: a character outside the basic plane counts as 2 and
  // takes 4 payload bytes.
  const std::uint32_t n = static_cast<std::uint32_t>(t.size());
  bytesVan(uit, &n, 4);
  for (char16_t c : t) {
    uit += static_cast<char>(c & 0xFF);
    uit += static_cast<char>(c >> 8);
  }
  return uit;
}
// Type 20: UTF-8 bytes.
inline std::string Utf8Tekst(const std::string& utf8) {
  std::string uit = "\x14";
  const std::uint32_t n = static_cast<std::uint32_t>(utf8.size());
  bytesVan(uit, &n, 4);
  return uit + utf8;
}
// Integers in the smallest type (2, 3 or 4).
inline std::string Geheel(std::int32_t v) {
  std::string uit;
  // The ranges are signed: 127 gives 02 7F, but 200 no longer fits and goes out as type 3.
  if (v >= -128 && v <= 127) {
    uit += '\x02';
    uit += static_cast<char>(static_cast<std::int8_t>(v));
  } else if (v >= -32768 && v <= 32767) {
    uit += '\x03';
    const std::int16_t w = static_cast<std::int16_t>(v);
    bytesVan(uit, &w, 2);
  } else {
    uit += '\x04';
    bytesVan(uit, &v, 4);
  }
  return uit;
}
inline std::string Geheel64(std::int64_t v) {
  std::string uit = "\x13";
  bytesVan(uit, &v, 8);
  return uit;
}
// The type byte itself is the value; no payload follows.
inline std::string Boolean(bool b) { return std::string(1, b ? '\x09' : '\x08'); }
inline std::string Datum(double dagen) {
  std::string uit = "\x11";
  bytesVan(uit, &dagen, 8);
  return uit;
}

struct Record {
  bool Vlag = false;
  std::string Titel, Subtitel, Onderwerp, Zoekvraag, PlxZoekvraag;
  std::vector<std::string> Trefwoorden;
};

struct Bestand {
  std::string Magic = "BRQ2";
  std::string Jaar = "2021";
  std::string Code = "ERF2021";
  std::string Naam = "Dravik Karvelon Erfrecht";
  std::string Extra = "";
  std::string Onderwerpvoorloop = "";
  std::int32_t Kleur = 0x00C0FFFF;
  std::vector<std::string> ProgramKeys = {"boedix"};
  std::vector<Record> Records;

  std::string Bytes() const {
    std::string b = Tekst(Magic) + Tekst(Jaar) + Datum(44197.0) + Tekst(Code) + Tekst(Naam) + Tekst(Extra) +
                    Tekst(Onderwerpvoorloop) + Tekst("") + Tekst("") + Tekst("") + Geheel(Kleur) + Geheel(0) +
                    Geheel(0) + Geheel(static_cast<std::int32_t>(ProgramKeys.size()));
    for (const auto& k : ProgramKeys) b += Tekst(k);
    // Each count is taken from its vector just before the items, so count and items agree; without
    // records the file ends after a zero.
    b += Geheel(static_cast<std::int32_t>(Records.size()));
    for (const auto& r : Records) {
      b += Boolean(r.Vlag) + Tekst(r.Titel) + Tekst(r.Subtitel) + Tekst(r.Onderwerp) + Tekst(r.Zoekvraag) +
           Tekst(r.PlxZoekvraag) + Geheel(static_cast<std::int32_t>(r.Trefwoorden.size()));
      for (const auto& t : r.Trefwoorden) b += Tekst(t);
    }
    return b;
  }
};

}  // namespace brq
