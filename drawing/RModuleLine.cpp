/*
 * Draws the labelled grid lines of a layout and hands out their labels. A line's angle against the
 * project's horizontal direction sorts it into one of two groups, and the group decides its label
 * kind, its marked ends and its place in the numbering. The document's settings supply the
 * starting labels, directions and text style. Renumbering first gathers the labels of lines that
 * are not automatic, then sorts each group along the building and labels it in that order. Drawing
 * puts the circles beyond the marked ends, with sizes taken from the current view.
 */
#include "drawing/RModuleLine.h"

#include <algorithm>
#include <cmath>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RSelAr.h"
#include "drawing/RModuleLineDlg.h"
#include "drawing/RModuleLineLabels.h"
#include "drawing/RModuleLineSettings.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "runtime/TypeSelect.h"
#include "views/DegMath.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

IMPLEMENT_SERIAL(CRModuleLine, CRLine, 1)

namespace kvmoduleline
{
constexpr short nFormatAutoLabel = 307;
// The display index whose colour a mark takes.
constexpr int nMarkColourIndex = 16;

// The angle brought into (-90, 90].
double dHalfTurn(double dAngle)
{
    // A line has no preferred direction, so angles half a turn apart must come out equal: 170
    // becomes -10, and -100 becomes 260 and then 80. Exactly -90 ends as 90.
    while (dAngle <= -90.0)
        dAngle += 360.0;
    while (dAngle > 90.0)
        dAngle -= 180.0;
    return dAngle;
}

CRModuleLine* pModuleLine(CObject* pObject) { return dynamic_cast<CRModuleLine*>(pObject); }
} // namespace kvmoduleline

CRModuleLine::CRModuleLine(CKapDoc* pDoc, const CGPoint& ptStart, const CGPoint& ptEnd) : CRLine(ptStart, ptEnd)
{
    // Without a document the line keeps this label, no marks and the automatic default.
    m_strLabel = "A";
    if (pDoc == nullptr)
        return;
    const CRModuleLineSettings& settings = *pDoc->pGetModuleLineSettings();
    m_nLineType = (short)settings.m_nLineType;
    m_nThickness = (short)settings.m_nThickness;
    // The setting is taken over once. A line made while automatic labels are off keeps its label
    // even after they are switched on.
    m_bAutoLabel = settings.m_bAutomatic;
    vInitMarks(settings);
}

void CRModuleLine::Serialize(CArchive& ar)
{
    CRLine::Serialize(ar);
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // Without a document on the archive only the base line is stored or read, and the other fields
    // keep their values.
    if (pDoc == nullptr)
        return;
    if (ar.IsStoring())
        ar << m_strLabel;
    else
        ar >> m_strLabel;
    SerializeBool(ar, m_bMarkStart);
    SerializeBool(ar, m_bMarkEnd);
    // Older formats hold no flag: a line read from them keeps the default
    // and stays automatic.
    if (pDoc->m_nFormatVersion >= kvmoduleline::nFormatAutoLabel)
        SerializeBool(ar, m_bAutoLabel);
}

bool CRModuleLine::bIsHorizontal(const CRModuleLineSettings& settings)
{
    // Both diagonals count as horizontal: with a horizontal angle of 0, a line at 135 degrees
    // becomes -45, which is just within the limit. With an angle of 30, a line at 100 gives 70 and
    // is vertical.
    return std::fabs(kvmoduleline::dHalfTurn(dGetAngle() - settings.m_dHorzAngle)) <= 45.0;
}

void CRModuleLine::vInitMarks(const CRModuleLineSettings& settings)
{
    const bool bHorizontal = bIsHorizontal(settings);
    const int nSides = bHorizontal ? settings.m_nHorzSides : settings.m_nVertSides;
    m_bMarkStart = false;
    m_bMarkEnd = false;
    if (nSides == 0)
        return;
    // 0 marks no end and 3 both. 1 marks the left end of a horizontal line or the upper end of a
    // vertical one, and other values the opposite end.
    if (nSides == 3)
    {
        m_bMarkStart = m_bMarkEnd = true;
        return;
    }
    // Judged in world directions, not turned by the horizontal angle: the
    // start lies right of the end, or below it.
    const bool bReversed = bHorizontal ? m_ptStart.x > m_ptEnd.x : m_ptStart.y < m_ptEnd.y;
    // Makes the marked place independent of the drawing direction. With 1, a line from (10, 0) to
    // (0, 0) is reversed and gets its mark at the end; drawn the other way it gets it at the
    // start, again at x 0.
    const bool bAtEnd = nSides == 1 ? bReversed : !bReversed;
    (bAtEnd ? m_bMarkEnd : m_bMarkStart) = true;
}

