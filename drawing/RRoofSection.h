// The section line of the plan: a straight line with a mark at its ends and
// height limits. Its section view cuts the model along the vertical plane
// through the line and goes out as a DXF drawing for an outside program or
// into a viewport of a drawing sheet (drawing/RSectionView.cpp).
#pragma once

#include "drawing/RLine.h"

#include <vector>

class CKapDoc;
class CRSectionSettings;
class CObArray;
class CRModelViewPort;

// The height limits of a section view.
class CRSectionClip
{
public:
    // Both ends above the used upper limit, or both below the used lower one.
    bool bIsOutside(const CGLine& segment) const;
    // Ends beyond a used limit move along the segment onto it.
    void vClip(CGLine& segment) const;
    // From the last segment to the first: outside ones go, the rest are cut.
    void vClipLines(std::vector<CGLine>& aLines) const;
    void vSetFromSettings(const CRSectionSettings& settings);

    bool m_bUseUpper = false;
    bool m_bUseLower = false;
    double m_dUpper = 0.0;
    double m_dLower = 0.0;
};

class CRRoofSection : public CRLine
{
    DECLARE_SERIAL(CRRoofSection)
public:
    // Symbol kinds at the ends; any other value draws as the arrow head.
    enum { SYMBOL_FLAG = 0, SYMBOL_ARROW = 1, SYMBOL_ARROW_HEAD = 2 };
    // Field codes of bSameValue.
    enum { SAME_MARK = 1, SAME_SYMBOL, SAME_SYMBOL_SIZE, SAME_SHOW_START, SAME_SHOW_END, SAME_START_X, SAME_START_Y,
           SAME_END_X, SAME_END_Y, SAME_USE_UPPER, SAME_UPPER, SAME_USE_LOWER, SAME_LOWER };

    // Empty, for reading: the clipping of the active document's settings.
    CRRoofSection();
    // The defaults of the active document's section-line settings.
    CRRoofSection(const CGPoint& ptStart, const CGPoint& ptEnd);

    void Serialize(CArchive& ar) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    // The section line dialog on the selection's section lines, or on this
    // one; true after OK.
    int bEditProperties(CRSelAr* pSelection) override;
    // True when every section line of the selection agrees on the field;
    // lengths within 0.1.
    static bool bSameValue(int nField, const CRSelAr* pSelection);

    // The section view of the members as a DXF file opened in the outside
    // DXF program; nothing without an active document.
    void vExportSection(const CObArray& aMembers);
    // The section view as the DXF file, or into the model viewport when one
    // is given; without a context one is made on the active view.
    void vWriteSectionView(CKapDoc* pDoc, const CString& strFile, const CObArray& aMembers, CRDrawContext* pContext,
                           CRModelViewPort* pViewPort = nullptr);
    // The profile of the members, placed beside the viewport's model area.
    void vDrawInViewPort(CKapDoc* pDoc, const CObArray& aMembers, CRDrawContext* pContext,
                         CRModelViewPort* pViewPort);
    // Starts the program of the DXF-conversion settings on the file; false
    // when none is set or it cannot be started.
    static bool vOpenInDxfProgram(const CString& strFile);
    // The command line of the outside program for the file.
    static CString strGetDxfCommandLine(const CString& strProgram, const CString& strFile);
    // The font of the DXF settings files, kept in the context when both are empty.
    static void vSetDxfFont(CRDrawContext* pContext);
    // Writes the drawing's extents; the place of the section name comes back.
    void GetDxfExtents(CKapDoc* pDoc, CGPoint& ptName) const;

    CString m_strMark;
    int m_nSymbol = 0;
    double m_dSymbolSize = 2.5;
    bool m_bShowStart = true;
    bool m_bShowEnd = true;
    CRSectionClip m_Clip;

private:
    void vDrawEnd(CRDrawContext* pContext, const CRSectionSettings& settings, const CGPoint& P, const CGPoint& ptOther,
                  bool bStart, double S, double H, double d);
};

// Text alignment for a direction: left, right or centred, and bottom, top
// or baseline, as the direction points.
UINT vAlignForAngle(double dAngle);
