// The project's loose timber pieces entered by hand.
#pragma once

#include "mainframe/PObBaseAr.h"

class CRSepPiece;

class CRPieceAr : public CPObBaseAr<CRSepPiece*>
{
public:
    CRPieceAr() = default;
};
