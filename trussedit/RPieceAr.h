// The project's loose timber pieces entered by hand.
#pragma once

#include "mainframe/PObBaseAr.h"

class CRSepPiece;

class CKapDoc;

class CRPieceAr : public CPObBaseAr<CRSepPiece*>
{
public:
    CRPieceAr() = default;

    // Sections "Piece_1", "Piece_2" ... for the pieces of the production set
    // (all sets for 0 or less), and their number in section "Pieces".
    void vWriteIni(CKapDoc* pDoc, LPCTSTR pszFile, int nProductionSet) const;
};
