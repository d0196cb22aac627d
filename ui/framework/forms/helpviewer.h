#pragma once
// The program's help: pages of the help folder opened in the browser. The
// forms ask by topic and anchor, by keyword or by help-context number; the
// Qt viewer is installed at start-up, tests install a recording fake.
#include <QUrl>
#include <string>

namespace ZylForms {

class IHelpViewer {
 public:
  virtual ~IHelpViewer() = default;
  virtual void ToonOnderwerp(const std::string& onderwerp, const std::string& anker) = 0;
  virtual void ToonTrefwoord(const std::string& trefwoord) = 0;
  virtual void ToonContext(int context) = 0;
};
// Without one installed, no help is shown.
IHelpViewer& HelpViewer();
void ZetHelpViewer(IHelpViewer* viewer);

// Opens <help folder>/<topic>.htm#<anchor>, <keyword>.htm or <context>.htm
// through the checked opener: only an existing, not executable page.
class QtHelpViewer : public IHelpViewer {
 public:
  void ToonOnderwerp(const std::string& onderwerp, const std::string& anker) override;
  void ToonTrefwoord(const std::string& trefwoord) override;
  void ToonContext(int context) override;
  // False when the page is refused or the desktop cannot open it.
  static bool OpenPagina(const std::string& pagina, const std::string& anker);
  // The address of a page of the help folder with its anchor; empty when
  // the name is no single file name or the page is no existing, not
  // executable file.
  static QUrl PaginaAdres(const std::string& pagina, const std::string& anker);
};

}  // namespace ZylForms
