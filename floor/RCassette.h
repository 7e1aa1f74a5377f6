// A cassette: a prefabricated floor or roof panel of members and braces,
// known on drawings and lists by its mark.
#pragma once

#include "drawing/RPolygon.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"
#include "truss/TrussAr.h"

#include <vector>

class CCassettePaperSpace;
class CKapDoc;
class CRBrace;
class CRDeckingBoundary;
class CRDeckingComponent;
class CRMLine;
class CRRenderer;
class CRSelAr;
struct GUID;

class CRCassette : public CRPolygon
{
    DECLARE_SERIAL(CRCassette)
public:
    // Every cassette starts with one empty paper space.
    CRCassette();
    // The members are appended and the braces added as vAddBraces adds them
    // in the active project.
    CRCassette(const CGPointArray& aOutline, const CObArray& aMembers, const CObArray& aBraces);
    // Members and braces are the same objects; the decking link is not
    // copied, nor the paper spaces: the copy has one empty paper space.
    CRCassette(const CRCassette& src);
    // Everything, the decking link and deep copies of the paper spaces too.
    CRCassette& operator=(const CRCassette& src);
    ~CRCassette() override;

    void Serialize(CArchive& ar) override;
    // 1: outline, members, braces, oversail, mark and symbol; 2: the macro
    // details; any other: everything, the decking link included.
    void vCopyPart(int nPart, const CRCassette& src);
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vRemove(CKapDoc* pDoc) override;
    // Takes its members and braces out of the project's other cassettes;
    // a cassette left with neither leaves the list.
    void vAdd(CKapDoc* pDoc) override;
    // Mirrored and kept counter-clockwise.
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    // The outline stretched as a polygon stretches; the decking area goes
    // with it, and the joists are built anew for the new outline.
    void vStretch(double dAngle, double dDist) override;
    // The cassette sheet on the selected cassettes, or on this one; with
    // changed macro details their joists are built again.
    int bEditProperties(CRSelAr* pSelection) override;
    // A brace belongs when its line crosses the outline; anything else by
    // its own test of lying within it.
    bool bContains(CObject* pObject);
    // The decking area takes the outline with oversail and lays itself again.
    void vUpdateDeckingOutline();
    double dGetDeckingWeight() const;
    // Kilograms: members, braces, the chipboard and, when active, the
    // plasterboard over the cassette's area.
    double dGetWeight() const;
    // The line from outline point 0 to 1 and the point farthest from it.
    bool bGetOutlineFrame(CGPoint& ptStart, CGPoint& ptEnd, CGPoint& ptThird) const;
    // Nothing without a document or its type catalogue.
    void vSetNextMark(CKapDoc* pDoc);
    // The name lists and the truss list show the cassette by.
    CString strGetName() const { return m_csMark; }

    // The decking area laid on the cassette. A different area linked before
    // is deleted from the active project.
    void vSetDecking(CRDeckingBoundary* pBoundary);
    CRDeckingBoundary* pGetDecking() const { return m_pDecking; }
    CRDeckingBoundary* pGetDeckingBoundary() const { return m_pDecking; }
    bool bHasDecking(const CRDeckingBoundary* pBoundary) const;
    // The sheet belongs to the cassette's decking area.
    bool bHasDeckingOf(const CRDeckingComponent* pComponent) const;
    // The area left the project: the link goes when it was this one.
    void vOnDeckingRemoved(const CRDeckingBoundary* pBoundary);

    // Members: a truss or brace is in at most one cassette of a project.
    // Objects new to the list leave their other cassette; the outline then
    // follows the members unless the macro details fix it.
    void vAddObjects(const CObArray& aObjects);
    // Braces new to the list leave their other cassette; strongbacks get
    // cassette bridging at both sides.
    void vAddBraces(CKapDoc* pDoc, const CObArray& aBraces);
    // Side 0 is the brace's entry seen from its start, side 1 from its end:
    // the strongback is cut across the edge and the gap bridged beside it.
    void vAddCassetteBridging(CKapDoc* pDoc, CRBrace* pBrace, int nSide);
    void vRemoveMember(CObject* pObject);
    bool bRemoveLinked(CObject* pObject);
    bool bHasMember(const CObject* pTruss) const;
    void vUpdateOutline();

    // Details 1, dimensions and insets 0, the flag off.
    void vResetMacroDetails();
    // One 0 per stored outline point.
    void vResetOversail();
    // False unless exactly four values are held; else they are appended.
    bool bGetOversail(CArray<double, double>& aValues) const;
    // Null entries are left alone; a value is taken when it differs by
    // more than 0.1. True when any was taken.
    bool bSetOversail(const CArray<double*, double*>& aValues);

