// The project's cassettes, in order: their group marks store indexes into
// the list. The document owns the cassettes of its own list.
#pragma once

#include "mainframe/PObBaseAr.h"

class CRCassette;

class CRCassetteAr : public CPObBaseAr<CRCassette*>
{
public:
    CRCassetteAr() = default;
};
