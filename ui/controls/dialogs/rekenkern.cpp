/*
 * Runs a pocket calculator as a state machine over two operand texts. index_ tells which operand
 * is being typed, bewerking_ which operator is pending, and nieuwGetal_ that the next digit starts
 * afresh. Toets hands each key to its method; an operator or '=' goes through BerekenLopend, which
 * decides whether to compute now or to defer, and Bereken leaves the result in op_[0]. Toon then
 * derives scherm_ from the current operand. An error in fout_ replaces the shown text until it is
 * cleared, for example by the next digit.
 */
#include "ui/controls/dialogs/rekenkern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace KolSGrid {

namespace {

// The largest signed 32-bit value; it bounds results in both directions. The display is stricter
// still, see SchermTekst.
constexpr long double kGrens = 2147483647.0L;

bool IsOperatorTeken(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

bool LeesGeheel(const std::string& s, std::int32_t& v) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, v);
  return ec == std::errc() && p == e;
}

// The character test keeps out forms that strtold would accept, such as "inf", "1e5" or leading
// spaces. The end pointer then refuses texts like "1-2", where only a part was read. The numeric
// locale must use '.' as its decimal point.
bool LeesDecimaal(const std::string& s, long double& v) {
  if (s.empty()) return false;
  std::string t = s;
  std::replace(t.begin(), t.end(), ',', '.');
  for (char c : t)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return false;
  char* eind = nullptr;
  v = std::strtold(t.c_str(), &eind);
  return eind && *eind == '\0' && std::isfinite(v);
}

// The value with 30 decimals and ',' as separator. The value is first
// rounded to 18 significant digits, so that 220,371 / 2,20371 shows 100
// and not 99,99999999.
std::string Decimaal30(long double r) {
  // For 100 exp10 is 2, so 15 decimals are printed, 18 digits in all, and 15 zeros fill up to 30
  // decimals. Callers check kGrens first, which keeps the text well within buf.
  const int exp10 = r == 0.0L ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(r))));
  const int decimalen = std::clamp(17 - exp10, 0, 30);
  char buf[160];
  std::snprintf(buf, sizeof buf, "%.*Lf", decimalen, r);
  std::string s = buf;
  if (decimalen == 0) s += '.';
  s.append(static_cast<std::size_t>(30 - decimalen), '0');
  std::replace(s.begin(), s.end(), '.', ',');
  // A negative value too small for 30 decimals prints as "-0,000..."; the sign is dropped so that
  // it reads as zero.
  if (s.rfind("-0,", 0) == 0 && s.find_first_not_of("0,", 1) == std::string::npos) s.erase(0, 1);
  return s;
}

std::string FoutTekst(TRekenKern::Fout f) {
  switch (f) {
    case TRekenKern::fOnbekend: return "Fout onbekend";
    case TRekenKern::fTeGroot: return "Getal te groot";
    case TRekenKern::fDelingDoorNul: return "Deling door nul";
    default: return {};
  }
}

}  // namespace

std::string TRekenKern::KoersTekst() {
  std::string s = std::to_string(KoersGetal);
  while (s.size() < 6) s.insert(0, 1, '0');
  s.insert(s.size() - 5, 1, ',');
  while (s.size() > 1 && s[0] == '0' && s[1] != ',') s.erase(0, 1);
  return s;
}

bool TRekenKern::Toets(char c) {
  // Only Operator sets this again, when the key makes it compute a pending operation. For '=' and
  // rounding it stays 0, which tells BerekenLopend to finish deferred work too.
  toegepast_ = 0;
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  switch (c) {
    case 'E': Koers('/'); return true;
    case 'F': case 'G': Koers('*'); return true;
    case ',': case '.': return Cijfer(c);
    case '+': case '-': case '*': Operator(c); return true;
    case 'X': Operator('*'); return true;
    case '/': case ':': case '\\': Operator('/'); return true;
    case '=': Gelijk(); return true;
    case '%': Procent(); return true;
    case 8: case 'B': Terug(); return true;
    case 'D': WisInvoer(); return true;
    case 'C': WisAlles(); return true;
    case 'M': Teken(); return true;
    case 'H': case 'L': Afronden(c); return true;
    default: break;
  }
  if (c >= '0' && c <= '9') {
    const std::string voor = op_[index_];
    const bool wasNieuw = nieuwGetal_ || fout_ != fGeen;
    if (!wasNieuw) {
      const bool neg = !voor.empty() && voor[0] == '-';
      // A number being typed holds at most nine characters before a further digit is refused, the
      // comma included and a leading '-' not: "1234567,8" takes no more digits.
      if (voor.size() >= 10 || (voor.size() == 9 && !neg)) return false;
    }
    return Cijfer(c);
  }
  return false;
}

