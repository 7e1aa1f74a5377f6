// The sheet viewport that shows the 2D model: what the plan would draw,
// seen through the viewport's frame at its scale, centred on a chosen model
// rectangle and optionally turned to fit a cassette panel.
#pragma once

#include "core/GPointArray.h"
#include "core/RID.h"
#include "core/RObArTypes.h"
#include "views/RViewPort.h"
#include "views/RViewTransform.h"

#include <vector>

class CRModelViewPort : public CRViewPort
{
    DECLARE_SERIAL(CRModelViewPort)
public:
    CRModelViewPort();
    CRModelViewPort(const CGRect& rcFrame, const CGRect& rcWorld, const CRShowMode* pShowMode, BYTE bViewPortFlag);
    ~CRModelViewPort() override;

    void Serialize(CArchive& ar) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    CRID* pGetID(const CGPoint& p) override;
    bool bEditOptions() override { return bRunOptionsSheet(false); }
    void vCopySettings(CRViewPort* pTarget) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;

    void vMoveModel(const CGPoint& vMove);
    const CGPoint& GetReferencePnt() const { return m_ptReference; }
    // The mapping of the viewport's content on the given context and device,
    // as a replayed viewport section needs it.
    void vApplyMapping(CDC* pDC, CRDrawContext* pContext);
    // The scale only shrinks, so that the model and the section profiles
    // measured at the last drawing fit the frame with their margins.
    void vFitScaleToSections();
    // Both section extents back to nothing measured.
    void vResetSectionExtents();
    // The extent of the section being drawn grows by a point of its profile.
    void vExtendSectionExtent(const CGPoint& p);
    // The current profile row's rectangle, in the drawn or the measured
    // list, grows by a point of the row.
    void vExtendRow(const CGPoint& p, bool bDrawn);
    // Where the current profile row starts down the sheet: the rows before
    // it, as measured, each with a gap of 500 before it.
    double dGetRowOffset() const;
    // A point of the profile being drawn (x along the cut, y its height) on
    // the sheet: the horizontal cut's profile lies below the model area, the
    // vertical one's turned to its left, each 300 model units away.
    CGPoint ptSectionToSheet(const CGPoint& p) const;
    // The enabled sections, measured first, then drawn onto the sheet; the
    // measure points are rebuilt.
    void vDrawSections(CRDrawContext* pContext);

    CGRect m_rcWorld;
    CGPoint m_ptReference;
    BYTE m_bFitToPanel = 0;
    double m_dRotation = 0.0;
    CRMLineAr m_aModuleLines;
    BYTE m_bHorizontalPass = 0;
    BYTE m_bVerticalPass = 0;
    BYTE m_bHorizontalSection = 0;
    BYTE m_bVerticalSection = 0;
    BYTE m_bMeasuring = 0;
    // Min x, max x, max y, min y of each section's profile.
    CGRect m_rcHorizontalExtent;
    CGRect m_rcVerticalExtent;
    int m_nCurrentRow = 0;
    std::vector<CGRect> m_aMeasuredRows;
    std::vector<CGRect> m_aDrawnRows;
    BYTE m_bProfileMode = 0;
    CGPointArray m_aMeasurePnts;
    CRViewTransform m_lastTransform;
    BYTE m_bViewPortFlag = 1;
    // What a cassette print panel shows while it draws, not owned and never
    // stored; empty: everything the view draws.
    CObArray m_aContents;

private:
    // One pass of the section along the model area's centre line; without a
    // context one is made on the active view.
    void vDrawSection(bool bHorizontal, CRDrawContext* pContext);
    void vMeasureSections(CRDrawContext* pContext);
    // Steps shared by the drawing and the replayed section: the changed
    // mapping and the clip rectangle of the content, in world units.
    CGRect rcApplyMapping(CRViewTransform& t, const CRViewTransform& sheet, const RECT& rcDevice) const;
};

class CRSelAr;
// Commands 2367 to 2370 on a selection of exactly one model viewport: 2368
// and 2370 switch its horizontal section, 2367 and 2369 its vertical one.
void vToggleSectionView(UINT nCommandId, CRSelAr* pSelection);

// A reference to measure point n of a model viewport.
class CRIDModelViewPort : public CRID
{
    DECLARE_SERIAL(CRIDModelViewPort)
public:
    CRIDModelViewPort() = default;
    // Registers with the viewport at once.
    CRIDModelViewPort(CRModelViewPort* pViewPort, int nIndex);

    CGPoint& GetPnt(CGPoint& ptResult) override;
    CRID* pClone() override;
    void Serialize(CArchive& ar) override;
};
