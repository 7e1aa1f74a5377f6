// Command 33221 "Floor macro": one joist macro laid out over a floor area
// whose edge is a picked wall or two points, with a reference point on the
// floor's side and a start-of-placement point. The same generation lays out
// the joists of a cassette from its outline and macro details.
#pragma once

#include "construction/RCmdGuide.h"
#include "core/GPoint.h"

class CKapDoc;
class CRCassette;
class CRTrussAr;
class CRTrussMacroBas;
class CRWall;
class CObArray;

class CRCmdFloorMacro : public CRCmdGuide
{
public:
    explicit CRCmdFloorMacro(UINT nID = 33221);
    ~CRCmdFloorMacro() override;

    void vDo() override;
    void vOnEscape() override;
    void vOnStepBack() override;
    void vOnCalculator() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    UINT nMapMessageId(UINT nID) override;
    void vAfterDocRestored() override;
    void vOnMouseMove(UINT nKeyFlags, CPoint pt) override { CRCommand::vOnMouseMove(nKeyFlags, pt); }
    int nGetPageCount() const override { return 2; }
    int nGetDeckingPage() const override { return 2; }

    // The floor's edge from the picked wall or the two points, its ends
    // moved to the walls that meet them.
    CGLine GetEdgeLine(const CGPoint& ptRef);
    // Lays the joists out over the area and ends the command.
    void vGenerateFloorJoists(const CGPoint& ptRef, BYTE bMarker, const CGPoint& ptStart);

    CRTrussMacroBas* m_pJoistMacro = nullptr;
    int m_bFirstGeneration = 1;
    CRWall* m_pWall = nullptr;
    CGPoint m_ptEdge1;
    CGPoint m_ptEdge2;
    CGPoint m_ptRef;
    CGPoint m_ptStart;
    // The macro also marks the start of placement.
    BYTE m_bStartMarker = 1;

private:
    void vRunMacroPage();
    void vAskWall();
    void vAskFirstPoint();
    void vDeleteMacro();
};

// The first wall of the list that is not parallel to the edge, touches the
// edge's end (0 start, 1 end) and reaches to the reference point's side.
CRWall* pFindEndWall(const CObArray& aWalls, const CGLine& edge, int nEnd, const CGPoint& ptRef);
// Of the corners nearest to the point on the wall's two faces, the one
// nearer to ptMid is the inner one.
void vGetEndWallCorners(CRWall* pWall, const CGPoint& p, const CGPoint& ptMid, CGPoint& ptInner, CGPoint& ptOuter);

// The joists of the cassette, built by the joist macro from its outline
// and macro details; with bStoreUndo an undo step is recorded first.
void vGenerateCassetteJoists(CRCassette* pCassette, int bStoreUndo);
// The macro's trusses take the marks of identical project trusses when the
// project and the macro ask for it, and their design files follow.
void vFinishMacroTrusses(CKapDoc* pDoc, CRTrussMacroBas& macro, CRTrussAr& aTrusses);
// What the cassette code asks for when its joists are to be built anew.
inline void vRunFloorMacro(CRCassette* pCassette, int bStoreUndo) { vGenerateCassetteJoists(pCassette, bStoreUndo); }