bool TRekenKern::Cijfer(char c) {
  if (c == '.') c = ',';
  if (nieuwGetal_ || fout_ != fGeen) {
    // After a result or an error a digit starts a whole new calculation. WisAlles sets nieuwGetal_
    // itself, so it must be reset afterwards or each digit would wipe the one before.
    WisAlles();
    nieuwGetal_ = false;
  }
  std::string& s = Huidig();
  if (c == ',') {
    if (s.find(',') != std::string::npos) return false;
    if (s.empty() || s == "-") s += '0';
    s += ',';
  } else if (s == "0") {
    s = std::string(1, c);
  } else if (s == "-0") {
    s = std::string("-") + c;
  } else {
    s += c;
  }
  Toon(false);
  return true;
}

void TRekenKern::Terug() {
  std::string& s = Huidig();
  if (s.size() > 10) s.resize(10);
  // A computed operand carries 30 decimals, so its zeros go first: 0,25 is held as "0,2500..." and
  // becomes "0,2". In a number still being typed the zeros were entered by the user and count as
  // characters.
  if (nieuwGetal_ && s.find(',') != std::string::npos)
    while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty()) s.pop_back();
  if (s.empty() || s == "-") s = "0";
  Toon(false);
}

void TRekenKern::Teken() {
  std::string& s = Huidig();
  if (!s.empty() && s[0] == '-')
    s.erase(0, 1);
  else
    s.insert(0, 1, '-');
  Toon(false);
}

void TRekenKern::Operator(char op) {
  toegepast_ = 0;
  nieuwGetal_ = false;
  if (index_ == 0) op_[1] = "0";
  gedrukt_ = op;
  // A second operand of "0" counts as not typed yet, so + followed by * only replaces the
  // operator. Otherwise the pending operation is computed first and its result becomes the first
  // operand.
  if (index_ == 1 && op_[1] != "0") {
    toegepast_ = op;
    BerekenLopend();
    op_[1] = "0";
  }
  bewerking_ = op;
  index_ = 1;
}

void TRekenKern::Procent() {
  if (index_ != 1 || op_[1] == "0") return;
  long double a = 0, b = 0;
  if (!LeesDecimaal(op_[0], a) || !LeesDecimaal(op_[1], b)) {
    fout_ = fOnbekend;
  } else {
    long double r = 0;
    // With 200 and 10 the keys + - * give 220, 180 and 20; 50 / 200 gives 25. The zero test is
    // still needed after the "0" check above, because "0,0" also reads as zero.
    switch (bewerking_) {
      case '+': r = a + a * b / 100.0L; break;
      case '-': r = a - a * b / 100.0L; break;
      case '*': r = a * b / 100.0L; break;
      case '/':
        if (b == 0.0L) {
          fout_ = fDelingDoorNul;
          break;
        }
        r = a / b * 100.0L;
        break;
      default: return;
    }
    if (fout_ == fGeen) {
      if (std::fabs(r) > kGrens)
        fout_ = fTeGroot;
      else
        op_[0] = Decimaal30(r);
    }
  }
  uitgesteld_ = false;
  index_ = 0;
  bewerking_ = '=';
  gedrukt_ = 0;
  nieuwGetal_ = true;
  Toon(true);
}

// Once bewerking_ is '=' Bereken has nothing to compute, so a second '=' does not repeat the
// operation.
void TRekenKern::Gelijk() {
  BerekenLopend();
  bewerking_ = '=';
  nieuwGetal_ = true;
  gedrukt_ = 0;
}

bool TRekenKern::OperatorWacht() const { return index_ == 1 && IsOperatorTeken(bewerking_); }

void TRekenKern::Afronden(char hl) {
  if (OperatorWacht()) BerekenLopend();
  if (fout_ == fGeen) {
    bewerking_ = hl;
    Bereken();
  }
  nieuwGetal_ = true;
  gedrukt_ = 0;
}

void TRekenKern::Koers(char op) {
  Operator(op);
  op_[1] = KoersTekst();
  // Operator may have left its own key here, and BerekenLopend would then stop at an intermediate
  // result instead of finishing. Example: 10 with 'F' gives 10 * 2,20371 = 22,0371.
  toegepast_ = 0;
  BerekenLopend();
  nieuwGetal_ = true;
  gedrukt_ = 0;
}