void vCollectLabels(const CObArray& aLines, bool bVertical, const CRModuleLineSettings& settings,
                    CStringArray& aLabels)
{
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        if (CRModuleLine* pLine = kvmoduleline::pModuleLine(aLines[i]); pLine != nullptr)
            if (pLine->bIsVertical(settings) == bVertical)
                aLabels.Add(pLine->strGetLabel());
}

void CRModuleLine::vAssignLabel(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    const CRModuleLineSettings& settings = *pDoc->pGetModuleLineSettings();
    const bool bHorizontal = bIsHorizontal(settings);
    CStringArray aUsed;
    // If this line is already in the document's array, its present label counts as used too.
    vCollectLabels(*pDoc->pGetModuleLineAr(), !bHorizontal, settings, aUsed);
    CRGenSpreadCols letters(settings.m_strStartLetters);
    CRGenNumbers numbers(settings.m_strStartNumber);
    // Letters go to horizontal lines when the setting is on and to vertical ones when it is off,
    // so equal flags mean letters.
    const bool bLetters = bHorizontal == settings.m_bLettersHorizontal;
    m_strLabel = strNextFreeLabel(bLetters ? (CRStringGenerator&)letters : (CRStringGenerator&)numbers, aUsed);
}

void vSortModuleLines(CObArray& aLines, double dAngle)
{
    auto dKey = [dAngle](CObject* pObject) {
        CGPoint ptCentre, ptTurned;
        static_cast<CRObject*>(pObject)->GetCentrePnt(ptCentre);
        // The turned x is the distance along the direction dAngle. For a centre (2, 7) the key is
        // 7 at 90 degrees, -7 at -90 and -2 at 180, so the angle alone chooses axis and order.
        vRotateCGPoint(CGPoint(0, 0), ptCentre, -dAngle, ptTurned);
        return ptTurned.x;
    };
    const INT_PTR n = aLines.GetSize();
    for (INT_PTR i = 0; i + 1 < n; ++i)
        for (INT_PTR j = i + 1; j < n; ++j)
            if (dKey(aLines[j]) < dKey(aLines[i]))
            {
                CObject* pSwap = aLines[i];
                aLines[i] = aLines[j];
                aLines[j] = pSwap;
            }
}

void vRenumberModuleLines(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    const CRModuleLineSettings& settings = *pDoc->pGetModuleLineSettings();
    if (!settings.m_bAutomatic)
        return;
    CRObAr* pLines = pDoc->pGetModuleLineAr();
    CStringArray aUsed;
    CObArray aHorizontal, aVertical;
    for (INT_PTR i = 0; i < pLines->GetSize(); ++i)
    {
        CRModuleLine* pLine = kvmoduleline::pModuleLine(pLines->GetAt(i));
        if (pLine == nullptr)
            continue;
        // These labels must all be known before the first one is given out, since such a line may
        // come late in the array. Both orientations share the list, while vAssignLabel looks at
        // one only.
        if (!pLine->m_bAutoLabel)
            aUsed.Add(pLine->strGetLabel());
        else
            (pLine->bIsHorizontal(settings) ? aHorizontal : aVertical).Add(pLine);
    }
    CRGenSpreadCols letters(settings.m_strStartLetters);
    CRGenNumbers numbers(settings.m_strStartNumber);
    CRStringGenerator& horizontal = settings.m_bLettersHorizontal ? (CRStringGenerator&)letters : numbers;
    CRStringGenerator& vertical = settings.m_bLettersHorizontal ? (CRStringGenerator&)numbers : letters;

    // The sort works on local arrays of pointers, so the document's own order is untouched.
    // Upwards, centres at y 0, 5 and 10 are labelled in that order; downwards from 10 to 0.
    vSortModuleLines(aHorizontal, settings.m_bHorzUpwards ? 90.0 : -90.0);
    for (INT_PTR i = 0; i < aHorizontal.GetSize(); ++i)
        kvmoduleline::pModuleLine(aHorizontal[i])->m_strLabel = strNextFreeLabel(horizontal, aUsed);
    vSortModuleLines(aVertical, settings.m_bVertLeftToRight ? 0.0 : 180.0);
    for (INT_PTR i = 0; i < aVertical.GetSize(); ++i)
        kvmoduleline::pModuleLine(aVertical[i])->m_strLabel = strNextFreeLabel(vertical, aUsed);
}

int CRModuleLine::bEditProperties(CRSelAr* pSelection)
{
    CRModuleLineDlg dlg;
    if (pSelection != nullptr)
    {
        // Other selected objects are left out. This line joins only when the selection yields no
        // module line.
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (CRModuleLine* pLine = kvmoduleline::pModuleLine(pSelection->GetAt(i)); pLine != nullptr)
                dlg.m_aLines.Add(pLine);
    }
    if (dlg.m_aLines.GetSize() == 0)
        dlg.m_aLines.Add(this);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // Runs only after OK, because edited lines can change which labels are taken and which lines
    // are automatic.
    vRenumberModuleLines(pGetActiveDoc());
    return TRUE;
}

