/*
 * Turns a help request into the local address of an .htm page and hands it to the desktop to open.
 * Topic, keyword and context number all end in OpenPagina, which relies on PaginaAdres to refuse a
 * page by returning an empty address. Callers get their viewer from HelpViewer(), which falls back
 * to one that does nothing.
 */
#include "ui/framework/forms/helpviewer.h"

#include <QDesktopServices>
#include <QUrl>

#include "foundation/inifiles.h"
#include "foundation/sysinfo.h"
#include "platform/qt/qtcodec.h"

namespace ZylForms {

namespace {
class GeenHelp : public IHelpViewer {
 public:
  void ToonOnderwerp(const std::string&, const std::string&) override {}
  void ToonTrefwoord(const std::string&) override {}
  void ToonContext(int) override {}
};
GeenHelp gGeenHelp;
IHelpViewer* gViewer = nullptr;

// A page name is one file name in the help folder, never a path.
bool IsPaginaNaam(const std::string& naam) {
  if (naam.empty() || naam == "." || naam == "..") return false;
  return naam.find_first_of("/\\") == std::string::npos;
}
}  // namespace

IHelpViewer& HelpViewer() { return gViewer ? *gViewer : gGeenHelp; }
// Not owned: the viewer must outlive its use here, and nullptr brings the silent one back.
void ZetHelpViewer(IHelpViewer* viewer) { gViewer = viewer; }

QUrl QtHelpViewer::PaginaAdres(const std::string& pagina, const std::string& anker) {
  if (!IsPaginaNaam(pagina)) return {};
  std::string doel;
  const std::string bestand = wtAlg32::GetHelpDir() + pagina + ".htm";
  // The address is built from doel, which this check fills in, and not from bestand.
  if (wtAlg32::BeoordeelOpenDoel(bestand, doel) != wtAlg32::OpenDoel::Bestand) return {};
  QUrl url = QUrl::fromLocalFile(QString::fromUtf8(doel.c_str()));
  if (!anker.empty()) url.setFragment(platform::qt::toQString(anker));
  return url;
}

bool QtHelpViewer::OpenPagina(const std::string& pagina, const std::string& anker) {
  const QUrl url = PaginaAdres(pagina, anker);
  return url.isValid() && !url.isEmpty() && QDesktopServices::openUrl(url);
}

void QtHelpViewer::ToonOnderwerp(const std::string& onderwerp, const std::string& anker) {
  OpenPagina(onderwerp, anker);
}

void QtHelpViewer::ToonTrefwoord(const std::string& trefwoord) { OpenPagina(trefwoord, ""); }

void QtHelpViewer::ToonContext(int context) {
  // Context 205 opens 205.htm; zero and negative numbers open nothing.
  if (context > 0) OpenPagina(std::to_string(context), "");
}

}  // namespace ZylForms
