// "Intermediate floor joists": evenly spaced beams between neighbouring
// selected trusses, trimmed to the walls they bear on and marked by length.
#pragma once

#include "commands/RCommand.h"
#include "construction/RRegionFiller.h"
#include "truss/TrussAr.h"

class CKapDoc;
class CRTruss;

class CRCmdInterBeam : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdInterBeam)
public:
    // 33185: the trusses of the document's selection.
    explicit CRCmdInterBeam(UINT nId);
    CRCmdInterBeam(UINT nId, const CRTrussAr& aTrusses);

    void vDo() override;
    // Enter completes the number being typed.
    void vOnExecute() override { vDo(); }
    bool bInUse(UINT nID) override;

    // Places the joists between the given trusses with the kept count and
    // overhang; the new joists go to the front of the document's trusses.
    void vPlaceJoists(CKapDoc* pDoc);

    // Kept for the program run and offered again next time.
    static int s_nCount;
    static double s_dOverhang;

    CRTrussAr m_aTrusses;

private:
    void vStart();
};

// The joist lines of the gap between two neighbouring trusses, fitted to the
// walls of the first truss's storey.
void vGetGapJoistLines(CKapDoc* pDoc, CRTruss* pA, CRTruss* pB, int nCount, double dOverhang, CRLineArray& aLines);
// The line P-Q cut back (or run on) to the walls of the list it crosses,
// with the overhang past the outermost bearing.
CGLine FitJoistToWalls(const CObArray& aWalls, const CGPoint& P, const CGPoint& Q, double dOverhang);
// The trusses of the array of the truss's family and subtype whose plan
// length is within 0.9 of its own.
void vGetSameSizeTrusses(CRTruss* pTruss, const CObArray& aTrusses, CObArray& aResult);
