#pragma once
// A small PDF writer for the reader's fixtures: pages of plain text lines in
// Helvetica, an outline of any depth, named destinations in the catalog's
// dictionary and in its name tree, and link annotations (QPdfWriter writes
// none of these). Text lines are ASCII; outline titles are UTF-8 and written
// as UTF-16; destination names are written byte for byte.
#include <QString>
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

namespace minipdf {

// The default page size in points; the first line's baseline is 40 points below the top,
// every next one 20 points lower, 20 points from the left, 14-point type.
inline constexpr int kBreedte = 400;
inline constexpr int kHoogte = 300;

struct Item {
  Item(int niveau_, std::string titel_, int pagina_, int boven_ = 0, std::string naam_ = {})
      : niveau(niveau_), titel(std::move(titel_)), pagina(pagina_), boven(boven_), naam(std::move(naam_)) {}
  int niveau = 0;        // 0 for a top item; at most one deeper than the item before
  std::string titel;     // UTF-8
  int pagina = 0;        // 0-based
  int boven = 0;         // the destination's top, in points below the page's top
  std::string naam;      // when set, the item goes to this named destination instead
};

// A named destination: the top of its place in points below the page's top.
struct Bestemming {
  std::string naam;
  int pagina = 0;
  int boven = 0;
};

// A link annotation; its rectangle in points from the page's top left.
struct Link {
  int pagina = 0;
  int x = 0, y = 0, breedte = 0, hoogte = 0;
  std::string naarNaam;    // a go-to link to a named destination, or
  int naarPagina = -1;     // a go-to link to a page and top, or
  int naarBoven = 0;
  std::string adres;       // a web link
};

inline Link LinkNaarNaam(int pagina, int x, int y, int breedte, int hoogte, std::string naam) {
  Link l;
  l.pagina = pagina, l.x = x, l.y = y, l.breedte = breedte, l.hoogte = hoogte;
  l.naarNaam = std::move(naam);
  return l;
}
inline Link LinkNaarPlek(int pagina, int x, int y, int breedte, int hoogte, int naarPagina, int naarBoven) {
  Link l;
  l.pagina = pagina, l.x = x, l.y = y, l.breedte = breedte, l.hoogte = hoogte;
  l.naarPagina = naarPagina, l.naarBoven = naarBoven;
  return l;
}
inline Link WebLink(int pagina, int x, int y, int breedte, int hoogte, std::string adres) {
  Link l;
  l.pagina = pagina, l.x = x, l.y = y, l.breedte = breedte, l.hoogte = hoogte;
  l.adres = std::move(adres);
  return l;
}

struct Opties {
  int breedte = kBreedte;
  int hoogte = kHoogte;
  std::vector<Bestemming> dests;  // the catalog's /Dests dictionary
  std::vector<Bestemming> namen;  // the /Dests of the catalog's /Names tree
  std::vector<Link> links;
};


inline std::string Escape(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '(' || c == ')' || c == '\\') r.push_back('\\');
    r.push_back(c);
  }
  return r;
}

// A PDF name: bytes outside the printable range and delimiters as #xx.
inline std::string Naam(const std::string& s) {
  std::string r = "/";
  char buf[4];
  for (unsigned char c : s) {
    if (c < 0x21 || c > 0x7E || std::string_view("#()<>[]{}/%").find(char(c)) != std::string_view::npos) {
      std::snprintf(buf, sizeof buf, "#%02X", unsigned(c));
      r += buf;
    } else {
      r.push_back(char(c));
    }
  }
  return r;
}

inline std::string Utf16Hex(const std::string& utf8) {
  std::string r = "<FEFF";
  const QString q = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
  char buf[8];
  for (QChar c : q) {
    std::snprintf(buf, sizeof buf, "%04X", unsigned(c.unicode()));
    r += buf;
  }
  return r + ">";
}