    // The outline with oversail, which is drawn, measured and printed.
    void vGetOutline(CGPointArray& aResult) const;
    // At the members' top level.
    void vGetOutline3D(CGPointArray& aResult) const;
    // Degrees: the most common direction of the metal-web joists, folded;
    // without members the direction from the second outline point to the first.
    double dGetJoistAngle() const;
    bool bHasJoists() const;
    // Some member is a rim board along the joists.
    bool bHasRimBoard() const;
    // Along and across: the sides of a rectangular outline, else the extents
    // of the outline.
    void vGetSize(double& dLength, double& dWidth) const;
    double dGetAngle() override;
    void vUpdateExtents(CRExtent& extent) override;
    CGRect& GetBoundRect(CGRect& rcResult) override;
    void GetLabelPnt(CGPoint& ptResult) override;

    int nGetColorClass() override { return 34; }
    // The first point of the 3D outline near the point in plan; null for none.
    CRID* pGetID(const CGPoint& p) override;

    // Paper spaces: owned, sheet 0 first.
    CCassettePaperSpace* pAddPaperSpace();
    void vDeletePaperSpaces();
    void vInvalidatePaperSpaces();
    // After a set of objects was copied: members and braces at index i of the
    // old array become the object at index i of the new one; the others go.
    void vUpdateRefs(CObArray& aOld, CObArray& aNew) override;

    // Dimension lines by the application's switches, or with a paper space
    // by the view settings of its panel (kind 1 decking, 2 cassette).
    void vAddDimensions(CObArray& aOut, int nPanelKind, const GUID& guidPanel, CCassettePaperSpace* pPaperSpace);
    void vAddDeckingJointDimensions(CObArray& aOut);
    // The line takes the points, or destroys them when there are fewer than two.
    CRMLine* pNewChainDimension(CObArray& aPoints, const CGLine& side, const CGPoint& ptLabel, double dDistance,
                                int nType);
    CRMLine* pNewSideDimension(const CGLine& side, const CGPoint& ptLabel, double dDistance);
    // What the cassette and its members draw, 150 larger all round.
    void GetDrawingExtents(CGRect& rcResult);

    // Mode 0 follows the window's display flag, 1 always, 2 never.
    bool bShowsSymbol(bool bFrameShowsSymbols) const;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    void vDrawSymbol(CDC* pDC, CRDrawContext* pContext);
    // Translucent, at the members' top level; its record in the 3D text export.
    void vDraw3D(CRRenderer* pRenderer, int nMode);

    CArray<double, double> m_arOversail;
    CString m_csMark = "TKC1";
    CRTrussAr m_arMembers;
    CRObAr m_arBraces;
    CRDeckingBoundary* m_pDecking = nullptr;
    int m_nSymbolMode = 0;
    int m_nSymbolSize = 100;
    COLORREF m_crSymbolColor = 0;
    bool m_bMacroDetails = false;
    double m_dDimA = 0.0;
    double m_dDimB = 0.0;
    double m_dDimZ = 0.0;
    double m_dDimBO = 0.0;
    int m_nEndDetail1 = 1;
    int m_nEndDetail2 = 1;
    int m_nSideDetail3 = 1;
    double m_dSideInset3 = 0.0;
    int m_nSideDetail4 = 1;
    double m_dSideInset4 = 0.0;
    std::vector<CCassettePaperSpace*> m_arPaperSpaces;

private:
    void vSerializeBody(CArchive& ar, CKapDoc* pDoc, int v);
    void vReadOldLayout(CArchive& ar, CKapDoc* pDoc, int v);
};

// The member links as indexes into the project's combined truss array and,
// from format 413, the brace links into its brace array; -1 for one not
// found when storing, and indexes outside the arrays are skipped on reading.
void vSerializeCassetteLinks(CArchive& ar, CRTrussAr& aMembers, CRObAr& aBraces);
// The cassette, its members, its braces, then every dimension line of the
// project all of whose points refer to objects already collected.
void vGetCassettePrintObjects(CRCassette* pCassette, CObArray& aObjects);

// The rectangle of the members' placement points across and along the first
// member's direction, counter-clockwise; nothing for no members.
void vGetMemberOutline(const CRTrussAr& aMembers, CGPointArray& aResult);
// The highest level of the members plus 1; 0 without members.
double dGetMembersTopLevel(const CRTrussAr& aMembers);
// With a selection: whether any cassette of it has confirmed macro details;
// without one, the given cassette's flag (false for none).
bool bAnyMacroDetails(const CObArray* pSelection, const CRCassette* pCassette);
// Join/edge details 5 to 8 are the "Edge:" entries.
bool bIsEdgeDetail(int nDetail);
// The first occurrence goes; true when there was one.
bool bRemoveFromArray(CObArray& aArray, const CObject* pObject);
