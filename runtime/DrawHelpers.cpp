#include "runtime/DrawHelpers.h"

#include <cmath>
#include <cstdlib>

#include "core/GRect.h"
#include "core/GeomFunc.h"
#include "platform/afx/ui/AfxDC.h"
#include "views/DegMath.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

CString strGetFontName(int nFontIndex)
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

int nWorldToDeviceLen(double dWorldLength, const CRViewTransform& transform)
{
    const POINT a = transform.ptToDeviceUnrotated(CGPoint(dWorldLength, 0));
    const POINT b = transform.ptToDeviceUnrotated(CGPoint(0, 0));
    return std::abs((int)(a.x - b.x));
}

int nWorldToPixels(double dWorldLength, CDC* pDC, const CRViewTransform& transform)
{
    POINT a[2] = {transform.ptToDeviceUnrotated(CGPoint(dWorldLength, 0)),
                  transform.ptToDeviceUnrotated(CGPoint(0, 0))};
    if (pDC != nullptr)
        pDC->LPtoDP(a, 2);
    return std::abs((int)(a[0].x - a[1].x));
}

double dDeviceToWorldLength(int nDeviceLength, const CRViewTransform& transform)
{
    return std::fabs(transform.ptToWorldUnrotated(nDeviceLength, 0).x - transform.ptToWorldUnrotated(0, 0).x);
}

double dPixelsToWorld(int nPixels, CDC* pDC, const CRViewTransform& transform)
{
    POINT a[2] = {{nPixels, 0}, {0, 0}};
    if (pDC != nullptr)
        pDC->DPtoLP(a, 2);
    return std::fabs(transform.ptToWorldUnrotated(a[0].x, a[0].y).x - transform.ptToWorldUnrotated(a[1].x, a[1].y).x);
}

double dWorldToPaper(double dLength, const CRViewTransform& transform)
{
    return dLength * 10.0 / transform.m_dScaleY;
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
