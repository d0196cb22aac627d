#pragma once
// The partner-situation flags of the personal-data step. They live outside
// the stored return and are recomputed by every run of that step; the rest
// of the computation, the checks and the printed return read them.

// Partner situation "1" (married) or "2" (registered partner).
extern bool PartnerGehuwdOfGeregistreerd;
// Partner situation "1", "2" or "3": the surviving partner counts as an
// acquirer.
extern bool PartnerIsVerkrijger;
// Married or registered without a marriage settlement: a community of
// property exists.
extern bool GemeenschapVanGoederen;
// Married or registered, and there are children.
extern bool PartnerEnKinderen;
// The legal division of the estate applies.
extern bool WettelijkeVerdelingVanToepassing;

// The same flags under the names the electronic return uses.
inline bool& PartnerVlag = PartnerGehuwdOfGeregistreerd;
inline bool& PartnerVerkrijgerVlag = PartnerIsVerkrijger;
