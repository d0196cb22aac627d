/*
 * Turns occurrence counts above the message's limits into Dutch sentences for the user.
 * LimietMeldingen lets FindOccursExcess scan the fact tree and passes each finding to
 * LimietMelding, which asks LimietSectie for the words that go with the tuple's concept id.
 * LimietSectie tries the fixed table first, then the taxonomy's label, and ends with the bare
 * number, so an unknown id still gives a readable message. The routines share only the constant
 * table.
 */
#include "xbrl/return2021/berichtlimieten.h"

#include "platform/codec1252.h"
#include "xbrl/engine/dictionary.h"
#include "xbrl/engine/facttree.h"

namespace {

// Pairs a concept id with a plural phrase that must read well straight after a count, as in "Er
// zijn 100 hypotheken".
struct Sectie {
  unsigned id;
  const char* woorden;  // UTF-8
};

// Every tuple of the return that may occur more than once.
constexpr Sectie kSecties[] = {
    {16101, "lijfrenten"},
    {16115, "banktegoeden"},
    {16121, "voordelen uit een geschonken verkochte woning"},
    {16132, "eigenaren van één geschonken verkochte woning"},
    {16141, "bewoners van één geschonken verkochte woning"},
    {16147, "ondernemingsbedingen"},
    {16153, "verkrijgers bij één ondernemingsbeding"},
    {16160, "ondernemingen"},
    {16185, "ondernemingen met bedrijfsopvolgingsfaciliteiten"},
    {16198, "vestigingsadressen bij één onderneming met bedrijfsopvolgingsfaciliteiten"},
    {16199, "ter beschikking gestelde panden bij één onderneming met bedrijfsopvolgingsfaciliteiten"},
    {16202, "verzoekers om bedrijfsopvolgingsfaciliteiten bij één onderneming"},
    {16220, "vermogensbestanddelen met een beding"},
    {16224, "verkrijgers bij één vermogensbestanddeel met een beding"},
    {16231, "voordelen uit een geschonken verkocht vermogensbestanddeel"},
    {16241, "ontvangers van de opbrengst van één geschonken verkocht vermogensbestanddeel"},
    {16248, "eigenaren van één geschonken verkocht vermogensbestanddeel"},
    {16255, "correspondentieadressen"},
    {16256, "buitenlandse adressen bij één correspondentieadres"},
    {16262, "binnenlandse adressen bij één correspondentieadres"},
    {16269, "aangevers"},
    {16278, "schenkingen binnen 180 dagen voor het overlijden"},
    {16287, "landgoederen"},
    {16296, "verzoekers om de faciliteit natuurschoonwet bij één landgoed"},
    {16308, "tweetrapsmakingen"},
    {16315, "verwachters bij één tweetrapsmaking"},
    {16323, "onroerende zaken"},
    {16343, "schulden aan verkrijgers van een eerder overleden partner"},
    {16357, "andere schulden"},
    {16363, "schenkingen op papier"},
    {16381, "hypotheken"},
    {16392, "nog niet verdeelde erfenissen"},
    {16402, "effectenrekeningen"},
    {16408, "levens- of ongevallenverzekeringen"},
    {16420, "voordelen uit een verplichte levering van een uitgesteld vermogensbestanddeel"},
    {16424, "rechthebbenden bij één verplichte levering van een uitgesteld vermogensbestanddeel"},
    {16431, "roerende zaken"},
    {16437, "andere bezittingen"},
    {16443, "periodieke uitkeringen van een eigen BV of NV"},
    {16447, "aandeelhouders bij één periodieke uitkering van een eigen BV of NV"},
    {16457, "vorderingen"},
    {16468, "pensioenen"},
    {16482, "gelijksoortige belastingen in een ander land"},
    {16485, "testamenten"},
    {16493, "verkrijgers zonder aangifte"},
    {16501, "verkrijgers met een aangifte"},
    {16523, "inbrengen bij één verkrijger"},
    {16526, "legaten bij één verkrijger"},
    {16532, "afgezonderde particuliere vermogens"},
};

}  // namespace

// Searches the table from the top and converts the words from UTF-8 on the way out, so that
// accented text such as "één" matches the Windows-1252 of the finished message.
std::string LimietSectie(unsigned conceptId) {
  for (const Sectie& s : kSecties)
    if (s.id == conceptId) return platform::utf8ToCp1252(s.woorden);
  // A tuple without words of its own: the taxonomy's label.
  if (conceptId >= kErvenFirstConcept && conceptId <= kErvenLastConcept)
    return "onderdelen \"" + std::string(ErvenConcept(conceptId).Label) + "\"";
  // Last resort for an id outside the taxonomy's range; the range test above keeps ErvenConcept
  // from being asked about such an id.
  return "onderdelen " + std::to_string(conceptId);
}

// The sentence is fixed in the plural. Id 16381 with Count 100 and MaxOccurs 99 gives "Er zijn 100
// hypotheken; het elektronische bericht staat er ten hoogste 99 toe."
std::string LimietMelding(const TXOccursExcess& o) {
  return "Er zijn " + std::to_string(o.Count) + " " + LimietSectie(o.Id) +
         "; het elektronische bericht staat er ten hoogste " + std::to_string(o.MaxOccurs) + " toe.";
}

std::vector<std::string> LimietMeldingen(const TXTree& wortel) {
  std::vector<std::string> meldingen;
  // Keeps the order in which FindOccursExcess reports; without findings the result is an empty
  // list.
  for (const TXOccursExcess& o : FindOccursExcess(wortel)) meldingen.push_back(LimietMelding(o));
  return meldingen;
}
