/*
 * Holds the partner flags, all false until a step sets them.
 */
#include "returndata/calc/partnerflags.h"

bool PartnerGehuwdOfGeregistreerd = false;
bool PartnerIsVerkrijger = false;
bool GemeenschapVanGoederen = false;
bool PartnerEnKinderen = false;
bool WettelijkeVerdelingVanToepassing = false;