// In scientific mode 2 + 3 * 4 = runs as follows: at '*' the 2, the 3 and '+' go to stapel_ and
// nothing is computed. At '=' the 3 returns as first operand, 3 * 4 gives 12, and then 2 + 12
// gives 14. Had another '*' followed, 12 would have replaced the 3 on the stack and the addition
// would have kept waiting. Simple mode computes at once and gives 20.
void TRekenKern::BerekenLopend() {
  if (!wetenschappelijk_) {
    Bereken();
    return;
  }
  const bool keerDeel = toegepast_ == '*' || toegepast_ == '/';
  if (!uitgesteld_) {
    if ((bewerking_ == '+' || bewerking_ == '-') && keerDeel) {
      stapel_ = {op_[0], op_[1], bewerking_};
      uitgesteld_ = true;
      op_[1] = "0";
      return;
    }
    Bereken();
    return;
  }
  op_[0] = stapel_.tweede;
  Bereken();
  if (fout_ != fGeen) {
    uitgesteld_ = false;
    return;
  }
  if (keerDeel) {
    stapel_.tweede = op_[0];
    return;
  }
  op_[1] = op_[0];
  op_[0] = stapel_.eerste;
  bewerking_ = stapel_.bewerking;
  uitgesteld_ = false;
  Bereken();
}

void TRekenKern::Bereken() {
  const std::string& a = op_[0];
  const std::string& b = op_[1];
  if (IsOperatorTeken(bewerking_)) {
    // Whole numbers stay whole: 6 / 2 gives "3" without a comma. 7 / 2 leaves a remainder, so
    // geheel is cleared and the decimal branch below gives 3,5. a and b refer to op_ itself, so
    // op_[0] is written only after both were read.
    bool geheel = a.find(',') == std::string::npos && b.find(',') == std::string::npos;
    if (geheel) {
      std::int32_t x = 0, y = 0;
      if (!LeesGeheel(a, x) || !LeesGeheel(b, y)) {
        fout_ = fOnbekend;
      } else if (bewerking_ == '/' && y == 0) {
        fout_ = fDelingDoorNul;
      } else if (bewerking_ == '/' && x % y != 0) {
        geheel = false;
      } else {
        long double r = 0;
        switch (bewerking_) {
          case '+': r = static_cast<long double>(x) + y; break;
          case '-': r = static_cast<long double>(x) - y; break;
          case '*': r = static_cast<long double>(x) * y; break;
          default: r = static_cast<long double>(x / y); break;
        }
        if (std::fabs(r) > kGrens)
          fout_ = fTeGroot;
        else
          op_[0] = std::to_string(static_cast<long long>(r));
      }
    }
    if (!geheel && fout_ == fGeen) {
      long double x = 0, y = 0;
      if (!LeesDecimaal(a, x) || !LeesDecimaal(b, y)) {
        fout_ = fOnbekend;
      } else if (bewerking_ == '/' && y == 0.0L) {
        fout_ = fDelingDoorNul;
      } else {
        long double r = 0;
        switch (bewerking_) {
          case '+': r = x + y; break;
          case '-': r = x - y; break;
          case '*': r = x * y; break;
          default: r = x / y; break;
        }
        if (std::fabs(r) > kGrens)
          fout_ = fTeGroot;
        else
          op_[0] = Decimaal30(r);
      }
    }
  } else if ((bewerking_ == 'H' || bewerking_ == 'L') && a.find(',') != std::string::npos) {
    long double x = 0;
    if (!LeesDecimaal(a, x)) {
      fout_ = fOnbekend;
    } else {
      // Negative values mirror the positive rule: up goes towards zero,
      // down away from it.
      long double r = 0;
      // Adding 0.9999 ignores tiny fractions: 2,1 goes up to 3, but 2,00005 stays 2.
      if (bewerking_ == 'H')
        r = x >= 0 ? std::trunc(x + 0.9999L) : std::trunc(x);
      else
        r = x >= 0 ? std::trunc(x) : std::trunc(x - 0.9999L);
      if (std::fabs(r) > kGrens)
        fout_ = fTeGroot;
      else
        op_[0] = std::to_string(static_cast<long long>(r));
    }
  }
  index_ = 0;
  Toon(true);
}

void TRekenKern::Toon(bool naBerekening) { scherm_ = SchermTekst(op_[index_], naBerekening); }

