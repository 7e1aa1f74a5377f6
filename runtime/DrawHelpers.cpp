#include "runtime/DrawHelpers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/GRect.h"
#include "core/GeomFunc.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

namespace drawhelpers
{
const char* pszFontName(int nFontIndex)
{
    switch (nFontIndex)
    {
    case 1: return "Times New Roman";
    case 3: return "Symbol";
    case 4: return "Courier New";
    case 5: return "Wingdings 2";
    default: return "Arial";
    }
}
} // namespace drawhelpers

CString strGetFontName(int nFontIndex) { return drawhelpers::pszFontName(nFontIndex); }

int nWorldToDeviceLen(double dWorldLength, const CRViewTransform& transform)
{
    const POINT a = transform.ptToDeviceNoRotation(CGPoint(dWorldLength, 0));
    const POINT b = transform.ptToDeviceNoRotation(CGPoint(0, 0));
    return std::abs((int)(a.x - b.x));
}

int nWorldToPixels(double dWorldLength, CDC* pDC, const CRViewTransform& transform)
{
    POINT a[2] = {transform.ptToDeviceNoRotation(CGPoint(dWorldLength, 0)),
                  transform.ptToDeviceNoRotation(CGPoint(0, 0))};
    if (pDC != nullptr)
        pDC->LPtoDP(a, 2);
    return std::abs((int)(a[0].x - a[1].x));
}

double dDeviceToWorldLength(int nDeviceLength, const CRViewTransform& transform)
{
    return std::fabs(transform.ptToWorldNoRotation(nDeviceLength, 0).x - transform.ptToWorldNoRotation(0, 0).x);
}

double dPixelsToWorld(int nPixels, CDC* pDC, const CRViewTransform& transform)
{
    POINT a[2] = {{nPixels, 0}, {0, 0}};
    if (pDC != nullptr)
        pDC->DPtoLP(a, 2);
    return std::fabs(transform.ptToWorldNoRotation(a[0].x, a[0].y).x - transform.ptToWorldNoRotation(a[1].x, a[1].y).x);
}

double dWorldToPaper(double dLength, const CRViewTransform& transform)
{
    return dLength * 10.0 / transform.dScaleY;
}

int iGetLineWidth(short nClass, short nDrawMode)
{
    switch (nClass)
    {
    case 1: return 1;
    case 2: return nDrawMode == 2 ? 3 : 5;
    case 3: return nDrawMode == 1 ? 1 : 33;
    case 4: return nDrawMode == 2 ? 2 : 3;
    case 5: return nDrawMode == 2 ? 5 : 8;
    default: return 0;
    }
}

int nLineWidthToScript(int nClass)
{
    switch (nClass)
    {
    case 2: return 3;
    case 4: return 2;
    case 5: return 4;
    default: return 1;
    }
}

void vDrawLine(CDC* pDC, CRDrawContext* pContext, const CGPoint& p1, const CGPoint& p2)
{
    if (pDC == nullptr || pContext == nullptr || pContext->pGetTransform() == nullptr)
        return;
    pDC->MoveTo(pContext->pGetTransform()->ptToDevice(p1));
    pDC->LineTo(pContext->pGetTransform()->ptToDevice(p2));
}

void vDrawRectOutline(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    pDC->MoveTo(nLeft, nTop);
    pDC->LineTo(nLeft, nBottom);
    pDC->LineTo(nRight, nBottom);
    pDC->LineTo(nRight, nTop);
    pDC->LineTo(nLeft, nTop);
}

void vDrawDirArrow(CDC* pDC, const CRViewTransform& transform, const CGPoint& p, double dAngle)
{
    CKapView* pView = pGetActiveKapView();
    if (pDC == nullptr || pView == nullptr)
        return;
    CGPoint ptTip, ptBase, ptHead1, ptHead2;
    vPolarPnt(p, transform.dLenToWorld(35), dAngle, ptTip);
    vPolarPnt(p, transform.dLenToWorld(10), dAngle, ptBase);
    vRotateCGPoint(ptTip, ptBase, -30.0, ptHead1);
    vRotateCGPoint(ptTip, ptBase, 30.0, ptHead2);
    const POINT ptTipDev = pView->ptToDevice(ptTip);
    pDC->MoveTo(pView->ptToDevice(p));
    pDC->LineTo(ptTipDev);
    pDC->LineTo(pView->ptToDevice(ptHead1));
    pDC->MoveTo(ptTipDev);
    pDC->LineTo(pView->ptToDevice(ptHead2));
}

void vGetDimExtensionPnts(const CGPoint& a, const CGPoint& b, double dLength, CGPoint& ptExtA, CGPoint& ptExtB)
{
    const double t = dGetAngle(a, b);
    vRotateCGPoint(a, CGPoint(a.x + dLength, a.y, a.z), t + 180.0, ptExtA);
    ptExtA.z = a.z;
    vRotateCGPoint(b, CGPoint(b.x + dLength, b.y, b.z), t, ptExtB);
    ptExtB.z = b.z;
}

int iGetTextAlignH(CDC* pDC) { return (int)(pDC->GetTextAlign() & 7); }
int iGetTextAlignV(CDC* pDC) { return (int)(pDC->GetTextAlign() & 24); }

CString strFormatDecimals(double dValue, int nDecimals)
{
    CString strFormat = "%f";
    if (nDecimals >= 0)
        strFormat.Format("%%.%if", nDecimals);
    CString strResult;
    strResult.Format(strFormat, dValue);
    return strResult;
}

