// AutoFrame: the truss areas of the whole roof found phase by phase, each
// offered its truss macros in the truss macro dialog, the chosen macros'
// trusses generated, and at the end the new trusses given their design
// files and, when the project asks for it, the marks of identical trusses.
#pragma once

#include "core/GCArray.h"

class CKapDoc;
class CRTrussAr;
class CRTrussArea;

class CRAutoFrame
{
public:
    enum { PHASE_COUNT = 8 };

    // 5 runs every area with its default macro, without waiting for the user.
    explicit CRAutoFrame(int nStartCode = 0) : m_nStartCode(nStartCode) {}
    virtual ~CRAutoFrame() = default;

    void vRun(CKapDoc* pDoc);
    // The looker pass of one phase, appending the areas it finds.
    virtual void vFindAreas(int nPhase, CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas);
    // The dialog walk over one phase's areas; the result code that ended it.
    int nRunAreas(CGCArray<CRTrussArea>& aAreas, int nPrevious);
    void vGenerateAreas(CGCArray<CRTrussArea>& aAreas, CRTrussAr* pTrusses);

    int m_nStartCode;
};

// The looker passes of the phases, each appending the areas its lookers find.
void vFindHipcornerAreas(CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas);
void vFindPolyHipAreas(CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas);
void vFindHipEndAreas(CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas);
void vFindRunAreas(CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas);
void vFindValleyAreas(CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas);
void vFindHipAreas(CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas);
void vFindCornerValleyAreas(CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas);
