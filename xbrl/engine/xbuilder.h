#pragma once
// The XBRL instance builder: parameters (params.h), the message list
// (messagelist.h), units and contexts (contexts.h), the fact tree of a
// dictionary (facttree.h), the dictionary with its facts (taxdata.h), the
// holders through which a return writer fills it (holders.h), the builder
// that writes the instance as one text (builder.h) and the value formats
// (valueformats.h).
//
// All texts are Windows-1252. The text the builder writes holds only
// printable ASCII (values are cleaned and XML-escaped), so they are valid as
// the UTF-8 the declaration names.
//
// Calling order for one instance:
//   TErvenXBuilder builder; TXParams params(21); ... fill params ...
//   std::string text;
//   builder.Start(text, params);
//   builder.AddHolder(std::make_unique<MyWriter>(), "", -1);
//   builder.Build();   // text now holds the instance; builder.Messages() the findings
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "xbrl/engine/builder.h"
#include "xbrl/engine/contexts.h"
#include "xbrl/engine/dictionary.h"
#include "xbrl/engine/facttree.h"
#include "xbrl/engine/holders.h"
#include "xbrl/engine/messagelist.h"
#include "xbrl/engine/params.h"
#include "xbrl/engine/taxdata.h"
#include "xbrl/engine/valueformats.h"