void vSetDefaultExtent(CGRect& rc)
{
    rc.left = -20000.0;
    rc.right = 20000.0;
    rc.top = 20000.0;
    rc.bottom = -20000.0;
}

namespace drawhelpers
{
LONG nFontWeight(int nWeight)
{
    return nWeight == 1 ? 700 : (nWeight == 2 ? 100 : 400);
}

void vCopyFace(LOGFONT& lf, const char* psz)
{
    size_t i = 0;
    for (; psz[i] != '\0' && i + 1 < sizeof(lf.lfFaceName); ++i)
        lf.lfFaceName[i] = psz[i];
    lf.lfFaceName[i] = '\0';
}

// The face a text's font is asked for: the name without its leading blanks
// (the white space CString::TrimLeft takes away), Arial for a name of blanks
// only. Every mark of a plan makes its font, so the name is not copied.
void vCopyDrawFace(LOGFONT& lf, const char* psz, int nLength)
{
    int i = 0;
    while (i < nLength && (psz[i] == ' ' || (psz[i] >= '\t' && psz[i] <= '\r')))
        ++i;
    vCopyFace(lf, i < nLength ? psz + i : "Arial");
}

void vDescribeDrawFont(const CRViewTransform& transform, double dWorldHeight, double dTextAngle, int nUnderline,
                       int nWeight, BYTE bItalic, const char* pszFace, int nFaceLength, LOGFONT& lf)
{
    lf = {};
    lf.lfHeight = nWorldToDeviceLen(dWorldHeight, transform);
    const double dTurn = transform.dAngle == 0.0 ? -dTextAngle : -dTextAngle - transform.dAngle;
    lf.lfEscapement = lf.lfOrientation = (LONG)(dTurn * 10.0);
    lf.lfWeight = nFontWeight(nWeight);
    lf.lfItalic = bItalic;
    lf.lfUnderline = nUnderline == 1 ? 1 : 0;
    lf.lfCharSet = 1;
    lf.lfClipPrecision = 0x10;
    lf.lfPitchAndFamily = 0x12;
    vCopyDrawFace(lf, pszFace, nFaceLength);
    if (lf.lfHeight == 0)
        lf.lfHeight = 1;
}
} // namespace drawhelpers

void vCreateDrawFont(CDC*, const CRViewTransform& transform, double dWorldHeight, double dTextAngle,
                     int nUnderline, int nWeight, BYTE bItalic, const CString& strFace, CFont& font)
{
    LOGFONT lf;
    vDescribeDrawFont(transform, dWorldHeight, dTextAngle, nUnderline, nWeight, bItalic, strFace, lf);
    font.CreateFontIndirect(&lf);
}

void vDescribeDrawFont(const CRViewTransform& transform, double dWorldHeight, double dTextAngle, int nUnderline,
                       int nWeight, BYTE bItalic, const CString& strFace, LOGFONT& lf)
{
    drawhelpers::vDescribeDrawFont(transform, dWorldHeight, dTextAngle, nUnderline, nWeight, bItalic,
                                   strFace.GetString(), strFace.GetLength(), lf);
}

void vDescribeDrawFontByIndex(const CRViewTransform& transform, double dWorldHeight, double dTextAngle,
                              int nUnderline, int nWeight, int nFontIndex, LOGFONT& lf)
{
    const CString strFace = strGetFontName(nFontIndex);
    drawhelpers::vDescribeDrawFont(transform, dWorldHeight, dTextAngle, nUnderline, nWeight, 0, strFace,
                                   strFace.GetLength(), lf);
}

void vCreateDrawFontByIndex(CDC*, const CRViewTransform& transform, double dWorldHeight, double dTextAngle,
                            int nUnderline, int nWeight, int nFontIndex, CFont& font)
{
    LOGFONT lf;
    vDescribeDrawFontByIndex(transform, dWorldHeight, dTextAngle, nUnderline, nWeight, nFontIndex, lf);
    font.CreateFontIndirect(&lf);
}

void vSetPrintFontFace(LOGFONT& lf, int nFaceIndex, const CString& strFace)
{
    static const char* const aszFaces[] = {nullptr, "Times New Roman", "Arial", "Symbol", "Courier New"};
    if (nFaceIndex < 0 || nFaceIndex > 4)
        return;
    drawhelpers::vCopyFace(lf, nFaceIndex == 0 ? (LPCSTR)strFace : aszFaces[nFaceIndex]);
    lf.lfPitchAndFamily |= nFaceIndex == 4 ? 0x30 : 0x10;
}

void vCreatePrintFont(int nHeight, double dAngle, int nUnderline, int nWeight, int nFaceIndex, CFont& font,
                      const CString& strFace)
{
    LOGFONT lf = {};
    lf.lfHeight = -nHeight;
    lf.lfEscapement = lf.lfOrientation = (LONG)(-dAngle * 10.0);
    lf.lfWeight = drawhelpers::nFontWeight(nWeight);
    lf.lfUnderline = nUnderline == 1 ? 1 : 0;
    lf.lfCharSet = 1;
    lf.lfClipPrecision = 0x10;
    lf.lfPitchAndFamily = 0x02;
    vSetPrintFontFace(lf, nFaceIndex, strFace);
    font.CreateFontIndirect(&lf);
}
