#pragma once
// A window whose state is not all in standard controls (the calculator's
// figure, the editor's documents, a dialog's record of what it read) says
// itself whether it holds a change; the forms ask it through
// ZylForms::HoudtWijziging (ui/framework/forms/vensterwijziging.h).
namespace ZylForms {

class IVensterWijziging {
 public:
  virtual ~IVensterWijziging() = default;
  // What the window shows differs from what it showed when it opened, or
  // from what it last kept (a document saved, a file written).
  virtual bool WijktAfVanGeopend() const = 0;
};

}  // namespace ZylForms
