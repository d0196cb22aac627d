/*
 * Puts real pages in the help folder and checks which topic names become a local file address with
 * the anchor as its fragment, and which are turned away.
 */
#include "ui/framework/forms/helpviewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/inifiles.h"

namespace {

TEST(HelpViewer, OnlyAnExistingPageOfTheHelpFolderIsOpenedWithItsAnchor) {
  const std::filesystem::path map = wtAlg32::GetHelpDir();
  std::filesystem::create_directories(map);
  std::ofstream(map / "Pagina.htm") << "<html></html>";
  std::ofstream(map / "Start.htm") << "#!/bin/sh\n";
  // The add option keeps the permission bits already there, so what sets this page apart from
  // Pagina.htm is its execute bit and its script line, not a lack of read access.
  std::filesystem::permissions(map / "Start.htm", std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  // Creates the target of the "../../Geheim/x" case, so that its refusal below does not simply
  // come from a missing page.
  std::filesystem::create_directories(map.parent_path().parent_path() / "Geheim");
  std::ofstream(map.parent_path().parent_path() / "Geheim" / "x.htm") << "x";

  const QUrl metAnker = ZylForms::QtHelpViewer::PaginaAdres("Pagina", "anker");
  EXPECT_EQ(metAnker.fragment(), "anker");
  EXPECT_TRUE(metAnker.isLocalFile());
  EXPECT_EQ(std::filesystem::path(metAnker.toLocalFile().toStdString()), map / "Pagina.htm");
  EXPECT_FALSE(ZylForms::QtHelpViewer::PaginaAdres("Pagina", "").hasFragment());

  struct Geval {
    const char* waarom;
    const char* pagina;
  };
  const Geval geweigerd[] = {
      {"no such page", "Elders"},
      {"an executable file", "Start"},
      {"a path out of the help folder", "../../Geheim/x"},
      {"an empty topic", ""},
  };
  for (const Geval& g : geweigerd) {
    SCOPED_TRACE(g.waarom);
    EXPECT_TRUE(ZylForms::QtHelpViewer::PaginaAdres(g.pagina, "a").isEmpty());
    EXPECT_FALSE(ZylForms::QtHelpViewer::OpenPagina(g.pagina, "a"));
  }
}

}  // namespace
