#pragma once
// The list of warnings that the form framework keeps for the open return.
#include <memory>
#include <string>
#include <vector>

class TWaarschuwing {
 public:
  TWaarschuwing(int soort, std::string tekst, int nummer, std::string tekst2, int waarde, bool vlag,
                std::string tekst3)
      : Tekst(std::move(tekst)), Soort(soort), Nummer(nummer), Waarde(waarde), Tekst2(std::move(tekst2)),
        Tekst3(std::move(tekst3)), Vlag(vlag) {}

  std::string Tekst;  // the warning's text
  int Soort;          // the kind (severity); ranked by number
  int Nummer;         // the table-of-contents entry it belongs to; negative for none
  int Waarde;         // a second number of the place
  std::string Tekst2;
  std::string Tekst3;
  bool Vlag;
};

class TWarningList {
 public:
  TWarningList() = default;
  TWarningList(const TWarningList&) = delete;
  TWarningList& operator=(const TWarningList&) = delete;
  ~TWarningList() { MaakLeeg(); }

  // Appends a warning; a warning of kind 9 clears the list's flag.
  void AddWaarschuwing(int soort, const std::string& tekst, int nummer, const std::string& tekst2, int waarde,
                       bool vlag, const std::string& tekst3);
  // The item at a 0-based position; throws std::out_of_range outside the list.
  TWaarschuwing& GetWaarschuwing(int index);
  const TWaarschuwing& GetWaarschuwing(int index) const;
  int Count() const { return static_cast<int>(items_.size()); }
  // Frees every item, last to first, and empties the list.
  void MaakLeeg();

  bool Vlag() const { return flag_; }
  void SetVlag(bool v) { flag_ = v; }

 private:
  std::vector<std::unique_ptr<TWaarschuwing>> items_;
  bool flag_ = false;
};
