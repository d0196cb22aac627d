#pragma once
// The import file as text: its bytes decoded to UTF-8 (the text box shows
// it and the user may edit it), the text cut into numbered lines in
// Windows-1252, the separator guessed from the text and one line split into
// its fields. Plain C++: the wizards, the tests and the fuzz target share it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace csvimport {

// The largest import file read (4 MiB).
inline constexpr std::size_t kMaxBestandGrootte = 4u * 1024u * 1024u;

struct TBestandTekst {
  bool ok = false;
  std::string utf8;     // the text, when ok
  std::string melding;  // the Dutch reason of a refusal (Windows-1252)
};
// The file's bytes as text: UTF-8 when it starts with the UTF-8 byte-order
// mark (dropped) or is valid UTF-8 as it stands, else Windows-1252. A
// UTF-16 mark, a NUL byte or more than 4 MiB refuse the file with a reason
// naming it (naam, UTF-8).
TBestandTekst DecodeerBestand(std::string_view bytes, const std::string& naam);

// One non-empty line of the text.
struct TTekstRegel {
  int nummer = 0;     // line number in the text, from 1 (empty lines count)
  std::string tekst;  // Windows-1252, stripped of codes 0..32 at both ends
  std::string fout;   // not empty: the line cannot be imported as it stands
};
// The lines of a UTF-8 text (ends CR LF, LF or CR), without those that are
// empty after stripping. A character without a Windows-1252 form makes its
// line an error line (it is kept as '?').
std::vector<TTekstRegel> Regels(std::string_view utf8);

// ';', ',' or '\t' by their counts over the whole text: ties go to ';'
// before ',' before tab; a text with none of them gives ';'.
char BepaalScheidingsteken(std::string_view tekst);

struct TVelden {
  std::vector<std::string> velden;
  std::string fout;  // not empty: the line is no valid row
};
// Splits one stripped line at the separator. A field that starts with a
// double quote runs to its closing quote (a doubled quote inside is one
// quote, a separator inside is data); an unclosed quote or text after the
// closing quote is an error. Other fields are stripped of codes 0..32 at
// both ends and lose a final double quote when that is their first one.
// An empty field becomes one blank; a separator at the very end of the
// line yields no further field.
TVelden SplitsRegel(std::string_view regel, char scheidingsteken);

// Codes 0..32 removed from both ends.
std::string Strip(std::string_view tekst);

}  // namespace csvimport
