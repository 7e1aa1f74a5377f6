// The writer of one section view: it maps model points onto the vertical
// plane through a section line (x along the line, y the height), cuts what
// the model objects hand it to the line's length and height limits, and
// sends it to the DXF drawing. Walls, roof surfaces, framed members and
// decking draw their cut into it.
#pragma once

#include "core/GPoint.h"
#include "drawing/RRoofSection.h"
#include "platform/win32/WinTypes.h"

#include <vector>

class CDC;
class CGPointArray;
class CKapDoc;
class CObArray;
class CRDrawContext;
class CRCassette;
class CRModelViewPort;
class CRTruss;

using CGLineList = std::vector<CGLine>;

class CRSectionView
{
public:
    // With a viewport the cut goes into that model viewport of a sheet.
    CRSectionView(const CRRoofSection& section, CRDrawContext* pContext, CDC* pDC,
                  CRModelViewPort* pViewPort = nullptr);
    CRSectionView(const CRSectionView&) = delete;
    CRSectionView& operator=(const CRSectionView&) = delete;

    // x the distance along the line to the point's foot on it, y its height.
    CGPoint GetSectionPnt(const CGPoint& p) const;
    // Section coordinates in from here on.
    void vLine(const CGPoint& a, const CGPoint& b);
    void vLines(CGLineList aLines);
    // Segments cut to the line's length and the height limits.
    void vClipToFrame(CGLineList& aLines) const;
    // A closed outline, cut to the line's length and the height limits.
    void vOutline(const CGPointArray& aPnts);
    // Height in paper millimetres.
    void vText(const CString& strText, double dHeight, const CGPoint& p);
    // Only in DXF output: the layer of the string and its colour.
    void vSetLayer(UINT nStringId, int nColour);
    UINT nSetTextAlign(UINT nAlign);

    // Not a family-4 member, and running along or across the line.
    bool bShowsMember(CRTruss* pTruss) const;
    void vDrawWalls(CKapDoc* pDoc);
    void vDrawRoofSurfaces(CKapDoc* pDoc);
    // The cut of every member of the document that crosses the line.
    void vDrawTrussCrossings(CKapDoc* pDoc);
    void vDrawMembers(const CObArray& aMembers);
    // The cassette's braces, each drawing itself for the member where it
    // takes part in the cut.
    void vDrawCassetteBraces(const CRCassette& cassette, CRTruss* pMember);
    // Each brace of the list drawing itself for the member.
    void vDrawBraces(const CObArray& aBraces, CRTruss* pMember);
    void vDrawDecking(CKapDoc* pDoc);
    void vDrawSectionName(const CGPoint& ptName);

    const CGLine& GetLine() const { return m_line; }
    double dGetLength() const { return m_line.dLength2D(); }
    CRDrawContext* pGetContext() const { return m_pContext; }
    CDC* pGetDC() const { return m_pDC; }
    CRModelViewPort* pGetViewPort() const { return m_pViewPort; }

private:
    CGLine m_line;
    CString m_strMark;
    CRDrawContext* m_pContext;
    CDC* m_pDC;
    CRSectionClip m_clip;
    CRModelViewPort* m_pViewPort;

    // A segment into the viewport: measured only, or placed beside the
    // viewport's model area and drawn on the sheet.
    void vViewPortLine(const CGPoint& a, const CGPoint& b);
    // A text of a cassette profile, placed on the sheet as the profile's
    // lines are and grown with them; dHeight in world units.
    void vViewPortText(const CString& strText, double dHeight, const CGPoint& p);
};

// Vertex i to vertex i + 1, the last to the first.
void vOutlineToLines(const CGPointArray& aPnts, CGLineList& aLines);
// Both ends left of 0 or both right of the length.
bool bLineOutsideRange(const CGLine& line, double dLength);
// Ends beyond 0 or the length move onto it, the height along the segment.
void vClampLineMinX(CGLine& line, double dMinX);
void vClampLineMaxX(CGLine& line, double dMaxX);
void vCutLinesToRange(CGLineList& aLines, double dLength);