inline std::string Maak(const std::vector<std::vector<std::string>>& paginas,
                        const std::vector<Item>& items, const Opties& opties = {}) {
  const int n = int(paginas.size());
  const int m = int(items.size());
  const int breedte = opties.breedte;
  const int hoogte = opties.hoogte;
  // Objects: 1 catalog, 2 pages, 3 font, 4 outline root, then per page the
  // page and its content, then one per outline item, then one per link.
  const int eerstePagina = 5;
  const int eersteItem = eerstePagina + 2 * n;
  const int eersteLink = eersteItem + m;
  const int totaal = eersteLink + int(opties.links.size());
  auto doel = [&](int pagina, int boven) {
    return "[" + std::to_string(eerstePagina + 2 * pagina) + " 0 R /XYZ 0 " + std::to_string(hoogte - boven) +
           " 0]";
  };
  std::vector<std::string> obj(static_cast<std::size_t>(totaal));
  std::string kids;
  for (int p = 0; p < n; ++p) kids += std::to_string(eerstePagina + 2 * p) + " 0 R ";
  obj[2] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(n) + " >>";
  obj[3] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
  for (int p = 0; p < n; ++p) {
    std::string inhoud = "BT /F1 14 Tf 20 " + std::to_string(hoogte - 40) + " Td 20 TL\n";
    for (const std::string& regel : paginas[std::size_t(p)]) inhoud += "(" + Escape(regel) + ") Tj T*\n";
    inhoud += "ET\n";
    std::string annots;
    for (std::size_t l = 0; l < opties.links.size(); ++l)
      if (opties.links[l].pagina == p) annots += std::to_string(eersteLink + int(l)) + " 0 R ";
    obj[std::size_t(eerstePagina + 2 * p)] =
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(breedte) + " " +
        std::to_string(hoogte) + "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
        std::to_string(eerstePagina + 2 * p + 1) + " 0 R" + (annots.empty() ? "" : " /Annots [" + annots + "]") +
        " >>";
    obj[std::size_t(eerstePagina + 2 * p + 1)] =
        "<< /Length " + std::to_string(inhoud.size()) + " >>\nstream\n" + inhoud + "endstream";
  }
  // The outline tree from the levels.
  std::vector<int> ouder(std::size_t(m), -1), eerste(std::size_t(m), -1), laatste(std::size_t(m), -1),
      volgende(std::size_t(m), -1), vorige(std::size_t(m), -1), aantal(std::size_t(m), 0);
  int topEerste = -1, topLaatste = -1, topAantal = 0;
  std::vector<int> stapel;  // the open item per level
  for (int i = 0; i < m; ++i) {
    const int niveau = items[std::size_t(i)].niveau;
    stapel.resize(std::size_t(niveau));
    const int o = niveau == 0 ? -1 : stapel.back();
    ouder[std::size_t(i)] = o;
    int& e = o < 0 ? topEerste : eerste[std::size_t(o)];
    int& l = o < 0 ? topLaatste : laatste[std::size_t(o)];
    if (e < 0) e = i;
    if (l >= 0) {
      volgende[std::size_t(l)] = i;
      vorige[std::size_t(i)] = l;
    }
    l = i;
    if (o < 0)
      ++topAantal;
    else
      for (int a = o; a >= 0; a = ouder[std::size_t(a)]) ++aantal[std::size_t(a)];
    stapel.push_back(i);
  }
  auto ref = [&](int i) { return std::to_string(eersteItem + i) + " 0 R"; };
  obj[1] = "<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R /PageMode /UseOutlines";
  if (!opties.dests.empty()) {
    obj[1] += " /Dests <<";
    for (const Bestemming& b : opties.dests) obj[1] += " " + Naam(b.naam) + " " + doel(b.pagina, b.boven);
    obj[1] += " >>";
  }
  if (!opties.namen.empty()) {
    // One leaf of the name tree; its keys in byte order.
    std::vector<Bestemming> namen = opties.namen;
    std::sort(namen.begin(), namen.end(), [](const Bestemming& a, const Bestemming& b) { return a.naam < b.naam; });
    obj[1] += " /Names << /Dests << /Names [";
    for (const Bestemming& b : namen) obj[1] += " (" + Escape(b.naam) + ") " + doel(b.pagina, b.boven);
    obj[1] += " ] >> >>";
  }
  obj[1] += " >>";
  obj[4] = "<< /Type /Outlines";
  if (topEerste >= 0) obj[4] += " /First " + ref(topEerste) + " /Last " + ref(topLaatste);
  obj[4] += " /Count " + std::to_string(m) + " >>";
  for (int i = 0; i < m; ++i) {
    const Item& it = items[std::size_t(i)];
    std::string s = "<< /Title " + Utf16Hex(it.titel) + " /Parent " +
                    (ouder[std::size_t(i)] < 0 ? std::string("4 0 R") : ref(ouder[std::size_t(i)])) +
                    " /Dest " + (it.naam.empty() ? doel(it.pagina, it.boven) : "(" + Escape(it.naam) + ")");
    if (vorige[std::size_t(i)] >= 0) s += " /Prev " + ref(vorige[std::size_t(i)]);
    if (volgende[std::size_t(i)] >= 0) s += " /Next " + ref(volgende[std::size_t(i)]);
    if (eerste[std::size_t(i)] >= 0)
      s += " /First " + ref(eerste[std::size_t(i)]) + " /Last " + ref(laatste[std::size_t(i)]) +
           " /Count " + std::to_string(aantal[std::size_t(i)]);
    obj[std::size_t(eersteItem + i)] = s + " >>";
  }
  (void)topAantal;
  for (std::size_t l = 0; l < opties.links.size(); ++l) {
    const Link& k = opties.links[l];
    std::string s = "<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [" + std::to_string(k.x) + " " +
                    std::to_string(hoogte - k.y - k.hoogte) + " " + std::to_string(k.x + k.breedte) + " " +
                    std::to_string(hoogte - k.y) + "]";
    if (!k.adres.empty())
      s += " /A << /S /URI /URI (" + Escape(k.adres) + ") >>";
    else if (!k.naarNaam.empty())
      s += " /A << /S /GoTo /D (" + Escape(k.naarNaam) + ") >>";
    else
      s += " /Dest " + doel(k.naarPagina, k.naarBoven);
    obj[std::size_t(eersteLink + int(l))] = s + " >>";
  }
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> plek(static_cast<std::size_t>(totaal), 0);
  for (int i = 1; i < totaal; ++i) {
    plek[std::size_t(i)] = pdf.size();
    pdf += std::to_string(i) + " 0 obj\n" + obj[std::size_t(i)] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(totaal) + "\n0000000000 65535 f \n";
  char buf[32];
  for (int i = 1; i < totaal; ++i) {
    std::snprintf(buf, sizeof buf, "%010zu 00000 n \n", plek[std::size_t(i)]);
    pdf += buf;
  }
  pdf += "trailer\n<< /Size " + std::to_string(totaal) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace minipdf