CRObject* CRModuleLine::pDuplicate(CKapDoc&, CRObAr&, CRObAr&)
{
    // The default constructor applies no settings, so the copied style and marks stay. The label
    // is copied as well; a field added to the class has to be added here too.
    auto* pCopy = new CRModuleLine;
    pCopy->m_ptStart = m_ptStart;
    pCopy->m_ptEnd = m_ptEnd;
    pCopy->m_nLineType = m_nLineType;
    pCopy->m_nThickness = m_nThickness;
    pCopy->m_PrintColor = m_PrintColor;
    pCopy->m_strLabel = m_strLabel;
    pCopy->m_bMarkStart = m_bMarkStart;
    pCopy->m_bMarkEnd = m_bMarkEnd;
    pCopy->m_bAutoLabel = m_bAutoLabel;
    return pCopy;
}

void CRModuleLine::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    CRLine::vDraw(pDC, pContext, nMode, nPass);
    CKapDoc* pDoc = pGetActiveDoc();
    // The marks need the document's settings; without one only the plain line appears.
    if (pDoc == nullptr)
        return;
    const CRModuleLineSettings& settings = *pDoc->pGetModuleLineSettings();
    if (m_bMarkStart)
        vDrawMark(pDC, pContext, settings, m_ptStart);
    if (m_bMarkEnd)
        vDrawMark(pDC, pContext, settings, m_ptEnd);
}

void CRModuleLine::vDrawMark(CDC* pDC, CRDrawContext* pContext, const CRModuleLineSettings& settings,
                             const CGPoint& ptMark)
{
    const CRViewTransform* pTransform = pContext->pGetTransform();
    if (pDC == nullptr)
        pDC = pContext->pGetDC();
    if (pTransform == nullptr || pDC == nullptr)
        return;
    const double H = dWorldToPaper(settings.m_dTextHeight * 1.5, *pTransform);
    // The other end is needed to find the outward direction at the marked end.
    const CGPoint& ptOther = ptMark.bNear2D(m_ptStart) ? m_ptEnd : m_ptStart;

    CFont font;
    vCreateDrawFont(pDC, *pTransform, H, 0.0, 0, FW_NORMAL, 0, settings.m_strFont, font);
    const COLORREF cr =
        pContext->bPrintTestFlag() ? m_PrintColor.crGetEffective(kvmoduleline::nMarkColourIndex) : RGB(0, 0, 0);
    CPen pen(PS_SOLID, 1, cr);
    // Pen and font are local objects, so the former ones must be selected again before this method
    // returns.
    CPen* pOldPen = pContext->pSelectPen(&pen);
    CFont* pOldFont = pDC->SelectObject(&font);
    const COLORREF crOldText = pDC->SetTextColor(cr);

    // Measured only now because the extent depends on the font selected above.
    const CSize extent = pDC->GetTextExtent(m_strLabel);
    const double w = dDeviceToWorldLength(extent.cx, *pTransform);
    const double h = dDeviceToWorldLength(extent.cy, *pTransform);
    // The circle encloses the text's half diagonal with a tenth to spare, but never shrinks below
    // 0.75 H. With H 4, a text of 6 by 4 gives about 3.97, while one of 3 by 4 gives 2.75 and is
    // raised to 3.
    const double r = std::max(0.75 * H, 1.1 * std::sqrt(w * w / 4.0 + h * h / 4.0));

    const double a = ::dGetAngle(ptOther, ptMark);
    CGPoint M;
    // Moving out by the radius makes the circle touch the line's end: for a line from (0, 0) to
    // (10, 0) with radius 3, the end mark is centred at (13, 0).
    vPolarPnt(ptMark, r, a, M);
    M.z = ptMark.z;
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    pContext->vCircle(M, r, false);

    CGPoint T;
    // The text is placed by its baseline, so it starts 0.3 H below the centre to look centred in
    // height; with H 4 that is 1.2.
    vPolarPnt(M, 0.3 * H, -90.0, T);
    T.z = M.z;
    const UINT nOldAlign = pDC->SetTextAlign(TA_BASELINE | TA_CENTER);
    pContext->vText(T, H, 0.0, m_strLabel, -1);

    // The device context outlives this call, so alignment, colour, font and pen go back to what
    // later drawing had set.
    pDC->SetTextAlign(nOldAlign);
    pDC->SetTextColor(crOldText);
    pDC->SelectObject(pOldFont);
    pContext->pSelectPen(pOldPen);
}
