#pragma once
// The settings files for code that may run with or without the main
// window: the office-wide network file and its check.
#include <memory>
#include <string>

class TIniFile;

namespace ZylForms {

// With a main window that holds a network settings object: that object,
// reopened first when the network file's name has changed since. Otherwise
// a new plain settings object on the present network file name (owned by
// the handle).
std::shared_ptr<TIniFile> OpenNetwerkIni();
// Releases the handle; the main window's object stays open.
void SluitNetwerkIni(std::shared_ptr<TIniFile>& ini);

// Whether the network file of that name exists and may be written: the
// main window's answer when its network object is on that file, else the
// file and its write test. A failure is reported, naming the file, and the
// outputs keep what was set.
void ControleerMorvaneNetWerkINI(const std::string& naam, bool& bestaat, bool& schrijfbaar);

}  // namespace ZylForms
