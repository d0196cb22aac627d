#pragma once
// The reference-work link component's plain part: its settings, the
// program's key and the installed titles with how each can be opened on
// this computer. Loaded once (LoadTitles) when the component is made;
// nothing reloads it while the program runs.
//
// Where things are found:
//   - link files "*.brq" (any case) in the program folder;
//   - the registry stand-in (foundation/registry.h):
//       HKEY_CURRENT_USER\Software\Morvane\NfoPath\<"NET_" + code | code>,
//         default value = the title's installed folder (a newer "<code>.brq"
//         there replaces the link file; "<code>.sdw" is the infobase);
//       HKEY_LOCAL_MACHINE\SOFTWARE\Morvane\Plx\<first digits of the code>,
//         "InstallDir" (holds the viewer "Plx") and "ContentDir" (holds
//         "<code>.efa");
//   - the document register (documentregister.h) for local PDF documents.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/paths.h"
#include "foundation/registry.h"
#include "ui/screens/reference/core/documentregister.h"
#include "ui/screens/reference/core/linkfile.h"

using TBRQTitels = std::vector<std::unique_ptr<TBRQInfo>>;

class TKarvelonTitels {
 public:
  static constexpr const char* kStandaardServerPath = "Z:\\Karvelon link server";
  static constexpr const char* kStandaardXMLInhoudName = "inhoud7.xml";
  static constexpr const char* kNfoPad = "\\Software\\Morvane\\NfoPath";

  // Where the titles come from; empty members take the program's own
  // places (program folder of ZylSHFolder::ProgrammaBestand, Register.ini,
  // the shared "Morvane.ini").
  struct TBronnen {
    PadUtf8 ProgrammaBestand;
    PadUtf8 Register;
    PadUtf8 DocumentRegister;
  };

  TKarvelonTitels();
  explicit TKarvelonTitels(TBronnen bronnen);

  // ---- Settings (the component's properties) ----
  std::uint16_t MaxLength = 0;
  bool OfferColor = true;
  bool CanShowAll = true;
  bool ShowName = true;
  bool OfferPlx = true;
  bool OfferKwintor = true;
  const std::string& ServerPath() const { return serverPath_; }
  // An empty text restores the default.
  void SetServerPath(const std::string& pad);
  const std::string& XMLInhoudName() const { return xmlInhoudName_; }
  void SetXMLInhoudName(const std::string& naam);

  // The program file's name without extension, cut before its first run
  // of digits, in lower case ("Boedix2021.exe" -> "boedix").
  static std::string MaakProgramKey(const PadUtf8& programmaBestand);
  const std::string& ProgramKey() const { return programKey_; }

  // The titles in the order of their keys (link-file name without
  // extension, lower case, trimmed).
  const TBRQTitels& Titels() const { return titels_; }
  // The keys, in the order of Titels().
  const std::vector<std::string>& Sleutels() const { return sleutels_; }
  TBRQInfo* Titel(const std::string& sleutel) const;
  const TDocumentRegister& Documenten() const { return documenten_; }
  const wtRegister::TRegistry& Register() const { return register_; }

  // LoadLinkFiles, FindNewerLinkFiles, FindInfobases.
  void LoadTitles();
  void LoadLinkFiles();
  void FindNewerLinkFiles();
  void FindInfobases();
  // Marks the first title (in list order) whose code has a local document
  // (PdfAanwezig); true when there is one.
  bool PdfAvailable();

  // The title's installed folder from the infobase registry ('' when not
  // registered).
  PadUtf8 TitelMap(const TBRQInfo& titel) const;

 private:
  bool nfoSleutelsAanwezig() const;
  TBronnen bronnen_;
  wtRegister::TRegistry register_;
  TDocumentRegister documenten_;
  std::string programKey_;
  std::string serverPath_ = kStandaardServerPath;
  std::string xmlInhoudName_ = kStandaardXMLInhoudName;
  TBRQTitels titels_;
  std::vector<std::string> sleutels_;
};
