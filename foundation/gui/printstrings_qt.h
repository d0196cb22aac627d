#pragma once
// The printer side of StrTypes::PrintStrings: a plain text device on the
// default printer, drawn with QPrinter.
#include <memory>
#include <string>

#include "foundation/strtypes.h"

class QPainter;
class QPrinter;

namespace StrTypes {

class QtTekstPrinter : public TekstPrinter {
 public:
  // With an output file (UTF-8 path) the text goes into that PDF file
  // instead of to the default printer.
  explicit QtTekstPrinter(std::string uitvoerBestand = {});
  ~QtTekstPrinter() override;

  void Open(const std::string& fontNaam, int punten) override;
  void Regel(const std::string& regel) override;
  void NieuwePagina() override;
  void Sluit() override;
  void Afbreken() noexcept override;

  // Pages started so far in the current job.
  int Paginas() const { return paginas_; }

 private:
  void Opruimen() noexcept;

  std::string uitvoerBestand_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  int regelHoogte_ = 0;
  int y_ = 0;
  int paginas_ = 0;
};

// Installs one program-wide QtTekstPrinter for StrTypes::PrintStrings.
void InstalleerQtTekstPrinter();

}  // namespace StrTypes
