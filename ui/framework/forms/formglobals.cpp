/*
 * Holds the one definition of each extern global in formglobals.h, with its value before start-up
 * code changes it.
 */
#include "ui/framework/forms/formglobals.h"

std::string PaginaTitel;
TVenstermaten Venstermaten;
bool ToetsSlot = false;
TZylHoofdForm* HoofdForm = nullptr;
QWidget* NavigatieBoom = nullptr;
ZylForms::ITabSet* TabSet = nullptr;
ZylForms::IInfoBar* InfoBar = nullptr;
std::string DirDitJaar;
std::string DirVorigJaar;
std::string HelpBestandsnaam;
int BestandsHelpContext = 205;
int MaxBestandsIndex = 9;