std::string TRekenKern::SchermTekst(const std::string& s, bool naBerekening) {
  if (fout_ != fGeen) return FoutTekst(fout_);
  const bool neg = !s.empty() && s[0] == '-';
  std::string romp = neg ? s.substr(1) : s;
  const std::size_t komma = romp.find(',');
  // At most nine digits may stand before the comma. 40000 * 40000 stays under kGrens but has ten
  // digits, so it becomes an error here; showing a text can therefore change fout_.
  if ((komma != std::string::npos && komma >= 10) || (komma == std::string::npos && romp.size() > 9)) {
    fout_ = fTeGroot;
    return FoutTekst(fout_);
  }
  if (romp.size() > 10) romp.resize(10);
  // The comma lies within the first ten characters, so it survived the cut and only decimals can
  // lose zeros. The cut does not round: 2 / 3 shows 0,66666666 while op_[0] keeps more digits.
  if (naBerekening && komma != std::string::npos) {
    while (!romp.empty() && romp.back() == '0') romp.pop_back();
    if (!romp.empty() && romp.back() == ',') romp.pop_back();
    if (romp.empty()) romp = "0";
  }
  if (romp == "0" && naBerekening) return "0";
  return (neg ? "-" : "") + romp;
}

void TRekenKern::WisAlles() {
  uitgesteld_ = false;
  stapel_ = {};
  gedrukt_ = 0;
  fout_ = fGeen;
  nieuwGetal_ = true;
  bewerking_ = '+';
  op_[0] = "0";
  op_[1] = "0";
  index_ = 0;
  toegepast_ = 0;
  scherm_ = "0";
}

void TRekenKern::WisInvoer() {
  if (index_ == 1) {
    op_[1] = "0";
    scherm_ = SchermTekst(op_[0], false);
  } else {
    op_[0] = "0";
    Toon(false);
  }
}

// Clearing also drops a deferred operation, which simple mode would not finish.
void TRekenKern::ZetWetenschappelijk(bool w) {
  wetenschappelijk_ = w;
  WisAlles();
}

void TRekenKern::Start(char toets, const std::string& tekst) {
  if (toets == 0) return;
  index_ = 0;
  std::string t = tekst;
  const auto b = t.find_first_not_of(' ');
  t = b == std::string::npos ? std::string() : t.substr(b, t.find_last_not_of(' ') - b + 1);
  if (t.empty() || t == "-") t = "0";
  op_[0] = t;
  fout_ = fGeen;
  Toon(false);
  char op = toets;
  if (op == 'X' || op == 'x') op = '*';
  if (op == ':' || op == '\\') op = '/';
  if (IsOperatorTeken(op)) Operator(op);
}

void TRekenKern::GeheugenWissen() { geheugen_.clear(); }

void TRekenKern::GeheugenBewaren() {
  if (fout_ == fGeen && scherm_ != "0")
    geheugen_ = scherm_;
  else
    geheugen_.clear();
}

void TRekenKern::GeheugenLezen() {
  if (geheugen_.empty()) return;
  if (fout_ != fGeen) WisAlles();
  Huidig() = geheugen_;
  nieuwGetal_ = true;
  Toon(false);
}

void TRekenKern::GeheugenPlus() {
  if (fout_ != fGeen || scherm_ == "0") return;
  const std::string o0 = op_[0], o1 = op_[1], scherm = scherm_;
  const int index = index_;
  const char bewerking = bewerking_;
  // The sum borrows the operands and Bereken, so the whole calculation is saved before and put
  // back after. With 5 in memory and 2,5 shown, memory becomes "7,5"; when the sum fails, memory
  // keeps its value and the error is cleared.
  op_[0] = geheugen_.empty() ? "0" : geheugen_;
  op_[1] = scherm_;
  bewerking_ = '+';
  Bereken();
  if (fout_ == fGeen) geheugen_ = scherm_;
  fout_ = fGeen;
  op_[0] = o0;
  op_[1] = o1;
  index_ = index;
  bewerking_ = bewerking;
  scherm_ = scherm;
  nieuwGetal_ = true;
}

bool TRekenKern::GeefResultaat(std::string& resultaat) {
  // This call does not come through Toets, so an operator key pressed last may still be noted here
  // and would leave a deferred operation unfinished. What is handed over is the shown text, so 1 /
  // 3 gives "0,33333333".
  toegepast_ = 0;
  if (OperatorWacht()) BerekenLopend();
  nieuwGetal_ = true;
  gedrukt_ = 0;
  if (fout_ != fGeen) return false;
  resultaat = scherm_;
  return true;
}

}  // namespace KolSGrid
